// The main of every bench_ program: runs the benchmarks, then prints the ours/baseline ratios.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <iostream>

#include "bench/support/pair_reporter.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Colour only on a terminal: tools/bench pipes the report through tee.
    Bench::PairReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                                       : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout.flush();
    reporter.Pairs().Print(std::cout, std::cerr);
    benchmark::Shutdown();
    return 0;
}
