#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>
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
    // One map per toast shown, oldest first: {"id": int, "title": string}.
    Q_PROPERTY(QVariantList toasts READ toasts NOTIFY toastsChanged)

public:
    static constexpr int defaultMessageBarDurationMs = 4000;
    static constexpr std::chrono::milliseconds defaultToastLifetime{5000};

    static ToastService& instance();
    // The QML engine takes the one instance; it is never deleted by the engine.
    static ToastService* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE void showMessageBar(const QString& text, int durationMs = defaultMessageBarDurationMs);
    Q_INVOKABLE void dismissMessageBar();
    Q_INVOKABLE void showToast(const QString& title);
    Q_INVOKABLE void closeToast(int id);

    bool messageBarShown() const { return _bar.has_value(); }
    QString messageBarText() const { return _bar ? _bar->text : QString(); }
    int messageBarDurationMs() const { return _bar ? _bar->durationMs : 0; }
    QVariantList toasts() const;

    // Takes effect for the toasts shown after it (tests shorten it).
    void setToastLifetime(std::chrono::milliseconds lifetime) { _toastLifetime = lifetime; }
    // Drops every bar and toast (between tests).
    void clear();

signals:
    void messageBarChanged();
    void toastsChanged();

private:
    struct MessageBar {
        QString text;
        int durationMs;
    };
    struct Toast {
        int id;
        QString title;
    };

    ToastService();
    void _showNextBar();

    std::optional<MessageBar> _bar;
    QList<MessageBar> _waitingBars;
    QTimer _barTimer;
    QList<Toast> _toasts;
    QHash<int, QTimer*> _toastTimers;
    int _nextToastId = 1;
    std::chrono::milliseconds _toastLifetime = defaultToastLifetime;
};
