#pragma once

#include "data/repository/i_hmi_repository.h"

#include <QUrlQuery>

class BrenvoxApiClient;
struct HttpAnswer;

// The REST calls about HMI screens, their values and commands, and the trend graphs. There is no shared
// instance: each owner makes its own, and only the owner's consumer listens to its stream.
class HmiRepository : public IHmiRepository {
    Q_OBJECT

public:
    explicit HmiRepository(QObject* parent = nullptr);

    // The HMIs last read; replaced by a new list object by each read that got through the whole answer.
    HmiList hmiList = bvxdata::makeList<HmiModel>();

    // GET mobile/hmis/{stored account id}. Every widget gets its HMI's id and every tag without an
    // "enabled" is enabled; the new list becomes hmiList and goes on the stream. Failures: "Unkown error: ",
    // except a failure to read secure storage, which arrives as it is.
    QCoro::Task<> getHmiList() override;
    // POST hmi for an id below 0, else PUT hmi/{id} with every widget's hmiId set to the id. Saves of one
    // HMI run one at a time; the body is encoded when the save before has ended. A failure of the request
    // is wrapped twice ("Error: " ... "Error: "), one before it once.
    QCoro::Task<bool> saveHmi(std::shared_ptr<HmiModel> hmi) override;
    // GET mobile/hmi/{hmiId}/values; failures: "Error: ".
    QCoro::Task<std::vector<HmiWidgetValueModel>> getHmiValues(qint64 hmiId) override;
    // GET mobile/hmi/{hmiId}/widget/{widgetId}/trend; failures: "Error: ".
    QCoro::Task<std::vector<HmiWidgetValueModel>> getHmi24HrTrend(qint64 hmiId, qint64 widgetId) override;
    // POST hmi/command with the values in list order; the data is the list of command ids.
    QCoro::Task<ApiResult> writeCommand(std::vector<HmiWidgetValueModel> values) override;
    // GET hmi/command/{id}; the data is the status number.
    QCoro::Task<ApiResult> getCommandStatus(qint64 id) override;
    // GET device/{deviceId}/channel/{channelId}/trend/ over the period, both ends sent in UTC.
    QCoro::Task<TrendSeriesResult> getHmiTrend(qint64 deviceId, qint64 channelId, QDateTime start,
                                               QDateTime end) override;
    // Always POST hmitrend, also for a graph that has an id.
    QCoro::Task<ApiResult> saveGraph(std::shared_ptr<SavedTrendGraphModel> graph) override;
    // GET hmi/savedtrends/{accountId}; the data is the answer as it came.
    QCoro::Task<ApiResult> getHmiTrendGraphs(qint64 accountId) override;

    // The query of a series read, in the order the service expects.
    static QUrlQuery trendQuery(const QDateTime& start, const QDateTime& end);

private:
    static QCoro::Task<HmiList> _fetchHmiList(std::optional<QString> storedId);
    static QCoro::Task<HttpAnswer> _sendHmi(BrenvoxApiClient& client, qint64 id, nlohmann::ordered_json body);
    static QCoro::Task<HttpAnswer>
    _requestTrend(BrenvoxApiClient& client, QString path, QUrlQuery query, qint64 deviceId,
                  std::shared_ptr<std::optional<TrendSeriesValuesModel>> series);
    static QCoro::Task<HttpAnswer> _postGraph(BrenvoxApiClient& client, nlohmann::ordered_json body,
                                              std::shared_ptr<std::optional<qint64>> newId);
    static QCoro::Task<HttpAnswer> _requestTrendGraphs(BrenvoxApiClient& client, QString path);
    static HmiList _readHmiList(const HttpAnswer& answer);
    static std::vector<HmiWidgetValueModel> _readValues(const HttpAnswer& answer);
};
