#pragma once

#include "services/navigator.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The window's route stack as the navigator of NavigationService: NavigatorStack.qml holds one, which
// attaches itself while it exists and hands each move to the StackView through its signals.
class QuickNavigator : public QObject, public Navigator {
    Q_OBJECT
    QML_ELEMENT
    // The StackView it drives, asked where a page stands.
    Q_PROPERTY(QQuickItem* stack READ stack WRITE setStack NOTIFY stackChanged)

public:
    explicit QuickNavigator(QObject* parent = nullptr);
    ~QuickNavigator() override;

    void push(const QUrl& page) override { emit pushRequested(page); }
    void replace(const QUrl& page) override { emit replaceRequested(page); }
    void replaceAll(const QUrl& page) override { emit replaceAllRequested(page); }
    void pop() override { emit popRequested(); }
    int stackIndexOf(const QObject* object) const override;

    QQuickItem* stack() const { return _stack; }
    void setStack(QQuickItem* stack);

signals:
    void pushRequested(const QUrl& page);
    void replaceRequested(const QUrl& page);
    void replaceAllRequested(const QUrl& page);
    void popRequested();
    void stackChanged();

private slots:
    void _reportStackMoved();

private:
    QPointer<QQuickItem> _stack;
    QMetaObject::Connection _depthConnection;
    QMetaObject::Connection _currentItemConnection;
};
