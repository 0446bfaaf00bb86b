// PairTable: ours/baseline ratios of median real times.
#include "bench/support/pair_table.h"

#include <algorithm>
#include <cstdio>

namespace Bench {
namespace {

// Files each time under a pair name and a side, told by the ending of the benchmark's name, and
// divides the two medians when asked. Names with neither ending are ignored.
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

std::optional<double> PairTable::Side::Median() const {
    // A median reported by the library wins over one worked out from the runs.
    if (median) return median;
    if (runs.empty()) return std::nullopt;
    std::vector<double> sorted = runs;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    // Runs 3, 1, 2 give 2; runs 4, 1, 3, 2 give (2 + 3) / 2 = 2.5.
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

PairTable::Side* PairTable::Find(const std::string& benchmarkName, const std::string& args) {
    bool ours = EndsWith(benchmarkName, "/ours");
    if (!ours && !EndsWith(benchmarkName, "/baseline")) return nullptr;
    // "sort/ours" with args "64" becomes "sort/64", so each set of arguments is a pair of its own.
    std::string name = benchmarkName.substr(0, benchmarkName.rfind('/'));
    if (!args.empty()) name += "/" + args;
    auto [it, added] = _pairs.try_emplace(name);
    // The map sorts by name, so the order of first appearance is kept apart for Print.
    if (added) _order.push_back(name);
    return ours ? &it->second.ours : &it->second.baseline;
}

void PairTable::AddRun(const std::string& benchmarkName, const std::string& args, double realTimeNs) {
    if (Side* side = Find(benchmarkName, args)) side->runs.push_back(realTimeNs);
}

void PairTable::AddMedian(const std::string& benchmarkName, const std::string& args, double realTimeNs) {
    if (Side* side = Find(benchmarkName, args)) side->median = realTimeNs;
}

std::optional<double> PairTable::Ratio(const std::string& pairName) const {
    auto it = _pairs.find(pairName);
    if (it == _pairs.end()) return std::nullopt;
    const auto ours = it->second.ours.Median();
    const auto baseline = it->second.baseline.Median();
    // A baseline of zero would make the division meaningless, so it counts as no ratio.
    if (!ours || !baseline || *baseline <= 0) return std::nullopt;
    return *ours / *baseline;
}

void PairTable::Print(std::ostream& out, std::ostream& errors) const {
    for (const std::string& name : _order) {
        const auto ratio = Ratio(name);
        if (!ratio) {
            errors << "pair " << name << ": one side is missing or failed\n";
            continue;
        }
        char text[32];
        // Three decimals, or five for the small ratios of a goal such as "300 times faster".
        std::snprintf(text, sizeof text, *ratio < 0.1 ? "%.5f" : "%.3f", *ratio);
        out << "pair " << name << " ratio " << text << '\n';
    }
}

}  // namespace Bench
