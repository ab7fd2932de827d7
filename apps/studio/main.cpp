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

// The studio's command line; parsing it needs no application object.
struct StudioOptions {
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();
    QCommandLineOption methods{QStringList{QStringLiteral("m"), QStringLiteral("methods")},
                               QStringLiteral("Read the methods of functional groups from <file>."),
                               QStringLiteral("file")};

    // The default methods file is looked up beside the program, which takes an application.
    explicit StudioOptions(const QString& defaultMethods = QString()) {
        methods.setDefaultValue(defaultMethods);
        parser.setApplicationDescription(QStringLiteral(
            "View molfiles and SD files, define functional groups and renumber atoms."));
        parser.addOption(methods);
        parser.addPositionalArgument(
            QStringLiteral("file"), QStringLiteral("A molfile, SD file or studio project to open."),
            QStringLiteral("[file]"));
    }
};

void NameTheApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("molstruct"));
    QCoreApplication::setApplicationName(QStringLiteral("molstruct-studio"));
    QCoreApplication::setApplicationVersion(QStringLiteral("0.1.0"));
}

// True when the command line asks only for text (help, the version) or is wrong: the answer is
// printed without a window, so it needs no display.
bool AnswersInText(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    StudioOptions options;
    return !options.parser.parse(arguments) || options.parser.isSet(options.help) ||
           options.parser.isSet(QStringLiteral("help-all")) ||
           options.parser.isSet(options.version);
}

}  // namespace

int main(int argc, char** argv) {
    if (AnswersInText(argc, argv)) {
        const QCoreApplication app(argc, argv);
        NameTheApplication();
        StudioOptions options(molstruct::studio::DefaultMethodsPath());
        options.parser.process(app);  // prints the answer and exits
        return 0;
    }
    // Fractional scale factors of high-density screens are used as they are, not rounded.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    NameTheApplication();
    StudioOptions options(molstruct::studio::DefaultMethodsPath());
    options.parser.process(app);
    UseManualBesideTheProgram();

    molstruct::studio::MainWindow window(LoadStartupMethods(options.parser.value(options.methods)),
                                         molstruct::studio::StudioSettings::ForUser());
    window.RestoreLayout();
    window.show();
    const QStringList files = options.parser.positionalArguments();
    if (!files.isEmpty()) {
        window.OpenPath(files.constFirst());
    } else {
        window.ReopenLastFile();
    }
    return QApplication::exec();
}
