// Reads arbitrary bytes as a SMARTS pattern; a pattern that parses is matched against a small
// fixed molecule (a phenol with an aminoethyl chain and a chloride ion) for all, unique and first
// matches.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "molstruct/model/molecule.h"
#include "molstruct/search/molecule_view.h"
#include "molstruct/search/smarts_parser.h"
#include "molstruct/search/substructure_matcher.h"

namespace {

constexpr const wchar_t* kMolfile =
    L"tyramine\n  fuzz\n\n"
    L" 11 10  0  0  0  0  0  0  0  0999 V2000\n"
    L"    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    L"    1.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    L"    2.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    L"    3.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    L"    4.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    L"    5.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    L"    6.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    L"    7.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    L"    8.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    L"    9.0000    0.0000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0\n"
    L"   10.0000    0.0000    0.0000 Cl  0  5  0  0  0  0  0  0  0  0  0  0\n"
    L"  1  2  2  0\n  2  3  1  0\n  3  4  2  0\n  4  5  1  0\n  5  6  2  0\n"
    L"  6  1  1  0\n  1  7  1  0\n  4  8  1  0\n  8  9  1  0\n  9 10  1  0\n"
    L"M  END\n";

std::unique_ptr<molstruct::CMolecule> Parsed() {
    auto molecule = std::make_unique<molstruct::CMolecule>();
    molecule->ParseLines(molstruct::CString(kMolfile));
    return molecule;
}

const molstruct::MoleculeView& Molecule() {
    static const std::unique_ptr<molstruct::CMolecule> molecule = Parsed();
    static const molstruct::MoleculeView view(*molecule);
    return view;
}

constexpr std::size_t kLimit = 200;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const molstruct::SubstructureMatcher matcher(text);
        const molstruct::MoleculeView& molecule = Molecule();
        const auto all = matcher.FindAll(molecule, molstruct::MatchOptions{false, kLimit});
        const auto unique = matcher.FindAll(molecule, molstruct::MatchOptions{true, kLimit});
        const auto first = matcher.FindFirst(molecule);
        // Unique matches are a subset of all of them, and a first one exists when any does.
        if (first.has_value() == all.empty() ||
            (all.size() < kLimit && unique.size() > all.size())) {
            __builtin_trap();
        }
    } catch (const molstruct::SmartsSyntaxError&) {
    }
    return 0;
}
