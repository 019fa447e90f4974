/*
 * Checks that LocationRepository reads an account's locations over HTTP from a StandinServer on
 * loopback, publishes them as the shared bvxdata::bvxLocations list, and serves that list from
 * cache until a refresh is asked for. Each test starts with cleared shared data, a fresh server
 * and a stored account id of 1, which is why every route is locations/account/1. Cleanup resets
 * the client, drops the server and wipes storage and shared data again. A data-driven test feeds
 * non-200 and malformed answers and checks two things: the exact failure text, and that the cached
 * list pointer stays as it was.
 */
#include "bvxdata/bvxdata.h"
#include "core/errors/exceptions.h"
#include "data/api/brenvox_api_client.h"
#include "data/models/location_model.h"
#include "data/repository/location_repository.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QtTest>

#include "support/await_task.h"
#include "support/failure_of.h"
#include "support/fixtures.h"
#include "support/standin_answers.h"

// QFETCH can only read column types that have a registered metatype, so StandinAnswer values need
// this to travel through the data table.
Q_DECLARE_METATYPE(StandinAnswer)

class TestLocationRepository : public QObject {
    Q_OBJECT

private slots:
    // Test mode sends QStandardPaths lookups to test locations, so storage used by the
    // repositories does not touch the user's real folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();

    void readsAndCachesLocations();
    void failuresLeaveTheCache_data();
    void failuresLeaveTheCache();

private:
    std::unique_ptr<StandinServer> _standin;
};

void TestLocationRepository::init() {
    bvxdata::clearAll();
    _standin = std::make_unique<StandinServer>();
    // A port of zero means listening failed, and every later request would have nowhere to go.
    QVERIFY(_standin->listenOnLoopback() != 0);
    BrenvoxApiClient::initializeForTests(_standin->apiBaseUrl());
    // The repository builds its path from the stored account id, so 1 here turns into
    // locations/account/1.
    awaitTask(SecureStorageService::instance().saveAccountId(1));
}

void TestLocationRepository::cleanup() {
    BrenvoxApiClient::resetForTests();
    _standin.reset();
    awaitTask(SecureStorageService::instance().deleteAll());
    // Clearing again keeps the lists loaded by this test from being seen by the next one.
    bvxdata::clearAll();
}

void TestLocationRepository::readsAndCachesLocations() {
    _standin->setAnswer("GET", "locations/account/1", answer(200, fixture("devices", "locations.json")));
    LocationRepository repository;

    // An empty cache is read although no refresh is asked for.
    const auto locations = awaitTask(repository.getLocationsByAccountId(false));
    QCOMPARE(locations->size(), size_t(2));
    QCOMPARE(locations->at(1)->name, QStringLiteral("East Reservoir"));
    // This compares shared pointers, so it proves the repository caches the very list it returned
    // rather than a copy.
    QCOMPARE(bvxdata::bvxLocations, locations);

    // A second repository object reads the same shared cache, so it answers with the same list,
    // and the request count stays at 1.
    QCOMPARE(awaitTask(LocationRepository().getLocationsByAccountId(false)), locations);
    QCOMPARE(_standin->requests().size(), 1);

    // A refresh always goes out. It installs a new list instead of refilling the old one, so the
    // pointer differs while the cache follows the new list.
    const auto refreshed = awaitTask(repository.getLocationsByAccountId(true));
    QVERIFY(refreshed != locations);
    QCOMPARE(bvxdata::bvxLocations, refreshed);
    QCOMPARE(_standin->requests().size(), 2);
}

void TestLocationRepository::failuresLeaveTheCache_data() {
    QTest::addColumn<StandinAnswer>("serviceAnswer");
    QTest::addColumn<QString>("failure");
    QTest::newRow("201")
        << answer(201, "[]")
        << "Exception: Unkown error: HttpException: Get devices by account failed with HTTP code 201";
    // The element at index 1 is a bare number. The parser reports it with its index, locations[1],
    // in the message.
    QTest::newRow("a location that is no object")
        << answer(200, R"([{"id": 1}, 2])")
        << "Exception: Unkown error: FormatException: locations[1]: expected an object, found a whole number";
    QTest::newRow("a role id of the wrong type") << answer(200, R"([{"id": 1, "editRoleId": "3"}])")
                                                 << "Exception: Unkown error: FormatException: Field "
                                                    "\"editRoleId\": expected a whole number, found a text";
}

void TestLocationRepository::failuresLeaveTheCache() {
    QFETCH(StandinAnswer, serviceAnswer);
    QFETCH(QString, failure);
    _standin->setAnswer("GET", "locations/account/1", serviceAnswer);
    // The pointer is kept so the check after the failure can prove that nothing replaced or reset
    // the cache.
    const auto before = bvxdata::bvxLocations;

    // The whole message chain is compared, so a change in any layer that wraps the error fails the
    // row.
    QCOMPARE(brenvoxFailureOf(LocationRepository().getLocationsByAccountId(true)), failure);
    QCOMPARE(bvxdata::bvxLocations, before);
}

QTEST_GUILESS_MAIN(TestLocationRepository)
#include "test_location_repository.moc"
