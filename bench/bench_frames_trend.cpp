// Frame times of the trend chart's trackball, read from the window's frame swaps: a long press on the
// chart, then a sweep of the pointer across the plot, one move per frame, with 4 series of 1,000 samples
// beside 1 series of 1,000. Animation off, Release build under Xvfb:
//     xvfb-run -a -s "-screen 0 1600x1000x24" build-release/bench/bench_frames_trend
// The ratio of the mean frame times is printed at the end: target at most 1.2.
#include "core/ui/application_fonts.h"
#include "screens/trend/trend_chart_content.h"
#include "screens/trend/trend_chart_model.h"

#include "bench_figure.h"
#include "frame_swaps.h"
#include "trend_bench_data.h"
#include <QApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(BrenvoxPlugin)

namespace {

constexpr int sweepMoves = 120;
constexpr int rounds = 7;
constexpr double ratioLimit = 1.2;

// One window holding the trend chart with a graph of `seriesCount` series, as the trend page shows it.
class TrackballScene {
public:
    TrackballScene(QQmlEngine& engine, int seriesCount)
        : _graph(bench::trendGraphOf(seriesCount)), _samples(bench::trendSamplesOf(seriesCount)),
          _swaps(_window) {
        _window.resize(800, 480);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Brenvox\nTrendChart { animationMs: 0 }\n",
                          QUrl(QStringLiteral("qrc:/bench/TrackballScene.qml")));
        _chart.reset(qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{"model", QVariant::fromValue(&_model)}})));
        if (!_chart)
            bench::failBench(qPrintable(component.errorString()));
        _chart->setParentItem(_window.contentItem());
        _chart->setSize(_window.size());
        _window.show();
        _model.setContent(TrendChartContent::build(_graph.get(), &_samples, _devices), {}, {});
        _swaps.settle(true);
    }

    QQuickWindow& window() { return _window; }

    // Press and hold until the trackball shows, sweep across the plot and back, release.
    bench::FrameTimes sweep() {
        const QRectF plot = _chart->property("plotArea").toRectF();
        if (plot.width() <= 0)
            bench::failBench("the chart has no plot area");
        const double y = plot.center().y();
        const auto xAt = [&](int step) {
            const int half = sweepMoves / 2;
            const double fraction = step < half ? double(step) / half : double(sweepMoves - step) / half;
            return plot.left() + 2.0 + fraction * (plot.width() - 4.0);
        };
        _mouse(QEvent::MouseButtonPress, QPointF(xAt(0), y));
        // The trackball comes with the long press.
        _swaps.settle(true, 700);
        if (!_chart->property("trackballShown").toBool())
            bench::failBench("the long press did not show the trackball");
        const bench::FrameTimes times =
            _swaps.drive(sweepMoves, [&](int step) { _mouse(QEvent::MouseMove, QPointF(xAt(step + 1), y)); });
        const int tooltips = _chart->property("trackballSamples").toList().size();
        if (tooltips != int(_samples.size()))
            bench::failBench("the trackball does not show a tooltip for every series");
        _mouse(QEvent::MouseButtonRelease, QPointF(xAt(0), y));
        return times;
    }

private:
    void _mouse(QEvent::Type type, QPointF at) { bench::sendMouse(_window, type, at); }

    const std::vector<std::shared_ptr<DeviceModel>> _devices = bench::trendDevices();
    std::shared_ptr<SavedTrendGraphModel> _graph;
    std::vector<TrendSeriesValuesModel> _samples;
    TrendChartModel _model;
    QQuickWindow _window;
    bench::FrameSwaps _swaps;
    std::unique_ptr<QQuickItem> _chart;
};

} // namespace

int main(int argc, char** argv) {
    bench::unthrottleFrames();
    // The chart view paints with the widgets' painting.
    QApplication application(argc, argv);
    ApplicationFonts::load();
    QQmlEngine engine;
    TrackballScene one(engine, 1);
    TrackballScene four(engine, 4);
    std::printf("platform %s, scene graph %s; trackball sweep of %d moves, %d points per series\n",
                qPrintable(QGuiApplication::platformName()), qPrintable(bench::graphicsApiOf(one.window())),
                sweepMoves, bench::trendPointCount);

    std::vector<double> oneMean, fourMean, oneWorst, fourWorst;
    for (int round = 0; round < rounds; ++round) {
        // In turn, the order alternating, so that a change in machine load falls on both alike.
        for (int turn = 0; turn < 2; ++turn) {
            const bool fourNow = (turn == 0) == (round % 2 == 1);
            const bench::FrameTimes times = (fourNow ? four : one).sweep();
            (fourNow ? fourMean : oneMean).push_back(times.meanMs);
            (fourNow ? fourWorst : oneWorst).push_back(times.worstMs);
        }
    }
    const double ratio = bench::median(fourMean) / bench::median(oneMean);
    std::printf(
        "mean frame time of a trackball move, median of %d sweeps: 1 series %.3f ms, 4 series %.3f ms\n",
        rounds, bench::median(oneMean), bench::median(fourMean));
    std::printf("longest frame, median of the sweeps: 1 series %.3f ms, 4 series %.3f ms\n",
                bench::median(oneWorst), bench::median(fourWorst));
    bench::printFigure("trend-ratio", ratio, ratioLimit);
    return 0;
}
