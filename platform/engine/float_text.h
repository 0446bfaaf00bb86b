// The text form of a saved number: the shortest digits that read back to the same float (or
// double), in fixed or scientific notation, whichever is shorter (fixed on a tie).
#pragma once

#include <string>

namespace Platform {

// Our own, so every build writes the same bytes whatever its standard library offers: the native
// and the browser builds must agree on every check text they store. The form is the one the C++
// standard gives `std::to_chars(first, last, value)`: "0.1", "1e-05", "123456792", "-0", "inf", "nan".
std::string FloatText(float value);
std::string DoubleText(double value);

}  // namespace Platform
