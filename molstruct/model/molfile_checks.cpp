#include "molstruct/model/molfile_checks.h"

#include <algorithm>
#include <array>

namespace molstruct {
namespace {

bool IsBlankChar(wchar_t ch) {
    return ch == L' ' || ch == L'\t' || ch == L'\r';
}

bool IsDigitChar(wchar_t ch) {
    return ch >= L'0' && ch <= L'9';
}

// The field without its leading and trailing blanks.
std::wstring_view Trimmed(std::wstring_view field) {
    while (!field.empty() && IsBlankChar(field.front())) {
        field.remove_prefix(1);
    }
    while (!field.empty() && IsBlankChar(field.back())) {
        field.remove_suffix(1);
    }
    return field;
}

// Skips an optional sign and a run of digits from position i; the number of digits.
std::size_t SkipSignedDigits(std::wstring_view text, std::size_t& i) {
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        ++i;
    }
    const std::size_t first = i;
    while (i < text.size() && IsDigitChar(text[i])) {
        ++i;
    }
    return i - first;
}

constexpr std::array<std::wstring_view, 118> kElementSymbols = {
    L"H",  L"He", L"Li", L"Be", L"B",  L"C",  L"N",  L"O",  L"F",  L"Ne", L"Na", L"Mg",
    L"Al", L"Si", L"P",  L"S",  L"Cl", L"Ar", L"K",  L"Ca", L"Sc", L"Ti", L"V",  L"Cr",
    L"Mn", L"Fe", L"Co", L"Ni", L"Cu", L"Zn", L"Ga", L"Ge", L"As", L"Se", L"Br", L"Kr",
    L"Rb", L"Sr", L"Y",  L"Zr", L"Nb", L"Mo", L"Tc", L"Ru", L"Rh", L"Pd", L"Ag", L"Cd",
    L"In", L"Sn", L"Sb", L"Te", L"I",  L"Xe", L"Cs", L"Ba", L"La", L"Ce", L"Pr", L"Nd",
    L"Pm", L"Sm", L"Eu", L"Gd", L"Tb", L"Dy", L"Ho", L"Er", L"Tm", L"Yb", L"Lu", L"Hf",
    L"Ta", L"W",  L"Re", L"Os", L"Ir", L"Pt", L"Au", L"Hg", L"Tl", L"Pb", L"Bi", L"Po",
    L"At", L"Rn", L"Fr", L"Ra", L"Ac", L"Th", L"Pa", L"U",  L"Np", L"Pu", L"Am", L"Cm",
    L"Bk", L"Cf", L"Es", L"Fm", L"Md", L"No", L"Lr", L"Rf", L"Db", L"Sg", L"Bh", L"Hs",
    L"Mt", L"Ds", L"Rg", L"Cn", L"Nh", L"Fl", L"Mc", L"Lv", L"Ts", L"Og"};

// Atom types of the molfile format that are no element: R# an R-group, R a generic group,
// A any atom but hydrogen, Q any atom but carbon and hydrogen, * any atom, L an atom list,
// LP a lone pair, D and T the isotopes of hydrogen, AH, QH, X, XH, M and MH the extended
// queries (with hydrogen, any halogen, any metal).
constexpr std::array<std::wstring_view, 15> kQuerySymbols = {
    L"R#", L"R", L"A", L"Q", L"*", L"L", L"LP", L"D", L"T", L"AH", L"QH", L"X", L"XH", L"M", L"MH"};

}  // namespace

void ProblemLog::add(MolfileProblem::Severity severity, int line, int column,
                     const std::wstring& text) {
    m_problems.push_back({line, column, severity, CString(text)});
}

