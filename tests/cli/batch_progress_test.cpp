// The batch's progress line as text: the bar, the count, the rate and the time left.
#include <gtest/gtest.h>

#include <string>

#include "cli/batch_progress.h"

namespace lumetta::cli {
namespace {

TEST(BatchProgress, LineShowsTheBarCountRateAndTimeLeft) {
    const struct {
        const char* label;
        std::size_t done;
        std::size_t total;
        bool totalKnown;
        double seconds;
        std::string line;
    } cases[] = {
        {"half done", 5, 10, true, 2.5, "[###############               ] 5/10  2 codes/s  0:03 left"},
        {"the time left in minutes", 1, 10000, true, 1.0,
         "[                              ] 1/10000  1 codes/s  166:39 left"},
        {"all done: no time left", 10, 10, true, 2.5, "[##############################] 10/10  4 codes/s"},
        {"nothing to do is done", 0, 0, true, 0.0, "[##############################] 0/0  0 codes/s"},
        {"no rate yet: no time left", 0, 10, true, 0.0, "[                              ] 0/10  0 codes/s"},
        {"a stream still open", 7, 0, false, 1.0, "[                              ] 7/?  7 codes/s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(std::string(progressLine(c.done, c.total, c.totalKnown, c.seconds).text), c.line);
    }
}

}  // namespace
}  // namespace lumetta::cli
