#pragma once

#include "molstruct/platform/export.h"
#include "molstruct/platform/message.h"

namespace molstruct {

// A message sink that shows each text in a modal Qt message box with an OK button, over the
// active modal window. Where no Qt Widgets application runs on the calling thread (a console
// host, another thread) it hands the text to fallback instead.
MOLSTRUCT_UI_API MessageSink MakeQtMessageSink(MessageSink fallback);

}  // namespace molstruct
