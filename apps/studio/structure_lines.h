#pragma once
// Structures written as text, a SMILES or an InChI a line: read into molfile records (laid out
// in 2D), and the SMILES and InChI of a molecule.
#include <QString>
#include <QStringList>
#include <string_view>
#include <vector>

#include "molfile_record.h"
#include "molstruct/model/molecule.h"

namespace molstruct::studio {

// A structure line that could not be read: its line number and the reader's reason.
struct LineProblem {
    int line = 0;
    QString reason;
};

// The records of structure lines, one for each line that is not blank or a comment, titled by
// the name after the structure (else the structure text itself). Lines that cannot be read are
// left out and named in problems.
struct StructureLineRecords {
    std::vector<MolfileRecord> records;
    std::vector<LineProblem> problems;
    int lines = 0;  // the structure lines read, with those left out
};

// "line N: reason; line M: reason".
QString DescribeProblems(const std::vector<LineProblem>& problems);

StructureLineRecords ReadStructureLines(std::string_view text);

// Whether text holds structure lines and no molfile (see io::LooksLikeStructureLines).
bool IsStructureLinesText(const QString& text);

// The canonical SMILES of the molecule.
QString SmilesText(CMolecule& molecule);

// The standard InChI of the molecule, its InChIKey and the InChI library's warnings; without
// an InChI, error says why.
struct InchiText {
    QString inchi;
    QString key;
    QStringList warnings;
    QString error;
};

InchiText InchiTextOf(CMolecule& molecule);

}  // namespace molstruct::studio
