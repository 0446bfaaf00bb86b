// The saved float texts: the same shortest form on every build, checked against the standard's own.
#include "platform/engine/float_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using Platform::FloatText;

namespace {
// (memcpy rather than std::bit_cast, which the browser build's libc++ 13 lacks.)
uint32_t BitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
float FromBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
}  // namespace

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
    for (const Case& c : cases) EXPECT_EQ(FloatText(c.value), c.text) << "value bits " << BitsOf(c.value);
}

namespace {
// Every power of two and its neighbours (where the gap below is half the gap above), both signs, and
// a spread of values from every exponent. The std::mt19937 sequences are fixed by the standard, so
// every build gets the same values.
std::vector<float> SpreadOfFloats() {
    std::vector<float> values;
    for (int exponent = -149; exponent <= 127; ++exponent) {
        const float power = std::ldexp(1.0f, exponent);
        for (float v : {power, std::nextafter(power, 0.0f),
                        std::nextafter(power, std::numeric_limits<float>::infinity())}) {
            values.push_back(v);
            values.push_back(-v);
        }
    }
    std::mt19937 random(20261224);
    for (int i = 0; i < 200000; ++i) {
        const float v = FromBits(static_cast<uint32_t>(random()));
        if (std::isfinite(v)) values.push_back(v);
    }
    return values;
}

// The same for doubles: powers of two, whole numbers and values from every exponent.
std::vector<double> SpreadOfDoubles() {
    std::vector<double> values;
    for (int exponent = -1074; exponent <= 1023; exponent += 7) values.push_back(std::ldexp(1.0, exponent));
    std::mt19937_64 random(20261224);
    for (int i = 0; i < 30000; ++i) {
        const uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) continue;
        values.push_back(v);
        values.push_back(std::nearbyint(v / 1e10));
    }
    return values;
}
}  // namespace

// The texts of both spreads, digested: the browser build runs this test too and must arrive at the
// same digest, which the native build ties to std::to_chars below.
TEST(FloatTextTest, GivesTheSameTextsOnEveryBuild) {
    uint64_t digest = 0xcbf29ce484222325;  // FNV-1a over the texts, each ended by a newline
    auto add = [&digest](const std::string& text) {
        for (char c : text + "\n") digest = (digest ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    };
    for (float v : SpreadOfFloats()) add(FloatText(v));
    for (double v : SpreadOfDoubles()) add(Platform::DoubleText(v));
    EXPECT_EQ(digest, 0xc6d665557010152u);
}

TEST(FloatTextTest, WritesDoublesTheSameWay) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.1, "0.1"},                       // "%.17g": 0.10000000000000001
        {1.0 / 3.0, "0.3333333333333333"},  // "%g": 0.333333
        {0.1f, "0.10000000149011612"},      // the float 0.1 as a double
        {9007199254740993.0, "9007199254740992"},
        {1e21, "1e+21"},
        {123456789012.0, "123456789012"},
        {1e-7, "1e-07"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {-0.0, "-0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Platform::DoubleText(c.value), c.text);
}

#if defined(__GLIBCXX__)
// Where the standard library has floating-point to_chars (libstdc++), ours must match it byte for byte.
TEST(FloatTextTest, MatchesStdToCharsWhereTheLibraryHasIt) {
    char buffer[400];
    for (float v : SpreadOfFloats()) {
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
        ASSERT_EQ(ec, std::errc{});
        ASSERT_EQ(FloatText(v), std::string(buffer, end)) << "float bits " << BitsOf(v);
    }
    for (double v : SpreadOfDoubles()) {
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
        ASSERT_EQ(ec, std::errc{});
        ASSERT_EQ(Platform::DoubleText(v), std::string(buffer, end));
    }
}
#endif
