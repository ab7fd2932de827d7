// ParseLines over the molfiles of an SD file of 200 PubChem compounds.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/codepage.h"
#include "molstruct/platform/file_reader.h"

namespace {

// The molfile of each record: its text up to and including the first "M  END" line.
std::vector<molstruct::CString> LoadMolfiles() {
    std::string bytes;
    molstruct::ReadWholeFile(std::string(MOLSTRUCT_BENCH_DATA_DIR) + "/pubchem.200.sdf", bytes);
    std::vector<molstruct::CString> molfiles;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\nM  END", start);
        if (end == std::string::npos) {
            break;
        }
        const std::size_t lineEnd = bytes.find('\n', end + 1);
        const std::size_t stop = lineEnd == std::string::npos ? bytes.size() : lineEnd + 1;
        molfiles.emplace_back(molstruct::WidenFromCodePage(bytes.substr(start, stop - start)));
        const std::size_t next = bytes.find("$$$$\n", stop);
        if (next == std::string::npos) {
            break;
        }
        start = next + 5;
    }
    return molfiles;
}

void BM_ParseLines(benchmark::State& state) {
    const std::vector<molstruct::CString> molfiles = LoadMolfiles();
    if (molfiles.empty()) {
        state.SkipWithError("no molfiles in bench/data/pubchem.200.sdf");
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
BENCHMARK(BM_ParseLines)->Unit(benchmark::kMillisecond);

}  // namespace
