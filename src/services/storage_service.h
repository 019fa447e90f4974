#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// The legacy data file "bvxdata.txt" in the documents folder: one JSON object that older versions of
// the client kept the session in. It is read and scrubbed here, but never created.
class StorageService {
public:
    // The keys that carry a session or credentials; a scrub removes all of them.
    static constexpr const char* sensitiveKeys[] = {"bvx_token", "userId", "accountId", "userName",
                                                    "password"};

    // The value under key, read from the whole file on every call; none when the key is absent, or
    // the file is missing, unreadable, not JSON or not a JSON object. Never throws.
    static std::optional<nlohmann::ordered_json> getByKey(const QString& key);

    // Removes the sensitive keys and writes the rest back, key order kept. Leaves the file as it was
    // when it is missing, unreadable, not a JSON object or holds none of those keys. Never throws.
    static void deleteSensitiveData();

    // Points the service at another folder; an empty path goes back to the documents folder.
    static void setDirectoryForTests(const QString& directory);

private:
    static QString _localPath();
    static QString _localFile();
    static std::optional<nlohmann::ordered_json> _readObject();

    static inline QString _directoryForTests;
};
