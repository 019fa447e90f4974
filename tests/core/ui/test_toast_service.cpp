/*
 * Tests the ToastService singleton, which shows at most one message bar at a time in
 * MessageBarListModel and any number of toasts in ToastListModel. Rows are read by role name, as a
 * view reads them, and QSignalSpy counts row inserts and removals. The timed tests wait on the
 * event loop for bars and toasts to go by themselves. init clears the singleton and restores the
 * default toast lifetime around every test, because its state would otherwise carry from one test
 * to the next.
 */
#include "core/ui/toast_service.h"

#include <QtTest>

namespace {

// A role of a row, read as the view reads it: by role name.
QVariant roleAt(QAbstractListModel& model, int row, const QByteArray& role) {
    // roleNames().key finds the role number for a name; an unknown name yields 0, the display
    // role.
    return model.index(row).data(model.roleNames().key(role));
}

QStringList titles() {
    // Reads the singleton's toast model in row order.
    ToastListModel& toasts = *ToastService::instance().toasts();
    QStringList list;
    for (int row = 0; row < toasts.rowCount(); ++row)
        list.append(roleAt(toasts, row, "title").toString());
    return list;
}

} // namespace

class TestToastService : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ToastService::instance().clear();
        ToastService::instance().setToastLifetime(ToastService::defaultToastLifetime);
    }
    void cleanup() { init(); }

    // A new bar takes the place of the one shown at once, as a new row, in the colour of its kind.
    void aNewBarReplacesTheShownOneAtOnce() {
        ToastService& toasts = ToastService::instance();
        MessageBarListModel& bars = *toasts.messageBars();
        // The spies are attached before the first bar, so their counts include it.
        QSignalSpy inserted(&bars, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&bars, &QAbstractItemModel::rowsRemoved);
        toasts.showFailureBar(QStringLiteral("Please enter your current password"));
        QCOMPARE(bars.rowCount(), 1);
        QCOMPARE(roleAt(bars, 0, "text").toString(), QStringLiteral("Please enter your current password"));
        // With no duration given, the row shows 4000 ms.
        QCOMPARE(roleAt(bars, 0, "durationMs").toInt(), 4000);
        QCOMPARE(roleAt(bars, 0, "color").value<QColor>(), QColor(QStringLiteral("#F44336")));

        toasts.showSuccessBar(QStringLiteral("Password changed successfully"), 1500);
        QCOMPARE(toasts.messageBarText(), QStringLiteral("Password changed successfully"));
        QCOMPARE(toasts.messageBarDurationMs(), 1500);
        QCOMPARE(bars.rowCount(), 1);
        QCOMPARE(roleAt(bars, 0, "text").toString(), QStringLiteral("Password changed successfully"));
        QCOMPARE(roleAt(bars, 0, "color").value<QColor>(), QColor(QStringLiteral("#4CAF50")));
        // Two inserts and one removal: the second bar removed the first row and inserted its own,
        // rather than changing data in place.
        QCOMPARE(inserted.size(), 2);
        QCOMPARE(removed.size(), 1);

        // The same text again is a new row too, so its view starts anew.
        toasts.showSuccessBar(QStringLiteral("Password changed successfully"), 1500);
        // Identical text still removes and reinserts the row.
        QCOMPARE(inserted.size(), 3);
        QCOMPARE(removed.size(), 2);
        toasts.dismissMessageBar();
        QVERIFY(!toasts.messageBarShown());
        QCOMPARE(toasts.messageBarText(), QString());
        QCOMPARE(bars.rowCount(), 0);
    }

    // The bar shown last goes after its own duration, not after what was left of the one it replaced.
    void eachBarLastsItsOwnDuration() {
        ToastService& toasts = ToastService::instance();
        toasts.showFailureBar(QStringLiteral("Could not launch phone dialer"));
        // The 30 ms bar replaces one with the default duration and goes within 1000 ms, so the
        // timer restarts with the new bar's duration.
        toasts.showFailureBar(QStringLiteral("Could not launch email"), 30);
        QCOMPARE(toasts.messageBarText(), QStringLiteral("Could not launch email"));
        QTRY_VERIFY_WITH_TIMEOUT(!toasts.messageBarShown(), 1000);

        toasts.showFailureBar(QStringLiteral("brief"), 30);
        // The reverse case: the brief bar's 30 ms must not dismiss its longer replacement, which
        // is still shown after 120 ms.
        toasts.showSuccessBar(QStringLiteral("lasting"));
        QTest::qWait(120);
        QCOMPARE(toasts.messageBarText(), QStringLiteral("lasting"));
    }

    void aShownBarGoesAfterItsDuration() {
        ToastService& toasts = ToastService::instance();
        QSignalSpy changes(&toasts, &ToastService::messageBarChanged);
        toasts.showFailureBar(QStringLiteral("brief"), 30);
        QVERIFY(toasts.messageBarShown());
        QTRY_VERIFY(!toasts.messageBarShown());
        // One change for showing the bar and one for its going.
        QCOMPARE(changes.size(), 2);
    }

    // A toast's row says what it reports.
    void toastsCarryTheirKind() {
        ToastService& toasts = ToastService::instance();
        toasts.showFailureToast(QStringLiteral("Error saving HMI: down"));
        toasts.showSuccessToast(QStringLiteral("Successfully saved HMI changes."));
        ToastListModel& model = *toasts.toasts();
        QCOMPARE(titles(), (QStringList{"Error saving HMI: down", "Successfully saved HMI changes."}));
        const QList<int> kinds{roleAt(model, 0, "kind").toInt(), roleAt(model, 1, "kind").toInt()};
        // New toasts are appended, so the failure is row 0 and the success is row 1.
        QCOMPARE(kinds, (QList<int>{int(ToastListModel::Kind::Failure), int(ToastListModel::Kind::Success)}));
    }

    // Each toast is a row that comes and goes alone.
    void toastsCloseByThemselvesOrByTheirButton() {
        ToastService& toasts = ToastService::instance();
        // A 60 ms lifetime makes the automatic close arrive within QTRY_COMPARE's default wait.
        toasts.setToastLifetime(std::chrono::milliseconds(60));
        toasts.showSuccessToast(QStringLiteral("Saved"));
        toasts.showFailureToast(QStringLiteral("Deleted"));
        QCOMPARE(titles(), (QStringList{"Saved", "Deleted"}));

        ToastListModel& model = *toasts.toasts();
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // Toasts are closed by toastId, so the two rows must carry distinct ids.
        const int second = roleAt(model, 1, "toastId").toInt();
        QVERIFY(second != roleAt(model, 0, "toastId").toInt());
        toasts.closeToast(second);
        QCOMPARE(titles(), QStringList{"Saved"});
        QCOMPARE(removed.size(), 1);
        // rowsRemoved carries parent, first and last, so at(1) shows that only row 1 went. No
        // reset means the view of the remaining row is kept.
        QCOMPARE(removed.first().at(1).toInt(), 1);
        QCOMPARE(reset.size(), 0);
        // Closing one that is gone changes nothing.
        toasts.closeToast(second);
        QCOMPARE(titles(), QStringList{"Saved"});
        // The remaining toast closes by itself when its lifetime runs out.
        QTRY_COMPARE(titles(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestToastService)
#include "test_toast_service.moc"
