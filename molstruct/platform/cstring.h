#pragma once

#include <compare>
#include <cstdarg>
#include <string>
#include <string_view>

#include "molstruct/platform/export.h"

namespace molstruct {

// The platform's wide-character string. Indexing outside the string raises
// CInvalidArgException. Narrow text given to it or taken from it uses the host's single-byte
// code page (Windows-1252).
class MOLSTRUCT_API CString {
  public:
    CString() = default;
    CString(const wchar_t* text);  // NOLINT: implicit like the platform's string
    CString(const wchar_t* text, int length);
    CString(std::wstring_view text) : m_text(text) {}        // NOLINT
    CString(std::wstring text) : m_text(std::move(text)) {}  // NOLINT
    CString(wchar_t ch, int repeat = 1);
    explicit CString(const char* narrow);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    // Character access; an index outside 0 to GetLength() - 1 raises CInvalidArgException.
    wchar_t GetAt(int index) const;
    wchar_t operator[](int index) const { return GetAt(index); }
    void SetAt(int index, wchar_t ch);

    const wchar_t* GetString() const { return m_text.c_str(); }
    operator const wchar_t*() const { return m_text.c_str(); }  // NOLINT
    std::wstring_view View() const { return m_text; }
    const std::wstring& Std() const { return m_text; }

    CString& operator=(const wchar_t* text);
    CString& operator+=(const CString& other);
    CString& operator+=(const wchar_t* text);
    CString& operator+=(wchar_t ch);
    void Append(const wchar_t* text, int length);
    void AppendChar(wchar_t ch) { m_text.push_back(ch); }

    friend MOLSTRUCT_API CString operator+(const CString& a, const CString& b);
    friend MOLSTRUCT_API CString operator+(const CString& a, const wchar_t* b);
    friend MOLSTRUCT_API CString operator+(const wchar_t* a, const CString& b);
    friend MOLSTRUCT_API CString operator+(const CString& a, wchar_t b);

    bool operator==(const CString& other) const { return m_text == other.m_text; }
    bool operator==(const wchar_t* other) const;
    // Ordinal, case-sensitive order.
    std::strong_ordering operator<=>(const CString& other) const {
        return m_text.compare(other.m_text) <=> 0;
    }
    int Compare(const wchar_t* other) const;
    // Compares the lower-case forms of the letters.
    int CompareNoCase(const wchar_t* other) const;

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    // Position of the first occurrence at or after start, or -1.
    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* sub, int start = 0) const;
    // Replaces every occurrence; returns the number of replacements.
    int Replace(const wchar_t* oldText, const wchar_t* newText);
    int Replace(wchar_t oldCh, wchar_t newCh);
    // Removes every occurrence of ch; returns the number removed.
    int Remove(wchar_t ch);
    CString& TrimRight();
    CString& TrimLeft();
    CString& Trim();
    CString& MakeLower();
    CString& MakeUpper();

    // printf-style formatting in which %s and %c take wide arguments, as on the platform.
    void Format(const wchar_t* format, ...);
    void AppendFormat(const wchar_t* format, ...);
    void FormatV(const wchar_t* format, va_list args);

  private:
    std::wstring m_text;
};

}  // namespace molstruct
