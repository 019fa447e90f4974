/*
 * Applies the non-template outcome rules: only status 200 counts as success, and other statuses
 * read "<word> failed with HTTP code <status>". A write catches whatever its request throws and
 * reports it in an ApiResult, so it never throws. isLostAnswer marks a write's outcome as unknown
 * only for an HttpFailure that carries no answer and is a connection error or a send or receive
 * time-out.
 */
#include "data/api/api_outcome.h"

namespace {

// A failure of the transfer itself, with no answer, after the request may have left.
bool isLostAnswer(const std::exception_ptr& failure) {
    try {
        // Rethrown so the failure can be sorted by its type; anything other than an HttpFailure is
        // not a lost answer.
        std::rethrow_exception(failure);
    } catch (const HttpFailure& http) {
        // The service did answer, even if with an error, so whether the change was made is known.
        if (http.answer())
            return false;
        switch (http.kind()) {
        case HttpFailureKind::ConnectionError:
        case HttpFailureKind::SendTimeout:
        case HttpFailureKind::ReceiveTimeout:
            return true;
        default:
            return false;
        }
    } catch (...) {
        return false;
    }
}

} // namespace

QString ApiOutcome::failedWithHttpCode(const QString& word, int status) {
    return word + QStringLiteral(" failed with HTTP code ") + QString::number(status);
}

void ApiOutcome::requireSuccess(const HttpAnswer& answer, const QString& word) {
    if (!isSuccess(answer))
        throw HttpException(failedWithHttpCode(word, answer.statusCode));
}

simdjson::dom::element ApiOutcome::answerJson(const HttpAnswer& answer) {
    const JsonDocumentPointer document = answer.json();
    if (!document)
        throw FormatException(QStringLiteral("The answer is not JSON"));
    return document->root();
}

qsizetype ApiOutcome::answerSize(const HttpAnswer& answer) {
    // Not parsed here: an unparsed answer is read, and parsed if need be, where its size sends it.
    const auto* document = std::get_if<JsonDocumentPointer>(&answer.body);
    // A body that is empty, plain text or a null document gives 0, which with the default
    // threshold keeps the read on the calling thread.
    return document && *document ? (*document)->textSize() : 0;
}

QCoro::Task<ApiResult> ApiOutcome::write(QString word, Request request, ApiWriteOptions options,
                                         BrenvoxApiClient* client) {
    ApiResult result;
    std::exception_ptr failure;
    try {
        const HttpAnswer answer = co_await request(_client(client));
        if (isSuccess(answer)) {
            result.success = true;
            // The answer body is kept only on request and only on success; a non-200 answer leaves
            // data empty.
            if (options.keepData)
                result.response.data = answer.body;
        } else {
            result.response.message = failedWithHttpCode(word, answer.statusCode);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // The message starts as the failure's text form, so it stays set when the custom message
    // throws.
    if (failure) {
        result.answerLost = isLostAnswer(failure);
        result.response.message = failureTextForm(failure);
        if (options.failureMessage) {
            // A write never throws, not even from its own message.
            try {
                result.response.message = options.failureMessage(failure);
            } catch (...) {
            }
        }
    }
    co_return result;
}
