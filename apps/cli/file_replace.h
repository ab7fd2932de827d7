#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace molstruct::cli {

// Writes bytes to an open descriptor; false with errno set when they could not all be written.
using DescriptorWriter = std::function<bool(int fd, std::string_view bytes)>;

// Creates a file of a name not yet taken beside target, with the permissions that a new file
// gets; its name goes to temporary. -1 with errno set when none can be made.
int CreateTemporary(const std::string& target, std::string& temporary);

// Writes all of bytes to fd, going on after short writes and interruptions.
bool WriteAllBytes(int fd, std::string_view bytes);

// Makes path hold bytes, or leaves it as it was. The bytes go to a new file in the same folder,
// which is flushed to the disk and renamed over path only when all of it was written, so that a
// full disk or a failed write never leaves a torn or empty file in place of the old one. The
// new file takes the old one's permissions (those of a new file otherwise). A path that is
// not a regular file (a device, a pipe) is written in place; a symbolic link's target is
// replaced. False, with "PATH: " and the system's reason in error, when it failed; the
// temporary file is then gone.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error,
                 const DescriptorWriter& write = WriteAllBytes);

}  // namespace molstruct::cli
