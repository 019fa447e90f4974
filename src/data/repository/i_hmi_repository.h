#pragma once

#include "bvxdata/bvxdata.h"
#include "data/api/api_result.h"
#include "data/models/hmi_model.h"
#include "data/models/hmi_widget_value_model.h"
#include "data/models/saved_trend_graph_model.h"
#include "data/models/trend_series_values_model.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QMetaObject>
#include <QObject>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The outcome of a series read: an ApiResult whose data is the series read from the answer.
struct TrendSeriesResult : ApiResult {
    std::optional<TrendSeriesValuesModel> series;
};

// Every REST call about HMI screens and trends, and the stream of HMI lists that the reads hand on.
// The stream serves one consumer: lists added before it listens are kept and delivered, in order, when it
// does.
class IHmiRepository : public QObject {
    Q_OBJECT

public:
    using HmiList = bvxdata::SharedList<HmiModel>;
    using HmiListListener = std::function<void(const HmiList& list)>;

    explicit IHmiRepository(QObject* parent = nullptr);
    ~IHmiRepository() override;

    // Subscribes the one consumer: the lists added so far arrive at once, then each new one as it is
    // added, always the list object itself. Delivery ends with the receiver or the returned connection.
    // Throws StateError when the stream was listened to before.
    QMetaObject::Connection listenToHmiListStream(const QObject* receiver, HmiListListener onList);
    bool hasHmiListListener() const { return _listened; }
    // Adds the given list object, not a copy.
    void addToHmiListStream(HmiList list);

    // Reads the account's HMIs and pushes them on the stream; throws BrenvoxException.
    virtual QCoro::Task<> getHmiList() = 0;
    // POST for a new HMI (the answer becomes its id, in place), PUT otherwise; saves of one HMI run one at
    // a time. Throws BrenvoxException.
    virtual QCoro::Task<bool> saveHmi(std::shared_ptr<HmiModel> hmi) = 0;
    // Throw BrenvoxException.
    virtual QCoro::Task<std::vector<HmiWidgetValueModel>> getHmiValues(qint64 hmiId) = 0;
    virtual QCoro::Task<std::vector<HmiWidgetValueModel>> getHmi24HrTrend(qint64 hmiId, qint64 widgetId) = 0;
    // Never throw; the data of a success is the decoded answer (command ids, a status number, graphs).
    virtual QCoro::Task<ApiResult> writeCommand(std::vector<HmiWidgetValueModel> values) = 0;
    virtual QCoro::Task<ApiResult> getCommandStatus(qint64 id) = 0;
    virtual QCoro::Task<TrendSeriesResult> getHmiTrend(qint64 deviceId, qint64 channelId, QDateTime start,
                                                       QDateTime end) = 0;
    // A success writes the answer into the graph's id, in place.
    virtual QCoro::Task<ApiResult> saveGraph(std::shared_ptr<SavedTrendGraphModel> graph) = 0;
    virtual QCoro::Task<ApiResult> getHmiTrendGraphs(qint64 accountId) = 0;

signals:
    // Emitted only once the consumer listens; listen through listenToHmiListStream.
    void hmiListStream(const IHmiRepository::HmiList& list, QPrivateSignal);

private:
    void _deliverPending();

    bool _listened = false;
    bool _delivering = false;
    std::deque<HmiList> _pending; // added before the consumer listened, or while it receives
};
