/*
 * Works out the gauge and value text again at each refresh, and reads the 24-hour trend through
 * the repository. One single-shot timer does the first read after a delay, and a periodic timer
 * does the later ones. Each fetch gets a rising number and sits in a pending set until it answers
 * or its time-out fires, whichever comes first. Whichever removes it from the set calls _finish,
 * and only the newest fetch's list reaches _add, which rebuilds the chart.
 */
#include "widgets/hmi/hmiWidgets/hmi_tank_graph_widget_state.h"

#include "core/async/run_detached.h"
#include "core/errors/failure_text.h"
#include "data/models/hmi_widget_model.h"
#include "data/repository/hmi_repository.h"
#include "widgets/hmi/hmi_number.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QXYSeries>
#include <algorithm>
#include <utility>

namespace {
Q_LOGGING_CATEGORY(logTank, "brenvox.hmi.tank")
} // namespace

HmiTankGraphWidgetState::HmiTankGraphWidgetState(QObject* parent)
    : HmiTankGraphWidgetState(std::make_unique<HmiRepository>(), parent) {}

HmiTankGraphWidgetState::HmiTankGraphWidgetState(std::unique_ptr<IHmiRepository> repository, QObject* parent)
    : HmiBodyPresenter(parent), _repository(std::move(repository)) {
    _firstFetchTimer.setSingleShot(true);
    connect(&_firstFetchTimer, &QTimer::timeout, this, &HmiTankGraphWidgetState::_firstFetch);
    connect(&_periodTimer, &QTimer::timeout, this, &HmiTankGraphWidgetState::_periodicFetch);
    // Runs compute once with no model, so the text starts as "No Data" and the gauge runs from 0
    // to 10.
    refresh();
}

HmiTankGraphWidgetState::~HmiTankGraphWidgetState() = default;

void HmiTankGraphWidgetState::setFirstFetchDelayMs(int ms) {
    _firstFetchDelayMs = ms;
    emit timingChanged();
}

void HmiTankGraphWidgetState::setFetchTimeoutMs(int ms) {
    _fetchTimeoutMs = ms;
    emit timingChanged();
}

void HmiTankGraphWidgetState::setPeriodMs(int ms) {
    _periodMs = ms;
    // A running period starts again with the new interval.
    if (_periodTimer.isActive())
        _periodTimer.setInterval(ms);
    emit timingChanged();
}

QVariantList HmiTankGraphWidgetState::labels() const {
    QVariantList list;
    for (const HmiTankGraphWidgetChart::Label& label : _chart.labels)
        list.append(QVariantMap{{QStringLiteral("y"), label.y}, {QStringLiteral("text"), label.text}});
    return list;
}

void HmiTankGraphWidgetState::startGraphDataStream() {
    // The timers start only once. A later model keeps the running period, and the next fetch reads
    // that model's ids.
    if (_started)
        return;
    _started = true;
    _firstFetchTimer.start(_firstFetchDelayMs);
    _periodTimer.start(_periodMs);
}

bool HmiTankGraphWidgetState::trendLine(QObject* series) const {
    auto* line = qobject_cast<QXYSeries*>(series);
    if (!line)
        return false;
    line->replace(_chart.points);
    return true;
}

void HmiTankGraphWidgetState::modelSet(HmiWidgetModel* model) {
    if (model)
        startGraphDataStream();
}

void HmiTankGraphWidgetState::compute(const HmiWidgetModel* model) {
    const TagModel* tag = firstTag(model);
    double lower = tag ? tag->rangeMin.value_or(0) : 0;
    double upper = tag ? tag->rangeMax.value_or(10) : 10;
    if (lower > upper)
        std::swap(lower, upper);
    _gaugeMinimum = lower;
    _gaugeMaximum = upper;

    const std::optional<HmiNumber> number = model ? HmiNumber::firstValueOf(*model) : std::nullopt;
    const QString units = tag ? tag->units.value_or(QString()) : QString();
    _hasValue = number.has_value();
    // For example, the range 0 to 10 and a value of 12 give 10, so the level never leaves the
    // gauge.
    _gaugeValue = number ? std::clamp(number->real(), lower, upper) : 0;
    // Without a value there is no level to give: no zero, no units.
    _valueText = number ? number->twoDecimals() : QStringLiteral("No Data");
    if (number && !units.isEmpty())
        _valueText += QLatin1Char(' ') + units;

    // The tag's range may have changed with the model.
    HmiTankGraphWidgetChart chart =
        HmiTankGraphWidgetChart::of(_trend.value_or(std::vector<HmiWidgetValueModel>{}), tag);
    // compute runs at every refresh, so trendChanged is sent only when the rebuilt chart differs,
    // for example after the tag's range changed.
    if (!(chart == _chart)) {
        _chart = std::move(chart);
        emit trendChanged();
    }
}

