#include "qr/encoder/encoder.h"

#include <algorithm>
#include <string>

#include "qr/core/error.h"
#include "qr/core/integer_list.h"
#include "qr/core/text_encoding.h"
#include "qr/encoder/mask.h"
#include "qr/encoder/mask_search.h"
#include "qr/encoder/segmentation.h"
#include "qr/model/module.h"
#include "qr/rs/reed_solomon.h"

namespace lumetta::qr {
namespace {

// Alphanumeric values of the character codes 0..95: digits 0-9, A-Z 10-35, space 36,
// $ 37, % 38, * 39, + 40, - 41, . 42, / 43, : 44; -1 for every other code.
constexpr std::string_view 字母数字表文本 =
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,"
    "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,"
    "36,-1,-1,-1,37,38,-1,-1,-1,-1,39,40,-1,41,42,43,"
    "0,1,2,3,4,5,6,7,8,9,44,-1,-1,-1,-1,-1,"
    "-1,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,"
    "25,26,27,28,29,30,31,32,33,34,35,-1,-1,-1,-1,-1";

// Read while compiling: a malformed table does not compile.
constexpr std::array<int, 96> 字母数字表 = [] {
    std::array<std::string_view, 96> 段;
    if (分割到(字母数字表文本, ',', 段) != 段.size()) 报告异常();
    std::array<int, 96> t{};
    for (std::size_t i = 0; i < 段.size(); ++i) t[i] = 读整数(段[i]);
    return t;
}();

// Walks the characters of a text as 分解字符 splits them: f(offset, length) -> bool, false
// once it needs no more characters. With 处理事件 the window gets a chance to process
// pending events after every byte and every character, to the end of the text whatever f
// says; without it the walk stops with f and costs nothing per byte.
template <typename F>
void 逐字符(std::string_view 文本, bool 处理事件, F&& f) {
    if (处理事件)
        for (std::size_t i = 0; i < 文本.size(); ++i) 处理待处理事件();
    bool 要字符 = true;
    std::size_t i = 0;
    while (i < 文本.size()) {
        const auto 码 = static_cast<unsigned char>(文本[i]);
        // A byte above 'z' starts a two-byte character, unless it is the last byte.
        const std::size_t 长 = (码 > 122 && i + 1 < 文本.size()) ? 2 : 1;
        if (要字符) 要字符 = f(i, 长);
        i += 长;
        if (处理事件) {
            处理待处理事件();
        } else if (!要字符) {
            return;
        }
    }
}

// The ECI mode indicator, and the designator of UTF-8 (ECI 000026), which fits the
// one-byte form 0bbbbbbb.
constexpr int ECI模式位 = 0b0111;
constexpr int UTF8的ECI指定符 = 26;

}  // namespace

编码类::编码类() : 编码类(模块()) {}

编码类::编码类(const 模块共享数据& 表) : 表_(表), 字母数字表_(&字母数字表) {}

// ---- Segment encoding -------------------------------------------------------------

std::vector<std::string> 编码类::分解字符(std::string_view 文本) {
    std::vector<std::string> 字符;
    逐字符(文本, true, [&](std::size_t i, std::size_t n) {
        字符.emplace_back(文本.substr(i, n));
        return true;
    });
    return 字符;
}

bool 编码类::是否数字(std::string_view 字符) {
    if (字符.empty()) return false;
    const auto c = static_cast<unsigned char>(字符[0]);
    return c >= 48 && c <= 57;
}

int 编码类::取字母数字码(int 字符码) const {
    if (字符码 < 0 || 字符码 > 95) return -1;
    return (*字母数字表_)[static_cast<std::size_t>(字符码)];
}

模式类 编码类::选择模式(std::string_view 文本) const {
    const 模式容器& 模式 = 表_.模式;
    bool 有数字 = false;
    bool 有字母数字 = false;
    bool 字节模式 = false;
    逐字符(文本, 处理事件_, [&](std::size_t i, std::size_t) {
        const int 码 = static_cast<unsigned char>(文本[i]);
        if (码 >= 48 && 码 <= 57) {
            有数字 = true;
        } else if (取字母数字码(码) == -1) {
            字节模式 = true;  // the choice is made: no further character changes it
        } else {
            有字母数字 = true;
        }
        return !字节模式;
    });
    if (字节模式) return 模式.字节;
    if (有字母数字) return 模式.字母数字;
    if (有数字) return 模式.数字;
    return 模式.字节;
}

void 编码类::追加数据(std::string_view 文本, const 模式类& 模式, 位向量类& 位) const {
    const int 模式位 = 模式.取模式位();
    if (模式位 == 表_.模式.数字.取模式位()) {
        追加数字字节(文本, 位);
    } else if (模式位 == 表_.模式.字母数字.取模式位()) {
        追加字母数字字节(文本, 位);
    } else {
        追加8位字节(文本, 位);
    }
}

void 编码类::追加数字字节(std::string_view 文本, 位向量类& 位) const {
    auto 值 = [&](std::size_t i) { return static_cast<unsigned char>(文本[i]) - 48; };
    std::size_t i = 0;
    for (; 文本.size() - i >= 3; i += 3) 位.追加多位(100 * 值(i) + 10 * 值(i + 1) + 值(i + 2), 10);
    if (文本.size() - i == 2) {
        位.追加多位(10 * 值(i) + 值(i + 1), 7);
    } else if (文本.size() - i == 1) {
        位.追加多位(值(i), 4);
    }
}

void 编码类::追加字母数字字节(std::string_view 文本, 位向量类& 位) const {
    std::size_t i = 0;
    while (i < 文本.size()) {
        const int 码1 = 取字母数字码(static_cast<unsigned char>(文本[i]));
        if (码1 == -1) 报告异常(类名_, "追加字母数字字节", "无效值");
        if (i + 1 < 文本.size()) {
            const int 码2 = 取字母数字码(static_cast<unsigned char>(文本[i + 1]));
            if (码2 == -1) 报告异常(类名_, "追加字母数字字节", "无效值");
            位.追加多位(45 * 码1 + 码2, 11);
            i += 2;
        } else {
            位.追加多位(码1, 6);
            i += 1;
        }
    }
}

void 编码类::追加8位字节(std::string_view 文本, 位向量类& 位) const {
    if (编码_ == 文本编码::UTF8) {
        位.追加字节序列(reinterpret_cast<const std::uint8_t*>(文本.data()), 文本.size());
        return;
    }
    const std::string 字节 = 转换为UTF8(文本);
    位.追加字节序列(reinterpret_cast<const std::uint8_t*>(字节.data()), 字节.size());
}

std::string 编码类::转换为UTF8(std::string_view 文本) const {
    std::optional<std::string> 结果 = GB18030转UTF8(文本);
    if (!结果) 报告异常(类名_, "转换为UTF8", "文本不是有效的GB18030编码，无法转换为UTF-8");
    return std::move(*结果);
}

bool 编码类::是否加ECI(const 模式类& 模式) const { return 加ECI_ && 模式.取模式位() == 表_.模式.字节.取模式位(); }

void 编码类::追加ECI信息(位向量类& 位) const {
    位.追加多位(ECI模式位, 4);
    位.追加多位(UTF8的ECI指定符, 8);
}

void 编码类::追加结构链接信息(位向量类& 位) const {
    if (!选项_.结构链接) return;
    位.追加多位(结构链接模式位, 4);
    位.追加多位(选项_.结构链接->序号, 4);
    位.追加多位(选项_.结构链接->总数 - 1, 4);
    位.追加多位(选项_.结构链接->奇偶校验, 8);
}

void 编码类::追加模式信息(const 模式类& 模式, 位向量类& 位) const { 位.追加多位(模式.取模式位(), 4); }

void 编码类::追加长度信息(int 计数, int 版本号, const 模式类& 模式, 位向量类& 位) const {
    const 版本列表& 版本表 = 表_.版本表;
    if (版本号 < 1 || 版本号 > static_cast<int>(版本表.size())) {
        throw std::out_of_range("追加长度信息: 版本号越界 " + std::to_string(版本号));
    }
    const int n = 模式.取计数位数(版本表[static_cast<std::size_t>(版本号 - 1)]);
    if (static_cast<long long>(计数) > (1LL << n) - 1) 报告异常(类名_, "追加长度信息", "要添加信息过多");
    位.追加多位(计数, n);
}

// ---- Termination and interleaving -------------------------------------------------

void 编码类::结束数据位(int 数据字节数, 位向量类& 位) const {
    const int 容量 = 数据字节数 * 8;
    if (位.取位数() > 容量) 报告异常(类名_, "结束数据位", "数据无法填充");
    if (位.取位数() < 容量) 位.追加多位(0, 4);  // terminator
    if (const int r = 位.取位数() % 8; r > 0) 位.追加多位(0, 8 - r);
    if (位.取位数() % 8 != 0) 报告异常(类名_, "结束数据位", "位数不是8的倍数");
    const int 填充数 = 数据字节数 - 位.取字节数();
    for (int i = 0; i < 填充数; ++i) 位.追加多位(i % 2 == 0 ? 0xEC : 0x11, 8);
    if (位.取位数() != 容量) 报告异常(类名_, "结束数据位", "位长度不等于容量");
}

void 编码类::根据块ID取数据字节数和容错字节数(int 总字节数, int 数据字节数, int 块数, int 块号, int& 块数据字节数,
                                              int& 块容错字节数) const {
    if (块号 >= 块数) 报告异常(类名_, "根据块ID取数据字节数和容错字节数", "无效值");
    const int 第二组块数 = 总字节数 % 块数;
    const int 第一组块数 = 块数 - 第二组块数;
    const int t1 = 总字节数 / 块数;
    const int t2 = t1 + 1;
    const int d1 = 数据字节数 / 块数;
    const int d2 = d1 + 1;
    if (块号 < 第一组块数) {
        块数据字节数 = d1;
        块容错字节数 = t1 - d1;
    } else {
        块数据字节数 = d2;
        块容错字节数 = t2 - d2;
    }
}

字节数组类 编码类::生成容错字节(const 字节数组类& 数据, int 容错字节数) const {
    const int k = 数据.取长度();
    std::vector<int> 块(static_cast<std::size_t>(k + 容错字节数), 0);
    for (int i = 1; i <= k; ++i) 块[static_cast<std::size_t>(i - 1)] = 数据.取字节(i);
    RS编码器类 编码器;
    编码器.RS编码器(表_.二维码域);
    编码器.编码(块, 容错字节数);
    字节数组类 结果;
    结果.置长度(容错字节数);
    for (int j = 1; j <= 容错字节数; ++j) 结果.置字节(j, 块[static_cast<std::size_t>(k + j - 1)]);
    return 结果;
}

void 编码类::交错整齐块(const 位向量类& 位, int 总字节数, int 数据字节数, int 块数, 位向量类& 结果) const {
    // Worked numbers, 40-M: 3706 codewords, 2334 data, 49 blocks: 3706 % 49 = 31 blocks of
    // 48 data + 28 EC follow 18 blocks of 47 + 28 (18 * 47 + 31 * 48 = 2334).
    const int 第二组块数 = 总字节数 % 块数;
    const int 第一组块数 = 块数 - 第二组块数;
    const int d1 = 数据字节数 / 块数;
    const int e = 总字节数 / 块数 - d1;
    std::vector<std::uint8_t> 码字(static_cast<std::size_t>(总字节数) + static_cast<std::size_t>(块数) * e);
    std::uint8_t* const 容错区 = 码字.data() + 总字节数;  // block b's EC at [b * e, (b + 1) * e)
    const std::uint8_t* const 数据 = 位.字节().data();
    RS编码器类 编码器;
    编码器.RS编码器(表_.二维码域);
    auto 块起点 = [&](int b) { return b * d1 + std::max(0, b - 第一组块数); };
    编码器.编码多块(数据, 块数, 第一组块数, d1, 容错区, e);
    std::uint8_t* 写 = 码字.data();
    for (int i = 0; i < d1; ++i) {
        for (int b = 0; b < 块数; ++b) *写++ = 数据[块起点(b) + i];
    }
    for (int b = 第一组块数; b < 块数; ++b) *写++ = 数据[块起点(b) + d1];  // the longer blocks' last
    for (int i = 0; i < e; ++i) {
        for (int b = 0; b < 块数; ++b) *写++ = 容错区[static_cast<std::size_t>(b) * e + i];
    }
    结果.追加字节序列(码字.data(), static_cast<std::size_t>(总字节数));
    if (结果.取字节数() != 总字节数) 报告异常(类名_, "交错容错字节", "交错出错");
}

void 编码类::交错容错字节(const 位向量类& 位, int 总字节数, int 数据字节数, int 块数, 位向量类& 结果) const {
    if (位.取字节数() != 数据字节数) 报告异常(类名_, "交错容错字节", "位数和数据字节数不匹配");
    // Counts from a version table: every block has data and error correction, and the
    // blocks' data adds up to the data codewords. Those go straight from the bytes into one
    // buffer; anything else takes the block-pair path below, with its faults.
    if (块数 > 0 && 数据字节数 / 块数 >= 1 && 总字节数 / 块数 - 数据字节数 / 块数 >= 1 &&
        数据字节数 % 块数 == 总字节数 % 块数) {
        交错整齐块(位, 总字节数, 数据字节数, 块数, 结果);
        return;
    }
    std::vector<块对类> 块表;
    块表.reserve(static_cast<std::size_t>(块数 > 0 ? 块数 : 0));
    int 偏移 = 0;
    int 最长数据 = 0;
    int 最长容错 = 0;
    const 字节序列& 字节 = 位.字节();
    for (int id = 0; id < 块数; ++id) {
        int d = 0;
        int e = 0;
        根据块ID取数据字节数和容错字节数(总字节数, 数据字节数, 块数, id, d, e);
        字节数组类 数据;
        数据.复制自(字节, 偏移, d);
        字节数组类 容错 = 生成容错字节(数据, e);
        最长数据 = std::max(最长数据, 数据.取长度());
        最长容错 = std::max(最长容错, 容错.取长度());
        块对类 对;
        对.置字节对(数据, 容错);
        块表.push_back(std::move(对));
        偏移 += d;
    }
    if (偏移 != 数据字节数) 报告异常(类名_, "交错容错字节", "数据字节数写偏移量不匹配");

    // Read each block's arrays once; the getters hand out copies.
    std::vector<字节数组类> 数据块;
    std::vector<字节数组类> 容错块;
    数据块.reserve(块表.size());
    容错块.reserve(块表.size());
    for (const 块对类& 对 : 块表) {
        数据块.push_back(对.取数据字节());
        容错块.push_back(对.取容错字节());
    }
    // Column by column: the i-th codeword of every block, data first, then error correction.
    for (int i = 1; i <= 最长数据; ++i) {
        for (const 字节数组类& b : 数据块) {
            if (b.取长度() >= i) 结果.追加多位(b.取字节(i), 8);
        }
    }
    for (int i = 1; i <= 最长容错; ++i) {
        for (const 字节数组类& b : 容错块) {
            if (b.取长度() >= i) 结果.追加多位(b.取字节(i), 8);
        }
    }
    if (结果.取字节数() != 总字节数) 报告异常(类名_, "交错容错字节", "交错出错");
}

// ---- Driver -----------------------------------------------------------------------

void 编码类::置符号选项(const 符号选项& 选项) {
    if (选项.版本号 < 0 || 选项.版本号 > static_cast<int>(表_.版本表.size()))
        报告异常(类名_, "置符号选项", "版本号无效");
    if (选项.掩图 < -1 || 选项.掩图 > 7) 报告异常(类名_, "置符号选项", "掩图无效");
    if (const auto& 头 = 选项.结构链接; 头 && (头->总数 < 2 || 头->总数 > 最多结构链接符号数 || 头->序号 < 0 ||
                                               头->序号 >= 头->总数 || 头->奇偶校验 < 0 || 头->奇偶校验 > 255))
        报告异常(类名_, "置符号选项", "结构链接头无效");
    选项_ = 选项;
}

void 编码类::初始化二维码(int 字节数, const 容错级别类& 级别, const 模式类& 模式, 二维码类& 二维码) {
    二维码.置容错级别(级别);
    二维码.置模式(模式);
    // Bits needed: the data, 版本预留字节数 (three) codewords for the header (indicator 4 +
    // count at most 16 bits) and the 4-bit terminator, and 12 bits more for an ECI header (indicator 4 +
    // designator 8). Without ECI this is data codewords >= 字节数 + 3.
    // Byte mode at M, version 1 (16 data codewords = 128 bits): without ECI 13 bytes fit
    // (104 + 24 = 128); with ECI 11 bytes fit (88 + 24 + 12 = 124 <= 128), 12 bytes need
    // version 2 (96 + 36 = 132 > 128). A Structured Append header takes 20 bits more.
    const long long 所需位数 = 8LL * (字节数 + static_cast<long long>(版本预留字节数)) + (是否加ECI(模式) ? 12 : 0) +
                               (选项_.结构链接 ? 结构链接头位数 : 0);
    const int 首版本 = 选项_.版本号 > 0 ? 选项_.版本号 : 1;
    const int 末版本 = 选项_.版本号 > 0 ? 选项_.版本号 : static_cast<int>(表_.版本表.size());
    for (int v = 首版本; v <= 末版本; ++v) {
        if (试版本(v, 所需位数, 级别, 二维码)) return;
    }
    报告异常(异常种类::文本过长, 类名_, "初始化二维码", "");
}

long long 编码类::单段位数(long long 数据位数, int 版本号, const 模式类& 模式) const {
    const int 计数位数 = 模式.取计数位数(表_.版本表[static_cast<std::size_t>(版本号 - 1)]);
    return 4 + 计数位数 + 数据位数 + (是否加ECI(模式) ? 12 : 0) + (选项_.结构链接 ? 结构链接头位数 : 0);
}

void 编码类::按位数初始化(long long 数据位数, const 容错级别类& 级别, const 模式类& 模式, 二维码类& 二维码) {
    二维码.置容错级别(级别);
    二维码.置模式(模式);
    const int 首版本 = 选项_.版本号 > 0 ? 选项_.版本号 : 1;
    const int 末版本 = 选项_.版本号 > 0 ? 选项_.版本号 : static_cast<int>(表_.版本表.size());
    for (int v = 首版本; v <= 末版本; ++v) {
        if (试版本(v, 单段位数(数据位数, v, 模式), 级别, 二维码)) return;
    }
    报告异常(异常种类::文本过长, 类名_, "初始化二维码", "");
}

bool 编码类::试版本(int v, long long 所需位数, const 容错级别类& 级别, 二维码类& 二维码) const {
    const 版本类& 版本 = 表_.版本表[static_cast<std::size_t>(v - 1)];
    const auto 数据字节数 = [&](const 容错级别类& l) {
        return 版本.取总字节数() - 版本.取容错块组(l).取容错字节总数();
    };
    if (8LL * 数据字节数(级别) < 所需位数) return false;
    容错级别类 所用级别 = 级别;
    if (选项_.提升级别) {
        // The highest level above the asked one whose data codewords still hold the bits.
        const 容错级别容器& 各级 = 表_.容错级别;
        for (const 容错级别类* 候选 : {&各级.H, &各级.Q, &各级.M}) {
            if (候选->取序号() > 级别.取序号() && 8LL * 数据字节数(*候选) >= 所需位数) {
                所用级别 = *候选;
                break;
            }
        }
        二维码.置容错级别(所用级别);
    }
    const int 总数 = 版本.取总字节数();
    const 容错块组类 块组 = 版本.取容错块组(所用级别);
    const int 容错数 = 块组.取容错字节总数();
    二维码.置版本号(v);
    二维码.置总字节数(总数);
    二维码.置数据字节数(总数 - 容错数);
    二维码.置容错块数(块组.取块数());
    二维码.置容错字节数(容错数);
    二维码.置矩阵宽度(版本.取维数());
    return true;
}

int 编码类::计算掩码惩罚(const 字节矩阵类& 矩阵) const {
    // The sum of the four rules, computed in one pass over the packed rows.
    return 掩码辅助类().惩罚总分(矩阵);
}

// Scores what 构建矩阵 and 计算掩码惩罚 would for each mask, on packed rows; like the
// step-by-step search it leaves the matrix holding mask 7's symbol.
int 编码类::选择掩图(const 位向量类& 位, const 容错级别类& 级别, int 版本号, 字节矩阵类& 矩阵) const {
    return 掩码搜索(位, 级别, 版本号, 7, 矩阵);
}

void 编码类::编码(std::string_view 文本, const 容错级别类& 级别, 二维码类& 二维码) {
    // The empty text is one empty byte segment either way.
    if (选项_.混合模式() && !文本.empty()) {
        混合编码(文本, 级别, 二维码);
        return;
    }
    const 模式类 模式 = 选择模式(文本);
    位向量类 数据位;
    追加数据(文本, 模式, 数据位);
    const bool 按位数 = 按位数选择();
    if (按位数) {
        按位数初始化(数据位.取位数(), 级别, 模式, 二维码);
    } else {
        初始化二维码(数据位.取字节数(), 级别, 模式, 二维码);
    }

    位向量类 头部位;
    追加结构链接信息(头部位);
    if (是否加ECI(模式)) 追加ECI信息(头部位);
    追加模式信息(模式, 头部位);
    int 计数 = 0;
    if (模式.取模式位() == 表_.模式.字节.取模式位()) {
        计数 = 数据位.取字节数();
    } else {
        逐字符(文本, 处理事件_, [&](std::size_t, std::size_t) {
            ++计数;
            return true;
        });
    }
    追加长度信息(计数, 二维码.取版本号(), 模式, 头部位);

    // The data bits follow the header: what 位向量子类's 追加位向量 does on a copy of the
    // header, appended in place.
    头部位.追加字节序列(数据位.字节().data(), static_cast<std::size_t>(数据位.取位数() >> 3));
    for (int i = 数据位.取位数() & ~7; i < 数据位.取位数(); ++i) 头部位.追加位(数据位.取位值(i));
    // Counted exactly, the data may fill all but one to three bits: a shortened terminator.
    if (const int 余 = 8 * 二维码.取数据字节数() - 头部位.取位数(); 按位数 && 余 > 0 && 余 < 4) 头部位.追加多位(0, 余);

    完成符号(头部位, 二维码);
}

void 编码类::完成符号(位向量类& 头部位, 二维码类& 二维码) const {
    结束数据位(二维码.取数据字节数(), 头部位);
    位向量类 最终位;
    交错容错字节(头部位, 二维码.取总字节数(), 二维码.取数据字节数(), 二维码.取容错块数(), 最终位);

    // The mask search keeps the chosen mask's symbol, which is what building the matrix
    // again with that mask would give; a mask of the options is kept instead.
    字节矩阵类 矩阵;
    const int w = 二维码.取矩阵宽度();
    矩阵.置尺寸(w, w);
    const 容错级别类 所用级别 = 二维码.取容错级别();  // the asked level, or the one the boost raised it to
    const int 最佳掩图 = 掩码搜索(最终位, 所用级别, 二维码.取版本号(), 选项_.掩图, 矩阵);
    二维码.置掩图(选项_.掩图 >= 0 ? 选项_.掩图 : 最佳掩图);
    二维码.置矩阵(std::move(矩阵));
    if (!二维码.是否有效()) 报告异常(类名_, "编码", "无效的二维码");
}

void 编码类::混合编码(std::string_view 文本, const 容错级别类& 级别, 二维码类& 二维码) {
    std::string UTF8文本;
    if (编码_ == 文本编码::GB18030) {
        UTF8文本 = 转换为UTF8(文本);
        文本 = UTF8文本;
    }
    const std::vector<文本字符> 字符 = 分析字符(文本, 选项_.汉字);
    const int 头位数 = 选项_.结构链接 ? 结构链接头位数 : 0;
    const QR分段选择 选择 = 选择QR分段(字符, 表_, 级别, 选项_.汉字, 加ECI_, 选项_.版本号, 头位数);
    if (选择.版本号 == 0) 报告异常(异常种类::文本过长, 类名_, "初始化二维码", "");
    二维码.置容错级别(级别);
    二维码.置模式(QR模式(表_.模式, 选择.方案.段.front().模式));  // the first segment's
    试版本(选择.版本号, 选择.位数 + 头位数, 级别, 二维码);

    位向量类 位;
    追加结构链接信息(位);
    if (选择.加ECI) 追加ECI信息(位);
    for (const 数据段& 段 : 选择.方案.段) {
        const 模式类& 模式 = QR模式(表_.模式, 段.模式);
        追加模式信息(模式, 位);
        追加长度信息(段.计数, 选择.版本号, 模式, 位);
        追加段数据(文本, 字符, 段, 位);
    }
    // Data that fills all but one to three bits of the symbol takes a shortened terminator.
    if (const int 余 = 8 * 二维码.取数据字节数() - 位.取位数(); 余 > 0 && 余 < 4) 位.追加多位(0, 余);
    完成符号(位, 二维码);
}

}  // namespace lumetta::qr
