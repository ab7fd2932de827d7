// ParseLines over the molfiles of an SD file of 200 PubChem compounds, and over 44 records of
// the shared SD files, each in V2000 and converted to V3000.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/codepage.h"
#include "molstruct/platform/file_reader.h"

namespace {

// The converted records are test fixtures.
const std::string kTestData = std::string(MOLSTRUCT_BENCH_DATA_DIR) + "/../../tests/data";

// The molfile of each record: its text up to and including the first "M  END" line.
std::vector<molstruct::CString> LoadMolfiles(const std::string& path) {
    std::string bytes;
    molstruct::ReadWholeFile(path, bytes);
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

void ParseAll(benchmark::State& state, const std::string& path) {
    const std::vector<molstruct::CString> molfiles = LoadMolfiles(path);
    if (molfiles.empty()) {
        state.SkipWithError(("no molfiles in " + path).c_str());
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
    ParseAll(state, std::string(MOLSTRUCT_BENCH_DATA_DIR) + "/pubchem.200.sdf");
}
BENCHMARK(BM_ParseLines)->Unit(benchmark::kMillisecond);

void BM_ParseLinesRecordsV2000(benchmark::State& state) {
    ParseAll(state, kTestData + "/v3000_records_v2000.sdf");
}
BENCHMARK(BM_ParseLinesRecordsV2000)->Unit(benchmark::kMicrosecond);

void BM_ParseLinesRecordsV3000(benchmark::State& state) {
    ParseAll(state, kTestData + "/v3000_records_v3000.sdf");
}
BENCHMARK(BM_ParseLinesRecordsV3000)->Unit(benchmark::kMicrosecond);

}  // namespace
