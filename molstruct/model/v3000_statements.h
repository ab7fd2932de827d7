#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "molstruct/model/column_field.h"
#include "molstruct/model/molfile_lines.h"

namespace molstruct {

inline constexpr std::wstring_view kV3000LineTag = L"M  V30";

inline bool IsV3000Space(wchar_t ch) {
    return ch == L' ' || (ch >= 9 && ch <= 13);
}

inline std::wstring_view TrimV3000Right(std::wstring_view text) {
    while (!text.empty() && IsV3000Space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The words of a statement. Blanks separate them, except inside double quotes and
// parentheses, so that a quoted type or a list of values stays one word.
class V3000Words {
  public:
    explicit V3000Words(std::wstring_view text) : m_rest(text) {}

    // The next word; an empty view after the last one.
    std::wstring_view Next() {
        std::size_t i = 0;
        while (i < m_rest.size() && IsV3000Space(m_rest[i])) {
            ++i;
        }
        const std::size_t start = i;
        int depth = 0;
        bool quoted = false;
        for (; i < m_rest.size(); ++i) {
            const wchar_t ch = m_rest[i];
            if (ch == L'"') {
                quoted = !quoted;
            } else if (!quoted && ch == L'(') {
                ++depth;
            } else if (!quoted && ch == L')' && depth > 0) {
                --depth;
            } else if (!quoted && depth == 0 && IsV3000Space(ch)) {
                break;
            }
        }
        const std::wstring_view word = m_rest.substr(start, i - start);
        m_rest.remove_prefix(i);
        return word;
    }

  private:
    std::wstring_view m_rest;
};

// A word without its enclosing double quotes.
inline std::wstring_view Unquoted(std::wstring_view word) {
    if (word.size() >= 2 && word.front() == L'"' && word.back() == L'"') {
        return word.substr(1, word.size() - 2);
    }
    return word;
}

inline int WordInt(std::wstring_view word) {
    return ReadFieldInt(word);
}

// True when the statement's first two words are first and second.
inline bool IsStatement(std::wstring_view statement, std::wstring_view first,
                        std::wstring_view second) {
    // Entries start with a number: most statements fail on their first character.
    if (!statement.starts_with(first)) {
        return false;
    }
    V3000Words words(statement);
    return words.Next() == first && words.Next() == second;
}

// The value text of an option word KEY=value when its key is key.
inline bool OptionText(std::wstring_view word, std::wstring_view key, std::wstring_view& value) {
    if (word.size() <= key.size() || word[key.size()] != L'=' || !word.starts_with(key)) {
        return false;
    }
    value = word.substr(key.size() + 1);
    return true;
}

// The value of an option word KEY=value when its key is key.
inline bool OptionValue(std::wstring_view word, std::wstring_view key, int& value) {
    std::wstring_view text;
    if (!OptionText(word, key, text)) {
        return false;
    }
    value = WordInt(text);
    return true;
}

// The statements of the connection table: the text of each "M  V30" line after its tag, a
// line that ends in "-" joined without it to the next one. Statements without words are
// passed over. Lines are counted from firstLine, the 1-based number of the next line.
class V3000Statements {
  public:
    explicit V3000Statements(MolfileLines& lines, int firstLine = 1)
        : m_lines(lines), m_nextLine(firstLine) {}

    // The next statement, valid until the next call; false at the end of the text or at a line
    // that is no "M  V30" line.
    bool Next(std::wstring_view& statement) {
        do {
            if (!nextStatement(statement)) {
                return false;
            }
        } while (statement.empty());
        return true;
    }

    // The 1-based line on which the last statement starts.
    int StartLine() const { return m_startLine; }
    // True when the last statement is one line, whose text starts at column 8.
    bool IsOneLine() const { return m_oneLine; }
    // The 1-based number of the line after the last one read.
    int NextLine() const { return m_nextLine; }

  private:
    bool nextContent(std::wstring_view& content) {
        std::wstring_view line;
        if (!m_lines.Next(line)) {
            return false;
        }
        ++m_nextLine;
        if (!line.starts_with(kV3000LineTag) ||
            (line.size() > kV3000LineTag.size() && line[kV3000LineTag.size()] != L' ')) {
            return false;
        }
        content = TrimV3000Right(line.substr(std::min(line.size(), kV3000LineTag.size() + 1)));
        return true;
    }

    bool nextStatement(std::wstring_view& statement) {
        std::wstring_view content;
        m_startLine = m_nextLine;
        m_oneLine = true;
        if (!nextContent(content)) {
            return false;
        }
        if (!content.ends_with(L'-')) {
            statement = TrimV3000Right(content);
            return true;
        }
        m_oneLine = false;
        m_joined.assign(content.substr(0, content.size() - 1));
        while (true) {
            if (!nextContent(content)) {
                return false;
            }
            if (!content.ends_with(L'-')) {
                m_joined.append(content);
                break;
            }
            m_joined.append(content.substr(0, content.size() - 1));
        }
        statement = TrimV3000Right(m_joined);
        return true;
    }

    MolfileLines& m_lines;
    std::wstring m_joined;
    int m_nextLine;
    int m_startLine = 0;
    bool m_oneLine = true;
};

}  // namespace molstruct
