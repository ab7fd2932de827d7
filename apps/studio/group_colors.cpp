#include "group_colors.h"

#include "molstruct/platform/recording_dc.h"

namespace molstruct::studio {

std::vector<std::optional<COLORREF>> GroupColors(const CMolecule& molecule, int method) {
    CMolecule copy(molecule);
    Array<CString> names;
    copy.GetFuncGroupsForMethod(method, names);
    std::vector<std::optional<COLORREF>> colors(static_cast<size_t>(names.GetSize()));
    if (names.GetSize() == 0 || copy.GetNumAtoms() == 0) {
        return colors;
    }
    copy.ClearAllAtomSelections();
    copy.SetCurrentMethod(method);
    CRecordingDC dc;
    dc.SetMapMode(copy.GetMapMode());
    CRect rect(0, 0, 400, 300);
    dc.DPtoLP(&rect);
    copy.DrawSelectionsAndGroups(&dc, rect, RGB(255, 255, 255));
    const std::vector<const DrawRecord*> texts = dc.RecordsOf(DrawKind::DrawText);
    if (texts.size() < colors.size()) {
        return colors;
    }
    const size_t first = texts.size() - colors.size();
    for (size_t g = 0; g < colors.size(); ++g) {
        const DrawRecord& text = *texts[first + g];
        if (text.text == names[static_cast<int>(g)]) {
            colors[g] = text.state.textColor;
        }
    }
    return colors;
}

}  // namespace molstruct::studio
