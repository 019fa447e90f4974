#include "data/api/brenvox_api_client.h"

#include "core/errors/exceptions.h"
#include "core/errors/failure_text.h"
#include "data/api/answer_reading.h"
#include "data/api/arriving_body.h"
#include "data/api/interceptors/auth_interceptor.h"
#include "data/api/network_error_kind.h"
#include "data/api/one_shot_body.h"
#include "services/app_config_service.h"
#include "services/secure_storage_service.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QDeadlineTimer>
#include <QDebug>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QNetworkReply>
#include <QPointer>
#include <QScopeGuard>
#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(logApi, "brenvox.api")
} // namespace

namespace {

QPointer<BrenvoxApiClient>& sharedClient() {
    static QPointer<BrenvoxApiClient> client;
    return client;
}

void install(const QUrl& baseUrl) {
    delete sharedClient().data();
    // Parented to the application, so that it goes before the network stack does.
    sharedClient() =
        new BrenvoxApiClient(baseUrl, std::make_unique<AuthInterceptor>(), QCoreApplication::instance());
    qCDebug(logApi).noquote() << QStringLiteral("BrenvoxApiClient: Initialized with baseUrl: ") +
                                     baseUrl.toString();
}

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

QString errorName(QNetworkReply::NetworkError error) {
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(int(error)));
}

} // namespace

void BrenvoxApiClient::initialize() {
    if (sharedClient())
        return;
    install(QUrl(AppConfigService::resolvedBaseUrl()));
}

BrenvoxApiClient& BrenvoxApiClient::instance() {
    if (!sharedClient())
        throw StateError(
            QStringLiteral("BrenvoxApiClient not initialized. Call BrenvoxApiClient.initialize() first."));
    return *sharedClient();
}

bool BrenvoxApiClient::isInitialized() {
    return !sharedClient().isNull();
}

void BrenvoxApiClient::initializeForTests(const QUrl& baseUrl) {
    _settleCallsForTests();
    install(baseUrl);
}

void BrenvoxApiClient::resetForTests() {
    _settleCallsForTests();
    delete sharedClient().data();
    sharedClient() = nullptr;
}

