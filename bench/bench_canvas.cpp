// Frame time of the diagram canvas under pan and wheel zoom, offscreen: 100 pan updates and 100 wheel
// steps, each followed by a synchronous render (grabWindow()), on a canvas of 200 components whose bodies
// weigh about an HMI widget (a panel, two texts, a Shape arc), against the same on the empty canvas. The
// two ratios printed at the end should stay within 2. A second run does the same with the HMI editor's policy
// set and 200 real HMI widgets (radial gauges with live values), printed beside the first.
//
// grabWindow() renders without the animation step of a frame, so each step emits the window's
// afterAnimating() itself first, as the frame would: that is when the canvas publishes its transform.
#include "canvas/abstraction_layer/policy/canvas_control_policy.h"
#include "canvas/abstraction_layer/policy/policy_set.h"
#include "canvas/canvas_context/diagram_editor_context.h"
#include "canvas/widget/diagram_editor_canvas_controller.h"
#include "data/models/hmi_widget_model.h"
#include "widgets/hmi/policies/hmi_policy_set.h"

#include "bench_timing.h"
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(BrenvoxPlugin)

namespace {

using bench::Clock;
using bench::millisecondsSince;

constexpr int steps = 100;
constexpr int componentCount = 200;

const char* bodyQml = R"(import QtQuick
import QtQuick.Shapes

Rectangle {
    property var component
    color: "#37474f"
    radius: 8
    border.color: "#90a4ae"
    Text { x: 8; y: 6; text: "Pump station 3"; color: "white"; font.pixelSize: 14 }
    Text { x: 8; anchors.bottom: parent.bottom; text: "42.5 psi"; color: "#ffcc80"; font.pixelSize: 18 }
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: "#4caf50"
            strokeWidth: 6
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: 75; centerY: 60; radiusX: 36; radiusY: 36
                startAngle: 135; sweepAngle: 200
            }
        }
    }
}
)";

class BenchPolicySet : public PolicySet, public CanvasControlPolicy {
public:
    QUrl body;
    CanvasView showComponentBody(const std::shared_ptr<ComponentData>& component) override {
        return CanvasView(body, {{QStringLiteral("component"), QVariant::fromValue(component.get())}});
    }
};

// A radial gauge as the service gives it, with a live value already pushed.
std::shared_ptr<HmiWidgetModel> gaugeModel(int index) {
    auto model = std::make_shared<HmiWidgetModel>();
    model->type = QStringLiteral("radial_gauge_1");
    model->title = QStringLiteral("Pump station %1").arg(index);
    model->writeable = index % 2 == 0;
    TagModel tag;
    tag.channelId = 1;
    tag.rangeMin = 0;
    tag.rangeMax = 100;
    tag.goodRangeMin = 20;
    tag.goodRangeMax = 80;
    tag.units = QStringLiteral("psi");
    model->tags = std::vector<TagModel>{tag};
    HmiWidgetValueModel value;
    value.channelId = 1;
    value.value = 42.5;
    model->setValues({value});
    return model;
}

struct Scene {
    std::shared_ptr<PolicySet> policies;
    DiagramEditorContext context;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> editor;
    DiagramEditorCanvasController* controller = nullptr;

