#pragma once

namespace molstruct {

// Opens the user manual at the section of a context number: the help folder, "\" and the
// user-manual file name, handed to the help display as UTF-8.
void ShowUserManualHelp(long context);

}  // namespace molstruct
