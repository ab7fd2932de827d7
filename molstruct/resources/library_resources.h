#pragma once

#include "molstruct/platform/qt/resource_registry.h"

namespace molstruct {

// The library's dialog templates and bitmaps as one resource module.
const ResourceModule& LibraryResources();

}  // namespace molstruct
