#include "support/app_test_start.h"

#include "app/app_start.h"
#include "data/api/brenvox_api_client.h"
#include "demo_data.h"
#include "services/secure_storage_service.h"
#include "services/storage_service.h"
#include "support/await_task.h"

#include <QtTest>

bool useTestKeyring() {
    QStandardPaths::setTestModeEnabled(true);
    // Only the presence of this variable is checked, as the sign that the script set up the
    // private keyring; its value is not read.
    if (qEnvironmentVariableIsSet("BRENVOX_PRIVATE_BUS"))
        return true;
    QTest::qFail("Run this test under tools/with-secret-service.sh, which provides a throwaway keyring", __FILE__,
                 __LINE__);
    return false;
}

void startAppTest(const QTemporaryDir& legacy, StandinServer& server) {
    if (!useTestKeyring())
        return;
    QVERIFY(legacy.isValid());
    StorageService::setDirectoryForTests(legacy.path());
    QVERIFY(server.listenOnLoopback() != 0);
    BrenvoxApiClient::initializeForTests(server.apiBaseUrl());
    awaitTask(SecureStorageService::instance().deleteAll());
}

bool startStandinTest(std::optional<QTemporaryDir>& legacy, StandinServer& server) {
    if (!useTestKeyring())
        return false;
    legacy.emplace();
    if (!legacy->isValid() || server.listenOnLoopback() == 0) {
        QTest::qFail("No legacy folder or no stand-in on loopback", __FILE__, __LINE__);
        return false;
    }
    StorageService::setDirectoryForTests(legacy->path());
    // A first read of the store, made now on the empty legacy folder; its result is dropped.
    awaitTask(SecureStorageService::instance().getToken());
    return true;
}

void storeDemoOperatorIds() {
    SecureStorageService& storage = SecureStorageService::instance();
    awaitTask(storage.deleteAll());
    awaitTask(storage.saveAccountId(demo::accountId));
    awaitTask(storage.saveUserId(demo::operatorUserId));
}

void resetToDemo(StandinServer& server) {
    BrenvoxApiClient::initializeForTests(server.apiBaseUrl());
    server.clearRoutes();
    demo::installAll(server);
    server.clearRequests();
}

QQuickWindow* loadAppWindow(QQmlApplicationEngine& engine) {
    prepareApplication(engine);
    loadApplicationView(engine);
    const QList<QObject*> roots = engine.rootObjects();
    // qCompare records the failure itself, so returning null is all the caller needs to stop.
    if (!QTest::qCompare(roots.size(), qsizetype(1), "engine.rootObjects().size()", "1", __FILE__, __LINE__))
        return nullptr;
    return qobject_cast<QQuickWindow*>(roots.first());
}
