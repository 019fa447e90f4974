#pragma once

#include "data/models/hmi_command_status.h"
#include "data/models/hmi_widget_model.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <variant>
#include <vector>

class ComponentData;
struct HmiModel;

// States without operator== are equal to any other of their kind.
struct HmiEditUnitialized {};
// Viewing mode.
struct HmiEditNormalState {};
// Editing mode.
struct HmiEditEditState {};
// A save is running.
struct HmiEditLoading {};
// The HMI saved: its snapshot for "Discard Changes" goes, whichever HMI is shown by now.
struct HmiEditSaveSuccess {
    std::shared_ptr<HmiModel> hmi;

    bool operator==(const HmiEditSaveSuccess&) const = default;
};
// "Error: " and the failure's text.
struct HmiEditSaveError {
    QString message;
};
// Leaving editing mode without saving waits for the user's confirmation.
struct HmiEditVerifyCancelState {};

// The model counts by identity: every drop gets its dialog, even while the last drop's state is current.
struct HmiEditAddWidget {
    std::shared_ptr<HmiWidgetModel> model;

    bool operator==(const HmiEditAddWidget& other) const { return model == other.model; }
};
struct HmiEditAddWidgetDone {
    std::shared_ptr<HmiWidgetModel> model;

    bool operator==(const HmiEditAddWidgetDone& other) const { return model == other.model; }
};

struct HmiRefreshLoadingState {};
struct HmiRefreshLoadingErrorState {
    // The failure's text form.
    QString message;
    // The first failure since the last refresh that succeeded (or since the start).
    bool firstFailure = true;
};

struct HmiOpenWidgetDialogState {
    std::shared_ptr<ComponentData> componentData;
    std::shared_ptr<HmiWidgetModel> widgetModel;
};
struct HmiOpenCommandDialogState {
    std::shared_ptr<ComponentData> componentData;
    std::shared_ptr<HmiWidgetModel> widgetModel;
};

// The command states count by their fields: one widget's state that follows another widget's must still
// reach the listener. Widget ids restart in every HMI, so each also carries the widget model the command
// was sent for: its marks land there, whichever HMI is shown.
struct HmiEditCommandInFlightState {
    qint64 widgetId = 0;
    std::shared_ptr<HmiWidgetModel> widget;

    bool operator==(const HmiEditCommandInFlightState&) const = default;
};
struct HmiEditSendCommandSuccess {
    qint64 widgetId = 0;
    std::vector<qint64> commandIds;
    std::shared_ptr<HmiWidgetModel> widget;

    bool operator==(const HmiEditSendCommandSuccess&) const = default;
};
struct HmiEditSendCommandFailure {
    qint64 widgetId = 0;
    QString errorMessage; // the write's ApiResult message
    std::shared_ptr<HmiWidgetModel> widget;

    bool operator==(const HmiEditSendCommandFailure&) const = default;
};
struct HmiEditUpdateCommandStatusState {
    qint64 widgetId = 0;
    std::vector<qint64> commandIds;
    std::vector<HmiCommandStatus> statuses;
    std::shared_ptr<HmiWidgetModel> widget;

    bool operator==(const HmiEditUpdateCommandStatusState&) const = default;
};

using HmiEditState =
    std::variant<HmiEditUnitialized, HmiEditNormalState, HmiEditEditState, HmiEditLoading, HmiEditSaveSuccess,
                 HmiEditSaveError, HmiEditVerifyCancelState, HmiEditAddWidget, HmiEditAddWidgetDone,
                 HmiRefreshLoadingState, HmiRefreshLoadingErrorState, HmiOpenWidgetDialogState,
                 HmiOpenCommandDialogState, HmiEditCommandInFlightState, HmiEditSendCommandSuccess,
                 HmiEditSendCommandFailure, HmiEditUpdateCommandStatusState>;
