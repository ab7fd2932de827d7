#pragma once

#include <QJsonValue>

namespace molstruct::studio {

// Reads a JSON number that is a whole number within the 32-bit int range. Anything else (a
// fraction, a number out of range, NaN or an infinity, a value of another type) gives false
// and leaves out unchanged.
bool ReadJsonInt(const QJsonValue& value, int& out);

}  // namespace molstruct::studio
