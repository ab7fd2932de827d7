// One drawing pass per molecule into an SVG context of 400 x 300 pixels: the classic drawing
// over the PubChem records in tests/data, and the modern depiction over each of the SD files
// there (copies of the shared ones), the document built each time; and the picture of a
// docking-like 3D record as molstruct draw makes it, laid out in 2D on every pass.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/svg/svg_dc.h"
#include "molstruct/render/depiction.h"
#include "molstruct/render/picture.h"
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

const char* const kModernFiles[] = {"pubchem.200.sdf", "bzr.sdf", "ertl_examples.sdf"};

// As molstruct draw does it: the background, then the molecule inside a 12-pixel margin.
void DrawModernSvg(benchmark::State& state) {
    const char* const file = kModernFiles[state.range(0)];
    const std::vector<std::unique_ptr<CMolecule>> molecules = testing::ParsedMolecules(file);
    if (molecules.empty()) {
        state.SkipWithError("no molecules in the file");
        return;
    }
    Depicter depicter;
    const DepictionOptions options;
    const CRect rect(12, 12, kWidth - 12, kHeight - 12);
    std::size_t next = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        CSvgDC dc(kWidth, kHeight);
        depicter.Draw(dc, *molecules[next], rect, options);
        const std::string document = dc.GetDocument();
        bytes += document.size();
        benchmark::DoNotOptimize(document.data());
        next = (next + 1) % molecules.size();
    }
    state.SetLabel(file);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["molecules"] = static_cast<double>(molecules.size());
}
BENCHMARK(DrawModernSvg)->DenseRange(0, 2);

// The default picture of tests/data/layout_3d_record.sdf: its 3D coordinates laid out in 2D and
// the hydrogens that carry nothing left out, each pass.
void DrawLaidOutSvg(benchmark::State& state) {
    std::vector<std::unique_ptr<CMolecule>> molecules =
        testing::ParsedMolecules("layout_3d_record.sdf");
    if (molecules.empty()) {
        state.SkipWithError("no molecule in tests/data/layout_3d_record.sdf");
        return;
    }
    PictureContent content;
    content.records.push_back({std::move(molecules[0]), CString()});
    const PictureOptions options;
    for (auto _ : state) {
        CSvgDC dc(options.width, options.height);
        DrawPicture(content, dc, options);
        const std::string document = dc.GetDocument();
        benchmark::DoNotOptimize(document.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(DrawLaidOutSvg);

}  // namespace
