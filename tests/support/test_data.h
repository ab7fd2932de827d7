#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "molstruct/platform/codepage.h"

namespace molstruct::testing {

// The bytes of a fixture in tests/data.
inline std::string ReadDataFile(const std::string& name) {
    std::ifstream in(std::string(MOLSTRUCT_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A fixture as wide text, widened from the host code page.
inline std::wstring ReadDataText(const std::string& name) {
    return WidenFromCodePage(ReadDataFile(name));
}

}  // namespace molstruct::testing
