/*
 * Shows message texts in a Qt message box when the calling thread can have one, and otherwise
 * passes them to the fallback sink or standard error. The choice is made anew for each message, so
 * a sink made before the QApplication exists starts using boxes later.
 */
#include "molstruct/platform/qt/qt_message_sink.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <cstdio>

#include "molstruct/platform/qt/qt_text.h"

namespace molstruct {
namespace {

constexpr UINT kIconMask = 0x000000F0;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONASTERISK = 0x00000040;

// The icon is a number within the masked bits, not a set of flags: 0x11 masks to 0x10 and gives
// Critical.
QMessageBox::Icon IconOf(UINT type) {
    switch (type & kIconMask) {
        case MB_ICONHAND:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONEXCLAMATION:
            return QMessageBox::Warning;
        case MB_ICONASTERISK:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// The cast fails for a plain QCoreApplication, which cannot show widgets; widgets also belong to
// the application's thread.
bool CanShowWidgets() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    return application != nullptr && QThread::currentThread() == application->thread();
}

int ShowMessageBox(const CString& text, UINT type) {
    QWidget* const owner = QApplication::activeModalWidget() != nullptr
                               ? QApplication::activeModalWidget()
                               : QApplication::activeWindow();
    const QString title = QApplication::applicationDisplayName().isEmpty()
                              ? QStringLiteral("molstruct")
                              : QApplication::applicationDisplayName();
    QMessageBox box(IconOf(type), title, ToQString(text), QMessageBox::Ok, owner);
    // Keeps Qt from reading text that looks like markup as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return IDOK;
}

// Without a sink to hand over to, the text goes to standard error.
int WriteToStandardError(const CString& text) {
    // The named array keeps the bytes alive while fprintf reads them.
    const QByteArray bytes = ToQString(text).toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
    return IDOK;
}

}  // namespace

MessageSink MakeQtMessageSink(MessageSink fallback) {
    return [fallback = std::move(fallback)](const CString& text, UINT type, UINT help) {
        if (CanShowWidgets()) {
            return ShowMessageBox(text, type);
        }
        return fallback ? fallback(text, type, help) : WriteToStandardError(text);
    };
}

}  // namespace molstruct
