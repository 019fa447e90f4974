#include "data/api/network_error_kind.h"

HttpFailureKind networkErrorKind(QNetworkReply::NetworkError error,
                                 std::optional<HttpFailureKind> firedTimeout) {
    using E = QNetworkReply::NetworkError;
    if (error == E::OperationCanceledError)
        return firedTimeout.value_or(HttpFailureKind::Cancelled);
    switch (error) {
    case E::SslHandshakeFailedError:
        return HttpFailureKind::BadCertificate;
    case E::TimeoutError:
    case E::ProxyTimeoutError:
        return HttpFailureKind::ConnectionTimeout;
    case E::ConnectionRefusedError:
    case E::RemoteHostClosedError:
    case E::HostNotFoundError:
    case E::TemporaryNetworkFailureError:
    case E::NetworkSessionFailedError:
    case E::BackgroundRequestNotAllowedError:
    case E::UnknownNetworkError:
    // Qt could not send a one-time body again over a new connection: the connection was lost.
    case E::ContentReSendError:
    case E::ProxyConnectionRefusedError:
    case E::ProxyConnectionClosedError:
    case E::ProxyNotFoundError:
    case E::ProxyAuthenticationRequiredError:
    case E::UnknownProxyError:
        return HttpFailureKind::ConnectionError;
    default:
        return HttpFailureKind::Unknown;
    }
}

bool isTransportError(QNetworkReply::NetworkError error) {
    // Qt numbers network-layer errors below 100 and proxy errors from 101 to 199; content, protocol and
    // server errors come with the status of an answer.
    return error != QNetworkReply::NoError && int(error) < 200;
}
