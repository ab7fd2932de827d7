#include "molstruct/platform/qt/property_sheet.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

#include "molstruct/platform/qt/application.h"
#include "molstruct/platform/qt/control_growth.h"
#include "molstruct/platform/qt/control_id.h"
#include "molstruct/platform/qt/dialog.h"
#include "molstruct/platform/qt/dialog_builder.h"
#include "molstruct/platform/qt/dialog_frame.h"
#include "molstruct/platform/qt/qt_text.h"
#include "molstruct/platform/qt/resource_registry.h"

namespace molstruct {
namespace {

// Sheet metrics in dialog units, as on the platform.
constexpr int kMargin = 7;
constexpr int kButtonGap = 4;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;

QSize PageSize(const DialogTemplate* dialog, const DialogUnits& units) {
    return dialog ? QSize(units.ToPixelsX(dialog->cx), units.ToPixelsY(dialog->cy)) : QSize();
}

}  // namespace

CPropertySheet::CPropertySheet(const wchar_t* caption, CWnd* parent, UINT selectPage)
    : m_caption(caption != nullptr ? caption : L""), m_parentWnd(parent) {
    m_psh.nStartPage = selectPage;
}

CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::AddPage(CPropertyPage* page) {
    if (page != nullptr) {
        m_pages.push_back(page);
    }
}

void CPropertySheet::RemoveAllPages() {
    if (!IsWindow()) {
        m_pages.clear();
    }
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)]
                                                : nullptr;
}

BOOL CPropertySheet::SetActivePage(int index) {
    if (GetPage(index) == nullptr) {
        return kFalse;
    }
    if (m_tabs != nullptr) {
        m_tabs->setCurrentIndex(index);  // activates the page through currentChanged
    } else {
        m_psh.nStartPage = static_cast<UINT>(index);
    }
    return kTrue;
}

DialogFrame* CPropertySheet::Frame() const {
    return dynamic_cast<DialogFrame*>(GetSafeHwnd());
}

bool CPropertySheet::CreateSheetWindow(CWnd* parent) {
    if (EnsureApplication() == nullptr) {
        return false;
    }
    const DialogTemplate* first = FindDialogTemplate(m_pages.front()->GetTemplateId());
    const DialogTemplate fallback;
    const QFont font = TemplateFont(first ? *first : fallback);
    const DialogUnits units = BaseUnitsOf(font);

    auto frame = std::make_unique<DialogFrame>(ModalOwnerWidget(parent));
    frame->setFont(font);
    frame->setWindowTitle(ToQString(m_caption));
    frame->SetCancelHandler([this] { SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED)); });
    QWidget* const window = frame.get();

    QSize area;
    for (const CPropertyPage* page : m_pages) {
        area = area.expandedTo(PageSize(FindDialogTemplate(page->GetTemplateId()), units));
    }

    auto layout = std::make_unique<QVBoxLayout>();
    layout->setContentsMargins(units.ToPixelsX(kMargin), units.ToPixelsY(kMargin),
                               units.ToPixelsX(kMargin), units.ToPixelsY(kMargin));
    layout->setSpacing(units.ToPixelsY(kMargin));
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    auto tabs = std::make_unique<QTabWidget>();
    m_pageAreas.clear();
    for (const CPropertyPage* page : m_pages) {
        auto pageArea = std::make_unique<QWidget>();
        pageArea->setMinimumSize(area);
        auto fill = std::make_unique<QVBoxLayout>();
        fill->setContentsMargins(0, 0, 0, 0);
        pageArea->setLayout(fill.release());
        m_pageAreas.emplace_back(pageArea.get());
        tabs->addTab(pageArea.release(), ToQString(page->GetCaption()));  // tabs own their pages
    }
    m_tabs = tabs.get();
    layout->addWidget(tabs.release());

    auto buttons = std::make_unique<QHBoxLayout>();
    buttons->setSpacing(units.ToPixelsX(kButtonGap));
    buttons->addStretch(1);
    const auto addButton = [&](int id, const QString& text, bool enabled) {
        auto button = std::make_unique<QPushButton>(text);
        SetControlId(button.get(), id);
        button->setAutoDefault(false);
        button->setDefault(id == IDOK);
        button->setEnabled(enabled);
        button->setFixedSize(units.ToPixelsX(kButtonWidth), units.ToPixelsY(kButtonHeight));
        QObject::connect(button.get(), &QPushButton::clicked, button.get(), [this, id] {
            SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(id), BN_CLICKED));
        });
        buttons->addWidget(button.release());
    };
    addButton(IDOK, QStringLiteral("OK"), true);
    addButton(IDCANCEL, QStringLiteral("Cancel"), true);
    if ((m_psh.dwFlags & PSH_NOAPPLYNOW) == 0) {
        addButton(ID_APPLY_NOW, QStringLiteral("&Apply"), false);
    }
    addButton(IDHELP, QStringLiteral("Help"), true);
    layout->addLayout(buttons.release());
    window->setLayout(layout.release());
    MakeDialogResizable(frame.get());

    m_ended = false;
    m_result = IDCANCEL;
    m_active = -1;
    AdoptWidget(std::move(frame));

    const int start = std::clamp(static_cast<int>(m_psh.nStartPage), 0, GetPageCount() - 1);
    m_tabs->setCurrentIndex(start);
    QObject::connect(m_tabs, &QTabWidget::currentChanged, m_tabs,
                     [this](int index) { ActivatePage(index); });
    ActivatePage(start);
    return true;
}

