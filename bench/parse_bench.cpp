// ParseLines and ValidateMolfile over the molfiles of an SD file of 200 PubChem compounds, and
// over 44 records of the shared SD files, each in V2000 and converted to V3000.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/model/molfile_validation.h"
#include "molstruct/platform/codepage.h"
#include "molstruct/platform/file_reader.h"
#include "support/sd_records.h"

namespace {

// The molfile of each record of an SD file of tests/data.
std::vector<molstruct::CString> LoadMolfiles(const std::string& name) {
    std::vector<molstruct::CString> molfiles;
    for (const std::wstring& molfile : molstruct::testing::SdMolfiles(name)) {
        molfiles.emplace_back(molfile);
    }
    return molfiles;
}

void ParseAll(benchmark::State& state, const std::string& name) {
    const std::vector<molstruct::CString> molfiles = LoadMolfiles(name);
    if (molfiles.empty()) {
        state.SkipWithError(("no molfiles in " + name).c_str());
        return;
    }
    molstruct::CMolecule molecule;
    std::int64_t atoms = 0;
    for (auto _ : state) {
        for (const molstruct::CString& molfile : molfiles) {
            molecule.ParseLines(molfile);
            atoms += molecule.GetNumAtoms();
        }
    }
    benchmark::DoNotOptimize(atoms);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(molfiles.size()));
    state.counters["molecules"] = static_cast<double>(molfiles.size());
}

void BM_ParseLines(benchmark::State& state) {
    ParseAll(state, "pubchem.200.sdf");
}
BENCHMARK(BM_ParseLines)->Unit(benchmark::kMillisecond);

void BM_ParseLinesRecordsV2000(benchmark::State& state) {
    ParseAll(state, "v3000_records_v2000.sdf");
}
BENCHMARK(BM_ParseLinesRecordsV2000)->Unit(benchmark::kMicrosecond);

void BM_ParseLinesRecordsV3000(benchmark::State& state) {
    ParseAll(state, "v3000_records_v3000.sdf");
}
BENCHMARK(BM_ParseLinesRecordsV3000)->Unit(benchmark::kMicrosecond);

// ValidateMolfile of each record; the problems found are counted so that none is skipped.
void ValidateAll(benchmark::State& state, const std::string& name) {
    const std::vector<molstruct::CString> molfiles = LoadMolfiles(name);
    if (molfiles.empty()) {
        state.SkipWithError(("no molfiles in " + name).c_str());
        return;
    }
    std::size_t problems = 0;
    for (auto _ : state) {
        for (const molstruct::CString& molfile : molfiles) {
            problems += molstruct::ValidateMolfile(molfile.View()).size();
        }
    }
    benchmark::DoNotOptimize(problems);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(molfiles.size()));
    state.counters["molecules"] = static_cast<double>(molfiles.size());
}

void BM_ValidateMolfile(benchmark::State& state) {
    ValidateAll(state, "pubchem.200.sdf");
}
BENCHMARK(BM_ValidateMolfile)->Unit(benchmark::kMillisecond);

void BM_ValidateMolfileRecordsV2000(benchmark::State& state) {
    ValidateAll(state, "v3000_records_v2000.sdf");
}
BENCHMARK(BM_ValidateMolfileRecordsV2000)->Unit(benchmark::kMicrosecond);

void BM_ValidateMolfileRecordsV3000(benchmark::State& state) {
    ValidateAll(state, "v3000_records_v3000.sdf");
}
BENCHMARK(BM_ValidateMolfileRecordsV3000)->Unit(benchmark::kMicrosecond);

}  // namespace
