// One drawing pass per molecule into an SVG context of 400 x 300 pixels, over the PubChem
// records in bench/data.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/codepage.h"
#include "molstruct/platform/file_reader.h"
#include "molstruct/platform/svg/svg_dc.h"

namespace {

using namespace molstruct;

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// The molfiles of an SD file, parsed.
const std::vector<std::unique_ptr<CMolecule>>& Molecules() {
    static const std::vector<std::unique_ptr<CMolecule>> molecules = [] {
        std::vector<std::unique_ptr<CMolecule>> parsed;
        std::string bytes;
        ReadWholeFile(MOLSTRUCT_BENCH_DATA_DIR "/pubchem.200.sdf", bytes);
        std::size_t start = 0;
        while (start < bytes.size()) {
            std::size_t end = bytes.find("$$$$", start);
            if (end == std::string::npos) {
                end = bytes.size();
            }
            // The molfile ends at its end line; the data items of the SD record follow it.
            std::string record = bytes.substr(start, end - start);
            const std::size_t endLine = record.find("M  END");
            if (endLine != std::string::npos) {
                record.resize(endLine + 6);
            }
            start = bytes.find('\n', end);
            start = start == std::string::npos ? bytes.size() : start + 1;
            auto molecule = std::make_unique<CMolecule>();
            molecule->ParseLines(CString(WidenFromCodePage(record)));
            if (molecule->GetNumAtoms() > 0) {
                parsed.push_back(std::move(molecule));
            }
        }
        return parsed;
    }();
    return molecules;
}

CRect LogicalRect(CDC& dc) {
    const int previous = dc.SetMapMode(MM_HIMETRIC);
    CRect rect(0, 0, kWidth, kHeight);
    dc.DPtoLP(&rect);
    dc.SetMapMode(previous);
    return rect;
}

void DrawSvg(benchmark::State& state) {
    const auto& molecules = Molecules();
    if (molecules.empty()) {
        state.SkipWithError("no molecules in bench/data/pubchem.200.sdf");
        return;
    }
    std::size_t next = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        CSvgDC dc(kWidth, kHeight);
        molecules[next]->Draw(&dc, LogicalRect(dc), RGB(255, 255, 255));
        const std::string document = dc.GetDocument();
        bytes += document.size();
        benchmark::DoNotOptimize(document.data());
        next = (next + 1) % molecules.size();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["molecules"] = static_cast<double>(molecules.size());
}
BENCHMARK(DrawSvg);

}  // namespace
