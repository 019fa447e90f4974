#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

class HmiWidgetModel;

// A shared widget model as QML holds it: the views pass it on to the C++ that reads it.
class HmiWidgetModelRef {
    Q_GADGET
    QML_VALUE_TYPE(hmiWidgetModelRef)
    Q_PROPERTY(bool valid READ valid CONSTANT)

public:
    HmiWidgetModelRef() = default;
    explicit HmiWidgetModelRef(std::shared_ptr<HmiWidgetModel> model) : _model(std::move(model)) {}

    bool valid() const { return bool(_model); }
    HmiWidgetModel* get() const { return _model.get(); }
    const std::shared_ptr<HmiWidgetModel>& shared() const { return _model; }

    // The same model object.
    bool operator==(const HmiWidgetModelRef& other) const { return _model == other._model; }

private:
    std::shared_ptr<HmiWidgetModel> _model;
};
