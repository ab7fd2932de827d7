#pragma once

#include "molstruct/platform/export.h"

class QApplication;

namespace molstruct {

// The widget application the dialogs run in: the host's when it is a Qt Widgets application,
// otherwise one created on first use and kept until the process ends. Null when the host runs
// a Qt application object without widgets, in which no dialog can be shown.
MOLSTRUCT_UI_API QApplication* EnsureApplication();

}  // namespace molstruct
