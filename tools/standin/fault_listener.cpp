/*
 * Runs a loopback listener that misbehaves in one chosen way: connects that hang, uploads never
 * read, answers that stall, drip or never come, or a plain HTTP 400. listen must be called first;
 * it takes a port either from the QTcpServer member or from raw POSIX sockets, which are kept in
 * _descriptors and closed by the destructor. Accepted sockets go through _serve, which waits for a
 * complete request head, and _answer then applies the fault using the body set by setBody.
 */
#include "fault_listener.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in loopback(quint16 port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

} // namespace

FaultListener::FaultListener(Fault fault, QObject* parent) : QObject(parent), _fault(fault) {
    // Every pending connection is drained on each signal, since several may queue before the slot
    // runs.
    connect(&_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = _server.nextPendingConnection())
            _serve(socket);
    });
}

FaultListener::~FaultListener() {
    // Only the raw descriptors are closed here; the server member and the child sockets are
    // handled by their own destructors.
    for (int descriptor : std::as_const(_descriptors))
        ::close(descriptor);
}

quint16 FaultListener::listen() {
    switch (_fault) {
    case Fault::HangingConnect: {
        // Backlog 0 holds one finished connection; once it is taken by the filler below, the kernel
        // drops every further SYN and the client keeps retrying.
        _port = _listenWithoutAccepting(0, 0);
        // A port of 0 means setup failed and is passed on as the result.
        if (_port == 0)
            return 0;
        const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address = loopback(_port);
        if (filler < 0 ||
            ::connect(filler, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            if (filler >= 0)
                ::close(filler);
            // On any failure the port is reset to 0, so apiBaseUrl would name port 0.
            return _port = 0;
        }
        _descriptors.append(filler);
        return _port;
    }
    case Fault::NeverReadsBody:
        // A small window on the unaccepted connection, so an upload stalls after a few kilobytes
        // beyond what the client's own send buffer holds.
        return _port = _listenWithoutAccepting(16, 4096);
    case Fault::StallAfterHead:
    case Fault::DripAnswer:
    case Fault::CloseWithoutAnswer:
    case Fault::NotTls:
        // These faults accept connections through QTcpServer on a port the system picks on
        // localhost.
        if (!_server.listen(QHostAddress::LocalHost, 0))
            return 0;
        return _port = _server.serverPort();
    }
    return 0;
}

QUrl FaultListener::apiBaseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/api/").arg(_port));
}

void FaultListener::setBody(QByteArray body, int pieces, std::chrono::milliseconds interval) {
    _body = std::move(body);
    // At least one piece, so the size division in _answer never divides by zero.
    _pieces = qMax(1, pieces);
    _interval = interval;
}

quint16 FaultListener::_listenWithoutAccepting(int backlog, int receiveBufferBytes) {
    const int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
    if (descriptor < 0)
        return 0;
    if (receiveBufferBytes > 0)
        ::setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof receiveBufferBytes);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    // Binding port 0 lets the kernel choose, and getsockname reads the choice back; any failed
    // step closes the socket and reports 0.
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(descriptor, backlog) != 0 ||
        ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(descriptor);
        return 0;
    }
    _descriptors.append(descriptor);
    return ntohs(address.sin_port);
}

void FaultListener::_serve(QTcpSocket* socket) {
    // Parented to the listener, so sockets still open are deleted with it.
    socket->setParent(this);
    if (_fault == Fault::NotTls) {
        socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    auto* received = new QByteArray;
    // The per-socket buffer lives exactly as long as its socket.
    connect(socket, &QObject::destroyed, this, [received] { delete received; });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
        received->append(socket->readAll());
        // Only the head counts; a body is read and ignored.
        if (!received->contains("\r\n\r\n") || received->startsWith("done"))
            return;
        *received = "done";
        ++_requestCount;
        _answer(socket);
    });
    // The socket deletes itself once the peer disconnects.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

QByteArray FaultListener::_head() const {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
           QByteArray::number(_body.size()) + "\r\n\r\n";
}

void FaultListener::_answer(QTcpSocket* socket) {
    // Ceiling division: a 10-byte body in 3 pieces gives pieces of 4, 4 and 2 bytes.
    const qsizetype pieceSize = (_body.size() + _pieces - 1) / _pieces;
    switch (_fault) {
    case Fault::CloseWithoutAnswer:
        socket->disconnectFromHost();
        return;
    case Fault::StallAfterHead:
        // Sends the head and only the first piece, then leaves the connection open with the rest
        // never sent.
        socket->write(_head() + _body.left(pieceSize));
        return;
    case Fault::DripAnswer: {
        socket->write(_head());
        // The timer is a child of the socket, so it goes away when the socket is deleted.
        auto* timer = new QTimer(socket);
        timer->setInterval(_interval);
        auto sent = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [this, socket, timer, sent, pieceSize] {
            // A piece reaching past the end is cut short by mid, so the last piece may be smaller.
            socket->write(_body.mid(*sent, pieceSize));
            *sent += pieceSize;
            if (*sent >= _body.size())
                timer->stop();
        });
        timer->start();
        return;
    }
    case Fault::HangingConnect:
    case Fault::NeverReadsBody:
    case Fault::NotTls:
        // These faults answer nothing here: the first two never accept a connection, and NotTls
        // already answered in _serve.
        return;
    }
}
