#include "cli/check_plugin.h"

#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "check/scan_check.h"

namespace {

void copyReason(const std::string& text, char* reason, size_t reasonSize) {
    if (reasonSize == 0) return;
    const size_t count = text.size() < reasonSize - 1 ? text.size() : reasonSize - 1;
    std::memcpy(reason, text.data(), count);
    reason[count] = '\0';
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int lumetta_qr_check(const LumettaCheckRequest* request, char* reason,
                                                                       size_t reasonSize) {
    using namespace lumetta::check;
    try {
        RGB图片 picture;
        picture.宽 = request->width;
        picture.高 = request->height;
        picture.行跨度 = request->stride;
        picture.字节 = std::span(request->pixels, request->stride * static_cast<size_t>(request->height));
        生成设置 settings;
        settings.版本 = request->version;
        switch (request->level) {
            case 'M': settings.级别 = 容错级别::M; break;
            case 'Q': settings.级别 = 容错级别::Q; break;
            case 'H': settings.级别 = 容错级别::H; break;
            default: settings.级别 = 容错级别::L; break;
        }
        settings.模块像素 = request->modulePixels;
        settings.符号 = {request->symbolLeft, request->symbolTop, request->symbolSide, request->symbolSide};
        for (int i = 0; i < request->darkCount; ++i)
            settings.深色.push_back({request->dark[3 * i], request->dark[3 * i + 1], request->dark[3 * i + 2]});
        settings.背景 = {request->light[0], request->light[1], request->light[2]};
        settings.带ECI = request->eci != 0;
        const 检查结果 result = 检查扫描性(picture, std::string_view(request->text, request->textSize), settings);
        copyReason(result.摘要英文, reason, reasonSize);
        switch (result.判定) {
            case 结论::良好: return kLumettaCheckGood;
            case 结论::脆弱: return kLumettaCheckFragile;
            case 结论::无法识别: return kLumettaCheckUnreadable;
        }
        return kLumettaCheckUnreadable;
    } catch (const std::exception& error) {
        copyReason(error.what(), reason, reasonSize);
        return -1;
    }
}
