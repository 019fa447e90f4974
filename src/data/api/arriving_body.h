#pragma once

#include <QByteArray>
#include <QList>

// An answer's body as it arrives, kept in the pieces the reply hands over, so that the thread receiving it
// never holds one large buffer: a large body is put together where it is parsed (on the reading pool),
// with the room that lets it be parsed in place.
class ArrivingBody {
public:
    // The most read from the reply at once, and over HTTP/1.1 the most it may hold before it is read (set
    // before the first byte arrives): a large body is read in short turns of the event loop, each into
    // memory the receiving thread reuses rather than into new pages (which cost it a fault each).
    static constexpr qint64 pieceBytes = 256 * 1024;

    void append(QByteArray piece);
    qsizetype size() const { return _size; }

    // The whole body; one put together from pieces has room past its end for parsing in place. The
    // pieces go with it.
    QByteArray take();

private:
    QList<QByteArray> _pieces;
    qsizetype _size = 0;
};
