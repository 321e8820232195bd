#include "qr/encoder/capacity.h"

#include <array>

#include "qr/bits/bit_vector.h"
#include "qr/encoder/encoder.h"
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
