// Pan, pinch and wheel zoom of the empty canvas, against a frame hook the test draws frames with.
#include "canvas/abstraction_layer/rw/canvas_reader.h"
#include "canvas/abstraction_layer/rw/canvas_writer.h"
#include "canvas/canvas_context/diagram_editor_context.h"
#include "canvas/widget/wheel_scroll_signal.h"

#include <QSignalSpy>
#include <QTest>

#include "recording_policy_set.h"

namespace {

// Passes when both coordinates lie within 1e-9 of each other, an absolute tolerance that absorbs
// the rounding of scaling and translating doubles; on failure it prints both points.
void comparePoints(QPointF actual, QPointF expected) {
    QVERIFY2(qAbs(actual.x() - expected.x()) < 1e-9 && qAbs(actual.y() - expected.y()) < 1e-9,
             qPrintable(QStringLiteral("(%1, %2) is not (%3, %4)")
                            .arg(actual.x())
                            .arg(actual.y())
                            .arg(expected.x())
                            .arg(expected.y())));
}

} // namespace

class TestCanvasControl : public QObject {
    Q_OBJECT

    std::shared_ptr<RecordingPolicySet> _policies;
    std::unique_ptr<DiagramEditorContext> _context;
    std::unique_ptr<ManualFrames> _frames;

    CanvasState& state() { return *_context->canvasState(); }
    CanvasControlPolicy& control() { return *_policies; }

    // A one-finger gesture from `from` through `points` (window coordinates; the canvas sits at (0, 0)),
    // with a frame drawn after each update when asked.
    void pan(QPointF from, const QList<QPointF>& points, bool frameAfterEach = true) {
        // The start carries the point twice, once in window coordinates and once in the view's
        // own; with the view at the origin they are equal.
        control().onCanvasScaleStart({from, from});
        for (const auto& point : points) {
            // A factor of 1.0 makes each update a pure movement, with no zoom.
            control().onCanvasScaleUpdate({point, point, 1.0});
            // Without a drawn frame between them, a later update is dropped, so tests that want
            // each point applied draw one after it.
            if (frameAfterEach)
                _frames->drawFrame();
        }
    }

private slots:
    void init() {
        _policies = std::make_shared<RecordingPolicySet>();
        _context = std::make_unique<DiagramEditorContext>(_policies);
        _frames = std::make_unique<ManualFrames>(*_policies);
        _policies->animationController = _frames.get();
        // The canvas view has drawn its first frame.
        _frames->drawFrame();
    }

    // Each row: the scale before, the wheel's Qt deltas, the scale after (one step, pointer at (300, 200)).
    void wheelStep_data() {
        QTest::addColumn<double>("before");
        QTest::addColumn<QPoint>("angleDelta");
        QTest::addColumn<QPoint>("pixelDelta");
        QTest::addColumn<double>("after");
        // One step multiplies the scale by 0.8 going out and by 1.25 going in, so a step out and
        // then a step in comes back to 1.
        QTest::newRow("towards the user zooms out") << 1.0 << QPoint(0, -120) << QPoint() << 0.8;
        QTest::newRow("again") << 0.8 << QPoint(0, -120) << QPoint() << 0.8 * 0.8;
        // 0.11 * 0.8 = 0.088 is below the smallest scale, so the result is clamped to 0.1.
        QTest::newRow("stops at the smallest scale") << 0.11 << QPoint(0, -120) << QPoint() << 0.1;
        QTest::newRow("stays at the smallest scale") << 0.1 << QPoint(0, -120) << QPoint() << 0.1;
        QTest::newRow("away from the user zooms in") << 1.0 << QPoint(0, 120) << QPoint() << 1.25;
        // 7 * 1.25 = 8.75 is above the largest scale, so the result is clamped to 8.
        QTest::newRow("stops at the largest scale") << 7.0 << QPoint(0, 120) << QPoint() << 8.0;
        QTest::newRow("stays at the largest scale") << 8.0 << QPoint(0, 120) << QPoint() << 8.0;
        QTest::newRow("sideways only zooms out") << 1.0 << QPoint(120, 0) << QPoint() << 0.8;
        QTest::newRow("pixel delta without an angle delta") << 1.0 << QPoint() << QPoint(0, 6) << 1.25;
        // A delta of -15 steps exactly as far as -120, so only the delta's direction decides the
        // step, not its size.
        QTest::newRow("angle delta wins over pixel delta") << 1.0 << QPoint(0, -15) << QPoint(0, 6) << 0.8;
        QTest::newRow("no delta at all is no step") << 2.0 << QPoint() << QPoint() << 2.0;
    }
    void wheelStep() {
        QFETCH(double, before);
        QFETCH(QPoint, angleDelta);
        QFETCH(QPoint, pixelDelta);
        QFETCH(double, after);
        const QPointF pointer(300, 200);
        auto& stateWriter = _context->canvasWriter().stateWriter;
        stateWriter.setScale(before);
        stateWriter.setPosition({-40, 25});
        // The canvas point under the pointer before the step; the zoom must keep this same point
        // under the pointer afterwards.
        const QPointF underPointer = state().fromCanvasCoordinates(pointer);
        QSignalSpy notified(&state(), &CanvasState::changed);

        // An empty result, as when both deltas are null, means no step, so nothing reaches the
        // policy and nothing notifies.
        const auto signal = scrollSignalFromWheel(pointer, angleDelta, pixelDelta);
        if (signal)
            control().onCanvasPointerSignal(*signal);

        // Only the two-step row is compared fuzzily, since the computed scale need not equal 0.8 *
        // 0.8 bit for bit.
        if (after == 0.8 * 0.8)
            QVERIFY(qFuzzyCompare(state().scale(), after));
        else
            QCOMPARE(state().scale(), after);
        QCOMPARE(notified.count(), signal ? 1 : 0);
        comparePoints(state().fromCanvasCoordinates(pointer), underPointer);
    }

