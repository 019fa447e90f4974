// The trend chart, from handing it the samples to the first frame that shows them: the trend page's
// content built from the graph, the samples and the device list, handed to the chart's model, the view
// rebuilding its axes and lines, and the window rendering. Animation off, in a real Qt Quick window
// (offscreen unless a platform is chosen). Four series of 1,000 points must cost no more than 4 times one
// series of 1,000 points; the ratio of the medians is printed at the end.
//
// A run starts from an empty chart in an idle window and ends at the first frame swapped after the hand-over;
// the window swaps one more frame before it settles, whose time is printed too. On the offscreen platform
// the first frame is read back once before the timed runs, to make sure that it does show every line.
#include "core/ui/application_fonts.h"
#include "screens/trend/trend_chart_content.h"
#include "screens/trend/trend_chart_model.h"

#include "bench_timing.h"
#include "frame_swaps.h"
#include "trend_bench_data.h"
#include <QApplication>
#include <QImage>
#include <QJSValue>
#include <QPixmap>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScreen>
#include <QTimer>
#include <QXYSeries>
#include <QtQml/QQmlExtensionPlugin>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

Q_IMPORT_QML_PLUGIN(BrenvoxPlugin)

namespace {

using bench::Clock;
using bench::median;

constexpr int pointCount = bench::trendPointCount;
constexpr double ratioLimit = 4.0;
// No frame for this long after the last one: the window has nothing more to draw.
constexpr int idleMs = 120;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "bench_trend_chart: %s\n", what);
    std::fflush(nullptr);
    std::_Exit(2);
}

// One window holding the trend chart on its model, as the trend page shows it.
class ChartScene {
public:
    ChartScene() {
        _window.resize(800, 480);
        QObject::connect(
            &_window, &QQuickWindow::frameSwapped, &_window,
            [this] {
                const Clock::rep now = Clock::now().time_since_epoch().count();
                const bool first = _armed.exchange(false);
                if (first)
                    _firstSwap.store(now);
                _lastSwap.store(now);
                // The software scene graph swaps on this thread, so the offscreen store holds this frame.
                if (first && _readBack)
                    _firstFrame = QGuiApplication::primaryScreen()->grabWindow(_window.winId()).toImage();
            },
            Qt::DirectConnection);
        QQmlComponent component(&_engine);
        component.setData("import QtQuick\nimport Brenvox\nTrendChart { animationMs: 0 }\n",
                          QUrl(QStringLiteral("qrc:/bench/TrendChartScene.qml")));
        if (!component.isReady())
            fail(qPrintable(component.errorString()));
        _chart.reset(qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{"model", QVariant::fromValue(&_model)}})));
        if (!_chart)
            fail(qPrintable(component.errorString()));
        _chart->setParentItem(_window.contentItem());
        _chart->setSize(_window.size());
        _window.show();
        _frames.settle(true, idleMs);
    }

    ~ChartScene() { _chart.reset(); }

    QString graphicsApi() const { return bench::graphicsApiOf(_window); }

    struct Run {
        double firstFrameMs = 0.0;
        double settledMs = 0.0; // to the last frame before the window went idle
        int frames = 0;
    };

    // Samples to the first frame after them, from an empty chart in an idle window.
    Run show(const SavedTrendGraphModel& graph, const std::vector<TrendSeriesValuesModel>& samples) {
        _model.setContent(TrendChartContent{}, {}, {});
        _frames.settle(false, idleMs);

        const int before = _frames.swaps();
        const Clock::time_point start = Clock::now();
        _armed.store(true);
        _model.setContent(TrendChartContent::build(&graph, &samples, _devices), {}, {});
        _frames.settle(true, idleMs, before);
        const auto since = [start](const std::atomic<Clock::rep>& swap) {
            return std::chrono::duration<double, std::milli>(Clock::time_point(Clock::duration(swap.load())) -
                                                             start)
                .count();
        };
        _checkDrawn(samples.size());
        return {since(_firstSwap), since(_lastSwap), _frames.swaps() - before};
    }

    // Whether the first frame after the hand-over holds pixels of every line's colour; nothing to say when
    // the frame cannot be read back on this platform.
    std::optional<bool> firstFrameShowsEveryLine(const SavedTrendGraphModel& graph,
                                                 const std::vector<TrendSeriesValuesModel>& samples) {
        if (QGuiApplication::platformName() != QLatin1String("offscreen") ||
            _window.rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
            return std::nullopt;
        _firstFrame = QImage();
        _readBack = true;
        show(graph, samples);
        _readBack = false;
        for (const std::shared_ptr<TrendSeriesModel>& series : graph.seriesList) {
            if (!_holdsColour(_firstFrame, series->color.rgb()))
                return false;
        }
        return true;
    }

private:
    static bool _holdsColour(const QImage& image, QRgb colour) {
        const QImage frame = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < frame.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            for (int x = 0; x < frame.width(); ++x) {
                if ((line[x] & RGB_MASK) == (colour & RGB_MASK))
                    return true;
            }
        }
        return false;
    }

    // The view made one series per line, each holding every sample: otherwise the figure means nothing.
    void _checkDrawn(size_t lines) {
        const QJSValue made = _engine.toScriptValue(_chart->property("lineSeries"));
        if (made.property(QStringLiteral("length")).toUInt() != lines)
            fail("the chart holds another number of lines");
        for (quint32 line = 0; line < lines; ++line) {
            const auto* series = qobject_cast<QXYSeries*>(made.property(line).property(0).toQObject());
            if (!series || series->count() != pointCount)
                fail("a line does not hold every sample");
        }
    }

    const std::vector<std::shared_ptr<DeviceModel>> _devices = bench::trendDevices();
    QQmlEngine _engine;
    TrendChartModel _model;
    QQuickWindow _window;
    bench::FrameSwaps _frames{_window};
    std::unique_ptr<QQuickItem> _chart;
    std::atomic<bool> _armed{false};
    bool _readBack = false;
    QImage _firstFrame;
    std::atomic<Clock::rep> _firstSwap{0};
    std::atomic<Clock::rep> _lastSwap{0};
};

