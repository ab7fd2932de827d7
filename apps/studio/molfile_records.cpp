#include "molfile_records.h"

#include "studio_molecule.h"

#include <QObject>
#include <algorithm>
#include <string>
#include <string_view>

#include "file_text.h"
#include "molstruct/io/text_encoding.h"
#include "molstruct/platform/codepage.h"

namespace molstruct::studio {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A file that starts with the UTF-8 byte-order mark is UTF-8 text (the mark is no part of it);
// any other is in the host code page.
std::wstring DecodeFileText(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
        return io::DecodeInputText(bytes).Std();
    }
    return WidenFromCodePage(bytes);
}

// Text whose lines end in carriage returns alone, as old Mac files do, with line feeds instead;
// any other text as it is.
std::wstring WithLineFeeds(std::wstring_view text) {
    std::wstring fed(text);
    if (fed.find(L'\n') == std::wstring::npos) {
        std::replace(fed.begin(), fed.end(), L'\r', L'\n');
    }
    return fed;
}

bool IsRecordEnd(std::wstring_view line) {
    while (!line.empty() && (line.back() == L'\r' || line.back() == L' ' || line.back() == L'\t')) {
        line.remove_suffix(1);
    }
    return line == L"$$$$";
}

bool IsBlank(std::wstring_view text) {
    return text.find_first_not_of(L" \t\r\n") == std::wstring_view::npos;
}

QString TitleOf(std::wstring_view record, size_t number) {
    const std::wstring_view first = record.substr(0, record.find(L'\n'));
    const QString title =
        QString::fromWCharArray(first.data(), static_cast<int>(first.size())).trimmed();
    return title.isEmpty() ? QStringLiteral("Record %1").arg(number) : title;
}

// The connection table of a record: its lines up to the end line "M  END"; the data items
// of an SD record follow it.
std::wstring_view ConnectionTable(std::wstring_view record) {
    size_t lineStart = 0;
    while (lineStart < record.size()) {
        const size_t newline = record.find(L'\n', lineStart);
        const size_t next = newline == std::wstring_view::npos ? record.size() : newline + 1;
        if (record.substr(lineStart, 6) == L"M  END") {
            return record.substr(0, next);
        }
        lineStart = next;
    }
    return record;
}

void AddRecord(std::vector<MolfileRecord>& records, std::wstring_view text) {
    if (IsBlank(text)) {
        return;
    }
    records.push_back({TitleOf(text, records.size() + 1), CString(ConnectionTable(text))});
}

// The records of the text; the text after the last record end is one more unless the text
// was cut off there.
std::vector<MolfileRecord> SplitText(std::wstring_view all, bool cutOff) {
    std::vector<MolfileRecord> records;
    size_t recordStart = 0;
    size_t lineStart = 0;
    while (lineStart < all.size()) {
        const size_t newline = all.find(L'\n', lineStart);
        const size_t lineEnd = newline == std::wstring_view::npos ? all.size() : newline;
        const size_t next = newline == std::wstring_view::npos ? all.size() : newline + 1;
        if (IsRecordEnd(all.substr(lineStart, lineEnd - lineStart))) {
            AddRecord(records, all.substr(recordStart, lineStart - recordStart));
            recordStart = next;
        }
        lineStart = next;
    }
    if (!cutOff) {
        AddRecord(records, all.substr(recordStart));
    }
    return records;
}

// Text files hold no NUL bytes; images, archives and word-processor files do, early on.
bool HoldsBinaryData(const std::string& bytes) {
    constexpr size_t kLookedAt = 4096;
    return bytes.find('\0') < std::min(bytes.size(), kLookedAt);
}

}  // namespace

std::vector<MolfileRecord> SplitRecords(const CString& text) {
    return SplitText(WithLineFeeds(text.View()), false);
}

std::optional<std::vector<MolfileRecord>> ReadMolfileRecords(const QString& path, QString& error) {
    error.clear();
    const FileText file = ReadFileText(path);
    if (!file.opened) {
        error = QStringLiteral("Cannot read %1: %2").arg(path, file.stopped);
        return std::nullopt;
    }
    if (HoldsBinaryData(file.bytes)) {
        error = QStringLiteral(
                    "Cannot open %1: it holds binary data, not the text of a molfile "
                    "or an SD file.")
                    .arg(path);
        return std::nullopt;
    }
    const bool cutOff = !file.stopped.isEmpty();
    std::vector<MolfileRecord> records =
        SplitText(WithLineFeeds(DecodeFileText(file.bytes)), cutOff);
    if (records.empty()) {
        error = cutOff ? QStringLiteral("Cannot read %1: %2").arg(path, file.stopped)
                       : QStringLiteral("%1 holds no structure.").arg(path);
        return std::nullopt;
    }
    if (cutOff) {
        error = QObject::tr("Cannot read all of %1: %2. The %3 before that point can be opened.")
                    .arg(path, file.stopped,
                         CountOf(static_cast<qsizetype>(records.size()), QObject::tr("structure"),
                                 QObject::tr("structures")));
    }
    return records;
}

}  // namespace molstruct::studio
