// Module fault reports: every fault the encoder module detects ends here.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace lumetta::qr {

// What kind of fault a report is, for callers that act on it: the report's text is for
// people, this is for code.
enum class 异常种类 {
    其他,
    文本过长,  // no version holds the text at the level
    内存不足,  // a matrix or picture could not be allocated
};

// One fault: which class, which method, what went wrong.
struct 异常记录 {
    std::string 异常来源;  // the faulting object's class display name
    std::string 方法名称;  // method name, without brackets
    std::string 异常信息;  // message, numbers already appended in decimal
    异常种类 种类 = 异常种类::其他;  // not part of the report's text
};

异常记录 建立异常记录(std::string_view 类名, std::string_view 方法, std::string_view 信息,
                      异常种类 种类 = 异常种类::其他);

// The three-line report text: class in square brackets, method with "()", message.
std::string 异常文本(const 异常记录& 记录);

// Thrown by 报告异常; what() is the exact report text.
class 模块异常 : public std::runtime_error {
public:
    explicit 模块异常(异常记录 记录);
    const 异常记录& 记录() const noexcept { return 记录_; }

private:
    异常记录 记录_;
};

// Reports a fault. The generic fault (no record) reads "无" in all three places.
[[noreturn]] void 报告异常();
[[noreturn]] void 报告异常(const 异常记录& 记录);
[[noreturn]] void 报告异常(std::string_view 类名, std::string_view 方法, std::string_view 信息);
[[noreturn]] void 报告异常(异常种类 种类, std::string_view 类名, std::string_view 方法, std::string_view 信息);

}  // namespace lumetta::qr
