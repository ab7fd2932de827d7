#include "molstruct/model/mol_file.h"

#include <string>

#include "molstruct/model/column_field.h"
#include "molstruct/platform/codepage.h"
#include "molstruct/platform/field_reader.h"
#include "molstruct/platform/file_reader.h"
#include "molstruct/platform/utf8.h"

namespace molstruct {
namespace {

constexpr std::wstring_view kChargeTag = L"M  CHG";
constexpr std::wstring_view kRadicalTag = L"M  RAD";

std::unique_ptr<wchar_t[]> CopyToBuffer(std::wstring_view text) {
    // Every character is written below, so the buffer needs no zero fill first.
    auto buffer = std::make_unique_for_overwrite<wchar_t[]>(text.size() + 1);
    text.copy(buffer.get(), text.size());
    buffer[text.size()] = 0;
    return buffer;
}

}  // namespace

CMolFile::CMolFile() = default;

CMolFile::CMolFile(const CMolFile& other) {
    *this = other;
}

CMolFile& CMolFile::operator=(const CMolFile& other) {
    if (this != &other) {
        m_buffer = other.m_buffer ? CopyToBuffer(other.Text()) : nullptr;
        m_length = other.m_length;
    }
    return *this;
}

CMolFile::~CMolFile() = default;

std::wstring_view CMolFile::Text() const {
    return m_buffer ? std::wstring_view(m_buffer.get(), static_cast<std::size_t>(m_length))
                    : std::wstring_view();
}

int CMolFile::SetBuffer(CString text) {
    assignText(text.View());
    return 1;
}

void CMolFile::assignText(std::wstring_view text) {
    m_buffer = CopyToBuffer(text);
    m_length = static_cast<int>(text.size());
}

int CMolFile::Load(CString path) {
    m_buffer.reset();
    m_length = 0;
    std::string bytes;
    if (!ReadWholeFile(ToUtf8(path.View()), bytes)) {
        return 0;
    }
    const std::wstring text = WidenFromCodePage(bytes);
    m_buffer = CopyToBuffer(text);
    m_length = static_cast<int>(text.size());
    return 1;
}

CString CMolFile::GetSubString(int line, int column, int length) {
    std::wstring_view rest = Text();
    for (int skipped = 1; skipped < line; ++skipped) {
        const std::size_t cr = rest.find(L'\r');
        // The character after a carriage return is taken as its line feed.
        if (cr == std::wstring_view::npos || cr + 2 > rest.size()) {
            return CString();
        }
        rest.remove_prefix(cr + 2);
    }
    return CString(ColumnField(rest, column, length));
}

std::wstring_view CMolFile::PropertyLine(std::wstring_view tag) const {
    const std::wstring_view text = Text();
    const std::size_t found = text.find(tag);
    return found == std::wstring_view::npos ? std::wstring_view() : text.substr(found);
}

int CMolFile::EntryCount(std::wstring_view propertyLine) {
    return propertyLine.empty() ? 0 : ReadFieldInt(ColumnField(propertyLine, 7, 3));
}

int CMolFile::EntryInfo(std::wstring_view propertyLine, int entry, int* value) {
    if (propertyLine.empty()) {
        return 0;
    }
    const long long base = 8LL * entry;
    *value = ReadFieldInt(ColumnField(propertyLine, base + 6, 4));
    return ReadFieldInt(ColumnField(propertyLine, base + 2, 4));
}

int CMolFile::GetNumChargedAtoms() {
    return EntryCount(PropertyLine(kChargeTag));
}

int CMolFile::GetNumRadicals() {
    return EntryCount(PropertyLine(kRadicalTag));
}

int CMolFile::GetMCHGInfo(int entry, int* value) {
    return EntryInfo(PropertyLine(kChargeTag), entry, value);
}

int CMolFile::GetMRADInfo(int entry, int* value) {
    return EntryInfo(PropertyLine(kRadicalTag), entry, value);
}

}  // namespace molstruct
