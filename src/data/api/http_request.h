#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrlQuery>
#include <optional>
#include <utility>

// A call as the interceptor sees it before it leaves: the relative path and query, the headers the
// client adds and the JSON text of the body.
struct HttpRequest {
    QByteArray method;
    QString path; // relative to the base URL, no leading "/"
    QUrlQuery query;
    QList<std::pair<QByteArray, QByteArray>> headers;
    std::optional<QByteArray> body;
    // A large successful answer is kept as text, for a reader that takes its array one element at a time
    // (JsonDocument::forEachElement), instead of being parsed whole as it arrives.
    bool answerReadByElement = false;

    // Replaces every header of that name (compared case-insensitively).
    void setHeader(const QByteArray& name, const QByteArray& value);
    std::optional<QByteArray> header(QByteArrayView name) const;
};
