#include "qr/pipeline/picture_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "qr/pipeline/symbol_parts.h"

namespace lumetta::qr {
namespace {

// A dark colour component for the gradient, clamped to [0, 255 + 高度] before the row
// arithmetic: beyond those bounds every row paints as at the nearest bound (0, or 255
// after 合成颜色 clamps), and inside them "component - row" cannot overflow.
int 渐变分量(int 分量, int 高度) {
    const long long 上限 = std::min<long long>(255LL + 高度, std::numeric_limits<int>::max());
    return static_cast<int>(std::clamp<long long>(分量, 0, 上限));
}

// Pixels are written from a colour word's low three bytes: colours are told apart by those.
constexpr int 像素色 = 0xFFFFFF;

// Whether a dark pixel of the picture 选项 describes, 高度 rows high, can have 颜色.
bool 深色可得(const 绘制选项& 选项, int 高度, int 颜色) {
    for (const int 部位 : {选项.样式.定位框色, 选项.样式.定位心色})
        if (部位 >= 0 && (部位 & 像素色) == 颜色) return true;
    if (选项.样式.深色填充.种类 != 填充种类::纯色) return 色标可得(选项.样式.深色填充.色标, 颜色);
    for (int r = 1; r <= 高度; ++r) {
        if ((深色行颜色(选项.渐变, 选项.红, 选项.绿, 选项.蓝, r, 高度) & 像素色) == 颜色) return true;
        if (!选项.渐变) break;  // one colour on every row
    }
    return false;
}

// The colour a transparent background is painted in: the background colour unless a dark
// pixel may have it, else the first colour of a fixed walk through all colours that none
// may have (a walk by an odd step visits every colour).
int 透明底色(const 绘制选项& 选项, int 高度) {
    int 颜色 = 选项.背景色 & 像素色;
    for (int i = 0; i < 4096 && 深色可得(选项, 高度, 颜色); ++i) 颜色 = (颜色 + 0x9E3779) & 像素色;
    return 颜色;
}

// The module rows' parts in colours of their own: the finders' rings and centres (the
// alignment patterns' too when they follow the finder), merged into runs along each row.
std::vector<std::vector<部位色段>> 部位色表(int 边长, const 绘制样式& 样式) {
    std::vector<std::vector<部位色段>> 表(static_cast<std::size_t>(std::max(边长, 0)));
    if (样式.定位框色 < 0 && 样式.定位心色 < 0) return 表;
    const 符号部位 部位(边长, 微型边长(边长));
    std::vector<int> 色(static_cast<std::size_t>(边长) * static_cast<std::size_t>(边长), -1);
    const auto 置 = [&](int x, int y, int 颜色) {
        if (x >= 0 && y >= 0 && x < 边长 && y < 边长)
            色[static_cast<std::size_t>(y) * static_cast<std::size_t>(边长) + static_cast<std::size_t>(x)] = 颜色;
    };
    for (int y = 0; y < 边长; ++y)
        for (int x = 0; x < 边长; ++x) {
            const 模块部位 p = 部位.部位(x, y);
            if (p == 模块部位::定位框) 置(x, y, 样式.定位框色);
            if (p == 模块部位::定位心) 置(x, y, 样式.定位心色);
        }
    if (样式.对齐随定位)
        for (const 模块点& c : 部位.对齐图()) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) 置(c.x + dx, c.y + dy, 样式.定位框色);
            置(c.x, c.y, 样式.定位心色);
        }
    for (int y = 0; y < 边长; ++y) {
        std::vector<部位色段>& 行 = 表[static_cast<std::size_t>(y)];
        for (int x = 0; x < 边长; ++x) {
            const int 颜色 =
                色[static_cast<std::size_t>(y) * static_cast<std::size_t>(边长) + static_cast<std::size_t>(x)];
            if (颜色 < 0) continue;
            if (!行.empty() && 行.back().止列 == x && 行.back().颜色 == (颜色 & 像素色))
                ++行.back().止列;
            else
                行.push_back({x, x + 1, 颜色 & 像素色});
        }
    }
    return 表;
}

}  // namespace

int 最小图片边长(int 模块数, int 边距) { return 模块数 + 2 * 边距; }

