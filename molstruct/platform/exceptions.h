#pragma once

#include <stdexcept>

#include "molstruct/platform/export.h"

namespace molstruct {

// Raised by the string and string-list classes for an index outside their contents
// and for invalid arguments such as a negative count.
class MOLSTRUCT_API CInvalidArgException : public std::invalid_argument {
  public:
    explicit CInvalidArgException(const char* what = "invalid argument")
        : std::invalid_argument(what) {}
};

}  // namespace molstruct
