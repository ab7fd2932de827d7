#include "molstruct/platform/cstring.h"

#include <cwchar>
#include <cwctype>
#include <vector>

#include "molstruct/platform/codepage.h"
#include "molstruct/platform/exceptions.h"

namespace molstruct {
namespace {

bool IsWhiteSpace(wchar_t ch) {
    return ch == L' ' || (ch >= 9 && ch <= 13);
}

wchar_t ToLower(wchar_t ch) {
    return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(ch)));
}

// Rewrites a platform format, where %s and %c are wide, into the C library's, where they
// need the l length modifier.
std::wstring ToLibraryFormat(const wchar_t* format) {
    std::wstring out;
    for (const wchar_t* p = format; *p != 0; ++p) {
        out.push_back(*p);
        if (*p != L'%') {
            continue;
        }
        ++p;
        if (*p == L'%') {
            out.push_back(*p);
            continue;
        }
        bool hasLength = false;
        while (*p != 0 && std::wcschr(L"-+ #0123456789.*", *p) != nullptr) {
            out.push_back(*p++);
        }
        while (*p != 0 && std::wcschr(L"hlLqjzt", *p) != nullptr) {
            hasLength = true;
            out.push_back(*p++);
        }
        if (*p == 0) {
            break;
        }
        if ((*p == L's' || *p == L'c') && !hasLength) {
            out.push_back(L'l');
        }
        out.push_back(*p);
    }
    return out;
}

}  // namespace

CString::CString(const wchar_t* text) : m_text(text != nullptr ? text : L"") {}

CString::CString(const wchar_t* text, int length) {
    if (text != nullptr && length > 0) {
        m_text.assign(text, static_cast<std::size_t>(length));
    }
}

CString::CString(wchar_t ch, int repeat) {
    if (repeat > 0) {
        m_text.assign(static_cast<std::size_t>(repeat), ch);
    }
}

CString::CString(const char* narrow) {
    if (narrow != nullptr) {
        m_text = WidenFromCodePage(narrow);
    }
}

wchar_t CString::GetAt(int index) const {
    if (index < 0 || index >= GetLength()) {
        throw CInvalidArgException("string index out of range");
    }
    return m_text[static_cast<std::size_t>(index)];
}

void CString::SetAt(int index, wchar_t ch) {
    if (index < 0 || index >= GetLength()) {
        throw CInvalidArgException("string index out of range");
    }
    m_text[static_cast<std::size_t>(index)] = ch;
}

CString& CString::operator=(const wchar_t* text) {
    m_text = text != nullptr ? text : L"";
    return *this;
}

CString& CString::operator+=(const CString& other) {
    m_text += other.m_text;
    return *this;
}

CString& CString::operator+=(const wchar_t* text) {
    if (text != nullptr) {
        m_text += text;
    }
    return *this;
}

CString& CString::operator+=(wchar_t ch) {
    m_text.push_back(ch);
    return *this;
}

void CString::Append(const wchar_t* text, int length) {
    if (text != nullptr && length > 0) {
        m_text.append(text, static_cast<std::size_t>(length));
    }
}

CString operator+(const CString& a, const CString& b) {
    return CString(a.m_text + b.m_text);
}
CString operator+(const CString& a, const wchar_t* b) {
    CString result(a);
    result += b;
    return result;
}
CString operator+(const wchar_t* a, const CString& b) {
    CString result(a);
    result += b;
    return result;
}
CString operator+(const CString& a, wchar_t b) {
    CString result(a);
    result += b;
    return result;
}

bool CString::operator==(const wchar_t* other) const {
    return m_text == (other != nullptr ? other : L"");
}

