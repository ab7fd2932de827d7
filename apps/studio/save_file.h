#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

namespace molstruct::studio {

// Writes a file so that nothing is lost when writing fails: the content goes to a temporary
// file beside the target, which replaces the target only when everything was written. The
// writer returns false (and may set error) to give up; the target then stays as it was.
bool SaveFileAtomically(const QString& path, const std::function<bool(QIODevice&, QString&)>& write,
                        QString& error);
bool SaveFileAtomically(const QString& path, const QByteArray& bytes, QString& error);

}  // namespace molstruct::studio
