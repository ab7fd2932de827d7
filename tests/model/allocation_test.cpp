// Parsing allocates per record, never per line, field or character: counted through the global
// allocation functions of this test program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "model/molfile_builder.h"
#include "molstruct/model/molecule.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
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

}  // namespace
}  // namespace molstruct
