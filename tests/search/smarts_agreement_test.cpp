// Agreement with RDKit's unique substructure match counts on the SD files of tests/data, against
// smarts_expected.tsv (made by make_smarts_expected.py). Every difference is printed; at least
// 99 % of the (record, pattern) pairs must agree.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "molstruct/search/molecule_view.h"
#include "molstruct/search/substructure_matcher.h"
#include "support/sd_records.h"

namespace molstruct::testing {
namespace {

struct ExpectedCounts {
    std::vector<std::string> patterns;
    // (file, record) -> counts in pattern order; empty where RDKit could not read the record
    std::map<std::pair<std::string, int>, std::vector<int>> counts;
};

std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, separator);) {
        fields.push_back(field);
    }
    return fields;
}

ExpectedCounts ReadExpected() {
    ExpectedCounts expected;
    std::ifstream in(DataPath("smarts_expected.tsv"));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::vector<std::string> fields = Split(line, '\t');
        if (fields.size() != 3) {
            ADD_FAILURE() << "malformed line: " << line;
            continue;
        }
        if (fields[0] == "pattern") {
            expected.patterns.push_back(fields[2]);
            continue;
        }
        std::vector<int> counts;
        if (fields[2] != "-") {
            for (const std::string& count : Split(fields[2], ',')) {
                counts.push_back(std::stoi(count));
            }
        }
        expected.counts[{fields[0], std::stoi(fields[1])}] = counts;
    }
    return expected;
}

TEST(SmartsAgreementTest, UniqueMatchCountsAgreeWithRdkitOnNinetyNinePercent) {
    const ExpectedCounts expected = ReadExpected();
    ASSERT_GE(expected.patterns.size(), 60u);
    std::vector<SubstructureMatcher> matchers;
    for (const std::string& pattern : expected.patterns) {
        matchers.emplace_back(pattern);
    }
    AromaticityPerceiver perceiver;
    int pairs = 0;
    int agreeing = 0;
    for (const char* file : {"pubchem.200.sdf", "ertl_examples.sdf", "named_groups.sdf",
                             "ring_systems.sdf", "bzr.sdf"}) {
        const auto molfiles = SdMolfiles(file);
        for (std::size_t i = 0; i < molfiles.size(); ++i) {
            const auto row = expected.counts.find({file, static_cast<int>(i)});
            ASSERT_NE(row, expected.counts.end()) << file << " " << i;
            if (row->second.empty()) {
                continue;
            }
            ASSERT_EQ(row->second.size(), matchers.size()) << file << " " << i;
            CMolecule molecule;
            molecule.ParseLines(CString(molfiles[i]));
            const MoleculeView view(molecule, perceiver);
            for (std::size_t p = 0; p < matchers.size(); ++p) {
                const int ours = static_cast<int>(matchers[p].FindAll(view).size());
                ++pairs;
                if (ours == row->second[p]) {
                    ++agreeing;
                } else {
                    std::printf("differs: %s record %zu pattern %s: ours %d, RDKit %d\n", file, i,
                                expected.patterns[p].c_str(), ours, row->second[p]);
                }
            }
        }
    }
    std::printf("%d of %d (record, pattern) pairs agree (%.2f %%)\n", agreeing, pairs,
                100.0 * agreeing / pairs);
    EXPECT_GE(agreeing * 100, pairs * 99);
}

}  // namespace
}  // namespace molstruct::testing
