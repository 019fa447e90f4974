/*
 * Tests a bloc that takes events through add and runs them later, from the event loop and in the
 * order posted, each with the coroutine handler registered for its type. TestBloc registers
 * handlers that append to a shared QStringList log. Each test reads the order of work from that
 * log and the order of states from stateChanged. Gate holds handlers suspended until a test opens
 * it, which is how concurrency, close and deletion are checked while a handler waits. The tests
 * also pin down which emitted states count as equal and are dropped, and that a failure or an
 * event with no handler gives one warning and leaves the bloc working.
 */
#include "core/bloc/bloc.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QRegularExpression>
#include <QTest>
#include <chrono>
#include <stdexcept>

namespace {

struct Idle {};
struct Busy {};
// Has operator==, so two counts are equal states only when their values match.
struct Count {
    int value = 0;
    bool operator==(const Count&) const = default;
};
// No operator==: two labels are the same state whatever their text.
struct Label {
    QString text;
};
using TestState = std::variant<Idle, Busy, Count, Label>;

// Gives each state a text form, so tests compare lists of strings.
QString describe(const TestState& state) {
    return std::visit(
        [](const auto& alternative) -> QString {
            using T = std::decay_t<decltype(alternative)>;
            if constexpr (std::is_same_v<T, Idle>)
                return QStringLiteral("Idle");
            else if constexpr (std::is_same_v<T, Busy>)
                return QStringLiteral("Busy");
            else if constexpr (std::is_same_v<T, Count>)
                return QStringLiteral("Count(%1)").arg(alternative.value);
            else
                return QStringLiteral("Label(%1)").arg(alternative.text);
        },
        state);
}

// Its handler logs enter, emits the state, then logs leave.
struct Emit {
    TestState state;
};
struct Record {
    QString tag;
};
// Suspends until the gate opens, then emits; an unguarded one emits even if the bloc was closed.
struct WaitForGate {
    QString tag;
    TestState state;
    // Defaults to true, so only a handler built with false skips the check.
    bool guarded = true;
};
// Chooses whether the throw comes before the handler first suspends or after a zero-length sleep.
struct Throw {
    bool afterAwait = false;
};
// No handler is registered for it.
struct Unhandled {};
using TestEvent = std::variant<Emit, Record, WaitForGate, Throw, Unhandled>;

// open emits opened directly, resuming every handler that awaits it at that moment.
class Gate : public QObject {
    Q_OBJECT

public:
    void open() { emit opened(); }

signals:
    void opened();
};

class TestBloc : public Bloc<TestEvent, TestState> {
public:
    TestBloc(QStringList* log, Gate* gate, TestState initial = Idle{}) : Bloc(std::move(initial)), _log(log) {
        on(&TestBloc::onEmit);
        // Captures only the log, not the bloc.
        on<Record>([log](const Record& event) -> QCoro::Task<> {
            log->append(event.tag);
            co_return;
        });
        // Takes the event by reference and reads it after the co_await, with only captured
        // pointers touched once the bloc may be gone.
        on<WaitForGate>([this, log, gate](const WaitForGate& event) -> QCoro::Task<> {
            log->append(event.tag + QStringLiteral(":start"));
            // The guard is taken before suspending; after the gate opens, a false guard means the
            // bloc was closed or deleted in the meantime.
            const auto alive = guard();
            co_await qCoro(gate, &Gate::opened);
            if (event.guarded && !alive) {
                log->append(event.tag + QStringLiteral(":stopped"));
                co_return;
            }
            emitState(event.state);
            log->append(event.tag + QStringLiteral(":done"));
        });
        on(&TestBloc::onThrow);
    }

    using BlocBase::startPeriodicTimer;
    // Counts onClose calls; a second close must not add to it.
    int closeCount = 0;

protected:
    void onClose() override { ++closeCount; }

private:
    QCoro::Task<> onEmit(Emit event) {
        _log->append(QStringLiteral("enter"));
        // emitState signals stateChanged right away, so a connected slot's entry falls between
        // enter and leave.
        emitState(event.state);
        _log->append(QStringLiteral("leave"));
        co_return;
    }

    QCoro::Task<> onThrow(const Throw& event) {
        if (event.afterAwait)
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        _log->append(QStringLiteral("throwing"));
        throw std::runtime_error("boom");
    }

