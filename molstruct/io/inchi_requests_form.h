#pragma once
// The first line of a request to the InChI worker; the rest is the table's text or the InChI.
// Internal.
#include <string_view>

namespace molstruct::io {

inline constexpr std::string_view kWriteInchiRequest = "write\n";
inline constexpr std::string_view kReadInchiRequest = "read\n";

}  // namespace molstruct::io
