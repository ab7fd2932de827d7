#include "molstruct/platform/qt/wnd.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "molstruct/platform/qt/control_id.h"
#include "molstruct/platform/qt/qt_text.h"
#include "molstruct/platform/qt/window_dc.h"

namespace molstruct {
namespace {

constexpr LPARAM MakePointParam(CPoint point) {
    return static_cast<LPARAM>((static_cast<UINT>(point.x) & 0xFFFF) |
                               ((static_cast<UINT>(point.y) & 0xFFFF) << 16));
}

CPoint PointFromParam(LPARAM value) {
    const auto bits = static_cast<UINT_PTR>(value);
    return {static_cast<short>(LOWORD(bits)), static_cast<short>(HIWORD(bits))};
}

UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    UINT flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

// The left-button message of a mouse event, or 0 for events the maps do not see.
UINT MouseMessage(const QMouseEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:  // windows without double-click messages
            return event.button() == Qt::LeftButton ? WM_LBUTTONDOWN : 0;
        case QEvent::MouseButtonRelease:
            return event.button() == Qt::LeftButton ? WM_LBUTTONUP : 0;
        case QEvent::MouseMove:
            return WM_MOUSEMOVE;
        default:
            return 0;
    }
}

bool IsMouseEvent(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

bool TakesIdAndCode(UINT message) {
    return message == WM_COMMAND || message == WM_NOTIFY;
}

bool Matches(const MessageMapEntry& entry, const WindowMessage& message) {
    if (entry.message != message.message || entry.handler == nullptr) {
        return false;
    }
    return !TakesIdAndCode(message.message) ||
           (entry.id == message.id && entry.code == message.code);
}

}  // namespace

// Turns the Qt events of a window's widgets into messages of its map.
class MessageRouter : public QObject {
  public:
    explicit MessageRouter(CWnd& window) : m_window(window) {}

    LRESULT RunDefault() {
        if (m_target == nullptr || m_event == nullptr || m_bypass) {
            return 0;
        }
        m_bypass = true;
        QCoreApplication::sendEvent(m_target, m_event);
        m_bypass = false;
        m_event = nullptr;  // Qt's handling ran once
        return 0;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_bypass) {
            return false;
        }
        QWidget* const widget = m_window.GetSafeHwnd();
        if (widget == nullptr) {
            return false;
        }
        if (IsMouseEvent(event->type()) && watched == m_window.InputWidget()) {
            return RouteMouse(watched, static_cast<QMouseEvent&>(*event));
        }
        if (watched != widget) {
            return false;
        }
        if (event->type() == QEvent::Paint) {
            return RoutePaint(widget);
        }
        if (event->type() == QEvent::KeyPress && widget->isWindow()) {
            return RouteHelpKey(static_cast<QKeyEvent&>(*event));
        }
        return false;
    }

  private:
    bool RouteMouse(QObject* watched, QMouseEvent& event) {
        WindowMessage message;
        message.message = MouseMessage(event);
        if (message.message == 0) {
            return false;
        }
        QPoint position = event.position().toPoint();
        QWidget* const input = m_window.InputWidget();
        if (input != m_window.GetSafeHwnd()) {
            position = input->mapTo(m_window.GetSafeHwnd(), position);
        }
        message.point = {position.x(), position.y()};
        message.flags = MouseKeyFlags(event.buttons(), event.modifiers());
        message.wParam = message.flags;
        message.lParam = MakePointParam(message.point);
        return Deliver(watched, &event, message);
    }

