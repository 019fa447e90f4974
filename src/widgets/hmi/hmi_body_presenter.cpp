/*
 * Holds the model and the frame's redraw count for each body view. Each setter refreshes only on a
 * real change, and refresh sets the stale flag, runs the subclass's compute, then sends changed.
 * On a new model, modelSet runs before modelChanged and the refresh.
 */
#include "widgets/hmi/hmi_body_presenter.h"

#include "data/models/hmi_widget_model.h"

void HmiBodyPresenter::setModel(const HmiWidgetModelRef& model) {
    // An equal reference changes nothing: no modelSet, no signal, no refresh.
    if (model == _model)
        return;
    _model = model;
    modelSet(_model.get());
    emit modelChanged();
    refresh();
}

void HmiBodyPresenter::setRevision(int revision) {
    if (revision == _revision)
        return;
    _revision = revision;
    emit revisionChanged();
    refresh();
}

void HmiBodyPresenter::refresh() {
    const HmiWidgetModel* model = _model.get();
    // Without a model the values are never stale.
    _stale = model && model->valuesStale();
    compute(model);
    emit changed();
}

const TagModel* HmiBodyPresenter::firstTag(const HmiWidgetModel* model) {
    if (!model || !model->tags || model->tags->empty())
        return nullptr;
    return &model->tags->front();
}
