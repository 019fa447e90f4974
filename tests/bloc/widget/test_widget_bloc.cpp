/*
 * Checks that WidgetBloc starts uninitialized and that each added event leads to its state being
 * emitted through stateChanged. Emissions are recorded as text through describe so a whole
 * sequence can be compared at once. A repeated normal event adds no entry to that sequence, and a
 * bloc closed right after an event is added emits nothing and keeps its first state.
 */
#include "bloc/widget/widget_bloc.h"

#include <QtTest>

namespace {

// Updated states are spelled out with their values, e.g. values 1.5 and 2 give "updated 1.5,2";
// every other state is named by its variant index, so names must follow the order of
// WidgetBlocState's alternatives.
QString describe(const WidgetBlocState& state) {
    if (const auto* updated = std::get_if<WidgetUpdatedState>(&state)) {
        QStringList values;
        for (const HmiWidgetValueModel& value : updated->values)
            values.append(value.value.toString());
        return QStringLiteral("updated ") + values.join(QLatin1Char(','));
    }
    static const QStringList names{"uninitialized", "normal", "edit", "updated", "status"};
    return names[int(state.index())];
}

// Builds a model that sets only its value, which is all describe reads.
HmiWidgetValueModel valueOf(double value) {
    HmiWidgetValueModel model;
    model.value = value;
    return model;
}

} // namespace

class TestWidgetBloc : public QObject {
    Q_OBJECT

private slots:
    void startsUninitialized() {
        WidgetBloc bloc;
        QCOMPARE(describe(bloc.state()), QStringLiteral("uninitialized"));
    }

    // Each event gives its state; a normal event in the normal state reaches no one, an update does
    // every time, carrying its values in order.
    void eventsGiveTheirStatesInOrder() {
        WidgetBloc bloc;
        QStringList emitted;
        // Reads the state when the signal arrives, so each entry is the state current at that
        // emission.
        connect(&bloc, &BlocBase::stateChanged, this, [&] { emitted.append(describe(bloc.state())); });
        bloc.add(WidgetNormalEvent{});
        bloc.add(WidgetNormalEvent{});
        bloc.add(WidgetEditEvent{});
        bloc.add(WidgetUpdateEvent{{valueOf(1.5), valueOf(2)}});
        bloc.add(WidgetNormalEvent{});
        bloc.add(WidgetUpdateCommandStatus{{HmiCommandStatus::timeout}});
        bloc.add(WidgetNormalEvent{});
        bloc.add(WidgetUpdateEvent{{valueOf(3)}});
        const QStringList expected{"normal", "edit",   "updated 1.5,2", "normal",
                                   "status", "normal", "updated 3"};
        // Eight events give seven entries because the second normal event repeats the normal
        // state; QTRY_COMPARE keeps running the event loop until the list matches or it times out,
        // so later emissions still count.
        QTRY_COMPARE(emitted, expected);
    }

    void closedBlocEmitsNothing() {
        WidgetBloc bloc;
        int emitted = 0;
        connect(&bloc, &BlocBase::stateChanged, this, [&] { ++emitted; });
        bloc.add(WidgetEditEvent{});
        bloc.close();
        // Gives the event loop time to deliver anything still pending before counting.
        QTest::qWait(20);
        QCOMPARE(emitted, 0);
        // The edit event added before close was never applied.
        QCOMPARE(describe(bloc.state()), QStringLiteral("uninitialized"));
    }
};

QTEST_GUILESS_MAIN(TestWidgetBloc)
#include "test_widget_bloc.moc"
