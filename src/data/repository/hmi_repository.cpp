/*
 * Reads and writes the HMI screens, their widget values, trend series and saved trend graphs over
 * the API client, mostly by passing a request lambda and an answer reader to ApiOutcome::read or
 * ApiOutcome::write. The reads return parsed models or throw prefixed failures, while the writes
 * report through an ApiResult. getHmiList reads the account's HMIs, fixes up their widgets, stores
 * the list in hmiList and hands it to addToHmiListStream. When a write needs data from its answer
 * (a trend series, a new graph id), the request coroutine parses it into a shared slot, so a
 * malformed answer fails the call, and the caller copies it out only on success.
 */
#include "data/repository/hmi_repository.h"

#include "core/errors/exceptions.h"
#include "core/errors/failure_text.h"
#include "core/text/date_time_text.h"
#include "data/api/api_outcome.h"
#include "data/models/json_fields.h"
#include "data/repository/session_ids.h"
#include "services/secure_storage_service.h"

#include <QDebug>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(logHmi, "brenvox.hmi.repository")
} // namespace

// Every task is made before it is awaited: GCC 12 mishandles temporaries inside a co_await expression
// (a lambda turned into a std::function there is destroyed twice).

namespace {

// Prefix of the read failures and of the trend and graph write failures; _sendHmi adds it as well.
const QString readPrefix = QStringLiteral("Error: ");
const QString statusFailedPrefix =
    QStringLiteral("Get command status failed at the API level.  Error message is ");

// A failure's text form behind the prefix.
ApiWriteOptions withFailurePrefix(QString failurePrefix, bool keepData) {
    ApiWriteOptions options;
    options.keepData = keepData;
    // The prefix is captured by value, so the options keep working after this helper returns.
    options.failureMessage = [failurePrefix](const std::exception_ptr& failure) {
        return failurePrefix + failureTextForm(failure);
    };
    return options;
}

} // namespace

HmiRepository::HmiRepository(QObject* parent) : IHmiRepository(parent) {}

QCoro::Task<> HmiRepository::getHmiList() {
    // Read before the wrapping: a secure-storage failure reaches the caller as it is.
    const std::optional<QString> storedId = co_await SecureStorageService::instance().getAccountId();
    // Read into a new list, so that a failing object leaves the list before it untouched.
    QCoro::Task<HmiList> read = _fetchHmiList(storedId);
    HmiList list = co_await std::move(read);
    // Each widget takes the id of the HMI it was read under, and its tags are set enabled before
    // the list is published.
    for (const std::shared_ptr<HmiModel>& hmi : *list) {
        for (const std::shared_ptr<HmiWidgetModel>& widget : hmi->widgets) {
            widget->hmiId = hmi->id;
            // A widget without a tag list has nothing to walk.
            if (!widget->tags)
                continue;
            for (TagModel& tag : *widget->tags) {
                if (!tag.enabled)
                    tag.enabled = true;
            }
        }
    }
    qCDebug(logHmi).noquote() << QStringLiteral("HmiRepository: read %1 HMIs").arg(list->size());
    // The list is replaced only once the whole answer was read and fixed up, then the same list is
    // passed to the stream.
    hmiList = std::move(list);
    addToHmiListStream(hmiList);
}

QCoro::Task<IHmiRepository::HmiList> HmiRepository::_fetchHmiList(std::optional<QString> storedId) {
    // The stored id is checked inside the wrapping: one that cannot go into the path fails like the request.
    return ApiOutcome::read(
        QStringLiteral("Unkown error: "), QStringLiteral("Get user"),
        [storedId](BrenvoxApiClient& client) {
            const qint64 accountId = requireStoredId(storedId, QStringLiteral("stored account id"));
            return client.get(QStringLiteral("mobile/hmis/%1").arg(accountId));
        },
        &HmiRepository::_readHmiList);
}

// Expects a JSON array and builds one HmiModel per element, in answer order; an empty array gives
// an empty list.
IHmiRepository::HmiList HmiRepository::_readHmiList(const HttpAnswer& answer) {
    HmiList list = bvxdata::makeList<HmiModel>();
    const JsonArray hmis = asArray(ApiOutcome::answerJson(answer), "the answer");
    list->reserve(hmis.size());
    for (JsonValue hmi : hmis)
        list->push_back(HmiModel::fromJson(hmi));
    return list;
}

