#pragma once

#include "widgets/hmi/hmi_body_presenter.h"

#include <QColor>
#include <QString>

// The LED of one channel: an icon and a word for on and off, chosen by the LED type, lit when the
// first value shares a bit with the mask.
class HmiLedWidgetPresenter : public HmiBodyPresenter {
    Q_OBJECT
    QML_ELEMENT
    // Font Awesome code point and style.
    Q_PROPERTY(int glyph READ glyph NOTIFY changed)
    Q_PROPERTY(bool solid READ solid NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)
    // "No Data" without a value (the type's first icon is then grey).
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    static constexpr qint64 defaultBitmask = 0xFFFF;

    explicit HmiLedWidgetPresenter(QObject* parent = nullptr);

    int glyph() const { return _glyph; }
    bool solid() const { return _solid; }
    QColor color() const { return _color; }
    QString text() const { return _text; }

protected:
    void compute(const HmiWidgetModel* model) override;

private:
    int _glyph = 0;
    bool _solid = false;
    QColor _color;
    QString _text;
};
