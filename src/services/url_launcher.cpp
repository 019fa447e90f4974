/*
 * Sends link checks and opens to one backend: the caller's replacement when one is set, otherwise
 * a platform backend that asks the desktop. canLaunch only asks; launch opens and logs a failure
 * by scheme alone. On desktop Unix the check runs xdg-mime synchronously, so it can block the
 * calling thread for up to three seconds.
 */
#include "services/url_launcher.h"

#include <QDebug>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>

namespace {
Q_LOGGING_CATEGORY(logUrlLauncher, "brenvox.urllauncher")
} // namespace

namespace {

// Never the whole link: only its scheme goes into a diagnostic line.
void warn(const QString& text, const QUrl& url) {
    qCWarning(logUrlLauncher).noquote() << QStringLiteral("UrlLauncher: ") + text + QStringLiteral(" a ") +
                                               url.scheme() + QStringLiteral(" link");
}

class PlatformBackend : public UrlLauncher::Backend {
public:
    bool canOpen(const QUrl& url) override {
        if (!url.isValid() || url.scheme().isEmpty())
            return false;
        // A file link counts as openable only while the file exists.
        if (url.isLocalFile())
            return QFileInfo::exists(url.toLocalFile());
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID) && !defined(Q_OS_IOS)
        return hasSchemeHandler(url.scheme());
#else
        // On other platforms any valid link with a scheme is reported openable, and only the open
        // itself can fail.
        return true;
#endif
    }

    bool open(const QUrl& url) override {
        return QDesktopServices::openUrl(url);
    }

private:
    // The desktop's default application for the scheme, as the desktop's own opener would find it.
    static bool hasSchemeHandler(const QString& scheme) {
        const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        // Without xdg-mime, having xdg-open present is taken as enough.
        if (query.isEmpty())
            return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
        QProcess process;
        process.start(query, {QStringLiteral("query"), QStringLiteral("default"),
                              QStringLiteral("x-scheme-handler/") + scheme});
        // On timeout the child is killed and waited for, so it does not outlive the QProcess, and
        // the scheme counts as unhandled.
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished();
            return false;
        }
        // A handler exists only when the query exits with 0 and prints a non-blank name.
        return process.exitCode() == 0 && !process.readAllStandardOutput().trimmed().isEmpty();
    }
};

} // namespace

UrlLauncher::UrlLauncher() = default;

UrlLauncher& UrlLauncher::instance() {
    static UrlLauncher launcher;
    return launcher;
}

UrlLauncher::Backend& UrlLauncher::_backend() const {
    static PlatformBackend platform;
    // The replacement is not owned, so it must outlive every call or be reset with nullptr first.
    return _replacement ? *_replacement : platform;
}

void UrlLauncher::setBackend(Backend* backend) {
    _replacement = backend;
}

bool UrlLauncher::canLaunch(const QUrl& url) const {
    return _backend().canOpen(url);
}

bool UrlLauncher::launch(const QUrl& url) const {
    const bool opened = _backend().open(url);
    if (!opened)
        warn(QStringLiteral("the platform could not open"), url);
    return opened;
}
