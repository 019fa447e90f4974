#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// What a channel card's gauge draws from the card's centre kind and value text: a pointer and the
// value only for a text that holds a finite number; "No Data" for a channel without a value or with a
// text that is no number, so that no zero is read where nothing is known.
class DeviceChannelGauge : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The card's centre kind (DeviceTileContent::Centre): loading, no data or a value.
    Q_PROPERTY(int centre READ centre WRITE setCentre NOTIFY changed)
    // The value's text as the card holds it.
    Q_PROPERTY(QString valueText READ valueText WRITE setValueText NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // A number to point at: only then the pointer and the value with its unit are drawn.
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)
    // Neither loading nor a number: the centre reads "No Data".
    Q_PROPERTY(bool noData READ noData NOTIFY changed)
    // The number the pointer goes to; 0 without one.
    Q_PROPERTY(double value READ value NOTIFY changed)

public:
    using QObject::QObject;

    int centre() const { return _centre; }
    void setCentre(int centre);
    QString valueText() const { return _valueText; }
    void setValueText(const QString& text);

    bool loading() const;
    bool hasValue() const { return _number.has_value(); }
    bool noData() const { return !loading() && !hasValue(); }
    double value() const { return _number.value_or(0.0); }

signals:
    void changed();

private:
    void _read();

    int _centre = 0;
    QString _valueText;
    std::optional<double> _number;
};