    void wheelStepsDownFromOne() {
        double expected = 1.0;
        for (int step = 0; step < 12; ++step) {
            // The signal is built directly here, and its delta (0, 1) zooms out, as the wheel's
            // (0, -120) does in wheelStep.
            control().onCanvasPointerSignal({{10, 10}, {0, 1}});
            // 0.8^10 is about 0.107, still above the bound, while 0.8^11 is about 0.086, so the
            // last two of the twelve steps stay clamped at 0.1.
            expected = std::max(expected * 0.8, 0.1);
            QVERIFY2(qFuzzyCompare(state().scale(), expected), qPrintable(QString::number(state().scale())));
            QVERIFY(state().scale() >= 0.1);
        }
        QCOMPARE(state().scale(), 0.1);
    }

    void panEndsAtStartPlusMovement() {
        auto& stateWriter = _context->canvasWriter().stateWriter;
        stateWriter.setPosition({15, -5});
        stateWriter.setScale(1.5);
        stateWriter.updateCanvas();
        QSignalSpy notified(&state(), &CanvasState::changed);

        // Only the last point counts: the position is in screen pixels and moves by (137 - 100,
        // 141 - 100) = (37, 41), whatever the scale of 1.5.
        pan({100, 100}, {{110, 104}, {130, 90}, {160, 70}, {137, 141}});
        QCOMPARE(notified.count(), 0);
        // The end commits the movement, announces it once and sets the transform back to no offset
        // and a scale of 1.
        control().onCanvasScaleEnd({});

        comparePoints(state().position(), QPointF(15 + 37, -5 + 41));
        QCOMPARE(state().scale(), 1.5);
        QCOMPARE(notified.count(), 1);
        QCOMPARE(state().drawnPosition(), state().position());
        comparePoints(control().transformPosition, {});
        QCOMPARE(control().transformScale, 1.0);
    }

    // While the gesture runs only the transform moves; the state holds what was drawn, unannounced.
    void panShowsThroughTheTransform() {
        pan({0, 0}, {{20, 10}});
        comparePoints(control().transformPosition, {20, 10});
        QCOMPARE(_frames->resets, 1);
        // A frame followed the first update, so this one applies; the state now holds the position
        // that frame showed, (20, 10), and drawnPosition stays at the origin as nothing has
        // notified.
        control().onCanvasScaleUpdate({{50, 50}, {50, 50}, 1.0});
        comparePoints(control().transformPosition, {50, 50});
        comparePoints(state().position(), {20, 10});
        comparePoints(state().drawnPosition(), {});
    }

