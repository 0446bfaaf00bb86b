// MathExtensions: the fractional part of a number, always in [0, 1).
#pragma once

#include <cmath>

namespace Tessel {

class MathExtensions {
public:
    static float Frac(float val) { return val - std::floor(val); }
    static double Frac(double val) { return val - std::floor(val); }
};

}  // namespace Tessel
