// The canvas's data side: coordinates, the components by id, what notifies, and the context.
#include "canvas/abstraction_layer/rw/canvas_reader.h"
#include "canvas/abstraction_layer/rw/canvas_writer.h"
#include "canvas/canvas_context/diagram_editor_context.h"
#include "data/models/hmi_widget_model.h"

#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include "recording_policy_set.h"

namespace {

// Builds a component of type led_1 with a fresh widget model and both size and minimum size 150 x
// 120; a null id makes ComponentData generate one, and the position defaults to the origin.
std::shared_ptr<ComponentData> component(std::optional<QString> id, QPointF position = {}) {
    return std::make_shared<ComponentData>(std::make_shared<HmiWidgetModel>(), QSizeF(150, 120),
                                           QSizeF(150, 120), QStringLiteral("led_1"), id, position);
}

// Lists the ids in the order components() returns them, which the tests use to check ordering.
QStringList idsOf(const CanvasModel& model) {
    QStringList ids;
    for (const auto& component : model.components())
        ids.append(component->id());
    return ids;
}

} // namespace

class TestCanvasModel : public QObject {
    Q_OBJECT

    std::shared_ptr<RecordingPolicySet> _policies;
    std::unique_ptr<DiagramEditorContext> _context;

    CanvasModel& model() { return *_context->canvasModel(); }
    CanvasState& state() { return *_context->canvasState(); }
    CanvasWriter& writer() { return _context->canvasWriter(); }

private slots:
    // No frame hook is wired here; these tests drive the writers and the model directly.
    void init() {
        _policies = std::make_shared<RecordingPolicySet>();
        _context = std::make_unique<DiagramEditorContext>(_policies);
    }

