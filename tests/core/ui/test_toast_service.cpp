#include "core/ui/toast_service.h"

#include <QtTest>

namespace {

// A role of a row, read as the view reads it: by role name.
QVariant roleAt(QAbstractListModel& model, int row, const QByteArray& role) {
    return model.index(row).data(model.roleNames().key(role));
}

QStringList titles() {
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

    // The bar on screen is the one row of its model; the next one is a new row.
    void messageBarsShowOneAfterTheOther() {
        ToastService& toasts = ToastService::instance();
        MessageBarListModel& bars = *toasts.messageBars();
        QSignalSpy inserted(&bars, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&bars, &QAbstractItemModel::rowsRemoved);
        toasts.showMessageBar(QStringLiteral("first"), 40);
        toasts.showMessageBar(QStringLiteral("second"));
        QCOMPARE(toasts.messageBarText(), QStringLiteral("first"));
        QCOMPARE(toasts.messageBarDurationMs(), 40);
        QCOMPARE(bars.rowCount(), 1);
        QCOMPARE(roleAt(bars, 0, "text").toString(), QStringLiteral("first"));
        QCOMPARE(roleAt(bars, 0, "durationMs").toInt(), 40);

        QTRY_COMPARE(toasts.messageBarText(), QStringLiteral("second"));
        QCOMPARE(toasts.messageBarDurationMs(), 4000);
        QCOMPARE(bars.rowCount(), 1);
        QCOMPARE(roleAt(bars, 0, "text").toString(), QStringLiteral("second"));
        toasts.dismissMessageBar();
        QVERIFY(!toasts.messageBarShown());
        QCOMPARE(toasts.messageBarText(), QString());
        QCOMPARE(bars.rowCount(), 0);
        QCOMPARE(inserted.size(), 2);
        QCOMPARE(removed.size(), 2);
    }

    // A bar keeps the colour it was shown with; one without a valid colour gets the dark default.
    void barsCarryTheirColour() {
        ToastService& toasts = ToastService::instance();
        MessageBarListModel& bars = *toasts.messageBars();
        toasts.showMessageBar(QStringLiteral("failed"), 30, QColor(0xF4, 0x43, 0x36));
        toasts.showMessageBar(QStringLiteral("plain"), 30, QColor());
        QCOMPARE(roleAt(bars, 0, "color").value<QColor>(), QColor(0xF4, 0x43, 0x36));
        QTRY_COMPARE(toasts.messageBarText(), QStringLiteral("plain"));
        QCOMPARE(roleAt(bars, 0, "color").value<QColor>(), ToastService::defaultMessageBarColor);
    }

    void aShownBarGoesAfterItsDuration() {
        ToastService& toasts = ToastService::instance();
        QSignalSpy changes(&toasts, &ToastService::messageBarChanged);
        toasts.showMessageBar(QStringLiteral("brief"), 30);
        QVERIFY(toasts.messageBarShown());
        QTRY_VERIFY(!toasts.messageBarShown());
        QCOMPARE(changes.size(), 2);
    }

    // Each toast is a row that comes and goes alone.
    void toastsCloseByThemselvesOrByTheirButton() {
        ToastService& toasts = ToastService::instance();
        toasts.setToastLifetime(std::chrono::milliseconds(60));
        toasts.showToast(QStringLiteral("Saved"));
        toasts.showToast(QStringLiteral("Deleted"));
        QCOMPARE(titles(), (QStringList{"Saved", "Deleted"}));

        ToastListModel& model = *toasts.toasts();
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        const int second = roleAt(model, 1, "toastId").toInt();
        QVERIFY(second != roleAt(model, 0, "toastId").toInt());
        toasts.closeToast(second);
        QCOMPARE(titles(), QStringList{"Saved"});
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.first().at(1).toInt(), 1);
        QCOMPARE(reset.size(), 0);
        // Closing one that is gone changes nothing.
        toasts.closeToast(second);
        QCOMPARE(titles(), QStringList{"Saved"});
        QTRY_COMPARE(titles(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestToastService)
#include "test_toast_service.moc"
