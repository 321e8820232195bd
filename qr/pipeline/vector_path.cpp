#include "qr/pipeline/vector_path.h"

#include <algorithm>
#include <utility>

namespace lumetta::qr {

std::vector<像素矩形> 深色矩形表(const 图片计划& 计划, const 字节矩阵类& 符号) {
    const int 宽度 = 计划.宽度();
    const int 高度 = 计划.高度();
    const int iw = std::min(计划.符号宽(), 符号.取宽度());
    const int ih = std::min(计划.符号高(), 符号.取高度());
    const 字节网格& 格 = 符号.数组();
    // The dark pixel runs of module row y as [start, end), cut to the picture's width;
    // modules next to each other join.
    using 段表 = std::vector<std::pair<int, int>>;
    const auto 段 = [&](int y) {
        段表 表;
        const std::uint8_t* 行 = &格.格[static_cast<std::size_t>(y) * 格.列数];
        for (int x = 0; x < iw; ++x) {
            if (行[x] != 1 || 计划.清除(x, y)) continue;
            const 像素矩形 块 = 计划.模块矩形(x, y);
            const int 起 = std::clamp(块.左, 0, 宽度);
            const int 止 = std::clamp(块.左 + 块.宽, 0, 宽度);
            if (起 >= 止) continue;
            if (!表.empty() && 表.back().second == 起)
                表.back().second = 止;
            else
                表.emplace_back(起, 止);
        }
        return 表;
    };
    std::vector<像素矩形> 矩形;
    段表 带;
    int 带上 = 0;
    const auto 收带 = [&](int 带下) {
        for (const auto& [起, 止] : 带) 矩形.push_back({起, 带上, 止 - 起, 带下 - 带上});
    };
    int 末 = 0;  // the bottom of the rows seen
    for (int y = 0; y < ih; ++y) {
        const 像素矩形 行块 = 计划.模块矩形(0, y);
        const int 上 = std::clamp(行块.上, 0, 高度);
        const int 下 = std::clamp(行块.上 + 行块.高, 0, 高度);
        if (上 >= 下) break;  // below the picture
        段表 本行 = 段(y);
        if (本行 != 带) {
            收带(上);
            带 = std::move(本行);
            带上 = 上;
        }
        末 = 下;
    }
    收带(末);
    return 矩形;
}

分色矩形 分色矩形表(const 图片计划& 计划, const 字节矩阵类& 符号) {
    if (!计划.有部位色()) return {深色矩形表(计划, 符号), {}};
    // The symbol split by colour: a copy for the rest with the coloured parts made light,
    // and one a colour holding only its parts' dark modules.
    字节矩阵类 其余 = 符号;
    std::vector<int> 色序;
    std::vector<字节矩阵类> 各色;
    const int ih = std::min(计划.符号高(), 符号.取高度());
    const int iw = std::min(计划.符号宽(), 符号.取宽度());
    for (int y = 0; y < ih; ++y)
        for (const 部位色段& 段 : 计划.部位色(y)) {
            auto 位 = std::find(色序.begin(), 色序.end(), 段.颜色);
            if (位 == 色序.end()) {
                色序.push_back(段.颜色);
                各色.emplace_back();
                各色.back().置尺寸(符号.取宽度(), 符号.取高度());
                位 = 色序.end() - 1;
            }
            字节矩阵类& 这色 = 各色[static_cast<std::size_t>(位 - 色序.begin())];
            for (int x = 段.起列; x < std::min(段.止列, iw); ++x) {
                if (符号.取格值(x, y) != 1) continue;
                这色.置格值(x, y, 1);
                其余.置格值(x, y, 0);
            }
        }
    分色矩形 结果{深色矩形表(计划, 其余), {}};
    for (std::size_t i = 0; i < 色序.size(); ++i) 结果.部位.push_back({色序[i], 深色矩形表(计划, 各色[i])});
    return 结果;
}

std::vector<深色形状> 深色形状表(const 图片计划& 计划, const 字节矩阵类& 符号) {
    std::vector<深色形状> 形状 = 样式形状表(计划, 符号);
    std::erase_if(形状, [&](const 深色形状& 形) { return 形.外.左 >= 计划.宽度() || 形.外.上 >= 计划.高度(); });
    return 形状;
}

分色形状 分色形状表(const 图片计划& 计划, const 字节矩阵类& 符号) {
    分色形状 结果;
    for (深色形状& 形 : 深色形状表(计划, 符号)) {
        const int 颜色 = 计划.部位颜色(形.部位);
        if (颜色 < 0) {
            结果.其余.push_back(std::move(形));
            continue;
        }
        auto 组 = std::find_if(结果.部位.begin(), 结果.部位.end(), [&](const 着色形状组& g) { return g.颜色 == 颜色; });
        if (组 == 结果.部位.end()) 组 = 结果.部位.insert(结果.部位.end(), {颜色, {}});
        组->形状.push_back(std::move(形));
    }
    return 结果;
}

}  // namespace lumetta::qr
