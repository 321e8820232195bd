#include "qr/encoder/segmentation.h"

#include <algorithm>
#include <limits>

#include "qr/core/shift_jis.h"
#include "qr/model/version_table.h"

namespace lumetta::qr {
namespace {

// Data bits per character in sixths of a bit, so that the numeric mode's 10 bits per three
// digits and the alphanumeric mode's 11 per two add up exactly: a segment's data takes its
// sum rounded up to whole bits (1 or 2 digits left over take 4 or 7 bits, a single
// alphanumeric character 6). The byte mode's cost is per byte of the character.
struct 模式代价 {
    段模式 模式;
    int 六分位;
    bool 按字节;
};
constexpr std::array<模式代价, 段模式数> 模式代价表{{
    {段模式::数字, 20, false},
    {段模式::字母数字, 33, false},
    {段模式::字节, 48, true},
    {段模式::汉字, 78, false},
}};

constexpr std::uint8_t 位(段模式 m) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(m)); }

// Alphanumeric values of ASCII 32..90 (space to Z), -1 outside the set.
constexpr std::array<std::int8_t, 59> 字母数字值 = [] {
    std::array<std::int8_t, 59> t{};
    t.fill(-1);
    constexpr std::string_view 集 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    for (std::size_t i = 0; i < 集.size(); ++i) t[static_cast<std::size_t>(集[i] - 32)] = static_cast<std::int8_t>(i);
    return t;
}();

// What each ASCII character can be: its modes and its value (digit or alphanumeric).
struct ASCII字符 {
    std::uint8_t 可用模式;
    std::uint8_t 值;
};
constexpr std::array<ASCII字符, 128> ASCII表 = [] {
    std::array<ASCII字符, 128> t{};
    for (std::size_t b = 0; b < t.size(); ++b) {
        t[b].可用模式 = 位(段模式::字节);
        if (b != '\\' && b != '~') t[b].可用模式 |= 同形ASCII位;
        if (b >= 32 && b <= 90 && 字母数字值[b - 32] >= 0) {
            t[b].值 = static_cast<std::uint8_t>(字母数字值[b - 32]);
            t[b].可用模式 |= 位(段模式::字母数字);
            if (b >= '0' && b <= '9') t[b].可用模式 |= 位(段模式::数字);
        }
    }
    return t;
}();

// The code point of a well-formed UTF-8 sequence of n bytes at p.
char32_t 码位(const unsigned char* p, std::size_t n) {
    char32_t c = p[0] & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) c = c << 6 | (p[i] & 0x3F);
    return c;
}

std::size_t 序列长(unsigned char 首) { return 首 < 0x80 ? 1 : 首 < 0xE0 ? 2 : 首 < 0xF0 ? 3 : 4; }

int 代价(const 文本字符& c, std::size_t m) {
    return 模式代价表[m].按字节 ? 模式代价表[m].六分位 * c.字节数 : 模式代价表[m].六分位;
}

constexpr long long 无穷 = std::numeric_limits<long long>::max() / 4;
long long 进位到整(long long 六分) { return (六分 + 5) / 6 * 6; }

}  // namespace

bool 分段方案::有字节段() const {
    return std::any_of(段.begin(), 段.end(), [](const 数据段& s) { return s.模式 == 段模式::字节; });
}

std::vector<文本字符> 分析字符(std::string_view UTF8文本, bool 允许汉字) {
    std::vector<文本字符> 字符(UTF8文本.size());
    const auto* p = reinterpret_cast<const unsigned char*>(UTF8文本.data());
    std::size_t k = 0;
    for (std::size_t i = 0; i < UTF8文本.size(); ++k) {
        文本字符& c = 字符[k];
        c.起点 = static_cast<std::uint32_t>(i);
        if (p[i] < 0x80) {
            c.字节数 = 1;
            c.可用模式 = ASCII表[p[i]].可用模式;
            c.值 = ASCII表[p[i]].值;
            ++i;
            continue;
        }
        const std::size_t n = std::min(序列长(p[i]), UTF8文本.size() - i);
        c.字节数 = static_cast<std::uint8_t>(n);
        c.可用模式 = 位(段模式::字节);
        if (允许汉字) {
            if (const std::optional<int> 值 = 汉字模式值(码位(p + i, n))) {
                c.值 = static_cast<std::uint16_t>(*值);
                c.可用模式 |= 位(段模式::汉字);
            }
        }
        i += n;
    }
    字符.resize(k);
    return 字符;
}

