// molstruct-studio: a desktop host of the molstruct library.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include "main_window.h"
#include "molstruct/ui/help_settings.h"
#include "studio_document.h"
#include "studio_molecule.h"

namespace {

using molstruct::studio::MethodCatalog;

MethodCatalog LoadStartupMethods(const QString& path) {
    QString error;
    std::optional<MethodCatalog> catalog = MethodCatalog::Load(path, error);
    if (!catalog) {
        QMessageBox::warning(nullptr, QStringLiteral("molstruct studio"),
                             error + QStringLiteral("\nThe studio starts without methods."));
        return {};
    }
    return *catalog;
}

// The dialogs' help opens the manual installed beside the studio, wherever the prefix is.
void UseManualBesideTheProgram() {
    const QDir manual(QDir(QCoreApplication::applicationDirPath())
                          .filePath(QStringLiteral(MOLSTRUCT_STUDIO_INSTALLED_MANUAL_DIR)));
    const QString file = molstruct::studio::ToQString(molstruct::GetUserManualHelpFile());
    if (QFileInfo::exists(manual.filePath(file))) {
        molstruct::SetHelpFolder(molstruct::studio::ToCString(QDir::cleanPath(manual.path())));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Fractional scale factors of high-density screens are used as they are, not rounded.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("molstruct"));
    QApplication::setApplicationName(QStringLiteral("molstruct-studio"));
    QApplication::setApplicationVersion(QStringLiteral("0.1.0"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("View molfiles and SD files, define functional groups and renumber atoms."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption methods(
        QStringList{QStringLiteral("m"), QStringLiteral("methods")},
        QStringLiteral("Read the methods of functional groups from <file>."),
        QStringLiteral("file"), molstruct::studio::DefaultMethodsPath());
    parser.addOption(methods);
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A molfile, SD file or studio project to open."),
                                 QStringLiteral("[file]"));
    parser.process(app);
    UseManualBesideTheProgram();

    molstruct::studio::MainWindow window(LoadStartupMethods(parser.value(methods)),
                                         molstruct::studio::StudioSettings::ForUser());
    window.RestoreLayout();
    window.show();
    if (!parser.positionalArguments().isEmpty()) {
        window.OpenPath(parser.positionalArguments().constFirst());
    } else {
        window.ReopenLastFile();
    }
    return QApplication::exec();
}
