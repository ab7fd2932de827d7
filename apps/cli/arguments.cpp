#include "arguments.h"

#include <algorithm>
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
        m_namesAsked.clear();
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

bool ArgumentReader::IsFlag(std::string_view name) const {
    if (!IsOption()) {
        return false;
    }
    m_namesAsked.push_back(name);
    return Current() == name;
}

bool ArgumentReader::TakeValue(std::string_view name, std::string& value) {
    if (!IsOption()) {
        return false;
    }
    m_namesAsked.push_back(name);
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
    const std::string_view option = std::string_view(Current()).substr(0, Current().find('='));
    throw UsageError("unknown option '" + Current() + "'" + DidYouMean(option, m_namesAsked));
}

namespace {

// Edit distance with swaps of neighbours (optimal string alignment).
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) {
        for (std::size_t j = 0; j <= b.size(); ++j) {
            if (i == 0 || j == 0) {
                d[i][j] = i + j;
                continue;
            }
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

constexpr std::size_t kMaxSuggestionEdits = 2;

}  // namespace

std::string_view NearestName(std::string_view text, const std::vector<std::string_view>& names) {
    std::string_view nearest;
    std::size_t best = kMaxSuggestionEdits + 1;
    // Names far longer than the text cannot be near it; this also bounds the work.
    for (const std::string_view name : names) {
        if (name.size() > text.size() + kMaxSuggestionEdits ||
            text.size() > name.size() + kMaxSuggestionEdits) {
            continue;
        }
        const std::size_t distance = EditDistance(text, name);
        if (distance < best) {
            best = distance;
            nearest = name;
        }
    }
    return nearest;
}

std::string DidYouMean(std::string_view text, const std::vector<std::string_view>& names) {
    const std::string_view nearest = NearestName(text, names);
    return nearest.empty() ? std::string() : " (did you mean " + std::string(nearest) + "?)";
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
