#include <climits>
#include <cmath>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/numeric.h"

namespace molstruct {
namespace {

int SaturatedSum(long long a, long long b, long long c) {
    const long long sum = a + b + c;
    return sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : static_cast<int>(sum));
}

}  // namespace

void CMolecule::CalcBounds() {
    const int count = m_atoms.GetCount();
    if (count == 0) {
        return;
    }
    const Atom& first = m_atoms.GetAt(0);
    m_minX = m_maxX = first.m_x;
    m_minY = m_maxY = first.m_y;
    m_minSpacing = 1.0;
    m_maxSpacing = 1.0;
    for (int i = 0; i < count; ++i) {
        const Atom& atom = m_atoms.GetAt(i);
        const double x = atom.m_x;
        const double y = atom.m_y;
        if (m_minX > x) {
            m_minX = x;
        }
        if (x > m_maxX) {
            m_maxX = x;
        }
        if (m_minY > y) {
            m_minY = y;
        }
        if (y > m_maxY) {
            m_maxY = y;
        }
        if (i == 0) {
            continue;
        }
        const Atom& previous = m_atoms.GetAt(i - 1);
        const double dx = previous.m_x - x;
        const double dy = previous.m_y - y;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (i == 1) {
            m_minSpacing = d;
            m_maxSpacing = d;
        }
        if (m_minSpacing > d) {
            m_minSpacing = d;
        }
        if (d > m_maxSpacing) {
            m_maxSpacing = d;
        }
    }
    m_extentX = (m_maxX - m_minX) + m_minSpacing;
    m_extentY = (m_maxY - m_minY) + m_minSpacing * 0.5;
}

void CMolecule::setBoundingRatio(const CRect& rect) {
    m_drawRect = rect;
    const auto width = static_cast<double>(static_cast<long long>(rect.right) - rect.left);
    const auto height = static_cast<double>(static_cast<long long>(rect.bottom) - rect.top);
    const double scale = std::fabs(width / height) > std::fabs(m_extentX / m_extentY)
                             ? height / m_extentY
                             : width / m_extentX;
    // A molecule without extent (all atoms on one point) or without finite coordinates gets
    // no scale: every atom then lands in the centre of the rectangle.
    m_scale = std::isfinite(scale) ? std::fabs(scale) : 0.0;
    m_scaledMaxSpacing = m_maxSpacing * m_scale;
    m_scaledMinSpacing = m_minSpacing * m_scale;
    m_offsetY = (height - m_scaledMinSpacing * 0.5 + m_extentY * m_scale) * 0.5;
    m_offsetX = (width + m_scaledMinSpacing - m_extentX * m_scale) * 0.5;
}

CPoint CMolecule::getAtomCoords(int index) {
    if (index < 0 || index >= m_atoms.GetCount()) {
        return CPoint(0, 0);
    }
    const Atom& atom = m_atoms.GetAt(index);
    const int x = SaturatedSum(TruncToInt(m_offsetX), TruncToInt((atom.m_x - m_minX) * m_scale),
                               m_drawRect.left);
    const int y = SaturatedSum(TruncToInt(m_offsetY), TruncToInt((atom.m_y - m_maxY) * m_scale),
                               m_drawRect.top);
    return CPoint(x, y);
}

}  // namespace molstruct
