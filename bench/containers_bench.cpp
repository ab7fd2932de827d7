// Containers: the array, the list with its lazy index, and the ordered map.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "molstruct/containers/array.h"
#include "molstruct/containers/hash.h"
#include "molstruct/containers/list.h"

namespace {

using molstruct::Array;
using molstruct::Hash;
using molstruct::List;
using molstruct::MultiHash;

void ArrayAdd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Array<int> a;
        for (int i = 0; i < n; ++i) {
            a.Add(i);
        }
        benchmark::DoNotOptimize(a[n - 1]);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(ArrayAdd)->Arg(50)->Arg(500);

void ListAppendThenIndex(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        List<int> list;
        for (int i = 0; i < n; ++i) {
            list.Add(i);
        }
        long sum = 0;
        for (int i = 0; i < n; ++i) {
            sum += list.GetAt(i);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(ListAppendThenIndex)->Arg(50)->Arg(500);

std::vector<int> ShuffledKeys(int n) {
    std::vector<int> keys(static_cast<std::size_t>(n));
    std::iota(keys.begin(), keys.end(), 0);
    std::mt19937 random(1);
    std::shuffle(keys.begin(), keys.end(), random);
    return keys;
}

void HashInsertShuffled(benchmark::State& state) {
    const std::vector<int> keys = ShuffledKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Hash<int, int> map;
        for (const int k : keys) {
            map[k] = k;
        }
        benchmark::DoNotOptimize(map.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(HashInsertShuffled)->Arg(50)->Arg(1000);

void HashInsertAscendingThenReadByPosition(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Hash<int, int> map;
        for (int k = 0; k < n; ++k) {
            map[k] = k;
        }
        long sum = 0;
        for (int i = 0; i < n; ++i) {
            sum += map.GetValueAt(i);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(HashInsertAscendingThenReadByPosition)->Arg(50)->Arg(1000);

void HashLookup(benchmark::State& state) {
    const std::vector<int> keys = ShuffledKeys(1000);
    Hash<int, int> map;
    for (const int k : keys) {
        map[k] = k;
    }
    for (auto _ : state) {
        long hits = 0;
        for (const int k : keys) {
            int v = 0;
            hits += map.Lookup(k, v) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(HashLookup);

void MultiHashInsertEqualKeys(benchmark::State& state) {
    for (auto _ : state) {
        MultiHash<int, int> map;
        for (int i = 0; i < 200; ++i) {
            map[i % 4] = i;
        }
        benchmark::DoNotOptimize(map.GetValueAt(0));
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(MultiHashInsertEqualKeys);

}  // namespace
