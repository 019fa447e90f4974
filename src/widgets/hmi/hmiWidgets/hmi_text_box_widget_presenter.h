#pragma once

#include "widgets/hmi/hmi_body_presenter.h"

#include <QString>

// The text box of one channel: the value, or the option's label for a multi-select channel, over the
// units.
class HmiTextBoxWidgetPresenter : public HmiBodyPresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString valueText READ valueText NOTIFY changed)
    Q_PROPERTY(QString unitsText READ unitsText NOTIFY changed)

public:
    explicit HmiTextBoxWidgetPresenter(QObject* parent = nullptr);

    QString valueText() const { return _valueText; }
    QString unitsText() const { return _unitsText; }

protected:
    void compute(const HmiWidgetModel* model) override;

private:
    QString _valueText;
    QString _unitsText;
};
