/*
 * Element data comes from one constant table, and a map from symbol to table position is built on
 * first use. The symbol lookups go through IndexOf, which makes sure the map is filled and gives
 * -1 for an unknown symbol; the public getters turn that into 0. Questions by atomic number take
 * another path: GetGroup reads a separate array of groups, and IsMetal decides from the group with
 * a few exceptions. GetWeightOfCounts builds on GetWeight to sum a formula. The map and its
 * once-flag are the only state that changes.
 */
#include "molstruct/model/periodic_table.h"

#include <mutex>

namespace molstruct {

// Position is not atomic number minus 1: the table has gaps, so samarium (62) stands at index 60
// and radon (86) at 82. A new row also needs kElementCount raised, since the load loop runs to
// that count.
const ElementData PeriodicTable::s_elements[PeriodicTable::kElementCount] = {
    {1, "Hydrogen", "H", 1.008, 1},       {2, "Helium", "He", 4.003, 0},
    {3, "Lithium", "Li", 6.941, 1},       {4, "Beryllium", "Be", 9.012, 2},
    {5, "Boron", "B", 10.81, 3},          {6, "Carbon", "C", 12.01, 4},
    {7, "Nitrogen", "N", 14.01, 3},       {8, "Oxygen", "O", 16.0, 2},
    {9, "Fluorine", "F", 19.0, 1},        {10, "Neon", "Ne", 20.18, 0},
    {11, "Sodium", "Na", 22.99, 1},       {12, "Magnesium", "Mg", 24.31, 2},
    {13, "Aluminum", "Al", 26.98, 3},     {14, "Silicon", "Si", 28.09, 4},
    {15, "Phosphorus", "P", 30.97, 3},    {16, "Sulfur", "S", 32.07, 2},
    {17, "Chlorine", "Cl", 35.45, 1},     {18, "Argon", "Ar", 39.95, 0},
    {19, "Potassium", "K", 39.1, 1},      {20, "Calcium", "Ca", 40.08, 2},
    {21, "Scandium", "Sc", 44.96, 2},     {22, "Titanium", "Ti", 47.88, 2},
    {23, "Vanadium", "V", 50.94, 2},      {24, "Chromium", "Cr", 52.0, 2},
    {25, "Manganese", "Mn", 54.94, 2},    {26, "Iron", "Fe", 55.85, 2},
    {27, "Cobalt", "Co", 58.93, 2},       {28, "Nickel", "Ni", 58.69, 2},
    {29, "Copper", "Cu", 63.55, 2},       {30, "Zinc", "Zn", 65.39, 2},
    {31, "Gallium", "Ga", 69.72, 2},      {32, "Germanium", "Ge", 72.61, 2},
    {33, "Arsenic", "As", 74.92, 3},      {34, "Selenium", "Se", 78.96, 2},
    {35, "Bromine", "Br", 79.9, 1},       {36, "Krypton", "Kr", 83.8, 0},
    {37, "Rubidium", "Rb", 85.47, 1},     {38, "Strontium", "Sr", 87.62, 2},
    {39, "Yttrium", "Y", 88.91, 2},       {40, "Zirconium", "Zr", 91.22, 2},
    {41, "Niobium", "Nb", 92.91, 2},      {42, "Molybdenum", "Mo", 95.94, 2},
    {43, "Technetium", "Tc", 98.91, 2},   {44, "Ruthenium", "Ru", 101.1, 2},
    {45, "Rhodium", "Rh", 102.9, 2},      {46, "Palladium", "Pd", 106.4, 2},
    {47, "Silver", "Ag", 107.9, 2},       {48, "Cadmium", "Cd", 112.4, 2},
    {49, "Indium", "In", 114.8, 1},       {50, "Tin", "Sn", 118.7, 2},
    {51, "Antimony", "Sb", 121.8, 3},     {52, "Tellurium", "Te", 127.6, 2},
    {53, "Iodine", "I", 126.9, 1},        {54, "Xenon", "Xe", 131.3, 0},
    {55, "Cesium", "Cs", 132.9, 1},       {56, "Barium", "Ba", 137.3, 2},
    {57, "Lanthanum", "La", 138.9, 2},    {58, "Cerium", "Ce", 140.1, 2},
    {59, "Praseodymium", "Pr", 140.9, 2}, {60, "Neodymium", "Nd", 144.2, 2},
    {62, "Samarium", "Sm", 150.4, 2},     {63, "Europium", "Eu", 152.0, 2},
    {64, "Gadolinium", "Gd", 157.3, 2},   {65, "Terbium", "Tb", 158.9, 2},
    {66, "Dysprosium", "Dy", 162.5, 2},   {67, "Holmium", "Ho", 164.9, 2},
    {68, "Erbium", "Er", 167.3, 2},       {69, "Thulium", "Tm", 168.9, 2},
    {70, "Ytterbium", "Yb", 173.04, 2},   {71, "Lutetium", "Lu", 174.97, 2},
    {72, "Hafnium", "Hf", 178.5, 2},      {73, "Tantalum", "Ta", 180.9, 2},
    {74, "Tungsten", "W", 183.9, 2},      {75, "Rhenium", "Re", 186.2, 2},
    {76, "Osmium", "Os", 190.2, 2},       {77, "Iridium", "Ir", 192.2, 2},
    {78, "Platinum", "Pt", 195.1, 2},     {79, "Gold", "Au", 197.0, 2},
    {80, "Mercury", "Hg", 200.6, 2},      {81, "Thallium", "Tl", 204.4, 2},
    {82, "Lead", "Pb", 207.2, 2},         {83, "Bismuth", "Bi", 209.0, 3},
    {86, "Radon", "Rn", 222.0, 0},        {90, "Thorium", "Th", 232.0, 2},
    {91, "Protactinium", "Pa", 231.0, 2}, {92, "Uranium", "U", 238.0, 2},
    {93, "Neptunium", "Np", 237.0, 2},    {94, "Plutonium", "Pu", 244.1, 2},
};

bool PeriodicTable::s_loaded = false;
// Maps a symbol to its index in s_elements, not to its atomic number. Read it through IndexOf,
// because it is empty until EnsureLoaded has run.
Hash<CString, int> PeriodicTable::s_symbolIndex;

namespace {

// Guards the one filling of s_symbolIndex; threads that arrive during it wait until it is done.
std::once_flag g_loadOnce;

// Groups of atomic numbers 1 to 112; 0 where the table has no group.
constexpr signed char kGroups[113] = {
    0, 1, 18,                                                              // 1-2
    1, 2, 13, 14, 15, 16, 17, 18,                                          // 3-10
    1, 2, 13, 14, 15, 16, 17, 18,                                          // 11-18
    1, 2, 3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,  // 19-36
    1, 2, 3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,  // 37-54
    1, 2,                                                                  // 55-56
    0, 0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,                   // 57-70
    3, 4, 5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,          // 71-86
    1, 2,                                                                  // 87-88
    0, 0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,                   // 89-102
    3, 4, 5,  6,  7,  8,  9,  10, 11, 12,                                  // 103-112
};

}  // namespace

void PeriodicTable::EnsureLoaded() {
    std::call_once(g_loadOnce, [] {
        s_loaded = true;
        for (int i = 0; i < kElementCount; ++i) {
            // The stored value is the row index, so one lookup reaches the number, weight and
            // valence alike.
            s_symbolIndex[CString(s_elements[i].symbol)] = i;
        }
    });
}

// Loads the map first, so callers need no setup call. The result must be tested before it indexes
// s_elements.
int PeriodicTable::IndexOf(const CString& symbol) {
    EnsureLoaded();
    int index = -1;
    return s_symbolIndex.Lookup(symbol, index) ? index : -1;
}

// 0 stands for an unknown symbol; no row has that number.
int PeriodicTable::GetAtomicNumber(const CString& symbol) {
    const int index = IndexOf(symbol);
    return index < 0 ? 0 : s_elements[index].atomicNumber;
}

// An unknown symbol weighs 0.0, so it adds nothing to a sum in GetWeightOfCounts.
double PeriodicTable::GetWeight(const CString& symbol) {
    const int index = IndexOf(symbol);
    return index < 0 ? 0.0 : s_elements[index].weight;
}

// 0 is ambiguous here: an unknown symbol gives it, and so do the noble gases, such as neon.
int PeriodicTable::GetValence(const CString& symbol) {
    const int index = IndexOf(symbol);
    return index < 0 ? 0 : s_elements[index].valence;
}

int PeriodicTable::GetGroup(int atomicNumber) {
    // The array is indexed by the atomic number itself, with an unused entry at 0: iron, 26, reads
    // group 8. The range test keeps the index inside its 113 entries.
    return atomicNumber >= 1 && atomicNumber <= 112 ? kGroups[atomicNumber] : 0;
}

bool PeriodicTable::IsMetal(int atomicNumber) {
    // Hydrogen is in group 1 and would pass the group test below as a metal.
    if (atomicNumber == 1) {
        return false;
    }
    const int group = GetGroup(atomicNumber);
    // Group 0 passes too, which makes the lanthanides and actinides metals.
    if (group < 13) {
        return true;
    }
    // Aluminum, gallium and germanium are named because the last test, above 34, would refuse
    // them.
    if (atomicNumber == 13 || atomicNumber == 31 || atomicNumber == 32) {
        return true;
    }
    // Halogens and noble gases leave here; otherwise iodine, 53, would pass the last test.
    if (group >= 17) {
        return false;
    }
    // Groups 13 to 16 remain: tin (50) is a metal, while carbon (6) and selenium (34) are not.
    return atomicNumber > 34;
}

double PeriodicTable::GetWeightOfCounts(Hash<CString, int>& counts) {
    double sum = 0.0;
    for (int i = 0; i < counts.GetCount(); ++i) {
        // For C 2, H 6, O 1 the sum is 24.02 + 6.048 + 16.0 = 46.068.
        sum += GetWeight(counts.GetKeyAt(i)) * counts.GetValueAt(i);
    }
    return sum;
}

}  // namespace molstruct
