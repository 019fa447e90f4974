#include "hmi_editor_layout_test_helper.h"
#include "hmi_editor_roles.h"

#include "bloc/hmi_edit/hmi_edit_bloc.h"
#include "bloc/hmi_edit/hmi_edit_event.h"
#include "bvxdata/bvxdata.h"
#include "canvas/canvas_context/component_data.h"
#include "core/async/run_detached.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/hmi_model.h"
#include "data/models/hmi_widget_model.h"
#include "screens/home/hmi_editor_state.h"
#include "standin_server.h"
#include "support/standin_answers.h"

#include <QObject>
#include <QQmlEngine>
#include <memory>

namespace {

constexpr qint64 hmiId = 4242;

std::shared_ptr<HmiWidgetModel> widget(qint64 id, const char* type, double x, double y) {
    return HmiWidgetModel::fromData(1, hmiId, -1, id, 1, x, y, std::vector<TagModel>{},
                                    QStringLiteral("Widget %1").arg(id), QString::fromLatin1(type));
}

} // namespace

// An editor over a saved HMI of two widgets, whose user holds the HMI's roles; the stand-in can hold
// its refresh and its save for a while, and the widget dialogs a drop asks for are counted.
class HmiEditorLayoutTestHelper : public QObject {
    Q_OBJECT
    Q_PROPERTY(int addWidgetAsks READ addWidgetAsks NOTIFY addWidgetAsksChanged)

public:
    explicit HmiEditorLayoutTestHelper(StandinServer& standin) : _standin(standin) {}

    Q_INVOKABLE HmiEditorState* createEditor() {
        reset();
        holdHmiEditorRoles();
        auto hmi = std::make_shared<HmiModel>();
        hmi->id = hmiId;
        hmi->name = QStringLiteral("Layout test");
        hmi->accountId = 1;
        hmi->modifyRoleId = 2;
        hmi->editRoleId = 3;
        hmi->widgets = {widget(1, "radial_gauge_1", 0, 0), widget(2, "text_box_1", 400, 200)};
        _editor = std::make_unique<HmiEditorState>();
        _editor->configDialog = [this](HmiEditBloc&, std::shared_ptr<HmiWidgetModel> model,
                                       std::shared_ptr<ComponentData> component) -> QCoro::Task<> {
            if (model && !component) {
                ++_addWidgetAsks;
                emit addWidgetAsksChanged();
            }
            co_return;
        };
        QQmlEngine::setObjectOwnership(_editor.get(), QQmlEngine::CppOwnership);
        runDetached(_editor->loadHmi(hmi), QStringLiteral("HmiEditorLayoutTest"));
        return _editor.get();
    }

    // A refresh of the HMI shown whose values come after the delay.
    Q_INVOKABLE void holdRefresh(int delayMs) {
        _standin.setAnswer("GET", QStringLiteral("mobile/hmi/%1/values").arg(hmiId),
                           jsonAnswer(200, "[]", delayMs));
        if (_editor)
            _editor->editBloc().add(HmiRefreshRequestEvent{_editor->hmi()});
    }

    // The next save of the HMI is answered after the delay.
    Q_INVOKABLE void holdSave(int delayMs) {
        _standin.setAnswer("PUT", QStringLiteral("hmi/%1").arg(hmiId), answer(200, QByteArray(), delayMs));
    }

    int addWidgetAsks() const { return _addWidgetAsks; }

    // The editor goes after the view made on it, which the test case destroys after its cleanup.
    Q_INVOKABLE void reset() {
        if (_editor)
            _editor.release()->deleteLater();
        _addWidgetAsks = 0;
        emit addWidgetAsksChanged();
        bvxdata::clearAll();
    }

signals:
    void addWidgetAsksChanged();

private:
    StandinServer& _standin;
    std::unique_ptr<HmiEditorState> _editor;
    int _addWidgetAsks = 0;
};

void registerHmiEditorLayoutTestHelper(StandinServer& standin) {
    qmlRegisterSingletonType<HmiEditorLayoutTestHelper>(
        "BrenvoxHmiEditorLayoutTest", 1, 0, "HmiEditorLayoutTest",
        [&standin](QQmlEngine*, QJSEngine*) -> QObject* { return new HmiEditorLayoutTestHelper(standin); });
}

#include "hmi_editor_layout_test_helper.moc"
