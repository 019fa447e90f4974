// Test-only C++ for the diagram canvas's view tests (module BrenvoxCanvasTest, singleton CanvasTest); it
// registers itself when the application starts.
#include "canvas/abstraction_layer/rw/canvas_reader.h"
#include "canvas/abstraction_layer/rw/canvas_writer.h"
#include "canvas/canvas_context/diagram_editor_context.h"
#include "data/models/hmi_widget_model.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QSet>
#include <QUrl>
#include <map>

#include "canvas/recording_policy_set.h"

namespace {

// Builds a local-file URL for a QML file in the directory named by the QUICK_TEST_SOURCE_DIR
// macro, so the views load the test sources in place.
QUrl testComponent(const char* file) {
    return QUrl::fromLocalFile(QStringLiteral(QUICK_TEST_SOURCE_DIR "/") + QLatin1String(file));
}

// The tests' policy set: a body that shows the component's id, a red dashed highlight over the
// components it was told to highlight, and the canvas colour of the editor.
class CanvasViewTestPolicySet : public RecordingPolicySet {
public:
    // Ids of the components that get the highlight overlay; CanvasTestHelper::highlight fills it,
    // and it is only ever added to.
    QSet<QString> highlighted;

    void initializeDiagramEditor() override {
        RecordingPolicySet::initializeDiagramEditor();
        // Runs after the recording base's own setup, then sets the editor's canvas colour.
        canvasWriter().stateWriter.setCanvasColor(QColor(0xFF303030));
    }

    CanvasView showComponentBody(const std::shared_ptr<ComponentData>& component) override {
        return CanvasView(testComponent("CanvasTestBody.qml"),
                          {{QStringLiteral("component"), QVariant::fromValue(component.get())}});
    }

    CanvasView
    showCustomWidgetWithComponentDataOver(QObject*,
                                          const std::shared_ptr<ComponentData>& component) override {
        // A component not in highlighted gets an empty view, so no overlay is drawn for it.
        if (!highlighted.contains(component->id()))
            return {};
        const auto& state = canvasReader().stateReader;
        // The overlay reaches 2 canvas units past each side: a component at (10, 20) of size 30×10
        // at scale 2 gets its corner from (8, 18) converted to canvas coordinates and a size of
        // (34, 14) × 2 = 68×28.
        const QPointF corner = state.toCanvasCoordinates(component->position() - QPointF(2, 2));
        const QSizeF size = (component->size() + QSizeF(4, 4)) * state.scale();
        return CanvasView(testComponent("CanvasTestHighlight.qml"),
                          {{QStringLiteral("x"), corner.x()},
                           {QStringLiteral("y"), corner.y()},
                           {QStringLiteral("width"), size.width()},
                           {QStringLiteral("height"), size.height()}});
    }
};

class CanvasTestHelper : public QObject {
    Q_OBJECT
    // Where the scene test saves its picture; empty saves none.
    Q_PROPERTY(QString screenshotPath READ screenshotPath CONSTANT)

public:
    QString screenshotPath() const { return qEnvironmentVariable("BRENVOX_CANVAS_SCREENSHOT"); }

    // Every context made so far is gone.
    Q_INVOKABLE void reset() {
        // Deletes each context this helper made; clearing the map then drops the policy sets it
        // held.
        for (auto& [context, policies] : _contexts)
            delete context;
        _contexts.clear();
    }

    Q_INVOKABLE DiagramEditorContext* createContext() {
        auto policies = std::make_shared<CanvasViewTestPolicySet>();
        // Parented to the helper, so a context not removed by reset goes when the helper does.
        auto* context = new DiagramEditorContext(policies, this);
        // Contexts are looked up by their raw pointer; map::at in highlight, calls and clearCalls
        // throws for a context that createContext did not make, or one already deleted by reset.
        _contexts.emplace(context, policies);
        return context;
    }

    Q_INVOKABLE void addComponent(DiagramEditorContext* context, const QString& id, double x, double y,
                                  double width, double height) {
        // Both size arguments get the same width and height; the widget model is a fresh default
        // one with the type text "text_box_1".
        context->canvasModel()->addComponent(std::make_shared<ComponentData>(
            std::make_shared<HmiWidgetModel>(), QSizeF(width, height), QSizeF(width, height),
            QStringLiteral("text_box_1"), id, QPointF(x, y)));
    }

    Q_INVOKABLE void removeComponent(DiagramEditorContext* context, const QString& id) {
        context->canvasWriter().modelWriter.removeComponent(id);
    }

    // By a screen offset, as a drag does.
    Q_INVOKABLE void moveComponent(DiagramEditorContext* context, const QString& id, double dx, double dy) {
        context->canvasWriter().modelWriter.moveComponent(id, {dx, dy});
    }

    // Pan and zoom, announced.
    Q_INVOKABLE void setView(DiagramEditorContext* context, double x, double y, double scale) {
        auto& writer = context->canvasWriter().stateWriter;
        writer.setPosition({x, y});
        writer.setScale(scale);
        // setPosition and setScale change the state; updateCanvas is the step that announces it,
        // so position() and scale() can show a change that no view has heard of yet.
        writer.updateCanvas();
    }

    Q_INVOKABLE void highlight(DiagramEditorContext* context, const QString& id) {
        _contexts.at(context)->highlighted.insert(id);
        // Asks for the component to be redrawn so the new highlight entry takes effect at once.
        context->canvasWriter().modelWriter.updateComponent(id);
    }

    Q_INVOKABLE QStringList calls(DiagramEditorContext* context) const {
        // The calls recorded by the RecordingPolicySet base for this context.
        return _contexts.at(context)->calls;
    }
    Q_INVOKABLE void clearCalls(DiagramEditorContext* context) { _contexts.at(context)->calls.clear(); }

    // The state as it is, announced or not.
    Q_INVOKABLE QPointF position(DiagramEditorContext* context) const {
        return context->canvasState()->position();
    }
    Q_INVOKABLE double scale(DiagramEditorContext* context) const { return context->canvasState()->scale(); }

private:
    std::map<DiagramEditorContext*, std::shared_ptr<CanvasViewTestPolicySet>> _contexts;
};

void registerCanvasTestHelper() {
    qmlRegisterSingletonType<CanvasTestHelper>(
        "BrenvoxCanvasTest", 1, 0, "CanvasTest",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new CanvasTestHelper; });
}

} // namespace

// Registers the singleton at application start, so no header or explicit register call is needed.
Q_COREAPP_STARTUP_FUNCTION(registerCanvasTestHelper)

#include "canvas_test_helper.moc"
