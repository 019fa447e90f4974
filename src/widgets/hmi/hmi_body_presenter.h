#pragma once

#include "widgets/hmi/hmi_widget_model_ref.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class HmiWidgetModel;
struct TagModel;

// What the body views of the widget kinds share: the model they show and the redraw count of their
// frame. Each kind computes its texts, colours and glyphs from the model again at every redraw.
class HmiBodyPresenter : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(HmiWidgetModelRef model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(int revision READ revision WRITE setRevision NOTIFY revisionChanged)
    // The values shown are old: the view draws them in grey.
    Q_PROPERTY(bool stale READ stale NOTIFY changed)

public:
    HmiWidgetModelRef model() const { return _model; }
    void setModel(const HmiWidgetModelRef& model);
    int revision() const { return _revision; }
    void setRevision(int revision);
    bool stale() const { return _stale; }

    // Reads the model again.
    Q_INVOKABLE void refresh();

signals:
    void modelChanged();
    void revisionChanged();
    // After every refresh.
    void changed();

protected:
    explicit HmiBodyPresenter(QObject* parent) : QObject(parent) {}

    // Null when no model was set: the view then draws as for a model with nothing set.
    virtual void compute(const HmiWidgetModel* model) = 0;
    // Called when a new model is set, before the first compute.
    virtual void modelSet(HmiWidgetModel*) {}

    // Element 0 of the model's tags; null without a model, a tag list, or tags.
    static const TagModel* firstTag(const HmiWidgetModel* model);

private:
    HmiWidgetModelRef _model;
    int _revision = 0;
    bool _stale = false;
};
