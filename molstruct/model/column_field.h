#pragma once

#include <string_view>

namespace molstruct {

// The characters at 1-based column `column` to column + length - 1 of one line of molfile text.
// The field ends early at the end of the text or at a 0 character; a field that starts past the
// end is empty.
inline std::wstring_view ColumnField(std::wstring_view line, long long column, long long length) {
    if (column < 1 || length <= 0) {
        return {};
    }
    const long long start = column - 1;
    if (start >= static_cast<long long>(line.size())) {
        return {};
    }
    std::wstring_view field = line.substr(static_cast<std::size_t>(start));
    if (length < static_cast<long long>(field.size())) {
        field = field.substr(0, static_cast<std::size_t>(length));
    }
    const std::size_t zero = field.find(L'\0');
    return zero == std::wstring_view::npos ? field : field.substr(0, zero);
}

}  // namespace molstruct
