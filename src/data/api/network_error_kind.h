#pragma once

#include "data/api/http_failure.h"

#include <QNetworkReply>
#include <optional>

// The failure kind of a transfer that ended without a usable answer: the one place where Qt's network
// errors become failure kinds. A time-out of the client's own timers ends in OperationCanceledError
// (the client aborts the reply), so the timer that fired is passed in and wins.
HttpFailureKind networkErrorKind(QNetworkReply::NetworkError error,
                                 std::optional<HttpFailureKind> firedTimeout);

// True for errors that end a transfer below HTTP (socket, proxy, TLS, time-out, abort): whatever part
// of an answer arrived before it is not an answer.
bool isTransportError(QNetworkReply::NetworkError error);
