#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>

#include "molstruct/platform/cstring.h"
#include "molstruct/platform/export.h"
#include "molstruct/platform/geometry.h"
#include "molstruct/platform/qt/message_map.h"
#include "molstruct/platform/qt/object.h"
#include "molstruct/platform/qt/window_messages.h"

class QPainter;
class QTimer;

namespace molstruct {

class MessageRouter;
class PaintSession;

// A window: wraps a QWidget and delivers its input, painting and timer events as messages to
// the class's message map. Messages that no entry takes get Qt's own handling.
class MOLSTRUCT_UI_API CWnd : public CObject {
  public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The widget, or null before the window exists and after it is gone.
    QWidget* GetSafeHwnd() const;
    bool IsWindow() const { return GetSafeHwnd() != nullptr; }

    // Attaches this object to a widget that its parent owns; from then on this object's
    // message map sees the widget's messages first. Fails for null or when already attached.
    bool SubclassWindow(QWidget* widget);
    // The control id given by the dialog template, or 0.
    int GetDlgCtrlID() const;

    // Asks for a repaint; with erase the next paint starts with WM_ERASEBKGND.
    void Invalidate(BOOL erase = kTrue);
    // The client area: (0, 0) to the widget's width and height.
    void GetClientRect(CRect* rect) const;
    // Converts points from this window's client coordinates to those of another window (or of
    // the screen for null).
    void MapWindowPoints(CWnd* to, CPoint* points, UINT count) const;

    // Window timers: WM_TIMER with the id every elapse milliseconds, delivered by the event
    // loop. Setting a running id restarts it. Returns the id, or 0 without a window.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* unused = nullptr);
    BOOL KillTimer(UINT_PTR id);
    bool HasTimer(UINT_PTR id) const { return m_timers.contains(id); }

    // Enables or disables input; returns whether the window was disabled before.
    BOOL EnableWindow(BOOL enable = kTrue);
    BOOL IsWindowEnabled() const;
    virtual void SetWindowText(const wchar_t* text);
    virtual CString GetWindowText() const;

    // Delivers a message to the message map as the event loop would, with the platform's
    // packing of wParam and lParam; returns the handler's result (0 when nothing took it).
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Runs the message map for a message; false when no entry takes it.
    bool OnWndMsg(WindowMessage& message);

    // Inside a handler of an event from Qt: lets Qt's own handling of that event run now.
    LRESULT Default();

    const CRuntimeClass* GetRuntimeClass() const override;
    static const CRuntimeClass* GetThisClass();

    virtual const MessageMap* GetMessageMap() const;
    static const MessageMap* GetThisMessageMap();

    // The paint session of the paint event being handled, or null.
    PaintSession* CurrentPaintSession() const { return m_paintSession; }

  protected:
    // The base handling of WM_DESTROY and WM_TIMER: Qt's own.
    void OnDestroy() { Default(); }
    void OnTimer(UINT_PTR) { Default(); }

    // The widget whose mouse events are this window's; scroll areas use their viewport.
    virtual QWidget* InputWidget() const;
    // Called once the widget is attached.
    virtual void OnAttached() {}
    // Makes this object the owner of its widget (top-level and page windows).
    void AdoptWidget(std::unique_ptr<QWidget> widget);
    // Stops message delivery and destroys an owned widget.
    void ReleaseWidget();

  private:
    friend class MessageRouter;

    const MessageMapEntry* FindEntry(const WindowMessage& message) const;
    void InstallRouter();

    QPointer<QWidget> m_widget;
    std::unique_ptr<QWidget> m_ownedWidget;
    std::unique_ptr<MessageRouter> m_router;
    std::map<UINT_PTR, std::unique_ptr<QTimer>> m_timers;
    PaintSession* m_paintSession = nullptr;
    bool m_erasePending = true;
};

// The painting of one paint event: a QPainter on the widget, begun when a device context
// first asks for it. A paint context created during the event validates the window, so that
// WM_PAINT is not sent after a WM_ERASEBKGND handler that painted.
class MOLSTRUCT_UI_API PaintSession {
  public:
    explicit PaintSession(QWidget* widget);
    ~PaintSession();
    PaintSession(const PaintSession&) = delete;
    PaintSession& operator=(const PaintSession&) = delete;

    QPainter* Painter();
    QWidget* Widget() const { return m_widget; }
    void Validate() { m_validated = true; }
    bool IsValidated() const { return m_validated; }

  private:
    QWidget* m_widget;
    std::unique_ptr<QPainter> m_painter;
    bool m_validated = false;
};

}  // namespace molstruct
