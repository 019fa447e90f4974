#pragma once

#include <QByteArray>
#include <QIODevice>

// An answer's body as it arrives, read straight into one buffer with the room past its end that lets it
// be parsed in place. It grows to the body at once when the head announces its length, else by doubling,
// which for a large buffer (a mapping of its own, AllocatorSetup) moves no bytes; so a body never stands
// in memory twice, as it would if pieces were put together at the end.
class ArrivingBody {
public:
    // The most read from the reply at once, and over HTTP/1.1 the most it may hold before it is read (set
    // before the first byte arrives): a large body is read in short turns of the event loop.
    static constexpr qint64 pieceBytes = 256 * 1024;
    // An announced length beyond this is not reserved for: the buffer then grows as the bytes come.
    static constexpr qint64 mostReservedBytes = qint64(256) << 20;

    // Room for a body of that many bytes, as the head announced it; nothing once bytes have arrived.
    void expect(qint64 bytes);
    // Reads at most `most` bytes from the device onto the end; how many it read.
    qint64 readFrom(QIODevice& device, qint64 most);
    qsizetype size() const { return _body.size(); }

    // The whole body, with room past its end for parsing in place.
    QByteArray take();

private:
    QByteArray _body;
};
