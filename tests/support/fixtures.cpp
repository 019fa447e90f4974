/*
 * Reads fixture files from the build-time fixture directory and gives JSON as compact text.
 */
#include "support/fixtures.h"

#include <QFile>

QByteArray fixture(const QString& folder, const QString& name) {
    const QString path = QStringLiteral(BRENVOX_FIXTURE_DIR "/") + folder + QLatin1Char('/') + name;
    QFile file(path);
    // qFatal ends the process, so no test runs on missing data.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(path));
    return file.readAll();
}

QString written(const nlohmann::ordered_json& json) {
    return QString::fromStdString(json.dump());
}