std::uint8_t 允许模式(const 分段规则& 规则) {
    std::uint8_t 允许 = 0;
    for (std::size_t m = 0; m < 段模式数; ++m)
        if (规则.计数位数[m] > 0) 允许 |= static_cast<std::uint8_t>(1u << m);
    return 允许;
}

long long 最少数据位数(std::span<const 文本字符> 字符, const 分段规则& 规则) {
    // The cheapest cost of each set of modes a character may take, the byte mode aside
    // (its cost grows with the character's bytes).
    const std::uint8_t 允许 = 允许模式(规则);
    std::array<int, 1u << 段模式数> 最少{};
    for (std::size_t 集 = 0; 集 < 最少.size(); ++集) {
        最少[集] = std::numeric_limits<int>::max();
        for (std::size_t m = 0; m < 段模式数; ++m)
            if ((集 & 允许) >> m & 1 && !模式代价表[m].按字节) 最少[集] = std::min(最少[集], 模式代价表[m].六分位);
    }
    const bool 有字节 = 允许 & 位(段模式::字节);
    const int 字节六分位 = 模式代价表[static_cast<std::size_t>(段模式::字节)].六分位;
    long long 和 = 0;
    for (const 文本字符& c : 字符) {
        const int 非字节 = 最少[c.可用模式 & (最少.size() - 1)];
        const int 这 = 有字节 ? std::min(非字节, 字节六分位 * c.字节数) : 非字节;
        if (这 == std::numeric_limits<int>::max()) return -1;
        和 += 这;
    }
    return 和 / 6;
}

std::optional<分段方案> 最优分段(std::span<const 文本字符> 字符, const 分段规则& 规则) {
    const std::size_t n = 字符.size();
    // 费[m]: the fewest sixths for the characters so far with the last one in mode m.
    // 来自[m * n + i]: for character i in mode m, the mode of character i - 1 (m itself when
    // the segment goes on, 段模式数 when i starts the text); one row per mode, so that the
    // walk back runs along a row.
    std::array<long long, 段模式数> 费;
    费.fill(无穷);
    std::array<int, 段模式数> 头部六分{};
    for (std::size_t m = 0; m < 段模式数; ++m) 头部六分[m] = 6 * (规则.模式指示位数 + 规则.计数位数[m]);
    std::vector<std::uint8_t> 来自(段模式数 * n);
    long long 结束最少 = 0;  // fewest whole bits of the text so far ending a segment, in sixths
    std::uint8_t 结束模式 = 段模式数;
    const std::uint8_t 允许 = 允许模式(规则);
    constexpr std::size_t 字节 = static_cast<std::size_t>(段模式::字节);
    // The modes character i may take under the rule.
    const auto 可用 = [&](std::size_t i) {
        const std::uint8_t 模式 = 字符[i].可用模式;
        return static_cast<std::uint8_t>(模式 & 允许 &
                                         (规则.字节仅限ASCII && !(模式 & 同形ASCII位) ? ~位(段模式::字节) : 0xFF));
    };
    const auto 只能字节 = [&](std::size_t i) { return 可用(i) == 位(段模式::字节); };
    for (std::size_t i = 0; i < n; ++i) {
        const 文本字符& c = 字符[i];
        const std::uint8_t 此可用 = 可用(i);
        std::array<long long, 段模式数> 新费;
        for (std::size_t m = 0; m < 段模式数; ++m) {
            新费[m] = 无穷;
            if (!(此可用 >> m & 1)) continue;
            const long long 续 = 费[m];
            const long long 换 = 结束最少 + 头部六分[m];
            if (续 <= 换) {
                新费[m] = 续 + 代价(c, m);
                来自[m * n + i] = static_cast<std::uint8_t>(m);
            } else {
                新费[m] = 换 + 代价(c, m);
                来自[m * n + i] = 结束模式;
            }
        }
        费 = 新费;
        // After a character only the byte mode carries, the next such characters go on in
        // its segment: no other mode is open, and a new byte segment would only add a header.
        if (只能字节(i)) {
            const std::size_t 起 = i + 1;
            for (; i + 1 < n && 只能字节(i + 1); ++i) {}
            if (i + 1 > 起) {
                费[字节] +=
                    模式代价表[字节].六分位 * static_cast<long long>(字符[i].起点 + 字符[i].字节数 - 字符[起].起点);
                std::fill_n(来自.begin() + static_cast<std::ptrdiff_t>(字节 * n + 起), i + 1 - 起,
                            static_cast<std::uint8_t>(字节));
            }
        }
        结束最少 = 无穷;
        for (std::size_t m = 0; m < 段模式数; ++m) {
            if (费[m] >= 无穷) continue;
            if (const long long 整 = 进位到整(费[m]); 整 < 结束最少) {
                结束最少 = 整;
                结束模式 = static_cast<std::uint8_t>(m);
            }
        }
        if (结束最少 >= 无穷) return std::nullopt;  // no allowed mode carries character i
    }

    分段方案 方案;
    方案.位数 = static_cast<int>(结束最少 / 6);
    // Walk back from the cheapest end, collecting segments last first.
    std::uint8_t m = 结束模式;
    std::size_t 末 = n;  // one past the current segment's last character
    for (std::size_t i = n; i-- > 0;) {
        const std::uint8_t* 行 = 来自.data() + m * n;
        while (i > 0 && 行[i] == m) --i;  // back along the segment to its first character
        const std::uint8_t 前 = 行[i];
        数据段 段;
        段.模式 = static_cast<段模式>(m);
        段.首字符 = static_cast<std::uint32_t>(i);
        段.字符数 = static_cast<std::uint32_t>(末 - i);
        段.计数 = 模式代价表[m].按字节 ? static_cast<int>(字符[末 - 1].起点 + 字符[末 - 1].字节数 - 字符[i].起点)
                                       : static_cast<int>(段.字符数);
        if (static_cast<long long>(段.计数) > (1LL << 规则.计数位数[m]) - 1) return std::nullopt;
        方案.段.push_back(段);
        末 = i;
        m = 前;
    }
    std::reverse(方案.段.begin(), 方案.段.end());
    return 方案;
}

