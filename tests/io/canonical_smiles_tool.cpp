// Writes, for each SMILES read from standard input (one per line; "#" lines skipped), the line
// "SMILES<TAB>our canonical SMILES", for tests/data/check_smiles_agreement.py to compare with a
// peer toolkit. No test runs it.
#include <iostream>
#include <string>

#include "molstruct/io/smiles_reader.h"
#include "molstruct/io/smiles_writer.h"

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::string smiles = line.substr(0, line.find('\t'));
        if (smiles.empty() || smiles[0] == '#') {
            continue;
        }
        const molstruct::io::SmilesReadResult result = molstruct::io::ReadSmiles(smiles);
        std::cout << smiles << '\t'
                  << (result.ok() ? molstruct::io::CanonicalSmiles(result.table) : std::string())
                  << '\n';
    }
    return std::cout.good() ? 0 : 1;
}
