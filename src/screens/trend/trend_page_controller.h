#pragma once

#include "screens/trend/trend_chart_model.h"
#include "screens/trend/trend_legend_model.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class TrendBloc;
struct SavedTrendGraphModel;

// The logic of the trend page: the page's period, the listener on the application's TrendBloc (toasts and
// the events of the page's road), and what the view shows of the selected graph, read from the bloc and
// the device cache.
class TrendPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StateKind state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString graphTitle READ graphTitle NOTIFY stateChanged)
    Q_PROPERTY(QStringList savedGraphNames READ savedGraphNames NOTIFY stateChanged)
    Q_PROPERTY(QDateTime periodStart READ periodStart NOTIFY periodChanged)
    Q_PROPERTY(QDateTime periodEnd READ periodEnd NOTIFY periodChanged)
    Q_PROPERTY(QString periodStartText READ periodStartText NOTIFY periodChanged)
    Q_PROPERTY(QString periodEndText READ periodEndText NOTIFY periodChanged)
    Q_PROPERTY(TrendChartModel* chart READ chart CONSTANT)
    Q_PROPERTY(TrendLegendModel* legend READ legend CONSTANT)

public:
    enum class StateKind {
        Unitialized,
        GraphsLoaded,
        Empty,
        LoadGraphData,
        DataLoading,
        DataLoaded,
        Saved,
        SaveFailed
    };
    Q_ENUM(StateKind)

    static const QString saveFailedPrefix;
    static const QString savedText;

    using EditGraph = std::function<QCoro::Task<>(std::shared_ptr<SavedTrendGraphModel>)>;

    // On the application's TrendBloc.
    explicit TrendPageController(QObject* parent = nullptr);
    TrendPageController(TrendBloc& bloc, QObject* parent = nullptr);
    ~TrendPageController() override;

    StateKind state() const;
    // The selected graph's name and the star that is always there.
    QString graphTitle() const;
    QStringList savedGraphNames() const;
    QDateTime periodStart() const { return _periodStart; }
    QDateTime periodEnd() const { return _periodEnd; }
    QString periodStartText() const;
    QString periodEndText() const;
    TrendChartModel* chart() { return &_chart; }
    TrendLegendModel* legend() { return &_legend; }

    // The drop-down: that very graph becomes the selection and its samples load for the period.
    Q_INVOKABLE void pickSavedGraph(int index);
    // The range picker returned a period.
    Q_INVOKABLE void applyPeriod(const QDateTime& start, const QDateTime& end);
    Q_INVOKABLE void save();
    // Opens the graph editor on the selected graph; nothing without one. Run detached.
    Q_INVOKABLE void configure();
    QCoro::Task<> configureGraph();
    // What the range picker opens on, whatever the page's period: the last 24 hours.
    Q_INVOKABLE QDateTime pickerInitialStart() const;
    Q_INVOKABLE QDateTime pickerInitialEnd() const;
    // The columns of twelve a legend cell spans at this window width.
    Q_INVOKABLE int legendSpan(double windowWidth) const { return TrendLegendModel::span(windowWidth); }

    // The graph editor (tests replace it).
    EditGraph editGraph;

signals:
    void stateChanged();
    void periodChanged();

private:
    void _onBlocStateChanged();
    void _viewBuilt();
    void _publish();
    void _postLoad();

    TrendBloc& _bloc;
    QDateTime _periodStart;
    QDateTime _periodEnd;
    TrendChartModel _chart;
    TrendLegendModel _legend;
};
