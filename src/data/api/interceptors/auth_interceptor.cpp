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

AuthInterceptor::AuthInterceptor(AuthTokenStore tokens) : _tokens(std::move(tokens)) {}

bool AuthInterceptor::isSignIn(const HttpRequest& request) {
    return request.method == "POST" &&
           (request.path == QLatin1String("login") || request.path == QLatin1String("mobile/login"));
}

QCoro::Task<HttpRequest> AuthInterceptor::onRequest(HttpRequest request) {
    const CallQueue::Turn turn = co_await _requests.enter();
    if (isSignIn(request))
        co_return request;
    const std::optional<QString> token = co_await _tokens.read();
    if (token && !token->isEmpty()) {
        request.setHeader("Authorization", "Bearer " + token->toUtf8());
        // QUrlQuery keeps "+" and "%" as they are, so the value goes in already encoded.
        request.query.addQueryItem(QString::fromLatin1(tokenQueryName),
                                   QString::fromLatin1(QUrl::toPercentEncoding(*token)));
    }
    co_return request;
}

QCoro::Task<HttpAnswer> AuthInterceptor::onResponse(HttpAnswer answer) {
    const CallQueue::Turn turn = co_await _responses.enter();
    const std::optional<QByteArray> rotated = answer.header(rotatedTokenHeader);
    if (rotated && !rotated->isEmpty()) {
        // Not awaited: the answer goes on at once, and a failed write keeps the old token.
        runDetached(_tokens.save(QString::fromUtf8(*rotated)), QStringLiteral("AuthInterceptor"));
    }
    co_return answer;
}

QCoro::Task<HttpFailure> AuthInterceptor::onError(HttpFailure failure) {
    const CallQueue::Turn turn = co_await _errors.enter();
    co_return reshapeFailure(failure);
}

HttpFailure AuthInterceptor::reshapeFailure(const HttpFailure& failure) {
    std::optional<HttpFailurePayload> payload;
    if (const std::optional<HttpAnswer>& answer = failure.answer()) {
        if (answer->statusCode == 401)
            payload = HttpFailurePayload{authenticationFailedText};
        else if (std::optional<QString> text = decodedBodyText(answer->body))
            payload = HttpFailurePayload{*text};
    }
    return HttpFailure(failure.kind(), failure.method(), failure.path(), failure.answer(), std::move(payload),
                       std::nullopt);
}