QCoro::Task<bool> HmiRepository::saveHmi(std::shared_ptr<HmiModel> hmi) {
    // The body and the method come from the HMI as the save before this one left it.
    QCoro::Task<TurnQueue::Turn> next = hmi->saveTurns.next();
    // Waits for this HMI's turn in its save queue; the turn is held as a local for the rest of the
    // save.
    const TurnQueue::Turn turn = co_await std::move(next);
    // A negative id marks an HMI not yet saved: it is posted, while any other id is put under its
    // own path.
    const qint64 id = hmi->id;
    // A widget added before the first save still carries -1.
    if (id >= 0) {
        for (const std::shared_ptr<HmiWidgetModel>& widget : hmi->widgets)
            widget->hmiId = id;
    }
    // The outer read wraps once more; only a failure before the request (no client) is wrapped once.
    QCoro::Task<std::optional<qint64>> read = ApiOutcome::read(
        readPrefix, QStringLiteral("Get user"),
        [id, body = hmi->toJson()](BrenvoxApiClient& client) { return _sendHmi(client, id, body); },
        [id](const HttpAnswer& answer) {
            // Only a new HMI's answer carries its id: with id -1 and an answer of 42, hmi->id
            // becomes 42; an update yields nullopt and keeps the id.
            return id < 0 ? std::optional<qint64>(asInteger(ApiOutcome::answerJson(answer), "the answer"))
                          : std::nullopt;
        });
    const std::optional<qint64> newId = co_await std::move(read);
    if (newId)
        hmi->id = *newId;
    co_return true;
}

// Sends the save and checks the answer inside the request, so a non-success status or an
// unreadable new id turns into a BrenvoxException with readPrefix.
QCoro::Task<HttpAnswer> HmiRepository::_sendHmi(BrenvoxApiClient& client, qint64 id,
                                                nlohmann::ordered_json body) {
    try {
        QCoro::Task<HttpAnswer> request = id < 0
                                              ? client.post(QStringLiteral("hmi"), std::move(body))
                                              : client.put(QStringLiteral("hmi/%1").arg(id), std::move(body));
        const HttpAnswer answer = co_await std::move(request);
        ApiOutcome::requireSuccess(answer, QStringLiteral("Get user"));
        // The new id is parsed here only so that a malformed answer fails inside the request; the
        // outer reader parses it again to return it.
        if (id < 0)
            asInteger(ApiOutcome::answerJson(answer), "the answer");
        co_return answer;
    } catch (...) {
        throw BrenvoxException(readPrefix + currentFailureTextForm());
    }
}

QCoro::Task<std::vector<HmiWidgetValueModel>> HmiRepository::getHmiValues(qint64 hmiId) {
    const QString path = QStringLiteral("mobile/hmi/%1/values").arg(hmiId);
    return ApiOutcome::read(
        readPrefix, QStringLiteral("Get hmi values"),
        [path](BrenvoxApiClient& client) { return client.get(path); }, &HmiRepository::_readValues);
}

// Reads the same widget value array as getHmiValues through _readValues; only the path and the
// name passed to the read differ.
QCoro::Task<std::vector<HmiWidgetValueModel>> HmiRepository::getHmi24HrTrend(qint64 hmiId, qint64 widgetId) {
    const QString path = QStringLiteral("mobile/hmi/%1/widget/%2/trend").arg(hmiId).arg(widgetId);
    return ApiOutcome::read(
        readPrefix, QStringLiteral("Get user"), [path](BrenvoxApiClient& client) { return client.get(path); },
        &HmiRepository::_readValues);
}

// One HmiWidgetValueModel per array element, in answer order; an empty array gives an empty
// vector.
std::vector<HmiWidgetValueModel> HmiRepository::_readValues(const HttpAnswer& answer) {
    const JsonArray elements = asArray(ApiOutcome::answerJson(answer), "the answer");
    std::vector<HmiWidgetValueModel> values;
    values.reserve(elements.size());
    for (JsonValue element : elements)
        values.push_back(HmiWidgetValueModel::fromJson(element));
    return values;
}

// Each value becomes one element of the JSON array body, so an empty vector posts an empty array.
QCoro::Task<ApiResult> HmiRepository::writeCommand(std::vector<HmiWidgetValueModel> values) {
    nlohmann::ordered_json body = nlohmann::ordered_json::array();
    for (const HmiWidgetValueModel& value : values)
        body.push_back(value.toJson());
    ApiWriteOptions options;
    options.keepData = true;
    return ApiOutcome::write(
        QStringLiteral("Write command"),
        [body = std::move(body)](BrenvoxApiClient& client) {
            return client.post(QStringLiteral("hmi/command"), body);
        },
        options);
}

// A GET sent through ApiOutcome::write, so the outcome arrives as an ApiResult, with failures
// carrying statusFailedPrefix.
QCoro::Task<ApiResult> HmiRepository::getCommandStatus(qint64 id) {
    const QString path = QStringLiteral("hmi/command/%1").arg(id);
    return ApiOutcome::write(
        QStringLiteral("Get command status"), [path](BrenvoxApiClient& client) { return client.get(path); },
        withFailurePrefix(statusFailedPrefix, true));
}