void BrenvoxApiClient::_settleCallsForTests() {
    // A call whose client is deleted under it resumes into freed memory when its reply is torn down, so
    // the calls a test left running (a page's refresh, say) end first; one the service never answers
    // is abandoned after the wait.
    const QPointer<BrenvoxApiClient> client = sharedClient();
    QDeadlineTimer deadline(settleWaitForTests);
    while (client && client->_callsInFlight > 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

BrenvoxApiClient::BrenvoxApiClient(QUrl baseUrl, std::unique_ptr<AuthInterceptor> interceptor,
                                   QObject* parent)
    : QObject(parent), _baseUrl(std::move(baseUrl)),
      _interceptor(std::move(interceptor)), _timeouts{defaultTimeout, defaultTimeout, defaultTimeout} {}

BrenvoxApiClient::~BrenvoxApiClient() = default;

QUrl BrenvoxApiClient::resolve(const QString& path, const QUrlQuery& query) const {
    QUrl url = _baseUrl;
    QString basePath = url.path(QUrl::FullyEncoded);
    if (!basePath.endsWith(QLatin1Char('/')))
        basePath += QLatin1Char('/');
    url.setPath(basePath + path, QUrl::TolerantMode);
    if (!query.isEmpty())
        url.setQuery(query);
    return url;
}

QCoro::Task<HttpAnswer> BrenvoxApiClient::get(QString path, QUrlQuery query) {
    co_return co_await send(_request("GET", std::move(path), std::nullopt, std::move(query)));
}

QCoro::Task<HttpAnswer> BrenvoxApiClient::getList(QString path) {
    HttpRequest request = _request("GET", std::move(path), std::nullopt, {});
    request.answerReadByElement = true;
    co_return co_await send(std::move(request));
}

QCoro::Task<HttpAnswer> BrenvoxApiClient::post(QString path, std::optional<nlohmann::ordered_json> body,
                                               QUrlQuery query) {
    co_return co_await send(_request("POST", std::move(path), std::move(body), std::move(query)));
}

QCoro::Task<HttpAnswer> BrenvoxApiClient::put(QString path, std::optional<nlohmann::ordered_json> body,
                                              QUrlQuery query) {
    co_return co_await send(_request("PUT", std::move(path), std::move(body), std::move(query)));
}

QCoro::Task<HttpAnswer>
BrenvoxApiClient::deleteRequest(QString path, std::optional<nlohmann::ordered_json> body, QUrlQuery query) {
    co_return co_await send(_request("DELETE", std::move(path), std::move(body), std::move(query)));
}

HttpRequest BrenvoxApiClient::_request(QByteArray method, QString path,
                                       std::optional<nlohmann::ordered_json> body, QUrlQuery query) {
    HttpRequest request{std::move(method), std::move(path), std::move(query), {}, std::nullopt};
    if (body)
        request.body = QByteArray::fromStdString(body->dump());
    return request;
}

QCoro::Task<HttpAnswer> BrenvoxApiClient::send(HttpRequest request) {
    ++_callsInFlight;
    const auto ended = qScopeGuard([this] { --_callsInFlight; });
    const QByteArray method = request.method;
    const QString path = request.path;
    std::optional<HttpFailure> failure;
    std::optional<HttpAnswer> answer;
    try {
        if (_interceptor)
            request = co_await _interceptor->onRequest(std::move(request));
        answer = co_await _transfer(std::move(request));
    } catch (const HttpFailure& caught) {
        failure = caught;
    } catch (...) {
        // Such as a secure-storage read that failed before the request could leave.
        failure.emplace(HttpFailureKind::Unknown, method, path, std::nullopt,
                        HttpFailurePayload{currentFailureTextForm()}, std::nullopt);
        _logFailure(*failure, failure->payload()->text);
    }
    // The error hook is awaited outside the handler: a catch block cannot suspend.
    if (failure) {
        if (!_interceptor)
            throw *failure;
        const HttpFailure reshaped = co_await _interceptor->onError(std::move(*failure));
        throw reshaped;
    }
    co_return std::move(*answer);
}

QCoro::Task<> BrenvoxApiClient::keepSessionToken(QString token, quint64 arrival) {
    if (_interceptor)
        co_await _interceptor->keepToken(std::move(token), arrival);
    else
        co_await SecureStorageService::instance().saveToken(std::move(token));
}

QCoro::Task<HttpAnswer> BrenvoxApiClient::_transfer(HttpRequest request) {
    QNetworkRequest networkRequest(resolve(request.path, request.query));
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    const bool hasBody = request.body.has_value();
    if (hasBody && !request.header("content-type"))
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));

    QNetworkReply* reply = _start(networkRequest, request.method, request.body);
    // This coroutine resumes inside the transfer's own finished signal and may end there, so the transfer
    // (and with it the reply) is deleted from the event loop, never from under its emission.
    const std::unique_ptr<HttpTransfer, DeleteLater> transfer(
        new HttpTransfer(reply, hasBody ? request.body->size() : 0, _timeouts));
    // The body is taken as it arrives, a piece at a time: one read of a large body at the end would cost
    // all of it in one turn of the event loop. Over HTTP/1.1 the reply is also held to one piece before it is
    // read; not over TLS, where HTTP/2 may be spoken: Qt then buffers more under that limit, not less,
    // while its frames come small anyway.
    if (networkRequest.url().scheme() == QLatin1String("http"))
        reply->setReadBufferSize(ArrivingBody::pieceBytes);
    auto arrived = std::make_shared<ArrivingBody>();
    const auto takeArrived = [reply, arrived] {
        if (arrived->size() == 0)
            arrived->expect(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
        // A read that yields nothing ends the loop, so a failing reply cannot hold the thread.
        while (const qint64 available = reply->bytesAvailable()) {
            if (arrived->readFrom(*reply, std::min(available, ArrivingBody::pieceBytes)) <= 0)
                break;
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, transfer.get(), takeArrived);
    // The interceptor sees each head as it comes in, so rotated tokens keep the order the service sent
    // them in, however long an earlier answer's body takes to arrive or to be parsed.
    auto arrival = std::make_shared<quint64>(0);
    const auto readHead = [this, reply, arrival] {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!_interceptor || *arrival != 0 || !status.isValid())
            return;
        // A redirect that Qt follows is no answer: the head that counts comes after it.
        if (status.toInt() / 100 == 3 && !reply->isFinished())
            return;
        HttpAnswer head;
        head.statusCode = status.toInt();
        for (const auto& [name, value] : reply->rawHeaderPairs())
            head.headers.emplaceBack(name, value);
        *arrival = _interceptor->onResponse(head);
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, transfer.get(), readHead);
    if (!transfer->isFinished())
        co_await qCoro(transfer.get(), &HttpTransfer::finished);

    const std::optional<HttpFailureKind> firedTimeout = transfer->firedTimeout();
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (firedTimeout || !status.isValid() || isTransportError(error)) {
        // No answer: whatever arrived before a time-out or a broken connection is not one.
        HttpFailure failure(networkErrorKind(error, firedTimeout), request.method, request.path, std::nullopt,
                            std::nullopt, std::nullopt);
        _logFailure(failure, firedTimeout ? QString() : errorName(error));
        throw failure;
    }

    readHead();
    HttpAnswer answer;
    answer.statusCode = status.toInt();
    answer.arrival = *arrival;
    for (const auto& [name, value] : reply->rawHeaderPairs())
        answer.headers.emplaceBack(name, value);
    // A large body is parsed on the thread pool; the reply stays with the transfer meanwhile.
    takeArrived();
    QObject::disconnect(reply, &QNetworkReply::readyRead, transfer.get(), nullptr);
    const qsizetype size = arrived->size();
    // Kept as text only where it would go to the pool, so it is read there too.
    const bool keepUnparsed = request.answerReadByElement && answer.statusCode / 100 == 2 &&
                              AnswerReading::goesToPool(size);
    QCoro::Task<DecodedBody> decoding =
        AnswerReading::read(size, [body = std::move(*arrived), keepUnparsed]() mutable {
            return _decode(body.take(), keepUnparsed);
        });
    answer.body = co_await std::move(decoding);
    if (answer.statusCode < 200 || answer.statusCode > 299) {
        std::optional<HttpFailurePayload> payload;
        if (std::optional<QString> text = decodedBodyText(answer.body))
            payload = HttpFailurePayload{*text};
        HttpFailure failure(HttpFailureKind::BadResponse, request.method, request.path, std::move(answer),
                            std::move(payload), std::nullopt);
        _logFailure(failure);
        throw failure;
    }
    co_return answer;
}

QNetworkReply* BrenvoxApiClient::_start(const QNetworkRequest& request, const QByteArray& method,
                                        const std::optional<QByteArray>& body) {
    if (method == "POST")
        return _startPost(request, body);
    // The manager's own verbs where they fit; a custom request only for what they cannot send.
    if (!body) {
        if (method == "GET")
            return _network.get(request);
        if (method == "DELETE")
            return _network.deleteResource(request);
        return _network.sendCustomRequest(request, method);
    }

    if (method == "PUT")
        return _network.put(request, *body);
    return _network.sendCustomRequest(request, method, *body);
}

QNetworkReply* BrenvoxApiClient::_startPost(QNetworkRequest request, const std::optional<QByteArray>& body) {
    // Streamed from a body that cannot be rewound, so Qt cannot send it a second time over a new
    // connection; a bodiless POST gets an empty one, for the same reason. Qt then tells nothing of the
    // connection before the answer, so the connect limit covers its whole wait (every POST of the client
    // has a body).
    auto* once = new OneShotBody(body.value_or(QByteArray()));
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setHeader(QNetworkRequest::ContentLengthHeader, once->size());
    QNetworkReply* reply =
        body ? _network.post(request, once) : _network.sendCustomRequest(request, "POST", once);
    once->setParent(reply);
    return reply;
}

DecodedBody BrenvoxApiClient::_decode(QByteArray body, bool keepUnparsed) {
    if (body.isEmpty())
        return std::monostate();
    if (keepUnparsed)
        return JsonDocument::unparsed(std::move(body));
    try {
        return JsonDocument::parse(body);
    } catch (const FormatException&) {
        return QString::fromUtf8(body);
    }
}

void BrenvoxApiClient::_logFailure(const HttpFailure& failure, const QString& detail) {
    // Method, relative path and status only: the query and headers carry the token, bodies carry anything.
    QString line = QStringLiteral("BrenvoxApiClient: %1 %2 failed: %3")
                       .arg(QString::fromLatin1(failure.method()), failure.path(),
                            HttpFailure::kindName(failure.kind()));
    if (failure.answer())
        line += QStringLiteral(", HTTP %1").arg(failure.answer()->statusCode);
    if (!detail.isEmpty())
        line += QStringLiteral(" (%1)").arg(detail);
    qCWarning(logApi).noquote() << line;
}
