#pragma once

#include <QObject>

// The signals of one HmiWidgetModel. A model makes its notifier when someone first asks for it, so the
// many models of an HMI list read cost no QObject each.
class HmiWidgetNotifier : public QObject {
    Q_OBJECT

public:
    explicit HmiWidgetNotifier(QObject* parent = nullptr) : QObject(parent) {}

signals:
    void valuesChanged();
    void sizeChanged();
    void toolboxFlagsChanged();
    void highlightedChanged();
    void hmiWidgetChanged();
    void commandStatusesChanged();
    // After every change, whichever field it was.
    void changed();
};
