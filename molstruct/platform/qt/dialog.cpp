#include "molstruct/platform/qt/dialog.h"

#include <QApplication>

#include "molstruct/platform/qt/application.h"
#include "molstruct/platform/qt/control_growth.h"
#include "molstruct/platform/qt/control_id.h"
#include "molstruct/platform/qt/dialog_builder.h"
#include "molstruct/platform/qt/dialog_frame.h"
#include "molstruct/platform/qt/qt_text.h"
#include "molstruct/platform/qt/resource_registry.h"

namespace molstruct {

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    if (pDX == nullptr || pDX->m_pDlgWnd == nullptr || control.IsWindow()) {
        return;
    }
    control.SubclassWindow(FindControl(pDX->m_pDlgWnd->GetSafeHwnd(), id));
}

QWidget* ModalOwnerWidget(CWnd* parent) {
    if (parent != nullptr && parent->GetSafeHwnd() != nullptr) {
        return parent->GetSafeHwnd()->window();
    }
    return QApplication::activeModalWidget();
}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parentWnd(parent) {}

CDialog::~CDialog() = default;

DialogFrame* CDialog::Frame() const {
    return dynamic_cast<DialogFrame*>(GetSafeHwnd());
}

bool CDialog::BuildWindow(std::unique_ptr<QWidget> frame, const DialogTemplate& dialog) {
    const QFont font = TemplateFont(dialog);
    const DialogUnits units = BaseUnitsOf(font);
    frame->setFont(font);
    frame->setWindowTitle(ToQString(dialog.caption));
    frame->resize(units.ToPixelsX(dialog.cx), units.ToPixelsY(dialog.cy));
    QWidget* const container = frame.get();
    AdoptWidget(std::move(frame));
    CreateControls(dialog, container, *this, units);
    if (dialog.growingControl >= 0) {
        GrowWithWindow(container, FindControl(container, dialog.growingControl));
    } else {
        container->setFixedSize(container->size());
    }
    return true;
}

bool CDialog::CreateDialogWindow(CWnd* parent) {
    const DialogTemplate* dialog = FindDialogTemplate(m_templateId);
    if (EnsureApplication() == nullptr || dialog == nullptr) {
        return false;
    }
    auto frame = std::make_unique<DialogFrame>(ModalOwnerWidget(parent));
    frame->SetCancelHandler([this] { SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED)); });
    m_ended = false;
    m_result = IDCANCEL;
    return BuildWindow(std::move(frame), *dialog);
}

INT_PTR CDialog::DoModal() {
    if (!CreateDialogWindow(m_parentWnd)) {
        return -1;
    }
    OnInitDialog();
    const int result = m_ended ? m_result : Frame()->exec();
    DestroyWindow();
    return result;
}

BOOL CDialog::Create(CWnd* parent) {
    if (IsWindow() || !CreateDialogWindow(parent != nullptr ? parent : m_parentWnd)) {
        return kFalse;
    }
    OnInitDialog();
    if (!m_ended) {
        GetSafeHwnd()->show();
    }
    return kTrue;
}

BOOL CDialog::DestroyWindow() {
    if (!IsWindow()) {
        return kFalse;
    }
    SendMessage(WM_DESTROY);
    ReleaseWidget();
    return kTrue;
}

void CDialog::EndDialog(int result) {
    m_result = result;
    m_ended = true;
    if (DialogFrame* frame = Frame()) {
        frame->done(result);
    }
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return kTrue;
}

QWidget* CDialog::GetDlgItem(int id) const {
    return FindControl(GetSafeHwnd(), id);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(kFalse);
    return kTrue;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK() {
    UpdateData(kTrue);
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

const MessageMap* CDialog::GetMessageMap() const {
    return GetThisMessageMap();
}

const MessageMap* CDialog::GetThisMessageMap() {
    static constexpr MessageMapEntry entries[] = {
        MapCommand<&CDialog::OnOK>(IDOK),
        MapCommand<&CDialog::OnCancel>(IDCANCEL),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

const CRuntimeClass* CDialog::GetRuntimeClass() const {
    return GetThisClass();
}

const CRuntimeClass* CDialog::GetThisClass() {
    static constexpr CRuntimeClass record = MakeRuntimeClass<CDialog, CWnd>("CDialog");
    return &record;
}

}  // namespace molstruct