    bool RoutePaint(QWidget* widget) {
        WindowMessage erase;
        erase.message = WM_ERASEBKGND;
        WindowMessage paint;
        paint.message = WM_PAINT;
        const MessageMapEntry* eraseEntry = m_window.FindEntry(erase);
        const MessageMapEntry* paintEntry = m_window.FindEntry(paint);
        if (eraseEntry == nullptr && paintEntry == nullptr) {
            return false;
        }
        PaintSession session(widget);
        m_window.m_paintSession = &session;
        if (m_window.m_erasePending && eraseEntry != nullptr) {
            m_window.m_erasePending = false;
            std::unique_ptr<CDC> dc = CreatePaintSessionDC(session);
            erase.dc = dc.get();
            erase.wParam = reinterpret_cast<WPARAM>(dc.get());
            eraseEntry->handler(m_window, erase);
        }
        m_window.m_erasePending = false;
        if (!session.IsValidated() && paintEntry != nullptr) {
            paintEntry->handler(m_window, paint);
        }
        m_window.m_paintSession = nullptr;
        return true;
    }

    bool RouteHelpKey(QKeyEvent& event) {
        if (event.key() != Qt::Key_F1 || event.modifiers() != Qt::NoModifier) {
            return false;
        }
        WindowMessage message;
        message.message = WM_COMMANDHELP;
        if (m_window.FindEntry(message) == nullptr) {
            return false;
        }
        m_window.OnWndMsg(message);
        return true;
    }

    bool Deliver(QObject* watched, QEvent* event, WindowMessage& message) {
        const MessageMapEntry* entry = m_window.FindEntry(message);
        if (entry == nullptr) {
            return false;
        }
        QObject* const previousTarget = m_target;
        QEvent* const previousEvent = m_event;
        m_target = watched;
        m_event = event;
        entry->handler(m_window, message);
        m_target = previousTarget;
        m_event = previousEvent;
        return true;
    }

    CWnd& m_window;
    QObject* m_target = nullptr;
    QEvent* m_event = nullptr;
    bool m_bypass = false;
};

PaintSession::PaintSession(QWidget* widget) : m_widget(widget) {}

PaintSession::~PaintSession() = default;

QPainter* PaintSession::Painter() {
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(m_widget);
    }
    return m_painter.get();
}

CWnd::CWnd() = default;

CWnd::~CWnd() {
    ReleaseWidget();
}

QWidget* CWnd::GetSafeHwnd() const {
    return m_widget.data();
}

bool CWnd::SubclassWindow(QWidget* widget) {
    if (widget == nullptr || m_widget != nullptr) {
        return false;
    }
    m_widget = widget;
    InstallRouter();
    OnAttached();
    return true;
}

void CWnd::AdoptWidget(std::unique_ptr<QWidget> widget) {
    ReleaseWidget();
    m_ownedWidget = std::move(widget);
    SubclassWindow(m_ownedWidget.get());
}

void CWnd::ReleaseWidget() {
    m_timers.clear();
    m_router.reset();
    if (m_widget == nullptr) {
        (void)m_ownedWidget.release();  // its Qt parent has already destroyed it
    }
    m_widget = nullptr;
    m_ownedWidget.reset();
    m_erasePending = true;
}

void CWnd::InstallRouter() {
    m_router = std::make_unique<MessageRouter>(*this);
    m_widget->installEventFilter(m_router.get());
    QWidget* const input = InputWidget();
    if (input != nullptr && input != m_widget) {
        input->installEventFilter(m_router.get());
    }
    WindowMessage move;
    move.message = WM_MOUSEMOVE;
    if (input != nullptr && FindEntry(move) != nullptr) {
        input->setMouseTracking(true);  // moves without a button reach the map too
    }
}

QWidget* CWnd::InputWidget() const {
    return m_widget.data();
}

int CWnd::GetDlgCtrlID() const {
    return m_widget ? ControlIdOf(m_widget) : 0;
}

void CWnd::Invalidate(BOOL erase) {
    if (m_widget == nullptr) {
        return;
    }
    if (erase) {
        m_erasePending = true;
    }
    m_widget->update();
}

void CWnd::GetClientRect(CRect* rect) const {
    if (rect == nullptr) {
        return;
    }
    *rect = m_widget ? CRect(0, 0, m_widget->width(), m_widget->height()) : CRect();
}

