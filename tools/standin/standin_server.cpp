/*
 * Answers each request that the base class parses. handleRequest turns it into a StandinRequest,
 * records it, asks answerFor for a StandinAnswer, and passes that to deliver. deliver writes a
 * hand-built HTTP/1.1 response or aborts the socket, either at once or after a timer. answerFor
 * tries the exact answers first, then the routes newest first, then the configuration store. The
 * store checks an HMAC-SHA256 signature against the credential made at construction.
 */
#include "standin_server.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QMessageAuthenticationCode>
#include <QMetaEnum>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <exception>
#include <nlohmann/json.hpp>

namespace {

// The exact SignedHeaders value a client must send; its order matches how date, host and content
// hash are joined in the string to sign.
constexpr QByteArrayView signedHeaders = "x-ms-date;host;x-ms-content-sha256";

// Codes not listed get the phrase "Status"; the 405 that the configuration store sends goes out as
// "405 Status".
QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 422:
        return "Unprocessable Entity";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

QByteArray errorBody(const QString& message) {
    return QByteArray::fromStdString(nlohmann::ordered_json{{"error", message.toStdString()}}.dump());
}

StandinAnswer errorAnswer(int status, const QString& message) {
    StandinAnswer answer;
    answer.status = status;
    answer.body = errorBody(message);
    return answer;
}

// Equal-length signatures are compared without an early exit, so timing tells nothing about a prefix.
bool equalInConstantTime(QByteArrayView left, QByteArrayView right) {
    if (left.size() != right.size())
        return false;
    unsigned char difference = 0;
    // Each differing bit is OR-ed into difference, so the loop always covers the full length and
    // the result is zero only on a full match.
    for (qsizetype index = 0; index < left.size(); ++index)
        difference |= static_cast<unsigned char>(left[index] ^ right[index]);
    return difference == 0;
}

QByteArray encodeAnswer(const StandinAnswer& answer, bool closeAfter) {
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    bool hasContentType = false;
    // Caller headers are copied except Content-Length; a caller's Content-Type, matched without
    // regard to case, suppresses the JSON default.
    for (const auto& [name, value] : answer.headers) {
        if (name.compare("content-type", Qt::CaseInsensitive) == 0)
            hasContentType = true;
        // The length is always the body's own.
        if (name.compare("content-length", Qt::CaseInsensitive) != 0)
            head += name + ": " + value + "\r\n";
    }
    if (!hasContentType)
        head += "Content-Type: application/json\r\n";
    head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    head += closeAfter ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    return head + "\r\n" + answer.body;
}

QByteArray methodName(QHttpServerRequest::Method method) {
    // Upper-cased so it compares equal to the method keys that setAnswer and setHandler upper-case
    // too.
    const char* key = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method));
    return key ? QByteArray(key).toUpper() : QByteArray("UNKNOWN");
}

StandinRequest toStandinRequest(const QHttpServerRequest& raw) {
    StandinRequest request;
    request.method = methodName(raw.method());
    const QString path = raw.url().path(QUrl::FullyDecoded);
    // mid(5) drops the five characters of "/api/": "/api/devices/7" becomes "devices/7", while
    // "/kv/ApiBaseUrl" keeps its leading slash.
    request.path = path.startsWith(QLatin1String("/api/")) ? path.mid(5) : path;
    request.query = raw.query();
    for (const auto& [name, value] : raw.headers())
        request.headers.emplaceBack(name, value);
    request.body = raw.body();
    return request;
}

} // namespace

