// Inside the check: work handed to a second thread where one can be had.
#pragma once

#include <future>
#include <system_error>
#include <type_traits>
#include <utility>

namespace lumetta::check::内部 {

// 任务 on a second thread when 并行 and a thread can be had; otherwise it runs on this one
// when its result is taken.
template <class 函数>
std::future<std::invoke_result_t<函数&>> 另线程(bool 并行, 函数 任务) {
    if (并行) {
        try {
            return std::async(std::launch::async, std::move(任务));
        } catch (const std::system_error&) {
            // no thread to be had
        }
    }
    return std::async(std::launch::deferred, std::move(任务));
}

}  // namespace lumetta::check::内部
