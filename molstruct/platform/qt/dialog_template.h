#pragma once

#include <span>

#include "molstruct/platform/export.h"
#include "molstruct/platform/qt/window_messages.h"
#include "molstruct/platform/types.h"

namespace molstruct {

// The kinds of control a dialog template can hold.
enum class ControlKind {
    PushButton,  // push buttons, check boxes and radio buttons by their BS_ style
    StaticText,  // left-aligned text that wraps at word boundaries
    ListView,    // list-view control
    TabControl,  // tab control
    UpDown,      // up-down (spin) control
    Edit,        // edit box
};

// One control: kind, id (-1 for none), text, styles, position and size in dialog units.
struct ControlTemplate {
    ControlKind kind = ControlKind::StaticText;
    int id = -1;
    const wchar_t* text = L"";
    DWORD style = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

// A dialog: its resource id, caption, size in dialog units, font, styles and controls in
// template order. When the window is made larger than the template, the growing control (an
// id, -1 for none) takes the extra room; see ControlGrowth.
struct DialogTemplate {
    UINT id = 0;
    const wchar_t* caption = L"";
    int cx = 0;
    int cy = 0;
    int pointSize = 8;
    const wchar_t* faceName = L"MS Sans Serif";
    DWORD style = 0;
    std::span<const ControlTemplate> controls;
    int growingControl = -1;
};

}  // namespace molstruct
