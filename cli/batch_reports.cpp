#include "cli/batch_reports.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace lumetta::cli {

void printSummary(const Tally& tally) {
    std::fprintf(stderr, "lumetta-qr: %zu of %zu codes written%s", tally.written, tally.written + tally.failed,
                 tally.where.c_str());
    if (tally.failed > 0) std::fprintf(stderr, ", %zu %s failed", tally.failed, tally.failed == 1 ? "line" : "lines");
    if (tally.unreadable > 0) std::fprintf(stderr, ", %zu failed the check", tally.unreadable);
    if (!tally.checkMissing.empty()) std::fprintf(stderr, "; the check could not run: %s", tally.checkMissing.c_str());
    std::fputc('\n', stderr);
}

int tallyStatus(const Tally& tally) {
    if (tally.failed > 0 || !tally.checkMissing.empty()) return 1;
    if (tally.unreadable > 0) return 3;
    return 0;
}

void Reports::add(std::size_t number, std::string_view prefix, std::string_view text, std::string_view moduleReport) {
    try {
        if (kept_.size() == kShown) {
            ++omitted_;
            if (number > kept_.front().number) return;
            std::pop_heap(kept_.begin(), kept_.end(), byNumber);
            kept_.pop_back();
        }
        std::string shown;
        shown.reserve(prefix.size() + text.size());
        shown.append(prefix).append(text);
        kept_.push_back({number, std::move(shown), std::string(moduleReport)});
        std::push_heap(kept_.begin(), kept_.end(), byNumber);
    } catch (const std::bad_alloc&) {
        ++omitted_;
    }
}

void Reports::print(bool verbose) {
    std::sort_heap(kept_.begin(), kept_.end(), byNumber);
    for (const Report& report : kept_) {
        std::fprintf(stderr, "line %zu: %s\n", report.number, report.text.c_str());
        if (verbose && !report.moduleReport.empty()) std::fprintf(stderr, "%s\n", report.moduleReport.c_str());
    }
    if (omitted_ > 0) std::fprintf(stderr, "lumetta-qr: %zu more lines reported but not shown\n", omitted_);
}

void BatchRecord::written(std::size_t number, const LineOutcome& outcome) {
    std::lock_guard lock(mutex_);
    switch (outcome.kind) {
        case LineOutcome::Kind::Written:
            ++tally_.written;
            if (!outcome.checkUnavailable) {
                if (!outcome.message.empty()) reports_.add(number, "warning: ", outcome.message);
            } else if (tally_.checkMissing.empty()) {
                try {
                    tally_.checkMissing = printable(outcome.message);
                } catch (const std::bad_alloc&) {
                    tally_.checkMissing = "out of memory";
                }
            }
            break;
        case LineOutcome::Kind::Failed:
            ++tally_.failed;
            reports_.add(number, {}, outcome.message, outcome.report);
            break;
        case LineOutcome::Kind::CheckFailed:
            ++tally_.written;
            ++tally_.unreadable;
            reports_.add(number, "check failed: ", outcome.message);
            break;
        case LineOutcome::Kind::Interrupted: break;
    }
}

void BatchRecord::refused(const BatchLineError& error) {
    std::lock_guard lock(mutex_);
    ++tally_.failed;
    reports_.add(error.number, {}, error.reason);
}

}  // namespace lumetta::cli
