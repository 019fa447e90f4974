/*
 * Builds each settings object in three layers: the built-in table is copied in first, then
 * key/value lines from the INI file overwrite it, then environment variables carrying the
 * eight-character prefix overwrite both. The process-wide instance is made on first call from the
 * per-user INI path and the real environment, while the public constructor lets other code supply
 * any path and environment. A key found in no layer reads as an empty string.
 */
#include "services/app_settings.h"

#include <QFile>
#include <QStandardPaths>

const QHash<QString, QString>& AppSettings::defaults() {
    // No credential is built in: an empty connection string skips the remote configuration step.
    static const QHash<QString, QString> values{
        {defaultApiUrlKey, QStringLiteral("https://api.brenvox.com/api/")},
        {appConfigConnectionStringKey, QString()},
        {supportPhoneKey, QStringLiteral("+1 (800) 555-0142")},
        {supportEmailKey, QStringLiteral("support@brenvox.com")},
        {secureStorageServiceKey, QStringLiteral("Brenvox Mobile HMI")},
        {adminPasswordPlaceholderKey, QStringLiteral("skipthis")},
    };
    return values;
}

AppSettings& AppSettings::instance() {
    // A function-local static, so it is built once, on the first call, and the file and
    // environment are never read again in that run.
    static AppSettings settings(defaultIniFilePath(), QProcessEnvironment::systemEnvironment());
    return settings;
}

AppSettings::AppSettings(const QString& iniFilePath, const QProcessEnvironment& environment)
    : _iniFilePath(iniFilePath), _values(defaults()) {
    // The INI file is read before the environment is scanned, so an environment variable wins over
    // the file for the same key.
    readIniFile(iniFilePath);
    for (const QString& name : environment.keys()) {
        // The prefix is cut off and the rest lowered, so a variable named prefix plus
        // SUPPORT_EMAIL sets support_email; INI keys are not lowered and must match exactly.
        if (name.startsWith(QLatin1String("BRENVOX_")))
            _values.insert(name.mid(8).toLower(), environment.value(name));
    }
}

// An unknown key gives an empty QString, not an error.
QString AppSettings::value(const QString& key) const {
    return _values.value(key);
}

QString AppSettings::builtInValue(const QString& key) {
    return defaults().value(key);
}

QString AppSettings::defaultIniFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Brenvox/brenvox.ini");
}

QString AppSettings::environmentName(const QString& key) {
    return QStringLiteral("BRENVOX_") + key.toUpper();
}

// A plain reader of "key = value" lines: values are taken as written, so a connection string with
// ";" and a phone number with "," need no quoting. Only the [General] section (or none) is read.
void AppSettings::readIniFile(const QString& path) {
    QFile file(path);
    // A missing or unreadable file is skipped, leaving the defaults in place.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // Starts true so that lines before any section header are read.
    bool inGeneral = true;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Any other header turns reading off until a [General] header comes again; the match
            // ignores case.
            inGeneral = line.compare(QLatin1String("[General]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // equals <= 0 drops lines with no '=' and lines whose key would be empty.
        if (!inGeneral || equals <= 0)
            continue;
        QString value = line.mid(equals + 1).trimmed();
        // One pair of surrounding double quotes is removed: "a;b" becomes a;b, while a lone quote
        // character is kept as it is.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        // A key that appears again later overwrites the earlier value.
        _values.insert(line.left(equals).trimmed(), value);
    }
}