std::vector<MolfileProblem> ProblemLog::Take() {
    std::stable_sort(m_problems.begin(), m_problems.end(),
                     [](const MolfileProblem& a, const MolfileProblem& b) {
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
    return std::move(m_problems);
}

std::wstring Quoted(std::wstring_view field) {
    std::wstring text = L"\"";
    for (const wchar_t ch : field) {
        // Control characters would break the sentence: shown as "?".
        text += ch < 32 || ch == 127 ? L'?' : ch;
    }
    return text + L"\"";
}

bool IsBlankText(std::wstring_view field) {
    return Trimmed(field).empty();
}

bool IsIntegerText(std::wstring_view field) {
    const std::wstring_view text = Trimmed(field);
    std::size_t i = 0;
    return SkipSignedDigits(text, i) > 0 && i == text.size();
}

bool IsDecimalText(std::wstring_view field) {
    const std::wstring_view text = Trimmed(field);
    std::size_t i = 0;
    std::size_t digits = SkipSignedDigits(text, i);
    if (i < text.size() && text[i] == L'.') {
        ++i;
        const std::size_t first = i;
        while (i < text.size() && IsDigitChar(text[i])) {
            ++i;
        }
        digits += i - first;
    }
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
        ++i;
        if (SkipSignedDigits(text, i) == 0) {
            return false;
        }
    }
    return i == text.size();
}

bool IsKnownAtomSymbol(std::wstring_view symbol) {
    // Every known symbol has one or two characters: compared in place, without a library call
    // per symbol.
    if (symbol.empty() || symbol.size() > 2) {
        return false;
    }
    // The symbols of organic molecules first, which most atoms have.
    if (symbol.size() == 1) {
        switch (symbol[0]) {
            case L'C':
            case L'H':
            case L'N':
            case L'O':
            case L'S':
                return true;
            default:
                break;
        }
    }
    const auto named = [symbol](std::wstring_view known) {
        return known.size() == symbol.size() && known[0] == symbol[0] &&
               (known.size() == 1 || known[1] == symbol[1]);
    };
    return std::any_of(kElementSymbols.begin(), kElementSymbols.end(), named) ||
           std::any_of(kQuerySymbols.begin(), kQuerySymbols.end(), named);
}

namespace {

// Room for the bonds a counts line announces, up to a bound: the count is the text's claim
// (up to 2^31 - 1 in a V3000 counts line), and the set grows past the room as bonds come.
std::size_t BondRoom(int bondCount) {
    constexpr int kMaxBondRoom = 1 << 16;
    return static_cast<std::size_t>(std::clamp(bondCount, 0, kMaxBondRoom));
}

}  // namespace

BondChecks::BondChecks(int atomCount, int bondCount) : m_atomCount(atomCount) {
    m_pairs.Reserve(BondRoom(bondCount));
}

BondChecks::BondChecks(const KeySet& labels, int bondCount)
    : m_atomCount(static_cast<int>(labels.Size())), m_labels(&labels) {
    m_pairs.Reserve(BondRoom(bondCount));
}

bool BondChecks::hasAtom(int atom) const {
    return m_labels != nullptr ? m_labels->Contains(LabelKey(atom))
                               : atom >= 1 && atom <= m_atomCount;
}

bool BondChecks::checkAtom(int atom, int line, int column, ProblemLog& log) const {
    if (hasAtom(atom)) {
        return true;
    }
    log.Error(line, column,
              L"line " + std::to_wstring(line) + L": the bond names atom " + std::to_wstring(atom) +
                  L", which the molecule does not have (it has " + std::to_wstring(m_atomCount) +
                  L" atoms)");
    return false;
}

void BondChecks::Check(int atom1, int atom2, int line, int column1, int column2, ProblemLog& log) {
    if (!hasAtom(atom1) || !hasAtom(atom2)) {
        checkAtom(atom1, line, column1, log);
        checkAtom(atom2, line, column2, log);
        return;
    }
    const auto where = [line] { return L"line " + std::to_wstring(line) + L": the bond "; };
    if (atom1 == atom2) {
        log.Error(line, column1, where() + L"joins atom " + std::to_wstring(atom1) + L" to itself");
        return;
    }
    const auto [low, high] = std::minmax(atom1, atom2);
    if (!m_pairs.Insert(LabelKey(low) << 32 | LabelKey(high))) {
        log.Error(line, column1,
                  where() + L"joins atoms " + std::to_wstring(atom1) + L" and " +
                      std::to_wstring(atom2) + L", which an earlier bond joins already");
    }
}

}  // namespace molstruct
