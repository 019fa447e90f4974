/*
 * Builds StandinAnswer values for tests, with an optional Content-Type header and delay. It also
 * flattens the requests a StandinServer received into one text line each, for comparing as a list.
 */
#include "support/standin_answers.h"

#include <utility>

StandinAnswer answer(int status, QByteArray body, QByteArray contentType) {
    StandinAnswer result;
    result.status = status;
    result.body = std::move(body);
    // An empty content type adds no header at all, rather than an empty one.
    if (!contentType.isEmpty())
        result.headers.append({"Content-Type", contentType});
    return result;
}

StandinAnswer answer(int status, QByteArray body, int delayMs) {
    StandinAnswer result = answer(status, std::move(body));
    result.delayMs = delayMs;
    return result;
}

StandinAnswer jsonAnswer(int status, QByteArray body, int delayMs) {
    StandinAnswer result = answer(status, std::move(body), QByteArrayLiteral("application/json"));
    result.delayMs = delayMs;
    return result;
}

QStringList requestLinesWithBodies(const StandinServer& standin) {
    QStringList lines;
    // The body is decoded as UTF-8 and appended even when empty, which leaves a trailing space,
    // e.g. "GET /x ".
    for (const StandinRequest& request : standin.requests())
        lines.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path + QLatin1Char(' ') +
                     QString::fromUtf8(request.body));
    return lines;
}
