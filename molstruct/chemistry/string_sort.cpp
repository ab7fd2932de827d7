#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "molstruct/model/molecule.h"

namespace molstruct {
namespace {

// The order in which the constituents of binary compounds are written.
constexpr const wchar_t* kElementSequence[] = {L"B", L"Si", L"C",  L"Sb", L"As", L"P",
                                               L"N", L"H",  L"Te", L"Se", L"S",  L"At",
                                               L"I", L"Br", L"Cl", L"O",  L"F"};
constexpr int kSequenceLength = static_cast<int>(std::size(kElementSequence));

// The element symbol of an entry such as Cl2, O or N3: one letter when a digit follows it,
// else two. An empty entry has the empty symbol.
CString SymbolOf(const CString& entry) {
    const CString padded = entry + L"1";
    if (padded.GetLength() < 2) {
        return CString();
    }
    const wchar_t second = padded.GetAt(1);
    return second >= L'0' && second <= L'9' ? entry.Left(1) : entry.Left(2);
}

// Position in the element sequence; symbols outside it rank after all of them.
int SequenceRank(const CString& symbol) {
    for (int i = 0; i < kSequenceLength; ++i) {
        if (symbol == kElementSequence[i]) {
            return i;
        }
    }
    return kSequenceLength;
}

}  // namespace

// Ascending, comparing the lower-case forms of the letters; entries that compare equal keep
// their order, so the order is that of an exchange sort with the same comparison.
void CMolecule::SortStringArray(CStringArray& list) {
    std::vector<CString> entries;
    entries.reserve(static_cast<std::size_t>(list.GetSize()));
    for (int i = 0; i < list.GetSize(); ++i) {
        entries.push_back(std::move(list.ElementAt(i)));
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    for (int i = 0; i < list.GetSize(); ++i) {
        list.ElementAt(i) = std::move(entries[static_cast<std::size_t>(i)]);
    }
}

// Puts the first two entries in element-sequence order; a list of fewer than two entries raises
// CInvalidArgException, as indexing it would.
void CMolecule::SortStringArray216(CStringArray& list) {
    const CString first = list.GetAt(0);
    const CString second = list.GetAt(1);
    if (SequenceRank(SymbolOf(second)) < SequenceRank(SymbolOf(first))) {
        list.SetAt(0, second);
        list.SetAt(1, first);
    }
}

}  // namespace molstruct
