#pragma once

#include <QByteArray>
#include <QIODevice>

// A request body that can be read once only. Qt's HTTP/1.1 channel sends a request again by itself when
// its connection closes before the answer; it must rewind the body to do so, and this one cannot be
// rewound, so the resend fails with ContentReSendError instead of reaching the service twice. For the
// requests that are not idempotent (RFC 9110, section 9.2.2).
class OneShotBody : public QIODevice {
    Q_OBJECT

public:
    explicit OneShotBody(QByteArray body, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    // What Qt asks before it sends the body again: never.
    bool reset() override { return false; }
    qint64 bytesAvailable() const override;
    qint64 size() const override { return _body.size(); }
    bool atEnd() const override { return _read >= _body.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray _body;
    qint64 _read = 0;
};
