#include "core/ui/toast_service.h"

#include <QtTest>

namespace {

QStringList titles() {
    QStringList list;
    for (const QVariant& toast : ToastService::instance().toasts())
        list.append(toast.toMap().value(QStringLiteral("title")).toString());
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

    void messageBarsShowOneAfterTheOther() {
        ToastService& toasts = ToastService::instance();
        toasts.showMessageBar(QStringLiteral("first"), 40);
        toasts.showMessageBar(QStringLiteral("second"));
        QCOMPARE(toasts.messageBarText(), QStringLiteral("first"));
        QCOMPARE(toasts.messageBarDurationMs(), 40);

        QTRY_COMPARE(toasts.messageBarText(), QStringLiteral("second"));
        QCOMPARE(toasts.messageBarDurationMs(), 4000);
        toasts.dismissMessageBar();
        QVERIFY(!toasts.messageBarShown());
        QCOMPARE(toasts.messageBarText(), QString());
    }

    void aShownBarGoesAfterItsDuration() {
        ToastService& toasts = ToastService::instance();
        QSignalSpy changes(&toasts, &ToastService::messageBarChanged);
        toasts.showMessageBar(QStringLiteral("brief"), 30);
        QVERIFY(toasts.messageBarShown());
        QTRY_VERIFY(!toasts.messageBarShown());
        QCOMPARE(changes.size(), 2);
    }

    void toastsCloseByThemselvesOrByTheirButton() {
        ToastService& toasts = ToastService::instance();
        toasts.setToastLifetime(std::chrono::milliseconds(60));
        toasts.showToast(QStringLiteral("Saved"));
        toasts.showToast(QStringLiteral("Deleted"));
        QCOMPARE(titles(), (QStringList{"Saved", "Deleted"}));

        const int second = toasts.toasts().at(1).toMap().value(QStringLiteral("id")).toInt();
        toasts.closeToast(second);
        QCOMPARE(titles(), QStringList{"Saved"});
        // Closing one that is gone changes nothing.
        toasts.closeToast(second);
        QCOMPARE(titles(), QStringList{"Saved"});
        QTRY_COMPARE(titles(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestToastService)
#include "test_toast_service.moc"
