/*
 * Maps a static control's text to a QLabel and lets mouse input pass through it.
 */
#include "molstruct/platform/qt/static_control.h"

#include <QLabel>

#include "molstruct/platform/qt/qt_text.h"

namespace molstruct {

// Needs an attached widget, as the handle is used unchecked.
void CStatic::OnAttached() {
    GetSafeHwnd()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Null text clears the label; without a QLabel the call is ignored.
void CStatic::SetWindowText(const wchar_t* text) {
    if (auto* label = qobject_cast<QLabel*>(GetSafeHwnd())) {
        label->setText(ToQString(text));
    }
}

CString CStatic::GetWindowText() const {
    auto* label = qobject_cast<QLabel*>(GetSafeHwnd());
    return label ? FromQString(label->text()) : CString();
}

const CRuntimeClass* CStatic::GetRuntimeClass() const {
    return GetThisClass();
}

const CRuntimeClass* CStatic::GetThisClass() {
    static constexpr CRuntimeClass record = MakeRuntimeClass<CStatic, CWnd>("CStatic");
    return &record;
}

}  // namespace molstruct
