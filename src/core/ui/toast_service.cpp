/*
 * Holds the one message bar and the toasts, each taken away by a single-shot timer. _showBar
 * replaces any shown bar, restarts the bar timer and signals. Each toast gets a fresh id, a model
 * row and its own timer keyed by that id, and both go in closeToast.
 */
#include "core/ui/toast_service.h"

#include <QJSEngine>
#include <QQmlEngine>

ToastService::ToastService() {
    _barTimer.setSingleShot(true);
    connect(&_barTimer, &QTimer::timeout, this, &ToastService::dismissMessageBar);
}

ToastService& ToastService::instance() {
    // Allocated once and never deleted here, so it outlives the engine that create() hands it to.
    static ToastService* service = new ToastService();
    return *service;
}

ToastService* ToastService::create(QQmlEngine*, QJSEngine*) {
    ToastService* service = &instance();
    // Marked C++-owned so the engine does not destroy the shared instance.
    QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}

QString ToastService::messageBarText() const {
    return _messageBars.shown() ? _messageBars.shown()->text : QString();
}

int ToastService::messageBarDurationMs() const {
    return _messageBars.shown() ? _messageBars.shown()->durationMs : 0;
}

void ToastService::showFailureBar(const QString& text, int durationMs) {
    _showBar(text, durationMs, failureBarColor);
}

void ToastService::showSuccessBar(const QString& text, int durationMs) {
    _showBar(text, durationMs, successBarColor);
}

// A bar that waited behind the shown one would come after what it reports has changed (a field long
// filled in, a dialog gone), so the newest is shown at once.
void ToastService::_showBar(const QString& text, int durationMs, const QColor& color) {
    // A negative duration becomes zero, e.g. -100 gives 0, and the timer then fires on the next
    // turn.
    _messageBars.show(MessageBarListModel::MessageBar{text, qMax(0, durationMs), color});
    _barTimer.start(_messageBars.shown()->durationMs);
    emit messageBarChanged();
}

void ToastService::dismissMessageBar() {
    if (!messageBarShown())
        return;
    _barTimer.stop();
    _messageBars.show(std::nullopt);
    emit messageBarChanged();
}

void ToastService::showFailureToast(const QString& title) {
    _showToast(title, ToastListModel::Kind::Failure);
}

void ToastService::showSuccessToast(const QString& title) {
    _showToast(title, ToastListModel::Kind::Success);
}

void ToastService::_showToast(const QString& title, ToastListModel::Kind kind) {
    const int id = _nextToastId++;
    _toasts.append(ToastListModel::Toast{id, title, kind});
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, id] { closeToast(id); });
    _toastTimers.insert(id, timer);
    timer->start(_toastLifetime);
}

void ToastService::closeToast(int id) {
    // take() finds and removes in one step; an unknown or already closed id yields null and
    // changes nothing.
    QTimer* timer = _toastTimers.take(id);
    if (!timer)
        return;
    timer->stop();
    // deleteLater, since this may be running inside that timer's own timeout.
    timer->deleteLater();
    _toasts.remove(id);
}

void ToastService::clear() {
    _barTimer.stop();
    // Read before clearing, so messageBarChanged fires only when a bar actually went away.
    const bool hadBar = messageBarShown();
    _messageBars.show(std::nullopt);
    for (QTimer* timer : std::as_const(_toastTimers)) {
        timer->stop();
        timer->deleteLater();
    }
    _toastTimers.clear();
    _toasts.clear();
    if (hadBar)
        emit messageBarChanged();
}
