#pragma once

#include "molstruct/platform/cstring.h"
#include "molstruct/platform/export.h"

namespace molstruct {

// Where the help pages find the user manual: the host's help folder and the file names of
// the introduction and of the user manual. The folder defaults to the installed manual's
// folder, or to the manual in the source tree when none is installed; a host sets its own.
MOLSTRUCT_UI_API CString GetHelpFolder();
MOLSTRUCT_UI_API void SetHelpFolder(const CString& folder);
MOLSTRUCT_UI_API CString GetIntroductionHelpFile();
MOLSTRUCT_UI_API void SetIntroductionHelpFile(const CString& fileName);
MOLSTRUCT_UI_API CString GetUserManualHelpFile();
MOLSTRUCT_UI_API void SetUserManualHelpFile(const CString& fileName);
// Restores the three defaults.
MOLSTRUCT_UI_API void ResetHelpSettings();

// The path of the user manual as the help pages hand it over: the folder, "\", the file name.
MOLSTRUCT_UI_API CString UserManualHelpPath();

}  // namespace molstruct
