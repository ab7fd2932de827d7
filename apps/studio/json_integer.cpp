#include "json_integer.h"

#include <cmath>
#include <limits>

#include "molstruct/platform/numeric.h"

namespace molstruct::studio {

bool ReadJsonInt(const QJsonValue& value, int& out) {
    if (!value.isDouble()) {
        return false;
    }
    const double number = value.toDouble();
    // Written so that NaN fails the range test.
    const bool inRange =
        number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    if (!inRange || std::trunc(number) != number) {
        return false;
    }
    out = TruncToInt(number);
    return true;
}

}  // namespace molstruct::studio
