#pragma once

#include "molstruct/platform/export.h"

class QTextBrowser;

namespace molstruct {

// The help display: opens an HTML help file at the section of a context number in a help
// window. The file is UTF-8 text; "\" separates folders as well as "/".
class MOLSTRUCT_UI_API Quenlo {
  public:
    static void displayHelp(const char* file, long context);

    // The help window, or null while none is open.
    static QTextBrowser* helpWindow();
    // The anchor of a context number's section in the manual: "context-20019".
    static const char* anchorPrefix() { return "context-"; }
};

}  // namespace molstruct
