#include "record_info.h"

#include <exception>

#include "message_context.h"
#include "text_encoding.h"

namespace molstruct::cli {
namespace {

void ReadAtoms(CMolecule& molecule, RecordInfo& info) {
    info.symbols.reserve(static_cast<std::size_t>(info.atoms));
    info.hydrogens.reserve(static_cast<std::size_t>(info.atoms));
    for (int i = 0; i < info.atoms; ++i) {
        const Atom& atom = molecule.GetAtomAt(i);
        info.symbols.push_back(atom.GetId());
        info.hydrogens.push_back(atom.GetNumHydrogens());
    }
}

void ReadRings(CMolecule& molecule, RecordInfo& info) {
    Hash<int, Array<int>> rings;
    molecule.GetRings(rings);
    info.rings.reserve(static_cast<std::size_t>(rings.GetCount()));
    for (int n = 0; n < rings.GetCount(); ++n) {
        const Array<int>& ring = rings.GetValueAt(n);
        std::vector<int> atoms;
        atoms.reserve(static_cast<std::size_t>(ring.GetSize()));
        for (int k = 0; k < ring.GetSize(); ++k) {
            atoms.push_back(ring[k]);
        }
        info.rings.push_back(std::move(atoms));
    }
}

void ReadBondTable(CMolecule& molecule, RecordInfo& info) {
    Array<long> numbers1;
    Array<long> numbers2;
    Array<CString> symbols1;
    Array<CString> symbols2;
    Array<wchar_t> types;
    if (!molecule.GetBondInfo(numbers1, numbers2, symbols1, symbols2, types)) {
        return;
    }
    const int rows = numbers1.GetSize();
    info.bondTable.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        info.bondTable.push_back(BondRow{numbers1[i], numbers2[i], symbols1[i], symbols2[i],
                                         static_cast<long>(types[i])});
    }
}

// A record that is not a molfile reports its counts only: the chemistry of a rejected text
// (default bonds without atoms) means nothing.
void ReadMolecule(const SdRecordView& record, CMolecule& molecule, bool withRings,
                  RecordInfo& info) {
    molecule.ParseLines(record.oversized ? CString() : DecodeInputText(record.molfile));
    info.valid = !molecule.GetMolfileString().IsEmpty();
    info.atoms = molecule.GetNumAtoms();
    info.bonds = molecule.GetNumBonds();
    info.hasRings = withRings;
    if (!info.valid) {
        return;
    }
    info.formula = molecule.GetFormula();
    info.weight = molecule.GetMolWt();
    ReadAtoms(molecule, info);
    if (withRings) {
        ReadRings(molecule, info);
    }
    ReadBondTable(molecule, info);
}

}  // namespace

RecordInfo InspectRecord(const SdRecordView& record, const std::string& fileName,
                         CMolecule& molecule, bool withRings) {
    const ReadingContext context(fileName, record.number);
    RecordInfo info;
    info.number = record.number;
    info.name = DecodeInputText(record.name);
    try {
        ReadMolecule(record, molecule, withRings, info);
    } catch (const std::exception& error) {
        RecordInfo failed;
        failed.number = record.number;
        failed.name = info.name;
        failed.hasRings = withRings;
        info = std::move(failed);
        info.problem = std::string("the library failed on it: ") + error.what();
        return info;
    }
    if (record.oversized) {
        info.problem = "molfile text longer than 16 MiB, not read";
    } else if (!info.valid) {
        info.problem = "not a molfile";
    }
    return info;
}

}  // namespace molstruct::cli
