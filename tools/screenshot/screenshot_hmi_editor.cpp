/*
 * Drives the home page's HMI editor for the screenshot tool. The editor state is reached through
 * the QML item named hmiEditor's editorState property, and editing mode is started at once. The
 * chosen step then runs once from a single-shot timer. The timer is parented to the editor and the
 * lambda checks a QPointer, so the step is dropped if the editor goes away first.
 */
#include "screenshot_hmi_editor.h"

#include "bloc/hmi_edit/hmi_edit_bloc.h"
#include "canvas/canvas_context/canvas_model.h"
#include "canvas/canvas_context/component_data.h"
#include "canvas/canvas_context/diagram_editor_context.h"
#include "data/models/hmi_model.h"
#include "screens/home/hmi_editor_state.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>

namespace {

// After editing mode is granted.
constexpr int editingSettlesMs = 300;

// Opens the properties dialog of the first component of the given type, in canvas order, by
// posting the open-dialog event with that component and its dynamic data to the editor's bloc.
// Nothing happens when no component matches.
void openPropertiesOfFirst(HmiEditorState& editor, const QString& type) {
    for (const std::shared_ptr<ComponentData>& component :
         editor.diagramEditorContext()->canvasModel()->components()) {
        if (component->type() == type) {
            editor.editBloc().add(HmiOpenWidgetDialogEvent{component, component->dynamicData()});
            return;
        }
    }
}

} // namespace

bool runHmiEditorScreenshotAction(QQuickWindow* window, const QString& action) {
    static const QStringList actions{QStringLiteral("edit"), QStringLiteral("toolbox"),
                                     QStringLiteral("save"), QStringLiteral("pumpDialog"),
                                     QStringLiteral("ledDialog")};
    // Unknown actions and missing windows return false without touching the editor, so other
    // handlers can take the action.
    if (!window || !actions.contains(action))
        return false;
    QQuickItem* view = window->findChild<QQuickItem*>(QStringLiteral("hmiEditor"));
    const QPointer<HmiEditorState> editor =
        view ? view->property("editorState").value<HmiEditorState*>() : nullptr;
    if (!editor)
        return false;
    editor->startEdit();
    // A toast lives 5 s: the save waits until shortly before the picture (a third of the delay after
    // the actions run).
    const int pictureInMs = qEnvironmentVariableIntValue("BRENVOX_SCREENSHOT_DELAY_MS") / 3;
    // With the default 3000 ms delay the picture is 1000 ms away: 1000 - 2500 is negative, so the
    // save runs after 300 ms. A 9000 ms delay gives 3000 - 2500 = 500 ms. An unset variable reads
    // 0 and also gives 300 ms.
    const int stepInMs =
        action == QLatin1String("save") ? std::max(editingSettlesMs, pictureInMs - 2500) : editingSettlesMs;
    QTimer::singleShot(stepInMs, editor, [editor, action] {
        if (!editor)
            return;
        // "edit" matches no branch: startEdit above is all it needs.
        if (action == QLatin1String("toolbox"))
            editor->openToolbox();
        else if (action == QLatin1String("save"))
            editor->save();
        else if (action == QLatin1String("pumpDialog"))
            openPropertiesOfFirst(*editor, QStringLiteral("pump_controller_1"));
        else if (action == QLatin1String("ledDialog"))
            openPropertiesOfFirst(*editor, QStringLiteral("led_1"));
    });
    return true;
}
