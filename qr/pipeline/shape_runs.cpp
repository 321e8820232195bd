#include "qr/pipeline/shape_runs.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <utility>

namespace lumetta::qr {
namespace {

圆角矩形 移(const 圆角矩形& 形, double dx, double dy) {
    return {形.左 - dx, 形.上 - dy, 形.右 - dx, 形.下 - dy, 形.半径};
}

// What tells kinds apart: the moved outline and hole, and the part.
using 种类键 = std::array<double, 20>;
种类键 键(const 深色形状& 形) {
    种类键 k{};
    std::size_t i = 0;
    for (const 圆角矩形* r : {&形.外, &形.孔}) {
        for (const double v : {r->左, r->上, r->右, r->下}) k[i++] = v;
        for (const double v : r->半径) k[i++] = v;
    }
    k[i++] = 形.有孔 ? 1 : 0;
    k[i++] = static_cast<double>(形.部位);
    return k;
}

// Whether 原 moved by (左, 上) is 形, as far as its runs go: what their keys tell, compared
// without building them.
bool 移后相同(const 深色形状& 原, double 左, double 上, const 深色形状& 形) {
    const auto 同 = [&](const 圆角矩形& a, const 圆角矩形& b) {
        return a.左 - 左 == b.左 && a.上 - 上 == b.上 && a.右 - 左 == b.右 && a.下 - 上 == b.下 && a.半径 == b.半径;
    };
    return 原.有孔 == 形.有孔 && 原.部位 == 形.部位 && 同(原.外, 形.外) && (!原.有孔 || 同(原.孔, 形.孔));
}

// The first row (counted from 0 at the shape's top) whose centre lies at or below v.
int 首行(double v) { return static_cast<int>(std::ceil(v - 0.5)); }

}  // namespace

形状段表::形状段表(const std::vector<深色形状>& 形状, std::vector<std::vector<int>> 行形状)
    : 行形状_(std::move(行形状)) {
    std::map<种类键, int> 已有;
    放置_.reserve(形状.size());
    // The last kind met: a shape is most often of the kind before it, found without the map.
    int 上个种 = -1;
    for (const 深色形状& 原 : 形状) {
        const double 左 = std::floor(原.外.左), 上 = std::floor(原.外.上);
        if (上个种 >= 0 && 移后相同(原, 左, 上, 种类_[static_cast<std::size_t>(上个种)].形)) {
            放置_.push_back({上个种, static_cast<int>(左), static_cast<int>(上)});
            continue;
        }
        深色形状 形 = 原;
        形.外 = 移(原.外, 左, 上);
        if (形.有孔) 形.孔 = 移(原.孔, 左, 上);
        const auto [位, 新] = 已有.try_emplace(键(形), static_cast<int>(种类_.size()));
        上个种 = 位->second;
        if (新) {
            种类 种;
            种.形 = 形;
            const 圆角矩形& 外 = 形.外;
            const auto& r = 外.半径;
            种.高 = std::max(首行(外.下), 0);
            // Rows between the rounded ends: the outline is straight there, and so is the
            // hole where a row crosses it (rows above or below the hole lie in the ends).
            int 顶 = 首行(外.上 + std::max(r[0], r[1]));
            int 底 = 首行(外.下 - std::max(r[2], r[3]));
            if (形.有孔) {
                const auto& h = 形.孔.半径;
                顶 = std::max(顶, 首行(形.孔.上 + std::max(h[0], h[1])));
                底 = std::min(底, 首行(形.孔.下 - std::max(h[2], h[3])));
                种.孔直起 = 首行(形.孔.左);
                种.孔直止 = 首行(形.孔.右);
            }
            种.顶行数 = std::clamp(顶, 0, 种.高);
            种.底起 = std::clamp(底, 种.顶行数, 种.高);
            种.直起 = 首行(外.左);
            种.直止 = 首行(外.右);
            const std::size_t 留行 = static_cast<std::size_t>(种.顶行数 + 种.高 - 种.底起);
            种.已算.assign(留行, 0);
            种.段.resize(2 * 留行);
            种类_.push_back(std::move(种));
        }
        放置_.push_back({位->second, static_cast<int>(左), static_cast<int>(上)});
    }
}

const 深色段* 形状段表::种类行(种类& 种, int 行, int& 个数) {
    const int 留 = 行 < 种.顶行数 ? 行 : 种.顶行数 + 行 - 种.底起;
    int& 已算 = 种.已算[static_cast<std::size_t>(留)];
    深色段* 段 = &种.段[2 * static_cast<std::size_t>(留)];
    if (已算 == 0) {
        std::vector<深色段> 算得;
        形状行段(种.形, 行, INT_MAX / 2, 算得);
        for (std::size_t i = 0; i < 算得.size() && i < 2; ++i) 段[i] = 算得[i];
        已算 = 1 + static_cast<int>(std::min<std::size_t>(算得.size(), 2));
    }
    个数 = 已算 - 1;
    return 段;
}

void 形状段表::行段(int y, int 模块行, int 宽度, std::vector<深色段>& 段) {
    const auto 加 = [&](int 起, int 止, 模块部位 部位) {
        起 = std::max(起, 0);
        止 = std::min(止, 宽度);
        if (起 < 止) 段.push_back({起, 止, 部位});
    };
    for (const int i : 行形状_[static_cast<std::size_t>(模块行)]) {
        const 放置& 放 = 放置_[static_cast<std::size_t>(i)];
        种类& 种 = 种类_[static_cast<std::size_t>(放.种)];
        const int 行 = y - 放.上;
        if (行 < 0 || 行 >= 种.高) continue;
        const 模块部位 部位 = 种.形.部位;
        if (行 < 种.顶行数 || 行 >= 种.底起) {
            int 个数 = 0;
            const 深色段* 行段 = 种类行(种, 行, 个数);
            for (int j = 0; j < 个数; ++j) 加(行段[j].起 + 放.左, 行段[j].止 + 放.左, 部位);
            continue;
        }
        if (种.直起 >= 种.直止) continue;
        if (种.形.有孔 && 种.孔直起 < 种.孔直止) {
            加(种.直起 + 放.左, 种.孔直起 + 放.左, 部位);
            加(种.孔直止 + 放.左, 种.直止 + 放.左, 部位);
        } else {
            加(种.直起 + 放.左, 种.直止 + 放.左, 部位);
        }
    }
}

}  // namespace lumetta::qr