std::optional<HmiTankGraphWidgetState::Ids> HmiTankGraphWidgetState::_ids() const {
    const HmiWidgetModel* model = this->model().get();
    // A model with no HMI id, an HMI id of -1, or no widget id yields no ids, so no request is
    // made.
    if (!model || !model->hmiId || *model->hmiId == -1 || !model->id)
        return std::nullopt;
    return Ids{*model->hmiId, *model->id};
}

void HmiTankGraphWidgetState::_firstFetch() {
    const std::optional<Ids> ids = _ids();
    if (!ids) {
        // Without ids the first fetch adds an empty list, so hasTrend turns true and the spinner
        // goes. A periodic fetch then does nothing.
        _add({});
        return;
    }
    _fetch(*ids, true);
}

void HmiTankGraphWidgetState::_periodicFetch() {
    if (const std::optional<Ids> ids = _ids())
        _fetch(*ids, false);
}

void HmiTankGraphWidgetState::_fetch(Ids ids, bool first) {
    // Pre-increment, so numbers start at 1 and each fetch is newer than every earlier one.
    const qint64 number = ++_latestFetch;
    _pending.insert(number);
    // The timer has this as its context, so it never fires after the state is gone. Removing the
    // number first means a late answer finds it missing and is dropped.
    QTimer::singleShot(_fetchTimeoutMs, this, [this, number, first] {
        if (_pending.remove(number)) {
            qCInfo(logTank).noquote()
                << QStringLiteral("HmiTankGraph: the trend read %1 timed out").arg(number);
            _finish(number, first, std::nullopt);
        }
    });
    runDetached(_request(ids, number, first), QStringLiteral("HmiTankGraph"));
}

QCoro::Task<> HmiTankGraphWidgetState::_request(Ids ids, qint64 number, bool first) {
    // The coroutine can outlive the object, so every member access after the await checks this
    // guard first.
    const QPointer<HmiTankGraphWidgetState> alive(this);
    std::optional<std::vector<HmiWidgetValueModel>> list;
    try {
        QCoro::Task<std::vector<HmiWidgetValueModel>> read =
            _repository->getHmi24HrTrend(ids.hmiId, ids.widgetId);
        list = co_await std::move(read);
    } catch (...) {
        if (alive)
            qCInfo(logTank).noquote()
                << QStringLiteral("HmiTankGraph: the trend read failed: ") + currentFailureTextForm();
    }
    // Gone, or timed out meanwhile: the answer is dropped.
    if (!alive || !_pending.remove(number))
        co_return;
    _finish(number, first, std::move(list));
}

void HmiTankGraphWidgetState::_finish(qint64 number, bool first,
                                      std::optional<std::vector<HmiWidgetValueModel>> list) {
    // A newer fetch has started: its answer is the one to show.
    if (number != _latestFetch)
        return;
    // Example: fetch 3 is superseded by fetch 4, then answers. Its number is no longer the latest,
    // so it is dropped. A failed periodic fetch keeps the old chart, while a failed first fetch
    // adds an empty list so the spinner ends.
    if (list)
        _add(std::move(*list));
    else if (first)
        _add({});
}

void HmiTankGraphWidgetState::_add(std::vector<HmiWidgetValueModel> list) {
    _trend = std::move(list);
    // The revision counts every list added, even one equal to the last.
    ++_trendRevision;
    // Rebuilt with the current model's first tag, so the range follows that tag.
    _chart = HmiTankGraphWidgetChart::of(*_trend, firstTag(model().get()));
    emit trendChanged();
}
