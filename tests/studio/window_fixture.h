#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "main_window.h"
#include "studio_test_support.h"
#include "support/recording_sink.h"

namespace molstruct::studio::testing {

// Atoms of 4-pentanamidobenzamide (amide.mol), 0-based.
inline const std::vector<int> kAmideAnilide = {0, 2, 7};       // O=C-N of the chain
inline const std::vector<int> kAmideCarboxamide = {1, 3, 15};  // O=C-NH2 on the ring
inline const std::vector<int> kAmideRing = {9, 10, 11, 12, 13, 14};

inline std::vector<int> UserNumbersOf(CMolecule& molecule) {
    std::vector<int> numbers;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        numbers.push_back(molecule.GetAtomAt(i).GetUserNumber());
    }
    return numbers;
}

inline Array<int> AtomArray(const std::vector<int>& atoms) {
    Array<int> array;
    for (const int atom : atoms) {
        array.Add(atom);
    }
    return array;
}

// A studio window with its user-facing seams recorded: errors, the SD record picked (the
// second by default) and every discard confirmed. Its settings are in memory only.
class StudioFixture : public ::testing::Test {
  protected:
    StudioFixture() {
        window.SetErrorReporter([this](const QString& text) { errors.append(text); });
        window.SetRecordPicker([this](const std::vector<MolfileRecord>&) { return pick; });
        window.SetUnsavedChangesAsker([] { return QMessageBox::Discard; });
        window.resize(1000, 640);
    }

    StudioMolecule& Molecule() { return *window.Document().Molecule(); }

    ApplicationScope app;
    molstruct::testing::RecordingSink messages;
    MainWindow window{TestCatalog()};
    QStringList errors;
    int pick = 1;
};

}  // namespace molstruct::studio::testing
