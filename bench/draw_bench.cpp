// One drawing pass per molecule into an SVG context of 400 x 300 pixels, over the PubChem
// records in tests/data.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/svg/svg_dc.h"
#include "support/sd_records.h"

namespace {

using namespace molstruct;

constexpr int kWidth = 400;
constexpr int kHeight = 300;

const std::vector<std::unique_ptr<CMolecule>>& Molecules() {
    static const std::vector<std::unique_ptr<CMolecule>> molecules =
        testing::ParsedMolecules("pubchem.200.sdf");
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
        state.SkipWithError("no molecules in tests/data/pubchem.200.sdf");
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