// Matches names without regard to case and returns the first match; a missing header and one with
// an empty value both give an empty array.
QByteArray StandinRequest::header(QByteArrayView name) const {
    for (const auto& [headerName, value] : headers) {
        if (QByteArrayView(headerName).compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

StandinServer::StandinServer(QObject* parent) : QAbstractHttpServer(parent) {
    // Every run gets its own credential, so no secret is ever fixed in the program.
    auto* random = QRandomGenerator::system();
    QByteArray secret(32, Qt::Uninitialized);
    random->fillRange(reinterpret_cast<quint32*>(secret.data()), secret.size() / 4);
    // The id is "standin-" plus a random 32-bit number written as eight zero-padded hex digits.
    setAppConfigCredential(QStringLiteral("standin-%1").arg(random->generate(), 8, 16, QLatin1Char('0')),
                           secret);
}

StandinServer::~StandinServer() = default;

quint16 StandinServer::listenOnLoopback(quint16 port) {
    _port = listen(QHostAddress::LocalHost, port);
    return _port;
}

QUrl StandinServer::apiBaseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/api/").arg(_port));
}

void StandinServer::setAnswer(QByteArray method, QString path, StandinAnswer answer) {
    _answers.insert({method.toUpper(), path}, std::move(answer));
}

void StandinServer::setHandler(QByteArray method, QRegularExpression path, Handler handler) {
    // Anchored so the pattern must match the whole path: "devices/\\d+" matches "devices/7" but
    // not "devices/7/alerts"; the pattern options are kept.
    QRegularExpression whole(QRegularExpression::anchoredPattern(path.pattern()), path.patternOptions());
    // Prepended, so answerFor tries the newest route first.
    _routes.prepend({method.toUpper(), std::move(whole), std::move(handler)});
}

void StandinServer::clearRoutes() {
    _answers.clear();
    _routes.clear();
}

void StandinServer::setAppConfigCredential(QString id, QByteArray secret) {
    _appConfigId = std::move(id);
    _appConfigSecret = std::move(secret);
}

void StandinServer::setAppConfigValue(QString key, QString value) {
    _appConfigValues.insert(key, value);
}

void StandinServer::removeAppConfigValue(QString key) {
    _appConfigValues.remove(key);
}

QString StandinServer::appConfigConnectionString() const {
    // The endpoint has no /api/, since the store is served at /kv/ outside it; the secret is
    // written in base64.
    return QStringLiteral("Endpoint=http://127.0.0.1:%1;Id=%2;Secret=%3")
        .arg(_port)
        .arg(_appConfigId, QString::fromLatin1(_appConfigSecret.toBase64()));
}

bool StandinServer::handleRequest(const QHttpServerRequest& raw, QTcpSocket* socket) {
    StandinRequest request = toStandinRequest(raw);
    // Every request is recorded before it is answered, refused and 404 ones included.
    _requests.append(request);
    const bool closeAfter = request.header("connection").compare("close", Qt::CaseInsensitive) == 0;
    deliver(socket, answerFor(request, raw), closeAfter);
    return true;
}

void StandinServer::missingHandler(const QHttpServerRequest&, QTcpSocket* socket) {
    // handleRequest answers everything; this only keeps the base class satisfied.
    deliver(socket, errorAnswer(404, QStringLiteral("No route")), false);
}

StandinAnswer StandinServer::answerFor(const StandinRequest& request, const QHttpServerRequest& raw) const {
    const auto set = _answers.constFind({request.method, request.path});
    if (set != _answers.cend())
        return *set;
    for (const Route& route : _routes) {
        if (route.method != request.method || !route.path.match(request.path).hasMatch())
            continue;
        // A throwing handler yields a 500 whose error text is the exception's what().
        try {
            return route.handler(request);
        } catch (const std::exception& error) {
            return errorAnswer(500, QString::fromUtf8(error.what()));
        }
    }
    // Reached only when no set answer or route matched, so a test can shadow a /kv/ key.
    if (request.path.startsWith(QLatin1String("/kv/")))
        return appConfigAnswer(request, raw);
    return errorAnswer(
        404, QStringLiteral("No route for %1 %2").arg(QString::fromLatin1(request.method), request.path));
}

StandinAnswer StandinServer::appConfigAnswer(const StandinRequest& request,
                                             const QHttpServerRequest& raw) const {
    if (request.method != "GET")
        return errorAnswer(405, QStringLiteral("Only GET is served"));
    if (request.query.queryItemValue(QStringLiteral("api-version")) != QLatin1String("1.0"))
        return errorAnswer(400, QStringLiteral("api-version=1.0 is required"));

    // One refusal serves every authentication failure, so the answer does not tell which check
    // failed.
    StandinAnswer refused = errorAnswer(401, QStringLiteral("Unauthorized"));
    refused.headers.emplaceBack("WWW-Authenticate", "HMAC-SHA256");

    const QByteArray date = request.header("x-ms-date");
    const QByteArray contentHash = request.header("x-ms-content-sha256");
    const QByteArray host = request.header("host");
    const QByteArray authorization = request.header("authorization");
    if (date.isEmpty() || contentHash.isEmpty() || host.isEmpty() || authorization.isEmpty())
        return refused;
    // The hash must be the base64 SHA-256 of the body, which for a plain GET is the hash of the
    // empty body.
    if (contentHash != QCryptographicHash::hash(request.body, QCryptographicHash::Sha256).toBase64())
        return refused;

    constexpr QByteArrayView scheme = "HMAC-SHA256 ";
    if (!authorization.startsWith(scheme))
        return refused;
    QByteArray credential, headerList, signature;
    // The text after the scheme is name=value pairs split on '&', as in
    // Credential=...&SignedHeaders=...&Signature=...; unknown names are ignored, a repeated name
    // keeps its last value, and a part without '=' gives an empty value.
    for (const QByteArray& part : authorization.mid(scheme.size()).split('&')) {
        const qsizetype equals = part.indexOf('=');
        const QByteArray name = part.left(equals).trimmed();
        const QByteArray value = equals < 0 ? QByteArray() : part.mid(equals + 1);
        if (name == "Credential")
            credential = value;
        else if (name == "SignedHeaders")
            headerList = value;
        else if (name == "Signature")
            signature = value;
    }
    if (credential != _appConfigId.toUtf8() || headerList != signedHeaders)
        return refused;

    // The path and query as encoded in the request, such as "/kv/ApiBaseUrl?api-version=1.0".
    const QByteArray pathAndQuery =
        raw.url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    const QByteArray toSign =
        request.method + '\n' + pathAndQuery + '\n' + date + ';' + host + ';' + contentHash;
    // Keyed with the raw secret bytes; only the result is base64-encoded for the comparison.
    const QByteArray expected =
        QMessageAuthenticationCode::hash(toSign, _appConfigSecret, QCryptographicHash::Sha256).toBase64();
    if (!equalInConstantTime(signature, expected))
        return refused;

    // mid(4) drops "/kv/", so "/kv/ApiBaseUrl" gives the key "ApiBaseUrl".
    const QString key = request.path.mid(4);
    const auto value = _appConfigValues.constFind(key);
    if (value == _appConfigValues.cend())
        return errorAnswer(404, QStringLiteral("No such key: %1").arg(key));
    StandinAnswer found;
    found.body = QByteArray::fromStdString(nlohmann::ordered_json{
        {"key", key.toStdString()},
        {"label", nullptr},
        {"value", value->toStdString()}}.dump());
    return found;
}

// A delay or a drop goes through a single-shot timer with the server as context, so a timer still
// pending when the server is deleted never fires. The QPointer makes send do nothing once the
// socket is gone.
void StandinServer::deliver(QTcpSocket* socket, const StandinAnswer& answer, bool closeAfter) {
    auto send = [socket = QPointer<QTcpSocket>(socket), answer, closeAfter] {
        if (!socket)
            return;
        if (answer.dropConnection) {
            socket->abort();
            return;
        }
        socket->write(encodeAnswer(answer, closeAfter));
        // disconnectFromHost closes only after the written answer has been flushed.
        if (closeAfter)
            socket->disconnectFromHost();
    };
    // A drop is always deferred: the socket must outlive the request being handled.
    if (answer.delayMs > 0 || answer.dropConnection)
        QTimer::singleShot(answer.delayMs, this, send);
    else
        send();
}
