#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace molstruct::cli {

// A mistake in the command line; main reports it in one line and exits with status 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Walks the arguments of one command. Options may stand before, between and after the
// operands; "--" ends the options, and "-" alone is an operand (standard input).
class ArgumentReader {
  public:
    explicit ArgumentReader(std::vector<std::string> arguments);

    // Moves to the next argument; false when none is left.
    bool Next();
    const std::string& Current() const { return m_arguments[m_index]; }
    bool IsOption() const;
    // Whether the current argument is the flag name.
    bool IsFlag(std::string_view name) const { return IsOption() && Current() == name; }
    // Whether the current argument is option name with a value ("--name VALUE",
    // "--name=VALUE", and for a one-letter option "-n VALUE"); the value goes to value.
    // Raises UsageError when the value is missing.
    bool TakeValue(std::string_view name, std::string& value);
    // Raises UsageError for the current argument as an unknown option.
    [[noreturn]] void RejectOption() const;

  private:
    std::vector<std::string> m_arguments;
    std::size_t m_index = 0;
    bool m_started = false;
    bool m_optionsEnded = false;
};

// Positive integer of an option value, at most limit.
int ParsePositiveInt(std::string_view option, std::string_view text, int limit);
// Whole number of an option value from 0 to the largest 64-bit integer.
std::int64_t ParseNonNegativeInt64(std::string_view option, std::string_view text);

}  // namespace molstruct::cli
