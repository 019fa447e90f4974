#pragma once

#include "core/errors/exceptions.h"
#include "core/errors/failure_text.h"
#include "data/api/answer_reading.h"
#include "data/api/api_result.h"
#include "data/api/brenvox_api_client.h"
#include "data/api/http_answer.h"
#include "data/models/json_fields.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

// How a write reports its outcome beyond the rules.
struct ApiWriteOptions {
    bool keepData = false; // ApiResponse.data = the decoded answer of a success
    // Replaces the text form of a failed write's failure (a server message, for instance).
    std::function<QString(const std::exception_ptr& failure)> failureMessage;
};

// The outcome rules every repository method follows, in one place: only status 200 is success; a read
// returns records or throws BrenvoxException(prefix + the text form of whatever failed inside it); a
// write returns an ApiResult and never throws.
class ApiOutcome {
public:
    // The call itself, made with the client the operation runs on.
    using Request = std::function<QCoro::Task<HttpAnswer>(BrenvoxApiClient& client)>;

    ApiOutcome() = delete;

    static bool isSuccess(const HttpAnswer& answer) { return answer.statusCode == 200; }
    // "<word> failed with HTTP code <status>".
    static QString failedWithHttpCode(const QString& word, int status);
    // Throws HttpException unless the status is 200.
    static void requireSuccess(const HttpAnswer& answer, const QString& word);
    // The root of the decoded answer; throws FormatException when the body is not JSON.
    static simdjson::dom::element answerJson(const HttpAnswer& answer);
    // The length of the JSON text of the answer; 0 when it is not JSON.
    static qsizetype answerSize(const HttpAnswer& answer);
    // The records of a list answer: from its elements one at a time when the client kept it unparsed
    // (fromElements(JsonElements) gives none when it cannot read them all), else from the whole answer
    // (fromJson(root)), which gives any failure its usual text.
    template <class FromElements, class FromJson>
    static auto readList(const HttpAnswer& answer, FromElements fromElements, FromJson fromJson)
        -> std::invoke_result_t<FromJson&, simdjson::dom::element>;

    // A read: the request, the status check, then toRecords(answer), on the thread pool for a large answer,
    // so toRecords must be pure (see AnswerReading); the caller applies the records. The client is the given
    // one, or the global one looked up inside the read, so that a missing client is wrapped like any other
    // failure.
    template <class Reader, class Records = std::invoke_result_t<Reader&, const HttpAnswer&>>
    static QCoro::Task<Records> read(QString prefix, QString word, Request request, Reader toRecords,
                                     BrenvoxApiClient* client = nullptr);

    // A write: success only for 200; another status gives "<word> failed with HTTP code <status>", a
    // failure its text form (or options.failureMessage).
    static QCoro::Task<ApiResult> write(QString word, Request request, ApiWriteOptions options = {},
                                        BrenvoxApiClient* client = nullptr);

private:
    static BrenvoxApiClient& _client(BrenvoxApiClient* client) {
        return client ? *client : BrenvoxApiClient::instance();
    }
};

template <class FromElements, class FromJson>
auto ApiOutcome::readList(const HttpAnswer& answer, FromElements fromElements, FromJson fromJson)
    -> std::invoke_result_t<FromJson&, simdjson::dom::element> {
    if (const auto* document = std::get_if<JsonDocumentPointer>(&answer.body); document && *document) {
        const JsonDocument& text = **document;
        auto records = fromElements(JsonElements([&text](const std::function<void(JsonValue)>& each) {
            return text.forEachElement(each);
        }));
        if (records)
            return std::move(*records);
    }
    return fromJson(answerJson(answer));
}

template <class Reader, class Records>
QCoro::Task<Records> ApiOutcome::read(QString prefix, QString word, Request request, Reader toRecords,
                                      BrenvoxApiClient* client) {
    try {
        HttpAnswer answer = co_await request(_client(client));
        requireSuccess(answer, word);
        const qsizetype size = answerSize(answer);
        // The answer moves into the work, so that a large document is also freed on the pool.
        QCoro::Task<Records> reading = AnswerReading::read(
            size, [toRecords = std::move(toRecords), answer = std::move(answer)]() mutable {
                return toRecords(std::as_const(answer));
            });
        co_return co_await std::move(reading);
    } catch (...) {
        throw BrenvoxException(prefix + currentFailureTextForm());
    }
}
