#pragma once

#include "bloc/widget/widget_event.h"
#include "bloc/widget/widget_state.h"
#include "core/bloc/bloc.h"

// The state of one widget shown on an HMI canvas: selected or not, and the passing update states that
// make its view redraw.
class WidgetBloc : public Bloc<WidgetEvent, WidgetBlocState> {
public:
    explicit WidgetBloc(QObject* parent = nullptr);

private:
    QCoro::Task<> _onUpdate(const WidgetUpdateEvent& event);
    QCoro::Task<> _onNormal(const WidgetNormalEvent& event);
    QCoro::Task<> _onEdit(const WidgetEditEvent& event);
    QCoro::Task<> _onUpdateCommandStatus(const WidgetUpdateCommandStatus& event);
};
