// The drawing pass: bond lines and the text at the atoms.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "molstruct/model/bond.h"
#include "molstruct/model/molecule.h"
#include "molstruct/platform/dc.h"
#include "molstruct/platform/gdi_objects.h"
#include "molstruct/platform/numeric.h"

namespace molstruct {

namespace {

// Drawing format of all text at the atoms: top-left corner at the box's corner.
constexpr UINT kTextFormat = DT_VCENTER;

int Saturate(std::int64_t value) {
    return value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : static_cast<int>(value));
}

int Add(int a, std::int64_t b) {
    return Saturate(a + b);
}

bool IsLabelDigit(wchar_t ch) {
    return ch >= L'0' && ch <= L'9';
}

// The 0-based atom index of a 1-based molfile atom number.
int AtomIndexOf(int atomNumber) {
    return atomNumber == INT_MIN ? INT_MIN : atomNumber - 1;
}

// "+", "-", or the magnitude followed by the sign.
CString ChargeText(int charge) {
    const std::int64_t magnitude = charge < 0 ? -std::int64_t{charge} : charge;
    CString text;
    if (magnitude != 1) {
        text.Format(L"%lld", static_cast<long long>(magnitude));
    }
    text += charge > 0 ? L'+' : L'-';
    return text;
}

// Width of text in the selected font, as DrawText measures it.
int MeasureText(CDC* dc, const CString& text) {
    CRect box;
    dc->DrawText(text, &box, DT_CALCRECT);
    return box.right - box.left;
}

void DrawTextAt(CDC* dc, const CString& text, int left, int top, const CRect& drawRect) {
    CRect box(left, top, drawRect.right, drawRect.bottom);
    dc->DrawText(text, &box, kTextFormat);
}

// Selects, for its lifetime, a dashed pen of the width and colour of the context's pen; a pen
// that draws nothing stays selected.
class DashedPen {
  public:
    explicit DashedPen(CDC* dc) : m_dc(dc) {
        LOGPEN description = dc->State().pen;
        if (description.lopnStyle == PS_NULL) {
            return;
        }
        description.lopnStyle = PS_DASH;
        m_pen.CreatePenIndirect(&description);
        m_previous = dc->SelectObject(&m_pen);
    }
    ~DashedPen() {
        if (m_previous != nullptr) {
            m_dc->SelectObject(m_previous);
        }
    }
    DashedPen(const DashedPen&) = delete;
    DashedPen& operator=(const DashedPen&) = delete;

  private:
    CDC* m_dc;
    CPen m_pen;
    CPen* m_previous = nullptr;
};

}  // namespace

void CMolecule::Draw(CDC* dc, const CRect& rect, unsigned long bkColor) {
    draw(dc, rect, bkColor, false, false, false);
}

void CMolecule::DrawWithNumbers(CDC* dc, const CRect& rect, unsigned long bkColor) {
    draw(dc, rect, bkColor, true, false, false);
}

void CMolecule::DrawSelectionsAndGroups(CDC* dc, const CRect& rect, unsigned long bkColor) {
    draw(dc, rect, bkColor, false, true, true);
}

void CMolecule::draw(CDC* dc, const CRect& rect, unsigned long bkColor, bool withNumbers,
                     bool withSelections, bool withGroups) {
    if (dc == nullptr || rect.bottom > rect.top || rect.left > rect.right) {
        return;
    }
    const bool metafile = dc->IsMetaFile();
    const int previousMapMode = dc->GetMapMode();
    if (!metafile) {
        dc->SetMapMode(m_mapMode);
    }
    dc->SetBkColor(static_cast<COLORREF>(bkColor));
    setBoundingRatio(rect);
    drawBonds(dc, withNumbers);
    if (withSelections) {
        drawSelectedAtoms(dc);
    }
    if (withGroups) {
        drawCurrentGroups(dc);
    }
    if (!metafile) {
        dc->SetMapMode(previousMapMode);
    }
}

