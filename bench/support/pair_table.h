// PairTable: collects benchmark times and pairs "<name>/ours" with "<name>/baseline" into ratios.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Bench {

class PairTable {
public:
    // A run of one repetition, or the median aggregate of several (which then wins over the runs).
    // `benchmarkName` is the name given to the benchmark, `args` its arguments ("" when none).
    void AddRun(const std::string& benchmarkName, const std::string& args, double realTimeNs);
    void AddMedian(const std::string& benchmarkName, const std::string& args, double realTimeNs);

    // The ratio ours / baseline of the pair, when both sides were seen.
    std::optional<double> Ratio(const std::string& pairName) const;
    // One "pair <name> ratio <x.xxx>" line per complete pair (five decimals below 0.1), in the order the
    // pairs first appeared; a pair with one side missing is named on `errors`.
    void Print(std::ostream& out, std::ostream& errors) const;

private:
    struct Side {
        std::vector<double> runs;
        std::optional<double> median;
        std::optional<double> Median() const;
    };
    struct Pair {
        Side ours, baseline;
    };
    Side* Find(const std::string& benchmarkName, const std::string& args);

    std::map<std::string, Pair> _pairs;
    std::vector<std::string> _order;
};

}  // namespace Bench
