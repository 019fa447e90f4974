#pragma once

#include "core/ui/message_bar_list_model.h"
#include "core/ui/toast_list_model.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <chrono>

class QQmlEngine;
class QJSEngine;

// Message bars (bottom of the window, one at a time, the next waits for the current one to go) and
// toasts (top right, title only, each with a close button, gone after 5 s). The one ToastHost of the
// window draws what this holds.
class ToastService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool messageBarShown READ messageBarShown NOTIFY messageBarChanged)
    Q_PROPERTY(QString messageBarText READ messageBarText NOTIFY messageBarChanged)
    Q_PROPERTY(int messageBarDurationMs READ messageBarDurationMs NOTIFY messageBarChanged)
    // The bar on screen, as at most one row.
    Q_PROPERTY(MessageBarListModel* messageBars READ messageBars CONSTANT)
    // The toasts shown, oldest first.
    Q_PROPERTY(ToastListModel* toasts READ toasts CONSTANT)

public:
    static constexpr int defaultMessageBarDurationMs = 4000;
    // The dark grey of a bar that states no colour.
    static inline const QColor defaultMessageBarColor = QColor(0x32, 0x32, 0x32);
    static constexpr std::chrono::milliseconds defaultToastLifetime{5000};

    static ToastService& instance();
    // The QML engine takes the one instance; it is never deleted by the engine.
    static ToastService* create(QQmlEngine*, QJSEngine*);

    // An invalid colour draws the default one.
    Q_INVOKABLE void showMessageBar(const QString& text, int durationMs = defaultMessageBarDurationMs,
                                    const QColor& color = defaultMessageBarColor);
    Q_INVOKABLE void dismissMessageBar();
    Q_INVOKABLE void showToast(const QString& title);
    Q_INVOKABLE void closeToast(int id);

    bool messageBarShown() const { return _messageBars.shown().has_value(); }
    QString messageBarText() const;
    int messageBarDurationMs() const;
    MessageBarListModel* messageBars() { return &_messageBars; }
    ToastListModel* toasts() { return &_toasts; }

    // Takes effect for the toasts shown after it (tests shorten it).
    void setToastLifetime(std::chrono::milliseconds lifetime) { _toastLifetime = lifetime; }
    // Drops every bar and toast (between tests).
    void clear();

signals:
    void messageBarChanged();

private:
    ToastService();
    void _showNextBar();

    MessageBarListModel _messageBars;
    QList<MessageBarListModel::MessageBar> _waitingBars;
    QTimer _barTimer;
    ToastListModel _toasts;
    QHash<int, QTimer*> _toastTimers;
    int _nextToastId = 1;
    std::chrono::milliseconds _toastLifetime = defaultToastLifetime;
};
