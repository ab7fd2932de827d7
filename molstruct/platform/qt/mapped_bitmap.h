#pragma once

#include <QImage>
#include <QPalette>

#include "molstruct/platform/export.h"
#include "molstruct/platform/qt/resource_registry.h"
#include "molstruct/platform/types.h"

namespace molstruct {

class CBitmap;

// A 16-colour image in true colour, its standard colours following the button colours of the
// palette: black becomes the button text, dark grey the shadow, light grey the button face and
// white the highlight. The other colours stay as they are.
MOLSTRUCT_UI_API QImage MappedImage(const IndexedBitmap& bitmap, const QPalette& palette);

// Loads the registered bitmap resource with that id, mapped to the application's button
// colours, into bitmap. Fails when no module has the resource.
MOLSTRUCT_UI_API BOOL LoadMappedBitmap(CBitmap& bitmap, UINT id);

}  // namespace molstruct
