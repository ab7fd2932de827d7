#include "molstruct/groups/group_items.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "molstruct/io/text_encoding.h"

namespace molstruct {
namespace {

constexpr std::wstring_view kGroupsMagic = L"molstruct-groups";
constexpr std::wstring_view kNumbersMagic = L"molstruct-numbers";

// --- text helpers ---

std::vector<std::wstring_view> Split(std::wstring_view text, wchar_t separator) {
    std::vector<std::wstring_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::wstring_view::npos ? end : end - start));
        if (end == std::wstring_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// The words of a line separated by runs of spaces.
std::vector<std::wstring_view> Words(std::wstring_view text) {
    std::vector<std::wstring_view> words;
    for (std::wstring_view part : Split(text, L' ')) {
        if (!part.empty()) {
            words.push_back(part);
        }
    }
    return words;
}

// A decimal int ("-" allowed in front), nothing else; none past the int range.
std::optional<int> ParseInt(std::wstring_view text) {
    std::string narrow;
    for (const wchar_t ch : text) {
        if (ch > 0x7F) {
            return std::nullopt;
        }
        narrow.push_back(static_cast<char>(ch));
    }
    int value = 0;
    const char* const end = narrow.data() + narrow.size();
    const auto [stop, error] = std::from_chars(narrow.data(), end, value);
    if (narrow.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<COLORREF> ParseColor(std::wstring_view text) {
    if (text.size() != 7 || text[0] != L'#') {
        return std::nullopt;
    }
    unsigned value = 0;
    for (const wchar_t ch : text.substr(1)) {
        const int digit = ch >= L'0' && ch <= L'9'   ? ch - L'0'
                          : ch >= L'a' && ch <= L'f' ? ch - L'a' + 10
                          : ch >= L'A' && ch <= L'F' ? ch - L'A' + 10
                                                     : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return RGB(value >> 16, value >> 8, value);
}

void AppendEscaped(std::wstring& out, std::wstring_view text) {
    for (const wchar_t ch : text) {
        switch (ch) {
            case L'\\':
                out.append(L"\\\\");
                break;
            case L'\t':
                out.append(L"\\t");
                break;
            case L'\n':
                out.append(L"\\n");
                break;
            case L'\r':
                out.append(L"\\r");
                break;
            default:
                out.push_back(ch);
        }
    }
}

std::optional<CString> Unescaped(std::wstring_view text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\\') {
            out.push_back(text[i]);
            continue;
        }
        const wchar_t next = i + 1 < text.size() ? text[i + 1] : L'\0';
        const wchar_t plain = next == L'\\'  ? L'\\'
                              : next == L't' ? L'\t'
                              : next == L'n' ? L'\n'
                              : next == L'r' ? L'\r'
                                             : L'\0';
        if (plain == L'\0') {
            return std::nullopt;
        }
        out.push_back(plain);
        ++i;
    }
    return CString(std::move(out));
}

void AppendNumber(std::wstring& out, long long number) {
    out.append(std::to_wstring(number));
}

std::string Utf8(std::wstring_view text) {
    return io::ToUtf8(text);
}

// --- the version line ---

// What a version line says: the format's version and the structure it was written for.
struct VersionLine {
    bool recognized = false;  // starts with the item's magic word and a version number
    int version = 0;
    std::optional<int> atoms;
    std::wstring structure;  // empty when not given
};

VersionLine ReadVersionLine(std::wstring_view line, std::wstring_view magic) {
    VersionLine result;
    const std::vector<std::wstring_view> words = Words(line);
    if (words.size() < 2 || words[0] != magic) {
        return result;
    }
    const std::optional<int> version = ParseInt(words[1]);
    if (!version) {
        return result;
    }
    result.recognized = true;
    result.version = *version;
    for (std::size_t i = 2; i < words.size(); ++i) {
        if (words[i].starts_with(L"atoms=")) {
            result.atoms = ParseInt(words[i].substr(6));
        } else if (words[i].starts_with(L"structure=")) {
            result.structure = std::wstring(words[i].substr(10));
        }
    }
    return result;
}

std::wstring VersionLineText(std::wstring_view magic, CMolecule& molecule) {
    std::wstring line(magic);
    line.append(L" ");
    AppendNumber(line, kGroupItemsVersion);
    line.append(L" atoms=");
    AppendNumber(line, molecule.GetNumAtoms());
    line.append(L" structure=");
    const std::string fingerprint = StructureFingerprint(molecule);
    line.append(fingerprint.begin(), fingerprint.end());
    return line;
}

// The reason the item does not fit the molecule, or empty when it does (or says nothing).
std::string StaleReason(const VersionLine& version, CMolecule& molecule) {
    if (version.atoms && *version.atoms != molecule.GetNumAtoms()) {
        return "written for " + std::to_string(*version.atoms) + " atoms, the record has " +
               std::to_string(molecule.GetNumAtoms());
    }
    if (!version.structure.empty()) {
        const std::string now = StructureFingerprint(molecule);
        if (Utf8(version.structure) != now) {
            return "written for structure " + Utf8(version.structure) + ", the record's is " + now;
        }
    }
    return std::string();
}

// The item's value as lines (a value written on Windows may keep its carriage returns).
std::vector<std::wstring_view> ValueLines(const CString& value) {
    std::vector<std::wstring_view> lines = Split(value.View(), L'\n');
    for (std::wstring_view& line : lines) {
        if (line.ends_with(L'\r')) {
            line.remove_suffix(1);
        }
    }
    return lines;
}

// The checks every item makes of its version line; false, with the problem noted, when its
// lines are not to be read.
bool AcceptVersionLine(const std::wstring_view line, std::wstring_view magic,
                       const std::string& item, std::size_t lineCount, CMolecule& molecule,
                       std::vector<std::string>& problems) {
    const VersionLine version = ReadVersionLine(line, magic);
    const std::string dropped =
        lineCount > 1 ? "; its " + std::to_string(lineCount - 1) + " lines after it are not read"
                      : "";
    if (!version.recognized) {
        problems.push_back(item + " line 1: not a \"" + Utf8(magic) + " VERSION\" line" + dropped);
        return false;
    }
    if (version.version != kGroupItemsVersion) {
        problems.push_back(item + ": format version " + std::to_string(version.version) +
                           " is not known (this reader knows " +
                           std::to_string(kGroupItemsVersion) + ")" + dropped);
        return false;
    }
    const std::string stale = StaleReason(version, molecule);
    if (!stale.empty()) {
        problems.push_back(item + ": stale, " + stale + dropped);
        return false;
    }
    return true;
}

// The first item of the name; a problem for each later one.
const io::DataItem* FirstItem(const std::vector<io::DataItem>& items, const wchar_t* name,
                              std::vector<std::string>& problems) {
    const io::DataItem* first = nullptr;
    for (const io::DataItem& item : items) {
        if (item.name != CString(name)) {
            continue;
        }
        if (first == nullptr) {
            first = &item;
        } else {
            problems.push_back(Utf8(name) + " is repeated; only the first is read");
        }
    }
    return first;
}

// --- the groups item ---

class GroupsItemReader {
  public:
    GroupsItemReader(CMolecule& molecule, StoredGroups& out) : m_molecule(molecule), m_out(out) {}

    void Read(const CString& value) {
        const std::vector<std::wstring_view> lines = ValueLines(value);
        if (!AcceptVersionLine(lines[0], kGroupsMagic, m_item, lines.size(), m_molecule,
                               m_out.problems)) {
            return;
        }
        for (std::size_t i = 1; i < lines.size(); ++i) {
            m_line = i + 1;
            ReadLine(lines[i]);
        }
        Finish();
    }

  private:
    void Problem(const std::string& what) {
        m_out.problems.push_back(m_item + " line " + std::to_string(m_line) + ": " + what +
                                 "; the line is not read");
    }

    void ReadLine(std::wstring_view line) {
        if (line.find_first_not_of(L" \t") == std::wstring_view::npos) {
            return;  // an SD item holds no blank line; one of a value made by hand says nothing
        }
        const std::vector<std::wstring_view> fields = Split(line, L'\t');
        if (fields.size() != 2 && fields.size() != 6) {
            Problem("has " + std::to_string(fields.size()) + " tab-separated fields, not 6 or 2");
            return;
        }
        const std::optional<int> method = ParseInt(fields[0]);
        const std::optional<CString> methodName = Unescaped(fields[1]);
        if (!method || !methodName) {
            Problem(!method ? "the method id is no number" : "the method name has a bad escape");
            return;
        }
        if (!NoteMethod(*method, *methodName)) {
            return;
        }
        if (fields.size() == 6) {
            ReadGroup(*method, fields);
        }
    }

    // False when the id was given another name before.
    bool NoteMethod(int id, const CString& name) {
        const auto known = m_methodNames.find(id);
        if (known == m_methodNames.end()) {
            m_methodNames.emplace(id, name);
            m_out.methods.push_back(StoredMethod{id, name});
            return true;
        }
        if (known->second != name) {
            Problem("method " + std::to_string(id) + " was named \"" + Utf8(known->second.View()) +
                    "\" before, here \"" + Utf8(name.View()) + "\"");
            return false;
        }
        return true;
    }

    void ReadGroup(int method, const std::vector<std::wstring_view>& fields) {
        StoredGroup group;
        group.methodId = method;
        group.methodName = m_methodNames.at(method);
        const std::optional<int> number = ParseInt(fields[2]);
        const std::optional<CString> name = Unescaped(fields[3]);
        const std::optional<COLORREF> color = ParseColor(fields[4]);
        if (!number || *number < 1) {
            Problem("the group number is not a number from 1 on");
            return;
        }
        if (!name || !color) {
            Problem(!name ? "the group name has a bad escape" : "the colour is not #rrggbb");
            return;
        }
        group.number = *number;
        group.name = *name;
        group.color = *color;
        if (ReadAtoms(fields[5], group.atoms) && NoteGroupNumber(method, *number)) {
            m_out.groups.push_back(std::move(group));
        }
    }

    bool ReadAtoms(std::wstring_view field, std::vector<int>& atoms) {
        const int atomCount = m_molecule.GetNumAtoms();
        std::set<int> seen;
        for (std::wstring_view word : Words(field)) {
            const std::optional<int> atom = ParseInt(word);
            if (!atom || *atom < 1) {
                Problem("\"" + Utf8(word) + "\" is not an atom number from 1 on");
                return false;
            }
            if (*atom > atomCount) {
                Problem("atom " + std::to_string(*atom) + " is past the record's " +
                        std::to_string(atomCount) + " atoms");
                return false;
            }
            if (!seen.insert(*atom).second) {
                Problem("atom " + std::to_string(*atom) + " is listed twice");
                return false;
            }
            atoms.push_back(*atom - 1);
        }
        return true;
    }

    bool NoteGroupNumber(int method, int number) {
        const auto [where, added] = m_groupLines.emplace(std::make_pair(method, number), m_line);
        if (!added) {
            Problem("group " + std::to_string(number) + " of method " + std::to_string(method) +
                    " is repeated (first on line " + std::to_string(where->second) + ")");
        }
        return added;
    }

    // Methods in the molecule's order (by id), groups by their numbers.
    void Finish() {
        std::stable_sort(m_out.methods.begin(), m_out.methods.end(),
                         [](const StoredMethod& a, const StoredMethod& b) { return a.id < b.id; });
        std::stable_sort(m_out.groups.begin(), m_out.groups.end(),
                         [](const StoredGroup& a, const StoredGroup& b) {
                             return std::pair(a.methodId, a.number) <
                                    std::pair(b.methodId, b.number);
                         });
    }

    CMolecule& m_molecule;
    StoredGroups& m_out;
    const std::string m_item = Utf8(kGroupsItemName);
    std::size_t m_line = 0;
    std::map<int, CString> m_methodNames;
    std::map<std::pair<int, int>, std::size_t> m_groupLines;
};

// --- the numbers item ---

void ReadNumbersItem(const CString& value, CMolecule& molecule, StoredGroups& out) {
    const std::string item = Utf8(kNumbersItemName);
    const std::vector<std::wstring_view> lines = ValueLines(value);
    if (!AcceptVersionLine(lines[0], kNumbersMagic, item, lines.size(), molecule, out.problems)) {
        return;
    }
    if (lines.size() != 2) {
        out.problems.push_back(item + ": has " + std::to_string(lines.size()) +
                               " lines, not a version line and a line of numbers; not read");
        return;
    }
    std::vector<int> numbers;
    for (std::wstring_view word : Words(lines[1])) {
        const std::optional<int> number = ParseInt(word);
        if (!number || *number < 0) {
            out.problems.push_back(item + " line 2: \"" + Utf8(word) +
                                   "\" is not a number from 0 on; the numbers are not read");
            return;
        }
        numbers.push_back(*number);
    }
    if (numbers.size() != static_cast<std::size_t>(molecule.GetNumAtoms())) {
        out.problems.push_back(
            item + " line 2: " + std::to_string(numbers.size()) + " numbers for the record's " +
            std::to_string(molecule.GetNumAtoms()) + " atoms; the numbers are not read");
        return;
    }
    out.hasNumbers = true;
    out.numbers = std::move(numbers);
}

// Puts value under name: into the first item of that name, dropping later ones, or appended.
void SetItem(std::vector<io::DataItem>& items, const wchar_t* name, const CString& value) {
    bool placed = false;
    auto kept = items.begin();
    for (auto item = items.begin(); item != items.end(); ++item) {
        if (item->name == CString(name)) {
            if (placed) {
                continue;
            }
            item->value = value;
            placed = true;
        }
        if (kept != item) {
            *kept = std::move(*item);
        }
        ++kept;
    }
    items.erase(kept, items.end());
    if (!placed) {
        items.push_back(io::DataItem{CString(name), value});
    }
}

void RemoveItems(std::vector<io::DataItem>& items, const wchar_t* name) {
    std::erase_if(items, [name](const io::DataItem& item) { return item.name == CString(name); });
}

void AppendGroupLine(std::wstring& out, CMolecule& molecule, int method, const CString& methodName,
                     int position, const CString& name) {
    out.push_back(L'\n');
    AppendNumber(out, method);
    out.push_back(L'\t');
    AppendEscaped(out, methodName.View());
    out.push_back(L'\t');
    AppendNumber(out, position + 1);
    out.push_back(L'\t');
    AppendEscaped(out, name.View());
    out.push_back(L'\t');
    const std::string color = ColorHex(molecule.GetFuncGroupColor(method, position));
    out.append(color.begin(), color.end());
    out.push_back(L'\t');
    Array<int> atoms;
    molecule.GetAtomsForFuncGroup(method, position, atoms);
    for (int i = 0; i < atoms.GetSize(); ++i) {
        if (i > 0) {
            out.push_back(L' ');
        }
        AppendNumber(out, static_cast<long long>(atoms[i]) + 1);
    }
}

}  // namespace

std::string StructureFingerprint(CMolecule& molecule) {
    // FNV-1a over the symbols, each ended by 0, then each bond's atoms and type.
    std::uint32_t hash = 2166136261u;
    const auto mix = [&hash](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash = (hash ^ ((value >> shift) & 0xFFu)) * 16777619u;
        }
    };
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        const CString symbol = molecule.GetAtomAt(i).GetId();
        for (const wchar_t ch : symbol.View()) {
            mix(static_cast<std::uint32_t>(ch));
        }
        mix(0);
    }
    for (int i = 0; i < molecule.GetNumBonds(); ++i) {
        const Bond& bond = molecule.GetBondAt(i);
        mix(static_cast<std::uint32_t>(bond.GetAtom1()));
        mix(static_cast<std::uint32_t>(bond.GetAtom2()));
        mix(static_cast<std::uint32_t>(bond.GetOrder()));
    }
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(hash));
    return text;
}

