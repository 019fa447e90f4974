#include "trend_test_helper.h"

#include "app/app_services.h"
#include "bloc/trend/trend_bloc.h"
#include "bvxdata/bvxdata.h"
#include "core/async/run_detached.h"
#include "core/ui/toast_list_model.h"
#include "core/ui/toast_service.h"
#include "data/models/channel_model.h"
#include "data/models/device_model.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QObject>
#include <QQmlEngine>
#include <QRegularExpression>
#include <nlohmann/json.hpp>

namespace {

// The same 5 appears in savedGraphsPath, in each graph's JSON and in the id _storeAccount saves,
// so they change together.
constexpr qint64 account = 5;
const QString savedGraphsPath = QStringLiteral("hmi/savedtrends/5");
// Matched by index with colours; graphJson and selectUnsavedGraph walk both lists together, so
// they must stay the same length.
const QList<std::pair<qint64, qint64>> fourSeries{{101, 1}, {101, 2}, {102, 7}, {102, 8}};
const QList<QRgb> colours{0xFF2196F3, 0xFF4CAF50, 0xFFFF9800, 0xFFF44336};

// id is the channel record's id, while slot becomes the string channelId, e.g. channel(1027, 7,
// ...) has id 1027 and channelId "7".
std::shared_ptr<ChannelModel> channel(qint64 id, qint64 slot, QString name, double min, double max) {
    auto model = std::make_shared<ChannelModel>();
    model->id = id;
    model->channelId = QString::number(slot);
    model->channelName = std::move(name);
    model->rangeMin = min;
    model->rangeMax = max;
    return model;
}

std::shared_ptr<DeviceModel> device(qint64 id, QString name, QString partNumber,
                                    std::vector<std::shared_ptr<ChannelModel>> channels) {
    auto model = std::make_shared<DeviceModel>();
    model->id = id;
    model->name = std::move(name);
    model->partNumber = std::move(partNumber);
    model->channels = std::move(channels);
    return model;
}

// Each colour goes out as upper-case hex with no '#': 0xFF2196F3 becomes "FF2196F3". Both graphs
// carry the same four series.
nlohmann::ordered_json graphJson(qint64 id, const std::string& name) {
    nlohmann::ordered_json series = nlohmann::ordered_json::array();
    for (qsizetype index = 0; index < fourSeries.size(); ++index)
        series.push_back({{"deviceId", fourSeries[index].first},
                          {"channelId", fourSeries[index].second},
                          {"color", QString::number(colours[index], 16).toUpper().toStdString()}});
    return {{"seriesList", series}, {"name", name},    {"id", id},
            {"accountId", account}, {"editRoleId", 0}, {"viewRoleId", 0},
            {"createdByUserId", 1}};
}

// 49 samples over the last hours (a day unless a test says), in hundredths, each channel on its own level.
StandinAnswer seriesAnswer(const StandinRequest& request, int delayMs, int hours) {
    // Section 3 of the slash-split path is the channel number: "device/102/channel/7/trend/..."
    // gives 7.
    const qint64 channelNumber = request.path.section(u'/', 3, 3).toLongLong();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    nlohmann::ordered_json samples = nlohmann::ordered_json::array();
    // Oldest first, steps 48 down to 0. Each step is hours * 75 s, so with 24 hours step 48 is
    // 86400 s back and samples are 30 minutes apart. Channel 7's values fall from 7480 to 7000.
    for (int step = 48; step >= 0; --step)
        samples.push_back(
            {{"value", double(channelNumber * 1000 + step * 10)},
             {"timestamp", now.addSecs(-step * hours * 75).toString(Qt::ISODateWithMs).toStdString()}});
    StandinAnswer answer;
    answer.body = QByteArray::fromStdString(
        nlohmann::ordered_json{{"channelNumber", channelNumber}, {"channelData", samples}}.dump());
    answer.delayMs = delayMs;
    return answer;
}

} // namespace

// What the trend page's view tests control and read (module BrenvoxTrendTest, singleton TrendTest).
class TrendTestHelper : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)

