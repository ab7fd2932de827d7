#pragma once

// The records of the SD files in tests/data, for the tests and the benchmarks.

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/codepage.h"

namespace molstruct::testing {

// The path of a file in tests/data.
inline std::string DataPath(const std::string& name) {
    return std::string(MOLSTRUCT_TEST_DATA_DIR) + "/" + name;
}

// The molfiles of an SD file in tests/data, each cut after its "M  END" line.
inline std::vector<std::wstring> SdMolfiles(const std::string& name) {
    std::ifstream in(DataPath(name), std::ios::binary);
    std::vector<std::wstring> molfiles;
    std::string record;
    bool ended = false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("$$$$", 0) == 0) {
            molfiles.push_back(WidenFromCodePage(record));
            record.clear();
            ended = false;
            continue;
        }
        if (!ended) {
            record += line + "\n";
            ended = line.rfind("M  END", 0) == 0;
        }
    }
    return molfiles;
}

// The molecules of the records of an SD file in tests/data that parse, each in its own object.
inline std::vector<std::unique_ptr<CMolecule>> ParsedMolecules(const std::string& name) {
    std::vector<std::unique_ptr<CMolecule>> parsed;
    for (const std::wstring& molfile : SdMolfiles(name)) {
        auto molecule = std::make_unique<CMolecule>();
        molecule->ParseLines(CString(molfile));
        if (molecule->GetNumAtoms() > 0) {
            parsed.push_back(std::move(molecule));
        }
    }
    return parsed;
}

}  // namespace molstruct::testing
