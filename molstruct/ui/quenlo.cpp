#include "molstruct/ui/quenlo.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <memory>

namespace molstruct {
namespace {

constexpr const char* kWindowName = "molstructHelpWindow";

QString HostPath(const char* file) {
    QString path = QString::fromUtf8(file != nullptr ? file : "");
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

QTextBrowser* OpenWindow() {
    if (QTextBrowser* existing = Quenlo::helpWindow()) {
        return existing;
    }
    // A top-level window that deletes itself when the user closes it.
    auto window = std::make_unique<QTextBrowser>();
    window->setObjectName(QLatin1String(kWindowName));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setOpenExternalLinks(true);
    window->resize(720, 560);
    return window.release();
}

}  // namespace

QTextBrowser* Quenlo::helpWindow() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return nullptr;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(kWindowName)) {
            return qobject_cast<QTextBrowser*>(widget);
        }
    }
    return nullptr;
}

void Quenlo::displayHelp(const char* file, long context) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    QTextBrowser* const window = OpenWindow();
    const QString path = HostPath(file);
    window->setProperty("helpFile", QString::fromUtf8(file != nullptr ? file : ""));
    window->setProperty("helpContext", static_cast<qlonglong>(context));
    if (QFileInfo::exists(path)) {
        QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        url.setFragment(QString::fromLatin1(anchorPrefix()) + QString::number(context));
        window->setSource(url);
        window->setWindowTitle(window->documentTitle());
    } else {
        window->setPlainText(QStringLiteral("The help file %1 cannot be found.").arg(path));
        window->setWindowTitle(QStringLiteral("Help"));
    }
    window->show();
    window->raise();
}

}  // namespace molstruct