void 追加段数据(std::string_view 文本, std::span<const 文本字符> 字符, const 数据段& 段, 位向量类& 位) {
    const std::span<const 文本字符> 段字符 = 字符.subspan(段.首字符, 段.字符数);
    switch (段.模式) {
        case 段模式::数字: {
            std::size_t i = 0;
            for (; i + 3 <= 段字符.size(); i += 3)
                位.追加多位(100 * 段字符[i].值 + 10 * 段字符[i + 1].值 + 段字符[i + 2].值, 10);
            if (段字符.size() - i == 2) {
                位.追加多位(10 * 段字符[i].值 + 段字符[i + 1].值, 7);
            } else if (段字符.size() - i == 1) {
                位.追加多位(段字符[i].值, 4);
            }
            break;
        }
        case 段模式::字母数字: {
            std::size_t i = 0;
            for (; i + 2 <= 段字符.size(); i += 2) 位.追加多位(45 * 段字符[i].值 + 段字符[i + 1].值, 11);
            if (i < 段字符.size()) 位.追加多位(段字符[i].值, 6);
            break;
        }
        case 段模式::字节: {
            if (段字符.empty()) break;
            const std::size_t 起 = 段字符.front().起点;
            const std::size_t 止 = 段字符.back().起点 + 段字符.back().字节数;
            位.追加字节序列(reinterpret_cast<const std::uint8_t*>(文本.data()) + 起, 止 - 起);
            break;
        }
        case 段模式::汉字:
            for (const 文本字符& c : 段字符) 位.追加多位(c.值, 13);
            break;
    }
}

const 模式类& QR模式(const 模式容器& 模式, 段模式 m) {
    switch (m) {
        case 段模式::数字: return 模式.数字;
        case 段模式::字母数字: return 模式.字母数字;
        case 段模式::字节: return 模式.字节;
        case 段模式::汉字: break;
    }
    return 模式.汉字;
}

分段规则 QR分段规则(const 模式容器& 模式, int 版本号, bool 允许汉字) {
    分段规则 规则;
    规则.模式指示位数 = 4;
    for (const 模式代价& 行 : 模式代价表) {
        if (行.模式 == 段模式::汉字 && !允许汉字) continue;
        规则.计数位数[static_cast<std::size_t>(行.模式)] = QR模式(模式, 行.模式).取计数位数_按版本号(版本号);
    }
    return 规则;
}

