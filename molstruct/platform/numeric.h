#pragma once

#include <climits>
#include <cmath>

namespace molstruct {

// Converts a double to int by truncating towards zero; saturates at the int range and maps NaN
// to 0. Every conversion of a scaled value to an integer goes through here.
constexpr int TruncToInt(double value) {
    if (value != value) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return INT_MAX;
    }
    if (value <= -2147483648.0) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace molstruct
