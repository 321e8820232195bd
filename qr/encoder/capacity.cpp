#include "qr/encoder/capacity.h"

#include <array>

#include "qr/bits/bit_vector.h"
#include "qr/encoder/encoder.h"
#include "qr/encoder/segmentation.h"
#include "qr/model/version_table.h"

namespace lumetta::qr {

int 文本数据字节数(std::string_view 文本, bool 加ECI, const 模块共享数据& 表, 文本编码 编码) {
    编码类 编码器(表);
    编码器.置处理待处理事件(false);  // a length check, no generation: the face calls it from any thread
    编码器.置ECI(加ECI);
    编码器.置文本编码(编码);
    位向量类 位;
    const 模式类 模式 = 编码器.选择模式(文本);
    编码器.追加数据(文本, 模式, 位);
    return 位.取字节数() + (编码器.是否加ECI(模式) ? 2 : 0);
}

int 结构链接数据字节数(std::string_view 文本, bool 加ECI, const 模块共享数据& 表, 文本编码 编码) {
    编码类 编码器(表);
    编码器.置处理待处理事件(false);
    编码器.置ECI(加ECI);
    编码器.置文本编码(编码);
    位向量类 位;
    const 模式类 模式 = 编码器.选择模式(文本);
    编码器.追加数据(文本, 模式, 位);
    const int 头位数 = 结构链接头位数 + (编码器.是否加ECI(模式) ? 12 : 0);
    return 位.取字节数() + (头位数 + 7) / 8;
}

int 版本容量(const 容错级别类& 级别, int 版本号, const 模块共享数据& 表) {
    const 版本类& 版本 = 表.版本表.at(static_cast<std::size_t>(版本号 - 1));
    return 版本.取总字节数() - 版本.容错块组(级别).取容错字节总数() - 版本预留字节数;
}

混合长度 混合模式长度(std::string_view 文本, const 容错级别类& 级别, int 版本号, bool 加ECI, const 符号选项& 选项,
                      const 模块共享数据& 表, 文本编码 编码) {
    std::string UTF8文本;
    if (编码 == 文本编码::GB18030) {
        编码类 编码器(表);
        UTF8文本 = 编码器.转换为UTF8(文本);
        文本 = UTF8文本;
    }
    const long long 位数 =
        QR最少位数(分析字符(文本, 选项.汉字), 表, 选项.汉字, 加ECI, 版本号) + (选项.结构链接 ? 结构链接头位数 : 0);
    return {static_cast<int>((位数 + 7) / 8), 版本容量(级别, 版本号, 表) + 版本预留字节数};
}

混合长度 单段精确长度(std::string_view 文本, const 容错级别类& 级别, int 版本号, bool 加ECI, const 符号选项& 选项,
                      const 模块共享数据& 表, 文本编码 编码) {
    编码类 编码器(表);
    编码器.置处理待处理事件(false);
    编码器.置ECI(加ECI);
    编码器.置文本编码(编码);
    编码器.置符号选项(选项);
    位向量类 位;
    const 模式类 模式 = 编码器.选择模式(文本);
    编码器.追加数据(文本, 模式, 位);
    const long long 位数 = 编码器.单段位数(位.取位数(), 版本号, 模式);
    return {static_cast<int>((位数 + 7) / 8), 版本容量(级别, 版本号, 表) + 版本预留字节数};
}

int 最大版本容量(const 容错级别类& 级别, const 模块共享数据& 表) {
    return 版本容量(级别, static_cast<int>(表.版本表.size()), 表);
}

长度检查 检查长度(std::string_view 文本, const 容错级别类& 级别, bool 加ECI, const 模块共享数据& 表, 文本编码 编码) {
    长度检查 结果{文本数据字节数(文本, 加ECI, 表, 编码), 最大版本容量(级别, 表), std::nullopt};
    const std::array<容错级别类, 4> 各级{表.容错级别.H, 表.容错级别.Q, 表.容错级别.M, 表.容错级别.L};
    for (const 容错级别类& 候选 : 各级) {
        if (候选.取序号() < 级别.取序号() && 结果.需要字节数 <= 最大版本容量(候选, 表)) {
            结果.可用级别 = 候选;
            break;
        }
    }
    return 结果;
}

}  // namespace lumetta::qr
