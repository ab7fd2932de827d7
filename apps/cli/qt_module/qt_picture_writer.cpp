// The module that writes PNG and PDF pictures: everything of the tool that needs Qt.
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <memory>
#include <type_traits>

#include "molstruct/platform/numeric.h"
#include "molstruct/platform/qt/painter_dc.h"
#include "picture.h"
#include "qt_module_entry.h"

namespace molstruct::cli {
namespace {

// Text is only set with a GUI application; without a display the offscreen platform serves.
// The application lives while the picture is rendered.
class GuiApplicationScope {
  public:
    GuiApplicationScope() {
        if (QCoreApplication::instance() != nullptr) {
            return;
        }
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        m_previousHandler = qInstallMessageHandler(&ReportSeriousQtMessages);
        m_application = std::make_unique<QGuiApplication>(m_argc, m_argv);
    }
    ~GuiApplicationScope() {
        if (m_application) {
            m_application.reset();
            qInstallMessageHandler(m_previousHandler);
        }
    }
    GuiApplicationScope(const GuiApplicationScope&) = delete;
    GuiApplicationScope& operator=(const GuiApplicationScope&) = delete;

  private:
    // Qt's notes about the environment (no runtime directory, no display) mean nothing to a
    // user of the tool; only its errors are shown.
    static void ReportSeriousQtMessages(QtMsgType type, const QMessageLogContext&,
                                        const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::fprintf(stderr, "molstruct: Qt: %s\n", message.toUtf8().constData());
        }
    }

    QtMessageHandler m_previousHandler = nullptr;
    // Qt keeps argc and argv for the lifetime of the application object.
    int m_argc = 1;
    char m_name[10] = "molstruct";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QGuiApplication> m_application;
};

bool RenderPng(PictureContent& content, const DrawOptions& options, QByteArray& bytes) {
    QImage image(options.width, options.height, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = TruncToInt(kPictureDpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        CPainterDC dc(&painter, kPictureDpi, kPictureDpi, CSize(options.width, options.height));
        DrawPicture(content, dc, options);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG");
}

bool RenderPdf(PictureContent& content, const DrawOptions& options, QByteArray& bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kPictureDpi);
    const double pointsPerPixel = 72.0 / kPictureDpi;
    writer.setPageSize(QPageSize(
        QSizeF(options.width * pointsPerPixel, options.height * pointsPerPixel), QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    writer.setCreator(QStringLiteral("molstruct"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    {
        CPainterDC dc(&painter, kPictureDpi, kPictureDpi, CSize(options.width, options.height),
                      true);
        DrawPicture(content, dc, options);
    }
    return painter.end();
}

bool WriteQtPicture(PictureContent& content, const DrawOptions& options, std::string& error) {
    const GuiApplicationScope application;
    QByteArray bytes;
    const bool rendered = options.format == PictureFormat::kPng
                              ? RenderPng(content, options, bytes)
                              : RenderPdf(content, options, bytes);
    if (!rendered) {
        error = options.output + ": the picture could not be rendered";
        return false;
    }
    return WriteFileBytes(options.output, std::string(bytes.constData(), bytes.size()), error);
}

}  // namespace
}  // namespace molstruct::cli

extern "C" __attribute__((visibility("default"))) bool molstruct_cli_write_qt_picture(
    molstruct::PictureContent* content, const molstruct::cli::DrawOptions* options,
    std::string* error) {
    static_assert(
        std::is_same_v<decltype(molstruct_cli_write_qt_picture), MolstructCliWriteQtPicture>);
    return molstruct::cli::WriteQtPicture(*content, *options, *error);
}