void CMolecule::drawBonds(CDC* dc, bool withNumbers) {
    for (int i = 0; i < m_bonds.GetCount(); ++i) {
        drawBond(dc, i);
    }

    m_logFont.lfHeight = TruncToInt(GetBigFontHeight());
    m_logFont.lfWidth = Saturate(-std::int64_t{TruncToInt(GetBigFontWidth())});
    CFont bigFont;
    bigFont.CreateFontIndirect(&m_logFont);
    m_logFont.lfHeight = TruncToInt(GetSmallFontHeight());
    m_logFont.lfWidth = Saturate(-std::int64_t{TruncToInt(GetSmallFontWidth())});
    CFont smallFont;
    smallFont.CreateFontIndirect(&m_logFont);

    LOGFONTW big;
    bigFont.GetLogFont(&big);
    const int height = big.lfHeight;
    const int width = big.lfWidth;

    CFont* previousFont = dc->SelectObject(&bigFont);
    dc->SetBkMode(OPAQUE);
    const COLORREF previousColor = dc->SetTextColor(0);

    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        const CPoint p = getAtomCoords(i);
        const Atom& atom = m_atoms.GetAt(i);
        if (withNumbers) {
            CString number;
            number.Format(L"%d", atom.m_userNumber);
            DrawTextAt(dc, number, Add(p.x, -std::int64_t{width}), Add(p.y, -(height / 2)),
                       m_drawRect);
            continue;
        }
        if (atom.m_id == L"C") {
            continue;
        }

        const CString label = getAtomLabelAt(i);
        const int top = Add(p.y, -(height / 2));
        int left = p.x;
        if (!label.IsEmpty()) {
            left = Add(left, -(MeasureText(dc, CString(label[0])) / 2));
        }
        const int subscriptTop =
            Add(top, TruncToInt(GetBigFontHeight() - 0.5 * GetSmallFontHeight()));
        for (int k = 0; k < label.GetLength(); ++k) {
            const CString character(label[k]);
            if (!IsLabelDigit(label[k])) {
                DrawTextAt(dc, character, left, top, m_drawRect);
                left = Add(left, MeasureText(dc, character));
                continue;
            }
            dc->SelectObject(&smallFont);
            DrawTextAt(dc, character, left, subscriptTop, m_drawRect);
            left = Add(left, MeasureText(dc, character));
            dc->SelectObject(&bigFont);
        }
        if (atom.m_charge != 0) {
            const CString charge = ChargeText(atom.m_charge);
            dc->SelectObject(&smallFont);
            DrawTextAt(dc, charge, left, Add(top, -TruncToInt(0.5 * GetSmallFontHeight())),
                       m_drawRect);
            left = Add(left, MeasureText(dc, charge));
            dc->SelectObject(&bigFont);
        }
    }

    dc->SelectObject(previousFont);
    dc->SetTextColor(previousColor);
}

void CMolecule::drawBond(CDC* dc, int bondIndex) {
    const Bond& bond = m_bonds.GetAt(bondIndex);
    const int a1 = AtomIndexOf(bond.m_atom1);
    const int a2 = AtomIndexOf(bond.m_atom2);
    if (a1 == -1 || a2 == -1) {
        return;
    }
    const CPoint p1 = getAtomCoords(a1);
    const CPoint p2 = getAtomCoords(a2);
    drawBond(dc, p1.x, p1.y, p2.x, p2.y, bond.m_order, bondIndex);
}

void CMolecule::drawBond(CDC* dc, int x1, int y1, int x2, int y2, int order, int bondIndex) {
    if (order <= 1) {
        const CPoint points[2] = {CPoint(x1, y1), CPoint(x2, y2)};
        dc->Polyline(points, 2);
        return;
    }
    // In 64 bits: the differences and the squares of far-apart points do not fit an int.
    const std::int64_t dx = std::int64_t{x2} - x1;
    const std::int64_t dy = std::int64_t{y2} - y1;
    const double len = std::sqrt(static_cast<double>(dx * dx + dy * dy));
    const double theta = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    const int t = TruncToInt(len * 0.1);
    const std::int64_t a = TruncToInt(t * std::sin(theta));
    const std::int64_t b = TruncToInt(t * std::cos(theta));
    const std::int64_t c = TruncToInt(std::cos(theta) * 0.08 * len);
    const std::int64_t d = TruncToInt(std::sin(theta) * 0.08 * len);

    // A full-length line m spacings to the right.
    const auto drawOffsetLine = [&](std::int64_t m) {
        drawBond(dc, Add(x1, m * a), Add(y1, -m * b), Add(x2, m * a), Add(y2, -m * b), 1,
                 bondIndex);
    };
    // The line one spacing to the right, shortened by 8 % of the bond at each end.
    const auto drawShortLine = [&] {
        drawBond(dc, Add(x1, a + c), Add(y1, -b + d), Add(x2, a - c), Add(y2, -b - d), 1,
                 bondIndex);
    };

    if (order == kAromaticBondType) {
        // Drawn as a double bond whose second line is dashed.
        drawOffsetLine(0);
        const DashedPen dashed(dc);
        drawShortLine();
        return;
    }
    // A bond line holds its type in three digits; a larger number (a V3000 bond's) draws as many
    // lines as the largest of those, so that one bond cannot make a pass endless.
    constexpr int kMostLines = 999;
    const int lines = std::min(order, kMostLines);
    for (int k = 0; k < lines; ++k) {
        if (k == 1 && order != 3) {
            drawShortLine();
        } else {
            drawOffsetLine(k == 2 ? -1 : k);
        }
    }
}

CString CMolecule::getAtomLabelAt(int index) {
    const Atom& atom = m_atoms.GetAt(index);
    CString label = atom.m_id;
    for (int i = 0; i < atom.m_radical; ++i) {
        label += L':';
    }
    if (atom.m_numHydrogens > 0) {
        label += L'H';
    }
    if (atom.m_numHydrogens > 1) {
        CString count;
        count.Format(L"%d", static_cast<int>(atom.m_numHydrogens));
        label += count;
    }
    return label;
}

}  // namespace molstruct