    void updateBeforeItsFrameIsDroppedWithoutLoss() {
        control().onCanvasScaleStart({{0, 0}, {0, 0}});
        // Applied at once, because init already drew a frame.
        control().onCanvasScaleUpdate({{10, 0}, {10, 0}, 1.0});
        // No frame yet: this one is dropped, and its movement comes with the next.
        control().onCanvasScaleUpdate({{25, 5}, {25, 5}, 1.0});
        comparePoints(control().transformPosition, {10, 0});
        _frames->drawFrame();
        // Movement is measured from the gesture's start point, so this update alone also carries
        // the dropped one's movement.
        control().onCanvasScaleUpdate({{40, 8}, {40, 8}, 1.0});
        _frames->drawFrame();
        control().onCanvasScaleEnd({});

        comparePoints(state().position(), {40, 8});
    }

    void endDropsATransformNotYetDrawn() {
        pan({0, 0}, {{10, 10}});
        // This update is applied to the transform, but no frame shows it, so the end commits the
        // last drawn (10, 10) and not (30, 30).
        control().onCanvasScaleUpdate({{30, 30}, {30, 30}, 1.0});
        control().onCanvasScaleEnd({});
        comparePoints(state().position(), {10, 10});
        QCOMPARE(state().drawnPosition(), state().position());
    }

    void pinchZoomsAboutTheFingersWithinBounds_data() {
        QTest::addColumn<double>("baseScale");
        QTest::addColumn<double>("pinch");
        QTest::addColumn<double>("after");
        // The scale after is the base scale times the pinch, clamped to [0.1, 8]: 4 * 3 = 12 gives
        // 8, and 0.5 * 0.1 = 0.05 gives 0.1.
        QTest::newRow("spread") << 1.0 << 2.0 << 2.0;
        QTest::newRow("pinched together") << 2.0 << 0.25 << 0.5;
        QTest::newRow("spread past the largest scale") << 4.0 << 3.0 << 8.0;
        QTest::newRow("spread further at the largest scale") << 8.0 << 1.5 << 8.0;
        QTest::newRow("pinched past the smallest scale") << 0.5 << 0.1 << 0.1;
    }
    void pinchZoomsAboutTheFingersWithinBounds() {
        QFETCH(double, baseScale);
        QFETCH(double, pinch);
        QFETCH(double, after);
        auto& stateWriter = _context->canvasWriter().stateWriter;
        stateWriter.setScale(baseScale);
        stateWriter.setPosition({30, -20});
        // The canvas view sits at (50, 60) in the window.
        const QPointF windowOffset(50, 60);
        const QPointF fingers(200, 150);
        const QPointF underFingers = state().fromCanvasCoordinates(fingers);

        // The first point is in the window and the second in the view; the zoom anchors on the
        // second, so the window offset must not move the point under the fingers.
        control().onCanvasScaleStart({fingers + windowOffset, fingers, 2});
        control().onCanvasScaleUpdate({fingers + windowOffset, fingers, pinch, 2});
        _frames->drawFrame();
        control().onCanvasScaleEnd({2});

        QVERIFY2(qFuzzyCompare(state().scale(), after), qPrintable(QString::number(state().scale())));
        comparePoints(state().fromCanvasCoordinates(fingers), underFingers);
    }

    void keepScaleInBounds_data() {
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("baseScale");
        QTest::addColumn<double>("limited");
        // The factor is limited so that factor times base scale stays within [0.1, 8]; with a base
        // of 2 that is [0.05, 4].
        QTest::newRow("within") << 1.5 << 2.0 << 1.5;
        QTest::newRow("at the smallest") << 0.05 << 2.0 << 0.05;
        QTest::newRow("below the smallest") << 0.01 << 2.0 << 0.05;
        QTest::newRow("at the largest") << 4.0 << 2.0 << 4.0;
        QTest::newRow("above the largest") << 10.0 << 2.0 << 4.0;
    }
    void keepScaleInBounds() {
        QFETCH(double, factor);
        QFETCH(double, baseScale);
        QFETCH(double, limited);
        QCOMPARE(control().keepScaleInBounds(factor, baseScale), limited);
    }

    void disposeLetsGoOfTheHook() {
        control().disposeAnimationController();
        QVERIFY(_frames->disposed);
        QCOMPARE(control().animationController, nullptr);
        // Gestures still work without a hook; nothing reaches the disposed one.
        pan({0, 0}, {{5, 5}});
        control().onCanvasScaleEnd({});
        QCOMPARE(_frames->resets, 0);
        comparePoints(state().position(), {5, 5});
    }
};

QTEST_GUILESS_MAIN(TestCanvasControl)
#include "test_canvas_control.moc"
