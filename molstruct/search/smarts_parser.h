#pragma once
// Reads SMARTS text into a SmartsPattern. docs/search.md lists the language as supported.
#include <stdexcept>
#include <string>
#include <string_view>

#include "molstruct/platform/export.h"
#include "molstruct/search/smarts_pattern.h"

namespace molstruct {

// A pattern that cannot be read: what() is "position P: reason", P the 1-based character.
class MOLSTRUCT_API SmartsSyntaxError : public std::invalid_argument {
  public:
    SmartsSyntaxError(int position, const std::string& reason);
    int Position() const { return m_position; }

  private:
    int m_position;
};

// Limits that keep any input quick to read and to match.
inline constexpr std::size_t kMaxSmartsLength = 4096;
inline constexpr int kMaxSmartsNesting = 32;  // branches and $() within each other

// Throws SmartsSyntaxError.
MOLSTRUCT_API SmartsPattern ParseSmarts(std::string_view text);

}  // namespace molstruct
