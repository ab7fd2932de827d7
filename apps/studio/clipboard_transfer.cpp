/*
 * Converts between molecules and clipboard data. The functions ending in MimeData each fill a new
 * QMimeData that the caller owns. In the other direction, StructuresFromPastedData picks one
 * reader by the form of the data, and that reader parses the text into records or reports why it
 * cannot.
 */
#include "clipboard_transfer.h"

#include "structure_export.h"
#include "structure_lines.h"
#include "studio_molecule.h"

namespace molstruct::studio {
namespace {

QString FirstLine(const QString& text) {
    // Trimming also drops the carriage return of a line that ended in CR LF.
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

std::optional<MolfileRecord> MolfileRecordFrom(const QString& text) {
    StudioMolecule molecule;
    const CString molfile = ToCString(text);
    molecule.ParseLines(molfile);
    // The number of atoms read decides whether the text was a structure, so a molfile with no
    // atoms gives no record.
    if (molecule.GetNumAtoms() == 0) {
        return std::nullopt;
    }
    const QString title = FirstLine(text);
    return MolfileRecord{title.isEmpty() ? QObject::tr("Pasted structure") : title, molfile, {}};
}

// Every compressed molfile string starts with the armoured header of a bzip2 stream; other
// text is not handed to the decompressor, which would tell the user it failed.
const QString kCompressedStart = QStringLiteral("@UYX<C51FBICF");

std::optional<MolfileRecord> CompressedRecordFrom(const QString& text) {
    const QString compact = text.trimmed();
    // The string has to be a single line; the trim above has already removed a line break at its
    // end.
    if (!compact.startsWith(kCompressedStart) || compact.contains(QLatin1Char('\n'))) {
        return std::nullopt;
    }
    StudioMolecule molecule;
    molecule.ParseCompressedString(ToCString(compact));
    if (molecule.GetNumAtoms() == 0) {
        return std::nullopt;
    }
    const QString molfile = ToQString(molecule.GetMolfileString());
    // The title comes from the unpacked molfile, since the pasted text is only the packed string.
    const QString title = FirstLine(molfile);
    return MolfileRecord{
        title.isEmpty() ? QObject::tr("Pasted structure") : title, molecule.GetMolfileString(), {}};
}

// No record gives an empty result with no problem text.
PastedStructures Pasted(std::optional<MolfileRecord> record) {
    PastedStructures pasted;
    if (record) {
        pasted.records.push_back(std::move(*record));
    }
    return pasted;
}

// Every line must be read: a line left out would go unnoticed in what the paste shows.
PastedStructures StructureLinesFrom(const QString& text) {
    // The string_view below points into these bytes, so they need a name that keeps them alive
    // during the call.
    const QByteArray bytes = text.toUtf8();
    StructureLineRecords read =
        ReadStructureLines(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    PastedStructures pasted;
    // One unreadable line drops the records of the good lines too. For a single line the bare
    // reason is enough; with several, the description covers the whole list of problems.
    if (read.problems.empty()) {
        pasted.records = std::move(read.records);
    } else if (read.lines == 1) {
        pasted.problem = read.problems.front().reason;
    } else {
        pasted.problem = DescribeProblems(read.problems);
    }
    return pasted;
}

}  // namespace

std::unique_ptr<QMimeData> PictureMimeData(CMolecule& molecule, const ViewMode& mode, QSize size,
                                           qreal devicePixelRatio, DrawingStyle style) {
    auto data = std::make_unique<QMimeData>();
    data->setData(kSvgMimeType, StructureSvg(molecule, mode, size, style));
    data->setImageData(StructureImage(molecule, mode, size, devicePixelRatio, style));
    return data;
}

std::unique_ptr<QMimeData> MolfileMimeData(CMolecule& molecule) {
    auto data = std::make_unique<QMimeData>();
    const QString text = ToQString(molecule.GetMolfileString());
    data->setText(text);
    data->setData(kMolfileMimeType, text.toUtf8());
    return data;
}

std::unique_ptr<QMimeData> CompressedStringMimeData(CMolecule& molecule) {
    auto data = std::make_unique<QMimeData>();
    data->setText(ToQString(molecule.GetCompressedMolfileString()));
    return data;
}

std::unique_ptr<QMimeData> SmilesMimeData(CMolecule& molecule) {
    auto data = std::make_unique<QMimeData>();
    data->setText(SmilesText(molecule));
    return data;
}

PastedStructures StructuresFromPastedData(const QMimeData& data) {
    if (data.hasFormat(kMolfileMimeType)) {
        // When the molfile type yields no atoms, the plain text is still tried below.
        if (auto record = MolfileRecordFrom(QString::fromUtf8(data.data(kMolfileMimeType)))) {
            return Pasted(std::move(record));
        }
    }
    if (!data.hasText()) {
        return {};
    }
    const QString text = data.text();
    // The tests run in a fixed order and the first match is final: text with "M  END" that holds
    // no atoms returns nothing and is not tried as a compressed string or as structure lines.
    if (text.contains(QStringLiteral("M  END"))) {
        return Pasted(MolfileRecordFrom(text));
    }
    if (text.trimmed().startsWith(kCompressedStart)) {
        return Pasted(CompressedRecordFrom(text));
    }
    if (IsStructureLinesText(text)) {
        return StructureLinesFrom(text);
    }
    return {};
}

}  // namespace molstruct::studio