    void coordinatesRoundTrip_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<QPointF>("canvasPoint");
        QTest::addColumn<QPointF>("screenPoint");
        // A screen point is the canvas point times the scale plus the position: 100 * 2 + 10 = 210
        // and 50 * 2 + 20 = 120.
        QTest::newRow("identity") << 1.0 << QPointF() << QPointF(30, 40) << QPointF(30, 40);
        QTest::newRow("zoomed in, panned") << 2.0 << QPointF(10, 20) << QPointF(100, 50) << QPointF(210, 120);
        QTest::newRow("zoomed out, negative pan")
            << 0.25 << QPointF(-300, -75.5) << QPointF(-8, 1000) << QPointF(-302, 174.5);
        // 123.45 * 0.1 + 3.3 = 15.645 and -6.78 * 0.1 + 7.7 = 7.022.
        QTest::newRow("smallest scale")
            << 0.1 << QPointF(3.3, 7.7) << QPointF(123.45, -6.78) << QPointF(15.645, 7.022);
        QTest::newRow("largest scale")
            << 8.0 << QPointF(-1e4, 2.5) << QPointF(0.125, 333) << QPointF(-9999, 2666.5);
    }
    void coordinatesRoundTrip() {
        QFETCH(double, scale);
        QFETCH(QPointF, position);
        QFETCH(QPointF, canvasPoint);
        QFETCH(QPointF, screenPoint);
        writer().stateWriter.setScale(scale);
        writer().stateWriter.setPosition(position);
        const auto& reader = _context->canvasReader().stateReader;

        // toCanvasCoordinates takes the canvas point to the screen and fromCanvasCoordinates takes
        // it back, so the round trip must return the starting point.
        const QPointF shown = reader.toCanvasCoordinates(canvasPoint);
        QVERIFY2(qFuzzyCompare(shown.x(), screenPoint.x()) && qFuzzyCompare(shown.y(), screenPoint.y()),
                 qPrintable(QStringLiteral("shown at %1, %2").arg(shown.x()).arg(shown.y())));
        const QPointF back = reader.fromCanvasCoordinates(shown);
        // The way back uses an absolute tolerance, which holds for points near zero as well, where
        // the relative qFuzzyCompare does not.
        QVERIFY(qAbs(back.x() - canvasPoint.x()) < 1e-9 && qAbs(back.y() - canvasPoint.y()) < 1e-9);
    }

    void resetAfterPanAndZoomNotifiesOnce() {
        auto& stateWriter = writer().stateWriter;
        // Neither update call notifies, so the spy attached after them counts the reset alone.
        stateWriter.updateScale(3.5);
        stateWriter.updatePosition({-40, 12});
        stateWriter.updatePosition({5, 5});
        QSignalSpy notified(&state(), &CanvasState::changed);

        // The reset puts the view back to position (0, 0) and scale 1 and publishes it, so the
        // drawn values match at once.
        stateWriter.resetCanvasView();

        QCOMPARE(state().position(), QPointF(0, 0));
        QCOMPARE(state().scale(), 1.0);
        QCOMPARE(notified.count(), 1);
        QCOMPARE(state().drawnPosition(), QPointF(0, 0));
        QCOMPARE(state().drawnScale(), 1.0);
    }

    // Every write but the reset and updateCanvas stays unseen by the views until the next notification.
    void onlyResetAndUpdateCanvasNotify_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<int>("notifications");
        for (const char* silent :
             {"setPosition", "setScale", "updatePosition", "updateScale", "setCanvasColor"})
            QTest::newRow(silent) << QString::fromLatin1(silent) << 0;
        QTest::newRow("resetCanvasView") << QStringLiteral("resetCanvasView") << 1;
        QTest::newRow("updateCanvas") << QStringLiteral("updateCanvas") << 1;
    }
    void onlyResetAndUpdateCanvasNotify() {
        QFETCH(QString, write);
        QFETCH(int, notifications);
        auto& stateWriter = writer().stateWriter;
        // Maps each row's name to its write; at() throws on a name with no entry, so data rows and
        // map keys must match.
        const std::map<QString, std::function<void()>> writes = {
            {QStringLiteral("setPosition"),
             [&] {
                 stateWriter.setPosition({7, 8});
             }},
            {QStringLiteral("setScale"), [&] { stateWriter.setScale(2.5); }},
            {QStringLiteral("updatePosition"),
             [&] {
                 stateWriter.updatePosition({-3, 4});
             }},
            {QStringLiteral("updateScale"), [&] { stateWriter.updateScale(0.5); }},
            {QStringLiteral("setCanvasColor"), [&] { stateWriter.setCanvasColor(QColor(0xFF303030)); }},
            {QStringLiteral("resetCanvasView"), [&] { stateWriter.resetCanvasView(); }},
            {QStringLiteral("updateCanvas"), [&] { stateWriter.updateCanvas(); }},
        };
        // Publishes a baseline first, so drawnBefore is (1, 1), with drawn scale 1 and drawn
        // colour white, the values in place so far.
        stateWriter.setPosition({1, 1});
        stateWriter.updateCanvas();
        const QPointF drawnBefore = state().drawnPosition();
        QSignalSpy notified(&state(), &CanvasState::changed);
        QSignalSpy modelNotified(&model(), &CanvasModel::changed);

        writes.at(write)();

        QCOMPARE(notified.count(), notifications);
        // None of the state's writes reach the model's own signal.
        QCOMPARE(modelNotified.count(), 0);
        // A silent write leaves every drawn value at the baseline until updateCanvas publishes it;
        // after that, both paths must show drawn values equal to the current ones.
        if (notifications == 0) {
            QCOMPARE(state().drawnPosition(), drawnBefore);
            QCOMPARE(state().drawnScale(), 1.0);
            QCOMPARE(state().drawnCanvasColor(), QColor(Qt::white));
            stateWriter.updateCanvas();
        }
        QCOMPARE(state().drawnPosition(), state().position());
        QCOMPARE(state().drawnScale(), state().scale());
        QCOMPARE(state().drawnCanvasColor(), state().canvasColor());
    }

    // Fifty generated ids must all differ, come without braces and parse as random (version 4)
    // UUIDs, while a given id is kept as it is.
    void componentsWithoutIdGetFreshUuids() {
        QSet<QString> ids;
        for (int i = 0; i < 50; ++i) {
            const QString id = component(std::nullopt)->id();
            QVERIFY2(!id.contains(QLatin1Char('{')), qPrintable(id));
            QCOMPARE(QUuid::fromString(id).version(), QUuid::Random);
            ids.insert(id);
        }
        QCOMPARE(ids.size(), 50);
        QCOMPARE(component(QStringLiteral("3"))->id(), QStringLiteral("3"));
    }

    void presentIdIsReplacedAndOrderKept() {
        QSignalSpy notified(&model(), &CanvasModel::changed);
        const auto first = component(QStringLiteral("0"));
        const auto second = component(QStringLiteral("1"));
        const auto replacement = component(QStringLiteral("0"), {40, 40});
        // addComponent returns the id the component is stored under.
        QCOMPARE(model().addComponent(first), QStringLiteral("0"));
        model().addComponent(second);
        model().addComponent(component(QStringLiteral("2")));
        QCOMPARE(idsOf(model()), QStringList({"0", "1", "2"}));

        // Adding an id already present replaces that component and moves it to the end, giving the
        // order 1, 2, 0.
        QCOMPARE(model().addComponent(replacement), QStringLiteral("0"));

        QCOMPARE(model().getComponent(QStringLiteral("0")), replacement);
        QCOMPARE(model().getComponent(QStringLiteral("1")), second);
        QCOMPARE(idsOf(model()), QStringList({"1", "2", "0"}));
        // Each of the four addComponent calls notifies once, the replacement included.
        QCOMPARE(notified.count(), 4);
    }

    void moveComponentTakesScreenPixels_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("screenOffset");
        QTest::addColumn<QPointF>("moved");
        // The screen offset is divided by the scale: 20 / 2 = 10 and 20 / 0.5 = 40 canvas units.
        QTest::newRow("scale 2") << 2.0 << QPointF(20, 10) << QPointF(10, 5);
        QTest::newRow("scale 1") << 1.0 << QPointF(-7, 3) << QPointF(-7, 3);
        QTest::newRow("scale 0.5") << 0.5 << QPointF(20, 10) << QPointF(40, 20);
    }
    void moveComponentTakesScreenPixels() {
        QFETCH(double, scale);
        QFETCH(QPointF, screenOffset);
        QFETCH(QPointF, moved);
        const auto moving = component(QStringLiteral("0"), {100, 50});
        model().addComponent(moving);
        // setScale is silent and the drawn scale stays 1, yet the move divides by the new scale,
        // so it reads the current scale.
        writer().stateWriter.setScale(scale);
        QSignalSpy componentNotified(moving.get(), &ComponentData::changed);
        QSignalSpy modelNotified(&model(), &CanvasModel::changed);

        writer().modelWriter.moveComponent(QStringLiteral("0"), screenOffset);

        QCOMPARE(moving->position(), QPointF(100, 50) + moved);
        QCOMPARE(componentNotified.count(), 1);
        // A move notifies the component alone; the model's list did not change.
        QCOMPARE(modelNotified.count(), 0);
    }

    // Callers of an absent id do nothing: no change, no notification, no crash.
    void absentIdChangesNothing() {
        const auto present = component(QStringLiteral("0"));
        model().addComponent(present);
        QSignalSpy modelNotified(&model(), &CanvasModel::changed);
        QSignalSpy componentNotified(present.get(), &ComponentData::changed);

        // Both the model and its reader answer an absent id with nullptr.
        QCOMPARE(model().getComponent(QStringLiteral("9")), nullptr);
        QCOMPARE(_context->canvasReader().modelReader.getComponent(QStringLiteral("9")), nullptr);
        writer().modelWriter.moveComponent(QStringLiteral("9"), {5, 5});
        writer().modelWriter.updateComponent(QStringLiteral("9"));
        writer().modelWriter.removeComponent(QStringLiteral("9"));

        QCOMPARE(modelNotified.count(), 0);
        QCOMPARE(componentNotified.count(), 0);
        QCOMPARE(idsOf(model()), QStringList({"0"}));
    }

    void removingNotifiesAndLetsGo() {
        for (const char* id : {"0", "1", "2"})
            model().addComponent(component(QString::fromLatin1(id)));
        QSignalSpy notified(&model(), &CanvasModel::changed);
        QSignalSpy removed(&model(), &CanvasModel::componentRemoved);

        writer().modelWriter.removeComponent(QStringLiteral("1"));
        QCOMPARE(idsOf(model()), QStringList({"0", "2"}));
        QCOMPARE(removed.count(), 1);
        // componentRemoved fires once, and its argument reads as 1, which is both the removed id
        // and its index in the order 0, 1, 2.
        QCOMPARE(removed.first().first().toInt(), 1);

        writer().modelWriter.removeAllComponents();
        QVERIFY(model().components().empty());
        // One notification for the single removal and one for removing all; the three additions
        // came before the spy.
        QCOMPARE(notified.count(), 2);
    }

    void updateComponentMakesItNotify() {
        const auto shown = component(QStringLiteral("0"));
        model().addComponent(shown);
        QSignalSpy notified(shown.get(), &ComponentData::changed);
        // updateComponent makes the component emit changed exactly once.
        writer().modelWriter.updateComponent(QStringLiteral("0"));
        QCOMPARE(notified.count(), 1);
    }

    void jsonAndTextForms() {
        const auto written = component(QStringLiteral("4"), {100, 50.5});
        written->dynamicData()->title = QStringLiteral("Pump");
        const auto json = written->toJson();
        // The whole dump is compared as text, so key order and the form of numbers, 100.0 here
        // against 100 in toString, are part of what is checked.
        QCOMPARE(QString::fromStdString(json.dump()),
                 QStringLiteral(R"({"id":"4","position":[100.0,50.5],"size":[150.0,120.0],)"
                                R"("min_size":[150.0,120.0],"type":"led_1","z_order":0,"parent_id":null,)"
                                R"("children_ids":[],"connections":[],"dynamic_data":{"title":"Pump"}})"));
        QCOMPARE(written->toString(), QStringLiteral("Component data (4), position: (100, 50.5)"));
    }

    void contextHandsThePoliciesItsReaderAndWriter() {
        // The policies get the context's own reader and writer objects, compared by address, so a
        // write through either side is seen by the other.
        QCOMPARE(&_policies->canvasReader(), &_context->canvasReader());
        QCOMPARE(&_policies->canvasWriter(), &_context->canvasWriter());
        _policies->canvasWriter().modelWriter.removeAllComponents();
        model().addComponent(component(QStringLiteral("0")));
        QVERIFY(_policies->canvasReader().modelReader.getComponent(QStringLiteral("0")));
    }

    void initializeDiagramEditorRunsOncePerState() {
        QVERIFY(!state().initialized());
        QSignalSpy notified(&state(), &CanvasState::changed);
        // The second call does nothing: the policy hears of it once, the state becomes
        // initialized, and it notifies once.
        _context->initializeDiagramEditor();
        _context->initializeDiagramEditor();
        QCOMPARE(_policies->calls, QStringList({"initializeDiagramEditor"}));
        QVERIFY(state().initialized());
        QCOMPARE(notified.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestCanvasModel)
#include "test_canvas_model.moc"
