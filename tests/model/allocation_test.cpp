// Parsing allocates per record, never per line, field or character, and holds memory in
// proportion to its text, not to its lines: counted through the global
// allocation functions of this test program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "molstruct/model/molecule.h"
#include "support/molfile_builder.h"
#include "support/test_data.h"

namespace {

std::atomic<long> g_allocations{0};
// Bytes held through operator new, and the most held since the last reset of the peak.
std::atomic<long long> g_liveBytes{0};
std::atomic<long long> g_peakBytes{0};

// Each block starts with its size, so that unsized deletes can count it off.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void CountIn(long long size) {
    const long long live = g_liveBytes.fetch_add(size, std::memory_order_relaxed) + size;
    long long peak = g_peakBytes.load(std::memory_order_relaxed);
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live)) {
    }
}

void Release(void* p) noexcept {
    if (p == nullptr) {
        return;
    }
    char* block = static_cast<char*>(p) - kHeader;
    std::size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    g_liveBytes.fetch_sub(static_cast<long long>(size), std::memory_order_relaxed);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size + kHeader)) {
        std::memcpy(block, &size, sizeof size);
        CountIn(static_cast<long long>(size));
        return static_cast<char*>(block) + kHeader;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}

namespace molstruct {
namespace {

// A chain of n carbons: n atom lines and n - 1 bond lines.
CString Chain(int n) {
    std::vector<testing::AtomSpec> atoms;
    std::vector<testing::BondSpec> bonds;
    for (int i = 0; i < n; ++i) {
        atoms.push_back(testing::AtomSpec{1.5 * i, -0.75 * (i % 2), i % 3 == 0 ? L"O" : L"C"});
        if (i > 0) {
            bonds.push_back(testing::BondSpec{i, i + 1, 1});
        }
    }
    return CString(testing::Molfile(atoms, bonds));
}

long AllocationsOfParse(CMolecule& molecule, const CString& text) {
    const long before = g_allocations.load();
    molecule.ParseLines(text);
    return g_allocations.load() - before;
}

TEST(AllocationTest, ParseAllocatesOncePerRecord) {
    const CString small = Chain(10);
    const CString large = Chain(110);
    {
        CMolecule first;
        AllocationsOfParse(first, large);  // first use of the periodic table and the locale
    }
    // A new molecule: 100 more atom lines and 100 more bond lines make the node storage grow
    // by a few blocks, plus a few buffers whose number does not depend on the lines.
    CMolecule smallMolecule;
    CMolecule largeMolecule;
    const long smallCount = AllocationsOfParse(smallMolecule, small);
    const long largeCount = AllocationsOfParse(largeMolecule, large);
    ASSERT_EQ(largeMolecule.GetNumAtoms(), 110);
    EXPECT_LE(largeCount - smallCount, 8) << smallCount << " then " << largeCount;

    // A molecule that has held a record as large allocates the same for both.
    const long smallAgain = AllocationsOfParse(largeMolecule, small);
    const long largeAgain = AllocationsOfParse(largeMolecule, large);
    ASSERT_EQ(largeMolecule.GetNumAtoms(), 110);
    EXPECT_EQ(largeAgain, smallAgain);
    EXPECT_LT(largeAgain, largeCount);
}

// The most bytes held during f beyond those held before it.
template <class F>
long long PeakBytesDuring(F&& f) {
    const long long before = g_liveBytes.load();
    g_peakBytes.store(before);
    f();
    return g_peakBytes.load() - before;
}

// A text of 16 MiB of line feeds, 16 M lines, plain or compressed: the molecule keeps two
// copies of it (its molfile text and that of its molfile object), and nothing on the way
// grows with the number of lines.
TEST(AllocationTest, HugeTextsTakeTwoCopiesOfThemselves) {
    constexpr std::size_t kLength = std::size_t{16} << 20;
    constexpr long long kTwoCopies = 2 * static_cast<long long>(kLength * sizeof(wchar_t));
    const CString lines(std::wstring(kLength, L'\n'));
    CMolecule plain;
    EXPECT_LT(PeakBytesDuring([&] { plain.ParseLines(lines); }), kTwoCopies + (1 << 20));

    std::wstring compressed = testing::ReadDataText("bz2_lines_16mib.txt");
    compressed.resize(compressed.find(L'\n'));
    CMolecule decompressed;
    EXPECT_LT(PeakBytesDuring([&] { decompressed.ParseCompressedString(CString(compressed)); }),
              kTwoCopies + (1 << 20));
    EXPECT_EQ(decompressed.GetNumAtoms(), 0);
}

}  // namespace
}  // namespace molstruct
