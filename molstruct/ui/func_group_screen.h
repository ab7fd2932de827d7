#pragma once

#include "molstruct/platform/geometry.h"
#include "molstruct/platform/types.h"

namespace molstruct {

class CBitmap;
class CButton;
class CListMethod;
class CMolecule;
class CMolGroupCanvas;
class CWnd;
class ListFuncGroups;

// The controls and state of a functional-group screen (the dialog and the property page
// share all their rules), and the rules themselves.
class FuncGroupScreen {
  public:
    struct Parts {
        CWnd& window;
        CMolecule* molecule;
        long& lastMethod;
        CBitmap& bmpSelRect;
        CBitmap& bmpSelFree;
        CButton& checkShowAll;
        CButton& radioSelRect;
        CButton& radioSelFree;
        CButton& btnSetGroup;
        CButton& btnGetGroups;
        CButton& btnDelete;
        CListMethod& listMethods;
        ListFuncGroups& listGroups;
        CMolGroupCanvas& canvas;
    };

    explicit FuncGroupScreen(const Parts& parts) : m(parts) {}

    // After the controls exist: the canvas gets the molecule, the method list is filled, the
    // group list's column is set up and the mode buttons get their bitmaps.
    void Open();
    // The timer's work: button states, then a change of current method.
    void Tick();
    void UpdateDeleteButton();
    void UpdateGetFuncGroupsButton();
    void UpdateSetFuncGroupButton();
    void UpdateSelectButtons();

    // Mouse messages in the screen's client coordinates.
    void MouseDown(UINT flags, CPoint point);
    void MouseMove(UINT flags, CPoint point);
    void MouseUp(UINT flags, CPoint point);

    void GetGroups();
    void SetGroup();
    void DeleteGroups();
    void SelectFreeHand(bool freeHand);
    void ShowAllChanged();
    // OK and Cancel: no current method and no selected atom remain.
    void Close();

  private:
    CPoint ToCanvas(CPoint point) const;

    Parts m;
};

}  // namespace molstruct