public:
    explicit TrendTestHelper(StandinServer& standin) : _standin(standin) {}

    bool ready() const { return _ready; }

    // Two saved graphs of four series on the stand-in, the devices in the cache, an account id stored
    // (ready once it is), a trend state holder as after sign-in, no toasts.
    Q_INVOKABLE void reset(int graphsDelayMs, int seriesDelayMs) {
        // Lowered and announced first, so a test waiting for ready does not see the previous
        // test's true.
        _ready = false;
        emit readyChanged();
        // From here on, requestCount counts only requests made after this reset.
        _standin.clearRequests();
        // Stored before _answerGraphs, which copies it into the answer's delay.
        _graphsDelayMs = graphsDelayMs;
        _answerGraphs("Lift station", "Pump panel");
        // The handler reads _sampleHours through this on every request, so spanSamples changes
        // later series without reinstalling the handler; seriesDelayMs is captured by value and
        // stays fixed until the next reset.
        _sampleHours = 24;
        _standin.setHandler("GET", QRegularExpression(QStringLiteral("device/(\\d+)/channel/(\\d+)/trend/")),
                            [this, seriesDelayMs](const StandinRequest& request) {
                                return seriesAnswer(request, seriesDelayMs, _sampleHours);
                            });
        // Saves succeed again unless a test calls answerSave with another status.
        answerSave(200);
        // A new list replaces whatever devices the previous test left.
        bvxdata::bvxDevices = bvxdata::makeList<DeviceModel>();
        bvxdata::bvxDevices->push_back(
            device(101, QStringLiteral("North Lift"), QStringLiteral("KV-200"),
                   {channel(1011, 1, QStringLiteral("Wet Well Level"), 0, 20),
                    channel(1012, 2, QStringLiteral("Discharge Pressure"), 0, 100)}));
        bvxdata::bvxDevices->push_back(device(102, QStringLiteral("Pump Panel"), QStringLiteral("DAXO-8"),
                                              {channel(1027, 7, QStringLiteral("Flow"), 0, 500),
                                               channel(1028, 8, QStringLiteral("Motor Current"), 0, 80)}));
        // The bloc is app-wide, so this clears the trend state an earlier test left in it.
        AppServices::instance().trendBloc().reset();
        ToastService::instance().clear();
        // Runs detached: reset returns before the account id is stored, and ready follows later.
        runDetached(_storeAccount(), QStringLiteral("TrendTest"));
    }

    // A refusal carries the body given, none by default.
    Q_INVOKABLE void answerSave(int status, const QString& body = QString()) {
        StandinAnswer answer;
        answer.status = status;
        // A 200 always answers "1" and ignores body; any other status sends the given text, which
        // is empty by default.
        answer.body = status == 200 ? "1" : body.toUtf8();
        _standin.setAnswer("POST", QStringLiteral("hmitrend"), answer);
    }

    // The samples from now on span this many hours.
    Q_INVOKABLE void spanSamples(int hours) { _sampleHours = hours; }

    // Both saved graphs, the first device and its first channel named with the text.
    Q_INVOKABLE void nameAll(const QString& text) {
        // Re-answers the graph list with the delay the last reset stored.
        _answerGraphs(text.toStdString(), text.toStdString());
        // Needs the cache filled by reset: front() of an empty list is not defined.
        const std::shared_ptr<DeviceModel> first = bvxdata::bvxDevices->front();
        first->name = text;
        first->channels->front()->channelName = text;
    }

    // As for an account whose device cache lacks that device.
    Q_INVOKABLE void dropDevice(qint64 id) {
        // Removes every device with that id; an id not in the cache leaves it as it is.
        std::erase_if(*bvxdata::bvxDevices, [id](const auto& device) { return device->id == id; });
    }

    // What the "Graphs" entry does before opening the page (the frame tests replace the step itself).
    Q_INVOKABLE void graphsEntry() { AppServices::instance().trendBloc().add(TrendUnitializedEvent{true}); }

    // What a trend action does: an unsaved graph of the four series, kept on the next visit.
    Q_INVOKABLE void selectUnsavedGraph() {
        TrendBloc& bloc = AppServices::instance().trendBloc();
        auto graph = std::make_shared<SavedTrendGraphModel>();
        for (qsizetype index = 0; index < fourSeries.size(); ++index) {
            auto series = std::make_shared<TrendSeriesModel>();
            series->deviceId = fourSeries[index].first;
            series->channelId = fourSeries[index].second;
            series->color = QColor::fromRgba(colours[index]);
            graph->seriesList.push_back(series);
        }
        bloc.selectedGraph = graph;
        bloc.add(TrendUnitializedEvent{false});
    }

    Q_INVOKABLE QStringList toastTitles() const {
        ToastListModel& toasts = *ToastService::instance().toasts();
        QStringList titles;
        for (int row = 0; row < toasts.rowCount(); ++row)
            titles.append(toasts.index(row).data(ToastListModel::TitleRole).toString());
        return titles;
    }

    // A prefix match: "device/" counts every series request since the last reset.
    Q_INVOKABLE int requestCount(const QString& pathStart) const {
        int count = 0;
        for (const StandinRequest& request : _standin.requests())
            count += request.path.startsWith(pathStart) ? 1 : 0;
        return count;
    }

    Q_INVOKABLE void finish() {
        AppServices::instance().trendBloc().reset();
        bvxdata::bvxDevices = bvxdata::makeList<DeviceModel>();
        ToastService::instance().clear();
    }

signals:
    void readyChanged();

private:
    // The graphs get ids 1 and 2, and the answer uses the delay currently stored in
    // _graphsDelayMs.
    void _answerGraphs(const std::string& first, const std::string& second) {
        StandinAnswer graphs;
        graphs.body = QByteArray::fromStdString(
            nlohmann::ordered_json::array({graphJson(1, first), graphJson(2, second)}).dump());
        graphs.delayMs = _graphsDelayMs;
        _standin.setAnswer("GET", savedGraphsPath, graphs);
    }

    // readyChanged is emitted only after the storage write has been awaited, never before.
    QCoro::Task<> _storeAccount() {
        co_await SecureStorageService::instance().saveAccountId(account);
        _ready = true;
        emit readyChanged();
    }

    StandinServer& _standin;
    bool _ready = false;
    int _graphsDelayMs = 0;
    int _sampleHours = 24;
};

// Each engine gets a new helper; standin is captured by reference and must outlive the helpers.
void registerTrendTestHelper(StandinServer& standin) {
    qmlRegisterSingletonType<TrendTestHelper>(
        "BrenvoxTrendTest", 1, 0, "TrendTest",
        [&standin](QQmlEngine*, QJSEngine*) -> QObject* { return new TrendTestHelper(standin); });
}

#include "trend_test_helper.moc"
