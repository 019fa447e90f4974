#include "services/app_settings.h"

#include <QSettings>
#include <QStandardPaths>

const QHash<QString, QString>& AppSettings::defaults() {
    // No credential is built in: an empty connection string skips the remote configuration step.
    static const QHash<QString, QString> values{
        {defaultApiUrlKey, QStringLiteral("https://api.brenvox.com/api/")},
        {appConfigConnectionStringKey, QString()},
        {supportPhoneKey, QStringLiteral("+1 (800) 555-0142")},
        {supportEmailKey, QStringLiteral("support@brenvox.com")},
    };
    return values;
}

AppSettings& AppSettings::instance() {
    static AppSettings settings(defaultIniFilePath(), QProcessEnvironment::systemEnvironment());
    return settings;
}

AppSettings::AppSettings(const QString& iniFilePath, const QProcessEnvironment& environment)
    : _iniFilePath(iniFilePath), _values(defaults()) {
    QSettings ini(iniFilePath, QSettings::IniFormat);
    for (const QString& key : ini.allKeys())
        _values.insert(key, ini.value(key).toString());
    for (const QString& name : environment.keys()) {
        if (name.startsWith(QLatin1String("BRENVOX_")))
            _values.insert(name.mid(8).toLower(), environment.value(name));
    }
}

QString AppSettings::value(const QString& key) const { return _values.value(key); }

QString AppSettings::defaultIniFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Brenvox/brenvox.ini");
}

QString AppSettings::environmentName(const QString& key) { return QStringLiteral("BRENVOX_") + key.toUpper(); }
