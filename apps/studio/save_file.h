#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <chrono>
#include <functional>

namespace molstruct::studio {

// Writes a file so that nothing is lost when writing fails or the program is interrupted: the
// content goes to a temporary file beside the target, named "<file name>.<six letters or
// digits>.molstruct-save", which is synced to disk and then renamed over the target; the
// folder is synced after the rename, so that the new name survives a crash. A symbolic link
// as the target keeps pointing at the saved file; an existing file keeps its permissions.
//
// The writer returns false (and may set error) to give up; the target then stays as it was. A
// failed write (a full disk, say) is reported with the system's reason. False also when the
// folder cannot be synced after the rename: the target then has the new content, but the
// rename may not survive a crash.
//
// Before writing, temporaries of earlier saves of the same target that were interrupted are
// removed: files of this user with that name pattern that nobody has written to for
// kStaleSaveAge. Nothing else is ever removed.
bool SaveFileAtomically(const QString& path, const std::function<bool(QIODevice&, QString&)>& write,
                        QString& error);
bool SaveFileAtomically(const QString& path, const QByteArray& bytes, QString& error);

inline constexpr char kSaveTemporarySuffix[] = ".molstruct-save";
inline constexpr std::chrono::minutes kStaleSaveAge{10};

}  // namespace molstruct::studio
