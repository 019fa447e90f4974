#pragma once

#include "widgets/hmi/aho_modes.h"
#include "widgets/hmi/hmi_body_presenter.h"
#include "widgets/hmi/hmi_number.h"

#include <QColor>
#include <QMetaObject>
#include <QString>
#include <optional>

struct TagModel;

// One pump from five tags taken by position: run command, running feedback, speed, Hand-Off-Auto mode
// and error. The labels of the run, running, mode and error options choose the colours and the mode;
// only the speed is shown as text.
class HmiPumpControllerWidgetPresenter : public HmiBodyPresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor callColor READ callColor NOTIFY changed)
    Q_PROPERTY(QColor runColor READ runColor NOTIFY changed)
    Q_PROPERTY(QColor errorColor READ errorColor NOTIFY changed)
    // The badges' fill: their colour at alpha 50.
    Q_PROPERTY(QColor callFill READ callFill NOTIFY changed)
    Q_PROPERTY(QColor runFill READ runFill NOTIFY changed)
    Q_PROPERTY(QColor errorFill READ errorFill NOTIFY changed)
    Q_PROPERTY(QColor pumpColor READ callColor NOTIFY changed)
    Q_PROPERTY(int pumpGlyph READ pumpGlyph CONSTANT)
    Q_PROPERTY(bool showsSpeed READ showsSpeed NOTIFY changed)
    Q_PROPERTY(QString speedText READ speedText NOTIFY changed)
    Q_PROPERTY(QString modeText READ modeText NOTIFY changed)
    Q_PROPERTY(int modeGlyph READ modeGlyph NOTIFY changed)

public:
    static constexpr int pumpGlyphCode = 0xe442;
    static const QString noData;

    explicit HmiPumpControllerWidgetPresenter(QObject* parent = nullptr);

    QColor callColor() const { return _callColor; }
    QColor runColor() const { return _runColor; }
    QColor errorColor() const { return _errorColor; }
    QColor callFill() const { return fillOf(_callColor); }
    QColor runFill() const { return fillOf(_runColor); }
    QColor errorFill() const { return fillOf(_errorColor); }
    int pumpGlyph() const { return pumpGlyphCode; }
    bool showsSpeed() const { return _showsSpeed; }
    QString speedText() const { return _speed; }
    QString modeText() const;
    int modeGlyph() const;

    // The texts the colours and the mode come from.
    QString runText() const { return _run; }
    QString runningText() const { return _running; }
    QString ahoText() const { return _aho; }
    QString errorText() const { return _error; }
    AHOModes mode() const { return _mode; }

    // The first live value of the tag's channel.
    static std::optional<HmiNumber> valueForTag(const HmiWidgetModel& model, const TagModel& tag);
    // The label of the option the tag's value names; "No Data" when there is none.
    static QString labelForTag(const HmiWidgetModel& model, const TagModel& tag);

protected:
    void compute(const HmiWidgetModel* model) override;
    void modelSet(HmiWidgetModel* model) override;

private:
    static QColor fillOf(QColor color);
    // The diagnostic lines of the values the model holds now.
    void _logValues() const;

    QString _run;
    QString _running;
    QString _speed;
    QString _aho;
    QString _error;
    QColor _callColor;
    QColor _runColor;
    QColor _errorColor;
    AHOModes _mode = AHOModes::off;
    bool _showsSpeed = false;
    QMetaObject::Connection _valuesConnection;
};