// Both ends are converted to UTC before formatting; the cap of 1000 samples and the Mean
// aggregation are fixed for every trend.
QUrlQuery HmiRepository::trendQuery(const QDateTime& start, const QDateTime& end) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("selectedPeriod.DateStart"), DateTimeText::isoForm(start.toUTC()));
    query.addQueryItem(QStringLiteral("selectedPeriod.DateEnd"), DateTimeText::isoForm(end.toUTC()));
    query.addQueryItem(QStringLiteral("maxSampleCount"), QStringLiteral("1000"));
    query.addQueryItem(QStringLiteral("trendAgg"), QStringLiteral("Mean"));
    return query;
}

QCoro::Task<TrendSeriesResult> HmiRepository::getHmiTrend(qint64 deviceId, qint64 channelId, QDateTime start,
                                                          QDateTime end) {
    // The trailing "/" belongs to the path.
    const QString path = QStringLiteral("device/%1/channel/%2/trend/").arg(deviceId).arg(channelId);
    const QUrlQuery query = trendQuery(start, end);
    // Shared with the request lambda, which fills it only on a success status; it is moved into
    // the result only when the write reports success.
    auto series = std::make_shared<std::optional<TrendSeriesValuesModel>>();
    QCoro::Task<ApiResult> call = ApiOutcome::write(
        QStringLiteral("Get trend"),
        [path, query, deviceId, series](BrenvoxApiClient& client) {
            return _requestTrend(client, path, query, deviceId, series);
        },
        withFailurePrefix(readPrefix, false));
    const ApiResult outcome = co_await std::move(call);
    TrendSeriesResult result;
    result.success = outcome.success;
    result.response = outcome.response;
    if (outcome.success)
        result.series = std::move(*series);
    co_return result;
}

QCoro::Task<HttpAnswer>
HmiRepository::_requestTrend(BrenvoxApiClient& client, QString path, QUrlQuery query, qint64 deviceId,
                             std::shared_ptr<std::optional<TrendSeriesValuesModel>> series) {
    QCoro::Task<HttpAnswer> request = client.get(std::move(path), std::move(query));
    HttpAnswer answer = co_await std::move(request);
    // Reading the answer is part of the call: a malformed series fails it like a rejected request.
    if (ApiOutcome::isSuccess(answer)) {
        TrendSeriesValuesModel read = TrendSeriesValuesModel::fromJson(ApiOutcome::answerJson(answer));
        read.deviceId = deviceId;
        *series = std::move(read);
    }
    co_return answer;
}

QCoro::Task<ApiResult> HmiRepository::saveGraph(std::shared_ptr<SavedTrendGraphModel> graph) {
    // The new graph id leaves the request through this shared slot, filled only by a success
    // answer.
    auto newId = std::make_shared<std::optional<qint64>>();
    QCoro::Task<ApiResult> call = ApiOutcome::write(
        QStringLiteral("Get user"),
        [body = graph->toJson(), newId](BrenvoxApiClient& client) { return _postGraph(client, body, newId); },
        withFailurePrefix(readPrefix, false));
    ApiResult result = co_await std::move(call);
    // The graph keeps its previous id unless the call succeeded and the answer held an id.
    if (result.success && *newId)
        graph->id = **newId;
    co_return result;
}

QCoro::Task<HttpAnswer> HmiRepository::_postGraph(BrenvoxApiClient& client, nlohmann::ordered_json body,
                                                  std::shared_ptr<std::optional<qint64>> newId) {
    QCoro::Task<HttpAnswer> request = client.post(QStringLiteral("hmitrend"), std::move(body));
    HttpAnswer answer = co_await std::move(request);
    // A success answer must be a single integer, the new graph's id; one that is not fails the
    // call inside the write.
    if (ApiOutcome::isSuccess(answer))
        *newId = asInteger(ApiOutcome::answerJson(answer), "the answer");
    co_return answer;
}

// Failures carry statusFailedPrefix, like getCommandStatus, and _requestTrendGraphs turns a
// non-success status into a failure.
QCoro::Task<ApiResult> HmiRepository::getHmiTrendGraphs(qint64 accountId) {
    const QString path = QStringLiteral("hmi/savedtrends/%1").arg(accountId);
    return ApiOutcome::write(
        QStringLiteral("Get user"),
        [path](BrenvoxApiClient& client) { return _requestTrendGraphs(client, path); },
        withFailurePrefix(statusFailedPrefix, true));
}

QCoro::Task<HttpAnswer> HmiRepository::_requestTrendGraphs(BrenvoxApiClient& client, QString path) {
    QCoro::Task<HttpAnswer> request = client.get(std::move(path));
    HttpAnswer answer = co_await std::move(request);
    // Another status is reported through the failure text, like a rejected call.
    ApiOutcome::requireSuccess(answer, QStringLiteral("Get user"));
    co_return answer;
}
