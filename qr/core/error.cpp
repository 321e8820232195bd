#include "qr/core/error.h"

namespace lumetta::qr {

异常记录 建立异常记录(std::string_view 类名, std::string_view 方法, std::string_view 信息, 异常种类 种类) {
    return {std::string(类名), std::string(方法), std::string(信息), 种类};
}

std::string 异常文本(const 异常记录& 记录) {
    return "异常来源：[" + 记录.异常来源 + "]\r\n方法名称：" + 记录.方法名称 + "()\r\n异常信息：" + 记录.异常信息;
}

// The base is initialised first, so the text is built before the record is moved from.
模块异常::模块异常(异常记录 记录) : std::runtime_error(异常文本(记录)), 记录_(std::move(记录)) {}

void 报告异常() { throw 模块异常(建立异常记录("无", "无", "无")); }

void 报告异常(const 异常记录& 记录) { throw 模块异常(记录); }

void 报告异常(std::string_view 类名, std::string_view 方法, std::string_view 信息) {
    throw 模块异常(建立异常记录(类名, 方法, 信息));
}

void 报告异常(异常种类 种类, std::string_view 类名, std::string_view 方法, std::string_view 信息) {
    throw 模块异常(建立异常记录(类名, 方法, 信息, 种类));
}

}  // namespace lumetta::qr