ChartScene* scene = nullptr;
double ratio = 0.0;

struct Case {
    std::shared_ptr<SavedTrendGraphModel> graph;
    std::vector<TrendSeriesValuesModel> samples;
};

Case caseOf(int seriesCount) {
    return {bench::trendGraphOf(seriesCount), bench::trendSamplesOf(seriesCount)};
}

void samplesToFrame(benchmark::State& state) {
    const Case shown = caseOf(int(state.range(0)));
    std::vector<double> settled;
    for (auto _ : state) {
        const ChartScene::Run run = scene->show(*shown.graph, shown.samples);
        state.SetIterationTime(run.firstFrameMs / 1000.0);
        settled.push_back(run.settledMs);
        state.counters["frames"] = run.frames;
    }
    state.counters["settled_ms"] = median(settled);
}

// One series and four in turn, the order rotating, so that a change in machine load falls on both alike.
void inTurn(benchmark::State& state) {
    const Case one = caseOf(1);
    const Case four = caseOf(4);
    std::vector<double> oneFirst, fourFirst, oneSettled, fourSettled;
    for (auto _ : state) {
        const bool oneGoesFirst = oneFirst.size() % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == oneGoesFirst) {
                const ChartScene::Run run = scene->show(*one.graph, one.samples);
                oneFirst.push_back(run.firstFrameMs);
                oneSettled.push_back(run.settledMs);
            } else {
                const ChartScene::Run run = scene->show(*four.graph, four.samples);
                fourFirst.push_back(run.firstFrameMs);
                fourSettled.push_back(run.settledMs);
            }
        }
        state.SetIterationTime((oneFirst.back() + fourFirst.back()) / 1000.0);
    }
    ratio = median(fourFirst) / median(oneFirst);
    state.counters["one_ms"] = median(oneFirst);
    state.counters["four_ms"] = median(fourFirst);
    std::printf("samples to the first rendered frame, animation off, median of %zu runs each: "
                "1 series of %d points %.2f ms, 4 series of %d points %.2f ms; ratio %.2f (limit %.2f): %s\n",
                oneFirst.size(), pointCount, median(oneFirst), pointCount, median(fourFirst), ratio,
                ratioLimit, ratio <= ratioLimit ? "at or below the limit" : "ABOVE the limit");
    std::printf("to the window settled: 1 series %.2f ms, 4 series %.2f ms; ratio %.2f\n", median(oneSettled),
                median(fourSettled), median(fourSettled) / median(oneSettled));
}

} // namespace

BENCHMARK(samplesToFrame)->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(inTurn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The chart view paints with the widgets' painting.
    QApplication application(argc, argv);
    ApplicationFonts::load();
    ChartScene chart;
    scene = &chart;
    std::printf("platform %s, scene graph %s\n", qPrintable(QGuiApplication::platformName()),
                qPrintable(chart.graphicsApi()));
    for (const int seriesCount : {1, 4}) {
        const Case shown = caseOf(seriesCount);
        chart.show(*shown.graph, shown.samples); // the first ever is no measure of the others
        const std::optional<bool> shows = chart.firstFrameShowsEveryLine(*shown.graph, shown.samples);
        if (shows == false)
            fail("the first frame after the hand-over does not show every line");
        std::printf("first frame with %d series read back: %s\n", seriesCount,
                    shows ? "shows every line" : "not possible on this platform");
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    scene = nullptr;
    return ratio > 0.0 && ratio <= ratioLimit ? 0 : 1;
}
