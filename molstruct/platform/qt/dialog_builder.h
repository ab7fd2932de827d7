#pragma once

#include <QFont>
#include <QRect>

#include "molstruct/platform/export.h"
#include "molstruct/platform/qt/dialog_template.h"

class QWidget;

namespace molstruct {

class CWnd;

// The dialog base units of a font: x is the average character width, y the character height.
// A horizontal dialog unit is a quarter of x, a vertical one an eighth of y.
struct DialogUnits {
    int baseX = 6;
    int baseY = 13;

    int ToPixelsX(int units) const { return (units * baseX + 2) / 4; }
    int ToPixelsY(int units) const { return (units * baseY + 4) / 8; }
    QRect ToPixels(int x, int y, int cx, int cy) const {
        return {ToPixelsX(x), ToPixelsY(y), ToPixelsX(cx), ToPixelsY(cy)};
    }
};

// The font of a template: its face when installed, otherwise Liberation Sans (or the
// application's sans-serif face) at the template's point size.
MOLSTRUCT_UI_API QFont TemplateFont(const DialogTemplate& dialog);
MOLSTRUCT_UI_API DialogUnits BaseUnitsOf(const QFont& font);

// Creates the template's controls as children of container, laid out in dialog units. Their
// clicks (WM_COMMAND) and notifications (WM_NOTIFY) go to the owner's message map.
void CreateControls(const DialogTemplate& dialog, QWidget* container, CWnd& owner,
                    const DialogUnits& units);

}  // namespace molstruct
