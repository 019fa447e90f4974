#pragma once

#include "data/models/hmi_command_status.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <vector>

// The status glyph of a widget's title bar. It follows the least favourable status of the batch, so a
// batch with one timed-out command never shows success: red for any timeout or API failure, else orange
// for any idle or unknown, else blue for any in flight, green only when all were acknowledged. No status
// counts as unknown.
class HmiWidgetTitlePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Status numbers as the service reports them; one outside the six positions is unknown.
    Q_PROPERTY(QList<int> statuses READ statuses WRITE setStatuses NOTIFY statusesChanged)
    Q_PROPERTY(int glyph READ glyph NOTIFY statusesChanged)
    Q_PROPERTY(QColor color READ color NOTIFY statusesChanged)

public:
    struct Indicator {
        int glyph; // Font Awesome, regular style
        QColor color;
    };
    static constexpr int idleGlyph = 0xe142;
    static constexpr int inflightGlyph = 0xe32a;
    static constexpr int acknowledgedGlyph = 0xe267;
    static constexpr int failureGlyph = 0xf55a;

    using QObject::QObject;

    static Indicator indicatorOf(const std::vector<HmiCommandStatus>& statuses);

    QList<int> statuses() const { return _statuses; }
    void setStatuses(const QList<int>& statuses);
    int glyph() const { return _indicator.glyph; }
    QColor color() const { return _indicator.color; }

signals:
    void statusesChanged();

private:
    QList<int> _statuses;
    Indicator _indicator = indicatorOf({});
};
