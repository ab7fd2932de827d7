#pragma once

#include <memory>

#include "molstruct/platform/export.h"
#include "molstruct/platform/qt/dialog_template.h"
#include "molstruct/platform/qt/wnd.h"

namespace molstruct {

class DialogFrame;

// The context of DoDataExchange: the dialog whose controls are exchanged and the direction.
class MOLSTRUCT_UI_API CDataExchange {
  public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

// Attaches control to the dialog's control with that id, once; from then on the control's
// message map sees that control's messages first.
MOLSTRUCT_UI_API void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

// A dialog built from a registered dialog template. OK and Cancel (also Escape and the close
// box) reach OnOK and OnCancel, which end the dialog with IDOK and IDCANCEL.
class MOLSTRUCT_UI_API CDialog : public CWnd {
  public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog modally and returns the result given to EndDialog; -1 when the window
    // cannot be created (no template, or a Qt application without widgets).
    virtual INT_PTR DoModal();
    // Creates and shows the dialog without a modal loop; it stays until DestroyWindow.
    BOOL Create(CWnd* parent = nullptr);
    // Sends WM_DESTROY and destroys the window.
    BOOL DestroyWindow();
    // Closes the dialog with the result; a modal loop returns it.
    void EndDialog(int result);
    BOOL UpdateData(BOOL saveAndValidate = kTrue);
    // The widget of a control, or null.
    QWidget* GetDlgItem(int id) const;
    UINT GetTemplateId() const { return m_templateId; }

    // Creates nothing itself: the controls exist when it runs. Exchanges the controls' data
    // (DoDataExchange) and returns TRUE.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    const CRuntimeClass* GetRuntimeClass() const override;
    static const CRuntimeClass* GetThisClass();

    const MessageMap* GetMessageMap() const override;
    static const MessageMap* GetThisMessageMap();

  protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    // Makes frame this dialog's window, sized and filled from the template.
    bool BuildWindow(std::unique_ptr<QWidget> frame, const DialogTemplate& dialog);
    CWnd* ParentWindow() const { return m_parentWnd; }

  private:
    bool CreateDialogWindow(CWnd* parent);
    DialogFrame* Frame() const;

    UINT m_templateId;
    CWnd* m_parentWnd;
    int m_result = IDCANCEL;
    bool m_ended = false;
};

// The widget a new modal window is placed over: the given parent's window, else the active
// modal window, else none.
QWidget* ModalOwnerWidget(CWnd* parent);

}  // namespace molstruct
