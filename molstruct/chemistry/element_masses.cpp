#include "molstruct/chemistry/element_masses.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace molstruct {
namespace {

// Atomic weights: IUPAC 2021 (abridged to the digits IUPAC publishes, conventional values for
// H, Li, B, C, N, O, Mg, Si, S, Cl, Br, Tl). Isotope masses: AME2020.
constexpr std::array<ElementMasses, 103> kElements{{
    {L"H", 1.008, 1.00782503223},
    {L"He", 4.002602, 4.00260325413},
    {L"Li", 6.94, 7.0160034366},
    {L"Be", 9.0121831, 9.012183065},
    {L"B", 10.81, 11.00930536},
    {L"C", 12.011, 12.0},
    {L"N", 14.007, 14.00307400443},
    {L"O", 15.999, 15.99491461957},
    {L"F", 18.998403162, 18.99840316273},
    {L"Ne", 20.1797, 19.9924401762},
    {L"Na", 22.98976928, 22.989769282},
    {L"Mg", 24.305, 23.985041697},
    {L"Al", 26.9815384, 26.98153853},
    {L"Si", 28.085, 27.97692653465},
    {L"P", 30.973761998, 30.97376199842},
    {L"S", 32.06, 31.9720711744},
    {L"Cl", 35.45, 34.968852682},
    {L"Ar", 39.95, 39.9623831237},
    {L"K", 39.0983, 38.9637064864},
    {L"Ca", 40.078, 39.962590863},
    {L"Sc", 44.955907, 44.95590828},
    {L"Ti", 47.867, 47.94794198},
    {L"V", 50.9415, 50.94395704},
    {L"Cr", 51.9961, 51.94050623},
    {L"Mn", 54.938043, 54.93804391},
    {L"Fe", 55.845, 55.93493633},
    {L"Co", 58.933194, 58.93319429},
    {L"Ni", 58.6934, 57.93534241},
    {L"Cu", 63.546, 62.92959772},
    {L"Zn", 65.38, 63.92914201},
    {L"Ga", 69.723, 68.9255735},
    {L"Ge", 72.630, 73.921177761},
    {L"As", 74.921595, 74.92159457},
    {L"Se", 78.971, 79.9165218},
    {L"Br", 79.904, 78.9183376},
    {L"Kr", 83.798, 83.9114977282},
    {L"Rb", 85.4678, 84.9117897379},
    {L"Sr", 87.62, 87.9056125},
    {L"Y", 88.905838, 88.9058403},
    {L"Zr", 91.222, 89.9046977},
    {L"Nb", 92.90637, 92.906373},
    {L"Mo", 95.95, 97.90540482},
    {L"Tc", 98.0, 97.9072124},
    {L"Ru", 101.07, 101.9043441},
    {L"Rh", 102.90549, 102.905498},
    {L"Pd", 106.42, 105.9034804},
    {L"Ag", 107.8682, 106.9050916},
    {L"Cd", 112.414, 113.90336509},
    {L"In", 114.818, 114.903878776},
    {L"Sn", 118.710, 119.90220163},
    {L"Sb", 121.760, 120.903812},
    {L"Te", 127.60, 129.906222748},
    {L"I", 126.90447, 126.9044719},
    {L"Xe", 131.293, 131.9041550856},
    {L"Cs", 132.90545196, 132.905451961},
    {L"Ba", 137.327, 137.905247},
    {L"La", 138.90547, 138.9063563},
    {L"Ce", 140.116, 139.9054431},
    {L"Pr", 140.90766, 140.9076576},
    {L"Nd", 144.242, 141.907729},
    {L"Pm", 145.0, 144.9127559},
    {L"Sm", 150.36, 151.9197397},
    {L"Eu", 151.964, 152.921238},
    {L"Gd", 157.249, 157.9241123},
    {L"Tb", 158.925354, 158.9253547},
    {L"Dy", 162.500, 163.9291819},
    {L"Ho", 164.930329, 164.9303288},
    {L"Er", 167.259, 165.9302995},
    {L"Tm", 168.934219, 168.9342179},
    {L"Yb", 173.045, 173.9388664},
    {L"Lu", 174.9668, 174.9407752},
    {L"Hf", 178.486, 179.946557},
    {L"Ta", 180.94788, 180.9479958},
    {L"W", 183.84, 183.95093092},
    {L"Re", 186.207, 186.9557501},
    {L"Os", 190.23, 191.961477},
    {L"Ir", 192.217, 192.9629216},
    {L"Pt", 195.084, 194.9647917},
    {L"Au", 196.966570, 196.96656879},
    {L"Hg", 200.592, 201.9706434},
    {L"Tl", 204.38, 204.9744278},
    {L"Pb", 207.2, 207.9766525},
    {L"Bi", 208.98040, 208.9803991},
    {L"Po", 209.0, 208.9824308},
    {L"At", 210.0, 209.9871479},
    {L"Rn", 222.0, 222.0175782},
    {L"Fr", 223.0, 223.019736},
    {L"Ra", 226.0, 226.0254103},
    {L"Ac", 227.0, 227.0277523},
    {L"Th", 232.0377, 232.0380558},
    {L"Pa", 231.03588, 231.0358842},
    {L"U", 238.02891, 238.0507884},
    {L"Np", 237.0, 237.0481736},
    {L"Pu", 244.0, 244.0642053},
    {L"Am", 243.0, 243.0613813},
    {L"Cm", 247.0, 247.0703541},
    {L"Bk", 247.0, 247.0703073},
    {L"Cf", 251.0, 251.0795886},
    {L"Es", 252.0, 252.08298},
    {L"Fm", 257.0, 257.0951061},
    {L"Md", 258.0, 258.0984315},
    {L"No", 259.0, 259.10103},
    {L"Lr", 262.0, 262.10961},
}};

// Every symbol of the table is an upper-case letter and at most one lower-case letter: its slot
// is 27 * (first - 'A') + (second - 'a' + 1), or + 0 without a second letter.
constexpr std::size_t kSlots = 26 * 27;

constexpr std::size_t SlotOf(wchar_t first, wchar_t second) {
    return 27 * static_cast<std::size_t>(first - L'A') +
           (second == 0 ? 0 : static_cast<std::size_t>(second - L'a') + 1);
}

// Position in kElements + 1 by slot; 0 for a slot that names no element.
constexpr std::array<std::uint8_t, kSlots> kIndex = [] {
    std::array<std::uint8_t, kSlots> index{};
    for (std::size_t i = 0; i < kElements.size(); ++i) {
        const wchar_t* symbol = kElements[i].symbol;
        index[SlotOf(symbol[0], symbol[1])] = static_cast<std::uint8_t>(i + 1);
    }
    return index;
}();

}  // namespace

const ElementMasses* FindElementMasses(std::wstring_view symbol) {
    if (symbol.empty() || symbol.size() > 2 || symbol[0] < L'A' || symbol[0] > L'Z') {
        return nullptr;
    }
    const wchar_t second = symbol.size() == 2 ? symbol[1] : L'\0';
    if (second != 0 && (second < L'a' || second > L'z')) {
        return nullptr;
    }
    const std::uint8_t at = kIndex[SlotOf(symbol[0], second)];
    return at == 0 ? nullptr : &kElements[at - 1U];
}

}  // namespace molstruct
