#include "bvxdata/bvxdata.h"
#include "canvas/canvas_context/component_data.h"
#include "core/async/run_detached.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/hmi_model.h"
#include "data/models/hmi_widget_model.h"
#include "hmi_editor_roles.h"
#include "screens/home/hmi_editor_state.h"

#include <QCoreApplication>
#include <QObject>
#include <QQmlEngine>
#include <memory>

namespace {

std::shared_ptr<HmiWidgetModel> widget(qint64 id, const char* type, double x, double y) {
    return HmiWidgetModel::fromData(1, 102, -1, id, 1, x, y, std::vector<TagModel>{},
                                    QStringLiteral("Widget %1").arg(id), QString::fromLatin1(type));
}

} // namespace

// The HMI editor's view tests: an editor over an unsaved HMI of two widgets, whose user holds the
// HMI's roles (module BrenvoxHmiEditorTest, singleton HmiEditorTest).
class HmiEditorTestHelper : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE HmiEditorState* createEditor() {
        reset();
        holdHmiEditorRoles();
        auto hmi = std::make_shared<HmiModel>();
        hmi->name = QStringLiteral("View test");
        hmi->accountId = 1;
        hmi->modifyRoleId = 2;
        hmi->editRoleId = 3;
        hmi->widgets = {widget(1, "led_1", 0, 0), widget(2, "text_box_1", 200, 100)};
        _editor = std::make_unique<HmiEditorState>();
        _editor->configDialog = [](HmiEditBloc&, std::shared_ptr<HmiWidgetModel>,
                                   std::shared_ptr<ComponentData>) -> QCoro::Task<> { co_return; };
        QQmlEngine::setObjectOwnership(_editor.get(), QQmlEngine::CppOwnership);
        runDetached(_editor->loadHmi(hmi), QStringLiteral("HmiEditorTest"));
        return _editor.get();
    }

    // The editor goes after the view made on it, which the test case destroys after its cleanup.
    Q_INVOKABLE void reset() {
        if (_editor)
            _editor.release()->deleteLater();
        bvxdata::clearAll();
    }

private:
    std::unique_ptr<HmiEditorState> _editor;
};

namespace {

void registerHmiEditorTestHelper() {
    qmlRegisterSingletonType<HmiEditorTestHelper>(
        "BrenvoxHmiEditorTest", 1, 0, "HmiEditorTest",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new HmiEditorTestHelper; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerHmiEditorTestHelper)

#include "hmi_editor_test_helper.moc"
