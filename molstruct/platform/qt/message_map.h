#pragma once

#include <cstddef>
#include <span>

#include "molstruct/platform/geometry.h"
#include "molstruct/platform/qt/window_messages.h"
#include "molstruct/platform/types.h"

namespace molstruct {

class CDC;
class CWnd;

// One message as a handler receives it, with the fields each kind of message uses.
struct WindowMessage {
    UINT message = 0;
    UINT_PTR id = 0;  // control id (WM_COMMAND, WM_NOTIFY) or timer id (WM_TIMER)
    UINT code = 0;    // notification code (WM_COMMAND, WM_NOTIFY)
    UINT flags = 0;   // mouse key flags (MK_*)
    CPoint point;     // mouse position in the window's client coordinates
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    CDC* dc = nullptr;        // WM_ERASEBKGND
    NMHDR* notify = nullptr;  // WM_NOTIFY
    LRESULT result = 0;
};

using MessageHandler = void (*)(CWnd& window, WindowMessage& message);

// One entry of a message map: the message, for WM_COMMAND and WM_NOTIFY the control id and
// notification code, and the handler.
struct MessageMapEntry {
    UINT message = 0;
    UINT_PTR id = 0;
    UINT code = 0;
    MessageHandler handler = nullptr;
};

// A class's static message map; messages that none of its entries takes go on to the base's.
struct MessageMap {
    const MessageMap* (*base)() = nullptr;
    std::span<const MessageMapEntry> entries;
};

namespace message_map_detail {

template <typename F>
struct Invoke;

// void OnPaint(), void OnDestroy(), command handlers.
template <typename C>
struct Invoke<void (C::*)()> {
    template <auto F>
    static void Call(CWnd& window, WindowMessage&) {
        (static_cast<C&>(window).*F)();
    }
};

// Mouse messages: void OnLButtonDown(UINT flags, CPoint point).
template <typename C>
struct Invoke<void (C::*)(UINT, CPoint)> {
    template <auto F>
    static void Call(CWnd& window, WindowMessage& message) {
        (static_cast<C&>(window).*F)(message.flags, message.point);
    }
};

// WM_ERASEBKGND: BOOL OnEraseBkgnd(CDC* dc).
template <typename C>
struct Invoke<BOOL (C::*)(CDC*)> {
    template <auto F>
    static void Call(CWnd& window, WindowMessage& message) {
        message.result = (static_cast<C&>(window).*F)(message.dc);
    }
};

// WM_TIMER: void OnTimer(UINT_PTR id).
template <typename C>
struct Invoke<void (C::*)(UINT_PTR)> {
    template <auto F>
    static void Call(CWnd& window, WindowMessage& message) {
        (static_cast<C&>(window).*F)(message.id);
    }
};

// WM_NOTIFY: void OnDeltaPos(NMHDR* header, LRESULT* result).
template <typename C>
struct Invoke<void (C::*)(NMHDR*, LRESULT*)> {
    template <auto F>
    static void Call(CWnd& window, WindowMessage& message) {
        (static_cast<C&>(window).*F)(message.notify, &message.result);
    }
};

// Raw messages such as WM_COMMANDHELP: LRESULT OnCommandHelp(WPARAM, LPARAM).
template <typename C>
struct Invoke<LRESULT (C::*)(WPARAM, LPARAM)> {
    template <auto F>
    static void Call(CWnd& window, WindowMessage& message) {
        message.result = (static_cast<C&>(window).*F)(message.wParam, message.lParam);
    }
};

}  // namespace message_map_detail

// An entry that calls Handler, a member function of a class derived from CWnd, for message;
// its parameters are taken from the message by the handler's signature.
template <auto Handler>
constexpr MessageMapEntry MapMessage(UINT message) {
    return {message, 0, 0, &message_map_detail::Invoke<decltype(Handler)>::template Call<Handler>};
}

// WM_COMMAND from the control id (button clicks).
template <auto Handler>
constexpr MessageMapEntry MapCommand(UINT_PTR id, UINT code = BN_CLICKED) {
    return {WM_COMMAND, id, code,
            &message_map_detail::Invoke<decltype(Handler)>::template Call<Handler>};
}

// WM_NOTIFY with the notification code from the control id.
template <auto Handler>
constexpr MessageMapEntry MapNotify(UINT code, UINT_PTR id) {
    return {WM_NOTIFY, id, code,
            &message_map_detail::Invoke<decltype(Handler)>::template Call<Handler>};
}

}  // namespace molstruct
