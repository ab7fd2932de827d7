// The studio's command line answers help and version requests without a display.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

TEST(StudioCommandLineTest, AnswersInTextWithoutADisplay) {
    const struct {
        const char* option;
        int exitCode;
        const char* output;  // in standard output, or in standard error for a failure
    } cases[] = {
        {"--help", 0, "Usage: "},
        {"-h", 0, "--methods <file>"},
        {"--version", 0, "molstruct-studio 0.1.0"},
        {"--no-such-option", 1, "Unknown option 'no-such-option'"},
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    for (const auto& c : cases) {
        QProcess studio;
        studio.setProcessEnvironment(environment);
        studio.start(QStringLiteral(STUDIO_PROGRAM), {QString::fromUtf8(c.option)});
        ASSERT_TRUE(studio.waitForFinished(60000)) << c.option;
        EXPECT_EQ(studio.exitStatus(), QProcess::NormalExit) << c.option;
        EXPECT_EQ(studio.exitCode(), c.exitCode) << c.option;
        const QByteArray output =
            c.exitCode == 0 ? studio.readAllStandardOutput() : studio.readAllStandardError();
        EXPECT_TRUE(output.contains(c.output)) << c.option << ": " << output.toStdString();
    }
}

}  // namespace
