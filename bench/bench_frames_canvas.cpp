// Frame times of the HMI canvas under a scripted pan and zoom, read from the window's frame swaps, on the
// big demo account's HMI of 200 widgets of every kind (live values shown, tank graphs with their 24-hour
// trend from a stand-in on loopback) beside the same gestures on an empty canvas. Meant for a Release build
// under Xvfb:
//     xvfb-run -a -s "-screen 0 1600x1000x24" build-release/bench/bench_frames_canvas
// The gestures are real mouse events sent to the window: a pan that starts on the background (drawn under
// one transform while it runs), a pan that starts on a widget (the canvas redrawn at each move) and mouse
// wheel steps in and out about the pointer. The HMI is shown as the editor shows it after zoom to fit.
// The ratio of the mean frame times over the whole script is printed at the end: target at most 1.5.
#include "canvas/canvas_context/component_data.h"
#include "canvas/canvas_context/diagram_editor_context.h"
#include "core/ui/application_fonts.h"
#include "data/api/brenvox_api_client.h"
#include "standin_server.h"
#include "widgets/hmi/policies/hmi_policy_set.h"

#include "bench_figure.h"
#include "bench_hmi_layout.h"
#include "frame_swaps.h"
#include <QApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QWheelEvent>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

Q_IMPORT_QML_PLUGIN(BrenvoxPlugin)

namespace {

constexpr int movesPerPan = 60;
constexpr int wheelSteps = 60;
const QSize windowSize(1280, 800);
constexpr double ratioLimit = 1.5;

// The tank graphs' 24-hour trend: a sample every 15 minutes.
StandinAnswer tankTrend() {
    nlohmann::ordered_json samples = nlohmann::ordered_json::array();
    const QDateTime now = QDateTime::currentDateTime();
    for (int step = 96; step >= 0; --step) {
        HmiWidgetValueModel sample;
        sample.value = 15.0 + 5.0 * std::sin(step * 0.2);
        sample.timestamp = now.addSecs(-qint64(step) * 900);
        sample.channelId = 1;
        samples.push_back(sample.toJson());
    }
    return {200, QByteArray::fromStdString(samples.dump())};
}

class CanvasScene {
public:
    CanvasScene(QQmlEngine& engine, const bench::BenchHmi* hmi) : _context(_policies), _swaps(_window) {
        if (hmi) {
            _policies->hmiModel = hmi->hmi;
            int index = 0;
            for (const std::shared_ptr<HmiWidgetModel>& widget : hmi->hmi->widgets) {
                const QString type = widget->type.value_or(QString());
                const QSizeF size = HmiCommonPolicy::getWidgetSizeByType(type);
                _context.canvasModel()->addComponent(std::make_shared<ComponentData>(
                    widget, size, size, type, QString::number(index++),
                    QPointF(widget->xPos.value_or(0), widget->yPos.value_or(0))));
            }
            _origin = hmi->origin;
            _contentWidth = hmi->contentWidth;
            _contentHeight = hmi->contentHeight;
        }
        _window.resize(windowSize);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Brenvox\nDiagramEditor {}\n", QUrl());
        _editor.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{QStringLiteral("context"), QVariant::fromValue(&_context)}})));
        if (!_editor)
            bench::failBench(qPrintable(component.errorString()));
        _editor->setParentItem(_window.contentItem());
        _editor->setSize(_window.size());
        _window.show();
        fitToScreen();
    }

    QQuickWindow& window() { return _window; }

    // As the editor's zoom to fit does for the window's size (an empty canvas keeps scale 1).
    void fitToScreen() {
        CanvasState& state = *_context.canvasState();
        double scale = 1.0;
        if (_contentWidth > 0.0) {
            const double widthRatio = (windowSize.width() - 40.0) / _contentWidth;
            const double heightRatio = (windowSize.height() - 40.0) / _contentHeight;
            scale = std::clamp(0.7 * std::min(widthRatio, heightRatio), 0.3, 3.0);
        }
        state.setScale(scale);
        state.setPosition(
            QPointF(-_origin.x() * scale + 4, -_origin.y() * scale + 4 + 0.1 * _contentHeight * scale));
        state.notifyListeners();
        // A frame even when nothing moved, so that settling has one to wait for.
        _window.update();
        _swaps.settle(true);
    }

    double scale() const { return _context.canvasState()->scale(); }
    QPointF position() const { return _context.canvasState()->position(); }

    // A drag from `from`, a move per frame, there and back again.
    bench::FrameTimes pan(QPointF from) {
        fitToScreen();
        _mouse(QEvent::MouseButtonPress, from);
        const bench::FrameTimes times = _swaps.drive(movesPerPan, [&](int step) {
            const int half = movesPerPan / 2;
            const double along = step < half ? step + 1 : movesPerPan - step;
            _mouse(QEvent::MouseMove, from + QPointF(12.0 * along, 5.0 * along));
        });
        _mouse(QEvent::MouseButtonRelease, from);
        return times;
    }

    // Wheel steps about points across the window: six in, six out, the pointer moving on.
    bench::FrameTimes wheel() {
        fitToScreen();
        return _swaps.drive(wheelSteps, [&](int step) {
            const QPointF at(200.0 + (step * 97) % 880, 150.0 + (step * 53) % 500);
            const int delta = (step / 6) % 2 == 0 ? 120 : -120;
            QWheelEvent event(at, _window.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&_window, &event);
        });
    }

