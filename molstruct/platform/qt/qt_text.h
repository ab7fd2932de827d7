#pragma once

#include <QString>

#include "molstruct/platform/cstring.h"

namespace molstruct {

// Conversions between the library's wide text and Qt's strings.
inline QString ToQString(const wchar_t* text) {
    return text != nullptr ? QString::fromWCharArray(text) : QString();
}
inline QString ToQString(const CString& text) {
    return QString::fromWCharArray(text.GetString(), text.GetLength());
}
inline CString FromQString(const QString& text) {
    return CString(text.toStdWString());
}

}  // namespace molstruct
