#pragma once

// The molfiles of an SD file for the benchmarks: each record's text up to and including its
// "M  END" line (the data items that follow the end line are no part of the molfile).

#include <memory>
#include <string>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/codepage.h"
#include "molstruct/platform/file_reader.h"

namespace molstruct::bench {

inline std::vector<std::string> MolfilesOf(const std::string& path) {
    std::vector<std::string> molfiles;
    std::string bytes;
    ReadWholeFile(path, bytes);
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find("$$$$", start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        std::string record = bytes.substr(start, end - start);
        const std::size_t endLine = record.find("M  END");
        if (endLine != std::string::npos) {
            record.resize(endLine + 6);
        }
        molfiles.push_back(std::move(record));
        start = bytes.find('\n', end);
        start = start == std::string::npos ? bytes.size() : start + 1;
    }
    return molfiles;
}

// The molecules of an SD file that parse, each in its own object.
inline std::vector<std::unique_ptr<CMolecule>> ParsedMoleculesOf(const std::string& path) {
    std::vector<std::unique_ptr<CMolecule>> parsed;
    for (const std::string& molfile : MolfilesOf(path)) {
        auto molecule = std::make_unique<CMolecule>();
        molecule->ParseLines(CString(WidenFromCodePage(molfile)));
        if (molecule->GetNumAtoms() > 0) {
            parsed.push_back(std::move(molecule));
        }
    }
    return parsed;
}

}  // namespace molstruct::bench
