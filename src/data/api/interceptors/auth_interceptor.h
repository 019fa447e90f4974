#pragma once

#include "data/api/call_queue.h"
#include "data/api/http_answer.h"
#include "data/api/http_failure.h"
#include "data/api/http_request.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>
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
// requests leave in the order they were made even though the token read is asynchronous, and a token
// is never replaced by one that an earlier answer carried.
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
    // Called as an answer's head comes in, in arrival order and before its body is read or parsed:
    // gives the answer its arrival number and, for a 2xx answer, starts storing a non-empty
    // "x-token-rotated" without waiting for the write.
    quint64 onResponse(const HttpAnswer& head);
    // Stores a token that came in the body of the answer with that arrival number, unless an answer that
    // came in at the same time or later rotated the token (a rotated header is newer than its own answer's
    // body). Either way it returns once every token write started before it has ended, so a session read
    // after it sees the newest token.
    QCoro::Task<> keepToken(QString token, quint64 arrival);
    // The failure to reject the call with: same kind and answer, no message, and as payload the fixed
    // 401 text or the answer body's text.
    QCoro::Task<HttpFailure> onError(HttpFailure failure);

    static bool isSignIn(const HttpRequest& request);
    static HttpFailure reshapeFailure(const HttpFailure& failure);

private:
    // Token writes, one at a time in the order they were accepted, so the last one written is the newest.
    // Shared with the writes under way, which may outlive the interceptor.
    struct TokenWrites {
        explicit TokenWrites(AuthTokenStore store) : tokens(std::move(store)) {}
        AuthTokenStore tokens;
        CallQueue queue;
        // The arrival number of the answer whose token was accepted last.
        quint64 keptArrival = 0;
    };
    static QCoro::Task<> _write(std::shared_ptr<TokenWrites> writes, QString token, bool isNewest);

    std::shared_ptr<TokenWrites> _writes;
    CallQueue _requests;
    CallQueue _errors;
    quint64 _arrivals = 0;
};
