// Builds a small molecule from arbitrary bytes (atom numbers of bonds may lie outside the atom
// list) and runs the chemistry, SMILES, selection, group, numbering and drawing operations on it,
// then on a second molecule parsed into the same object while the groups of the first remain. One
// perceiver (smallest rings, aromaticity, functional groups) serves both molecules.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "molstruct/chemistry/composition.h"
#include "molstruct/chemistry/cycle_count.h"
#include "molstruct/chemistry/ring_search.h"
#include "molstruct/containers/array.h"
#include "molstruct/containers/hash.h"
#include "molstruct/groups/molecule_perceiver.h"
#include "molstruct/io/smiles_molecule.h"
#include "molstruct/model/molecule.h"
#include "molstruct/platform/codepage.h"
#include "molstruct/platform/message.h"
#include "molstruct/platform/recording_dc.h"
#include "molstruct/render/depiction.h"

namespace {

// The ring search visits every simple path, so dense inputs spend any budget: a small one keeps
// each input quick.
constexpr std::int64_t kFuzzRingBudget = 20000;

// Messages are part of normal operation here; keep them off the output.
const bool g_quiet = [] {
    molstruct::SetMessageSink([](const molstruct::CString&, unsigned, unsigned) { return 1; });
    molstruct::CMolecule::SetRingSearchBudget(kFuzzRingBudget);
    return true;
}();

constexpr int kMaxBonds = 14;
constexpr int kMaxAtoms = 16;

class ByteReader {
  public:
    ByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    int Next() { return m_position < m_size ? m_data[m_position++] : 0; }
    bool AtEnd() const { return m_position >= m_size; }

