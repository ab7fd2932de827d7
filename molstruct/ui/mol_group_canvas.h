#pragma once

#include "molstruct/containers/array.h"
#include "molstruct/platform/export.h"
#include "molstruct/platform/geometry.h"
#include "molstruct/platform/qt/static_control.h"

namespace molstruct {

class CDC;
class CMolecule;

// The drawing area of the functional-group screens: paints one molecule through an
// off-screen bitmap and turns mouse input into changes of it. In selection mode a dragged
// rectangle or free-hand outline selects atoms and a click selects the atoms of a group; in
// numbering mode a press gives the nearest atom the next user number.
//
// The canvas sits on a static control, which takes no mouse input: its container receives
// the mouse messages and calls the handlers here with points in the canvas's client
// coordinates. The container sets m_molecule, m_freeHand and m_numberMode and reads
// m_nextNumber.
class MOLSTRUCT_UI_API CMolGroupCanvas : public CStatic {
  public:
    CMolGroupCanvas();
    ~CMolGroupCanvas() override;

    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);

    // Moves m_nextNumber one step, wrapping between 1 and the atom count; returns the value
    // it had before. Without a molecule it stays.
    int StepNextNumber(bool forward);
    void ResetNextNumber() { m_nextNumber = 1; }

    const CRuntimeClass* GetRuntimeClass() const override;
    static const CRuntimeClass* GetThisClass();

    const MessageMap* GetMessageMap() const override;
    static const MessageMap* GetThisMessageMap();

    CMolecule* m_molecule = nullptr;  // not owned
    bool m_mouseDown = false;
    bool m_freeHand = false;
    bool m_numberMode = false;
    int m_nextNumber = 1;
    CPoint m_dragStart;
    CPoint m_dragEnd;
    Array<CPoint> m_trackPoints;  // client coordinates of the current drag, press point first

  private:
    void DrawBuffered(CDC* dc);
    void DrawContent(CDC* dc);
    void DrawTracking(CDC* dc);
    void DrawDashedFrame(CDC* dc, const CRect& rect);

    // The molecule's mapping mode; MM_HIMETRIC without a molecule.
    int MapMode() const;
    // Client coordinates to the logical units of the molecule's mapping mode.
    void ToLogical(CPoint* points, int count);
    void ToLogical(CRect* rect);
    void SelectInsideRectangle();
    void SelectInsideOutline();
};

}  // namespace molstruct