void CPropertySheet::ActivatePage(int index) {
    CPropertyPage* const page = GetPage(index);
    if (page == nullptr || index == m_active) {
        return;
    }
    if (CPropertyPage* previous = GetActivePage()) {
        previous->OnKillActive();
    }
    m_active = index;
    if (!page->IsWindow()) {
        page->CreatePage(m_pageAreas[static_cast<std::size_t>(index)]);
    }
    page->OnSetActive();
}

INT_PTR CPropertySheet::DoModal() {
    if (m_pages.empty()) {
        return IDCANCEL;
    }
    if (IsWindow() || !CreateSheetWindow(m_parentWnd)) {
        return -1;
    }
    const int result = m_ended ? m_result : Frame()->exec();
    DestroyWindow();
    return result;
}

BOOL CPropertySheet::Create(CWnd* parent) {
    if (m_pages.empty() || IsWindow() ||
        !CreateSheetWindow(parent != nullptr ? parent : m_parentWnd)) {
        return kFalse;
    }
    GetSafeHwnd()->show();
    return kTrue;
}

BOOL CPropertySheet::DestroyWindow() {
    if (!IsWindow()) {
        return kFalse;
    }
    for (CPropertyPage* page : m_pages) {
        page->DestroyWindow();
    }
    SendMessage(WM_DESTROY);
    ReleaseWidget();
    m_pageAreas.clear();
    m_active = -1;
    return kTrue;
}

void CPropertySheet::EndDialog(int result) {
    m_result = result;
    m_ended = true;
    if (DialogFrame* frame = Frame()) {
        frame->done(result);
    }
}

void CPropertySheet::OnSheetOK() {
    if (CPropertyPage* active = GetActivePage(); active != nullptr && !active->OnKillActive()) {
        return;
    }
    for (CPropertyPage* page : m_pages) {
        if (page->IsWindow()) {
            page->OnOK();
        }
    }
    EndDialog(IDOK);
}

void CPropertySheet::OnSheetCancel() {
    for (CPropertyPage* page : m_pages) {
        if (page->IsWindow()) {
            page->OnCancel();
        }
    }
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnSheetHelp() {
    SendMessage(WM_COMMANDHELP);
}

LRESULT CPropertySheet::OnCommandHelp(WPARAM wParam, LPARAM lParam) {
    CPropertyPage* const page = GetActivePage();
    return page != nullptr && page->IsWindow() ? page->SendMessage(WM_COMMANDHELP, wParam, lParam)
                                               : 0;
}

const MessageMap* CPropertySheet::GetMessageMap() const {
    return GetThisMessageMap();
}

const MessageMap* CPropertySheet::GetThisMessageMap() {
    static constexpr MessageMapEntry entries[] = {
        MapCommand<&CPropertySheet::OnSheetOK>(IDOK),
        MapCommand<&CPropertySheet::OnSheetCancel>(IDCANCEL),
        MapCommand<&CPropertySheet::OnSheetHelp>(IDHELP),
        MapMessage<&CPropertySheet::OnCommandHelp>(WM_COMMANDHELP),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

const CRuntimeClass* CPropertySheet::GetRuntimeClass() const {
    return GetThisClass();
}

const CRuntimeClass* CPropertySheet::GetThisClass() {
    static constexpr CRuntimeClass record =
        MakeRuntimeClass<CPropertySheet, CWnd>("CPropertySheet");
    return &record;
}

}  // namespace molstruct
