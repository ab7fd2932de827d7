#include "structure_lines.h"

#include <QObject>
#include <string>

#include "molstruct/io/inchi_molecule.h"
#include "molstruct/io/sd_reader.h"
#include "molstruct/io/smiles_lines.h"
#include "molstruct/io/smiles_molecule.h"
#include "molstruct/io/text_encoding.h"
#include "studio_molecule.h"

namespace molstruct::studio {
namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An InChI read into a molecule and laid out in 2D; empty text with problem set when it cannot
// be read.
CString MolfileOfInchiText(std::string_view inchi, const std::string& name, QString& problem) {
    const io::InchiMolfile read = io::MolfileOfInchi(inchi, name);
    if (!read.ok()) {
        problem = FromUtf8(read.error);
        return CString();
    }
    return io::DecodeInputText(read.molfile);
}

CString MolfileOfSmilesText(std::string_view smiles, std::string_view name, QString& problem) {
    const io::SmilesMolfile read = io::MolfileOfSmiles(smiles, name);
    if (!read.ok()) {
        problem = FromUtf8(read.error->message);
        return CString();
    }
    return io::DecodeInputText(read.molfile);
}

// The record of one structure line; empty text with problem set when it cannot be read.
MolfileRecord RecordOfLine(const io::SdRecord& line, QString& problem) {
    const QString name = ToQString(io::DecodeInputText(line.name));
    MolfileRecord record{name.isEmpty() ? FromUtf8(line.molfile) : name, CString(), {}};
    if (line.oversized) {
        problem = FromUtf8(io::kOversizedMolfileText);
    } else if (io::IsInchiText(line.molfile)) {
        record.text = MolfileOfInchiText(line.molfile, line.name, problem);
    } else {
        record.text = MolfileOfSmilesText(line.molfile, line.name, problem);
    }
    return record;
}

}  // namespace

StructureLineRecords ReadStructureLines(std::string_view text) {
    StructureLineRecords read;
    io::StructureLineReader reader(text);
    io::SdRecord line;
    while (reader.Next(line)) {
        ++read.lines;
        QString problem;
        MolfileRecord record = RecordOfLine(line, problem);
        if (problem.isEmpty()) {
            read.records.push_back(std::move(record));
        } else {
            read.problems.push_back({line.number, problem});
        }
    }
    return read;
}

QString DescribeProblems(const std::vector<LineProblem>& problems) {
    QStringList described;
    for (const LineProblem& problem : problems) {
        described.push_back(QObject::tr("line %1: %2").arg(problem.line).arg(problem.reason));
    }
    return described.join(QStringLiteral("; "));
}

bool IsStructureLinesText(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return io::LooksLikeStructureLines(std::string_view(bytes.constData(), bytes.size()));
}

QString SmilesText(CMolecule& molecule) {
    return FromUtf8(io::SmilesOf(molecule));
}

InchiText InchiTextOf(CMolecule& molecule) {
    const io::InchiResult result = io::InchiOf(molecule);
    InchiText text{FromUtf8(result.inchi), FromUtf8(result.key), {}, FromUtf8(result.error)};
    for (const std::string& warning : result.warnings) {
        text.warnings.push_back(FromUtf8(warning));
    }
    if (text.inchi.isEmpty() && text.error.isEmpty()) {
        text.error = QObject::tr("the InChI library made no InChI of it");
    }
    return text;
}

}  // namespace molstruct::studio