    // Points to the test's log, which outlives the bloc.
    QStringList* _log;
};

// Returns once every event posted before the call has been delivered.
void deliverPosted() {
    QObject context;
    bool reached = false;
    // Queued calls run in the order posted, so this one runs after everything posted before it;
    // waiting for it waits for them.
    QMetaObject::invokeMethod(
        &context, [&reached] { reached = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(reached);
}

} // namespace

// Lets TestState be a QTest column and be fetched with QFETCH.
Q_DECLARE_METATYPE(TestState)

class BlocTest : public QObject {
    Q_OBJECT

private slots:
    // Any warning fails the test unless it is declared with ignoreMessage, as the failure tests
    // do.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void addIsQueued() {
        QStringList log;
        Gate gate;
        TestBloc bloc(&log, &gate);
        bloc.add(Record{QStringLiteral("a")});
        // add only posts the event, so nothing has run when it returns.
        QVERIFY(log.isEmpty());
        QTRY_COMPARE(log, QStringList{QStringLiteral("a")});
    }

    void postingFromStateChangeDoesNotReenter() {
        QStringList log;
        Gate gate;
        TestBloc bloc(&log, &gate);
        bool posted = false;
        connect(&bloc, &BlocBase::stateChanged, this, [&] {
            log.append(QStringLiteral("slot"));
            if (!posted) {
                posted = true;
                // Added from inside the slot, this event is queued, so it runs after the first
                // handler logs leave rather than inside it.
                bloc.add(Emit{Busy{}});
            }
        });
        bloc.add(Emit{Count{1}});
        // Two handlers with one slot call each: enter, slot, leave twice over.
        QTRY_COMPARE(log.size(), 6);
        QCOMPARE(log, (QStringList{"enter", "slot", "leave", "enter", "slot", "leave"}));
        QCOMPARE(describe(bloc.state()), QStringLiteral("Busy"));
    }

    void eventsRunInPostingOrder() {
        QStringList log;
        Gate gate;
        TestBloc bloc(&log, &gate);
        QStringList states;
        connect(&bloc, &BlocBase::stateChanged, this, [&] { states.append(describe(bloc.state())); });
        bloc.add(Record{QStringLiteral("a")});
        bloc.add(Emit{Count{1}});
        bloc.add(Record{QStringLiteral("b")});
        bloc.add(Record{QStringLiteral("c")});
        bloc.add(Emit{Count{2}});
        bloc.add(Record{QStringLiteral("d")});
        deliverPosted();
        // Handlers run strictly in posting order, whatever their event type.
        QCOMPARE(log, (QStringList{"a", "enter", "leave", "b", "c", "enter", "leave", "d"}));
        QCOMPARE(states, (QStringList{"Count(1)", "Count(2)"}));
    }

    void equalStatesDropped_data() {
        QTest::addColumn<TestState>("initial");
        QTest::addColumn<QList<TestState>>("emitted");
        QTest::addColumn<QStringList>("observed");

        QTest::newRow("fieldless, same class twice")
            << TestState{Idle{}} << QList<TestState>{Busy{}, Busy{}} << QStringList{"Busy"};
        QTest::newRow("fieldless, class changes")
            << TestState{Idle{}} << QList<TestState>{Busy{}, Idle{}, Busy{}}
            << QStringList{"Busy", "Idle", "Busy"};
        QTest::newRow("operator==, equal fields")
            << TestState{Idle{}} << QList<TestState>{Count{1}, Count{1}} << QStringList{"Count(1)"};
        QTest::newRow("operator==, different fields")
            << TestState{Idle{}} << QList<TestState>{Count{1}, Count{2}, Count{2}, Count{1}}
            << QStringList{"Count(1)", "Count(2)", "Count(1)"};
        // Without operator==, states of the same alternative count as equal, so Label b is dropped
        // after Label a.
        QTest::newRow("no operator==, fields ignored")
            << TestState{Idle{}} << QList<TestState>{Label{"a"}, Label{"b"}} << QStringList{"Label(a)"};
        // The first emit is reported even when it equals the initial state; only repeats of the
        // state just emitted are dropped.
        QTest::newRow("first emit equal to initial, fieldless")
            << TestState{Idle{}} << QList<TestState>{Idle{}, Idle{}} << QStringList{"Idle"};
        QTest::newRow("first emit equal to initial, fields")
            << TestState{Count{0}} << QList<TestState>{Count{0}, Count{0}, Count{3}}
            << QStringList{"Count(0)", "Count(3)"};
    }

    void equalStatesDropped() {
        QFETCH(TestState, initial);
        QFETCH(QList<TestState>, emitted);
        QFETCH(QStringList, observed);

        QStringList log;
        Gate gate;
        TestBloc bloc(&log, &gate, initial);
        QStringList states;
        connect(&bloc, &BlocBase::stateChanged, this, [&] { states.append(describe(bloc.state())); });
        for (const TestState& state : emitted)
            bloc.add(Emit{state});
        deliverPosted();
        QCOMPARE(states, observed);
        // A dropped state leaves the current one as it was.
        QCOMPARE(describe(bloc.state()), observed.last());
    }

    void handlersRunConcurrently() {
        QStringList log;
        Gate gate;
        TestBloc bloc(&log, &gate);
        QStringList states;
        connect(&bloc, &BlocBase::stateChanged, this, [&] { states.append(describe(bloc.state())); });
        bloc.add(WaitForGate{QStringLiteral("a"), Busy{}});
        bloc.add(WaitForGate{QStringLiteral("b"), Count{7}});
        bloc.add(Emit{Count{5}});
        deliverPosted();
        // Both waits are suspended and the later event has run meanwhile.
        QCOMPARE(log, (QStringList{"a:start", "b:start", "enter", "leave"}));
        QCOMPARE(states, QStringList{"Count(5)"});

        // One open resumes both waits in the order they started, so Busy comes before Count(7).
        gate.open();
        QTRY_COMPARE(log.size(), 6);
        QCOMPARE(log.mid(4), (QStringList{"a:done", "b:done"}));
        QCOMPARE(states, (QStringList{"Count(5)", "Busy", "Count(7)"}));
    }

    void closeStopsSuspendedHandlers() {
        QStringList log;
        Gate gate;
        TestBloc bloc(&log, &gate);
        int changes = 0;
        connect(&bloc, &BlocBase::stateChanged, this, [&] { ++changes; });
        bloc.add(WaitForGate{QStringLiteral("guarded"), Busy{}, true});
        bloc.add(WaitForGate{QStringLiteral("unguarded"), Count{1}, false});
        QTRY_COMPARE(log, (QStringList{"guarded:start", "unguarded:start"}));

        // The second close changes nothing, so closeCount stays 1.
        bloc.close();
        bloc.close();
        QVERIFY(bloc.isClosed());
        QVERIFY(!bloc.guard());
        QCOMPARE(bloc.closeCount, 1);

        gate.open();
        QTRY_COMPARE(log.size(), 4);
        // The unguarded handler runs on, but its emit is a no-op on a closed bloc.
        QCOMPARE(log.mid(2), (QStringList{"guarded:stopped", "unguarded:done"}));
        QCOMPARE(changes, 0);
        // Neither emit got through, so the state is still the initial Idle.
        QCOMPARE(describe(bloc.state()), QStringLiteral("Idle"));
    }

    // Events already queued when close is called are dropped along with those added after it.
    void eventsQueuedAtOrPostedAfterCloseDropped() {
        QStringList log;
        Gate gate;
        TestBloc bloc(&log, &gate);
        int changes = 0;
        connect(&bloc, &BlocBase::stateChanged, this, [&] { ++changes; });
        bloc.add(Record{QStringLiteral("queued")});
        bloc.add(Emit{Busy{}});
        bloc.close();
        bloc.add(Record{QStringLiteral("after")});
        bloc.add(Emit{Count{1}});
        deliverPosted();
        QVERIFY(log.isEmpty());
        QCOMPARE(changes, 0);
    }

    void deletedWhileHandlerSuspended() {
        QStringList log;
        Gate gate;
        auto* bloc = new TestBloc(&log, &gate);
        bloc->add(WaitForGate{QStringLiteral("a"), Busy{}});
        QTRY_COMPARE(log, QStringList{"a:start"});
        bloc->add(Record{QStringLiteral("queued")});

        // Deleting the bloc with a handler suspended and an event queued: the guard turns false
        // and the queued Record never runs.
        delete bloc;
        gate.open();
        deliverPosted();
        QCOMPARE(log, (QStringList{"a:start", "a:stopped"}));
    }

    void closeStopsTimers() {
        QStringList log;
        Gate gate;
        TestBloc bloc(&log, &gate);
        int ticks = 0;
        // A 1 ms period, so at least two ticks arrive quickly.
        QTimer* periodic = bloc.startPeriodicTimer(1, [&ticks] { ++ticks; });
        auto* plain = new QTimer(&bloc);
        // A 60 s interval never fires during the test; only whether close stops it matters.
        plain->start(60'000);
        QTRY_VERIFY(ticks >= 2);

        bloc.close();
        QVERIFY(!periodic->isActive());
        QVERIFY(!plain->isActive());
        // After close, a new periodic timer comes back already stopped.
        QVERIFY(!bloc.startPeriodicTimer(1, [] {})->isActive());
    }

    void failingHandlerWritesOneLine_data() {
        QTest::addColumn<bool>("afterAwait");
        QTest::newRow("before the first suspension") << false;
        QTest::newRow("after a co_await") << true;
    }

    void failingHandlerWritesOneLine() {
        QFETCH(bool, afterAwait);
        QStringList log;
        Gate gate;
        TestBloc bloc(&log, &gate);
        // The warning names the event type, the bloc's type and the exception's text, all on one
        // line.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "^Bloc: handler for event .*Throw in .*TestBloc failed: .*boom")));
        bloc.add(Throw{afterAwait});
        QTRY_COMPARE(log, QStringList{"throwing"});

        // A failed handler does not stop the bloc: the next event still runs.
        bloc.add(Emit{Busy{}});
        QTRY_COMPARE(log, (QStringList{"throwing", "enter", "leave"}));
        QCOMPARE(describe(bloc.state()), QStringLiteral("Busy"));
    }

    void eventWithoutHandlerDropped() {
        QStringList log;
        Gate gate;
        TestBloc bloc(&log, &gate);
        // The warning ends with the bloc's type, and the event after it is still handled.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^Bloc: no handler for event .*Unhandled in .*TestBloc$")));
        bloc.add(Unhandled{});
        bloc.add(Record{QStringLiteral("next")});
        QTRY_COMPARE(log, QStringList{"next"});
    }
};

QTEST_GUILESS_MAIN(BlocTest)
#include "test_bloc.moc"
