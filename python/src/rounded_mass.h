#pragma once

#include <cmath>

namespace molstruct::python {

// A mass as it is shown: rounded to 4 decimals, the double nearest to that decimal number (so
// that it prints as 367.361, not 367.36100000000005).
inline double RoundedMass(double mass) {
    return std::round(mass * 1e4) / 1e4;
}

}  // namespace molstruct::python
