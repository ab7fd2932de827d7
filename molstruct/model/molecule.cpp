#include "molstruct/model/molecule.h"

#include <cwchar>

#include "molstruct/platform/numeric.h"

namespace molstruct {

CMolecule::CMolecule() {
    init();
}

CMolecule::CMolecule(const CMolecule& other) {
    init();
    copy(other);
}

CMolecule::~CMolecule() {
    destroy();
}

void CMolecule::operator=(const CMolecule& other) {
    if (this != &other) {
        copy(other);
    }
}

void CMolecule::init() {
    m_mapMode = 3;
    m_numSelectedAtoms = 0;
    m_showAllGroups = false;
    m_extentX = 0.0;
    m_extentY = 0.0;
    m_minX = 0.0;
    m_minY = 0.0;
    m_maxX = 0.0;
    m_maxY = 0.0;
    m_offsetX = 0.0;
    m_offsetY = 0.0;
    m_currentMethod = -1;
    InitFont(m_logFont);
}

void CMolecule::destroy() {
    m_atoms.RemoveAll();
    m_bonds.RemoveAll();
}

void CMolecule::copy(const CMolecule& other) {
    destroy();
    m_mapMode = other.m_mapMode;
    m_numSelectedAtoms = other.m_numSelectedAtoms;
    m_minX = other.m_minX;
    m_minY = other.m_minY;
    m_maxX = other.m_maxX;
    m_maxY = other.m_maxY;
    m_offsetX = other.m_offsetX;
    m_offsetY = other.m_offsetY;
    m_extentX = other.m_extentX;
    m_extentY = other.m_extentY;
    m_scale = other.m_scale;
    m_drawRect = other.m_drawRect;
    m_currentMethod = other.m_currentMethod;
    m_methodNames = other.m_methodNames;
    m_methodGroups = other.m_methodGroups;
    m_logFont = other.m_logFont;
    m_atoms = other.m_atoms;
    m_bonds = other.m_bonds;
    m_minSpacing = other.m_minSpacing;
    m_maxSpacing = other.m_maxSpacing;
}

double CMolecule::GetBigFontHeight() {
    return m_scaledMinSpacing / -3.5;
}

double CMolecule::GetBigFontWidth() {
    return m_scaledMinSpacing / 3.5 / 2.2;
}

double CMolecule::GetSmallFontHeight() {
    return m_scaledMinSpacing / -3.5 * 2 / 3;
}

double CMolecule::GetSmallFontWidth() {
    return m_scaledMinSpacing / 3.5 * 2 / 3 / 2.2;
}

void CMolecule::InitFont(LOGFONTW& font) {
    font = LOGFONTW();
    font.lfHeight = TruncToInt(GetBigFontHeight());
    font.lfWidth = TruncToInt(GetBigFontWidth());
    std::wcsncpy(font.lfFaceName, L"Arial", LF_FACESIZE - 1);
}

}  // namespace molstruct
