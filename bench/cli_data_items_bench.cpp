// Reading the data items of one record: the time grows with their number, not its square.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "molstruct/io/data_items.h"

namespace molstruct::cli {
namespace {

// count items "> <NAME_i>" with a one-line value; every name is met `repeats` times in a row.
std::string DataText(int count, int repeats) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "> <NAME_" + std::to_string(i / repeats) + ">\nvalue " + std::to_string(i) + "\n\n";
    }
    return text;
}

void BM_ReadDataItems(benchmark::State& state) {
    const std::string text = DataText(static_cast<int>(state.range(0)), 1);
    std::vector<io::DataItem> items;
    for (auto _ : state) {
        io::ReadDataItems(text, items);
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_ReadDataItems)->RangeMultiplier(10)->Range(10, 100000)->Unit(benchmark::kMillisecond);

// Half of the items repeat the name before them and are dropped.
void BM_ReadRepeatedDataItems(benchmark::State& state) {
    const std::string text = DataText(static_cast<int>(state.range(0)), 2);
    std::vector<io::DataItem> items;
    for (auto _ : state) {
        io::ReadDataItems(text, items);
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_ReadRepeatedDataItems)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace molstruct::cli
