#include "core/ui/application_fonts.h"

#include <QDebug>
#include <QDir>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QSet>

namespace {
Q_LOGGING_CATEGORY(logFonts, "brenvox.fonts")
} // namespace

QString ApplicationFonts::fontDirectory() {
    const QString fromEnvironment = qEnvironmentVariable("BRENVOX_FONT_DIR");
    return fromEnvironment.isEmpty() ? QStringLiteral(BRENVOX_FONT_DIR) : fromEnvironment;
}

QStringList ApplicationFonts::load() {
    const QDir directory(fontDirectory());
    const QStringList files = directory.entryList(
        {QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.woff")}, QDir::Files);
    if (files.isEmpty()) {
        qCWarning(logFonts).noquote() << "Fonts: no font files in" << directory.absolutePath()
                                      << "- run tools/setup.sh; the system fonts are used instead";
        return {};
    }
    // The system's fonts are listed first, so that each bundled face is registered after a system face of
    // the same family and style and takes its place: otherwise the system's copy is drawn, which may be
    // another version of the font, or a compressed one that is unpacked each time it is opened.
    QFontDatabase::families();
    QSet<QString> families;
    for (const QString& file : files) {
        const int id = QFontDatabase::addApplicationFont(directory.filePath(file));
        if (id < 0) {
            qCWarning(logFonts).noquote() << "Fonts: could not load" << file;
            continue;
        }
        for (const QString& family : QFontDatabase::applicationFontFamilies(id))
            families.insert(family);
    }
    qCDebug(logFonts).noquote()
        << QStringLiteral("Fonts: loaded %1 files from %2").arg(files.size()).arg(directory.absolutePath());
    QStringList sorted(families.begin(), families.end());
    sorted.sort();
    return sorted;
}
