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

void ToastService::showMessageBar(const QString& text, int durationMs) {
    _waitingBars.append(MessageBar{text, qMax(0, durationMs)});
    if (!_bar)
        _showNextBar();
}

void ToastService::_showNextBar() {
    if (_waitingBars.isEmpty()) {
        _bar.reset();
    } else {
        _bar = _waitingBars.takeFirst();
        _barTimer.start(_bar->durationMs);
    }
    emit messageBarChanged();
}

void ToastService::dismissMessageBar() {
    if (!_bar)
        return;
    _barTimer.stop();
    _showNextBar();
}

void ToastService::showToast(const QString& title) {
    const int id = _nextToastId++;
    _toasts.append(Toast{id, title});
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, id] { closeToast(id); });
    _toastTimers.insert(id, timer);
    timer->start(_toastLifetime);
    emit toastsChanged();
}

void ToastService::closeToast(int id) {
    QTimer* timer = _toastTimers.take(id);
    if (!timer)
        return;
    timer->stop();
    timer->deleteLater();
    _toasts.removeIf([id](const Toast& toast) { return toast.id == id; });
    emit toastsChanged();
}

QVariantList ToastService::toasts() const {
    QVariantList list;
    for (const Toast& toast : _toasts)
        list.append(QVariantMap{{QStringLiteral("id"), toast.id}, {QStringLiteral("title"), toast.title}});
    return list;
}

void ToastService::clear() {
    _waitingBars.clear();
    _barTimer.stop();
    const bool hadBar = _bar.has_value();
    _bar.reset();
    for (QTimer* timer : std::as_const(_toastTimers)) {
        timer->stop();
        timer->deleteLater();
    }
    _toastTimers.clear();
    const bool hadToasts = !_toasts.isEmpty();
    _toasts.clear();
    if (hadBar)
        emit messageBarChanged();
    if (hadToasts)
        emit toastsChanged();
}
