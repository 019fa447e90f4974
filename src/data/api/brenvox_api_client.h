#pragma once

#include "data/api/http_answer.h"
#include "data/api/http_failure.h"
#include "data/api/http_request.h"
#include "data/api/http_transfer.h"
#include "data/api/interceptors/auth_interceptor.h"

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <QUrlQuery>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

// The one HTTP client through which the repositories reach the REST service. Paths are relative to the
// base URL; a 2xx answer is a normal answer, anything else fails with an HttpFailure of one kind.
class BrenvoxApiClient : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultTimeout{30000};

    // Creates the client from the resolved base URL with AuthInterceptor installed, unless it exists.
    static void initialize();
    // Throws StateError while initialize() has not run.
    static BrenvoxApiClient& instance();
    static bool isInitialized();

    // Replaces the one client by one for the given base URL, with AuthInterceptor installed. Both first
    // let the calls still under way end (for up to settleWaitForTests).
    static void initializeForTests(const QUrl& baseUrl);
    static void resetForTests();
    static constexpr std::chrono::milliseconds settleWaitForTests{5000};

    // A client of its own; without an interceptor, calls carry no token and failures keep their details.
    // Destroying a client abandons its calls in flight: they never finish.
    explicit BrenvoxApiClient(QUrl baseUrl, std::unique_ptr<AuthInterceptor> interceptor = nullptr,
                              QObject* parent = nullptr);
    ~BrenvoxApiClient() override;

    const QUrl& baseUrl() const { return _baseUrl; }
    // The base URL with the relative path appended (the base keeps its last segment even without a
    // final "/") and the query set.
    QUrl resolve(const QString& path, const QUrlQuery& query = {}) const;

    QCoro::Task<HttpAnswer> get(QString path, QUrlQuery query = {});
    // A GET of a list answer whose readers take its array one element at a time: a large one is not
    // parsed whole (HttpRequest::answerReadByElement).
    QCoro::Task<HttpAnswer> getList(QString path);
    QCoro::Task<HttpAnswer> post(QString path, std::optional<nlohmann::ordered_json> body = std::nullopt,
                                 QUrlQuery query = {});
    QCoro::Task<HttpAnswer> put(QString path, std::optional<nlohmann::ordered_json> body = std::nullopt,
                                QUrlQuery query = {});
    QCoro::Task<HttpAnswer> deleteRequest(QString path,
                                          std::optional<nlohmann::ordered_json> body = std::nullopt,
                                          QUrlQuery query = {});
    // Any method; the body, when present, is sent as JSON text.
    QCoro::Task<HttpAnswer> send(HttpRequest request);

    // Stores a session token that came in the body of the answer with that arrival number, through the
    // interceptor, which keeps a newer rotated token; straight into secure storage without one.
    QCoro::Task<> keepSessionToken(QString token, quint64 arrival);

    const HttpTimeouts& timeouts() const { return _timeouts; }
    void setTimeouts(HttpTimeouts timeouts) { _timeouts = timeouts; }

private:
    static HttpRequest _request(QByteArray method, QString path, std::optional<nlohmann::ordered_json> body,
                                QUrlQuery query);
    QCoro::Task<HttpAnswer> _transfer(HttpRequest request);
    QNetworkReply* _start(const QNetworkRequest& request, const QByteArray& method,
                          const std::optional<QByteArray>& body);
    QNetworkReply* _startPost(QNetworkRequest request, const std::optional<QByteArray>& body);
    static DecodedBody _decode(QByteArray body, bool keepUnparsed);
    static void _logFailure(const HttpFailure& failure, const QString& detail = {});
    static void _settleCallsForTests();

    QUrl _baseUrl;
    int _callsInFlight = 0;
    QNetworkAccessManager _network;
    std::unique_ptr<AuthInterceptor> _interceptor;
    HttpTimeouts _timeouts;
};
