#pragma once

#include <QPointer>
#include <vector>

#include "molstruct/platform/cstring.h"
#include "molstruct/platform/export.h"
#include "molstruct/platform/qt/property_page.h"
#include "molstruct/platform/qt/wnd.h"

#include <QTabWidget>

namespace molstruct {

class DialogFrame;

// The header of a property sheet: PSH_NOAPPLYNOW in dwFlags removes the Apply button.
struct PROPSHEETHEADER {
    DWORD dwFlags = 0;
    UINT nStartPage = 0;
};

// Apply button of a property sheet.
inline constexpr int ID_APPLY_NOW = 0x3021;

// A dialog of tabbed pages with OK, Cancel, Apply (unless PSH_NOAPPLYNOW) and Help buttons.
// A page's window is created when the page is first shown; OK and Cancel call OnOK or
// OnCancel of the pages that have been shown, then close the sheet. Help and F1 reach
// OnCommandHelp, which passes them to the active page. The pages stay the caller's.
class MOLSTRUCT_UI_API CPropertySheet : public CWnd {
  public:
    CPropertySheet(const wchar_t* caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);
    // Forgets every page; only while the sheet has no window.
    void RemoveAllPages();
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    CPropertyPage* GetActivePage() const { return GetPage(m_active); }
    int GetActiveIndex() const { return m_active; }
    BOOL SetActivePage(int index);

    // Runs the sheet modally; IDOK or IDCANCEL. A sheet without pages shows nothing and
    // returns IDCANCEL; -1 when no window can be created.
    virtual INT_PTR DoModal();
    // Creates and shows the sheet without a modal loop; it stays until DestroyWindow.
    BOOL Create(CWnd* parent = nullptr);
    // Destroys the pages' windows, then the sheet's.
    BOOL DestroyWindow();
    void EndDialog(int result);

    // The tabs of the sheet, or null before its window exists.
    QTabWidget* GetTabControl() const { return m_tabs.data(); }

    const CRuntimeClass* GetRuntimeClass() const override;
    static const CRuntimeClass* GetThisClass();

    const MessageMap* GetMessageMap() const override;
    static const MessageMap* GetThisMessageMap();

    PROPSHEETHEADER m_psh;

  protected:
    // Passes a help request on to the active page (WM_COMMANDHELP); returns its result.
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

  private:
    void OnSheetOK();
    void OnSheetCancel();
    void OnSheetHelp();
    bool CreateSheetWindow(CWnd* parent);
    void ActivatePage(int index);
    DialogFrame* Frame() const;

    CString m_caption;
    CWnd* m_parentWnd;
    std::vector<CPropertyPage*> m_pages;
    std::vector<QPointer<QWidget>> m_pageAreas;
    QPointer<QTabWidget> m_tabs;
    int m_active = -1;
    int m_result = IDCANCEL;
    bool m_ended = false;
};

}  // namespace molstruct
