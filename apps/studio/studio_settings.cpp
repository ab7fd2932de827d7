#include "studio_settings.h"

namespace molstruct::studio {
namespace {

const QString kRecentFiles = QStringLiteral("recentFiles");
const QString kGeometry = QStringLiteral("window/geometry");
const QString kState = QStringLiteral("window/state");
const QString kSplitter = QStringLiteral("window/splitter");
const QString kReopen = QStringLiteral("start/reopenLastFile");
const QString kClassic = QStringLiteral("view/classicDrawing");
const QString kLastFile = QStringLiteral("start/lastFile");

}  // namespace

std::unique_ptr<StudioSettings> StudioSettings::ForUser() {
    return std::make_unique<StudioSettings>(std::make_unique<QSettings>(
        QStringLiteral("molstruct"), QStringLiteral("molstruct-studio")));
}

std::unique_ptr<StudioSettings> StudioSettings::InFile(const QString& path) {
    return std::make_unique<StudioSettings>(
        std::make_unique<QSettings>(path, QSettings::IniFormat));
}

QVariant StudioSettings::value(const QString& key) const {
    return m_store ? m_store->value(key) : m_memory.value(key);
}

void StudioSettings::setValue(const QString& key, const QVariant& value) {
    if (m_store) {
        m_store->setValue(key, value);
    } else {
        m_memory.insert(key, value);
    }
}

QStringList StudioSettings::RecentFiles() const {
    return value(kRecentFiles).toStringList();
}

void StudioSettings::AddRecentFile(const QString& path) {
    QStringList files = RecentFiles();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kMaxRecentFiles) {
        files.removeLast();
    }
    setValue(kRecentFiles, files);
}

void StudioSettings::RemoveRecentFile(const QString& path) {
    QStringList files = RecentFiles();
    files.removeAll(path);
    setValue(kRecentFiles, files);
}

QByteArray StudioSettings::WindowGeometry() const {
    return value(kGeometry).toByteArray();
}

QByteArray StudioSettings::WindowState() const {
    return value(kState).toByteArray();
}

QByteArray StudioSettings::SplitterState() const {
    return value(kSplitter).toByteArray();
}

void StudioSettings::SetWindowLayout(const QByteArray& geometry, const QByteArray& state,
                                     const QByteArray& splitter) {
    setValue(kGeometry, geometry);
    setValue(kState, state);
    setValue(kSplitter, splitter);
}

bool StudioSettings::ReopenLastFile() const {
    return value(kReopen).toBool();
}

void StudioSettings::SetReopenLastFile(bool reopen) {
    setValue(kReopen, reopen);
}

bool StudioSettings::ClassicDrawing() const {
    return value(kClassic).toBool();
}

void StudioSettings::SetClassicDrawing(bool classic) {
    setValue(kClassic, classic);
}

QString StudioSettings::LastFile() const {
    return value(kLastFile).toString();
}

void StudioSettings::SetLastFile(const QString& path) {
    setValue(kLastFile, path);
}

}  // namespace molstruct::studio
