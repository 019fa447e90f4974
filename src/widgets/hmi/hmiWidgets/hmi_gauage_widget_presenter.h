#pragma once

#include "widgets/hmi/hmiWidgets/gauge_range.h"
#include "widgets/hmi/hmi_body_presenter.h"

#include <QString>
#include <QVariantList>

// The radial gauge of one channel: the value with its units under a 270-degree gauge.
class HmiGauageWidgetPresenter : public HmiBodyPresenter {
    Q_OBJECT
    QML_ELEMENT
    // The value, a blank and the units; "No Data" without a value.
    Q_PROPERTY(QString text READ text NOTIFY changed)
    // False when the first value is missing or no finite number: the gauge then draws no pointer.
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)
    // Where the pointer goes: the value, or 0 without one.
    Q_PROPERTY(double value READ value NOTIFY changed)
    Q_PROPERTY(double minimum READ minimum NOTIFY changed)
    Q_PROPERTY(double maximum READ maximum NOTIFY changed)
    Q_PROPERTY(double goodMinimum READ goodMinimum NOTIFY changed)
    Q_PROPERTY(double goodMaximum READ goodMaximum NOTIFY changed)
    // The axis colours: outside the good range, the good range, outside it again ({from, to, color}).
    Q_PROPERTY(QVariantList segments READ segments NOTIFY changed)
    // A quarter of the smaller side of the widget.
    Q_PROPERTY(double radius READ radius NOTIFY changed)

public:
    explicit HmiGauageWidgetPresenter(QObject* parent = nullptr);

    QString text() const { return _text; }
    bool hasValue() const { return _hasValue; }
    double value() const { return _value; }
    double minimum() const { return _range.minimum; }
    double maximum() const { return _range.maximum; }
    double goodMinimum() const { return _range.goodMinimum; }
    double goodMaximum() const { return _range.goodMaximum; }
    double radius() const { return _radius; }
    QVariantList segments() const;

protected:
    void compute(const HmiWidgetModel* model) override;

private:
    QString _text;
    bool _hasValue = false;
    double _value = 0;
    GaugeRange _range;
    double _radius = 0;
};
