/*
 * Checks that a request whose connection closes before any answer is not repeated behind the
 * caller's back when it is a POST. Each row supplies either a write that returns an ApiResult or a
 * call that throws its failure. The test points the API client at a FaultListener that reads the
 * request head and closes, runs the call, and checks the failure it reports. It then counts how
 * often the request reached the listener: POST rows must arrive exactly once, while the GET row
 * may arrive more often and only logs its count. A session token and account id are stored once
 * for the whole case and deleted at its end.
 */
#include "data/api/brenvox_api_client.h"
#include "data/models/hmi_model.h"
#include "data/models/user_model.h"
#include "data/repository/alert_repository.h"
#include "data/repository/hmi_repository.h"
#include "data/repository/user_repository.h"
#include "fault_listener.h"
#include "services/secure_storage_service.h"

#include <QtTest>
#include <functional>

#include "support/await_task.h"
#include "support/failure_of.h"

// A call that answers with an ApiResult, and one that throws its failure.
using WriteCall = std::function<QCoro::Task<ApiResult>()>;
using ThrowingCall = std::function<QCoro::Task<>()>;
// Both call types sit in data columns, and QFETCH needs a registered metatype for each.
Q_DECLARE_METATYPE(WriteCall)
Q_DECLARE_METATYPE(ThrowingCall)

namespace {

// The text the client reports when the connection ends without a response. Writes report it bare,
// while throwing calls wrap it in one or more Exception: Error: prefixes.
const QString connectionError = QStringLiteral("HTTP request failed [connection error]");

// These builders give each write a body of the right shape. Only the shape matters, because the
// listener never answers.
AlertContactModel contact() {
    AlertContactModel model;
    model.id = 0;
    model.name = QStringLiteral("Dana");
    model.email = QStringLiteral("dana@example.com");
    model.accountId = 1;
    model.userId = 4;
    return model;
}

QrxNewAlertDefinitionModel newDefinition() {
    QrxNewAlertDefinitionModel model;
    model.accountId = 1;
    model.alertDefinition = std::make_shared<AlertDefinitionModel>();
    model.alertDefinition->id = 0;
    model.alertDefinition->action = QStringLiteral("OnInactivity(email)");
    model.deviceId = 101;
    model.channelId = 3;
    model.locationId = 1;
    return model;
}

DeviceSnoozesDTO snooze() {
    DeviceSnoozesDTO model;
    model.id = 0;
    model.deviceId = 103;
    model.userId = 1;
    model.scheduledStart = QDateTime(QDate(2024, 5, 1), QTime(14, 30), Qt::LocalTime);
    model.durationInMinutes = 60;
    return model;
}

UserModel newUser() {
    UserModel user;
    user.accountId = 1;
    user.userName = QStringLiteral("ann");
    user.email = QStringLiteral("ann@example.com");
    user.password = QStringLiteral("first-password");
    return user;
}

std::shared_ptr<HmiModel> newHmi() {
    auto hmi = std::make_shared<HmiModel>();
    hmi->name = QStringLiteral("Booster");
    hmi->accountId = 1;
    hmi->iconName = QStringLiteral("solid pump");
    return hmi;
}

HmiWidgetValueModel command() {
    HmiWidgetValueModel model;
    model.widgetId = 1;
    model.accountId = 1;
    model.value = 12.5;
    model.timestamp = QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::LocalTime);
    model.deviceId = 102;
    model.channelId = 2;
    return model;
}

} // namespace

// The peer reads each request head and closes the connection without an answer, so whether the service
// acted is unknown: a POST must not be sent a second time behind the caller's back.
class TestPostsSentOnce : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Each row points the client at its own listener, so the client is reset after every row.
    void cleanup() { BrenvoxApiClient::resetForTests(); }

    void droppedCallReachesThePeerOnce_data();
    void droppedCallReachesThePeerOnce();
};

void TestPostsSentOnce::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    // Every call but the sign-in goes out with the session token.
    awaitTask(SecureStorageService::instance().saveToken(QStringLiteral("session-token")));
    // The built models use account id 1 as well, so stored and sent ids agree.
    awaitTask(SecureStorageService::instance().saveAccountId(1));
}

void TestPostsSentOnce::cleanupTestCase() {
    awaitTask(SecureStorageService::instance().deleteAll());
}

