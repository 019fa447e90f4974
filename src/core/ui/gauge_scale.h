#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <algorithm>

// The arithmetic of a gauge's scale, so the gauge views only lay out: where a value sits along the
// axis, and the rulers. Bounds are used in order; a value outside them sits at the nearer end, and an
// empty range puts every value at its start. Rulers come at a round step (1, 2 or 5 times a power of
// ten) that gives about five intervals.
class GaugeScale : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum NOTIFY scaleChanged)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum NOTIFY scaleChanged)
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    // Of value, in [0, 1].
    Q_PROPERTY(double fraction READ fraction NOTIFY valueChanged)
    Q_PROPERTY(double step READ step NOTIFY scaleChanged)
    // Each {fraction, label}, from the lower bound up.
    Q_PROPERTY(QVariantList majorTicks READ majorTicks NOTIFY scaleChanged)
    // Fractions of the rulers between the major ones.
    Q_PROPERTY(QVariantList minorTicks READ minorTicks NOTIFY scaleChanged)

public:
    using QObject::QObject;

    double minimum() const { return _minimum; }
    void setMinimum(double minimum);
    double maximum() const { return _maximum; }
    void setMaximum(double maximum);
    double value() const { return _value; }
    void setValue(double value);

    double fraction() const { return fractionOf(_value); }
    Q_INVOKABLE double fractionOf(double value) const;
    double step() const;
    QVariantList majorTicks() const;
    QVariantList minorTicks() const;

    // The round step for a span; 0 for an empty or invalid span.
    static double roundStep(double span);
    // A ruler value with the decimals its step needs ("0", "2.5", "0.02").
    static QString tickLabel(double value, double step);

signals:
    void scaleChanged();
    void valueChanged();

private:
    double _lower() const { return std::min(_minimum, _maximum); }
    double _upper() const { return std::max(_minimum, _maximum); }

    double _minimum = 0;
    double _maximum = 100;
    double _value = 0;
};
