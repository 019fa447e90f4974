#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The "Color picker" dialog's logic: a tapped swatch's shade 500 becomes the colour at once and is handed
// to whoever opened the picker; closing, by either button or a tap outside, undoes nothing.
class ColorPickerDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the colour's owner")
    Q_PROPERTY(QColor color READ color NOTIFY colorChanged)

public:
    using Picked = std::function<void(const QColor&)>;

    ColorPickerDialogController(const QColor& color, Picked picked, QObject* parent = nullptr);

    QColor color() const { return _color; }

    // Shade 500 of the swatch (blue for an index out of range).
    Q_INVOKABLE void pickSwatch(int swatch);

signals:
    void colorChanged();

private:
    QColor _color;
    Picked _picked;
};
