#include "molstruct/platform/qt/edit.h"

#include <QLineEdit>

#include "molstruct/platform/qt/qt_text.h"

namespace molstruct {

void CEdit::SetWindowText(const wchar_t* text) {
    if (auto* edit = qobject_cast<QLineEdit*>(GetSafeHwnd())) {
        edit->setText(ToQString(text));
    }
}

CString CEdit::GetWindowText() const {
    auto* edit = qobject_cast<QLineEdit*>(GetSafeHwnd());
    return edit ? FromQString(edit->text()) : CString();
}

const CRuntimeClass* CEdit::GetRuntimeClass() const {
    return GetThisClass();
}

const CRuntimeClass* CEdit::GetThisClass() {
    static constexpr CRuntimeClass record = MakeRuntimeClass<CEdit, CWnd>("CEdit");
    return &record;
}

}  // namespace molstruct
