#include "arguments.h"

#include <charconv>
#include <limits>

namespace molstruct::cli {

ArgumentReader::ArgumentReader(std::vector<std::string> arguments)
    : m_arguments(std::move(arguments)) {}

bool ArgumentReader::Next() {
    for (;;) {
        if (m_started) {
            ++m_index;
        }
        m_started = true;
        if (m_index >= m_arguments.size()) {
            return false;
        }
        if (!m_optionsEnded && m_arguments[m_index] == "--") {
            m_optionsEnded = true;
            continue;
        }
        return true;
    }
}

bool ArgumentReader::IsOption() const {
    const std::string& arg = Current();
    return !m_optionsEnded && arg.size() > 1 && arg[0] == '-';
}

bool ArgumentReader::TakeValue(std::string_view name, std::string& value) {
    if (!IsOption()) {
        return false;
    }
    const std::string_view arg = Current();
    if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
        value = std::string(arg.substr(name.size() + 1));
        return true;
    }
    if (arg != name) {
        return false;
    }
    if (m_index + 1 >= m_arguments.size()) {
        throw UsageError("option " + std::string(name) + " needs a value");
    }
    ++m_index;
    value = m_arguments[m_index];
    return true;
}

void ArgumentReader::RejectOption() const {
    throw UsageError("unknown option '" + Current() + "'");
}

namespace {

// The whole text as a number, or false.
template <typename Integer>
bool ReadWholeNumber(std::string_view text, Integer& value) {
    const char* const end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

[[noreturn]] void RejectValue(std::string_view option, std::string_view text,
                              const std::string& range) {
    throw UsageError("invalid value '" + std::string(text) + "' for " + std::string(option) +
                     " (a whole number " + range + ")");
}

}  // namespace

int ParsePositiveInt(std::string_view option, std::string_view text, int limit) {
    int value = 0;
    if (!ReadWholeNumber(text, value) || value < 1 || value > limit) {
        RejectValue(option, text, "from 1 to " + std::to_string(limit));
    }
    return value;
}

std::int64_t ParseNonNegativeInt64(std::string_view option, std::string_view text) {
    std::int64_t value = 0;
    if (!ReadWholeNumber(text, value) || value < 0) {
        RejectValue(option, text,
                    "from 0 to " + std::to_string(std::numeric_limits<std::int64_t>::max()));
    }
    return value;
}

}  // namespace molstruct::cli