    // Real HMI widgets on the HMI policy set; otherwise the stand-in bodies.
    Scene(QQmlEngine& engine, std::shared_ptr<PolicySet> policySet, int components, bool hmiWidgets)
        : policies(std::move(policySet)), context(policies) {
        for (int index = 0; index < components; ++index)
            context.canvasModel()->addComponent(std::make_shared<ComponentData>(
                hmiWidgets ? gaugeModel(index) : std::make_shared<HmiWidgetModel>(), QSizeF(150, 120),
                QSizeF(150, 120), QStringLiteral("radial_gauge_1"), QString::number(index),
                QPointF(index % 20 * 160.0, index / 20 * 130.0)));
        auto& state = *context.canvasState();
        state.setScale(0.45);
        state.notifyListeners();

        window.resize(1280, 800);
        window.show();
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Brenvox\nDiagramEditor {}\n", QUrl());
        editor.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{QStringLiteral("context"), QVariant::fromValue(&context)}})));
        if (!editor)
            qFatal("%s", qPrintable(component.errorString()));
        editor->setParentItem(window.contentItem());
        editor->setSize(window.size());
        controller = editor->findChild<DiagramEditorCanvasController*>();
        frame();
    }

    // Time spent in the canvas's own work (the step and the frame's animation step) and in rendering.
    double workMilliseconds = 0.0;
    double renderMilliseconds = 0.0;

    void frame() {
        emit window.afterAnimating();
        const auto rendering = Clock::now();
        window.grabWindow();
        renderMilliseconds += millisecondsSince(rendering);
    }

    template <class Step> double timedSteps(Step step) {
        workMilliseconds = renderMilliseconds = 0.0;
        const auto began = Clock::now();
        for (int index = 1; index <= steps; ++index) {
            step(index);
            frame();
        }
        const double total = millisecondsSince(began);
        workMilliseconds = total - renderMilliseconds;
        return total / steps;
    }

    double panFrames() {
        const QPointF start(600, 400);
        policies->onCanvasScaleStart({start, start});
        const double mean = timedSteps([&](int step) {
            const QPointF focal = start + QPointF(step % 20, step % 13);
            policies->onCanvasScaleUpdate({focal, focal, 1.0});
        });
        policies->onCanvasScaleEnd({});
        frame();
        return mean;
    }

    double wheelFrames() {
        return timedSteps([&](int step) {
            controller->canvasScroll({640, 400}, {0, step % 2 ? -120 : 120}, {});
        });
    }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTemporaryDir folder;
    const QString bodyFile = folder.filePath(QStringLiteral("BenchBody.qml"));
    QFile file(bodyFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(bodyQml) < 0)
        qFatal("cannot write the body component");
    file.close();
    const QUrl body = QUrl::fromLocalFile(bodyFile);

    QQmlEngine engine;
    const auto standIn = [&body] {
        auto policies = std::make_shared<BenchPolicySet>();
        policies->body = body;
        return policies;
    };
    Scene empty(engine, standIn(), 0, false);
    Scene full(engine, standIn(), componentCount, false);
    Scene hmiEmpty(engine, std::make_shared<HmiPolicySet>(), 0, true);
    Scene hmiFull(engine, std::make_shared<HmiPolicySet>(), componentCount, true);
    std::printf("renderer: %s\n", qPrintable(QQuickWindow::sceneGraphBackend()));

    // In turn, several rounds, so that a change in machine load falls on both alike.
    std::vector<double> emptyPan, fullPan, emptyWheel, fullWheel;
    std::vector<double> hmiEmptyPan, hmiFullPan, hmiEmptyWheel, hmiFullWheel;
    double fullPanWork = 0.0, fullWheelWork = 0.0;
    for (int round = 0; round < 5; ++round) {
        hmiEmptyPan.push_back(hmiEmpty.panFrames());
        hmiFullPan.push_back(hmiFull.panFrames());
        hmiEmptyWheel.push_back(hmiEmpty.wheelFrames());
        hmiFullWheel.push_back(hmiFull.wheelFrames());
        emptyPan.push_back(empty.panFrames());
        fullPan.push_back(full.panFrames());
        fullPanWork += full.workMilliseconds / steps / 5;
        emptyWheel.push_back(empty.wheelFrames());
        fullWheel.push_back(full.wheelFrames());
        fullWheelWork += full.workMilliseconds / steps / 5;
    }
    const double panEmpty = bench::median(emptyPan), panFull = bench::median(fullPan);
    const double wheelEmpty = bench::median(emptyWheel), wheelFull = bench::median(fullWheel);
    std::printf("pan update + frame: empty %.3f ms, %d components %.3f ms\n", panEmpty, componentCount,
                panFull);
    std::printf("wheel step + frame: empty %.3f ms, %d components %.3f ms\n", wheelEmpty, componentCount,
                wheelFull);
    std::printf("of which the canvas's own work with %d components: pan %.3f ms, wheel %.3f ms\n",
                componentCount, fullPanWork, fullWheelWork);
    std::printf("ratios (target within 2.00): pan %.2f, wheel %.2f\n", panFull / panEmpty,
                wheelFull / wheelEmpty);
    const double hmiPanEmpty = bench::median(hmiEmptyPan), hmiPanFull = bench::median(hmiFullPan);
    const double hmiWheelEmpty = bench::median(hmiEmptyWheel), hmiWheelFull = bench::median(hmiFullWheel);
    std::printf("HMI policy set, %d HMI widgets: pan %.3f ms (empty %.3f), wheel %.3f ms (empty %.3f)\n",
                componentCount, hmiPanFull, hmiPanEmpty, hmiWheelFull, hmiWheelEmpty);
    std::printf("ratios beside the first run: pan %.2f (%.2f), wheel %.2f (%.2f)\n", hmiPanFull / hmiPanEmpty,
                panFull / panEmpty, hmiWheelFull / hmiWheelEmpty, wheelFull / wheelEmpty);
    return 0;
}
