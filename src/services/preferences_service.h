#pragma once

#include <QString>
#include <optional>

// The per-user preferences store: an INI file at <per-user config folder>/Brenvox/preferences.ini.
// Every call opens the file afresh, so several parts of the program see each other's writes.
class PreferencesService {
public:
    // Empty when the key is absent; throws std::runtime_error when the file cannot be read or the value
    // is not a text.
    static std::optional<QString> getString(const QString& key);
    // Throws std::runtime_error when the value cannot be written to the file.
    static void setString(const QString& key, const QString& value);

    static QString filePath();
};
