#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>

class QNetworkAccessManager;

// Reads keys from the remote configuration store with its signed REST request
// (GET {Endpoint}/kv/{key}?api-version=1.0, HMAC-SHA256 over date, host and content hash).
// It never logs: neither the secret nor the Authorization header may reach a diagnostic line.
class AppConfigClient {
public:
    // "Endpoint=<url>;Id=<credential id>;Secret=<base64 secret>". Throws std::runtime_error naming what is
    // missing or wrong; nothing is sent before the string is known to be complete.
    explicit AppConfigClient(const QString& connectionString);
    ~AppConfigClient();
    AppConfigClient(const AppConfigClient&) = delete;
    AppConfigClient& operator=(const AppConfigClient&) = delete;

    // The value of the key under the label (no label parameter for the empty label). Throws
    // std::runtime_error on a network failure, a refusal, an unknown key or an answer without a text value.
    QCoro::Task<QString> getValue(QString key, QString label = {});

    QUrl endpoint() const { return _endpoint; }
    std::chrono::milliseconds transferTimeout() const { return _transferTimeout; }
    void setTransferTimeout(std::chrono::milliseconds timeout) { _transferTimeout = timeout; }

    // An https URL, or an http URL whose host is a loopback host (localhost, 127.0.0.0/8, ::1).
    static bool isTrustedUrl(const QUrl& url);

private:
    QUrl _endpoint;
    QString _credentialId;
    QByteArray _secret;
    std::chrono::milliseconds _transferTimeout{15000};
    std::unique_ptr<QNetworkAccessManager> _network;
};
