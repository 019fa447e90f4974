/*
 * Keeps parsingSlack spare bytes past the data at all times, so take() hands over a body that can
 * be parsed in place.
 */
#include "data/api/arriving_body.h"

#include "data/api/json_document.h"

#include <algorithm>
#include <utility>

void ArrivingBody::expect(qint64 bytes) {
    if (_body.isEmpty() && bytes > 0 && bytes <= mostReservedBytes)
        _body.reserve(qsizetype(bytes) + JsonDocument::parsingSlack);
}

qint64 ArrivingBody::readFrom(QIODevice& device, qint64 most) {
    const qsizetype size = _body.size();
    const qsizetype needed = size + qsizetype(most) + JsonDocument::parsingSlack;
    if (_body.capacity() < needed)
        _body.reserve(std::max(needed, 2 * _body.capacity()));
    _body.resize(size + qsizetype(most));
    const qint64 read = device.read(_body.data() + size, most);
    // A failed read (-1) trims back to the old size but still returns -1.
    _body.resize(size + qsizetype(std::max<qint64>(read, 0)));
    return read;
}

QByteArray ArrivingBody::take() {
    return std::exchange(_body, QByteArray());
}