int 深色行颜色(bool 渐变, int 红, int 绿, int 蓝, int 行, int 高度) {
    if (红 == 0 && 绿 == 0 && 蓝 == 0) return 0;
    if (!渐变) return 合成颜色(红, 绿, 蓝);
    return 合成颜色(static_cast<int>(渐变分量(红, 高度) - 行 / 4.0), static_cast<int>(渐变分量(绿, 高度) - 行 / 2.0),
                    渐变分量(蓝, 高度) - 行);
}

std::vector<渐变节点> 渐变节点表(bool 渐变, int 红, int 绿, int 蓝, int 高度) {
    if (!渐变 || (红 == 0 && 绿 == 0 && 蓝 == 0) || 高度 < 1) return {{0, 深色行颜色(false, 红, 绿, 蓝, 1, 高度)}};
    std::vector<int> 拐点{1, 高度};
    for (const int r : {4 * 红, 2 * 绿, 蓝})
        if (r > 1 && r < 高度) 拐点.push_back(r);
    std::sort(拐点.begin(), 拐点.end());
    std::vector<渐变节点> 节点;
    for (const int r : 拐点) 节点.push_back({(r - 0.5) / 高度, 深色行颜色(true, 红, 绿, 蓝, r, 高度)});
    return 节点;
}

