#include "qt_picture.h"

#if defined(MOLSTRUCT_CLI_QT_MODULE)

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "molstruct/platform/dynamic_library.h"
#include "qt_module_entry.h"

namespace molstruct::cli {
namespace {

// The folder of the running program, with its final slash; empty when it cannot be found.
std::string ProgramFolder() {
    std::array<char, 4096> path{};
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
        return std::string();
    }
    const std::string program(path.data(), static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
}

std::string LoadError() {
    const char* const reason = dlerror();
    return reason != nullptr ? reason : "not found";
}

}  // namespace

std::string QtModulePath() {
    return ProgramFolder() + MOLSTRUCT_CLI_QT_MODULE;
}

bool WriteQtPicture(PictureContent& content, const DrawOptions& options, std::string& error) {
    const std::string path = QtModulePath();
    DynamicLibrary module;
    if (!module.Open(path)) {
        error = options.output + ": PNG and PDF pictures need the module " + path + " (" +
                LoadError() + "); SVG works without it";
        return false;
    }
    auto* const write =
        reinterpret_cast<MolstructCliWriteQtPicture*>(module.Symbol(MOLSTRUCT_CLI_QT_ENTRY));
    if (write == nullptr) {
        error = options.output + ": " + path + " is not the picture module of this tool";
        return false;
    }
    return write(&content, &options, &error);
}

}  // namespace molstruct::cli

#else

namespace molstruct::cli {

std::string QtModulePath() {
    return std::string();
}

bool WriteQtPicture(PictureContent&, const DrawOptions& options, std::string& error) {
    error = options.output + ": PNG and PDF pictures need a build with Qt (SVG works)";
    return false;
}

}  // namespace molstruct::cli

#endif
