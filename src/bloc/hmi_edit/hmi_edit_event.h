#pragma once

#include "data/models/hmi_command_status.h"
#include "data/models/hmi_model.h"
#include "data/models/hmi_widget_model.h"
#include "data/models/hmi_widget_value_model.h"

#include <QtGlobal>
#include <memory>
#include <variant>
#include <vector>

// The canvas component of a widget; the state holder carries it without reading it.
class ComponentData;

// A widget was dropped on the canvas.
struct HmiEditAddWidgetEvent {
    std::shared_ptr<HmiWidgetModel> model;
};

// The configuration dialog created the dropped widget.
struct HmiEditAddWidgetDoneEvent {
    std::shared_ptr<HmiWidgetModel> model;
};

struct HmiEditNormalEvent {};
struct HmiEditStartEdit {};

struct HmiEditSaveChangesEvent {
    std::shared_ptr<HmiModel> hmi;
};

struct HmiEditCancelEdit {};

// The live refresh of the HMI's values.
struct HmiRefreshRequestEvent {
    std::shared_ptr<HmiModel> hmi;
};

// The "Properties" of a widget on the canvas.
struct HmiOpenWidgetDialogEvent {
    std::shared_ptr<ComponentData> componentData;
    std::shared_ptr<HmiWidgetModel> widgetModel; // the component's dynamic data
};

// The "Change setpoints" of a widget on the canvas.
struct HmiOpenCommandDialogEvent {
    std::shared_ptr<ComponentData> componentData;
    std::shared_ptr<HmiWidgetModel> widgetModel;
};

// The view has opened, or refused, the dialog of the last dialog state.
struct HmiOpenDialogEventComplete {};

// The command dialog's values, sent as it built them.
struct HmiEditSendCommandEvent {
    std::vector<HmiWidgetValueModel> values;
    qint64 widgetId = 0;
    // The widget the command is for; its HMI need not be the one shown when the answers arrive.
    std::shared_ptr<HmiWidgetModel> widget;
};

// Checks the status of the commands just written until they are settled.
struct HmiEditCheckCommandStatusEvent {
    std::vector<qint64> commandIds;
    qint64 widgetId = 0;
    std::shared_ptr<HmiWidgetModel> widget;
};

// One status check's outcome; only HmiEditBloc makes it.
class HmiEditInternalCommandStatusUpdate {
public:
    const std::vector<qint64>& commandIds() const { return _commandIds; }
    qint64 widgetId() const { return _widgetId; }
    // One per command id, in the same order.
    const std::vector<HmiCommandStatus>& statuses() const { return _statuses; }
    const std::shared_ptr<HmiWidgetModel>& widget() const { return _widget; }

private:
    friend class HmiEditBloc;
    HmiEditInternalCommandStatusUpdate(std::vector<qint64> commandIds, qint64 widgetId,
                                       std::vector<HmiCommandStatus> statuses,
                                       std::shared_ptr<HmiWidgetModel> widget)
        : _commandIds(std::move(commandIds)), _widgetId(widgetId), _statuses(std::move(statuses)),
          _widget(std::move(widget)) {}

    std::vector<qint64> _commandIds;
    qint64 _widgetId = 0;
    std::vector<HmiCommandStatus> _statuses;
    std::shared_ptr<HmiWidgetModel> _widget;
};

// In the order in which the handlers are registered.
using HmiEditEvent =
    std::variant<HmiEditAddWidgetEvent, HmiEditAddWidgetDoneEvent, HmiEditNormalEvent, HmiEditStartEdit,
                 HmiEditSaveChangesEvent, HmiEditCancelEdit, HmiRefreshRequestEvent, HmiOpenWidgetDialogEvent,
                 HmiOpenCommandDialogEvent, HmiOpenDialogEventComplete, HmiEditSendCommandEvent,
                 HmiEditCheckCommandStatusEvent, HmiEditInternalCommandStatusUpdate>;