void CWnd::MapWindowPoints(CWnd* to, CPoint* points, UINT count) const {
    if (m_widget == nullptr || points == nullptr) {
        return;
    }
    QWidget* const target = to != nullptr ? to->GetSafeHwnd() : nullptr;
    for (UINT i = 0; i < count; ++i) {
        QPoint point = m_widget->mapToGlobal(QPoint(points[i].x, points[i].y));
        if (target != nullptr) {
            point = target->mapFromGlobal(point);
        }
        points[i] = {point.x(), point.y()};
    }
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void*) {
    if (m_widget == nullptr) {
        return 0;
    }
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(static_cast<int>(std::min<UINT>(elapse, 0x7FFFFFFF)));
    QObject::connect(timer.get(), &QTimer::timeout, [this, id] {
        if (m_widget != nullptr) {
            SendMessage(WM_TIMER, id, 0);
        }
    });
    timer->start();
    m_timers[id] = std::move(timer);
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    return m_timers.erase(id) > 0 ? kTrue : kFalse;
}

BOOL CWnd::EnableWindow(BOOL enable) {
    if (m_widget == nullptr) {
        return kFalse;
    }
    const bool wasDisabled = !m_widget->isEnabled();
    m_widget->setEnabled(enable != kFalse);
    return wasDisabled ? kTrue : kFalse;
}

BOOL CWnd::IsWindowEnabled() const {
    return m_widget && m_widget->isEnabled() ? kTrue : kFalse;
}

void CWnd::SetWindowText(const wchar_t* text) {
    if (m_widget != nullptr) {
        m_widget->setWindowTitle(ToQString(text));
    }
}

CString CWnd::GetWindowText() const {
    return m_widget ? FromQString(m_widget->windowTitle()) : CString();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    WindowMessage msg;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE:
            msg.flags = static_cast<UINT>(wParam);
            msg.point = PointFromParam(lParam);
            break;
        case WM_TIMER:
            msg.id = wParam;
            break;
        case WM_COMMAND:
            msg.id = LOWORD(wParam);
            msg.code = HIWORD(wParam);
            break;
        case WM_NOTIFY:
            msg.notify = reinterpret_cast<NMHDR*>(lParam);
            msg.id = msg.notify != nullptr ? msg.notify->idFrom : wParam;
            msg.code = msg.notify != nullptr ? msg.notify->code : 0;
            break;
        case WM_ERASEBKGND:
            msg.dc = reinterpret_cast<CDC*>(wParam);
            break;
        default:
            break;
    }
    OnWndMsg(msg);
    return msg.result;
}

bool CWnd::OnWndMsg(WindowMessage& message) {
    const MessageMapEntry* entry = FindEntry(message);
    if (entry == nullptr) {
        return false;
    }
    entry->handler(*this, message);
    return true;
}

LRESULT CWnd::Default() {
    return m_router ? m_router->RunDefault() : 0;
}

const MessageMapEntry* CWnd::FindEntry(const WindowMessage& message) const {
    for (const MessageMap* map = GetMessageMap(); map != nullptr;
         map = map->base != nullptr ? map->base() : nullptr) {
        for (const MessageMapEntry& entry : map->entries) {
            if (Matches(entry, message)) {
                return &entry;
            }
        }
    }
    return nullptr;
}

const MessageMap* CWnd::GetMessageMap() const {
    return GetThisMessageMap();
}

const MessageMap* CWnd::GetThisMessageMap() {
    static constexpr MessageMap map{nullptr, {}};
    return &map;
}

const CRuntimeClass* CWnd::GetRuntimeClass() const {
    return GetThisClass();
}

const CRuntimeClass* CWnd::GetThisClass() {
    static constexpr CRuntimeClass record = MakeRuntimeClass<CWnd, CObject>("CWnd");
    return &record;
}

}  // namespace molstruct
