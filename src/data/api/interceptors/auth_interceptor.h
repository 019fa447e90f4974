#pragma once

#include "data/api/call_queue.h"
#include "data/api/http_answer.h"
#include "data/api/http_failure.h"
#include "data/api/http_request.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

// Where the interceptor reads and writes the session token: secure storage, or a stand-in in tests and
// benchmarks that must control how long a read takes.
struct AuthTokenStore {
    std::function<QCoro::Task<std::optional<QString>>()> read;
    std::function<QCoro::Task<>(QString token)> save;

    static AuthTokenStore secureStorage();
};

// Attaches the session token to each request, keeps a replacement token the service sends back, and
// reshapes failures for the repositories. Each hook handles one call at a time in arrival order, so
// requests leave in the order they were made even though the token read is asynchronous.
class AuthInterceptor {
public:
    static constexpr auto rotatedTokenHeader = "x-token-rotated";
    static constexpr auto tokenQueryName = "token";

    explicit AuthInterceptor(AuthTokenStore tokens = AuthTokenStore::secureStorage());
    AuthInterceptor(const AuthInterceptor&) = delete;
    AuthInterceptor& operator=(const AuthInterceptor&) = delete;

    // Sign-in (POST "login" or "mobile/login") passes unchanged; every other request gets
    // "Authorization: Bearer <token>" and the query parameter "token" while a non-empty token is stored.
    QCoro::Task<HttpRequest> onRequest(HttpRequest request);
    // Starts storing a non-empty "x-token-rotated" without waiting for the write; the answer passes
    // unchanged.
    QCoro::Task<HttpAnswer> onResponse(HttpAnswer answer);
    // The failure to reject the call with: same kind and answer, no message, and as payload the fixed
    // 401 text or the answer body's text.
    QCoro::Task<HttpFailure> onError(HttpFailure failure);

    static bool isSignIn(const HttpRequest& request);
    static HttpFailure reshapeFailure(const HttpFailure& failure);

private:
    AuthTokenStore _tokens;
    CallQueue _requests;
    CallQueue _responses;
    CallQueue _errors;
};