std::string ColorHex(COLORREF color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(color), GetGValue(color),
                  GetBValue(color));
    return text;
}

CString GroupsItemValue(CMolecule& molecule) {
    std::wstring value = VersionLineText(kGroupsMagic, molecule);
    for (int m = 0; m < molecule.GetNumMethods(); ++m) {
        const int method = molecule.GetMethodIdAt(m);
        const CString methodName = molecule.GetMethodNameAt(m);
        Array<CString> names;
        molecule.GetFuncGroupsForMethod(method, names);
        if (names.GetSize() == 0) {
            value.push_back(L'\n');
            AppendNumber(value, method);
            value.push_back(L'\t');
            AppendEscaped(value, methodName.View());
        }
        for (int p = 0; p < names.GetSize(); ++p) {
            AppendGroupLine(value, molecule, method, methodName, p, names[p]);
        }
    }
    return CString(std::move(value));
}

CString NumbersItemValue(CMolecule& molecule) {
    std::wstring value = VersionLineText(kNumbersMagic, molecule);
    value.push_back(L'\n');
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        if (i > 0) {
            value.push_back(L' ');
        }
        AppendNumber(value, molecule.GetAtomAt(i).GetUserNumber());
    }
    return CString(std::move(value));
}

void WriteGroupItems(CMolecule& molecule, std::vector<io::DataItem>& items) {
    if (molecule.GetNumMethods() > 0) {
        SetItem(items, kGroupsItemName, GroupsItemValue(molecule));
    } else {
        RemoveItems(items, kGroupsItemName);
    }
    // A line of no numbers would be blank, which ends an item: a molecule without atoms has none.
    if (molecule.GetNumAtoms() > 0) {
        SetItem(items, kNumbersItemName, NumbersItemValue(molecule));
    } else {
        RemoveItems(items, kNumbersItemName);
    }
}

