#pragma once

// The records of functional_groups_rdkit.txt (written by tests/data/make_functional_groups.py):
// per SD record RDKit's aromatic atoms and bonds and the groups of its reading of the rules.

#include <sstream>
#include <string>
#include <vector>

#include "support/test_data.h"

namespace molstruct::testing {

struct ExpectedGroup {
    std::vector<int> atoms;
    std::vector<int> environment;
    std::string rdkitType;
};

struct ExpectedRecord {
    std::string file;
    int index = 0;
    std::vector<int> aromaticAtoms;
    std::vector<int> aromaticBonds;
    std::vector<ExpectedGroup> groups;
};

inline std::vector<int> IndexList(const std::string& text) {
    std::istringstream in(text);
    std::vector<int> values;
    int value = 0;
    while (in >> value) {
        values.push_back(value);
    }
    return values;
}

inline std::vector<ExpectedRecord> RdkitGroupRecords() {
    std::istringstream in(ReadDataFile("functional_groups_rdkit.txt"));
    std::vector<ExpectedRecord> records;
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 2 || line[0] == '#') {
            continue;
        }
        const std::string rest = line.substr(2);
        if (line[0] == 'R') {
            ExpectedRecord record;
            std::istringstream fields(rest);
            fields >> record.file >> record.index;
            records.push_back(record);
        } else if (records.empty()) {
            continue;
        } else if (line[0] == 'A') {
            records.back().aromaticAtoms = IndexList(rest);
        } else if (line[0] == 'B') {
            records.back().aromaticBonds = IndexList(rest);
        } else if (line[0] == 'G') {
            const std::size_t tab1 = rest.find('\t');
            const std::size_t tab2 = rest.find('\t', tab1 + 1);
            records.back().groups.push_back({IndexList(rest.substr(0, tab1)),
                                             IndexList(rest.substr(tab1 + 1, tab2 - tab1 - 1)),
                                             rest.substr(tab2 + 1)});
        }
    }
    return records;
}

// Flags of the given length set at the indices.
inline std::vector<bool> FlagsAt(const std::vector<int>& indices, int count) {
    std::vector<bool> flags(static_cast<std::size_t>(count), false);
    for (const int index : indices) {
        if (index >= 0 && index < count) {
            flags[static_cast<std::size_t>(index)] = true;
        }
    }
    return flags;
}

}  // namespace molstruct::testing
