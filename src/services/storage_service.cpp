/*
 * Reads and scrubs the legacy JSON data file through one helper. Each public call resolves the
 * path, parses the whole file into an ordered object, and gets none for anything that is not an
 * object. A lookup returns one value; the scrub erases the sensitive keys and rewrites the rest
 * through a save file. Both calls catch and log every standard exception, so callers see a failure
 * only as an absent value or an unchanged file.
 */
#include "services/storage_service.h"

#include <QDebug>
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>
#include <exception>

namespace {
Q_LOGGING_CATEGORY(logStorage, "brenvox.storage")
} // namespace

std::optional<nlohmann::ordered_json> StorageService::getByKey(const QString& key) {
    try {
        const auto object = _readObject();
        if (!object)
            return std::nullopt;
        const auto entry = object->find(key.toStdString());
        if (entry == object->end())
            return std::nullopt;
        return *entry;
    } catch (const std::exception& error) {
        qCWarning(logStorage).noquote()
            << QStringLiteral("StorageService: Could not read the legacy data file: ") +
                   QString::fromUtf8(error.what());
        return std::nullopt;
    }
}

void StorageService::deleteSensitiveData() {
    try {
        auto object = _readObject();
        if (!object)
            return;
        // The erase is on the left of the expression so that it runs for every key; with removed
        // on the left, the short-circuit would skip the erase once any key had been found.
        bool removed = false;
        for (const char* key : sensitiveKeys)
            removed = object->erase(key) > 0 || removed;
        // Nothing to scrub: rewriting would only change the file's layout.
        if (!removed)
            return;
        // A failed write keeps the old file whole rather than leaving half of it.
        QSaveFile file(_localFile());
        // Writes compact text with no indentation, and ordered_json keeps the keys in file order.
        // A string that is not valid UTF-8 makes dump throw; the catch below logs it and the file
        // stays as it was.
        const std::string text = object->dump();
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit())
            qCWarning(logStorage).noquote()
                << QStringLiteral("StorageService: Could not scrub the legacy data file: ") +
                       file.errorString();
    } catch (const std::exception& error) {
        qCWarning(logStorage).noquote()
            << QStringLiteral("StorageService: Could not scrub the legacy data file: ") +
                   QString::fromUtf8(error.what());
    }
}

void StorageService::setDirectoryForTests(const QString& directory) {
    _directoryForTests = directory;
}

QString StorageService::_localPath() {
    if (!_directoryForTests.isEmpty())
        return _directoryForTests;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString StorageService::_localFile() {
    return _localPath() + QStringLiteral("/bvxdata.txt");
}

std::optional<nlohmann::ordered_json> StorageService::_readObject() {
    QFile file(_localFile());
    // Most installations never had the file: that is no failure worth a line.
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(logStorage).noquote()
            << QStringLiteral("StorageService: The legacy data file is unreadable: ") + file.errorString();
        return std::nullopt;
    }
    const QByteArray text = file.readAll();
    // With exceptions off, bad JSON gives a discarded value rather than throwing. Valid JSON that
    // is not an object, such as [1, 2], is refused as well.
    auto value = nlohmann::ordered_json::parse(text.cbegin(), text.cend(), nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        qCDebug(logStorage).noquote()
            << QStringLiteral("StorageService: The legacy data file does not hold a JSON object");
        return std::nullopt;
    }
    return value;
}
