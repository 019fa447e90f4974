#pragma once

#include <QCoro/QCoroTask>
#include <memory>

class ComponentData;
class HmiEditBloc;
class HmiWidgetModel;

// Edits one widget's title, device and tags (and an LED's bitmask, inversion and type) on working copies;
// the widget model changes only on "Create" or "Save". Without a component the widget is new: "Create"
// posts HmiEditAddWidgetDoneEvent, "Cancel" HmiEditStartEdit. With one, "Save" makes the component
// notify so the canvas redraws it. Modal, not dismissible; shows the dialog and returns at once.
QCoro::Task<> showWidgetConfigComponentDialog(HmiEditBloc& bloc, std::shared_ptr<HmiWidgetModel> widget,
                                              std::shared_ptr<ComponentData> component);
