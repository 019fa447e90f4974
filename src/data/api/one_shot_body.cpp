/*
 * Hands a fixed body to Qt once: readData copies onward from _read, and bytesAvailable reports
 * what remains.
 */
#include "data/api/one_shot_body.h"

#include <algorithm>
#include <cstring>

OneShotBody::OneShotBody(QByteArray body, QObject* parent) : QIODevice(parent), _body(std::move(body)) {
    // Unbuffered: what Qt has read is gone, which is the point.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 OneShotBody::bytesAvailable() const {
    return _body.size() - _read;
}

qint64 OneShotBody::readData(char* data, qint64 maxSize) {
    const qint64 count = std::min(maxSize, qint64(_body.size()) - _read);
    // Gives -1 once everything is read, which is how QIODevice signals the end; a zero maxSize
    // before then gives 0.
    if (count <= 0)
        return _read >= _body.size() ? -1 : 0;
    std::memcpy(data, _body.constData() + _read, size_t(count));
    _read += count;
    return count;
}
