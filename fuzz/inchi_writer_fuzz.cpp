// Builds small molecule tables from arbitrary bytes and writes their InChI: errors, never crashes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "molstruct/io/inchi.h"

namespace {

// The bytes, one at a time; zero once they run out.
class ByteReader {
  public:
    ByteReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    int Next() { return m_at < m_size ? m_data[m_at++] : 0; }
    bool Done() const { return m_at >= m_size; }

  private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

molstruct::TableAtom AtomOf(ByteReader& bytes) {
    static constexpr std::array<const char*, 14> kSymbols = {"C", "N", "O", "H",  "D",  "T", "Cl",
                                                             "S", "P", "B", "Fe", "Xx", "*", ""};
    molstruct::TableAtom atom;
    atom.symbol = kSymbols[static_cast<std::size_t>(bytes.Next()) % kSymbols.size()];
    atom.charge = bytes.Next() % 9 - 4;
    atom.massNumber = bytes.Next() % 4 == 0 ? bytes.Next() * 2 : 0;
    atom.radical = bytes.Next() % 5;
    atom.hydrogens = bytes.Next() % 7 - 1;
    atom.valence = bytes.Next() % 10 - 1;
    atom.x = (bytes.Next() - 128) / 16.0;
    atom.y = (bytes.Next() - 128) / 16.0;
    atom.z = bytes.Next() % 3 == 0 ? (bytes.Next() - 128) / 16.0 : 0.0;
    return atom;
}

molstruct::TableBond BondOf(ByteReader& bytes, int atoms) {
    molstruct::TableBond bond;
    bond.atom1 = bytes.Next() % (atoms + 1);  // one past the end now and then
    bond.atom2 = bytes.Next() % (atoms + 1);
    bond.type = bytes.Next() % 5 + 1;
    bond.stereo = static_cast<molstruct::StereoMark>(bytes.Next() % 5);
    return bond;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader bytes(data, size);
    molstruct::MoleculeTable table;
    table.hasCoordinates = bytes.Next() % 2 == 0;
    const int atoms = bytes.Next() % 16;
    for (int i = 0; i < atoms; ++i) {
        table.atoms.push_back(AtomOf(bytes));
    }
    while (!bytes.Done() && table.bonds.size() < 40) {
        table.bonds.push_back(BondOf(bytes, atoms));
    }
    const molstruct::io::InchiResult written = molstruct::io::InchiOf(table);
    if (written.error.empty() &&
        (written.inchi.rfind("InChI=1S/", 0) != 0 || written.key.size() != 27)) {
        __builtin_trap();
    }
    return 0;
}
