// Enum, flag, fraction, colour and boolean conversions.
#include <gtest/gtest.h>

#include <cstdint>

#include "tessel/utils/color_extensions.h"
#include "tessel/utils/convert_extensions.h"
#include "tessel/utils/enum_extensions.h"
#include "tessel/utils/flag_extensions.h"
#include "tessel/utils/math_extensions.h"

namespace {

using Platform::Color;
using Tessel::Color32;
using Tessel::ColorExtensions;

// Feeds edge values to small conversion helpers and compares the results with literals; the tests
// share no state and can run in any order. The enums are chosen to defeat shortcuts: this one has
// a gap, with Snow 0, Sleet 3 and Hail 4, and the others are widely spread or empty. Text that
// can't be parsed is expected to come back as an empty optional, not as an exception.
enum class Weather : uint8_t { Snow, Sleet = 3, Hail };
// The values span -5 to 200, so a count taken from the range would give 206 where the enumerators
// number 2.
enum Sparse : int { SparseLow = -5, SparseHigh = 200 };
enum class Nothing {};

TEST(EnumExtensionsTest, CountsNamesAndParsesEnumerators) {
    EXPECT_EQ(Tessel::EnumExtensions::GetEnumElementsCount<Weather>(), 3);
    // The argument only supplies the type; its value of 200 plays no part in the count.
    EXPECT_EQ(Tessel::EnumExtensions::GetEnumElementsCount(SparseHigh), 2);
    EXPECT_EQ(Tessel::EnumExtensions::GetEnumElementsCount<Nothing>(), 0);
    EXPECT_EQ(Tessel::EnumExtensions::ToString(Weather::Hail), "Hail");
    EXPECT_EQ(Tessel::EnumExtensions::ToString(SparseLow), "SparseLow");
    // 2 falls in the gap between Snow and Sleet. The cast is well defined because the underlying
    // type is fixed, and the result must be the digit, not the character with code 2.
    EXPECT_EQ(Tessel::EnumExtensions::ToString(static_cast<Weather>(2)), "2") << "no name: the number";
    EXPECT_EQ(Tessel::ConvertExtensions::StringToEnum<Weather>("Sleet"), Weather::Sleet);
    EXPECT_EQ(Tessel::ConvertExtensions::StringToEnum<Weather>("sleet"), std::nullopt) << "exact names only";
    EXPECT_EQ(Tessel::ConvertExtensions::StringToEnum<Weather>(""), std::nullopt);
}

TEST(ConvertExtensionsTest, BooleansAndIntegers) {
    EXPECT_EQ(Tessel::ConvertExtensions::ToInt(true), 1);
    EXPECT_EQ(Tessel::ConvertExtensions::ToInt(false), 0);
    EXPECT_TRUE(Tessel::ConvertExtensions::ToBool(-3));
    EXPECT_FALSE(Tessel::ConvertExtensions::ToBool(0));
}

TEST(FlagExtensionsTest, EveryBitOfTheMaskInTheArgumentsWidth) {
    using Tessel::FlagExtensions;
    EXPECT_TRUE(FlagExtensions::HasFlag(int32_t{0b1011}, int32_t{0b0011}));
    // The two values share bit 0, so a test for a nonzero overlap would pass here; the overlap has
    // to equal the whole mask.
    EXPECT_FALSE(FlagExtensions::HasFlag(int32_t{0b1001}, int32_t{0b0011})) << "one of two bits missing";
    EXPECT_TRUE(FlagExtensions::HasFlag(int32_t{0}, int32_t{0})) << "the empty mask always holds";
    // The cast turns 0x101 into 0x01 before the call, leaving just the bit that the value has.
    EXPECT_TRUE(FlagExtensions::HasFlag(uint8_t{0x01}, static_cast<uint8_t>(0x101)))
        << "bits above eight drop";
    EXPECT_TRUE(FlagExtensions::HasFlag(int16_t{-1}, int16_t{0x4001}));
    // Bit 40 needs the full 64 bits: cut to 32, the mask would become 0 and hold as the empty mask
    // does.
    EXPECT_FALSE(FlagExtensions::HasFlag(int64_t{1}, int64_t{1} << 40));
    EXPECT_TRUE(FlagExtensions::HasFlag(int64_t{-1}, int64_t{1} << 40));
}

TEST(MathExtensionsTest, FracLiesInZeroToOne) {
    // The result is the distance from the floor: -0.25 - (-1) = 0.75, where cutting toward zero
    // would leave -0.25.
    EXPECT_FLOAT_EQ(Tessel::MathExtensions::Frac(-0.25f), 0.75f);
    EXPECT_FLOAT_EQ(Tessel::MathExtensions::Frac(2.5f), 0.5f);
    EXPECT_FLOAT_EQ(Tessel::MathExtensions::Frac(3.0f), 0.0f);
    EXPECT_DOUBLE_EQ(Tessel::MathExtensions::Frac(-1.75), 0.25);
}

TEST(ColorExtensionsTest, AlphaChanges) {
    Color c(0.1f, 0.2f, 0.3f, 1);
    EXPECT_EQ(ColorExtensions::GetWithAlpha(c, 0.5f), Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(c.a, 1) << "the copy changed, not the original";
    ColorExtensions::SetAlpha(c, 0.25f);
    EXPECT_EQ(c, Color(0.1f, 0.2f, 0.3f, 0.25f));
}

TEST(ColorExtensionsTest, ToHexClampsRoundsAndLeavesAlphaOut) {
    EXPECT_EQ(ColorExtensions::ToHex(Color(1, 0, 0, 0.5f)), "FF0000");
    // 2 becomes FF and -1 becomes 00. 0.5 * 255 = 127.5 goes to 128, which is 80 in hex;
    // truncating would give 7F.
    EXPECT_EQ(ColorExtensions::ToHex(Color(2, -1, 0.5f, 1)), "FF0080") << "clamped; 127.5 rounds up";
    // 0x0A and 0x01 need their leading zeros, or the text would shrink to ABC1 and the digit pairs
    // would shift.
    EXPECT_EQ(ColorExtensions::ToHex(Color32{0x0A, 0xBC, 0x01, 0}), "0ABC01");
}

TEST(ColorExtensionsTest, ToColorReadsHexTexts) {
    struct Case {
        const char* text;
        std::optional<Color32> expected;
    };
    // After an optional 0x, # or both, the text is taken in pairs of characters. " F0 F 0" splits
    // into " F", "0 " and "F ", which read as 0F, 00 and 0F; the seventh character is left over,
    // so alpha stays 255.
    const Case cases[] = {
        {"#FF000080", Color32{255, 0, 0, 128}},
        {"0x00FF00", Color32{0, 255, 0, 255}},
        {"0x#ff00ff", Color32{255, 0, 255, 255}},
        {"abcdef12", Color32{0xAB, 0xCD, 0xEF, 0x12}},
        {"abcdef1", Color32{0xAB, 0xCD, 0xEF, 255}},  // not exactly eight: alpha is full
        {" F0 F 0", Color32{0x0F, 0x00, 0x0F, 255}},  // white space around a byte's digits
        {"FF00", std::nullopt},
        {"GG0000", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorExtensions::ToColor(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
