// A host program of molstruct built against the installed package: it derives its own
// molecule class, parses a molfile, defines a functional group through the host's hook,
// stores the molecule as a compressed string and restores it.
#include <cstdio>
#include <cstdlib>

#include "molstruct/molstruct.h"

#ifdef HOST_WITH_UI
#include <QApplication>

#include "molstruct/ui.h"
#endif

namespace {

using molstruct::Array;
using molstruct::CString;

// Ethanol, atoms C C O.
const wchar_t* const kEthanol =
    L"ethanol\n  host\n\n"
    L"  3  2  0  0  0  0  0  0  0  0999 V2000\n"
    L"    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    L"    1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    L"    2.5981    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    L"  1  2  1  0\n"
    L"  2  3  1  0\n"
    L"M  END\n";

class InstalledHostMolecule : public molstruct::CMolecule {
  protected:
    void getFunctionalGroups(int method, Array<CString>& names, bool showAll) override {
        if (method == 7 || showAll) {
            names.Add(L"hydroxyl");
            names.Add(L"ethyl");
        }
    }
};

int failures = 0;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "host check failed: %s\n", what);
        ++failures;
    }
}

void defineGroup(InstalledHostMolecule& molecule) {
    molecule.AddNewMethod(7, L"Demo method");
    molecule.SetCurrentMethod(7);
    molecule.SetAtomSelection(1, true);
    molecule.SetAtomSelection(2, true);
    Array<CString> candidates;
    molecule.GetFunctionalGroups(candidates);
    check(candidates.GetSize() == 2 && candidates[0] == L"hydroxyl", "candidates from the hook");
    molecule.SetFunctionalGroup(candidates[0]);
    molecule.ClearAllAtomSelections();
}

void checkRestored(InstalledHostMolecule& molecule, const CString& stored) {
    InstalledHostMolecule restored;
    restored.ParseCompressedString(stored);
    check(restored.GetNumAtoms() == 3, "restored atoms");
    check(restored.GetNumBonds() == 2, "restored bonds");
    Array<int> atoms;
    molecule.GetAtomsForFuncGroup(7, 0, atoms);
    restored.AddNewMethod(7, molecule.GetMethodNameAt(0));
    restored.SetAtomsForFuncGroup(7, L"hydroxyl", atoms);
    Array<CString> names;
    restored.GetFuncGroupsForMethod(7, names);
    check(names.GetSize() == 1 && names[0] == L"hydroxyl", "restored group");
}

#ifdef HOST_WITH_UI
void checkUi(InstalledHostMolecule& molecule) {
    molstruct::CDialogMolGroup dialog(molecule, nullptr);
    molstruct::CDialogGroupAndNumber sheet(L"Groups", &molecule, true, true, nullptr, 0);
    check(molecule.GetNumAtoms() == 3, "dialogs leave the molecule alone until run");
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef HOST_WITH_UI
    QApplication app(argc, argv);
#else
    (void)argc;
    (void)argv;
#endif
    InstalledHostMolecule molecule;
    molecule.ParseLines(kEthanol);
    check(molecule.GetNumAtoms() == 3, "atoms parsed");
    check(molecule.GetFormula() == L"C2H6O", "formula");
    check(molecule.GetMolWt() > 46.0 && molecule.GetMolWt() < 46.1, "weight");

    defineGroup(molecule);
    Array<CString> names;
    molecule.GetFuncGroupsForMethod(7, names);
    check(names.GetSize() == 1, "one group");

    const CString stored = molecule.GetCompressedMolfileString();
    molstruct::CompressedString probe(stored);
    check(probe.IsCompressed(), "compressed form");
    checkRestored(molecule, stored);
#ifdef HOST_WITH_UI
    checkUi(molecule);
#endif
    if (failures == 0) {
        std::printf("molstruct host: all checks passed\n");
    }
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
