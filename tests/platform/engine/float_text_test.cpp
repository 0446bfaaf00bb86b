// The saved float texts: the same shortest form on every build, checked against the standard's own.
#include "platform/engine/float_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

using Platform::FloatText;

// Every case here is one where a printf fallback ("%g", "%.9g") or std::to_string writes other bytes
// than the shortest form: the texts a browser build without floating-point to_chars would get wrong.
TEST(FloatTextTest, WritesTheShortestFormThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, "0.1"},                // "%.9g": 0.100000001
        {0.3f, "0.3"},                // "%.9g": 0.300000012
        {1.0f / 3.0f, "0.33333334"},  // "%g": 0.333333
        {0.5f, "0.5"},
        {-2.75f, "-2.75"},
        {100.0f, "100"},
        {123000.0f, "123000"},        // "%g": 123000, "%.9g" too, but "%e" forms differ
        {1234567.0f, "1234567"},      // "%g": 1.23457e+06
        {16777216.0f, "16777216"},    // 2^24
        {123456792.0f, "123456792"},  // a whole number is written exactly
        {1e7f, "1e+07"},              // scientific is shorter
        {1e10f, "1e+10"},
        {0.001f, "0.001"},   // a tie in length goes to fixed
        {0.0001f, "1e-04"},  // "%g": 0.0001
        {1e-5f, "1e-05"},
        {1.5e-7f, "1.5e-07"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {0.0f, "0"},
        {-0.0f, "-0"},  // std::to_string: -0.000000
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatText(c.value), c.text) << "value bits " << std::bit_cast<uint32_t>(c.value);
}

#if defined(__GLIBCXX__)
// Where the standard library has floating-point to_chars (libstdc++), ours must match it byte for
// byte: at every power of two and its neighbours (where the gap below is half the gap above) and on
// a spread of values from every exponent.
TEST(FloatTextTest, MatchesStdToCharsWhereTheLibraryHasIt) {
    auto expectSame = [](float value) {
        char buffer[64];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        ASSERT_EQ(ec, std::errc{});
        ASSERT_EQ(FloatText(value), std::string(buffer, end))
            << "value bits " << std::bit_cast<uint32_t>(value);
    };
    for (int exponent = -149; exponent <= 127; ++exponent) {
        const float power = std::ldexp(1.0f, exponent);
        for (float v : {power, std::nextafter(power, 0.0f), std::nextafter(power, 1e39f)}) {
            expectSame(v);
            expectSame(-v);
        }
    }
    std::mt19937 random(20261224);
    for (int i = 0; i < 200000; ++i) {
        const auto bits = static_cast<uint32_t>(random());
        const float v = std::bit_cast<float>(bits);
        if (std::isfinite(v)) expectSame(v);
    }
}
#endif