namespace {

constexpr int ECI头位数 = 12;  // indicator 0111 and the one-byte designator 26

}  // namespace

std::optional<混合分段> 最优混合分段(std::span<const 文本字符> 字符, const 分段规则& 规则, bool 加ECI) {
    constexpr std::size_t 字节 = static_cast<std::size_t>(段模式::字节);
    constexpr std::size_t 汉字 = static_cast<std::size_t>(段模式::汉字);
    std::optional<混合分段> 最好;
    const auto 取 = [&](std::optional<分段方案> 方案, bool 带ECI) {
        if (!方案) return;
        const long long 位数 = 方案->位数 + (带ECI ? ECI头位数 : 0);
        if (!最好 || 位数 < 最好->位数) 最好 = 混合分段{std::move(*方案), 带ECI, 位数};
    };
    // Without Kanji: the byte segments carry UTF-8, declared by the designator when asked;
    // since it is written only in front of byte data, a split without byte segments may
    // be the shorter one once it is counted.
    分段规则 无汉字规则 = 规则;
    无汉字规则.计数位数[汉字] = 0;
    std::optional<分段方案> 无汉字 = 最优分段(字符, 无汉字规则);
    const bool 无汉字加ECI = 加ECI && 无汉字 && 无汉字->有字节段();
    取(std::move(无汉字), 无汉字加ECI);
    if (无汉字加ECI) {
        分段规则 无字节规则 = 无汉字规则;
        无字节规则.计数位数[字节] = 0;
        取(最优分段(字符, 无字节规则), false);
    }
    // With Kanji (only when strictly shorter): readers take the byte segments of a symbol
    // with Kanji as Shift JIS, and Kanji after an ECI in the declared encoding, so such a
    // split has byte segments of plain ASCII only and no designator.
    if (规则.计数位数[汉字] > 0) {
        分段规则 汉字规则 = 规则;
        汉字规则.字节仅限ASCII = true;
        取(最优分段(字符, 汉字规则), false);
    }
    return 最好;
}

QR分段选择 选择QR分段(std::span<const 文本字符> 字符, const 模块共享数据& 表, const 容错级别类& 级别, bool 允许汉字,
                      bool 加ECI, int 版本号, int 另加位数) {
    const 版本列表& 版本表 = 表.版本表;
    const int 最大版本 = static_cast<int>(版本表.size());
    // A lower bound on the data bits lets the versions too small for any split go by
    // without running the optimiser for their group.
    const long long 下限 = 最少数据位数(字符, QR分段规则(表.模式, 最大版本, 允许汉字));
    if (下限 < 0) return {{}, 0, false, -1};
    std::optional<分段规则> 已算规则;
    std::optional<混合分段> 已算;
    auto 按规则 = [&](int v) {
        分段规则 规则 = QR分段规则(表.模式, v, 允许汉字);
        if (!已算规则 || *已算规则 != 规则) {
            已算 = 最优混合分段(字符, 规则, 加ECI);
            已算规则 = 规则;
        }
    };
    const int 首版本 = 版本号 > 0 ? 版本号 : 1;
    const int 末版本 = 版本号 > 0 ? 版本号 : 最大版本;
    for (int v = 首版本; v <= 末版本; ++v) {
        const 版本类& 版本 = 版本表[static_cast<std::size_t>(v - 1)];
        const long long 容量 = 8LL * (版本.取总字节数() - 版本.容错块组(级别).取容错字节总数()) - 另加位数;
        if (下限 > 容量) continue;
        按规则(v);
        if (已算 && 已算->位数 <= 容量) return {std::move(已算->方案), v, 已算->加ECI, 已算->位数};
    }
    按规则(末版本);
    return {{}, 0, false, 已算 ? 已算->位数 : -1};
}

long long QR最少位数(std::span<const 文本字符> 字符, const 模块共享数据& 表, bool 允许汉字, bool 加ECI, int 版本号) {
    const std::optional<混合分段> 方案 = 最优混合分段(字符, QR分段规则(表.模式, 版本号, 允许汉字), 加ECI);
    return 方案 ? 方案->位数 : -1;
}

}  // namespace lumetta::qr
