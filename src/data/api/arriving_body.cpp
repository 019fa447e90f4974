#include "data/api/arriving_body.h"

#include "data/api/json_document.h"

#include <utility>

void ArrivingBody::append(QByteArray piece) {
    if (piece.isEmpty())
        return;
    _size += piece.size();
    _pieces.append(std::move(piece));
}

QByteArray ArrivingBody::take() {
    QList<QByteArray> pieces = std::exchange(_pieces, {});
    const qsizetype size = std::exchange(_size, 0);
    if (pieces.size() == 1)
        return std::move(pieces.front());
    QByteArray whole;
    whole.reserve(size + JsonDocument::parsingSlack);
    for (QByteArray& piece : pieces) {
        whole.append(piece);
        piece = QByteArray();
    }
    return whole;
}
