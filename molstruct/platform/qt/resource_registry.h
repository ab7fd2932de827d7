#pragma once

#include <span>
#include <vector>

#include "molstruct/platform/export.h"
#include "molstruct/platform/qt/dialog_template.h"
#include "molstruct/platform/types.h"

namespace molstruct {

// The 16 colours of a 4-bit bitmap, by palette index.
enum class Color16 : BYTE {
    Black = 0,
    DarkRed,
    DarkGreen,
    DarkYellow,
    DarkBlue,
    DarkMagenta,
    DarkCyan,
    LightGray,  // (192, 192, 192): becomes the button face colour when loaded mapped
    DarkGray,   // (128, 128, 128): the button shadow colour
    Red,
    Green,
    Yellow,
    Blue,
    Magenta,
    Cyan,
    White,  // the button highlight colour
};

// A 16-colour image: one palette index per pixel, rows from the top.
struct IndexedBitmap {
    int width = 0;
    int height = 0;
    std::vector<Color16> pixels;

    Color16 At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// A bitmap resource: its id and the function that draws it.
struct BitmapResource {
    UINT id = 0;
    IndexedBitmap (*draw)() = nullptr;
};

// The resources of one module.
struct ResourceModule {
    std::span<const DialogTemplate* const> dialogs;
    std::span<const BitmapResource* const> bitmaps;
};

// Adds a module to the front of the chain of modules searched for resources; the module must
// stay alive until it is removed.
MOLSTRUCT_UI_API void RegisterResourceModule(const ResourceModule& module);
MOLSTRUCT_UI_API void UnregisterResourceModule(const ResourceModule& module);

// The resource with that id from the first registered module that has one, or null.
MOLSTRUCT_UI_API const DialogTemplate* FindDialogTemplate(UINT id);
MOLSTRUCT_UI_API const BitmapResource* FindBitmapResource(UINT id);

}  // namespace molstruct
