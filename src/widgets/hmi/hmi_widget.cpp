/*
 * Wraps one WidgetBloc for a widget view. Posting calls are dropped until the view is built. Each
 * new bloc state runs _onBlocState, which applies it to the model (highlight, values), posts
 * Normal after the Updated and UpdateCommandStatus states, and then calls _build. _build leaves
 * the uninitialized state once and bumps the revision that frame and body read. Changes made in
 * place to the model also bump the revision through its notifier.
 */
#include "widgets/hmi/hmi_widget.h"

#include "bloc/widget/widget_bloc.h"
#include "data/models/hmi_widget_model.h"
#include "widgets/hmi/widget_factory.h"

// The bloc is a child of this object, and the guarded pointer becomes null if it is destroyed
// first.
HmiWidget::HmiWidget(QObject* parent) : QObject(parent), _bloc(new WidgetBloc(this)) {
    connect(_bloc, &BlocBase::stateChanged, this, &HmiWidget::_onBlocState);
}

HmiWidget::~HmiWidget() {
    // The bloc is closed only while it still exists.
    if (_bloc)
        _bloc->close();
}

void HmiWidget::setModel(const HmiWidgetModelRef& model) {
    if (model == _model)
        return;
    // The old model's notifier is cut off, so a replaced model no longer redraws this view.
    disconnect(_modelConnection);
    _model = model;
    if (HmiWidgetModel* shown = _model.get()) {
        // A change made in place (a new title from the configuration dialog) must show at once.
        _modelConnection = connect(shown->notifier(), &HmiWidgetNotifier::changed, this, &HmiWidget::_redraw);
        // The model points back at the view shown last.
        shown->setHmiWidget(this);
    }
    emit modelChanged();
    _redraw();
}

HmiWidget::State HmiWidget::state() const {
    // The variant's index is cast directly, so the order of State must match the alternatives of
    // WidgetBlocState.
    return State(_bloc->state().index());
}

QString HmiWidget::title() const {
    const HmiWidgetModel* shown = _model.get();
    return shown ? shown->title.value_or(QString()) : QString();
}

QString HmiWidget::type() const {
    const HmiWidgetModel* shown = _model.get();
    return shown ? shown->type.value_or(QString()) : QString();
}

bool HmiWidget::writeable() const {
    const HmiWidgetModel* shown = _model.get();
    return shown && shown->writeable.value_or(false);
}

QList<int> HmiWidget::commandStatuses() const {
    QList<int> numbers;
    if (const HmiWidgetModel* shown = _model.get(); shown && shown->commandStatuses())
        for (HmiCommandStatus status : *shown->commandStatuses())
            numbers.append(int(status));
    return numbers;
}

bool HmiWidget::valuesStale() const {
    const HmiWidgetModel* shown = _model.get();
    return shown && shown->valuesStale();
}

QStringList HmiWidget::defaultTags() const {
    // A list that was set wins over the factory's list for the type.
    return _defaultTags ? *_defaultTags : WidgetFactory::defaultTagsOf(type());
}

void HmiWidget::setDefaultTags(QStringList tags) {
    _defaultTags = std::move(tags);
    // defaultTags notifies through revisionChanged.
    emit revisionChanged();
}

void HmiWidget::markBuilt() {
    // Only the first call builds; later ones do nothing.
    if (_built)
        return;
    _built = true;
    emit builtChanged();
    _build();
}

void HmiWidget::startEdit() {
    if (_built)
        _bloc->add(WidgetEditEvent{});
}

void HmiWidget::endEdit() {
    if (_built)
        _bloc->add(WidgetNormalEvent{});
}

void HmiWidget::pushUpdate(const std::vector<HmiWidgetValueModel>& values) {
    if (_built)
        _bloc->add(WidgetUpdateEvent{values});
}

void HmiWidget::updateStatusIndicators() {
    const HmiWidgetModel* shown = _model.get();
    // Nothing is posted before the build or while the model has no command statuses.
    if (!_built || !shown || !shown->commandStatuses())
        return;
    _bloc->add(WidgetUpdateCommandStatus{*shown->commandStatuses()});
}

void HmiWidget::_onBlocState() {
    // The listener first, so the redraw that follows reads what it changed.
    const WidgetBlocState& current = _bloc->state();
    HmiWidgetModel* shown = _model.get();
    if (std::holds_alternative<WidgetNormalState>(current)) {
        if (shown)
            shown->setHighlighted(false);
    } else if (std::holds_alternative<WidgetEditState>(current)) {
        if (shown)
            shown->setHighlighted(true);
    } else if (const auto* updated = std::get_if<WidgetUpdatedState>(&current)) {
        if (shown)
            shown->setValues(updated->values);
        // Updated and UpdateCommandStatus are passing states: posting Normal returns the bloc to
        // Normal.
        _bloc->add(WidgetNormalEvent{});
    } else if (std::holds_alternative<WidgetUpdateCommandStatusState>(current)) {
        _bloc->add(WidgetNormalEvent{});
    }
    emit stateChanged();
    _build();
}

void HmiWidget::_build() {
    // The bloc starts uninitialized, and the first build moves it to Normal. Later builds only
    // redraw.
    if (std::holds_alternative<WidgetUnitializedState>(_bloc->state()))
        _bloc->add(WidgetNormalEvent{});
    _redraw();
}

void HmiWidget::_redraw() {
    // Each bump makes frame and body read the model again.
    ++_revision;
    emit revisionChanged();
}
