#include "save_file.h"

#include <QSaveFile>

namespace molstruct::studio {

bool SaveFileAtomically(const QString& path, const std::function<bool(QIODevice&, QString&)>& write,
                        QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    QString detail;
    if (!write(file, detail)) {
        file.cancelWriting();
        error = QStringLiteral("Cannot write %1: %2")
                    .arg(path, detail.isEmpty() ? file.errorString() : detail);
        return false;
    }
    if (!file.commit()) {
        error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool SaveFileAtomically(const QString& path, const QByteArray& bytes, QString& error) {
    return SaveFileAtomically(
        path, [&bytes](QIODevice& device, QString&) { return device.write(bytes) == bytes.size(); },
        error);
}

}  // namespace molstruct::studio
