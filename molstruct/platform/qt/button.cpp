#include "molstruct/platform/qt/button.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QIcon>
#include <QPixmap>

#include "molstruct/platform/gdi_objects.h"
#include "molstruct/platform/qt/painter_dc.h"
#include "molstruct/platform/qt/qt_text.h"

namespace molstruct {
namespace {

QAbstractButton* AsButton(QWidget* widget) {
    return qobject_cast<QAbstractButton*>(widget);
}

}  // namespace

int CButton::GetCheck() const {
    if (auto* box = qobject_cast<QCheckBox*>(GetSafeHwnd())) {
        switch (box->checkState()) {
            case Qt::Checked:
                return BST_CHECKED;
            case Qt::PartiallyChecked:
                return BST_INDETERMINATE;
            case Qt::Unchecked:
                return BST_UNCHECKED;
        }
    }
    QAbstractButton* button = AsButton(GetSafeHwnd());
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check) {
    if (auto* box = qobject_cast<QCheckBox*>(GetSafeHwnd())) {
        box->setCheckState(check == BST_CHECKED         ? Qt::Checked
                           : check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                        : Qt::Unchecked);
        return;
    }
    if (QAbstractButton* button = AsButton(GetSafeHwnd()); button && button->isCheckable()) {
        button->setChecked(check == BST_CHECKED);
    }
}

void CButton::SetBitmap(const CBitmap& bitmap) {
    QAbstractButton* button = AsButton(GetSafeHwnd());
    if (button == nullptr) {
        return;
    }
    const auto* surface = dynamic_cast<const QImageSurface*>(bitmap.Surface());
    if (surface == nullptr) {
        button->setIcon(QIcon());
        return;
    }
    button->setIcon(QIcon(QPixmap::fromImage(surface->Image())));
    button->setIconSize(surface->Image().size());
}

void CButton::SetWindowText(const wchar_t* text) {
    if (QAbstractButton* button = AsButton(GetSafeHwnd())) {
        button->setText(ToQString(text));
    }
}

CString CButton::GetWindowText() const {
    QAbstractButton* button = AsButton(GetSafeHwnd());
    return button ? FromQString(button->text()) : CString();
}

const CRuntimeClass* CButton::GetRuntimeClass() const {
    return GetThisClass();
}

const CRuntimeClass* CButton::GetThisClass() {
    static constexpr CRuntimeClass record = MakeRuntimeClass<CButton, CWnd>("CButton");
    return &record;
}

}  // namespace molstruct
