// Reads an SD file (plain or gzip) with the installed package and prints each record's number,
// name, formula and weight, one record a line.
#include <cstdio>
#include <exception>

#include "molstruct/molstruct.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: molstruct-read-sd FILE\n");
        return 2;
    }
    try {
        molstruct::io::SdFile file(argv[1]);
        molstruct::io::SdFileRecord record;
        while (file.Next(record)) {
            if (!record.valid) {
                std::printf("%d\t%s\tinvalid\n", record.number, record.name.c_str());
                continue;
            }
            const std::string formula =
                molstruct::io::ToUtf8(molstruct::GetHillFormula(record.molecule).View());
            std::printf("%d\t%s\t%s\t%.4f\n", record.number, record.name.c_str(), formula.c_str(),
                        molstruct::GetAverageMass(record.molecule));
        }
        if (!file.Failure().empty()) {
            std::fprintf(stderr, "%s\n", file.Failure().c_str());
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
