// One drawing pass per molecule through the QPainter context into a 400 x 300 QImage, over
// the PubChem records in tests/data.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "bench_application.h"
#include "molstruct/model/molecule.h"
#include "molstruct/platform/qt/painter_dc.h"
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

void DrawImage(benchmark::State& state) {
    bench::EnsureApplication();
    const auto& molecules = Molecules();
    if (molecules.empty()) {
        state.SkipWithError("no molecules in tests/data/pubchem.200.sdf");
        return;
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::size_t next = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        CPainterDC dc(&painter);
        dc.SetMapMode(MM_HIMETRIC);
        CRect rect(0, 0, kWidth, kHeight);
        dc.DPtoLP(&rect);
        dc.SetMapMode(MM_TEXT);
        molecules[next]->Draw(&dc, rect, RGB(255, 255, 255));
        next = (next + 1) % molecules.size();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(DrawImage);

}  // namespace