  private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

std::string Molfile(ByteReader& bytes) {
    static const char* const kSymbols[] = {"C", "N", "O", "S", "H", "Cl", "Xx", ""};
    const int atoms = bytes.Next() % (kMaxAtoms + 1);
    const int bonds = bytes.Next() % (kMaxBonds + 1);
    char line[96];
    std::string text = "fuzz\n  molstruct\n\n";
    std::snprintf(line, sizeof line, "%3d%3d  0  0  0  0  0  0  0  0999 V2000\n", atoms, bonds);
    text += line;
    for (int i = 0; i < atoms; ++i) {
        const int x = bytes.Next() - 128;
        const int y = bytes.Next() - 128;
        std::snprintf(line, sizeof line, "%10.4f%10.4f%10.4f %-3s 0%3d  0  0  0  0\n", x * 0.1,
                      y * 0.1, 0.0, kSymbols[bytes.Next() % 8], bytes.Next() % 8);
        text += line;
    }
    for (int i = 0; i < bonds; ++i) {
        // -2 to 19: numbers outside 1 to the atom count reach the operations too.
        const int first = bytes.Next() % 22 - 2;
        const int second = bytes.Next() % 22 - 2;
        const int type = bytes.Next() % 5;
        std::snprintf(line, sizeof line, "%3d%3d%3d%3d\n", first, second, type, bytes.Next() % 8);
        text += line;
    }
    return text + "M  END\n";
}

molstruct::CString Text(const std::string& text) {
    return molstruct::CString(molstruct::WidenFromCodePage(text));
}

void RunChemistry(molstruct::CMolecule& molecule, molstruct::MoleculePerceiver& perceiver) {
    using namespace molstruct;
    molecule.GetFormula();
    molecule.GetMolWt();
    GetComposition(molecule);
    perceiver.Perceive(molecule);
    Hash<int, Array<int>> rings;
    molecule.GetRings(rings);
    std::vector<std::pair<int, int>> bonds;
    for (int i = 0; i < molecule.GetNumBonds(); ++i) {
        bonds.emplace_back(molecule.GetBondAt(i).GetAtom1() - 1,
                           molecule.GetBondAt(i).GetAtom2() - 1);
    }
    const ring_search::Adjacency adjacency(molecule.GetNumAtoms(), bonds);
    ring_search::SearchRings(adjacency, ring_search::CountDistinctCycleSets(adjacency, 100000),
                             kFuzzRingBudget);
    Array<long> first;
    Array<long> second;
    Array<CString> symbols1;
    Array<CString> symbols2;
    Array<wchar_t> types;
    molecule.GetBondInfo(first, second, symbols1, symbols2, types);
    // SMILES with the stereo the marks and coordinates show.
    io::SmilesOf(molecule);
    io::SmilesOf(molecule, io::SmilesForm::kAsDrawn);
}

void RunGroups(molstruct::CMolecule& molecule, ByteReader& bytes) {
    using namespace molstruct;
    molecule.AddNewMethod(1, CString(L"method"));
    molecule.SetCurrentMethod(bytes.Next() % 3);
    Array<int> indices;
    for (int i = bytes.Next() % 6; i > 0; --i) {
        indices.Add(bytes.Next() % 24 - 4);
    }
    molecule.SetAtomSelection(indices, true);
    molecule.SetAtomSelection(bytes.Next() % 24 - 4, (bytes.Next() & 1) != 0);
    const int left = bytes.Next() * 8 - 1000;
    const int top = bytes.Next() * 8 - 1000;
    molecule.SetSelectedRegion(CRect(left, top, left + bytes.Next() * 16, top + bytes.Next() * 16));
    molecule.SetFunctionalGroup(CString(L"group"));
    molecule.SetAtomsForFuncGroup(1, CString(L"stale"), indices);
    Array<CString> names;
    molecule.GetFunctionalGroups(names);
    Array<int> members;
    molecule.GetAtomsForFuncGroup(1, bytes.Next() % 4 - 1, members);
    const CPoint point(bytes.Next() * 8 - 1000, bytes.Next() * 8 - 1000);
    molecule.SelectGroupByPoint(point);
    molecule.SetAtomNumber(point, bytes.Next() % 30 - 5);
    int number = bytes.Next() % 30 - 5;
    molecule.MolToUser(number);
    molecule.UserToMol(number);
    Array<CPoint> points;
    molecule.GetSelectedPoints(points);
    CRect bounds;
    molecule.GetSelectionRect(bounds);
}

void Draw(molstruct::CMolecule& molecule) {
    molstruct::CRecordingDC dc;
    const molstruct::CRect area(0, 0, 400, 300);
    molecule.Draw(&dc, area, 0xFFFFFF);
    molecule.DrawWithNumbers(&dc, area, 0xFFFFFF);
    molecule.DrawSelectionsAndGroups(&dc, area, 0xFFFFFF);
}

// The modern depiction with every kind of label and highlight, on light and dark backgrounds.
void DrawModern(molstruct::CMolecule& molecule, ByteReader& bytes) {
    using namespace molstruct;
    CRecordingDC dc;
    DepictionOptions options;
    options.background = (bytes.Next() & 1) != 0 ? RGB(0, 0, 40) : RGB(255, 255, 255);
    options.numbers = static_cast<AtomNumberLabels>(bytes.Next() % 3);
    options.aromatic = static_cast<AromaticBondStyle>(bytes.Next() % 3);
    options.bondLength = (bytes.Next() & 1) != 0 ? bytes.Next() : 0;
    options.highlights = DetectedGroupHighlights(molecule);
    options.highlights.push_back(SelectionHighlight(molecule));
    options.highlights.push_back(
        {{bytes.Next() - 128, bytes.Next() % 20}, RGB(0, 200, 0), CString(L"x")});
    Depicter depicter;
    depicter.Draw(dc, molecule, CRect(0, 0, 400, 300), options);
    depicter.Draw(dc, molecule,
                  CRect(bytes.Next() - 128, bytes.Next() - 128, bytes.Next(), bytes.Next()),
                  options);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader bytes(data, size);
    molstruct::CMolecule molecule;
    molstruct::MoleculePerceiver perceiver;
    molecule.ParseLines(Text(Molfile(bytes)));
    RunChemistry(molecule, perceiver);
    RunGroups(molecule, bytes);
    Draw(molecule);
    DrawModern(molecule, bytes);
    if ((bytes.Next() & 1) != 0) {
        molecule.DeleteSelectedGroup();
    }
    // The host parses another molfile while its groups and numbers still name the old atoms.
    molecule.ParseLines(Text(Molfile(bytes)));
    RunChemistry(molecule, perceiver);
    RunGroups(molecule, bytes);
    Draw(molecule);
    DrawModern(molecule, bytes);
    return 0;
}
