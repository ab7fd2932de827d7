/*
 * Creates drawing contexts that take resolution and size from a window's widget. Only those made
 * during a paint event get a painter; the others serve for measuring and converting units.
 */
#include "molstruct/platform/qt/window_dc.h"

#include <QPainter>
#include <QWidget>

#include "molstruct/platform/qt/wnd.h"

namespace molstruct {
namespace {

// The resolution of a window without one: the platform's 96 dots per inch.
constexpr int kDefaultDpi = 96;

int WidgetDpiX(const QWidget* widget) {
    return widget ? widget->logicalDpiX() : kDefaultDpi;
}
int WidgetDpiY(const QWidget* widget) {
    return widget ? widget->logicalDpiY() : kDefaultDpi;
}
// Without a widget the size is 1 by 1, so the extent is never zero in that case.
CSize SizeOf(const QWidget* widget) {
    return widget ? CSize(widget->width(), widget->height()) : CSize(1, 1);
}

QWidget* WidgetOf(const CWnd* window) {
    return window ? window->GetSafeHwnd() : nullptr;
}

// The painter of the paint event the window is handling, or null.
QPainter* SessionPainter(CWnd* window) {
    PaintSession* session = window ? window->CurrentPaintSession() : nullptr;
    if (session == nullptr) {
        return nullptr;
    }
    // Runs as soon as a CPaintDC is constructed, so a handler validates the window even if it
    // draws nothing.
    session->Validate();
    return session->Painter();
}

}  // namespace

CPaintDC::CPaintDC(CWnd* window)
    : CPainterDC(SessionPainter(window), WidgetDpiX(WidgetOf(window)), WidgetDpiY(WidgetOf(window)),
                 SizeOf(WidgetOf(window))) {}

// Passes no painter even during a paint event.
CClientDC::CClientDC(CWnd* window)
    : CPainterDC(nullptr, WidgetDpiX(WidgetOf(window)), WidgetDpiY(WidgetOf(window)),
                 SizeOf(WidgetOf(window))) {}

// Takes the painter straight from the session, because SessionPainter would validate it.
std::unique_ptr<CDC> CreatePaintSessionDC(PaintSession& session) {
    QWidget* const widget = session.Widget();
    return std::make_unique<CPainterDC>(session.Painter(), WidgetDpiX(widget), WidgetDpiY(widget),
                                        SizeOf(widget));
}

}  // namespace molstruct