图片计划::图片计划(int 符号宽, int 符号高, const 绘制选项& 选项) : 选项_(选项), 符号宽_(符号宽), 符号高_(符号高) {
    // The grid: at least the code picture and the bordered symbol (qw x qh).
    const int qw = 最小图片边长(符号宽, 选项.边距);
    const int qh = 最小图片边长(符号高, 选项.边距);
    网格宽_ = 选项.宽度 > qw ? 选项.宽度 : qw;
    网格高_ = 选项.高度 > qh ? 选项.高度 : qh;
    const double rw = static_cast<double>(网格宽_) / qw;
    const double rh = static_cast<double>(网格高_) / qh;
    // The smaller ratio; within 1e-7 of each other the height ratio wins. 250 / 25 = 10.
    模块像素_ = static_cast<int>(rw - rh < -1e-7 ? rw : rh);
    // The frame around the code picture moves the symbol by the code picture's place.
    画框_ = 计算画框几何(选项.样式.画框, 选项.宽度, 选项.高度);
    左_ = (网格宽_ - 符号宽 * 模块像素_) / 2 + 画框_.代码.左;
    上_ = (网格高_ - 符号高 * 模块像素_) / 2 + 画框_.代码.上;
    const bool 有画框 = 画框_.形状 != 画框形状::无;
    if (!选项.样式.画框.文字遮罩.empty() &&
        选项.样式.画框.文字遮罩.size() !=
            static_cast<std::size_t>(画框_.文字框.宽) * static_cast<std::size_t>(画框_.文字框.高))
        throw std::invalid_argument("图片计划: the caption's mask is not the size of its box");

    安放标志();
    // Each row's dark colour (rows count from 1 at the top in the gradient rule), and the
    // palette of the rows that show the symbol or the frame. Blended letters leave no palette.
    const int 高度 = std::max(画框_.高, 0);
    if (选项.样式.透明) 选项_.背景色 = 透明底色(选项, 高度);
    行深色_.resize(static_cast<std::size_t>(高度));
    部位色_ = 部位色表(符号高 == 符号宽 ? 符号高 : 0, 选项.样式);
    部位色_.resize(static_cast<std::size_t>(std::max(符号高, 0)));
    有部位色_ = std::any_of(部位色_.begin(), 部位色_.end(), [](const auto& 行) { return !行.empty(); });
    if (有部位色_) {
        if (选项.样式.定位框色 >= 0) 定位框色_ = 选项.样式.定位框色 & 像素色;
        if (选项.样式.定位心色 >= 0) 定位心色_ = 选项.样式.定位心色 & 像素色;
    }
    const bool 有文字 = !选项.样式.画框.文字遮罩.empty();
    if (选项.样式.深色填充.种类 != 填充种类::纯色 && !选项.样式.深色填充.色标.empty()) {
        // A colour for every pixel, over the symbol's rectangle, from the fill's table: the
        // palette holds the background and the table's colours.
        static_assert(色表长 + 3 <= 256, "the background, the table and two parts' colours");
        行内变色_ = true;
        几何_ = 取填充几何(选项.样式.深色填充, 符号矩形());
        const int 首色 = 选项.样式.深色填充.色标.front() & 像素色;
        std::fill(行深色_.begin(), 行深色_.end(), 首色);
        if (有文字 || 标志像素_) return;
        调色板_.push_back(选项_.背景色 & 像素色);
        for (const int 颜色 : 几何_.色表) {
            const int 色 = 颜色 & 像素色;
            auto 位 = std::find(调色板_.begin(), 调色板_.end(), 色);
            if (位 == 调色板_.end()) 位 = 调色板_.insert(调色板_.end(), 色);
            色表索引_.push_back(static_cast<std::uint8_t>(位 - 调色板_.begin()));
        }
        // The frame takes the first colour (the table's first place); rows of the symbol too.
        行索引_.assign(static_cast<std::size_t>(高度), 0);
        const auto 起 = static_cast<std::size_t>(std::clamp(有画框 ? 0 : 上_, 0, 高度));
        const auto 止 = static_cast<std::size_t>(有画框 ? 高度 : std::clamp(上_ + 符号高 * 模块像素_, 0, 高度));
        for (std::size_t y = 起; y < 止; ++y) 行索引_[y] = 色表索引_.front();
        收调色板();
        if (调色板_.empty()) 色表索引_.clear();
        return;
    }
    if (!有文字) 行索引_.assign(static_cast<std::size_t>(高度), 0);
    if (!有文字) 调色板_.push_back(选项_.背景色 & 像素色);
    const bool 黑色 = 选项.红 == 0 && 选项.绿 == 0 && 选项.蓝 == 0;
    if (!选项.渐变 || 黑色) {
        // One dark colour on every row: the same as the rule gives row by row, written at once.
        const int 颜色 = 深色行颜色(false, 选项.红, 选项.绿, 选项.蓝, 1, 高度);
        std::fill(行深色_.begin(), 行深色_.end(), 颜色);
        if (有文字) return;
        const bool 有符号行 = 高度 > 上_ && 符号高 > 0;
        if ((有符号行 || 有画框) && (颜色 & 像素色) != 调色板_.front()) {
            调色板_.push_back(颜色 & 像素色);
            const auto 起 = static_cast<std::size_t>(有画框 ? 0 : 上_);
            const auto 止 = static_cast<std::size_t>(有画框 ? 高度 : std::min(高度, 上_ + 符号高 * 模块像素_));
            std::fill(行索引_.begin() + static_cast<std::ptrdiff_t>(起),
                      行索引_.begin() + static_cast<std::ptrdiff_t>(止), 1);
        }
        收调色板();
        return;
    }
    // Down a gradient no component ever rises, so a colour that gives way to another never
    // comes back: a row's colour is the row above's, the background's, or new.
    bool 有调色板 = !有文字;
    for (int y = 0; y < 高度; ++y) {
        const int 颜色 = 深色行颜色(选项.渐变, 选项.红, 选项.绿, 选项.蓝, y + 1, 高度);
        行深色_[static_cast<std::size_t>(y)] = 颜色;
        if (!有调色板 || (模块行(y) < 0 && !有画框)) continue;
        const int 色 = 颜色 & 像素色;
        std::size_t 索引 = 调色板_.size() - 1;
        if (色 == 调色板_.front()) {
            索引 = 0;
        } else if (调色板_.size() == 1 || 色 != 调色板_.back()) {
            if (调色板_.size() == 256) {
                有调色板 = false;
                continue;
            }
            调色板_.push_back(色);
            索引 = 调色板_.size() - 1;
        }
        行索引_[static_cast<std::size_t>(y)] = static_cast<std::uint8_t>(索引);
    }
    if (!有调色板 || 标志像素_) {
        调色板_.clear();
        行索引_.clear();
        return;
    }
    收调色板();
}

void 图片计划::收调色板() {
    // A logo's pixels are colours of their own: no palette.
    if (标志像素_) {
        调色板_.clear();
        行索引_.clear();
        return;
    }
    // The parts in colours of their own take the palette entry of their colour, or a new one.
    for (std::vector<部位色段>& 行 : 部位色_)
        for (部位色段& 段 : 行) {
            const auto 位 = std::find(调色板_.begin(), 调色板_.end(), 段.颜色);
            if (位 == 调色板_.end() && 调色板_.size() == 256) {
                调色板_.clear();
                行索引_.clear();
                return;
            }
            if (位 == 调色板_.end()) 调色板_.push_back(段.颜色);
            段.索引 = static_cast<std::uint8_t>(std::find(调色板_.begin(), 调色板_.end(), 段.颜色) - 调色板_.begin());
        }
    // Every part colour is some run's colour, so it has its entry now.
    const auto 索引 = [&](int 颜色) {
        return static_cast<unsigned>(std::find(调色板_.begin(), 调色板_.end(), 颜色) - 调色板_.begin());
    };
    if (定位框色_ >= 0) 定位框索引_ = 索引(定位框色_);
    if (定位心色_ >= 0) 定位心索引_ = 索引(定位心色_);
    位深_ = 调色板位深(调色板_.size());
}

