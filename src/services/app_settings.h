#pragma once

#include <QHash>
#include <QProcessEnvironment>
#include <QString>

// Application settings: each has a built-in default, overridden by the INI file brenvox.ini in the
// per-user config folder, then by the environment variable BRENVOX_<NAME> (NAME is the key in upper case).
class AppSettings {
public:
    // Settings known to the client, with their INI keys.
    static constexpr auto defaultApiUrlKey = "default_api_url";
    static constexpr auto appConfigConnectionStringKey = "appconfig_connection_string";
    static constexpr auto supportPhoneKey = "support_phone";
    static constexpr auto supportEmailKey = "support_email";
    static constexpr auto secureStorageServiceKey = "secure_storage_service";
    static constexpr auto adminPasswordPlaceholderKey = "admin_password_placeholder";

    // The process-wide settings, read from the real INI file and environment on first use.
    static AppSettings& instance();

    AppSettings(const QString& iniFilePath, const QProcessEnvironment& environment);

    QString value(const QString& key) const;
    // The value built into the program, before the INI file and the environment.
    static QString builtInValue(const QString& key);

    QString defaultApiUrl() const { return value(defaultApiUrlKey); }
    QString appConfigConnectionString() const { return value(appConfigConnectionStringKey); }
    QString supportPhone() const { return value(supportPhoneKey); }
    QString supportEmail() const { return value(supportEmailKey); }
    QString secureStorageService() const { return value(secureStorageServiceKey); }
    // Sent as the old password when an administrator sets another user's password.
    QString adminPasswordPlaceholder() const { return value(adminPasswordPlaceholderKey); }

    // Where the INI file lives: <per-user config folder>/Brenvox/brenvox.ini.
    static QString defaultIniFilePath();
    static QString environmentName(const QString& key);
    QString iniFilePath() const { return _iniFilePath; }

private:
    static const QHash<QString, QString>& defaults();
    void readIniFile(const QString& path);

    QString _iniFilePath;
    QHash<QString, QString> _values;
};
