#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class AppSettings;

// Decides the base URL of the REST service once per run: the remote configuration store first, then the
// URL cached by an earlier run, then the built-in default. Static members only.
class AppConfigService {
public:
    AppConfigService() = delete;

    // Never fails; writes one diagnostic line for the URL it settles on (after any failure lines).
    static QCoro::Task<> initialize();
    static QCoro::Task<> initialize(AppSettings settings);

    static QString resolvedBaseUrl();

    static constexpr auto remoteKey = "ApiBaseUrl";
    static constexpr auto cacheKey = "cached_api_base_url";

private:
    static QCoro::Task<bool> _useRemoteUrl(QString connectionString);
    static bool _useCachedUrl();
    static QCoro::Task<> _cacheUrl(QString url);
    static QString _ensureTrailingSlash(const QString& url);

    // Empty until initialize runs; reads as the default URL setting (held to the https rule) until then.
    static std::optional<QString> _resolvedBaseUrl;
};
