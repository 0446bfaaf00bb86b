// PairReporter: forwards every run to the console and keeps real times for the pairs.
#include "bench/support/pair_reporter.h"

namespace Bench {
namespace {

// Feeds the real time of every run that succeeded to the pair table, in nanoseconds whatever unit
// the benchmark reports in, then hands the whole batch to the console report.
double ToNanoseconds(double value, benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond:
            return value;
        case benchmark::kMicrosecond:
            return value * 1e3;
        case benchmark::kMillisecond:
            return value * 1e6;
        case benchmark::kSecond:
            return value * 1e9;
    }
    return value;
}

}  // namespace

void PairReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        const double ns = ToNanoseconds(run.GetAdjustedRealTime(), run.time_unit);
        // Single repetitions and the median are kept; other aggregates, such as the mean or the
        // deviation, would distort a side's times.
        if (run.run_type == Run::RT_Iteration)
            _pairs.AddRun(run.run_name.function_name, run.run_name.args, ns);
        else if (run.aggregate_name == "median")
            _pairs.AddMedian(run.run_name.function_name, run.run_name.args, ns);
    }
    benchmark::ConsoleReporter::ReportRuns(runs);
}

}  // namespace Bench
