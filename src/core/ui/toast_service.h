#pragma once

#include "core/ui/message_bar_list_model.h"
#include "core/ui/toast_list_model.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <chrono>

class QQmlEngine;
class QJSEngine;

// Message bars (bottom of the window, one at a time: a new one replaces the one shown at once and lasts
// its own duration) and toasts (top right, title only, each with a close button, gone after 5 s). Every
// bar and toast says whether it reports a failure or a success, which decides its look. The one
// ToastHost of the window draws what this holds.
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
    // Theme.red and Theme.green.
    static inline const QColor failureBarColor = QColor(0xF4, 0x43, 0x36);
    static inline const QColor successBarColor = QColor(0x4C, 0xAF, 0x50);
    static constexpr std::chrono::milliseconds defaultToastLifetime{5000};

    static ToastService& instance();
    // The QML engine takes the one instance; it is never deleted by the engine.
    static ToastService* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE void showFailureBar(const QString& text, int durationMs = defaultMessageBarDurationMs);
    Q_INVOKABLE void showSuccessBar(const QString& text, int durationMs = defaultMessageBarDurationMs);
    Q_INVOKABLE void dismissMessageBar();

    Q_INVOKABLE void showFailureToast(const QString& title);
    Q_INVOKABLE void showSuccessToast(const QString& title);
    // A toast that does not say what it reports: drawn as a success.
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
    void _showBar(const QString& text, int durationMs, const QColor& color);
    void _showToast(const QString& title, ToastListModel::Kind kind);

    MessageBarListModel _messageBars;
    QTimer _barTimer;
    ToastListModel _toasts;
    QHash<int, QTimer*> _toastTimers;
    int _nextToastId = 1;
    std::chrono::milliseconds _toastLifetime = defaultToastLifetime;
};
