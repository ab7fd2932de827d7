/*
 * Loads the rows of the expected-answers file into memory, one record per data line, for the tests
 * that compare against RDKit.
 */
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "support/test_data.h"

namespace molstruct::testing {

// One row of tests/data/smiles_expected.tsv.
struct SmilesCase {
    std::string smiles;
    std::string formula;         // RDKit's Hill formula
    std::string rdkitCanonical;  // RDKit's canonical SMILES
};

inline std::vector<SmilesCase> ReadSmilesCases() {
    std::istringstream lines(ReadDataFile("smiles_expected.tsv"));
    std::vector<SmilesCase> cases;
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // Three fields split at two tabs: for "CCO\tC2H6O\tCCO" the tabs are at 3 and 9, so the
        // formula is the 9 - 3 - 1 = 5 characters from 4.
        const std::size_t first = line.find('\t');
        const std::size_t second = line.find('\t', first + 1);
        cases.push_back({line.substr(0, first), line.substr(first + 1, second - first - 1),
                         line.substr(second + 1)});
    }
    return cases;
}

}  // namespace molstruct::testing
