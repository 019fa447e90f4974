#pragma once

#include "data/models/hmi_widget_value_model.h"
#include "widgets/hmi/hmiWidgets/hmi_tank_graph_widget_chart.h"
#include "widgets/hmi/hmi_body_presenter.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

class IHmiRepository;

// The tank graph's state: the level gauge and value text from the live value, and the 24-hour trend
// that it reads itself through its own repository, once shortly after the model is first set and then
// on one periodic timer that rebuilds of the view leave running. Fetches are numbered: an answer is
// taken only while no newer fetch has started, and a fetch that timed out is dropped when it answers.
// Nothing is reported to the user; a failed periodic fetch keeps the chart shown.
class HmiTankGraphWidgetState : public HmiBodyPresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int firstFetchDelayMs READ firstFetchDelayMs WRITE setFirstFetchDelayMs NOTIFY timingChanged)
    Q_PROPERTY(int fetchTimeoutMs READ fetchTimeoutMs WRITE setFetchTimeoutMs NOTIFY timingChanged)
    Q_PROPERTY(int periodMs READ periodMs WRITE setPeriodMs NOTIFY timingChanged)
    // The live value with 2 decimals, a blank and the units when the tag has them; "No Data" without a
    // value.
    Q_PROPERTY(QString valueText READ valueText NOTIFY changed)
    // False when the first live value is missing or no finite number: the gauge then draws no level.
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)
    Q_PROPERTY(double gaugeMinimum READ gaugeMinimum NOTIFY changed)
    Q_PROPERTY(double gaugeMaximum READ gaugeMaximum NOTIFY changed)
    // The live value clamped to the gauge's bounds; 0 without one.
    Q_PROPERTY(double gaugeValue READ gaugeValue NOTIFY changed)
    // A trend list has been added (the spinner goes).
    Q_PROPERTY(bool hasTrend READ hasTrend NOTIFY trendChanged)
    // Counts the trend lists added.
    Q_PROPERTY(int trendRevision READ trendRevision NOTIFY trendChanged)
    Q_PROPERTY(int pointCount READ pointCount NOTIFY trendChanged)
    Q_PROPERTY(double minX READ minX NOTIFY trendChanged)
    Q_PROPERTY(double maxX READ maxX NOTIFY trendChanged)
    Q_PROPERTY(double minY READ minY NOTIFY trendChanged)
    Q_PROPERTY(double maxY READ maxY NOTIFY trendChanged)
    Q_PROPERTY(double xInterval READ xInterval NOTIFY trendChanged)
    Q_PROPERTY(double yInterval READ yInterval NOTIFY trendChanged)
    // Each {y, text}, from the bottom up.
    Q_PROPERTY(QVariantList labels READ labels NOTIFY trendChanged)

public:
    explicit HmiTankGraphWidgetState(QObject* parent = nullptr);
    // The repository is the state's own; tests hand in one of their choosing.
    HmiTankGraphWidgetState(std::unique_ptr<IHmiRepository> repository, QObject* parent = nullptr);
    ~HmiTankGraphWidgetState() override;

    int firstFetchDelayMs() const { return _firstFetchDelayMs; }
    void setFirstFetchDelayMs(int ms);
    int fetchTimeoutMs() const { return _fetchTimeoutMs; }
    void setFetchTimeoutMs(int ms);
    int periodMs() const { return _periodMs; }
    void setPeriodMs(int ms);

    QString valueText() const { return _valueText; }
    bool hasValue() const { return _hasValue; }
    double gaugeMinimum() const { return _gaugeMinimum; }
    double gaugeMaximum() const { return _gaugeMaximum; }
    double gaugeValue() const { return _gaugeValue; }

    bool hasTrend() const { return _trend.has_value(); }
    int trendRevision() const { return _trendRevision; }
    // The latest list added; none before the first.
    const std::optional<std::vector<HmiWidgetValueModel>>& trend() const { return _trend; }
    const HmiTankGraphWidgetChart& chart() const { return _chart; }
    int pointCount() const { return int(_chart.points.size()); }
    double minX() const { return _chart.minX; }
    double maxX() const { return _chart.maxX; }
    double minY() const { return _chart.minY; }
    double maxY() const { return _chart.maxY; }
    double xInterval() const { return _chart.xInterval; }
    double yInterval() const { return _chart.yInterval; }
    QVariantList labels() const;

    // The first fetch after the delay; the periodic timer starts with it. Called once, when the first
    // model is set; later calls do nothing.
    void startGraphDataStream();
    // Fills the chart's line series (an XY series) with the points; false for any other object.
    Q_INVOKABLE bool trendLine(QObject* series) const;

signals:
    void timingChanged();
    void trendChanged();

protected:
    void compute(const HmiWidgetModel* model) override;
    void modelSet(HmiWidgetModel* model) override;

private:
    struct Ids {
        qint64 hmiId = 0;
        qint64 widgetId = 0;
    };
    // The HMI's and the widget's id; none for an unsaved HMI (-1) or a missing id.
    std::optional<Ids> _ids() const;
    void _firstFetch();
    void _periodicFetch();
    void _fetch(Ids ids, bool first);
    QCoro::Task<> _request(Ids ids, qint64 number, bool first);
    // A fetch's end: the list it got, or none for a failure or time-out.
    void _finish(qint64 number, bool first, std::optional<std::vector<HmiWidgetValueModel>> list);
    void _add(std::vector<HmiWidgetValueModel> list);

    std::unique_ptr<IHmiRepository> _repository;
    int _firstFetchDelayMs = 1000;
    int _fetchTimeoutMs = 15000;
    int _periodMs = 300000;
    bool _started = false;
    QTimer _firstFetchTimer;
    QTimer _periodTimer;
    qint64 _latestFetch = 0;
    QSet<qint64> _pending;

    QString _valueText;
    bool _hasValue = false;
    double _gaugeMinimum = 0;
    double _gaugeMaximum = 10;
    double _gaugeValue = 0;

    std::optional<std::vector<HmiWidgetValueModel>> _trend;
    int _trendRevision = 0;
    HmiTankGraphWidgetChart _chart;
};