void TestPostsSentOnce::droppedCallReachesThePeerOnce_data() {
    QTest::addColumn<WriteCall>("write");
    QTest::addColumn<ThrowingCall>("read");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("once");
    // Write rows leave the throwing column empty and always expect the bare connection error and
    // exactly one arrival.
    const auto writeRow = [](const char* name, WriteCall call) {
        QTest::newRow(name) << std::move(call) << ThrowingCall() << connectionError << true;
    };
    // Captureless coroutines: the repository lives in the coroutine's own frame.
    writeRow("add contact, POST mobile/alertcontacts", []() -> QCoro::Task<ApiResult> {
        AlertRepository repository;
        co_return co_await repository.addAlertContact(contact());
    });
    writeRow("snooze, POST snooze-alerts/", []() -> QCoro::Task<ApiResult> {
        AlertRepository repository;
        co_return co_await repository.createSnoozeAlertsForDevice(snooze());
    });
    writeRow("add definition, POST mobile/alerts", []() -> QCoro::Task<ApiResult> {
        AlertRepository repository;
        co_return co_await repository.addAlertDefinition(newDefinition());
    });
    writeRow("create user, POST mobile/users", []() -> QCoro::Task<ApiResult> {
        UserRepository repository;
        co_return co_await repository.createUser(newUser());
    });
    writeRow("command, POST hmi/command", []() -> QCoro::Task<ApiResult> {
        HmiRepository repository;
        co_return co_await repository.writeCommand({command()});
    });

    // Sign-in throws instead of returning an ApiResult, so it uses the throwing column. Its
    // failure carries one Exception: Error: wrap around the connection error.
    QTest::newRow("sign-in, POST mobile/login") << WriteCall() << ThrowingCall([]() -> QCoro::Task<> {
        UserRepository repository;
        co_await repository.loginUser(QStringLiteral("dana"), QStringLiteral("secret"),
                                      QStringLiteral("123456"));
    }) << "Exception: Error: " + connectionError << true;
    // Saving an HMI wraps the failure twice, so the expected text repeats the Exception: Error:
    // prefix.
    QTest::newRow("create HMI, POST hmi") << WriteCall() << ThrowingCall([]() -> QCoro::Task<> {
        HmiRepository repository;
        co_await repository.saveHmi(newHmi());
    }) << "Exception: Error: Exception: Error: " + connectionError
                                          << true;
    // Qt may send a GET again by itself over a new connection; it is idempotent, so it is allowed to.
    QTest::newRow("values, GET mobile/hmi/7/values") << WriteCall() << ThrowingCall([]() -> QCoro::Task<> {
        HmiRepository repository;
        co_await repository.getHmiValues(7);
    }) << "Exception: Error: " + connectionError << false;
}

void TestPostsSentOnce::droppedCallReachesThePeerOnce() {
    QFETCH(WriteCall, write);
    QFETCH(ThrowingCall, read);
    QFETCH(QString, failure);
    QFETCH(bool, once);
    // A fresh listener per row keeps request counts from adding up across rows.
    FaultListener listener(FaultListener::Fault::CloseWithoutAnswer);
    QVERIFY(listener.listen() != 0);
    // The client is pointed at this row's listener, and cleanup() undoes this after the row.
    BrenvoxApiClient::initializeForTests(listener.apiBaseUrl());

    // An empty std::function tests false, so whichever column the row filled decides the path.
    if (write) {
        const ApiResult result = awaitTask(write());
        QVERIFY(!result.success);
        // answerLost marks that the request went out but no reply came back, so the service may
        // have acted.
        QVERIFY(result.answerLost);
        QCOMPARE(result.response.message, failure);
    } else {
        QCOMPARE(failureOf(read()), failure);
    }

    if (once) {
        QCOMPARE(listener.requestCount(), 1);
    } else {
        // Resending is allowed here, so only at least one arrival is required. The actual count is
        // logged for information.
        QVERIFY(listener.requestCount() >= 1);
        qInfo().noquote() << QTest::currentDataTag() << "reached the peer" << listener.requestCount()
                          << "times";
    }
}

QTEST_GUILESS_MAIN(TestPostsSentOnce)
#include "test_posts_sent_once.moc"
