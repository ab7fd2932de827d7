#pragma once
// The command-line tool as the reader of what the studio saves: its output, and the stored
// groups it reads back from an SD file.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace molstruct::studio::testing {

// Runs the command-line tool; its standard output, or nothing when it fails.
inline std::optional<QByteArray> RunTool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral(STUDIO_CLI_PROGRAM), arguments);
    if (!tool.waitForFinished(300000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        ADD_FAILURE() << arguments.join(' ').toStdString() << ": "
                      << tool.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return tool.readAllStandardOutput();
}

// The stored groups of one record as the command line reads them: name and 0-based atoms.
struct ToolGroup {
    QString name;
    std::vector<int> atoms;
    bool operator==(const ToolGroup&) const = default;
};

// Each record's groups of the method, in record order, from `groups --stored --json`.
inline std::vector<std::vector<ToolGroup>> StoredGroupsOf(const QByteArray& jsonLines, int method) {
    std::vector<std::vector<ToolGroup>> records;
    for (const QByteArray& line : jsonLines.split('\n')) {
        if (line.trimmed().isEmpty()) {
            continue;
        }
        const QJsonObject record = QJsonDocument::fromJson(line).object();
        EXPECT_TRUE(record.value(QStringLiteral("problems")).toArray().isEmpty())
            << line.toStdString();
        std::vector<ToolGroup>& groups = records.emplace_back();
        for (const QJsonValue& value : record.value(QStringLiteral("groups")).toArray()) {
            const QJsonObject group = value.toObject();
            if (group.value(QStringLiteral("method")).toInt() != method) {
                continue;
            }
            ToolGroup stored{group.value(QStringLiteral("name")).toString(), {}};
            for (const QJsonValue& atom : group.value(QStringLiteral("atoms")).toArray()) {
                stored.atoms.push_back(atom.toInt());
            }
            groups.push_back(std::move(stored));
        }
    }
    return records;
}

}  // namespace molstruct::studio::testing
