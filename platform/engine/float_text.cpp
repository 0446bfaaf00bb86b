// FloatText and DoubleText: the shortest round-trip digits from correctly rounded printf output,
// checked by reading them back with strtof or strtod.
#include "platform/engine/float_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace Platform {
namespace {

// A positive value as decimal digits d1 d2 ... dn times 10^(exponent - n + 1): d1.d2...dn e exponent.
struct Decimal {
    char digits[20] = {};
    int count = 0;
    int exponent = 0;
};

// The value rounded correctly to `precision` significant digits.
Decimal Rounded(double magnitude, int precision) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", precision - 1, magnitude);
    Decimal d;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') d.digits[d.count++] = *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

template <class T>
bool ReadsBackAs(const Decimal& d, T magnitude) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*se%d", d.count, d.digits, d.exponent - d.count + 1);
    if constexpr (sizeof(T) == sizeof(float))
        return std::strtof(text, nullptr) == magnitude;
    else
        return std::strtod(text, nullptr) == magnitude;
}

// The next decimal of the same length, one unit up or down in the last place (false when it would
// need another digit).
bool Step(Decimal& d, int direction) {
    for (int i = d.count - 1; i >= 0; --i) {
        char& c = d.digits[i];
        if (direction > 0 && c != '9') return ++c, true;
        if (direction < 0 && c != '0') {
            --c;
            return !(i == 0 && c == '0');
        }
        c = direction > 0 ? '0' : '9';
    }
    return false;
}

// The shortest digits that read back as `magnitude`; among those, the nearest to it. The nearest
// decimal of a length can miss where a neighbour still reads back: the gap below a power of two is
// half the gap above it.
template <class T>
Decimal Shortest(T magnitude) {
    constexpr int kAlwaysEnough = std::numeric_limits<T>::max_digits10;
    for (int precision = 1; precision < kAlwaysEnough; ++precision) {
        const Decimal nearest = Rounded(magnitude, precision);
        if (ReadsBackAs(nearest, magnitude)) return nearest;
        for (int direction : {1, -1}) {
            Decimal neighbour = nearest;
            if (Step(neighbour, direction) && ReadsBackAs(neighbour, magnitude)) return neighbour;
        }
    }
    return Rounded(magnitude, kAlwaysEnough);
}

template <class T>
std::string ShortestText(T value) {
    const bool negative = std::signbit(value);
    std::string text = negative ? "-" : "";
    if (std::isnan(value)) return text + "nan";
    if (std::isinf(value)) return text + "inf";
    if (value == 0) return text + "0";

    Decimal d = Shortest(std::fabs(value));
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    const int n = d.count, e = d.exponent;
    const int exponentDigits = std::abs(e) >= 100 ? 3 : 2;
    const int scientificLength = n + (n > 1) + 2 + exponentDigits;
    const int fixedLength = e >= n - 1 ? e + 1 : e >= 0 ? n + 1 : n + 1 - e;
    if (fixedLength <= scientificLength) {
        if (e >= n - 1) {
            // Such a value is a whole number: written exactly, as the standard library does, rather
            // than as its shortest digits padded with zeros.
            char whole[400];
            std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
            text.append(whole);
        } else if (e >= 0) {
            text.append(d.digits, static_cast<size_t>(e + 1)).append(".");
            text.append(d.digits + e + 1, static_cast<size_t>(n - e - 1));
        } else {
            text.append("0.")
                .append(static_cast<size_t>(-e - 1), '0')
                .append(d.digits, static_cast<size_t>(n));
        }
        return text;
    }
    text.push_back(d.digits[0]);
    if (n > 1) text.append(".").append(d.digits + 1, static_cast<size_t>(n - 1));
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", e < 0 ? '-' : '+', std::abs(e));
    return text + exponent;
}

}  // namespace

std::string FloatText(float value) {
    return ShortestText(value);
}

std::string DoubleText(double value) {
    return ShortestText(value);
}

}  // namespace Platform
