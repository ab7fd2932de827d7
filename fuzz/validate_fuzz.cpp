// Feeds arbitrary bytes to the molfile validation: it never fails, and a text it finds no
// error in is one the parser reads.
#include <cstddef>
#include <cstdint>
#include <string>

#include "molstruct/model/molecule.h"
#include "molstruct/model/molfile_validation.h"
#include "molstruct/platform/codepage.h"
#include "molstruct/platform/message.h"

namespace {

// Messages are part of normal operation here; keep them off the output.
const bool g_quiet = [] {
    molstruct::SetMessageSink([](const molstruct::CString&, unsigned, unsigned) { return 1; });
    return true;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace molstruct;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CString text(WidenFromCodePage(bytes));
    const std::vector<MolfileProblem> problems = ValidateMolfile(text.View());
    for (const MolfileProblem& problem : problems) {
        if (problem.line < 1 || problem.column < 0 || problem.message.IsEmpty()) {
            __builtin_trap();
        }
    }
    if (!HasMolfileErrors(problems)) {
        CMolecule molecule;
        molecule.ParseLines(text);
        if (molecule.GetNumAtoms() == 0) {
            __builtin_trap();
        }
    }
    return 0;
}
