#pragma once

#include <memory>

#include "molstruct/platform/export.h"
#include "molstruct/platform/qt/painter_dc.h"

namespace molstruct {

class CWnd;
class PaintSession;

// The paint context of a window, for its WM_PAINT (or WM_ERASEBKGND) handler: draws on the
// widget during the paint event and validates the window. Outside a paint event it has the
// window's resolution and draws nothing.
class MOLSTRUCT_UI_API CPaintDC : public CPainterDC {
  public:
    explicit CPaintDC(CWnd* window);
};

// A context with the window's resolution, for converting between its client coordinates and
// logical units. It draws nothing: windows are drawn in their paint handlers.
class MOLSTRUCT_UI_API CClientDC : public CPainterDC {
  public:
    explicit CClientDC(CWnd* window);
};

// The context handed to WM_ERASEBKGND: the paint event's painter, without validating.
std::unique_ptr<CDC> CreatePaintSessionDC(PaintSession& session);

}  // namespace molstruct
