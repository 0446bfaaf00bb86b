// Saved counters (coins, keys, levels, plays, passes, days): their one bound, arithmetic that stops
// there instead of overflowing, and the read that brings an edited value back within its range.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace Game {

// The most any saved counter holds: far enough below the integers' limit that the numbers derived
// from one (the next level shown, a reward five times a win) cannot overflow either; those are
// computed wide and capped too.
inline constexpr int kMaxCounter = 999'999'999;

// a + b held to [low, kMaxCounter]: a counter reaching its bound stays there.
constexpr int CappedSum(int32_t a, int32_t b, int low = 0) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{a} + b, low, kMaxCounter));
}

// a × b held to [low, kMaxCounter].
constexpr int CappedProduct(int32_t a, int32_t b, int low = 0) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{a} * b, low, kMaxCounter));
}

// The saved integer at `key` (`defaultValue` when absent). One outside [low, kMaxCounter] is warned
// about once and read as the nearest bound; the stored value stays until the game next writes it.
int ReadCounter(std::string_view key, int defaultValue, int low = 0);

}  // namespace Game
