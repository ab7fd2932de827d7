#pragma once

#include "molstruct/platform/qt/object.h"

namespace molstruct {

// The run-time classes of this library, for finding a class by name from the host.
const ClassModule& LibraryClasses();

}  // namespace molstruct
