/*
 * Adds the stored session token to outgoing calls, saves replacement tokens that answers carry,
 * and rebuilds failures. Answer heads are numbered as they arrive, and that number decides whether
 * a token is still the newest. All saves go through one queue inside a shared object, so they run
 * in acceptance order and may outlive the interceptor.
 */
#include "data/api/interceptors/auth_interceptor.h"

#include "core/async/run_detached.h"
#include "services/secure_storage_service.h"

#include <QUrl>

namespace {

const QString authenticationFailedText = QStringLiteral("Authentication failed (401). Please log in again.");

} // namespace

AuthTokenStore AuthTokenStore::secureStorage() {
    return {[] { return SecureStorageService::instance().getToken(); },
            [](QString token) { return SecureStorageService::instance().saveToken(std::move(token)); }};
}

AuthInterceptor::AuthInterceptor(AuthTokenStore tokens)
    : _writes(std::make_shared<TokenWrites>(std::move(tokens))) {}

bool AuthInterceptor::isSignIn(const HttpRequest& request) {
    return request.method == "POST" &&
           (request.path == QLatin1String("login") || request.path == QLatin1String("mobile/login"));
}

QCoro::Task<HttpRequest> AuthInterceptor::onRequest(HttpRequest request) {
    // The turn is held until the request is returned, so a slow token read holds back later
    // requests and they leave in call order.
    const CallQueue::Turn turn = co_await _requests.enter();
    if (isSignIn(request))
        co_return request;
    {
        // A rotated token still being written is the one this request must carry.
        const CallQueue::Turn written = co_await _writes->queue.enter();
    }
    const std::optional<QString> token = co_await _writes->tokens.read();
    if (token && !token->isEmpty()) {
        request.setHeader("Authorization", "Bearer " + token->toUtf8());
        // QUrlQuery keeps "+" and "%" as they are, so the value goes in already encoded.
        request.query.addQueryItem(QString::fromLatin1(tokenQueryName),
                                   QString::fromLatin1(QUrl::toPercentEncoding(*token)));
    }
    co_return request;
}

quint64 AuthInterceptor::onResponse(const HttpAnswer& head) {
    const quint64 arrival = ++_arrivals;
    // Every answer uses up a number, but only a 2xx answer may rotate the token.
    if (head.statusCode < 200 || head.statusCode > 299)
        return arrival;
    const std::optional<QByteArray> rotated = head.header(rotatedTokenHeader);
    if (rotated && !rotated->isEmpty()) {
        // Not awaited: the answer goes on at once, and a failed write keeps the old token.
        _writes->keptArrival = arrival;
        runDetached(_write(_writes, QString::fromUtf8(*rotated), true), QStringLiteral("AuthInterceptor"));
    }
    return arrival;
}

QCoro::Task<> AuthInterceptor::keepToken(QString token, quint64 arrival) {
    // Decided now, in arrival order: a rotation that comes in while this waits is written after it.
    const bool isNewest = arrival > _writes->keptArrival;
    if (isNewest)
        _writes->keptArrival = arrival;
    co_await _write(_writes, std::move(token), isNewest);
}

QCoro::Task<> AuthInterceptor::_write(std::shared_ptr<TokenWrites> writes, QString token, bool isNewest) {
    const CallQueue::Turn turn = co_await writes->queue.enter();
    // A stale write still takes its turn, so keepToken returns only after the earlier saves have
    // ended.
    if (isNewest)
        co_await writes->tokens.save(std::move(token));
}

QCoro::Task<HttpFailure> AuthInterceptor::onError(HttpFailure failure) {
    const CallQueue::Turn turn = co_await _errors.enter();
    co_return reshapeFailure(failure);
}

HttpFailure AuthInterceptor::reshapeFailure(const HttpFailure& failure) {
    std::optional<HttpFailurePayload> payload;
    if (const std::optional<HttpAnswer>& answer = failure.answer()) {
        // A 401 gets the fixed text whatever its body; other statuses use the body text, and a
        // failure without an answer gets no payload.
        if (answer->statusCode == 401)
            payload = HttpFailurePayload{authenticationFailedText};
        else if (std::optional<QString> text = decodedBodyText(answer->body))
            payload = HttpFailurePayload{*text};
    }
    return HttpFailure(failure.kind(), failure.method(), failure.path(), failure.answer(), std::move(payload),
                       std::nullopt);
}
