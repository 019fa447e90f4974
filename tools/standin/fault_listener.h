#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>
#include <chrono>

class QTcpSocket;

// A misbehaving HTTP peer on 127.0.0.1, for the faults a well-behaved server cannot show.
class FaultListener : public QObject {
    Q_OBJECT

public:
    enum class Fault {
        HangingConnect,     // the accept queue is kept full, so a new connection never comes up
        NeverReadsBody,     // connections are never accepted or read: a large request body stalls
        StallAfterHead,     // answers the head and the first piece of the body, then nothing more
        DripAnswer,         // answers 200 with the body in pieces at an interval
        CloseWithoutAnswer, // reads the request head, then closes the connection
        NotTls,             // writes plain text as soon as a client connects, so a TLS handshake fails
    };

    explicit FaultListener(Fault fault, QObject* parent = nullptr);
    ~FaultListener() override;

    // Returns the port listened on, 0 when it cannot listen.
    quint16 listen();
    quint16 port() const { return _port; }
    QUrl apiBaseUrl() const;

    // The answer body for StallAfterHead (its first piece is sent) and DripAnswer.
    void setBody(QByteArray body, int pieces,
                 std::chrono::milliseconds interval = std::chrono::milliseconds(0));
    // Connections whose request head was read.
    int requestCount() const { return _requestCount; }

private:
    quint16 _listenWithoutAccepting(int backlog, int receiveBufferBytes);
    void _serve(QTcpSocket* socket);
    void _answer(QTcpSocket* socket);
    QByteArray _head() const;

    Fault _fault;
    quint16 _port = 0;
    QTcpServer _server;
    // Raw descriptors of the listeners that never accept, and of the connections that fill their queue.
    QList<int> _descriptors;
    QByteArray _body = "{\"value\":1}";
    int _pieces = 1;
    std::chrono::milliseconds _interval{0};
    int _requestCount = 0;
};
