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
    bool IsFlag(std::string_view name) const;
    // Whether the current argument is --help or -h.
    bool IsHelp() const { return IsFlag("--help") || IsFlag("-h"); }
    // Whether the current argument is option name with a value ("--name VALUE",
    // "--name=VALUE", and for a one-letter option "-n VALUE"); the value goes to value.
    // Raises UsageError when the value is missing.
    bool TakeValue(std::string_view name, std::string& value);
    // Raises UsageError for the current argument as an unknown option, naming the option it
    // was looked at as (IsFlag, TakeValue) that is nearest to it, when close enough.
    [[noreturn]] void RejectOption() const;

  private:
    std::vector<std::string> m_arguments;
    std::size_t m_index = 0;
    bool m_started = false;
    bool m_optionsEnded = false;
    mutable std::vector<std::string_view> m_namesAsked;  // for the current argument
};

// The name nearest to text, when at most two edits (insert, delete, replace, swap two
// neighbours) away; empty when none is.
std::string_view NearestName(std::string_view text, const std::vector<std::string_view>& names);
// " (did you mean NAME?)" for the name nearest to text, or nothing.
std::string DidYouMean(std::string_view text, const std::vector<std::string_view>& names);

// Positive integer of an option value, at most limit.
int ParsePositiveInt(std::string_view option, std::string_view text, int limit);
// Whole number of an option value from 0 to the largest 64-bit integer.
std::int64_t ParseNonNegativeInt64(std::string_view option, std::string_view text);

}  // namespace molstruct::cli
