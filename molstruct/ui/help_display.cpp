/*
 * Reads the help settings anew at each call, so a folder set by the host applies to the next
 * request.
 */
#include "molstruct/ui/help_display.h"

#include <QString>

#include "molstruct/platform/qt/qt_text.h"
#include "molstruct/ui/help_settings.h"
#include "molstruct/ui/quenlo.h"

namespace molstruct {

void ShowUserManualHelp(long context) {
    // Kept in a local because constData points into its buffer during the call.
    const QByteArray path = ToQString(UserManualHelpPath()).toUtf8();
    Quenlo::displayHelp(path.constData(), context);
}

}  // namespace molstruct
