#include "molstruct/io/molfile_coordinates.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <system_error>
#include <vector>

#include "molstruct/model/column_field.h"
#include "molstruct/model/molfile_lines.h"
#include "molstruct/model/v3000_statements.h"

namespace molstruct::io {
namespace {

constexpr std::size_t kDimensionColumn = 20;  // 0-based start of columns 21-22

// The text's lines without their line feeds (a carriage return stays with its line).
std::vector<std::wstring> SplitLines(std::wstring_view text) {
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t feed = text.find(L'\n', start);
        const std::size_t end = feed == std::wstring_view::npos ? text.size() : feed;
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::wstring JoinLines(const std::vector<std::wstring>& lines, bool finalFeed) {
    std::wstring text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size() || finalFeed) {
            text += L'\n';
        }
    }
    return text;
}

// A coordinate as the molfile writes it: fixed point, four decimals, right-aligned in at least
// width characters; at most width of them unless width is 0. Empty for a value that does not fit.
std::wstring Coordinate(double value, int width) {
    if (!std::isfinite(value) || std::fabs(value) >= 1e5) {
        return {};
    }
    char digits[32];
    const std::to_chars_result written =
        std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed, 4);
    const auto length = static_cast<std::size_t>(written.ptr - digits);
    const auto columns = static_cast<std::size_t>(width);
    if (written.ec != std::errc() || (width > 0 && length > columns)) {
        return {};
    }
    std::wstring text(width > 0 ? columns - length : 0, L' ');
    text.append(digits, written.ptr);
    return text;
}

// V2000: the atom lines follow the counts line; x, y and z fill columns 1 to 30.
bool ReplaceV2000(std::vector<std::wstring>& lines, const MoleculeTable& table) {
    const std::size_t numAtoms = table.atoms.size();
    if (lines.size() < 4 + numAtoms ||
        ReadFieldInt(ColumnField(lines[3], 1, 3)) != static_cast<int>(numAtoms)) {
        return false;
    }
    for (std::size_t i = 0; i < numAtoms; ++i) {
        std::wstring& line = lines[4 + i];
        const TableAtom& atom = table.atoms[i];
        const std::wstring xyz =
            Coordinate(atom.x, 10) + Coordinate(atom.y, 10) + Coordinate(atom.z, 10);
        if (line.size() < 30 || xyz.size() != 30) {
            return false;
        }
        line.replace(0, 30, xyz);
    }
    return true;
}

// One V3000 atom entry that starts on this line: its x, y and z words replaced in place. The
// three words must lie on this line, before any continuation mark.
bool ReplaceV3000Atom(std::wstring& line, const TableAtom& atom) {
    const std::wstring_view view(line);
    const std::wstring_view body = TrimV3000Right(view.substr(kV3000LineTag.size()));
    V3000Words words(body);
    words.Next();  // index
    words.Next();  // type
    const std::wstring_view x = words.Next();
    words.Next();
    const std::wstring_view z = words.Next();
    const bool continued = body.ends_with(L'-');
    if (z.empty() || (continued && z.data() + z.size() == body.data() + body.size())) {
        return false;
    }
    const std::wstring xyz =
        Coordinate(atom.x, 0) + L' ' + Coordinate(atom.y, 0) + L' ' + Coordinate(atom.z, 0);
    const auto first = static_cast<std::size_t>(x.data() - view.data());
    const auto last = static_cast<std::size_t>(z.data() + z.size() - view.data());
    line.replace(first, last - first, xyz);
    return line.size() <= MolfileLines::kMaxLineLength;
}

bool IsV3000Statement(const std::wstring& line, std::wstring_view statement) {
    const std::wstring_view view(line);
    if (!view.starts_with(kV3000LineTag)) {
        return false;
    }
    std::wstring_view rest = view.substr(kV3000LineTag.size());
    rest.remove_prefix(std::min(rest.find_first_not_of(L' '), rest.size()));
    return TrimV3000Right(rest).starts_with(statement);
}

// V3000: the entries between "BEGIN ATOM" and "END ATOM", a line ending in "-" continued by the
// next one.
bool ReplaceV3000(std::vector<std::wstring>& lines, const MoleculeTable& table) {
    std::size_t i = 0;
    while (i < lines.size() && !IsV3000Statement(lines[i], L"BEGIN ATOM")) {
        ++i;
    }
    std::size_t atom = 0;
    bool continuation = false;
    for (++i; i < lines.size() && !IsV3000Statement(lines[i], L"END ATOM"); ++i) {
        std::wstring& line = lines[i];
        if (!std::wstring_view(line).starts_with(kV3000LineTag)) {
            return false;
        }
        const bool startsEntry = !continuation;
        continuation = TrimV3000Right(line).ends_with(L'-');
        if (!startsEntry) {
            continue;
        }
        if (atom == table.atoms.size() || !ReplaceV3000Atom(line, table.atoms[atom])) {
            return false;
        }
        ++atom;
    }
    return i < lines.size() && atom == table.atoms.size();
}

bool IsV3000(const std::vector<std::wstring>& lines) {
    return lines.size() > 3 && lines[3].find(L"V3000") != std::wstring::npos;
}

}  // namespace

bool MolfileHeaderSays3D(std::wstring_view text) {
    MolfileLines lines(text);
    std::wstring_view line;
    return lines.Next(line) && lines.Next(line) && line.size() >= kDimensionColumn + 2 &&
           line.substr(kDimensionColumn, 2) == L"3D";
}

std::wstring MolfileWithCoordinates(std::wstring_view text, const MoleculeTable& table) {
    std::vector<std::wstring> lines = SplitLines(text);
    const bool replaced = IsV3000(lines) ? ReplaceV3000(lines, table) : ReplaceV2000(lines, table);
    if (!replaced) {
        return {};
    }
    if (lines.size() > 1 && MolfileHeaderSays3D(text)) {
        lines[1].replace(kDimensionColumn, 2, L"2D");
    }
    return JoinLines(lines, text.ends_with(L'\n'));
}

}  // namespace molstruct::io
