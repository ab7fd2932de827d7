#include "molstruct/platform/qt/property_page.h"

#include <QLayout>
#include <QWidget>

#include "molstruct/platform/qt/resource_registry.h"

namespace molstruct {

CPropertyPage::CPropertyPage(UINT templateId) : CDialog(templateId) {}

CPropertyPage::~CPropertyPage() = default;

CString CPropertyPage::GetCaption() const {
    const DialogTemplate* dialog = FindDialogTemplate(GetTemplateId());
    return dialog ? CString(dialog->caption) : CString();
}

BOOL CPropertyPage::OnSetActive() {
    return kTrue;
}

BOOL CPropertyPage::OnKillActive() {
    UpdateData(kTrue);
    return kTrue;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

bool CPropertyPage::CreatePage(QWidget* parent) {
    const DialogTemplate* dialog = FindDialogTemplate(GetTemplateId());
    if (dialog == nullptr || parent == nullptr || IsWindow()) {
        return false;
    }
    auto page = std::make_unique<QWidget>(parent);
    QWidget* const widget = page.get();
    BuildWindow(std::move(page), *dialog);
    widget->move(0, 0);
    if (QLayout* area = parent->layout()) {
        area->addWidget(widget);  // the page fills its area as the sheet grows
    }
    widget->show();
    OnInitDialog();
    return true;
}

const CRuntimeClass* CPropertyPage::GetRuntimeClass() const {
    return GetThisClass();
}

const CRuntimeClass* CPropertyPage::GetThisClass() {
    static constexpr CRuntimeClass record =
        MakeRuntimeClass<CPropertyPage, CDialog>("CPropertyPage");
    return &record;
}

}  // namespace molstruct
