#pragma once

#include "molstruct/platform/qt/resource_registry.h"

namespace molstruct {

// The images of the two selection-mode buttons, black on light grey: a dashed rectangle
// (24 x 25) and a closed free-hand outline (24 x 24).
IndexedBitmap DrawRectangleSelectionBitmap();
IndexedBitmap DrawFreeHandSelectionBitmap();

}  // namespace molstruct
