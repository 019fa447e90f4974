#pragma once

#include <QObject>
#include <memory>

class HmiWidgetModel;

// Carries each widget model dropped on the canvas to whoever listens now (the editor's HMI model, through
// HmiModel::setStream); a model sent while nobody listens is lost.
class HmiWidgetStream : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void widgetAdded(std::shared_ptr<HmiWidgetModel> widget);
};
