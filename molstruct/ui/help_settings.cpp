/*
 * Keeps the help folder and two file names in one process-wide object. The getters and setters go
 * through Read and Write, which pick a field by member pointer and lock the shared mutex.
 */
#include "molstruct/ui/help_settings.h"

#include <filesystem>
#include <mutex>
#include <system_error>

namespace molstruct {
namespace {

constexpr const wchar_t* kIntroductionFile = L"molstruct_introduction.html";
constexpr const wchar_t* kUserManualFile = L"molstruct_manual.html";

CString DefaultFolder() {
    const std::filesystem::path installed(MOLSTRUCT_INSTALLED_DOC_DIR);
    std::error_code error;
    // The overload with an error code does not throw; a failed lookup counts as not installed and
    // leads to the source-tree folder.
    if (std::filesystem::exists(installed / kUserManualFile, error)) {
        return CString(installed.wstring());
    }
    return CString(std::filesystem::path(MOLSTRUCT_RESOURCE_DIR).wstring());
}

struct HelpSettings {
    std::mutex mutex;
    CString folder = DefaultFolder();
    CString introduction = kIntroductionFile;
    CString userManual = kUserManualFile;
};

HelpSettings& Settings() {
    // Built on first use, so it is ready even when a static constructor calls ResetHelpSettings
    // during loading.
    static HelpSettings settings;
    return settings;
}

CString Read(CString HelpSettings::*field) {
    std::lock_guard lock(Settings().mutex);
    // The result is copied while the lock is held, so callers get a string of their own.
    return Settings().*field;
}

void Write(CString HelpSettings::*field, const CString& value) {
    std::lock_guard lock(Settings().mutex);
    Settings().*field = value;
}

}  // namespace

CString GetHelpFolder() {
    return Read(&HelpSettings::folder);
}
void SetHelpFolder(const CString& folder) {
    Write(&HelpSettings::folder, folder);
}
CString GetIntroductionHelpFile() {
    return Read(&HelpSettings::introduction);
}
void SetIntroductionHelpFile(const CString& name) {
    Write(&HelpSettings::introduction, name);
}
CString GetUserManualHelpFile() {
    return Read(&HelpSettings::userManual);
}
void SetUserManualHelpFile(const CString& name) {
    Write(&HelpSettings::userManual, name);
}

void ResetHelpSettings() {
    // The three fields are written under separate locks, so a reader on another thread may see a
    // mix of old and new values.
    Write(&HelpSettings::folder, DefaultFolder());
    Write(&HelpSettings::introduction, kIntroductionFile);
    Write(&HelpSettings::userManual, kUserManualFile);
}

CString UserManualHelpPath() {
    CString path = GetHelpFolder();
    path += L"\\";
    path += GetUserManualHelpFile();
    return path;
}

}  // namespace molstruct
