#include "data/api/http_transfer.h"

#include <QNetworkReply>

HttpTransfer::HttpTransfer(QNetworkReply* reply, qint64 bodyBytes, HttpTimeouts timeouts)
    : _reply(reply), _timeouts(timeouts), _bodyBytes(bodyBytes), _isUploaded(bodyBytes <= 0) {
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, &HttpTransfer::_expire);

    // A new socket restarts the connect limit; a reused one never emits this.
    connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] {
        if (_phase == Phase::Connecting)
            _update(true);
    });
    // Qt emits requestSent once the request head is written; the body may still be on its way.
    connect(reply, &QNetworkReply::requestSent, this, &HttpTransfer::_connected);
    connect(reply, &QNetworkReply::encrypted, this, &HttpTransfer::_connected);
    connect(reply, &QNetworkReply::uploadProgress, this, &HttpTransfer::_uploaded);
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpTransfer::_answerArriving);
    connect(reply, &QNetworkReply::readyRead, this, &HttpTransfer::_answerArriving);
    connect(reply, &QNetworkReply::finished, this, &HttpTransfer::_finish);
    // Only when the client itself goes; its calls in flight are abandoned with it.
    connect(reply, &QObject::destroyed, this, [this] { _timer.stop(); });

    _timer.start(_timeouts.connect);
}

HttpTransfer::~HttpTransfer() {
    if (!_reply)
        return;
    if (!_reply->isFinished()) {
        disconnect(_reply, nullptr, this, nullptr);
        _reply->abort();
    }
    _reply->deleteLater();
}

void HttpTransfer::_connected() {
    _isConnected = true;
    _update(false);
}

void HttpTransfer::_uploaded(qint64 sent) {
    // Qt reports (0, 0) once the transfer is over; it says nothing about the upload.
    if (sent <= 0)
        return;
    _isConnected = true;
    if (sent >= _bodyBytes)
        _isUploaded = true;
    _update(true);
}

void HttpTransfer::_answerArriving() {
    _isConnected = _isUploaded = true;
    _update(true);
}

void HttpTransfer::_update(bool progressed) {
    if (_phase == Phase::Finished)
        return;
    const Phase now = !_isConnected ? Phase::Connecting : !_isUploaded ? Phase::Sending : Phase::Receiving;
    if (now == _phase && !progressed)
        return;
    _phase = now;
    switch (_phase) {
    case Phase::Connecting:
        _timer.start(_timeouts.connect);
        break;
    case Phase::Sending:
        _timer.start(_timeouts.send);
        break;
    case Phase::Receiving:
        _timer.start(_timeouts.receive);
        break;
    case Phase::Finished:
        break;
    }
}

void HttpTransfer::_expire() {
    switch (_phase) {
    case Phase::Connecting:
        _firedTimeout = HttpFailureKind::ConnectionTimeout;
        break;
    case Phase::Sending:
        _firedTimeout = HttpFailureKind::SendTimeout;
        break;
    case Phase::Receiving:
        _firedTimeout = HttpFailureKind::ReceiveTimeout;
        break;
    case Phase::Finished:
        return;
    }
    // Emits finished, which ends the transfer.
    _reply->abort();
}

void HttpTransfer::_finish() {
    if (_phase == Phase::Finished)
        return;
    _phase = Phase::Finished;
    _timer.stop();
    emit finished();
}
