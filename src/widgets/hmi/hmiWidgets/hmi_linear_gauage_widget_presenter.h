#pragma once

#include "widgets/hmi/hmi_body_presenter.h"

#include <QString>

// The horizontal linear gauge of one channel, under the value with its units.
class HmiLinearGauageWidgetPresenter : public HmiBodyPresenter {
    Q_OBJECT
    QML_ELEMENT
    // The value with 2 decimals, a blank and the units; "No Data" without a value.
    Q_PROPERTY(QString text READ text NOTIFY changed)
    // False when the first value is missing or no finite number: the gauge then draws no bar.
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)
    Q_PROPERTY(double value READ value NOTIFY changed)
    Q_PROPERTY(double minimum READ minimum NOTIFY changed)
    Q_PROPERTY(double maximum READ maximum NOTIFY changed)

public:
    explicit HmiLinearGauageWidgetPresenter(QObject* parent = nullptr);

    QString text() const { return _text; }
    bool hasValue() const { return _hasValue; }
    double value() const { return _value; }
    double minimum() const { return _minimum; }
    double maximum() const { return _maximum; }

protected:
    void compute(const HmiWidgetModel* model) override;

private:
    QString _text;
    bool _hasValue = false;
    double _value = 0;
    double _minimum = 0;
    double _maximum = 100;
};
