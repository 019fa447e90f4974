#include "support/standin_answers.h"

#include <utility>

StandinAnswer answer(int status, QByteArray body, QByteArray contentType) {
    StandinAnswer result;
    result.status = status;
    result.body = std::move(body);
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
