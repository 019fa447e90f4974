// Test-only C++ for the HMI policy and toolbox view tests (module BrenvoxHmiPoliciesTest, singleton
// HmiPoliciesTest): canvases loaded as the editor loads them, and what the tests read back.
#include "canvas/abstraction_layer/rw/canvas_reader.h"
#include "canvas/abstraction_layer/rw/canvas_writer.h"
#include "canvas/canvas_context/diagram_editor_context.h"
#include "data/models/hmi_model.h"
#include "data/models/hmi_widget_model.h"
#include "data/models/hmi_widget_view.h"
#include "services/secure_storage_service.h"
#include "widgets/hmi/policies/hmi_policy_set.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QQmlEngine>
#include <map>

namespace {

// Bookkeeping for each context: the policy set it was built on, the HMI model it edits, and the
// widgets the widget stream reported as added, kept in the order they arrived.
struct Loaded {
    std::shared_ptr<HmiPolicySet> policies;
    std::shared_ptr<HmiModel> hmi;
    std::vector<std::shared_ptr<HmiWidgetModel>> dropped;
};

// Each context from createContext has the helper as its QObject parent and is a key here until
// reset deletes it. Every lookup except actions uses at, so a context not made here throws.
class HmiPoliciesTestHelper : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screenshotFolder READ screenshotFolder CONSTANT)

