#include "qr/pipeline/row_painter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "qr/core/bitmap_file.h"

namespace lumetta::qr {
namespace {

// n pixels of one colour: the first written, then doubled by copies.
void 填色(std::uint8_t* p, int n, int 颜色) {
    if (n <= 0) return;
    p[0] = static_cast<std::uint8_t>(颜色 >> 16);  // blue
    p[1] = static_cast<std::uint8_t>(颜色 >> 8);   // green
    p[2] = static_cast<std::uint8_t>(颜色);        // red
    const std::size_t 总 = 3 * static_cast<std::size_t>(n);
    for (std::size_t 已有 = 3; 已有 < 总; 已有 *= 2) std::memcpy(p + 已有, p, std::min(已有, 总 - 已有));
}

// A colour word with red and blue swapped: what 填色 writes red first.
int 红蓝互换(int 颜色) { return (颜色 & 0xFF) << 16 | (颜色 & 0xFF00) | (颜色 >> 16 & 0xFF); }

// Bit j set when cell j of the eight at p holds exactly 1.
unsigned 暗模块位(const std::uint8_t* p) {
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t 低7 = 0x7F7F7F7F7F7F7F7FULL;
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    v ^= 0x0101010101010101ULL;                                // bytes that held 1 are now 0
    const std::uint64_t 零 = ~(((v & 低7) + 低7) | v) & ~低7;  // top bit of each zero byte
    return static_cast<unsigned>(((零 >> 7) * 0x0102040810204080ULL) >> 56);
}

// 表[b]: eight modules of k pixels each, module j dark when bit j of b is set.
void 建立八模块表(std::vector<std::uint8_t>& 表, int k, int 前景, int 背景) {
    const std::size_t 组长 = 24 * static_cast<std::size_t>(k);
    表.resize(256 * 组长);
    for (std::size_t b = 0; b < 256; ++b) {
        for (int j = 0; j < 8; ++j)
            填色(表.data() + b * 组长 + 3 * static_cast<std::size_t>(j * k), k, (b >> j) & 1 ? 前景 : 背景);
    }
}

int 右边(const 像素矩形& r) { return r.左 + r.宽; }

}  // namespace

void 置索引段(std::uint8_t* 行, int 位深, int 起, int 止, unsigned 索引) {
    if (索引 == 0 || 起 >= 止) return;
    unsigned 满字节 = 0;  // the index in every pixel of a byte
    for (int i = 0; i < 8 / 位深; ++i) 满字节 = 满字节 << 位深 | 索引;
    const int 首位 = 起 * 位深;      // first bit, counted from the row's high end
    const int 尾位 = 止 * 位深 - 1;  // last bit
    const int 首字节 = 首位 >> 3;
    const int 尾字节 = 尾位 >> 3;
    const unsigned 首掩码 = 0xFFu >> (首位 & 7);                // bits from the first pixel on
    const unsigned 尾掩码 = 0xFFu << (7 - (尾位 & 7)) & 0xFFu;  // bits up to the last pixel
    if (首字节 == 尾字节) {
        行[首字节] |= static_cast<std::uint8_t>(满字节 & 首掩码 & 尾掩码);
        return;
    }
    行[首字节] |= static_cast<std::uint8_t>(满字节 & 首掩码);
    for (int i = 首字节 + 1; i < 尾字节; ++i) 行[i] = static_cast<std::uint8_t>(满字节);
    行[尾字节] |= static_cast<std::uint8_t>(满字节 & 尾掩码);
}

void 置索引像素(std::uint8_t* 行, int 位深, int 起, int 止, const std::uint8_t* 源) {
    if (起 >= 止) return;
    if (位深 == 8) {
        std::memcpy(行 + 起, 源 + 起, static_cast<std::size_t>(止 - 起));
        return;
    }
    for (int x = 起; x < 止; ++x) {
        const int 位 = x * 位深;
        行[位 >> 3] |= static_cast<std::uint8_t>(源[x] << (8 - 位深 - (位 & 7)));
    }
}

行画家::行画家(const 图片计划& 计划, const 字节矩阵类& 符号, 行格式 格式)
    : 计划_(计划), 原格_(&符号.数组()), 格式_(格式) {
    if (计划.符号宽() > 原格_->列数 || 计划.符号高() > 原格_->行数)
        throw std::invalid_argument("行画家: the plan is for a larger symbol");
    if (const 模块范围& 清除 = 计划.清除范围(); !清除.空()) {
        清除后格_ = *原格_;
        for (int y = 清除.行起; y < 清除.行止; ++y)
            for (int x = 清除.列起; x < 清除.列止; ++x) 清除后格_(y, x) = 0;
        已清除_ = true;
    }
    if (格式 == 行格式::索引 && 计划.调色板().empty())
        throw std::invalid_argument("行画家: palette indexes of a picture without a palette");
    const int 宽度 = 计划.宽度();
    if (!计划.选项().样式.方块()) {
        有样式_ = true;
        const std::vector<深色形状> 形状 = 样式形状表(计划, 符号);
        形状段_.emplace(形状, 按模块行(计划, 形状));
        // The finders' own colours, as the plan gives them to every painter.
        const auto 本色 = [&](int 颜色) { return 格式 == 行格式::RGB ? 红蓝互换(颜色) : 颜色; };
        const auto 索引 = [&](模块部位 部位) {
            return 计划.调色板().empty() ? -1 : static_cast<int>(计划.部位颜色索引(部位));
        };
        if (const int 颜色 = 计划.部位颜色(模块部位::定位框); 颜色 >= 0)
            框色_ = 本色(颜色), 框索引_ = 索引(模块部位::定位框);
        if (const int 颜色 = 计划.部位颜色(模块部位::定位心); 颜色 >= 0)
            心色_ = 本色(颜色), 心索引_ = 索引(模块部位::定位心);
    }
    只有模块_ = !有样式_ && !计划.行内变色() && 计划.画框().形状 == 画框形状::无 && 计划.文字遮罩().empty() &&
                计划.底板() == 底板形状::无 && 计划.标志像素() == nullptr;
    if (格式 == 行格式::索引) {
        行字节_ = (static_cast<std::size_t>(宽度) * static_cast<std::size_t>(计划.位深()) + 7) / 8;
        行_.assign(行字节_, 0);
        if (计划.行内变色()) 前景索引_.assign(static_cast<std::size_t>(宽度), 0);
        return;
    }
    行字节_ = 3 * static_cast<std::size_t>(宽度);
    // The bitmap's padding stays 0; 8 bytes of slack for the copies.
    const std::size_t 长 = 位图行宽(宽度) + 8;
    行_.assign(长, 0);
    背景行_.assign(长, 0);
    前景行_.assign(长, 0);
    背景色_ = 格式 == 行格式::RGB ? 红蓝互换(计划.背景色()) : 计划.背景色();
    填色(背景行_.data(), 宽度, 背景色_);
}

const std::vector<深色段>& 行画家::样式段(int y, int 模块行) {
    段_.clear();
    形状段_->行段(y, 模块行, 计划_.宽度(), 段_);
    return 段_;
}

const std::uint8_t* 行画家::画行(int y) {
    const int 模块行 = 计划_.模块行(y);
    if (只有模块_) {
        // The common picture: a row is painted again only when its module row or its
        // colour changes.
        const int 颜色 =
            格式_ == 行格式::索引 ? (模块行 >= 0 ? static_cast<int>(计划_.行深色索引(y)) : 0) : 计划_.行深色(y);
        const int 前景 = 格式_ == 行格式::RGB ? 红蓝互换(颜色) : 颜色;
        if (模块行 != 画好的模块行_ || (模块行 >= 0 && 前景 != 画好的前景_)) {
            if (格式_ == 行格式::索引)
                画索引行(模块行, static_cast<unsigned>(前景));
            else
                画三字节行(模块行, 前景);
        }
        画好的模块行_ = 模块行;
        画好的前景_ = 前景;
        return 行_.data();
    }
    // The frame on this row: its runs, and whether the caption's box crosses it.
    像素区段 框段[2];
    const int 段数 = 画框行段(计划_.画框(), y, 框段);
    const 像素矩形& 字框 = 计划_.画框().文字框;
    const bool 有字 = !计划_.文字遮罩().empty() && y >= 字框.上 && y < 字框.上 + 字框.高;
    const bool 同框 = 段数 == 画好的段数_ && std::equal(框段, 框段 + 段数, 画好的框段_) && !有字 && !画好的有字_;
    画好的段数_ = 段数;
    std::copy(框段, 框段 + 段数, 画好的框段_);
    画好的有字_ = 有字;
    // Rows the plate or the logo cross are painted each time, and the row after them too.
    const 像素矩形& 标志区 = 计划_.底板() != 底板形状::无 ? 计划_.留边矩形() : 计划_.标志矩形();
    const bool 有盖 =
        (计划_.底板() != 底板形状::无 || 计划_.标志像素() != nullptr) && y >= 标志区.上 && y < 标志区.上 + 标志区.高;
    if (有样式_ && 模块行 >= 0) {
        // Shapes change within a module row: a row is kept only while its runs and its
        // colour stay those of the row painted last.
        画好的模块行_ = -2;
        const int 颜色 = 格式_ == 行格式::索引 ? static_cast<int>(计划_.行深色索引(y)) : 计划_.行深色(y);
        const int 前景 = 格式_ == 行格式::RGB ? 红蓝互换(颜色) : 颜色;
        样式段(y, 模块行);
        const auto 同段 = [](const 深色段& a, const 深色段& b) {
            return a.起 == b.起 && a.止 == b.止 && a.部位 == b.部位;
        };
        // A run's colour (or index) of its own, -1 for the row's.
        const auto 部位色 = [&](const 深色段& 段, bool 索引) {
            if (段.部位 == 模块部位::定位框) return 索引 ? 框索引_ : 框色_;
            if (段.部位 == 模块部位::定位心) return 索引 ? 心索引_ : 心色_;
            return -1;
        };
        // A fill that changes along rows makes every row its own.
        if (画好的样式行_ && !有盖 && !计划_.行内变色() && 前景 == 画好的前景_ &&
            std::equal(段_.begin(), 段_.end(), 画好的段_.begin(), 画好的段_.end(), 同段) && 同框)
            return 行_.data();
        画好的样式行_ = !有盖;
        画好的前景_ = 前景;
        画好的段_.swap(段_);
        if (格式_ == 行格式::索引) {
            std::fill(行_.begin(), 行_.end(), 0);
            if (计划_.行内变色()) 备变色索引行(y);
            for (const 深色段& 段 : 画好的段_) {
                const int 自 = 部位色(段, true);
                if (自 < 0 && 计划_.行内变色())
                    置索引像素(行_.data(), 计划_.位深(), 段.起, 段.止, 前景索引_.data());
                else
                    置索引段(行_.data(), 计划_.位深(), 段.起, 段.止, static_cast<unsigned>(自 >= 0 ? 自 : 前景));
            }
            for (int i = 0; i < 段数; ++i)
                置索引段(行_.data(), 计划_.位深(), 框段[i].起, 框段[i].止, static_cast<unsigned>(前景));
            if (有盖) 画底板与标志(y);
            return 行_.data();
        }
        if (计划_.行内变色()) {
            备变色前景行(y);  // the dark colour changes along the row: this row's fill
            前景行颜色_ = -1;
        } else if (前景 != 前景行颜色_) {
            填色(前景行_.data(), 计划_.宽度(), 前景);
            前景行颜色_ = 前景;
        }
        std::memcpy(行_.data(), 背景行_.data(), 行字节_);
        for (const 深色段& 段 : 画好的段_) {
            if (const int 自 = 部位色(段, false); 自 >= 0)
                填色(行_.data() + 3 * 段.起, 段.止 - 段.起, 自);
            else
                std::memcpy(行_.data() + 3 * 段.起, 前景行_.data() + 3 * 段.起,
                            3 * static_cast<std::size_t>(段.止 - 段.起));
        }
        if (段数 > 0) 画画框(y, 前景, 框段, 段数);
        if (有盖) 画底板与标志(y);
        return 行_.data();
    }
    画好的样式行_ = false;
    if (格式_ == 行格式::索引) {
        const int 索引 = 模块行 >= 0 || 段数 > 0 ? static_cast<int>(计划_.行深色索引(y)) : 0;
        // A fill makes every row of the symbol its own.
        if (有盖 || 模块行 != 画好的模块行_ || 索引 != 画好的前景_ || !同框 || (模块行 >= 0 && 计划_.行内变色())) {
            if (模块行 >= 0 && 计划_.行内变色()) 备变色索引行(y);
            画索引行(模块行, static_cast<unsigned>(索引));
            for (int i = 0; i < 段数; ++i)
                置索引段(行_.data(), 计划_.位深(), 框段[i].起, 框段[i].止, static_cast<unsigned>(索引));
        }
        if (有盖) 画底板与标志(y);
        画好的模块行_ = 有盖 ? -2 : 模块行;
        画好的前景_ = 索引;
        return 行_.data();
    }
    if (计划_.行内变色()) {
        // The dark colour changes along the row: the foreground row is this row's fill.
        if (y != 画好的像素行_) {
            if (模块行 >= 0) 备变色前景行(y);
            画三字节行(模块行, 0);
            // The frame in the fill's first colour.
            const int 首色 = 计划_.行深色(y);
            if (段数 > 0) 画画框(y, 格式_ == 行格式::RGB ? 红蓝互换(首色) : 首色, 框段, 段数);
            if (有盖) 画底板与标志(y);
            画好的像素行_ = y;
        }
        return 行_.data();
    }
    const int 颜色 = 计划_.行深色(y);
    const int 前景 = 格式_ == 行格式::RGB ? 红蓝互换(颜色) : 颜色;
    const bool 有色 = 模块行 >= 0 || 段数 > 0;
    if (有盖 || 模块行 != 画好的模块行_ || (有色 && 前景 != 画好的前景_) || !同框) {
        画三字节行(模块行, 前景);
        if (段数 > 0) 画画框(y, 前景, 框段, 段数);
    }
    if (有盖) 画底板与标志(y);
    画好的模块行_ = 有盖 ? -2 : 模块行;
    画好的前景_ = 前景;
    return 行_.data();
}

void 行画家::画画框(int y, int 前景, const 像素区段* 段, int 段数) {
    for (int i = 0; i < 段数; ++i) 填色(行_.data() + 3 * static_cast<std::size_t>(段[i].起), 段[i].止 - 段[i].起, 前景);
    const 像素矩形& 字框 = 计划_.画框().文字框;
    if (计划_.文字遮罩().empty() || y < 字框.上 || y >= 字框.上 + 字框.高) return;
    // The letters: the background over the band by their coverage, channel by channel.
    const std::uint8_t* 遮罩 =
        计划_.文字遮罩().data() + static_cast<std::size_t>(y - 字框.上) * static_cast<std::size_t>(字框.宽);
    const std::uint8_t 字色[3] = {背景行_[0], 背景行_[1], 背景行_[2]};
    // Over a transparent background the letters are holes: whole pixels of the background
    // colour where they cover half or more, since a blend would be opaque.
    const bool 透明 = 计划_.透明();
    for (int x = 0; x < 字框.宽; ++x) {
        const unsigned a = 透明 ? (遮罩[x] >= 128 ? 255u : 0u) : 遮罩[x];
        if (a == 0) continue;
        std::uint8_t* p = 行_.data() + 3 * static_cast<std::size_t>(字框.左 + x);
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((字色[c] * a + p[c] * (255 - a) + 127) / 255);
    }
}

void 行画家::画底板与标志(int y) {
    const int 宽度 = 计划_.宽度();
    const 像素区间 段 = 计划_.底板段(y);
    const int 起 = std::clamp(段.起, 0, 宽度);
    const int 止 = std::clamp(段.止, 0, 宽度);
    if (格式_ == 行格式::索引) {
        // The background is index 0; a picture with a logo has no palette.
        const int 位深 = 计划_.位深();
        for (int x = 起; x < 止; ++x) {
            const int 位 = x * 位深;
            const unsigned 掩码 = ((1u << 位深) - 1) << (8 - 位深 - (位 & 7));
            行_[static_cast<std::size_t>(位 >> 3)] &= static_cast<std::uint8_t>(~掩码);
        }
        return;
    }
    if (起 < 止) std::memcpy(行_.data() + 3 * 起, 背景行_.data() + 3 * 起, 3 * static_cast<std::size_t>(止 - 起));
    if (const 标志图* 标志 = 计划_.标志像素()) {
        const 像素矩形& 区 = 计划_.标志矩形();
        叠加标志行(*标志, y - 区.上, 行_.data(), 区.左, 宽度, 格式_ == 行格式::BGR);
    }
}

void 行画家::画三字节行(int 模块行, int 前景) {
    const int 宽度 = 计划_.宽度();
    const int k = 计划_.模块像素();
    const int iw = 计划_.符号宽();
    if (模块行 >= 0 && !计划_.行内变色() && 前景 != 前景行颜色_) {
        填色(前景行_.data(), 宽度, 前景);
        前景行颜色_ = 前景;
    }
    if (模块行 >= 0 && 计划_.有部位色() && !计划_.部位色(模块行).empty()) {
        // Parts in colours of their own over the row's dark colour; the next row starts again.
        for (const 部位色段& 段 : 计划_.部位色(模块行)) {
            const int 起 = std::clamp(计划_.模块矩形(段.起列, 模块行).左, 0, 宽度);
            const int 止 = std::clamp(右边(计划_.模块矩形(段.止列 - 1, 模块行)), 0, 宽度);
            填色(前景行_.data() + 3 * static_cast<std::size_t>(起), 止 - 起,
                 格式_ == 行格式::RGB ? 红蓝互换(段.颜色) : 段.颜色);
        }
        前景行颜色_ = -1;
    }
    // Pixels [起, 止) of the row from the foreground or the background row.
    auto 复制段 = [&](int 起, int 止, bool 暗) {
        起 = std::clamp(起, 0, 宽度);
        止 = std::clamp(止, 0, 宽度);
        if (起 >= 止) return;
        // Eight bytes at a time: a run may write up to 7 bytes past its end, which the
        // next run (or, at the row's end, the source's zero padding and the slack)
        // overwrites; runs are copied left to right.
        const std::uint8_t* 源 = (暗 ? 前景行_.data() : 背景行_.data()) + 3 * 起;
        std::uint8_t* 目标 = 行_.data() + 3 * 起;
        for (int i = 0; i < 3 * (止 - 起); i += 8) std::memcpy(目标 + i, 源 + i, 8);
    };
    int 段起 = 0;
    bool 段暗 = false;
    if (模块行 >= 0) {
        const std::uint8_t* 格 = &格网().格[static_cast<std::size_t>(模块行) * 格网().列数];
        const int 左 = 计划_.模块矩形(0, 模块行).左;
        int x = 0;
        // The eight-module table serves modules of up to four pixels in a solid colour.
        const 绘制选项& 选项 = 计划_.选项();
        const bool 黑色 = 选项.红 == 0 && 选项.绿 == 0 && 选项.蓝 == 0;
        if (k <= 4 && (黑色 || !选项.渐变) && !计划_.行内变色() && !计划_.有部位色()) {
            // Small modules: eight at a time while the group lies within the row, their
            // pixels from a table of all 256 patterns in this row's colours.
            if (八模块表色_ != 前景) {
                建立八模块表(八模块表_, k, 前景, 背景色_);
                八模块表色_ = 前景;
            }
            复制段(0, 左, false);
            const std::size_t 组长 = 24 * static_cast<std::size_t>(k);
            std::uint8_t* 目标 = 行_.data() + 3 * 左;
            for (; x + 8 <= iw && 左 + (x + 8) * k <= 宽度; x += 8, 目标 += 组长) {
                const std::uint8_t* 图样 = 八模块表_.data() + 暗模块位(格 + x) * 组长;
                for (std::size_t i = 0; i < 组长; i += 8) std::memcpy(目标 + i, 图样 + i, 8);
            }
            段起 = 左 + x * k;
        }
        // The rest: runs of equal modules become one copy each.
        for (; x < iw; ++x) {
            const bool 暗 = 格[x] == 1;
            if (暗 == 段暗) continue;
            const int 起 = 计划_.模块矩形(x, 模块行).左;
            复制段(段起, 起, 段暗);
            段起 = 起;
            段暗 = 暗;
        }
        if (段暗) {
            const int 末 = 右边(计划_.模块矩形(iw - 1, 模块行));
            复制段(段起, 末, true);
            段起 = 末;
        }
    }
    复制段(段起, 宽度, false);
}

void 行画家::备变色前景行(int y) {
    // Only the symbol's pixels are ever copied from the foreground row.
    const 像素矩形 符号 = 计划_.符号矩形();
    const int 起 = std::max(符号.左, 0);
    const int 止 = std::min(右边(符号), 计划_.宽度());
    填充行像素(计划_.深色几何(), y, 起, 止, 前景行_.data() + 3 * static_cast<std::size_t>(起), 格式_ == 行格式::RGB);
}

void 行画家::备变色索引行(int y) {
    // Rows whose part of 填充量 is the same take the same places (every row of a fill at
    // 0 degrees, and a radial fill's rows both sides of the centre at the same distance).
    const double 行项 = 填充行项(计划_.深色几何(), y + 0.5);
    if (行项 == 备好的行项_) return;
    备好的行项_ = 行项;
    const 像素矩形 符号 = 计划_.符号矩形();
    const std::uint8_t* 索引 = 计划_.色表索引().data();
    填充行段(计划_.深色几何(), y, std::max(符号.左, 0), std::min(右边(符号), 计划_.宽度()),
             [&](int 起, int 止, int 位次) {
                 std::memset(前景索引_.data() + 起, 索引[位次], static_cast<std::size_t>(止 - 起));
             });
}

void 行画家::画索引行(int 模块行, unsigned 索引) {
    std::fill(行_.begin(), 行_.end(), 0);
    if (模块行 < 0) return;
    const int 宽度 = 计划_.宽度();
    const int iw = 计划_.符号宽();
    const std::uint8_t* 格 = &格网().格[static_cast<std::size_t>(模块行) * 格网().列数];
    if (!计划_.有部位色() && !计划_.行内变色()) {
        // Every dark module in the row's index: runs of them.
        for (int x = 0; x < iw;) {
            if (格[x] != 1) {
                ++x;
                continue;
            }
            const int 起 = x;
            while (x < iw && 格[x] == 1) ++x;
            置索引段(行_.data(), 计划_.位深(), std::clamp(计划_.模块矩形(起, 模块行).左, 0, 宽度),
                     std::clamp(右边(计划_.模块矩形(x - 1, 模块行)), 0, 宽度), 索引);
        }
        return;
    }
    const std::vector<部位色段>& 部位 = 计划_.部位色(模块行);
    std::size_t 段号 = 0;  // the first part not left behind
    // Module x's index: its part's, or the row's.
    const auto 模块索引 = [&](int x) {
        while (段号 < 部位.size() && 部位[段号].止列 <= x) ++段号;
        return 段号 < 部位.size() && 部位[段号].起列 <= x ? unsigned{部位[段号].索引} : 索引;
    };
    // Whether module x (just given to 模块索引) lies in such a part.
    const auto 在部位内 = [&](int x) { return 段号 < 部位.size() && 部位[段号].起列 <= x; };
    for (int x = 0; x < iw;) {
        if (格[x] != 1) {
            ++x;
            continue;
        }
        const int 起 = x;
        const unsigned 这索引 = 模块索引(x);
        const bool 本色 = 在部位内(x);
        while (x < iw && 格[x] == 1 && 模块索引(x) == 这索引 && 在部位内(x) == 本色) ++x;
        const int 自 = std::clamp(计划_.模块矩形(起, 模块行).左, 0, 宽度);
        const int 至 = std::clamp(右边(计划_.模块矩形(x - 1, 模块行)), 0, 宽度);
        // A fill's pixels each take their own index; a part in a colour of its own its one.
        if (计划_.行内变色() && !本色)
            置索引像素(行_.data(), 计划_.位深(), 自, 至, 前景索引_.data());
        else
            置索引段(行_.data(), 计划_.位深(), 自, 至, 这索引);
    }
}

}  // namespace lumetta::qr
