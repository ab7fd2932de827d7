// Builds graphs of up to 64 atoms from arbitrary bytes, sparse or dense (a bond per byte pair,
// repeated bonds and bonds of an atom to itself included), and holds GetRings to its work budget:
// it must spend no more than the budget, be cut only when all of it is spent, give the
// same rings for the same budget every time, and keep the rings of a complete search when the
// budget grows.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "molstruct/containers/array.h"
#include "molstruct/containers/hash.h"
#include "molstruct/model/molecule.h"
#include "molstruct/platform/codepage.h"
#include "molstruct/platform/message.h"

namespace {

using molstruct::Array;
using molstruct::CMolecule;
using molstruct::Hash;

constexpr int kMaxAtoms = 64;
constexpr int kMaxBonds = 400;
constexpr std::int64_t kBudget = 20000;

const bool g_quiet = [] {
    molstruct::SetMessageSink([](const molstruct::CString&, unsigned, unsigned) { return 1; });
    return true;
}();

std::string Molfile(const std::uint8_t* data, std::size_t size) {
    const int atoms = size > 0 ? 1 + data[0] % kMaxAtoms : 1;
    std::vector<std::pair<int, int>> bonds;
    for (std::size_t i = 1; i + 1 < size && bonds.size() < kMaxBonds; i += 2) {
        bonds.emplace_back(1 + data[i] % atoms, 1 + data[i + 1] % atoms);
    }
    char line[96];
    std::string text = "fuzz\n  molstruct\n\n";
    std::snprintf(line, sizeof line, "%3d%3d  0  0  0  0  0  0  0  0999 V2000\n", atoms,
                  static_cast<int>(bonds.size()));
    text += line;
    for (int i = 0; i < atoms; ++i) {
        std::snprintf(line, sizeof line, "%10.4f%10.4f%10.4f C   0  0  0  0  0  0  0  0\n", i * 1.0,
                      (i % 7) * 1.0, 0.0);
        text += line;
    }
    for (const auto& [a, b] : bonds) {
        std::snprintf(line, sizeof line, "%3d%3d  1  0\n", a, b);
        text += line;
    }
    return text + "M  END\n";
}

std::vector<std::vector<int>> Rings(CMolecule& molecule, std::int64_t budget) {
    CMolecule::SetRingSearchBudget(budget);
    Hash<int, Array<int>> rings;
    molecule.GetRings(rings);
    std::vector<std::vector<int>> lists;
    for (int n = 0; n < rings.GetCount(); ++n) {
        const Array<int>& ring = rings.GetValueAt(n);
        lists.emplace_back(ring.begin(), ring.end());
    }
    return lists;
}

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "ring budget broken: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CMolecule molecule;
    molecule.ParseLines(molstruct::CString(molstruct::WidenFromCodePage(Molfile(data, size))));
    const auto first = Rings(molecule, kBudget);
    const CMolecule::RingSearchStatus status = CMolecule::GetLastRingSearchStatus();
    Require(status.budget == kBudget, "the status names another budget");
    Require(status.work <= kBudget, "more work than the budget");
    Require(status.complete || status.work == kBudget, "cut before the budget was spent");
    Require(Rings(molecule, kBudget) == first, "the same budget gave other rings");
    const auto larger = Rings(molecule, 4 * kBudget);
    if (status.complete) {
        Require(CMolecule::AreLastRingsComplete(), "a larger budget did not complete");
        Require(larger == first, "a larger budget changed complete rings");
    }
    return 0;
}
