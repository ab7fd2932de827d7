// Copies the valid records of an SD file or molfile through MoleculeTableOf and the SD writer:
// sd_copy_tool IN OUT writes OUT, and OUT.numbers with the number of each copied record in IN.
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "molstruct/io/molecule_table_of.h"
#include "molstruct/io/sd_file.h"
#include "molstruct/io/sd_writer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sd_copy_tool IN OUT\n");
        return 2;
    }
    try {
        molstruct::io::SdFile file(argv[1]);
        molstruct::io::SdFileRecord record;
        std::string text;
        std::string numbers;
        while (file.Next(record)) {
            if (record.valid) {
                molstruct::io::AppendSdRecord(molstruct::io::MoleculeTableOf(record.molecule),
                                              record.data, text);
                numbers.append(std::to_string(record.number)).push_back('\n');
            }
        }
        if (!file.Failure().empty()) {
            std::fprintf(stderr, "%s\n", file.Failure().c_str());
            return 1;
        }
        std::ofstream(argv[2], std::ios::binary) << text;
        std::ofstream(std::string(argv[2]) + ".numbers", std::ios::binary) << numbers;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
