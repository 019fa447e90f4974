#include "tank_graph_test_helper.h"

#include "data/models/hmi_widget_model.h"
#include "standin_server.h"
#include "widgets/hmi/hmi_widget_model_ref.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>
#include <nlohmann/json.hpp>

namespace {

// Used by both the model's id and trendPath, so the path answered and the path counted name the
// same widget.
constexpr qint64 tankId = 70;

} // namespace

// Tank widgets whose 24-hour trend the view tests' stand-in answers (module BrenvoxTankGraphTest,
// singleton TankGraphTest).
class TankGraphTestHelper : public QObject {
    Q_OBJECT

public:
    explicit TankGraphTestHelper(StandinServer& standin) : _standin(standin) {}

    // A tank of the HMI with one "ft" tag over the range; the stand-in answers its trend with the
    // samples (null for one without a value), one every 15 minutes.
    Q_INVOKABLE HmiWidgetModelRef makeTank(int hmiId, double rangeMin, double rangeMax,
                                           const QVariantList& samples) const {
        nlohmann::ordered_json body = nlohmann::ordered_json::array();
        // 86400 s is 24 hours back; with index * 900 s, the sample at index 4 is stamped one hour
        // after the start.
        const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-86400);
        for (qsizetype index = 0; index < samples.size(); ++index) {
            const QVariant& sample = samples[index];
            nlohmann::ordered_json value = nullptr;
            if (sample.isValid() && !sample.isNull())
                value = sample.toDouble();
            body.push_back({{"widgetId", tankId},
                            {"accountId", 1},
                            {"value", value},
                            {"timestamp", start.addSecs(index * 900).toString(Qt::ISODate).toStdString()},
                            {"deviceId", 102},
                            {"channelId", 1}});
        }
        // Set before the model is returned, so the answer is already in place when a view built on
        // that model asks for its trend.
        _standin.setAnswer("GET", trendPath(hmiId),
                           StandinAnswer{200, QByteArray::fromStdString(body.dump())});

        // Its channelId 1 matches the channelId written into every sample record.
        TagModel tag;
        tag.tagName = QStringLiteral("Level");
        tag.channelId = 1;
        tag.rangeMin = rangeMin;
        tag.rangeMax = rangeMax;
        tag.units = QStringLiteral("ft");
        auto model = std::make_shared<HmiWidgetModel>();
        model->type = QStringLiteral("tank_graph_1");
        model->title = QStringLiteral("Tank");
        model->id = tankId;
        model->hmiId = hmiId;
        model->accountId = 1;
        model->deviceId = 102;
        model->tags = std::vector<TagModel>{tag};
        return HmiWidgetModelRef(model);
    }

    // Counts every request whose path is exactly this HMI's trend path, whatever its method;
    // nothing here clears the count.
    Q_INVOKABLE int trendReads(int hmiId) const {
        int count = 0;
        for (const StandinRequest& request : _standin.requests())
            count += request.path == trendPath(hmiId) ? 1 : 0;
        return count;
    }

private:
    static QString trendPath(int hmiId) {
        return QStringLiteral("mobile/hmi/%1/widget/%2/trend").arg(hmiId).arg(tankId);
    }

    StandinServer& _standin;
};

// Each engine gets a new helper; standin is captured by reference and must outlive the helpers.
void registerTankGraphTestHelper(StandinServer& standin) {
    qmlRegisterSingletonType<TankGraphTestHelper>(
        "BrenvoxTankGraphTest", 1, 0, "TankGraphTest",
        [&standin](QQmlEngine*, QJSEngine*) -> QObject* { return new TankGraphTestHelper(standin); });
}

#include "tank_graph_test_helper.moc"
