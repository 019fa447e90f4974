/*
 * Resolves the API base URL once at startup and keeps it in static state. It tries, in this order,
 * the value from the remote configuration store, the URL cached in preferences, the configured
 * default and the built-in default. Each URL from the store, the cache or the settings must be
 * https or loopback http. A remote value is also cached for later starts. Until initialize sets
 * the URL, resolvedBaseUrl answers the trusted default.
 */
#include "services/app_config_service.h"

#include "core/errors/failure_text.h"
#include "services/app_config_client.h"
#include "services/app_settings.h"
#include "services/preferences_service.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QUrl>
#include <stdexcept>

namespace {
Q_LOGGING_CATEGORY(logAppConfig, "brenvox.appconfig")
} // namespace

// Empty until initialize resolves a URL; shared by all callers.
std::optional<QString> AppConfigService::_resolvedBaseUrl;

namespace {

// A base URL from the store or the cache decides where the session token goes.
void requireTrustedUrl(const QString& url, const char* origin) {
    // The origin names the source in the message, e.g. "remote URL is not ...".
    if (!AppConfigClient::isTrustedUrl(QUrl(url, QUrl::StrictMode)))
        throw std::runtime_error(QStringLiteral("%1 URL is not an https URL or a loopback http URL: %2")
                                     .arg(QLatin1String(origin), url)
                                     .toStdString());
}

// The configured default URL, held to the same rule; one that breaks it gives way to the built-in one.
QString trustedDefaultUrl(const AppSettings& settings, bool reportRefusal) {
    const QString configured = settings.defaultApiUrl();
    const QUrl url(configured, QUrl::StrictMode);
    if (AppConfigClient::isTrustedUrl(url))
        return configured;
    if (reportRefusal) {
        // Scheme and host only: a path or query may carry anything.
        qCWarning(logAppConfig).noquote()
            << QStringLiteral("AppConfig: Default URL refused (scheme \"%1\", host \"%2\"): not an https URL "
                              "or a loopback http URL, using the built-in default")
                   .arg(url.scheme(), url.host());
    }
    // The built-in value is returned without the trust check.
    return AppSettings::builtInValue(QString::fromLatin1(AppSettings::defaultApiUrlKey));
}

} // namespace

QCoro::Task<> AppConfigService::initialize() {
    return initialize(AppSettings::instance());
}

QCoro::Task<> AppConfigService::initialize(AppSettings settings) {
    // Awaited into a local: GCC 12 mishandles co_await inside a condition.
    const bool usedRemote = co_await _useRemoteUrl(settings.appConfigConnectionString());
    if (usedRemote)
        co_return;
    if (_useCachedUrl())
        co_return;
    // Only this call reports a refused default, so the warning comes once per initialize and not
    // at every resolvedBaseUrl.
    _resolvedBaseUrl = trustedDefaultUrl(settings, true);
    qCDebug(logAppConfig).noquote() << QStringLiteral("AppConfig: Using default URL: ") + *_resolvedBaseUrl;
}

QString AppConfigService::resolvedBaseUrl() {
    // Until initialize has set a URL, each call reads the settings again and logs nothing.
    return _resolvedBaseUrl.value_or(trustedDefaultUrl(AppSettings::instance(), false));
}

QCoro::Task<bool> AppConfigService::_useRemoteUrl(QString connectionString) {
    QString url;
    try {
        // Built inside the try, so a bad connection string also falls back to the cache.
        AppConfigClient client(connectionString);
        const QString value = co_await client.getValue(QString::fromLatin1(remoteKey), QString());
        if (value.isEmpty())
            co_return false;
        requireTrustedUrl(value, "remote");
        // A value without a final slash gets one added.
        url = _ensureTrailingSlash(value);
    } catch (...) {
        qCDebug(logAppConfig).noquote()
            << QStringLiteral("AppConfig: Remote fetch failed: ") + currentFailureTextForm();
        co_return false;
    }
    // Set before caching, so a failed cache write does not undo the remote URL.
    _resolvedBaseUrl = url;
    co_await _cacheUrl(url);
    qCDebug(logAppConfig).noquote() << QStringLiteral("AppConfig: Using remote URL: ") + url;
    co_return true;
}

// A failed preferences read and an untrusted cached URL both give false, which moves on to the
// default.
bool AppConfigService::_useCachedUrl() {
    try {
        const std::optional<QString> cached = PreferencesService::getString(QString::fromLatin1(cacheKey));
        if (!cached || cached->isEmpty())
            return false;
        requireTrustedUrl(*cached, "cached");
        // Used as stored: only a remote value gets the trailing-slash fix.
        _resolvedBaseUrl = *cached;
        qCDebug(logAppConfig).noquote() << QStringLiteral("AppConfig: Using cached URL: ") + *cached;
        return true;
    } catch (...) {
        qCDebug(logAppConfig).noquote()
            << QStringLiteral("AppConfig: Cache read failed: ") + currentFailureTextForm();
        return false;
    }
}

QCoro::Task<> AppConfigService::_cacheUrl(QString url) {
    try {
        // A failed write is logged and swallowed, so caching never fails the startup.
        PreferencesService::setString(QString::fromLatin1(cacheKey), url);
    } catch (...) {
        qCDebug(logAppConfig).noquote()
            << QStringLiteral("AppConfig: Cache write failed: ") + currentFailureTextForm();
    }
    co_return;
}

QString AppConfigService::_ensureTrailingSlash(const QString& url) {
    // Adds a slash only when the URL does not already end in one.
    return url.endsWith(QLatin1Char('/')) ? url : url + QLatin1Char('/');
}
