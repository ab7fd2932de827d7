#include "record_file.h"

#include <QObject>
#include <algorithm>
#include <string>
#include <string_view>

#include "file_text.h"
#include "molstruct/io/data_items.h"
#include "molstruct/io/input_file.h"
#include "molstruct/io/input_kind.h"
#include "molstruct/io/sd_reader.h"
#include "molstruct/io/smiles_lines.h"
#include "molstruct/io/text_encoding.h"
#include "structure_lines.h"
#include "studio_molecule.h"

namespace molstruct::studio {
namespace {

// Text whose lines end in carriage returns alone, as old Mac files do, read with line feeds.
void UseLineFeeds(std::string& text) {
    if (io::HasCarriageReturnLineEnds(std::string_view(text).substr(0, io::kLineEndProbeBytes))) {
        io::CarriageReturnsToLineFeeds(text.data(), text.size());
    }
}

bool HasContent(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\f\v") != std::string_view::npos;
}

MolfileRecord RecordFrom(const io::SdRecordView& record) {
    const QString name = ToQString(io::DecodeInputText(io::ShownName(record.name, record.molfile)));
    const QString title =
        name.trimmed().isEmpty() ? QObject::tr("Record %1").arg(record.number) : name;
    MolfileRecord read{
        title, record.oversized ? CString() : io::DecodeInputText(record.molfile), {}};
    if (!record.dataOversized) {
        io::ReadDataItems(record.data, read.items);
    }
    return read;
}

std::vector<MolfileRecord> RecordsOf(std::string_view text) {
    std::vector<MolfileRecord> records;
    io::SdReader reader(text);
    reader.KeepData(true);
    io::SdRecordView record;
    bool anyContent = false;
    while (reader.Next(record)) {
        anyContent = anyContent || record.oversized || HasContent(record.molfile);
        records.push_back(RecordFrom(record));
    }
    return anyContent ? records : std::vector<MolfileRecord>{};
}

// The records of a SMILES file; the lines that cannot be read are named in error.
std::optional<std::vector<MolfileRecord>> StructureLineRecordsOf(const QString& path,
                                                                 std::string_view text,
                                                                 QString& error) {
    StructureLineRecords read = ReadStructureLines(text);
    if (read.records.empty()) {
        error = read.problems.empty()
                    ? QStringLiteral("%1 holds no structure.").arg(path)
                    : QObject::tr("Cannot read %1: %2").arg(path, DescribeProblems(read.problems));
        return std::nullopt;
    }
    if (!read.problems.empty()) {
        error = QObject::tr("Some lines of %1 could not be read and are left out: %2")
                    .arg(path, DescribeProblems(read.problems));
    }
    return std::move(read.records);
}

}  // namespace

std::optional<std::vector<MolfileRecord>> ReadMolfileRecords(const QString& path, QString& error) {
    error.clear();
    FileText file = ReadFileText(path);
    if (!file.opened) {
        error = QStringLiteral("Cannot read %1: %2").arg(path, file.stopped);
        return std::nullopt;
    }
    if (io::IsBinaryKind(io::RecognizeInput(file.bytes))) {
        error = QStringLiteral(
                    "Cannot open %1: it holds binary data, not the text of a molfile "
                    "or an SD file.")
                    .arg(path);
        return std::nullopt;
    }
    UseLineFeeds(file.bytes);
    const bool cutOff = !file.stopped.isEmpty();
    std::string_view text = file.bytes;
    if (io::HasSmilesExtension(path.toStdString())) {
        if (cutOff) {
            text = text.substr(0, text.rfind('\n') + 1);  // the line cut off is not read
        }
        std::optional<std::vector<MolfileRecord>> records =
            StructureLineRecordsOf(path, text, error);
        if (cutOff) {
            error = QObject::tr("Cannot read all of %1: %2. %3")
                        .arg(path, file.stopped, error)
                        .trimmed();
        }
        return records;
    }
    if (cutOff) {
        text = text.substr(0, io::FindRecordEnds(text).end);
    }
    std::vector<MolfileRecord> records = RecordsOf(text);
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
