#pragma once

#include "data/api/http_failure.h"

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <optional>

// The connect, send and receive limits of one call.
struct HttpTimeouts {
    std::chrono::milliseconds connect{30000};
    std::chrono::milliseconds send{30000};
    std::chrono::milliseconds receive{30000};
};

// One reply under the client's own time-outs. Qt reports its transfer time-out only as a cancelled
// operation, so the phases are told apart here from the reply's signals: connecting until the
// connection is up, sending until the body is written (each written chunk restarts the limit), receiving
// until the answer has arrived (each arriving chunk restarts the limit). When a limit passes, the timer
// that fired is recorded and the reply aborted.
class HttpTransfer : public QObject {
    Q_OBJECT

public:
    enum class Phase { Connecting, Sending, Receiving, Finished };

    // Takes the reply over; it is deleted (later) with the transfer. The body's size tells when it is all
    // sent: Qt reports no total for a body streamed from a sequential device.
    HttpTransfer(QNetworkReply* reply, qint64 bodyBytes, HttpTimeouts timeouts);
    ~HttpTransfer() override;

    Phase phase() const { return _phase; }
    bool isFinished() const { return _phase == Phase::Finished; }
    // The time-out kind whose timer ended the transfer, if one did.
    std::optional<HttpFailureKind> firedTimeout() const { return _firedTimeout; }

signals:
    void finished();

private:
    void _connected();
    void _uploaded(qint64 sent);
    void _answerArriving();
    // Moves to the phase the transfer is in now; restarts the limit when the phase changed or progress
    // was made in it.
    void _update(bool progressed);
    void _expire();
    void _finish();

    // The reply belongs to the network manager, which may go first and take it along.
    QPointer<QNetworkReply> _reply;
    HttpTimeouts _timeouts;
    qint64 _bodyBytes;
    QTimer _timer;
    Phase _phase = Phase::Connecting;
    bool _isConnected = false;
    bool _isUploaded = false;
    std::optional<HttpFailureKind> _firedTimeout;
};
