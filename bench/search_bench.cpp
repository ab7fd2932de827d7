// Screening pubchem.200.sdf (the copy in tests/data) with a few SMARTS patterns: has each record
// a match of each pattern. Three costs: matching alone (views built beforehand), matching with
// the per-molecule perception of aromaticity and rings, and the whole path from molfile text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "molstruct/chemistry/aromaticity.h"
#include "molstruct/search/molecule_view.h"
#include "molstruct/search/substructure_matcher.h"
#include "support/sd_records.h"

namespace {

using molstruct::CMolecule;
using molstruct::MoleculeView;
using molstruct::SubstructureMatcher;

const char* const kPatterns[] = {"c1ccccc1",   "[CX3](=O)[OX2H1]", "[NX3;H2,H1;!$(NC=O)]",
                                 "[$([OH]c)]", "[#6]~[#7]~[#6]=O", "[R2]"};

const std::vector<SubstructureMatcher>& Matchers() {
    static const std::vector<SubstructureMatcher> matchers = [] {
        std::vector<SubstructureMatcher> all;
        for (const char* pattern : kPatterns) {
            all.emplace_back(pattern);
        }
        return all;
    }();
    return matchers;
}

int Screen(const MoleculeView& view) {
    int hits = 0;
    for (const SubstructureMatcher& matcher : Matchers()) {
        hits += matcher.HasMatch(view) ? 1 : 0;
    }
    return hits;
}

void SetRecords(benchmark::State& state, std::size_t records) {
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records));
}

void BM_ScreenMatchingOnly(benchmark::State& state) {
    auto molecules = molstruct::testing::ParsedMolecules("pubchem.200.sdf");
    molstruct::AromaticityPerceiver perceiver;
    std::vector<MoleculeView> views;
    for (auto& molecule : molecules) {
        views.emplace_back(*molecule, perceiver);
    }
    for (auto _ : state) {
        for (const MoleculeView& view : views) {
            benchmark::DoNotOptimize(Screen(view));
        }
    }
    SetRecords(state, views.size());
}
BENCHMARK(BM_ScreenMatchingOnly);

void BM_ScreenWithPerception(benchmark::State& state) {
    auto molecules = molstruct::testing::ParsedMolecules("pubchem.200.sdf");
    molstruct::AromaticityPerceiver perceiver;
    for (auto _ : state) {
        for (auto& molecule : molecules) {
            benchmark::DoNotOptimize(Screen(MoleculeView(*molecule, perceiver)));
        }
    }
    SetRecords(state, molecules.size());
}
BENCHMARK(BM_ScreenWithPerception);

void BM_ScreenFromMolfileText(benchmark::State& state) {
    const std::vector<std::wstring> molfiles = molstruct::testing::SdMolfiles("pubchem.200.sdf");
    molstruct::AromaticityPerceiver perceiver;
    for (auto _ : state) {
        for (const std::wstring& text : molfiles) {
            CMolecule molecule;
            molecule.ParseLines(molstruct::CString(text));
            benchmark::DoNotOptimize(Screen(MoleculeView(molecule, perceiver)));
        }
    }
    SetRecords(state, molfiles.size());
}
BENCHMARK(BM_ScreenFromMolfileText);

}  // namespace