int CString::Compare(const wchar_t* other) const {
    const int c = m_text.compare(other != nullptr ? other : L"");
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CString::CompareNoCase(const wchar_t* other) const {
    const wchar_t* a = m_text.c_str();
    const wchar_t* b = other != nullptr ? other : L"";
    for (;; ++a, ++b) {
        const wchar_t la = ToLower(*a);
        const wchar_t lb = ToLower(*b);
        if (la != lb) {
            return la < lb ? -1 : 1;
        }
        if (la == 0) {
            return 0;
        }
    }
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
    if (first < 0) {
        first = 0;
    }
    if (count < 0) {
        count = 0;
    }
    if (first >= GetLength()) {
        return CString();
    }
    if (count > GetLength() - first) {
        count = GetLength() - first;
    }
    return CString(m_text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::Left(int count) const {
    return Mid(0, count);
}

CString CString::Right(int count) const {
    if (count <= 0) {
        return CString();
    }
    if (count >= GetLength()) {
        return *this;
    }
    return Mid(GetLength() - count, count);
}

int CString::Find(wchar_t ch, int start) const {
    if (start < 0 || start > GetLength()) {
        return -1;
    }
    const auto pos = m_text.find(ch, static_cast<std::size_t>(start));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const wchar_t* sub, int start) const {
    if (sub == nullptr || start < 0 || start > GetLength()) {
        return -1;
    }
    const auto pos = m_text.find(sub, static_cast<std::size_t>(start));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Replace(const wchar_t* oldText, const wchar_t* newText) {
    if (oldText == nullptr || *oldText == 0) {
        return 0;
    }
    const std::wstring from(oldText);
    const std::wstring to(newText != nullptr ? newText : L"");
    int count = 0;
    std::wstring out;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = m_text.find(from, pos);
        if (hit == std::wstring::npos) {
            break;
        }
        out.append(m_text, pos, hit - pos);
        out += to;
        pos = hit + from.size();
        ++count;
    }
    if (count > 0) {
        out.append(m_text, pos, std::wstring::npos);
        m_text.swap(out);
    }
    return count;
}

int CString::Replace(wchar_t oldCh, wchar_t newCh) {
    int count = 0;
    for (wchar_t& ch : m_text) {
        if (ch == oldCh) {
            ch = newCh;
            ++count;
        }
    }
    return count;
}

int CString::Remove(wchar_t ch) {
    const std::size_t before = m_text.size();
    std::erase(m_text, ch);
    return static_cast<int>(before - m_text.size());
}

CString& CString::TrimRight() {
    std::size_t end = m_text.size();
    while (end > 0 && IsWhiteSpace(m_text[end - 1])) {
        --end;
    }
    m_text.resize(end);
    return *this;
}

CString& CString::TrimLeft() {
    std::size_t begin = 0;
    while (begin < m_text.size() && IsWhiteSpace(m_text[begin])) {
        ++begin;
    }
    m_text.erase(0, begin);
    return *this;
}

CString& CString::Trim() {
    return TrimRight().TrimLeft();
}

CString& CString::MakeLower() {
    for (wchar_t& ch : m_text) {
        ch = ToLower(ch);
    }
    return *this;
}

CString& CString::MakeUpper() {
    for (wchar_t& ch : m_text) {
        ch = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
    }
    return *this;
}

void CString::FormatV(const wchar_t* format, va_list args) {
    const std::wstring libraryFormat = ToLibraryFormat(format != nullptr ? format : L"");
    std::vector<wchar_t> buffer(256);
    for (;;) {
        va_list copy;
        va_copy(copy, args);
        const int n = std::vswprintf(buffer.data(), buffer.size(), libraryFormat.c_str(), copy);
        va_end(copy);
        if (n >= 0 && static_cast<std::size_t>(n) < buffer.size()) {
            m_text.assign(buffer.data(), static_cast<std::size_t>(n));
            return;
        }
        if (buffer.size() >= (1u << 24)) {
            throw CInvalidArgException("format result too long");
        }
        buffer.resize(buffer.size() * 4);
    }
}

void CString::Format(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const wchar_t* format, ...) {
    CString piece;
    va_list args;
    va_start(args, format);
    piece.FormatV(format, args);
    va_end(args);
    m_text += piece.m_text;
}

}  // namespace molstruct
