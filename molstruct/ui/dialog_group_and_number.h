#pragma once

#include "molstruct/platform/export.h"
#include "molstruct/platform/qt/property_sheet.h"

namespace molstruct {

class CMolecule;

// The modal property sheet in which a user defines functional groups and renumbers the atoms
// of one molecule; the host chooses which of the two pages appear. Both pages edit the
// caller's molecule in place; nothing is undone when the sheet closes.
class MOLSTRUCT_UI_API CDialogGroupAndNumber : public CPropertySheet {
  public:
    CDialogGroupAndNumber(const wchar_t* caption, CMolecule* molecule, bool withGroupsPage,
                          bool withNumberingPage, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CDialogGroupAndNumber() override;

    // Builds the chosen pages, runs the sheet without an Apply button and returns IDOK or
    // IDCANCEL. With neither page nothing is shown and the result is IDCANCEL.
    INT_PTR DoModal() override;

    const CRuntimeClass* GetRuntimeClass() const override;
    static const CRuntimeClass* GetThisClass();

    const MessageMap* GetMessageMap() const override;
    static const MessageMap* GetThisMessageMap();

    CMolecule* m_molecule;  // not owned
    bool m_withGroupsPage;
    bool m_withNumberingPage;

  protected:
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    void OnHelp();
};

}  // namespace molstruct
