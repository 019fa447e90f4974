#pragma once

#include "services/navigator.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The window's route stack as the navigator of NavigationService: NavigatorStack.qml holds one, which
// attaches itself while it exists and hands each move to the StackView through its signals.
class QuickNavigator : public QObject, public Navigator {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit QuickNavigator(QObject* parent = nullptr);
    ~QuickNavigator() override;

    void push(const QUrl& page) override { emit pushRequested(page); }
    void replace(const QUrl& page) override { emit replaceRequested(page); }
    void replaceAll(const QUrl& page) override { emit replaceAllRequested(page); }
    void pop() override { emit popRequested(); }

signals:
    void pushRequested(const QUrl& page);
    void replaceRequested(const QUrl& page);
    void replaceAllRequested(const QUrl& page);
    void popRequested();
};
