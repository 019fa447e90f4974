/*
 * Turns each of the four events straight into its state, with no other logic; only the update
 * state carries data, the values copied from the event.
 */
#include "bloc/widget/widget_bloc.h"

WidgetBloc::WidgetBloc(QObject* parent) : Bloc(WidgetUnitializedState{}, parent) {
    on(&WidgetBloc::_onUpdate);
    on(&WidgetBloc::_onNormal);
    on(&WidgetBloc::_onEdit);
    on(&WidgetBloc::_onUpdateCommandStatus);
}

QCoro::Task<> WidgetBloc::_onUpdate(const WidgetUpdateEvent& event) {
    emitState(WidgetUpdatedState{event.values});
    co_return;
}

QCoro::Task<> WidgetBloc::_onNormal(const WidgetNormalEvent&) {
    emitState(WidgetNormalState{});
    co_return;
}

QCoro::Task<> WidgetBloc::_onEdit(const WidgetEditEvent&) {
    emitState(WidgetEditState{});
    co_return;
}

// The event's statuses are not passed on; the state only signals the change.
QCoro::Task<> WidgetBloc::_onUpdateCommandStatus(const WidgetUpdateCommandStatus&) {
    emitState(WidgetUpdateCommandStatusState{});
    co_return;
}
