// One paint of the studio's view (800 x 600 pixels, the groups of a method shown) in either
// drawing style, over the PubChem records in tests/data with their detected groups in the
// method.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "bench_application.h"
#include "molstruct/groups/functional_group_finder.h"
#include "molstruct/platform/qt/painter_dc.h"
#include "structure_drawing.h"
#include "support/sd_records.h"

namespace {

using namespace molstruct;
using molstruct::studio::DrawingStyle;
using molstruct::studio::ViewMode;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr long kMethod = 1;

// The records with their detected groups in one method.
const std::vector<std::unique_ptr<CMolecule>>& Molecules() {
    static const std::vector<std::unique_ptr<CMolecule>> molecules = [] {
        std::vector<std::unique_ptr<CMolecule>> parsed =
            testing::ParsedMolecules("pubchem.200.sdf");
        for (const std::unique_ptr<CMolecule>& molecule : parsed) {
            molecule->AddNewMethod(kMethod, L"Classes");
            for (const FunctionalGroup& group : DetectFunctionalGroups(*molecule)) {
                Array<int> atoms;
                for (const int atom : group.atoms) {
                    atoms.Add(atom);
                }
                molecule->SetAtomsForFuncGroup(
                    kMethod, group.name.IsEmpty() ? group.type : group.name, atoms);
            }
        }
        return parsed;
    }();
    return molecules;
}

void PaintView(benchmark::State& state, DrawingStyle style) {
    bench::EnsureApplication();
    const auto& molecules = Molecules();
    if (molecules.empty()) {
        state.SkipWithError("no molecules in tests/data/pubchem.200.sdf");
        return;
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const ViewMode mode{ViewMode::Kind::Groups, kMethod};
    std::size_t next = 0;
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        CPainterDC dc(&painter, 96, 96, CSize(kWidth, kHeight));
        studio::DrawStructure(*molecules[next], dc, kWidth, kHeight, mode, style);
        next = (next + 1) % molecules.size();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void PaintClassicView(benchmark::State& state) {
    PaintView(state, DrawingStyle::Classic);
}
void PaintModernView(benchmark::State& state) {
    PaintView(state, DrawingStyle::Modern);
}
BENCHMARK(PaintClassicView);
BENCHMARK(PaintModernView);

}  // namespace
