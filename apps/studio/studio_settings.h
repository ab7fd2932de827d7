#pragma once

#include <QByteArray>
#include <QHash>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace molstruct::studio {

// What the studio remembers between runs: recent files, the window's geometry and layout, and
// whether to reopen the last file on start. The user's settings live in the platform's place
// for this program; tests keep theirs in a file of their own or in memory, and so never touch
// the user's.
class StudioSettings {
  public:
    static constexpr int kMaxRecentFiles = 10;

    // Held in memory only, forgotten at the end.
    StudioSettings() = default;
    // Held in the store.
    explicit StudioSettings(std::unique_ptr<QSettings> store) : m_store(std::move(store)) {}
    // The user's settings of molstruct-studio.
    static std::unique_ptr<StudioSettings> ForUser();
    // Settings in an INI file at path.
    static std::unique_ptr<StudioSettings> InFile(const QString& path);

    // Most recent first, at most kMaxRecentFiles, each path once.
    QStringList RecentFiles() const;
    void AddRecentFile(const QString& path);
    void RemoveRecentFile(const QString& path);

    QByteArray WindowGeometry() const;
    QByteArray WindowState() const;
    QByteArray SplitterState() const;
    void SetWindowLayout(const QByteArray& geometry, const QByteArray& state,
                         const QByteArray& splitter);

    bool ReopenLastFile() const;
    void SetReopenLastFile(bool reopen);
    // Whether the view draws in the classic style rather than the modern one.
    bool ClassicDrawing() const;
    void SetClassicDrawing(bool classic);
    QString LastFile() const;
    void SetLastFile(const QString& path);

  private:
    QVariant value(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);

    std::unique_ptr<QSettings> m_store;  // null: in memory
    QHash<QString, QVariant> m_memory;
};

}  // namespace molstruct::studio