public:
    // Empty when the environment variable is unset.
    QString screenshotFolder() const { return qEnvironmentVariable("BRENVOX_WIDGET_SCREENSHOTS"); }
    Q_INVOKABLE QString screenshotPath(const QString& name) const {
        // The folder is created on every call, so the returned path can be written at once;
        // "gauge" gives the folder's gauge.png.
        QDir().mkpath(screenshotFolder());
        return QDir(screenshotFolder()).filePath(name + QStringLiteral(".png"));
    }

    Q_INVOKABLE void reset() {
        // The subscription is cut before the context goes, so the stream's signal no longer
        // reaches the lambda that points into this entry's drop list.
        for (auto& [context, loaded] : _contexts) {
            QObject::disconnect(loaded.hmi->widgetSubscription);
            delete context;
        }
        _contexts.clear();
    }

    // An editor's canvas with an HMI whose widgets go in as the editor loads them; drops are collected.
    Q_INVOKABLE DiagramEditorContext* createContext() {
        auto policies = std::make_shared<HmiPolicySet>();
        auto* context = new DiagramEditorContext(policies, this);
        // operator[] inserts a fresh entry for the new pointer.
        Loaded& entry = _contexts[context];
        entry.policies = policies;
        entry.hmi = std::make_shared<HmiModel>();
        policies->hmiModel = entry.hmi;
        // Points into the map node; std::map nodes stay in place when other entries are inserted,
        // so the pointer holds until reset erases the entry.
        auto* list = &entry.dropped;
        entry.hmi->setStream(&policies->hmiWidgetStream(), &HmiWidgetStream::widgetAdded,
                             [list](std::shared_ptr<HmiWidgetModel> widget) { list->push_back(widget); });
        return context;
    }

    // None for a context not made here (a binding that runs before the context is set).
    Q_INVOKABLE HmiPolicyActions* actions(DiagramEditorContext* context) const {
        const auto found = _contexts.find(context);
        // Returns null instead of throwing, unlike the lookups that use at.
        return found == _contexts.end() ? nullptr : found->second.policies->actions();
    }
    Q_INVOKABLE void setEditing(DiagramEditorContext* context, bool editing) {
        _contexts.at(context).policies->isEditing = editing;
    }

    // writeable: true, false or undefined (missing); values: live values already pushed.
    Q_INVOKABLE void addWidget(DiagramEditorContext* context, const QString& id, const QString& type,
                               double x, double y, const QVariant& writeable = QVariant(),
                               bool withValues = false) {
        auto model = std::make_shared<HmiWidgetModel>();
        model->type = type;
        model->title = QStringLiteral("Widget ") + id;
        model->xPos = x;
        model->yPos = y;
        model->deviceId = 3;
        // One tag on channel 1 in psi; withValues and liveUpdate both write to channel 1.
        model->tags = std::vector<TagModel>(1);
        (*model->tags)[0].channelId = 1;
        (*model->tags)[0].units = QStringLiteral("psi");
        // Only a real bool sets writeable; an undefined argument arrives as an invalid QVariant
        // and leaves the field unset.
        if (writeable.typeId() == QMetaType::Bool)
            model->writeable = writeable.toBool();
        if (withValues) {
            HmiWidgetValueModel value;
            value.channelId = 1;
            value.value = 42.5;
            model->setValues({value});
        }
        // The model joins the HMI's list before its canvas component is made, and hmiWidgetCount
        // counts that list.
        _contexts.at(context).hmi->widgets.push_back(model);
        // The size for the type is passed for both size arguments of the component.
        const QSizeF size = HmiCommonPolicy::getWidgetSizeByType(type);
        context->canvasModel()->addComponent(
            std::make_shared<ComponentData>(model, size, size, type, id, QPointF(x, y)));
    }

    // A live refresh of the widget, through its wrapper as the editor pushes it.
    Q_INVOKABLE bool liveUpdate(DiagramEditorContext* context, const QString& id) const {
        // False when no component has the id or its widget has no view wrapper, so a test can tell
        // a missed push from a made one.
        const auto component = context->canvasModel()->getComponent(id);
        HmiWidgetView* view = component ? HmiWidgetView::of(component->dynamicData()->hmiWidget()) : nullptr;
        if (!view)
            return false;
        HmiWidgetValueModel value;
        value.channelId = 1;
        // 7.0 differs from the 42.5 that withValues sets, so the refresh is visible.
        value.value = 7.0;
        view->pushUpdate({value});
        return true;
    }

    Q_INVOKABLE bool highlighted(DiagramEditorContext* context, const QString& id) const {
        const auto component = context->canvasModel()->getComponent(id);
        // A highlight that was never set reads as false.
        return component && component->dynamicData()->highlighted().value_or(false);
    }
    Q_INVOKABLE int componentCount(DiagramEditorContext* context) const {
        return int(context->canvasModel()->components().size());
    }
    Q_INVOKABLE int hmiWidgetCount(DiagramEditorContext* context) const {
        return int(_contexts.at(context).hmi->widgets.size());
    }

    Q_INVOKABLE void setView(DiagramEditorContext* context, double x, double y, double scale) {
        // Position and scale are written first, then updateCanvas applies them; position and scale
        // read the canvas state back.
        auto& writer = context->canvasWriter().stateWriter;
        writer.setPosition({x, y});
        writer.setScale(scale);
        writer.updateCanvas();
    }
    Q_INVOKABLE QPointF position(DiagramEditorContext* context) const {
        return context->canvasState()->position();
    }
    Q_INVOKABLE double scale(DiagramEditorContext* context) const { return context->canvasState()->scale(); }

    Q_INVOKABLE int droppedCount(DiagramEditorContext* context) const {
        return int(_contexts.at(context).dropped.size());
    }
    Q_INVOKABLE QVariantMap dropped(DiagramEditorContext* context, int index) const {
        // Uses at on both the map and the vector, so an unknown context or an out-of-range index
        // throws.
        const auto& model = _contexts.at(context).dropped.at(size_t(index));
        // Unset fields come back as -1 for coordinates, -2 for ids and empty text, so a test can
        // tell a missing value from zero.
        return {{QStringLiteral("x"), model->xPos.value_or(-1)},
                {QStringLiteral("y"), model->yPos.value_or(-1)},
                {QStringLiteral("type"), model->type.value_or(QString())},
                {QStringLiteral("title"), model->title.value_or(QString())},
                {QStringLiteral("accountId"), model->accountId.value_or(-2)},
                {QStringLiteral("hmiId"), model->hmiId.value_or(-2)}};
    }

    Q_INVOKABLE void storeAccountId(int id) const {
        // Blocks until the secure storage write has finished.
        QCoro::waitFor(SecureStorageService::instance().saveAccountId(id));
    }

private:
    std::map<DiagramEditorContext*, Loaded> _contexts;
};

void registerHmiPoliciesTestHelper() {
    qmlRegisterSingletonType<HmiPoliciesTestHelper>(
        "BrenvoxHmiPoliciesTest", 1, 0, "HmiPoliciesTest",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new HmiPoliciesTestHelper; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerHmiPoliciesTestHelper)

#include "hmi_policies_test_helper.moc"
