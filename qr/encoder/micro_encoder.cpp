#include "qr/encoder/micro_encoder.h"

#include <cstdint>

#include "qr/core/error.h"
#include "qr/matrix/micro_matrix.h"
#include "qr/rs/reed_solomon.h"

namespace lumetta::qr {
namespace {

// The level records of the ordinals 1..3 (L, M, Q).
const 容错级别类& 级别记录(const 模块共享数据& 表, int 序号) {
    return 表.容错级别.列表.at(static_cast<std::size_t>(序号 - 1));
}

// The largest symbol at the level: M4 for L, M and Q.
std::optional<微型符号行> 最大符号(int 级别序号) { return 微型符号(4, 级别序号); }

}  // namespace

std::string 微型符号名称(const 微型符号行& 行) {
    // Built a character at a time: GCC 12 at -O3 warns falsely (-Wrestrict) on "M" + string.
    std::string 名称(1, 'M');
    名称 += static_cast<char>('0' + 行.版本号);
    if (行.级别序号 != 微型仅检错) {
        名称 += '-';
        名称 += "LMQ"[行.级别序号 - 1];
    }
    return 名称;
}

// Only the reentrant entries encode Micro QR: the window's events are never entered.
微型编码类::微型编码类(const 模块共享数据& 表) : 表_(表), 编码器_(表) { 编码器_.置处理待处理事件(false); }

微型编码类::数据段 微型编码类::分析(std::string_view 文本) const {
    数据段 段;
    // The empty text is numeric here, which M1 holds (QR codes put it in byte mode).
    段.模式 = 文本.empty() ? 表_.模式.数字 : 编码器_.选择模式(文本);
    编码器_.追加数据(文本, 段.模式, 段.数据位);
    // Bytes in byte mode; in numeric and alphanumeric mode every character is one ASCII byte.
    段.计数 = 段.模式.取模式位() == 表_.模式.字节.取模式位() ? 段.数据位.取字节数() : static_cast<int>(文本.size());
    return 段;
}

int 微型编码类::所需位数(const 数据段& 段, const 微型符号行& 行, bool 计数须合适) const {
    const 微型版本行& 版本 = 微型版本(行.版本号);
    const int 序号 = 微型模式序号(段.模式.取模式位());
    if (序号 < 0) return -1;
    const int 计数位数 = 版本.计数位数[static_cast<std::size_t>(序号)];
    if (计数位数 == 0 || (计数须合适 && 段.计数 > (1 << 计数位数) - 1)) return -1;
    return 版本.模式位数 + 计数位数 + 段.数据位.取位数();
}

int 微型编码类::所需位数(std::string_view 文本, const 微型符号行& 行) const { return 所需位数(分析(文本), 行); }

分段规则 微型分段规则(int 版本号, bool 允许汉字) {
    const 微型版本行& 版本 = 微型版本(版本号);
    分段规则 规则;
    规则.模式指示位数 = 版本.模式位数;
    // The Micro QR mode order is the optimiser's: numeric, alphanumeric, byte, Kanji.
    for (std::size_t m = 0; m < 段模式数; ++m) 规则.计数位数[m] = 版本.计数位数[m];
    if (!允许汉字) 规则.计数位数[static_cast<std::size_t>(段模式::汉字)] = 0;
    return 规则;
}

微型编码类::混合方案 微型编码类::混合分段于(std::string_view 文本, int 版本号, bool 允许汉字) const {
    混合方案 方案;
    方案.UTF8文本 = 编码_ == 文本编码::GB18030 ? 编码器_.转换为UTF8(文本) : std::string(文本);
    方案.字符 = 分析字符(方案.UTF8文本, 允许汉字);
    方案.分段 = 最优混合分段(方案.字符, 微型分段规则(版本号, 允许汉字), false);
    return 方案;
}

std::array<long long, 4> 微型编码类::各版本位数(std::string_view 文本, const 微型编码设置& 设置,
                                                bool 计数须合适) const {
    std::array<long long, 4> 位数{};
    const 数据段 段 = 分析(文本);
    for (int v = 1; v <= 4; ++v) {
        // 所需位数 reads the version of the row only.
        const 微型符号行 行{0, v, 0, 0, 0, 0};
        位数[static_cast<std::size_t>(v - 1)] = 所需位数(段, 行, 计数须合适);
    }
    // The empty text stays the numeric segment of no digits that M1 holds.
    if (!设置.混合模式() || 文本.empty()) return 位数;
    std::string UTF8;
    if (编码_ == 文本编码::GB18030) UTF8 = 编码器_.转换为UTF8(文本);
    const std::vector<文本字符> 字符 = 分析字符(编码_ == 文本编码::GB18030 ? UTF8 : 文本, 设置.汉字);
    for (int v = 1; v <= 4; ++v) {
        const std::optional<混合分段> 分段 = 最优混合分段(字符, 微型分段规则(v, 设置.汉字), false);
        long long& 这 = 位数[static_cast<std::size_t>(v - 1)];
        // A split whose count overflows a field is longer than the version holds anyway;
        // the one segment's bits past its field then stand for it.
        if (分段 || 计数须合适) 这 = 分段 ? 分段->位数 : -1;
    }
    return 位数;
}

std::optional<微型符号行> 微型编码类::选择符号(std::string_view 文本, const 微型编码设置& 设置) const {
    const std::array<long long, 4> 位数 = 各版本位数(文本, 设置);
    for (const 微型符号行& 行 : 微型符号表) {
        if (行.版本号 < 设置.最小版本号) continue;
        const bool 级别合适 = 行.级别序号 == 设置.级别.取序号() || (行.级别序号 == 微型仅检错 && 设置.允许仅检错);
        if (!级别合适) continue;
        const long long 这 = 位数[static_cast<std::size_t>(行.版本号 - 1)];
        if (这 >= 0 && 这 <= 行.数据位数) return 行;
    }
    return std::nullopt;
}

微型长度检查 微型编码类::检查长度(std::string_view 文本, const 容错级别类& 级别) const {
    微型编码设置 设置;
    设置.级别 = 级别;
    return 检查长度(文本, 设置);
}

微型长度检查 微型编码类::检查长度(std::string_view 文本, const 微型编码设置& 设置) const {
    // M4 is the largest symbol at every level; a count past its field means a text longer
    // than the symbol holds anyway.
    const long long 位数 = 各版本位数(文本, 设置, false)[3];
    const long long 合适位数 = 各版本位数(文本, 设置)[3];
    微型长度检查 检查;
    if (const std::optional<微型符号行> 最大 = 最大符号(设置.级别.取序号())) {
        检查.需要位数 = static_cast<int>(位数);
        检查.容量位数 = 最大->数据位数;
        检查.最大符号 = 微型符号名称(*最大);
    } else {
        检查.需要位数 = -1;
    }
    for (int 序号 = 1; 序号 <= 3; ++序号)
        if (合适位数 >= 0 && 合适位数 <= 最大符号(序号)->数据位数) 检查.可用级别.push_back(级别记录(表_, 序号));
    return 检查;
}

void 微型编码类::结束数据位(const 微型符号行& 行, 位向量类& 位) const {
    const int 容量 = 行.数据位数;
    auto 剩余 = [&] { return 容量 - 位.取位数(); };
    if (剩余() < 0) 报告异常(类名_, "结束数据位", "数据无法填充");
    位.追加多位(0, std::min(微型版本(行.版本号).终止位数, 剩余()));
    if (const int r = 位.取位数() % 8; r > 0) 位.追加多位(0, std::min(8 - r, 剩余()));
    for (int i = 0; 剩余() >= 8; ++i) 位.追加多位(i % 2 == 0 ? 0xEC : 0x11, 8);
    位.追加多位(0, 剩余());  // M1 and M3: the 4-bit last codeword
}

void 微型编码类::编码(std::string_view 文本, const 微型编码设置& 设置, 二维码类& 二维码) const {
    const std::optional<微型符号行> 选中 = 选择符号(文本, 设置);
    if (!选中) {
        const 微型长度检查 检查 = 检查长度(文本, 设置.级别);
        std::string 信息 = 检查.容量位数 == 0 ? "微型二维码没有" + 设置.级别.取名称() + "级"
                                              : "文本需要" + std::to_string(检查.需要位数) + "个数据位，" +
                                                    检查.最大符号 + "最多容纳" + std::to_string(检查.容量位数) + "位";
        if (检查.可用级别.empty()) {
            信息 += "；没有微型二维码能容纳，请用普通二维码";
        } else {
            信息 += "；可以容纳的级别：";
            for (std::size_t i = 0; i < 检查.可用级别.size(); ++i) 信息 += (i ? "、" : "") + 检查.可用级别[i].取名称();
        }
        报告异常(异常种类::文本过长, 类名_, "编码", 信息);
    }
    if (设置.掩图 < -1 || 设置.掩图 >= 微型掩码数) 报告异常(类名_, "编码", "掩图无效");
    const 微型符号行& 行 = *选中;
    const 微型版本行& 版本 = 微型版本(行.版本号);

    位向量类 位;
    if (设置.混合模式() && !文本.empty()) {
        混合编码(文本, 设置, 行, 位, 二维码);
    } else {
        const 数据段 段 = 分析(文本);
        位.追加多位(微型模式序号(段.模式.取模式位()), 版本.模式位数);
        位.追加多位(段.计数, 版本.计数位数[static_cast<std::size_t>(微型模式序号(段.模式.取模式位()))]);
        for (int i = 0; i < 段.数据位.取位数(); ++i) 位.追加位(段.数据位.取位值(i));
        二维码.置模式(段.模式);
    }
    结束数据位(行, 位);

    // One block. A 4-bit last data codeword enters the Reed-Solomon division as the high
    // half of a byte, as the bit vector holds it.
    const int 数据字节数 = 微型数据字节数(行);
    std::vector<std::uint8_t> 容错(static_cast<std::size_t>(行.容错字节数));
    RS编码器类 编码器;
    编码器.RS编码器(表_.二维码域);
    编码器.编码字节(位.字节().data(), 数据字节数, 容错.data(), 行.容错字节数);
    位.追加字节序列(容错.data(), 容错.size());

    字节矩阵类 矩阵;
    矩阵.置尺寸(版本.边长, 版本.边长);
    int 掩图 = 设置.掩图;
    if (掩图 < 0) {
        int 最高 = -1;
        for (int m = 0; m < 微型掩码数; ++m) {
            构建微型矩阵(位, 行.符号编号, m, 矩阵);
            if (const int 分 = 微型掩码评分(矩阵); 分 > 最高) {
                最高 = 分;
                掩图 = m;
            }
        }
    }
    构建微型矩阵(位, 行.符号编号, 掩图, 矩阵);

    二维码.置容错级别(行.级别序号 == 微型仅检错 ? 容错级别类{} : 级别记录(表_, 行.级别序号));
    二维码.置版本号(行.版本号);
    二维码.置总字节数(行.总字节数);
    二维码.置数据字节数(数据字节数);
    二维码.置容错块数(1);
    二维码.置容错字节数(行.容错字节数);
    二维码.置矩阵宽度(版本.边长);
    二维码.置掩图(掩图);
    二维码.置矩阵(std::move(矩阵));
}

// Each segment's header (the Micro QR mode indicator is the mode's order) and its data.
void 微型编码类::混合编码(std::string_view 文本, const 微型编码设置& 设置, const 微型符号行& 行, 位向量类& 位,
                          二维码类& 二维码) const {
    const 混合方案 方案 = 混合分段于(文本, 行.版本号, 设置.汉字);
    if (!方案.分段) 报告异常(类名_, "编码", "分段失败");
    const 微型版本行& 版本 = 微型版本(行.版本号);
    for (const qr::数据段& 段 : 方案.分段->方案.段) {
        const std::size_t m = static_cast<std::size_t>(段.模式);
        位.追加多位(static_cast<int>(m), 版本.模式位数);
        位.追加多位(段.计数, 版本.计数位数[m]);
        追加段数据(方案.UTF8文本, 方案.字符, 段, 位);
    }
    二维码.置模式(QR模式(表_.模式, 方案.分段->方案.段.front().模式));  // the first segment's
}

}  // namespace lumetta::qr
