// PairReporter: the console report of Google Benchmark, with the runs also fed to a PairTable.
#pragma once

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/pair_table.h"

namespace Bench {

class PairReporter : public benchmark::ConsoleReporter {
public:
    explicit PairReporter(OutputOptions options) : benchmark::ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    const PairTable& Pairs() const { return _pairs; }

private:
    PairTable _pairs;
};

}  // namespace Bench
