#include "core/ui/toast_service.h"

#include <QJSEngine>
#include <QQmlEngine>

ToastService::ToastService() {
    _barTimer.setSingleShot(true);
    connect(&_barTimer, &QTimer::timeout, this, &ToastService::dismissMessageBar);
}

ToastService& ToastService::instance() {
    static ToastService* service = new ToastService();
    return *service;
}

ToastService* ToastService::create(QQmlEngine*, QJSEngine*) {
    ToastService* service = &instance();
    QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}

QString ToastService::messageBarText() const {
    return _messageBars.shown() ? _messageBars.shown()->text : QString();
}

int ToastService::messageBarDurationMs() const {
    return _messageBars.shown() ? _messageBars.shown()->durationMs : 0;
}

void ToastService::showMessageBar(const QString& text, int durationMs, const QColor& color) {
    _waitingBars.append(MessageBarListModel::MessageBar{text, qMax(0, durationMs),
                                                        color.isValid() ? color : defaultMessageBarColor});
    if (!messageBarShown())
        _showNextBar();
}

void ToastService::_showNextBar() {
    if (_waitingBars.isEmpty()) {
        _messageBars.show(std::nullopt);
    } else {
        _messageBars.show(_waitingBars.takeFirst());
        _barTimer.start(_messageBars.shown()->durationMs);
    }
    emit messageBarChanged();
}

void ToastService::dismissMessageBar() {
    if (!messageBarShown())
        return;
    _barTimer.stop();
    _showNextBar();
}

void ToastService::showToast(const QString& title) {
    const int id = _nextToastId++;
    _toasts.append(ToastListModel::Toast{id, title});
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, id] { closeToast(id); });
    _toastTimers.insert(id, timer);
    timer->start(_toastLifetime);
}

void ToastService::closeToast(int id) {
    QTimer* timer = _toastTimers.take(id);
    if (!timer)
        return;
    timer->stop();
    timer->deleteLater();
    _toasts.remove(id);
}

void ToastService::clear() {
    _waitingBars.clear();
    _barTimer.stop();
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