private:
    void _mouse(QEvent::Type type, QPointF at) { bench::sendMouse(_window, type, at); }

    std::shared_ptr<HmiPolicySet> _policies = std::make_shared<HmiPolicySet>();
    DiagramEditorContext _context;
    QQuickWindow _window;
    bench::FrameSwaps _swaps;
    std::unique_ptr<QQuickItem> _editor;
    QPointF _origin;
    double _contentWidth = 0.0;
    double _contentHeight = 0.0;
};

struct Figures {
    std::vector<double> backgroundPan, widgetPan, wheel, script;
};

void measure(CanvasScene& scene, QPointF backgroundPoint, QPointF widgetPoint, Figures& figures) {
    const bench::FrameTimes background = scene.pan(backgroundPoint);
    const bench::FrameTimes onWidget = scene.pan(widgetPoint);
    const bench::FrameTimes wheel = scene.wheel();
    figures.backgroundPan.push_back(background.meanMs);
    figures.widgetPan.push_back(onWidget.meanMs);
    figures.wheel.push_back(wheel.meanMs);
    figures.script.push_back((background.meanMs * (movesPerPan - 1) + onWidget.meanMs * (movesPerPan - 1) +
                              wheel.meanMs * (wheelSteps - 1)) /
                             double(2 * (movesPerPan - 1) + wheelSteps - 1));
}

} // namespace

int main(int argc, char** argv) {
    bench::unthrottleFrames();
    QApplication application(argc, argv);
    // A quicker look: bench_frames_canvas 1
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QQuickStyle::setStyle(QStringLiteral("Material"));
    ApplicationFonts::load();

    StandinServer standin;
    const quint16 port = standin.listenOnLoopback();
    standin.setHandler("GET", QRegularExpression(QStringLiteral("mobile/hmi/(\\d+)/widget/(\\d+)/trend")),
                       [answer = tankTrend()](const StandinRequest&) { return answer; });
    BrenvoxApiClient::initializeForTests(QUrl(QStringLiteral("http://127.0.0.1:%1/api/").arg(port)));

    const bench::BenchHmi hmi = bench::bigHmi();
    if (!hmi.hmi)
        bench::failBench("the big account has no HMI of 200 widgets");
    const int widgetCount = int(hmi.hmi->widgets.size());
    QQmlEngine engine;
    CanvasScene empty(engine, nullptr);
    CanvasScene full(engine, &hmi);
    std::printf(
        "platform %s, scene graph %s, render loop %s; %d widgets on %.0f x %.0f, shown at scale %.3f\n",
        qPrintable(QGuiApplication::platformName()), qPrintable(bench::graphicsApiOf(full.window())),
        qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP") ? "default" : qgetenv("QSG_RENDER_LOOP").data(),
        widgetCount, hmi.contentWidth, hmi.contentHeight, full.scale());
    // Wait for the tank graphs' trends, so that no answer lands in a timed run.
    bench::FrameSwaps settling(full.window());
    settling.settle(false, 1500);

    // The widget pan starts on the first widget; the background pan in the band above the widgets.
    const QPointF backgroundPoint(640, 8);
    const QPointF widgetPoint = full.position() + (hmi.origin + QPointF(60, 50)) * full.scale();

    Figures emptyFigures, fullFigures;
    for (int round = 0; round < rounds; ++round) {
        // In turn, the order alternating, so that a change in machine load falls on both alike.
        if (round % 2 == 0) {
            measure(empty, backgroundPoint, widgetPoint, emptyFigures);
            measure(full, backgroundPoint, widgetPoint, fullFigures);
        } else {
            measure(full, backgroundPoint, widgetPoint, fullFigures);
            measure(empty, backgroundPoint, widgetPoint, emptyFigures);
        }
    }
    const auto line = [widgetCount](const char* what, const std::vector<double>& empty,
                                    const std::vector<double>& full) {
        const double emptyMs = bench::median(empty), fullMs = bench::median(full);
        std::printf("%-28s empty %7.3f ms   %d widgets %7.3f ms   ratio %.2f\n", what, emptyMs, widgetCount,
                    fullMs, fullMs / emptyMs);
        return fullMs / emptyMs;
    };
    std::printf("mean frame time per gesture, median of %d rounds:\n", rounds);
    line("pan started on background", emptyFigures.backgroundPan, fullFigures.backgroundPan);
    line("pan started on a widget", emptyFigures.widgetPan, fullFigures.widgetPan);
    line("wheel zoom in and out", emptyFigures.wheel, fullFigures.wheel);
    const double ratio = line("whole pan and zoom script", emptyFigures.script, fullFigures.script);
    BrenvoxApiClient::resetForTests();
    bench::printFigure("canvas-ratio", ratio, ratioLimit);
    return 0;
}
