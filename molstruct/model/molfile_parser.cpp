#include <string_view>
#include <utility>
#include <vector>

#include "molstruct/model/column_field.h"
#include "molstruct/model/compressed_string.h"
#include "molstruct/model/molecule.h"
#include "molstruct/model/molfile_reader.h"

namespace molstruct {
namespace {

std::vector<std::wstring_view> ViewsOf(Array<CString>& lines) {
    std::vector<std::wstring_view> views;
    views.reserve(static_cast<std::size_t>(lines.GetSize()));
    for (const CString& line : lines) {
        views.push_back(line.View());
    }
    return views;
}

}  // namespace

void CMolecule::ParseLines(const CString& text) {
    m_molfileText = text;
    parseMolfileText();
}

void CMolecule::ParseLines(CString&& text) {
    m_molfileText = std::move(text);
    parseMolfileText();
}

void CMolecule::ParseLines(CString&& text, std::vector<std::wstring_view>& lines) {
    const wchar_t* const original = text.View().data();
    m_molfileText = std::move(text);
    m_file.assignText(m_molfileText.View());
    // The same lines at the same offsets of m_file's copy.
    const wchar_t* const copy = m_file.Text().data();
    for (std::wstring_view& line : lines) {
        line = std::wstring_view(copy + (line.data() - original), line.size());
    }
    destroy();
    init();
    readMolfileLines(MolfileLines(lines.data(), lines.size()));
}

void CMolecule::parseMolfileText() {
    m_file.assignText(m_molfileText.View());
    destroy();
    init();
    // The lines are views of m_file's copy, which stays while they are read.
    readMolfileLines(MolfileLines(m_file.Text()));
}

bool CMolecule::readMolfileLines(MolfileLines lines) {
    if (!ReaderFor(lines).Read(lines, {m_atoms, m_bonds})) {
        m_molfileText.Empty();
        return false;
    }
    CalcBounds();
    calcHydrogens();
    return true;
}

void CMolecule::ParseLines(Array<CString>& lines) {
    const std::vector<std::wstring_view> views = ViewsOf(lines);
    if (!parseLineViews(views.data(), static_cast<int>(views.size()))) {
        lines.RemoveAll();
    }
}

bool CMolecule::parseLineViews(const std::wstring_view* lines, int count) {
    return readMolfileLines(MolfileLines(lines, static_cast<std::size_t>(count)));
}

bool CMolecule::IsFileValid(Array<CString>& lines) {
    const std::vector<std::wstring_view> views = ViewsOf(lines);
    return isFileValid(views.data(), static_cast<int>(views.size()));
}

bool CMolecule::isFileValid(const std::wstring_view* lines, int count) {
    return EndLineIndex(lines, count) >= 0;
}

int CMolecule::ParseNumAtoms(const CString& line) {
    return CountsField(line.View(), 0);
}

int CMolecule::ParseNumBonds(const CString& line) {
    return CountsField(line.View(), 3);
}

void CMolecule::ParseCompressedString(const CString& text) {
    CompressedString compressed(text);
    compressed.Decompress();
    ParseLines(std::move(compressed.m_text));
}

CString CMolecule::GetCompressedMolfileString() {
    CompressedString compressed(m_molfileText);
    compressed.Compress();
    return compressed.m_text;
}

}  // namespace molstruct