void 图片计划::安放标志() {
    const 标志选项& 标志 = 选项_.样式.标志;
    if (!(标志.比例 > 0) || 模块像素_ <= 0) return;
    const 像素矩形 符号 = 符号矩形();
    const double 比例 = std::min(标志.比例, 1.0);
    const int 宽 = std::max(1, static_cast<int>(std::lround(比例 * 符号.宽)));
    const int 高 = std::max(1, static_cast<int>(std::lround(比例 * 符号.高)));
    标志矩形_ = {符号.左 + (符号.宽 - 宽) / 2, 符号.上 + (符号.高 - 高) / 2, 宽, 高};
    const int 边 = std::max(0, 标志.留边) * 模块像素_;
    留边矩形_ = {标志矩形_.左 - 边, 标志矩形_.上 - 边, 宽 + 2 * 边, 高 + 2 * 边};
    if (标志.挖空)
        清除范围_ =
            所碰模块(左_, 上_, 模块像素_, 符号宽_, 符号高_, 留边矩形_.左, 留边矩形_.上, 留边矩形_.宽, 留边矩形_.高);
    if (标志.图.像素 != nullptr && 标志.图.宽 > 0 && 标志.图.高 > 0) {
        标志像素_ = std::make_shared<const 标志图>(缩放标志(标志.图, 宽, 高));
        选项_.样式.标志.图 = {};  // borrowed only while the plan is made
    }
}

像素区间 图片计划::底板段(int y) const {
    return 底板行段(选项_.样式.标志.底板, 留边矩形_.左, 留边矩形_.上, 留边矩形_.宽, 留边矩形_.高, y);
}

std::vector<渐变节点> 图片计划::取渐变节点() const {
    if (行内变色_) {
        // Evenly spaced along the fill's geometry.
        std::vector<渐变节点> 节点;
        const std::vector<int>& 色标 = 几何_.色标;
        for (std::size_t i = 0; i < 色标.size(); ++i)
            节点.push_back({色标.size() > 1 ? static_cast<double>(i) / static_cast<double>(色标.size() - 1) : 0,
                            色标[i] & 像素色});
        return 节点;
    }
    return 渐变节点表(选项_.渐变, 选项_.红, 选项_.绿, 选项_.蓝, 高度());
}

绘制符号信息 取绘制符号信息(const 图片计划& 计划) {
    const 像素矩形 符号 = 计划.符号矩形();
    绘制符号信息 信息;
    信息.模块像素 = 计划.模块像素();
    信息.左 = 符号.左;
    信息.上 = 符号.上;
    信息.边长 = 符号.宽;
    const auto 加 = [&](int 颜色) {
        if (std::find(信息.深色.begin(), 信息.深色.end(), 颜色) == 信息.深色.end()) 信息.深色.push_back(颜色);
    };
    if (计划.行内变色()) {
        for (const int 颜色 : 计划.深色几何().色标) 加(颜色 & 像素色);
    } else {
        const int 末行 = 计划.高度() - 1;
        for (const int y : {std::min(符号.上, 末行), std::min(符号.上 + 符号.高 - 1, 末行)}) {
            const int 颜色 = 计划.行深色(y);
            if (信息.深色.empty() || 信息.深色.back() != 颜色) 信息.深色.push_back(颜色);
        }
    }
    // The parts in colours of their own, after the modules' colours.
    for (int 行 = 0; 计划.有部位色() && 行 < 计划.符号高(); ++行)
        for (const 部位色段& 段 : 计划.部位色(行)) 加(段.颜色);
    return 信息;
}

绘制符号信息 取绘制符号信息(int 模块数, int 宽度, int 高度, int 边距, bool 渐变, int 红, int 绿, int 蓝) {
    return 取绘制符号信息(图片计划(模块数, 模块数, {宽度, 高度, 边距, 渐变, 红, 绿, 蓝, 0xFFFFFF}));
}

}  // namespace lumetta::qr
