/*
 * Forwards range and position calls to the UpDownWidget behind the control, which holds all the
 * state. Each call looks the widget up again and does nothing when there is none.
 */
#include "molstruct/platform/qt/spin_button_ctrl.h"

#include "molstruct/platform/qt/up_down_widget.h"

namespace molstruct {
namespace {

UpDownWidget* AsUpDown(QWidget* widget) {
    return dynamic_cast<UpDownWidget*>(widget);
}

}  // namespace

void CSpinButtonCtrl::SetRange(int lower, int upper) {
    if (UpDownWidget* upDown = AsUpDown(GetSafeHwnd())) {
        upDown->SetRange(lower, upper);
    }
}

// Leaves both arguments untouched when there is no up-down widget, so callers should initialise
// them.
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
    if (UpDownWidget* upDown = AsUpDown(GetSafeHwnd())) {
        lower = upDown->Lower();
        upper = upDown->Upper();
    }
}

// Returns the position before the change; the widget clamps the new one to its range.
int CSpinButtonCtrl::SetPos(int position) {
    UpDownWidget* upDown = AsUpDown(GetSafeHwnd());
    if (upDown == nullptr) {
        return 0;
    }
    const int previous = upDown->Position();
    upDown->SetPosition(position);
    return previous;
}

int CSpinButtonCtrl::GetPos() const {
    UpDownWidget* upDown = AsUpDown(GetSafeHwnd());
    return upDown ? upDown->Position() : 0;
}

const CRuntimeClass* CSpinButtonCtrl::GetRuntimeClass() const {
    return GetThisClass();
}

const CRuntimeClass* CSpinButtonCtrl::GetThisClass() {
    static constexpr CRuntimeClass record =
        MakeRuntimeClass<CSpinButtonCtrl, CWnd>("CSpinButtonCtrl");
    return &record;
}

}  // namespace molstruct
