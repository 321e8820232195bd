// PNGs written in strips on several threads: the same pixels as the one-row-at-a-time
// writer, read back by libpng (which checks every CRC and the zlib check value), the same
// bytes every time, from several writers at once, and a reader's failure leaving no file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "picture/picture.h"
#include "picture/zlib_strips.h"

namespace lumetta::picture {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Rows unlike one another: runs of a value that changes along the row and down it, as a
// fill's or a dot's rows do, with a few single bytes between runs.
std::vector<std::uint8_t> pattern(std::size_t rowBytes, int height, int values) {
    std::vector<std::uint8_t> bytes(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (std::size_t x = 0; x < rowBytes; ++x) {
            const std::size_t run = (x + static_cast<std::size_t>(y) * 3) / (5 + static_cast<std::size_t>(y) % 7);
            const std::uint32_t v = static_cast<std::uint32_t>(run * 2654435761u) >> 13;
            bytes[static_cast<std::size_t>(y) * rowBytes + x] =
                static_cast<std::uint8_t>((x % 11 == 0 ? v ^ 0x5A : v) % static_cast<std::uint32_t>(values));
        }
    return bytes;
}

class StripsTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("lumetta_strips_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

struct Case {
    const char* name;
    int width, height;
    int depth;  // 0: three bytes a pixel
    ChannelOrder order = ChannelOrder::Rgb;
    bool transparent = false;
};

std::vector<Rgb> paletteOf(int depth) {
    std::vector<Rgb> palette;
    for (int i = 0; i < (1 << depth); ++i)
        palette.push_back(Rgb{static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(255 - i),
                              static_cast<std::uint8_t>(i * 13)});
    return palette;
}

TEST_F(StripsTest, SamePixelsAsRowsWrittenOneAtATime) {
    const Case cases[] = {
        {"one pixel", 1, 1, 8},
        {"one strip", 40, 30, 8},
        {"a fill's 1000 px", 1000, 1000, 8},
        {"dots at one bit", 1000, 1000, 1},
        // Small: the calling thread alone, in strips all the same.
        {"tall and narrow", 3, 5000, 4},
        // 32 rows a strip: more strips than are ever held at once.
        {"many strips", 2000, 3000, 8},
        // Rows of 30 000 bytes: two to a strip.
        {"wide colour rows", 10000, 40, 0, ChannelOrder::Rgb},
        {"blue first, keyed", 700, 333, 0, ChannelOrder::Bgr, true},
        {"palette, keyed", 517, 611, 2, ChannelOrder::Rgb, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t rowBytes = c.depth == 0 ? 3 * static_cast<std::size_t>(c.width)
                                                  : (static_cast<std::size_t>(c.width) * c.depth + 7) / 8;
        const std::vector<std::uint8_t> rows = pattern(rowBytes, c.height, 256);
        const std::vector<Rgb> palette = c.depth == 0 ? std::vector<Rgb>{} : paletteOf(c.depth);
        std::optional<Rgb> key;
        if (c.transparent) key = c.depth == 0 ? Rgb{17, 34, 51} : palette[1];
        const auto rowAt = [&](int y) { return rows.data() + static_cast<std::size_t>(y) * rowBytes; };
        std::atomic<int> readers = 0;
        const std::function<RowReader()> newReader = [&] {
            ++readers;
            // A reader of its own, as a painter is: its row in a buffer of its own.
            auto buffer = std::make_shared<std::vector<std::uint8_t>>(rowBytes);
            return RowReader([&, buffer](int y) {
                std::copy_n(rowAt(y), rowBytes, buffer->data());
                return buffer->data();
            });
        };
        const int depth = c.depth == 0 ? 8 : c.depth;
        const Result inStrips =
            writePngRowsInStrips(path("strips.png"), c.width, c.height, palette, depth, c.order, newReader, {}, key);
        ASSERT_TRUE(inStrips.ok()) << inStrips.error;
        const Result oneByOne =
            writePngRows(path("rows.png"), c.width, c.height, palette, depth, c.order, rowAt, {}, key);
        ASSERT_TRUE(oneByOne.ok()) << oneByOne.error;
        EXPECT_GE(readers.load(), 1);

        for (const std::optional<Colour> under : {std::optional<Colour>{}, std::optional<Colour>{Colour{200, 0, 0}}}) {
            std::string error;
            const std::optional<RgbPicture> strips = readPicture(path("strips.png"), error, under);
            ASSERT_TRUE(strips) << error;
            const std::optional<RgbPicture> expected = readPicture(path("rows.png"), error, under);
            ASSERT_TRUE(expected) << error;
            EXPECT_EQ(strips->width, c.width);
            EXPECT_EQ(strips->height, c.height);
            EXPECT_TRUE(strips->pixels == expected->pixels);
        }
        // Written again: the same bytes, whichever threads took which strips.
        const std::vector<std::uint8_t> first = fileBytes(path("strips.png"));
        ASSERT_TRUE(
            writePngRowsInStrips(path("again.png"), c.width, c.height, palette, depth, c.order, newReader, {}, key)
                .ok());
        EXPECT_TRUE(fileBytes(path("again.png")) == first);
        const std::size_t strips = detail::stripCount(c.height, rowBytes);
        EXPECT_GE(strips, 1u);
        EXPECT_LE(detail::rowsPerStrip(c.height, rowBytes) * (rowBytes + 1),
                  std::max(detail::kMostStripBytes, rowBytes + 1));
    }
}

TEST_F(StripsTest, WritersAtOnceEachGetTheirOwnPicture) {
    // As a batch writes: several pictures in strips at the same time share the helpers.
    constexpr int kWriters = 6;
    std::vector<std::thread> writers;
    std::vector<std::string> errors(kWriters);
    std::vector<std::vector<std::uint8_t>> rows(kWriters);
    for (int w = 0; w < kWriters; ++w) rows[w] = pattern(600 + 37 * w, 600 + 50 * w, 256);
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            const int width = 600 + 37 * w, height = 600 + 50 * w;
            const auto reader = [&, w, width](int y) {
                return rows[w].data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            };
            const std::function<RowReader()> newReader = [&] { return RowReader(reader); };
            for (int round = 0; round < 3; ++round) {
                const Result r = writePngRowsInStrips(path("w" + std::to_string(w) + ".png"), width, height,
                                                      paletteOf(8), 8, ChannelOrder::Rgb, newReader, {});
                if (!r.ok()) errors[w] = r.error;
            }
        });
    for (std::thread& t : writers) t.join();
    const std::vector<Rgb> palette = paletteOf(8);
    for (int w = 0; w < kWriters; ++w) {
        SCOPED_TRACE(w);
        EXPECT_EQ(errors[w], "");
        std::string error;
        const std::optional<RgbPicture> read = readPicture(path("w" + std::to_string(w) + ".png"), error);
        ASSERT_TRUE(read) << error;
        ASSERT_EQ(read->pixels.size(), rows[w].size() * 3);
        bool same = true;
        for (std::size_t i = 0; i < rows[w].size() && same; ++i) {
            const Rgb& colour = palette[rows[w][i]];
            same = read->pixels[3 * i] == colour.red && read->pixels[3 * i + 1] == colour.green &&
                   read->pixels[3 * i + 2] == colour.blue;
        }
        EXPECT_TRUE(same);
    }
}

TEST_F(StripsTest, AReadersFailureLeavesNoFileAndTheOldOneIntact) {
    const std::vector<std::uint8_t> rows = pattern(1000, 1000, 256);  // 1000 rows of 1000, or fewer
    const std::string target = path("kept.png");
    {
        std::ofstream old(target, std::ios::binary);
        old << "older picture";
    }
    struct Failure {
        const char* name;
        bool atCreation;  // the reader cannot be made, or a row cannot be painted
        int row;
        int side = 1000;  // 300: a picture the calling thread writes alone
    };
    for (const Failure& f : {Failure{"a row in a late strip", false, 900}, Failure{"the first row", false, 0},
                             Failure{"making a reader", true, 0}, Failure{"a small picture's row", false, 250, 300}}) {
        SCOPED_TRACE(f.name);
        const std::function<RowReader()> newReader = [&]() -> RowReader {
            if (f.atCreation) throw std::bad_alloc();
            return [&](int y) -> const std::uint8_t* {
                if (y == f.row) throw std::bad_alloc();
                return rows.data() + static_cast<std::size_t>(y) * 1000;
            };
        };
        EXPECT_THROW((void)writePngRowsInStrips(target, f.side, f.side, paletteOf(8), 8, ChannelOrder::Rgb, newReader),
                     std::bad_alloc);
        const std::vector<std::uint8_t> kept = fileBytes(target);
        EXPECT_EQ(std::string(kept.begin(), kept.end()), "older picture");
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_)) ++files;
        EXPECT_EQ(files, 1u);  // no temporary left behind
    }
    // And the pool goes on: the next picture is written whole.
    const std::function<RowReader()> good = [&] {
        return RowReader([&](int y) { return rows.data() + static_cast<std::size_t>(y) * 1000; });
    };
    ASSERT_TRUE(writePngRowsInStrips(target, 1000, 1000, paletteOf(8), 8, ChannelOrder::Rgb, good, {}).ok());
    std::string error;
    EXPECT_TRUE(readPicture(target, error)) << error;
}

}  // namespace
}  // namespace lumetta::picture
