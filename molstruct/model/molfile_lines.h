#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace molstruct {

// The lines of a molfile, one after the other: either a text split at line feeds or lines that
// are already split. A text is split up to a line longer than kMaxLineLength, which ends it
// with the rest of the text; a final line feed adds no empty line. Copies read on
// independently, so a reader can look ahead on a copy.
class MolfileLines {
  public:
    static constexpr std::size_t kMaxLineLength = 255;

    explicit MolfileLines(std::wstring_view text) : m_text(text) {}
    MolfileLines(const std::wstring_view* lines, std::size_t count)
        : m_lines(lines), m_count(count), m_split(true) {}

    // The next line; false after the last one.
    bool Next(std::wstring_view& line) {
        if (m_split) {
            if (m_index == m_count) {
                return false;
            }
            line = m_lines[m_index++];
            return true;
        }
        if (m_start >= m_text.size()) {
            return false;
        }
        const std::size_t feed = m_text.find(L'\n', m_start);
        const std::size_t end = feed == std::wstring_view::npos ? m_text.size() : feed;
        if (end - m_start > kMaxLineLength) {
            m_start = m_text.size();
            m_stoppedAtLongLine = true;
            return false;
        }
        line = m_text.substr(m_start, end - m_start);
        m_start = feed == std::wstring_view::npos ? m_text.size() : feed + 1;
        return true;
    }

    // About as many lines as there are: exact for split lines, a low guess for a text, whose
    // molfile lines are rarely shorter than 32 characters.
    std::size_t CountGuess() const { return m_split ? m_count : m_text.size() / 32 + 4; }

    // True once Next has stopped at a line longer than kMaxLineLength.
    bool StoppedAtLongLine() const { return m_stoppedAtLongLine; }

  private:
    std::wstring_view m_text;
    std::size_t m_start = 0;
    const std::wstring_view* m_lines = nullptr;
    std::size_t m_count = 0;
    std::size_t m_index = 0;
    bool m_split = false;
    bool m_stoppedAtLongLine = false;
};

namespace detail {

// The lines of text as MolfileLines reads them, the line feeds found by findFeed(start), which
// returns npos after the last one.
template <typename FindFeed>
bool SplitLines(std::wstring_view text, FindFeed findFeed, std::vector<std::wstring_view>& lines) {
    lines.clear();
    const std::size_t guess = text.size() / 32 + 4;
    if (lines.capacity() < guess) {
        lines.reserve(guess);
    }
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t feed = findFeed(start);
        const std::size_t end = feed == std::wstring_view::npos ? text.size() : feed;
        if (end - start > MolfileLines::kMaxLineLength) {
            return true;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return false;
}

}  // namespace detail

// The lines of a text as MolfileLines reads them, in lines (emptied first); true when the text
// stops at a line longer than MolfileLines::kMaxLineLength, which is not among them.
inline bool SplitMolfileText(std::wstring_view text, std::vector<std::wstring_view>& lines) {
    return detail::SplitLines(
        text, [text](std::size_t start) { return text.find(L'\n', start); }, lines);
}

// The same, the line feeds found in bytes that hold the text's characters one to one (as many,
// a line feed byte where the text has a line feed): a search of bytes is the quicker.
inline bool SplitMolfileText(std::wstring_view text, std::string_view sameOffsets,
                             std::vector<std::wstring_view>& lines) {
    return detail::SplitLines(
        text, [sameOffsets](std::size_t start) { return sameOffsets.find('\n', start); }, lines);
}

// True when the line holds nothing but blanks.
inline bool IsBlankLine(std::wstring_view line) {
    return line.find_first_not_of(L' ') == std::wstring_view::npos;
}

// True when the line, with its blanks removed, starts with "MEND" in any letter case.
inline bool IsEndLine(std::wstring_view line) {
    constexpr std::wstring_view kEnd = L"mend";
    std::size_t matched = 0;
    for (const wchar_t ch : line) {
        if (ch == L' ') {
            continue;
        }
        const wchar_t lower = ch >= L'A' && ch <= L'Z' ? static_cast<wchar_t>(ch + 32) : ch;
        if (lower != kEnd[matched]) {
            return false;
        }
        if (++matched == kEnd.size()) {
            return true;
        }
    }
    return false;
}

// The index of the end line, the last of the lines that is not blank, or -1 when there are
// fewer than 4 lines or the last line that is not blank is no end line.
inline int EndLineIndex(const std::wstring_view* lines, int count) {
    if (count < 4) {
        return -1;
    }
    for (int i = count - 1; i >= 0; --i) {
        if (!IsBlankLine(lines[i])) {
            return IsEndLine(lines[i]) ? i : -1;
        }
    }
    return -1;
}

}  // namespace molstruct
