// What a batch run reports: the reasons and warnings of its lines (the first few hundred,
// in line order, the rest counted), and the summary line with the counts behind the exit
// status.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_line.h"
#include "cli/line_namer.h"

namespace lumetta::cli {

// What a run has done, for the summary.
struct Tally {
    std::size_t written = 0;
    std::size_t failed = 0;
    std::size_t unreadable = 0;
    std::string checkMissing;
    std::string where;  // " to 'DIR'", made before the run
};

// The summary line, written without allocating.
void printSummary(const Tally& tally);

// The exit status of a run that read all its lines: 1 a line failed or the check could
// not run, 3 a check failed, 0 all written.
int tallyStatus(const Tally& tally);

// The reports (reasons and warnings) of the first kShown lines that have one, by line
// number; the others are only counted, so that a run's memory does not grow with its bad
// lines. Lines finish out of order: the kept ones are a heap with the highest number on top.
class Reports {
public:
    static constexpr std::size_t kShown = 300;

    Reports() { kept_.reserve(kShown); }

    // Never throws: a report that cannot be kept for want of memory is counted.
    void add(std::size_t number, std::string_view prefix, std::string_view text, std::string_view moduleReport = {});
    // Prints them in line order, and how many more there were.
    void print(bool verbose);

private:
    struct Report {
        std::size_t number;
        std::string text;
        std::string moduleReport;
    };
    static bool byNumber(const Report& a, const Report& b) { return a.number < b.number; }

    std::vector<Report> kept_;
    std::size_t omitted_ = 0;
};

// A run's tally and reports, recorded from every thread that writes lines; nothing here
// throws.
class BatchRecord {
public:
    explicit BatchRecord(Tally& tally) : tally_(tally) {}

    void written(std::size_t number, const LineOutcome& outcome);
    void refused(const BatchLineError& error);
    // Once every thread is done: the reports, in line order.
    void print(bool verbose) { reports_.print(verbose); }

private:
    std::mutex mutex_;
    Tally& tally_;
    Reports reports_;
};

}  // namespace lumetta::cli
