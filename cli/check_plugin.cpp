#include "cli/check_plugin.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "check/scan_check.h"
#include "check/sequence_check.h"
#include "face/check_settings.h"
#include "lumetta/error.h"

namespace {

// Cuts text to fit and always ends it with a NUL: with reasonSize 8, a 10-byte text gives 7 bytes
// and the NUL. The zero test comes first because reasonSize - 1 would otherwise wrap round to a
// huge count.
void copyReason(const std::string& text, char* reason, size_t reasonSize) {
    if (reasonSize == 0) return;
    const size_t count = text.size() < reasonSize - 1 ? text.size() : reasonSize - 1;
    std::memcpy(reason, text.data(), count);
    reason[count] = '\0';
}

// A letter that names no level counts as L.
lumetta::Level levelOf(char letter) { return lumetta::levelForLetter(letter).value_or(lumetta::Level::L); }

// What the picture was made with, from the C request, as the library tells the check.
lumetta::check::生成设置 settingsOf(const LumettaCheckRequest& request) {
    lumetta::RenderOptions options;
    options.size = request.size;
    options.modulePixels = request.modulePixels;
    options.margin = request.margin;
    options.dark = {request.dark[0], request.dark[1], request.dark[2]};
    options.light = {request.light[0], request.light[1], request.light[2]};
    options.gradient = request.gradient != 0;
    if (request.fill != 0) {
        options.style.fill.kind = request.fill == 1 ? lumetta::Fill::Kind::Linear : lumetta::Fill::Kind::Radial;
        options.style.fill.angle = request.angle;
        for (int i = 0; i < request.stopCount; ++i) {
            const uint8_t* stop = request.stops + 3 * static_cast<size_t>(i);
            options.style.fill.stops.push_back({stop[0], stop[1], stop[2]});
        }
    }
    options.style.transparent = request.transparent != 0;
    options.style.placedOn = {request.placedOn[0], request.placedOn[1], request.placedOn[2]};
    if (request.hasFinderColour != 0)
        options.style.finderColour = {request.finderColour[0], request.finderColour[1], request.finderColour[2]};
    if (request.hasFinderCenterColour != 0)
        options.style.finderCenterColour = {request.finderCenterColour[0], request.finderCenterColour[1],
                                            request.finderCenterColour[2]};
    options.style.frame.shape = static_cast<lumetta::FrameShape>(request.frame);
    if (request.caption != nullptr) options.style.frame.caption.assign(request.caption, request.captionSize);
    options.style.frame.captionSide =
        request.captionAbove != 0 ? lumetta::CaptionSide::Above : lumetta::CaptionSide::Below;
    options.style.moduleShape = static_cast<lumetta::ModuleShape>(request.moduleShape);
    options.style.moduleScale = request.moduleScale == 0 ? 100 : request.moduleScale;
    options.style.finderShape = static_cast<lumetta::FinderShape>(request.finderShape);
    options.style.finderCenter = static_cast<lumetta::FinderCenter>(request.finderCenter);
    options.style.alignmentFollowsFinder = request.alignmentModules == 0;
    options.style.logo.size = request.logoSize / 100.0;
    options.style.logo.knockout = request.knockout != 0;
    lumetta::face::Canvas canvas;
    canvas.logoDrawn = request.logoDrawn != 0;
    const std::optional<int> smaller =
        request.smallerVersion > 0 ? std::optional(request.smallerVersion) : std::nullopt;
    return lumetta::face::checkSettings(
        {request.modules, request.version, levelOf(request.level), request.eci != 0, request.micro != 0, smaller},
        options, canvas);
}

// The span looks into the caller's pixels without copying, so they must outlive the check. It
// covers stride bytes for every row, the last one included.
lumetta::check::RGB图片 pictureOf(const LumettaCheckRequest& request) {
    return {request.width, request.height, request.stride,
            std::span(request.pixels, request.stride * static_cast<size_t>(request.height))};
}

int verdictCode(const lumetta::check::检查结果& result) {
    switch (result.判定) {
        case lumetta::check::结论::良好:
            return result.微型 || result.密度提示 ? kLumettaCheckGoodWithNote : kLumettaCheckGood;
        case lumetta::check::结论::脆弱: return kLumettaCheckFragile;
        case lumetta::check::结论::无法识别: return kLumettaCheckUnreadable;
    }
    return kLumettaCheckUnreadable;
}

// A change as the plug-in's callers name it (the command line's options).
LumettaChange changeOf(const lumetta::check::改动& change) {
    LumettaChange c{};
    if (change.级别) c.level = lumetta::levelLetter(*change.级别);
    c.size = change.图片边长.value_or(0);
    c.swapColours = change.交换颜色 ? 1 : 0;
    c.noGradient = change.去掉渐变 ? 1 : 0;
    c.eci = change.加ECI ? 1 : 0;
    c.logoSize = change.标志边长.value_or(0);
    c.knockout = change.挖空 ? 1 : 0;
    c.moduleScale = change.模块比例.value_or(0);
    c.squareModules = change.方形模块 ? 1 : 0;
    c.squareFinders = change.方形定位 ? 1 : 0;
    const auto put = [](const std::optional<lumetta::Colour>& colour, int& flag, uint8_t* out) {
        flag = colour ? 1 : 0;
        if (colour) {
            out[0] = colour->red;
            out[1] = colour->green;
            out[2] = colour->blue;
        }
    };
    put(change.定位框色, c.hasFinderColour, c.finderColour);
    put(change.定位心色, c.hasFinderCenterColour, c.finderCenterColour);
    if (!change.填充色标.empty()) {
        c.fillStopCount = static_cast<int>(std::min<size_t>(change.填充色标.size(), 16));
        for (int i = 0; i < c.fillStopCount; ++i) {
            const lumetta::Colour& stop = change.填充色标[static_cast<size_t>(i)];
            c.fillStops[3 * i] = stop.red;
            c.fillStops[3 * i + 1] = stop.green;
            c.fillStops[3 * i + 2] = stop.blue;
        }
    }
    c.optimize = change.优化 ? 1 : 0;
    return c;
}

// What was tried, in lumetta-qr's options: each part once in the order first tried, and of
// the sizes the largest ("-l Q, -s up to 600, without --gradient"); of the logo sizes the
// smallest. The command line has no caption, so no change it tried names one.
std::string triedText(const std::vector<lumetta::check::改动>& tried) {
    std::vector<std::string> parts;
    std::optional<size_t> sizeAt;
    std::vector<int> sizes;
    std::optional<int> smallestLogo;
    auto add = [&](const std::string& part) {
        if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);
    };
    for (const lumetta::check::改动& change : tried) {
        if (change.加ECI) add("--eci");
        if (change.优化) add("--optimize");
        if (change.交换颜色) add("--fg and --bg swapped");
        if (change.去掉渐变) add("without --gradient");
        if (change.挖空) add("--knockout");
        if (change.模块比例) add("--module-scale " + std::to_string(*change.模块比例));
        if (change.方形模块) add("--module-shape square");
        if (change.方形定位) add("--finder-shape square --finder-center square");
        if (change.定位框色 || change.定位心色) add("darker finder colours");
        if (!change.填充色标.empty()) add("darker --fill colours");
        if (change.级别) add(std::string("-l ") + lumetta::levelLetter(*change.级别));
        if (change.标志边长) smallestLogo = std::min(smallestLogo.value_or(*change.标志边长), *change.标志边长);
        if (change.图片边长) {
            if (!sizeAt) {
                sizeAt = parts.size();
                parts.emplace_back();
            }
            if (std::find(sizes.begin(), sizes.end(), *change.图片边长) == sizes.end())
                sizes.push_back(*change.图片边长);
        }
    }
    if (sizeAt) {
        const int largest = *std::max_element(sizes.begin(), sizes.end());
        parts[*sizeAt] = (sizes.size() == 1 ? "-s " : "-s up to ") + std::to_string(largest);
    }
    if (smallestLogo) parts.push_back("--logo-size down to " + std::to_string(*smallestLogo));
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int lumetta_qr_check_fix(const LumettaCheckRequest* request,
                                                                           const LumettaCheckControls* controls,
                                                                           LumettaRenderFunction render, void* context,
                                                                           char* reason, size_t reasonSize,
                                                                           LumettaChange* remedy, int* hasRemedy) {
    using namespace lumetta::check;
    *hasRemedy = 0;
    try {
        const 生成设置 settings = settingsOf(*request);
        当前控件 current;
        current.图片边长 = controls->size;
        current.最大图片边长 = controls->maxSize;
        current.渐变 = controls->gradient != 0;
        current.标志边长 = controls->logoSize;
        current.可挖空 = controls->logoSize > 0 && controls->knockout == 0;
        const 重绘函数 redraw = [&](const 改动& change) -> std::optional<重绘图片> {
            const LumettaChange c = changeOf(change);
            // The command line keeps the logo it was given and has no caption: such changes
            // cannot be made.
            if (change.去掉标志 || change.移开文字) return std::nullopt;
            LumettaCheckRequest drawn{};
            if (render(context, &c, &drawn) != 0) return std::nullopt;
            重绘图片 picture;
            picture.宽 = drawn.width;
            picture.高 = drawn.height;
            picture.字节.reserve(static_cast<size_t>(drawn.width) * 3 * static_cast<size_t>(drawn.height));
            for (int y = 0; y < drawn.height; ++y) {
                const uint8_t* row = drawn.pixels + static_cast<size_t>(y) * drawn.stride;
                picture.字节.insert(picture.字节.end(), row, row + static_cast<size_t>(drawn.width) * 3);
            }
            picture.设置 = settingsOf(drawn);
            return picture;
        };
        const 检查结果 result = 检查扫描性(pictureOf(*request), std::string_view(request->text, request->textSize),
                                           settings, current, redraw);
        // The first reason, then the remedy as lumetta-qr's options.
        std::string line = result.摘要英文;
        if (result.判定 != 结论::良好) {
            line = (result.判定 == 结论::脆弱 ? "Fragile: " : "Unreadable: ") + result.原因列表.front().英文;
            if (result.建议) {
                // The caller names the change in its own options.
                const 改动& change = result.建议->改;
                const LumettaChange c = changeOf(change);
                *remedy = c;
                *hasRemedy = 1;
            } else if (!result.已试.empty()) {
                line += "; tried " + triedText(result.已试) + ": none reads well";
            }
            // A Micro QR symbol's note (what zxing alone makes of it) follows, as in the summary.
            for (std::size_t i = 1; i < result.原因列表.size(); ++i)
                if (result.原因列表[i].码 == 原因码::微型码) line += "; " + result.原因列表[i].英文;
        }
        copyReason(line, reason, reasonSize);
        return verdictCode(result);
    } catch (const std::exception& error) {
        copyReason(error.what(), reason, reasonSize);
        return -1;
    }
}

extern "C" __attribute__((visibility("default"))) int lumetta_qr_check(const LumettaCheckRequest* request, char* reason,
                                                                       size_t reasonSize) {
    using namespace lumetta::check;
    try {
        const RGB图片 picture = pictureOf(*request);
        const 生成设置 settings = settingsOf(*request);
        const 检查结果 result = 检查扫描性(picture, std::string_view(request->text, request->textSize), settings);
        copyReason(result.摘要英文, reason, reasonSize);
        return verdictCode(result);
    } catch (const std::exception& error) {
        copyReason(error.what(), reason, reasonSize);
        return -1;
    }
}

extern "C" __attribute__((visibility("default"))) int lumetta_qr_check_sequence(const LumettaCheckRequest* parts,
                                                                                int count, const char* text,
                                                                                size_t textSize, char* reason,
                                                                                size_t reasonSize) {
    using namespace lumetta::check;
    try {
        std::vector<RGB图片> pictures;
        for (int i = 0; i < count; ++i) pictures.push_back(pictureOf(parts[i]));
        const 序列检查结果 result = 检查序列(pictures, std::string_view(text, textSize));
        copyReason(result.英文, reason, reasonSize);
        return result.完整 ? kLumettaCheckGood : kLumettaCheckUnreadable;
    } catch (const std::exception& error) {
        copyReason(error.what(), reason, reasonSize);
        return -1;
    }
}
