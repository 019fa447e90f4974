/*
 * Talks to a remote key-value configuration store. The constructor splits the connection string
 * into endpoint, credential id and secret, and throws on anything missing, an untrusted endpoint
 * or a secret that is not base64. getValue builds the key's URL and signs a GET with HMAC-SHA256
 * over the method, the path and query, the date, the host and the hash of the empty body. It sends
 * the request without following redirects and under the transfer timeout, then turns each failure
 * into a runtime_error and the JSON "value" into the result.
 */
#include "services/app_config_client.h"

#include <QCoro/QCoroNetworkReply>
#include <QCryptographicHash>
#include <QDateTime>
#include <QHostAddress>
#include <QLocale>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>
#include <simdjson.h>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// The Host header exactly as sent, since it is part of what is signed.
QByteArray hostHeader(const QUrl& url) {
    QByteArray host = url.host(QUrl::FullyEncoded).toUtf8();
    // An IPv6 literal is bracketed and a port is added only when the URL has one: host ::1 on port
    // 8080 gives "[::1]:8080".
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() != -1)
        host += ':' + QByteArray::number(url.port());
    return host;
}

QByteArray rfc1123Now() {
    // The C locale keeps day and month names in English whatever the user's locale.
    return QLocale::c()
        .toString(QDateTime::currentDateTimeUtc(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
        .toLatin1();
}

struct DeleteLater {
    // The reply is freed through the event loop instead of at once, also when getValue throws.
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

} // namespace

AppConfigClient::AppConfigClient(const QString& connectionString) {
    if (connectionString.trimmed().isEmpty())
        fail(QStringLiteral("no configuration store connection string is set"));

    QString endpoint, id, secret;
    // Each piece is split at its first '=', so the padding of "Secret=abc==" stays in the value.
    // Pieces without '=' and unknown names are skipped, and a repeated name keeps its last value.
    for (const QString& piece : connectionString.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = piece.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString name = piece.left(equals).trimmed();
        const QString value = piece.mid(equals + 1).trimmed();
        if (name == QLatin1String("Endpoint"))
            endpoint = value;
        else if (name == QLatin1String("Id"))
            id = value;
        else if (name == QLatin1String("Secret"))
            secret = value;
    }
    QStringList missing;
    if (endpoint.isEmpty())
        missing << QStringLiteral("Endpoint");
    if (id.isEmpty())
        missing << QStringLiteral("Id");
    if (secret.isEmpty())
        missing << QStringLiteral("Secret");
    // Lacking Id and Secret gives "connection string lacks its Id, Secret parts".
    if (!missing.isEmpty())
        fail(QStringLiteral("connection string lacks its %1 part%2")
                 .arg(missing.join(QStringLiteral(", ")),
                      missing.size() > 1 ? QStringLiteral("s") : QString()));

    _endpoint = QUrl(endpoint, QUrl::StrictMode);
    // The store's answer decides where the client sends the session, so it must come over TLS.
    if (!isTrustedUrl(_endpoint))
        fail(QStringLiteral("connection string Endpoint is not an https URL or a loopback http URL: %1")
                 .arg(endpoint));
    // Any character outside base64 aborts the decoding, and a secret that decodes to nothing is
    // refused too.
    auto decoded = QByteArray::fromBase64Encoding(secret.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        fail(QStringLiteral("connection string Secret is not valid base64"));
    _credentialId = id;
    _secret = decoded.decoded;
    // Created last, once every check has passed.
    _network = std::make_unique<QNetworkAccessManager>();
}

AppConfigClient::~AppConfigClient() = default;

bool AppConfigClient::isTrustedUrl(const QUrl& url) {
    // A URL that failed to parse, or one with no host, is never trusted.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    return scheme == QLatin1String("https") ||
           (scheme == QLatin1String("http") && isLoopbackHost(url.host()));
}

QCoro::Task<QString> AppConfigClient::getValue(QString key, QString label) {
    QUrl url = _endpoint;
    QString path = url.path(QUrl::FullyEncoded);
    // Trailing slashes are dropped so the path does not get a double slash: "/base//" becomes
    // "/base/kv/key".
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    // Encoded text in, so a "/" inside the key stays part of the key.
    url.setPath(path + QStringLiteral("/kv/") + QString::fromLatin1(QUrl::toPercentEncoding(key)),
                QUrl::TolerantMode);
    QString query;
    if (!label.isEmpty())
        query =
            QStringLiteral("label=") + QString::fromLatin1(QUrl::toPercentEncoding(label)) + QLatin1Char('&');
    // The label comes before api-version, and with an empty label only api-version is sent.
    url.setQuery(query + QStringLiteral("api-version=1.0"), QUrl::TolerantMode);

    const QByteArray date = rfc1123Now();
    const QByteArray host = hostHeader(url);
    // A GET has no body, so this is the hash of the empty byte array.
    const QByteArray contentHash =
        QCryptographicHash::hash(QByteArray(), QCryptographicHash::Sha256).toBase64();
    const QByteArray pathAndQuery =
        url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    // Laid out as "GET", newline, path and query, newline, then date, host and hash joined by ';',
    // in the order the Authorization header lists them.
    const QByteArray toSign = "GET\n" + pathAndQuery + '\n' + date + ';' + host + ';' + contentHash;
    const QByteArray signature =
        QMessageAuthenticationCode::hash(toSign, _secret, QCryptographicHash::Sha256).toBase64();

    QNetworkRequest request(url);
    request.setRawHeader("x-ms-date", date);
    request.setRawHeader("x-ms-content-sha256", contentHash);
    request.setRawHeader("Host", host);
    request.setRawHeader("Authorization",
                         "HMAC-SHA256 Credential=" + _credentialId.toUtf8() +
                             "&SignedHeaders=x-ms-date;host;x-ms-content-sha256&Signature=" + signature);
    request.setRawHeader("Accept", "application/json");
    // A redirect would carry the signed headers elsewhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // When the timeout runs out Qt aborts the reply with OperationCanceledError, which the first
    // check below reports.
    request.setTransferTimeout(int(_transferTimeout.count()));

    std::unique_ptr<QNetworkReply, DeleteLater> reply(_network->get(request));
    // Waits until the reply has finished.
    co_await reply.get();

    const QNetworkReply::NetworkError error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Checked in order: timeout, unreachable, refused, unknown key, any other non-200 answer. With
    // redirects not followed, a 3xx ends in the last check.
    if (error == QNetworkReply::OperationCanceledError)
        fail(QStringLiteral("configuration store did not answer within %1 ms").arg(_transferTimeout.count()));
    // Codes below ContentAccessDenied are transport and proxy failures, whatever the status line said.
    if (status == 0 || (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied))
        fail(QStringLiteral("cannot reach the configuration store: %1").arg(reply->errorString()));
    if (status == 401 || status == 403)
        fail(QStringLiteral("configuration store refused the request (HTTP %1)").arg(status));
    if (status == 404)
        fail(QStringLiteral("configuration store has no such key: %1").arg(key));
    if (status != 200)
        fail(QStringLiteral("configuration store answered HTTP %1").arg(status));

    // The status is 200 here.
    const QByteArray body = reply->readAll();
    simdjson::dom::parser parser;
    simdjson::dom::element document;
    if (const auto parseError = parser.parse(body.constData(), size_t(body.size())).get(document))
        fail(QStringLiteral("configuration store answer is not JSON: %1")
                 .arg(QString::fromUtf8(simdjson::error_message(parseError))));
    std::string_view value;
    // A missing "value", or one that is not a string (JSON null included), fails.
    if (document["value"].get_string().get(value) != simdjson::SUCCESS)
        fail(QStringLiteral("configuration store answer has no text \"value\""));
    // The string view points into the parser's storage, so it is copied out before the parser
    // goes.
    co_return QString::fromUtf8(value.data(), qsizetype(value.size()));
}
