#include "cli/batch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <thread>
#include <unordered_map>

#include "cli/output.h"
#include "cli/readback.h"
#include "qr/core/error.h"
#include "qr/core/text_encoding.h"
#include "qr/pipeline/generate.h"
#include "qr/pipeline/render.h"

namespace lumetta::cli {
namespace {

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not valid there
// (overlong forms, surrogates and code points above U+10FFFF are invalid).
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() - i < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) return 0;
        value = value << 6 | (at(i + k) & 0x3F);
    }
    if ((length == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) ||
        (length == 4 && (value < 0x10000 || value > 0x10FFFF)))
        return 0;
    return length;
}

bool validUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8Length(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// Why a name cannot be a file name inside the output folder; empty when it can.
std::string unsafeName(std::string_view name) {
    if (name.empty()) return "empty name";
    if (name == "." || name == "..") return "name '" + std::string(name) + "' is not a file name";
    if (name.find('/') != std::string_view::npos) return "name '" + printable(name) + "' holds '/'";
    if (!validUtf8(name)) return "name is not valid UTF-8";
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        const bool c1 = byte == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(name[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || c1) return "name '" + printable(name) + "' holds a control character";
    }
    return {};
}

std::string extensionOf(ImageFormat format) {
    switch (format) {
        case ImageFormat::Png: return ".png";
        case ImageFormat::Jpeg: return ".jpg";
        case ImageFormat::Bmp: return ".bmp";
        case ImageFormat::Svg: return ".svg";
    }
    return ".png";
}

struct LineOutcome {
    enum class Kind { Written, Failed, CheckFailed };
    Kind kind = Kind::Failed;
    std::string message;  // the reason, or a fragile check's warning
};

LineOutcome writeLine(const BatchLine& line, const Options& options, const std::string& path) {
    const std::optional<std::string> encoded = qr::UTF8转GB18030(line.text);
    if (!encoded) {
        if (const std::optional<char32_t> missing = qr::首个无GB18030形式字符(line.text))
            return {LineOutcome::Kind::Failed, "a character with no GB18030 form: " + qr::码位文本(*missing)};
        return {LineOutcome::Kind::Failed, "text is not valid UTF-8"};
    }
    const picture::SaveOptions save{.sync = false, .replace = options.force, .followLinks = false, .dpi = options.dpi};
    try {
        const qr::符号结果 symbol = qr::编码符号(*encoded, std::string_view(&options.level, 1), options.eci);
        const Colour& fg = options.foreground;
        // Painted straight from the symbol, as the picture entry paints (PNGs straight into
        // palette indexes); SVG also needs the scaled grid its path is drawn from.
        std::vector<std::uint8_t> bitmap;
        std::optional<picture::Rows> rows;  // the bitmap's rows, for formats other than PNG
        std::string error;
        if (options.outputFormat == ImageFormat::Png) {
            error = writeSymbolPng(symbol.矩阵, options, path, save);
        } else {
            bitmap = qr::绘制符号位图(symbol.矩阵, options.size, options.size, options.gradient, fg.red, fg.green,
                                      fg.blue, colourValue(options.background), options.margin);
            rows = picture::bitmapRows(bitmap);
            if (!rows) return {LineOutcome::Kind::Failed, "cannot read the encoder's bitmap"};
            error = options.outputFormat == ImageFormat::Svg
                        ? picture::writeSvg(
                              path,
                              svgPicture(qr::缩放矩阵(symbol.矩阵, options.size, options.size, options.margin).数组(),
                                         options),
                              save)
                              .error
                        : picture::writeRaster(path, options.outputFormat, *rows, save).error;
        }
        if (!error.empty()) return {LineOutcome::Kind::Failed, printable(error)};
        if (!options.check) return {LineOutcome::Kind::Written, {}};

        // The file as written, except SVG, whose exact painted rows stand in for it.
        std::optional<picture::RgbPicture> readBack;
        if (options.outputFormat == ImageFormat::Svg) {
            readBack = rgbPicture(*rows);
        } else {
            readBack = picture::readPicture(path, error);
            if (!readBack) return {LineOutcome::Kind::Failed, printable(error)};
        }
        const DrawnSymbol drawn = drawnSymbol(symbol.矩阵.取宽度(), symbol.版本号, options);
        const CheckVerdict verdict = checkPicture(*readBack, line.text, drawn);
        switch (verdict.kind) {
            case CheckVerdict::Kind::Good: return {LineOutcome::Kind::Written, {}};
            case CheckVerdict::Kind::Fragile: return {LineOutcome::Kind::Written, verdict.reason};
            case CheckVerdict::Kind::Unreadable: return {LineOutcome::Kind::CheckFailed, verdict.reason};
            case CheckVerdict::Kind::Failed: return {LineOutcome::Kind::Failed, verdict.reason};
        }
        return {LineOutcome::Kind::Failed, "internal error"};
    } catch (const qr::模块异常& error) {
        if (error.记录().方法名称 == "初始化二维码") return {LineOutcome::Kind::Failed, tooLongMessage(options.level)};
        return {LineOutcome::Kind::Failed, printable(error.what())};
    } catch (const std::exception& error) {
        return {LineOutcome::Kind::Failed, std::string("encoder fault: ") + error.what()};
    }
}

std::string clock(double seconds) {
    const long total = static_cast<long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

void showProgress(std::size_t done, std::size_t total, double seconds) {
    constexpr int barWidth = 30;
    const double fraction = total == 0 ? 1.0 : static_cast<double>(done) / total;
    const int filled = static_cast<int>(fraction * barWidth);
    const double rate = seconds > 0 ? done / seconds : 0;
    std::string line = "\r\033[K[" + std::string(filled, '#') + std::string(barWidth - filled, ' ') + "] ";
    line += std::to_string(done) + "/" + std::to_string(total) + "  " + std::to_string(static_cast<long>(rate)) +
            " codes/s";
    if (rate > 0 && done < total) line += "  " + clock((total - done) / rate) + " left";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace

BatchInput readBatchLines(std::string_view input) {
    BatchInput result;
    std::vector<std::string_view> rows;
    for (std::size_t start = 0; start < input.size();) {
        const std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) {
            rows.push_back(input.substr(start));
            break;
        }
        rows.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    const std::size_t width = std::to_string(rows.size()).size();
    std::unordered_map<std::string, std::size_t> used;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t number = i + 1;
        std::string_view row = rows[i];
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        if (row.empty()) continue;
        BatchLine line;
        line.number = number;
        if (const std::size_t tab = row.find('\t'); tab != std::string_view::npos) {
            line.name = std::string(row.substr(0, tab));
            line.text = std::string(row.substr(tab + 1));
        } else {
            const std::string digits = std::to_string(number);
            line.name = std::string(width - digits.size(), '0') + digits;
            line.text = std::string(row);
        }
        if (std::string reason = unsafeName(line.name); !reason.empty()) {
            result.errors.push_back({number, std::move(reason)});
            continue;
        }
        if (!validUtf8(line.text)) {
            result.errors.push_back({number, "text is not valid UTF-8"});
            continue;
        }
        const auto [first, inserted] = used.emplace(line.name, number);
        if (!inserted) {
            result.errors.push_back(
                {number, "name '" + printable(line.name) + "' already used on line " + std::to_string(first->second)});
            continue;
        }
        result.lines.push_back(std::move(line));
    }
    return result;
}

int runBatch(const Options& options, std::string_view input) {
    const std::string& folder = options.outputFolder;
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "lumetta-qr: cannot create '%s': %s\n", printable(folder).c_str(), std::strerror(errno));
        return 1;
    }
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        std::fprintf(stderr, "lumetta-qr: '%s' is not a folder\n", printable(folder).c_str());
        return 1;
    }

    const BatchInput batch = readBatchLines(input);
    const std::size_t total = batch.lines.size();
    std::vector<LineOutcome> outcomes(total);
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    const std::string extension = extensionOf(options.outputFormat);
    const auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < total; done.fetch_add(1)) {
            const BatchLine& line = batch.lines[i];
            outcomes[i] = writeLine(line, options, folder + "/" + line.name + extension);
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers = std::min<std::size_t>(cores, std::max<std::size_t>(total, 1));
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (std::size_t t = 1; t < workers; ++t) threads.emplace_back(work);

    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    if (terminal) {
        // The main thread draws the bar about ten times a second and encodes in between.
        std::thread bar([&] {
            while (done.load() < total) {
                showProgress(done.load(), total,
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        work();
        for (std::thread& thread : threads) thread.join();
        bar.join();
        showProgress(total, total, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        std::fputs("\n", stderr);
    } else {
        work();
        for (std::thread& thread : threads) thread.join();
    }

    // Every file was renamed into place complete; one sync makes them all durable.
    const picture::Result synced = picture::syncFolder(folder);

    // Reports in line order: the input's own errors and the outcomes.
    std::vector<std::pair<std::size_t, std::string>> reports;
    std::size_t failed = batch.errors.size();
    std::size_t unreadable = 0;
    std::size_t written = 0;
    for (const BatchLineError& error : batch.errors) reports.emplace_back(error.number, error.reason);
    for (std::size_t i = 0; i < total; ++i) {
        const LineOutcome& outcome = outcomes[i];
        const std::size_t number = batch.lines[i].number;
        switch (outcome.kind) {
            case LineOutcome::Kind::Written:
                ++written;
                if (!outcome.message.empty()) reports.emplace_back(number, "warning: " + outcome.message);
                break;
            case LineOutcome::Kind::Failed:
                ++failed;
                reports.emplace_back(number, outcome.message);
                break;
            case LineOutcome::Kind::CheckFailed:
                ++written;
                ++unreadable;
                reports.emplace_back(number, "check failed: " + outcome.message);
                break;
        }
    }
    std::stable_sort(reports.begin(), reports.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [number, reason] : reports) std::fprintf(stderr, "line %zu: %s\n", number, reason.c_str());
    if (!synced) {
        std::fprintf(stderr, "lumetta-qr: %s\n", printable(synced.error).c_str());
        return 1;
    }
    std::string summary = "lumetta-qr: " + std::to_string(written) + " of " + std::to_string(written + failed) +
                          " codes written to '" + printable(folder) + "'";
    if (failed > 0) summary += ", " + std::to_string(failed) + (failed == 1 ? " line" : " lines") + " failed";
    if (unreadable > 0) summary += ", " + std::to_string(unreadable) + " failed the check";
    std::fprintf(stderr, "%s\n", summary.c_str());
    if (failed > 0) return 1;
    if (unreadable > 0) return 3;
    return 0;
}

}  // namespace lumetta::cli
