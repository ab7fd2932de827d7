#include "arguments.h"

#include <charconv>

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

int ParsePositiveInt(std::string_view option, std::string_view text, int limit) {
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end || value < 1 ||
        value > limit) {
        throw UsageError("invalid value '" + std::string(text) + "' for " + std::string(option) +
                         " (a whole number from 1 to " + std::to_string(limit) + ")");
    }
    return value;
}

}  // namespace molstruct::cli
