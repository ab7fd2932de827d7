// Functional-group detection over the SD files of tests/data (PubChem records and the
// benzodiazepines), with RDKit's aromaticity of each record as the given aromaticity (from the
// tests' fixture functional_groups_rdkit.txt). Parsing is outside the timed loop; items are
// molecules.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "groups/rdkit_groups_fixture.h"
#include "molstruct/groups/functional_group_finder.h"
#include "molstruct/model/molecule.h"
#include "support/sd_records.h"

namespace {

using molstruct::CMolecule;
using molstruct::CString;

struct Input {
    std::unique_ptr<CMolecule> molecule;
    std::vector<bool> aromaticAtoms;
    std::vector<bool> aromaticBonds;
};

const std::vector<Input>& Inputs(const std::string& file) {
    static std::map<std::string, std::vector<Input>> cache;
    std::vector<Input>& inputs = cache[file];
    if (inputs.empty()) {
        const std::vector<std::wstring> molfiles = molstruct::testing::SdMolfiles(file);
        for (const auto& record : molstruct::testing::RdkitGroupRecords()) {
            if (record.file != file) {
                continue;
            }
            Input input{std::make_unique<CMolecule>(), {}, {}};
            input.molecule->ParseLines(
                CString(molfiles.at(static_cast<std::size_t>(record.index))));
            input.aromaticAtoms =
                molstruct::testing::FlagsAt(record.aromaticAtoms, input.molecule->GetNumAtoms());
            input.aromaticBonds =
                molstruct::testing::FlagsAt(record.aromaticBonds, input.molecule->GetNumBonds());
            inputs.push_back(std::move(input));
        }
    }
    return inputs;
}

void BM_FindFunctionalGroups(benchmark::State& state, const std::string& file) {
    const std::vector<Input>& inputs = Inputs(file);
    std::size_t groups = 0;
    for (auto _ : state) {
        for (const Input& input : inputs) {
            const auto found = molstruct::FindFunctionalGroups(*input.molecule, input.aromaticAtoms,
                                                               input.aromaticBonds);
            groups += found.size();
            benchmark::DoNotOptimize(found.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(inputs.size()));
    state.counters["groups_per_molecule"] =
        static_cast<double>(groups) / static_cast<double>(state.iterations() * inputs.size());
}

BENCHMARK_CAPTURE(BM_FindFunctionalGroups, pubchem_200, std::string("pubchem.200.sdf"));
BENCHMARK_CAPTURE(BM_FindFunctionalGroups, bzr, std::string("bzr.sdf"));

}  // namespace