StoredGroups ParseGroupItems(const std::vector<io::DataItem>& items, CMolecule& molecule) {
    StoredGroups stored;
    if (const io::DataItem* groups = FirstItem(items, kGroupsItemName, stored.problems)) {
        GroupsItemReader(molecule, stored).Read(groups->value);
    }
    if (const io::DataItem* numbers = FirstItem(items, kNumbersItemName, stored.problems)) {
        ReadNumbersItem(numbers->value, molecule, stored);
    }
    return stored;
}

void ApplyStoredGroups(const StoredGroups& stored, CMolecule& molecule) {
    for (const StoredMethod& method : stored.methods) {
        molecule.AddNewMethod(method.id, method.name);
    }
    for (const StoredGroup& group : stored.groups) {
        Array<int> atoms;
        for (const int atom : group.atoms) {
            atoms.Add(atom);
        }
        molecule.SetAtomsForFuncGroup(group.methodId, group.name, atoms);
        Array<CString> names;
        molecule.GetFuncGroupsForMethod(group.methodId, names);
        molecule.SetFuncGroupColor(group.methodId, names.GetSize() - 1, group.color);
    }
    if (stored.hasNumbers &&
        stored.numbers.size() == static_cast<std::size_t>(molecule.GetNumAtoms())) {
        for (std::size_t i = 0; i < stored.numbers.size(); ++i) {
            molecule.GetAtomAt(static_cast<int>(i)).SetUserNumber(stored.numbers[i]);
        }
    }
}

std::vector<std::string> ReadGroupItems(const std::vector<io::DataItem>& items,
                                        CMolecule& molecule) {
    StoredGroups stored = ParseGroupItems(items, molecule);
    ApplyStoredGroups(stored, molecule);
    return std::move(stored.problems);
}

}  // namespace molstruct
