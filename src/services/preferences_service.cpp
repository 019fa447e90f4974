/*
 * Reads and writes single string values in a per-user INI file through QSettings, opening a fresh
 * QSettings on each call. Any error status is turned into std::runtime_error, with a message
 * naming the operation, the file path and the kind of error.
 */
#include "services/preferences_service.h"

#include <QSettings>
#include <QStandardPaths>
#include <stdexcept>

namespace {

std::runtime_error preferencesFailure(const QString& what, QSettings::Status status) {
    // NoError is filtered out before this is called, so any status other than AccessError is
    // reported as a format error.
    const QString reason =
        status == QSettings::AccessError ? QStringLiteral("access error") : QStringLiteral("format error");
    return std::runtime_error(QStringLiteral("cannot %1 preferences file %2 (%3)")
                                  .arg(what, PreferencesService::filePath(), reason)
                                  .toStdString());
}

} // namespace

QString PreferencesService::filePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Brenvox/preferences.ini");
}

std::optional<QString> PreferencesService::getString(const QString& key) {
    const QSettings settings(filePath(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        throw preferencesFailure(QStringLiteral("read"), settings.status());
    const QVariant value = settings.value(key);
    // An invalid variant means the key is absent from the file.
    if (!value.isValid())
        return std::nullopt;
    // An unquoted value with a comma reads back as a list.
    if (value.typeId() != QMetaType::QString)
        throw std::runtime_error(QStringLiteral("preference %1 is not a text").arg(key).toStdString());
    return value.toString();
}

void PreferencesService::setString(const QString& key, const QString& value) {
    QSettings settings(filePath(), QSettings::IniFormat);
    settings.setValue(key, value);
    // Syncing here makes the write happen now, so the status check below sees a failed write
    // instead of it surfacing unseen when the object is destroyed.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw preferencesFailure(QStringLiteral("write"), settings.status());
}
