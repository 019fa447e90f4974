/*
 * Builds a widget with one writable, enabled tag on channel 3 and a live value of 12.5, and opens
 * the command dialog on it with a real editor bloc. The test checks that Save, with either the
 * widget id or the account id missing, logs one explanatory line and makes the bloc emit no state.
 */
#include "bloc/hmi_edit/hmi_edit_bloc.h"
#include "data/models/hmi_widget_model.h"
#include "data/repository/hmi_repository.h"
#include "dialogs/widget_command_dialog_controller.h"

#include <QSignalSpy>
#include <QtTest>

#include "support/log_capture.h"

// Save on a widget that the service could not take a command for: nothing reaches the editor's state
// holder, and one line says why.
class TestWidgetCommandDialogController : public QObject {
    Q_OBJECT

private slots:
    void saveWithoutTheWidgetsIdsPostsNothing_data();
    void saveWithoutTheWidgetsIdsPostsNothing();
};

void TestWidgetCommandDialogController::saveWithoutTheWidgetsIdsPostsNothing_data() {
    QTest::addColumn<bool>("hasId");
    QTest::addColumn<bool>("hasAccountId");
    // Each row leaves out exactly one of the two ids, so either one missing is enough to stop the
    // command.
    QTest::newRow("no widget id") << false << true;
    QTest::newRow("no account id") << true << false;
}

void TestWidgetCommandDialogController::saveWithoutTheWidgetsIdsPostsNothing() {
    QFETCH(bool, hasId);
    QFETCH(bool, hasAccountId);
    auto widget = std::make_shared<HmiWidgetModel>();
    if (hasId)
        widget->id = 61;
    if (hasAccountId)
        widget->accountId = 1;
    TagModel speed;
    speed.channelId = 3;
    speed.writeable = true;
    speed.enabled = true;
    widget->tags = std::vector<TagModel>{speed};
    HmiWidgetValueModel live;
    live.channelId = 3;
    live.value = 12.5;
    widget->setValues({live});

    HmiRepository repository;
    HmiEditBloc bloc(repository);
    QSignalSpy states(&bloc, &BlocBase::stateChanged);
    WidgetCommandDialogController controller(widget, &bloc);
    // The single row is the one tag, so the dialog has a value to command.
    QCOMPARE(controller.rowCount(), 1);
    // Only lines with this prefix are captured, so other logging cannot disturb the comparison.
    LogCapture log(QStringLiteral("WidgetCommandDialog: "));
    controller.save();
    // A short wait lets any queued state arrive before the count is read.
    QTest::qWait(50);
    QCOMPARE(log.lines(),
             QStringList{"WidgetCommandDialog: the widget has no id or account id; no command is sent"});
    QCOMPARE(states.count(), 0);
}

QTEST_GUILESS_MAIN(TestWidgetCommandDialogController)
#include "test_widget_command_dialog_controller.moc"
