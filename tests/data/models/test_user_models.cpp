/*
 * Tests the JSON readers of the user, account and role models, and the user writer, against inline
 * JSON and fixture files. Most checks are QtTest data-driven pairs: each `_data` slot builds a
 * table of rows and its partner slot runs once per row. Readers are checked for which keys they
 * fall back on, which defaults they fill in, and which wrong JSON types they reject with a
 * `FormatException`. The writer is checked byte for byte against compact JSON text, so key order,
 * nulls and left-out keys all matter.
 */
#include "core/errors/exceptions.h"
#include "data/api/json_document.h"
#include "data/models/account_model.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/user_model.h"

#include <QtTest>
#include <nlohmann/json.hpp>

#include "support/fixtures.h"

// These declarations let `QTest::addColumn` and `QFETCH` carry these types in data tables; without
// them the table columns below would not compile.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(UserModel)

namespace {

// Parses the text and reads a user from the document root, so any exception from either step
// reaches the caller; the rejection tests rely on this.
UserModel readUser(const QByteArray& text) {
    const JsonDocumentPointer document = JsonDocument::parse(text);
    return UserModel::fromJson(document->root());
}

// The account fixture with one key changed or removed, as JSON text.
QByteArray accountWith(const std::string& key, std::optional<nlohmann::ordered_json> value) {
    // `ordered_json` keeps the fixture's key order, so only the named key differs in the dumped
    // text. For example, `accountWith("apiKey", 3)` gives the fixture with `"apiKey":3`.
    nlohmann::ordered_json account =
        nlohmann::ordered_json::parse(fixture("users", "account.json").toStdString());
    // An empty optional removes the key, but an optional holding a JSON null writes `"key":null`.
    // This lets the tables tell "missing" apart from "null".
    if (value)
        account[key] = *value;
    else
        account.erase(key);
    return QByteArray::fromStdString(account.dump());
}

// Returns the message of a `FormatException` thrown by `read`; other exception types are not
// caught here. If nothing is thrown, it returns a marker text, so a reader that wrongly succeeds
// shows up as a readable `QCOMPARE` mismatch.
QString formatFailure(const std::function<void()>& read) {
    try {
        read();
    } catch (const FormatException& error) {
        return error.message();
    }
    return QStringLiteral("<no failure>");
}

} // namespace

class TestUserModels : public QObject {
    Q_OBJECT

private slots:
    void userReaderFallbacks_data();
    void userReaderFallbacks();
    void userReaderDefaultsAndLists();
    void userReaderRejectsWrongTypes_data();
    void userReaderRejectsWrongTypes();
    void userWriter_data();
    void userWriter();

    void accountReaderKeepsFiveKeys();
    void accountReaderRequiresEveryKey_data();
    void accountReaderRequiresEveryKey();

    void roleReader_data();
    void roleReader();
};

// Each row gives the input JSON and the expected id, mobile phone and user name. `userId` is used
// before `id`, and `mobilePhone` before `phoneNumber`. The second key of each pair is used when
// the first is absent or null. A missing or null `userName` reads as an empty string, not as an
// error.
void TestUserModels::userReaderFallbacks_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<std::optional<qint64>>("id");
    QTest::addColumn<std::optional<QString>>("mobilePhone");
    QTest::addColumn<QString>("userName");
    QTest::newRow("userId wins over id") << QByteArray(R"({"userId": 7, "id": 9, "userName": "dana"})")
                                         << std::optional<qint64>(7) << std::optional<QString>() << "dana";
    QTest::newRow("id when userId is absent")
        << QByteArray(R"({"id": 9})") << std::optional<qint64>(9) << std::optional<QString>() << "";
    QTest::newRow("id when userId is null") << QByteArray(R"({"userId": null, "id": 9})")
                                            << std::optional<qint64>(9) << std::optional<QString>() << "";
    QTest::newRow("no id at all") << QByteArray(R"({"userName": null})") << std::optional<qint64>()
                                  << std::optional<QString>() << "";
    QTest::newRow("mobilePhone wins over phoneNumber")
        << QByteArray(R"({"mobilePhone": "111", "phoneNumber": "222"})") << std::optional<qint64>()
        << std::optional<QString>("111") << "";
    QTest::newRow("phoneNumber when mobilePhone is absent")
        << QByteArray(R"({"phoneNumber": "222"})") << std::optional<qint64>() << std::optional<QString>("222")
        << "";
    QTest::newRow("phoneNumber when mobilePhone is null")
        << QByteArray(R"({"mobilePhone": null, "phoneNumber": "222"})") << std::optional<qint64>()
        << std::optional<QString>("222") << "";
}

// Only these three fields are compared; the rows leave every other key out.
void TestUserModels::userReaderFallbacks() {
    QFETCH(QByteArray, json);
    QFETCH(std::optional<qint64>, id);
    QFETCH(std::optional<QString>, mobilePhone);
    QFETCH(QString, userName);
    const UserModel user = readUser(json);
    QCOMPARE(user.id, id);
    QCOMPARE(user.mobilePhone, mobilePhone);
    QCOMPARE(user.userName, userName);
}

// From `{}`: text fields read as empty strings, optional fields stay unset, and the four
// two-factor and reset flags read as a present `false` rather than unset.
void TestUserModels::userReaderDefaultsAndLists() {
    const UserModel bare = readUser("{}");
    QCOMPARE(bare.userName, QString());
    QCOMPARE(bare.email, QString());
    QVERIFY(!bare.first && !bare.middle && !bare.last && !bare.accountId && !bare.roles && !bare.token);
    QVERIFY(!bare.password);
    QCOMPARE(bare.forcePasswordReset, std::optional(false));
    QCOMPARE(bare.twoFactorEnabled, std::optional(false));
    QCOMPARE(bare.twoFactorRequired, std::optional(false));
    QCOMPARE(bare.twoFactorAttemptSuccess, std::optional(false));

    // A full sign-in answer from a fixture, checking that the token, roles and all three
    // two-factor flags come through.
    const UserModel signedIn = readUser(fixture("users", "sign_in_answer.json"));
    QCOMPARE(signedIn.id, std::optional<qint64>(7));
    QCOMPARE(signedIn.accountId, std::optional<qint64>(5));
    QCOMPARE(signedIn.first, std::optional<QString>("Dana"));
    QCOMPARE(signedIn.token, std::optional<QString>("session-token-7"));
    QCOMPARE(signedIn.roles, std::optional(QList<qint64>{11, 12}));
    QCOMPARE(signedIn.twoFactorEnabled, std::optional(true));
    QCOMPARE(signedIn.twoFactorRequired, std::optional(true));
    QCOMPARE(signedIn.twoFactorAttemptSuccess, std::optional(true));

    // A null `roles` leaves the field unset, while `[]` gives a present empty list; the writer
    // test below depends on this difference.
    QVERIFY(!readUser(R"({"roles": null})").roles);
    QCOMPARE(readUser(R"({"roles": []})").roles, std::optional(QList<qint64>{}));
    // The password is never read back, even when an answer carries one.
    QVERIFY(!readUser(R"({"password": "secret"})").password);
}

// Each row has one key whose JSON type is wrong. The real `5.0` row shows that an integer field
// rejects a real even when it has no fraction. The `newCodeSent` row shows that a key the model
// does not keep is still type-checked. The last row is valid JSON that is not an object.
void TestUserModels::userReaderRejectsWrongTypes_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("text id") << QByteArray(R"({"userId": "7"})");
    QTest::newRow("text fallback id") << QByteArray(R"({"id": "9"})");
    QTest::newRow("real account id") << QByteArray(R"({"accountId": 5.0})");
    QTest::newRow("number as user name") << QByteArray(R"({"userName": 5})");
    QTest::newRow("number as phone number") << QByteArray(R"({"phoneNumber": 5})");
    QTest::newRow("roles not a list") << QByteArray(R"({"roles": 11})");
    QTest::newRow("text role id") << QByteArray(R"({"roles": [11, "12"]})");
    QTest::newRow("number as a flag") << QByteArray(R"({"twoFactorRequired": 1})");
    QTest::newRow("unkept flag of the wrong type") << QByteArray(R"({"newCodeSent": "yes"})");
    QTest::newRow("not an object") << QByteArray(R"([{"userId": 7}])");
}

void TestUserModels::userReaderRejectsWrongTypes() {
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(FormatException, readUser(json));
}

// Output is compared as exact text, so each row fixes the key order and which keys appear at all.
void TestUserModels::userWriter_data() {
    QTest::addColumn<UserModel>("user");
    QTest::addColumn<QByteArray>("json");

    // Every field is set. `token`, `twoFactorRequired` and `twoFactorAttemptSuccess` are set too,
    // yet are absent from the expected text.
    UserModel full;
    full.id = 7;
    full.accountId = 5;
    full.first = QStringLiteral("Dana");
    full.middle = QStringLiteral("J");
    full.last = QStringLiteral("Reyes");
    full.userName = QStringLiteral("dana");
    full.email = QStringLiteral("dana@example.com");
    full.password = QStringLiteral("pw");
    full.mobilePhone = QStringLiteral("+1 555");
    full.forcePasswordReset = true;
    full.twoFactorEnabled = true;
    full.pinCode = QStringLiteral("1234");
    // Written as `[12,11]` in the expected text, so the list order is kept, not sorted.
    full.roles = QList<qint64>{12, 11};
    // Read-only fields never reach the body.
    full.token = QStringLiteral("session-token");
    full.twoFactorRequired = true;
    full.twoFactorAttemptSuccess = true;
    QTest::newRow("every field, in the service's order")
        << full
        << QByteArray(
               R"({"id":7,"accountId":5,"first":"Dana","middle":"J","last":"Reyes","userName":"dana",)"
               R"("email":"dana@example.com","password":"pw","mobilePhone":"+1 555",)"
               R"("forcePasswordReset":true,"twoFactorEnabled":true,"pinCode":"1234","roles":[12,11]})");

    // Here the unset `id`, `roles` and `pinCode` and the empty password are all left out. The
    // other unset optionals are written as `null`, and the default email is written as `""`.
    UserModel fresh;
    fresh.userName = QStringLiteral("new");
    fresh.password = QString();
    QTest::newRow("no id, empty password, nothing else set")
        << fresh
        << QByteArray(
               R"({"accountId":null,"first":null,"middle":null,"last":null,"userName":"new",)"
               R"("email":"","mobilePhone":null,"forcePasswordReset":false,"twoFactorEnabled":false})");

    // An unset role list is left out, but a present empty one is written as `"roles":[]`. Setting
    // `forcePasswordReset` to `false` gives the same text as its default.
    UserModel noRoles = fresh;
    noRoles.roles = QList<qint64>{};
    noRoles.forcePasswordReset = false;
    QTest::newRow("an empty role list is written")
        << noRoles
        << QByteArray(R"({"accountId":null,"first":null,"middle":null,"last":null,"userName":"new",)"
                      R"("email":"","mobilePhone":null,"forcePasswordReset":false,"twoFactorEnabled":false,)"
                      R"("roles":[]})");
}

void TestUserModels::userWriter() {
    QFETCH(UserModel, user);
    QFETCH(QByteArray, json);
    // `dump()` with no indent gives compact text with no spaces, matching the expected strings.
    QCOMPARE(QByteArray::fromStdString(user.toJson().dump()), json);
}

// Only five integer fields are checked here, although the next test shows the reader requires
// every key of the fixture.
void TestUserModels::accountReaderKeepsFiveKeys() {
    const JsonDocumentPointer document = JsonDocument::parse(fixture("users", "account.json"));
    const AccountModel account = AccountModel::fromJson(document->root());
    QCOMPARE(account.id, 5);
    QCOMPARE(account.addUserRoleId, 11);
    QCOMPARE(account.addAlertContactRoleId, 12);
    QCOMPARE(account.addLocationRoleId, 13);
    QCOMPARE(account.addHMIRoleId, 14);
}

// Builds one failing row per key and per bad form. Text keys get missing, null and number; integer
// keys get missing, null, text and real. That is 10×3 + 8×4 + 1 = 63 rows.
void TestUserModels::accountReaderRequiresEveryKey_data() {
    QTest::addColumn<QByteArray>("json");
    const std::vector<std::string> texts{
        "billingName", "billingAddress1", "billingAddress2", "billingCity",  "billingState",
        "billingZip",  "billingCountry",  "billingContact",  "billingPhone", "apiKey"};
    const std::vector<std::string> wholes{"id",
                                          "editPaymentRoleId",
                                          "addUserRoleId",
                                          "addAlertContactRoleId",
                                          "addLocationRoleId",
                                          "addDashboardRoleId",
                                          "addHMIRoleId",
                                          "localDeviceLoginRoleId"};
    // Fails the data function if a key is added to or dropped from these lists without the total
    // also being updated.
    QCOMPARE(texts.size() + wholes.size(), size_t(18));
    for (const std::string& key : texts) {
        QTest::addRow("%s missing", key.c_str()) << accountWith(key, std::nullopt);
        QTest::addRow("%s null", key.c_str()) << accountWith(key, nlohmann::ordered_json());
        QTest::addRow("%s a number", key.c_str()) << accountWith(key, 3);
    }
    for (const std::string& key : wholes) {
        QTest::addRow("%s missing", key.c_str()) << accountWith(key, std::nullopt);
        QTest::addRow("%s null", key.c_str()) << accountWith(key, nlohmann::ordered_json());
        QTest::addRow("%s a text", key.c_str()) << accountWith(key, "3");
        QTest::addRow("%s a real", key.c_str()) << accountWith(key, 3.0);
    }
    QTest::newRow("not an object") << QByteArray("[]");
}

// Every row must fail with the same message, whatever key or bad form caused it.
void TestUserModels::accountReaderRequiresEveryKey() {
    QFETCH(QByteArray, json);
    const JsonDocumentPointer document = JsonDocument::parse(json);
    QCOMPARE(formatFailure([&] { AccountModel::fromJson(document->root()); }),
             QStringLiteral("Failed to load account model"));
}

// `count` must be an integer even though the valid rows never compare it. Extra keys such as `"x"`
// are ignored.
void TestUserModels::roleReader_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("valid");
    QTest::newRow("complete") << QByteArray(R"({"id": 3, "name": "Locations", "count": 2})") << true;
    QTest::newRow("extra keys") << QByteArray(R"({"id": 3, "name": "Locations", "count": 0, "x": 1})")
                                << true;
    QTest::newRow("count missing") << QByteArray(R"({"id": 3, "name": "Locations"})") << false;
    QTest::newRow("count null") << QByteArray(R"({"id": 3, "name": "Locations", "count": null})") << false;
    QTest::newRow("count a real") << QByteArray(R"({"id": 3, "name": "Locations", "count": 1.5})") << false;
    QTest::newRow("id missing") << QByteArray(R"({"name": "Locations", "count": 2})") << false;
    QTest::newRow("id a text") << QByteArray(R"({"id": "3", "name": "Locations", "count": 2})") << false;
    QTest::newRow("name null") << QByteArray(R"({"id": 3, "name": null, "count": 2})") << false;
    QTest::newRow("name a number") << QByteArray(R"({"id": 3, "name": 7, "count": 2})") << false;
    QTest::newRow("not an object") << QByteArray(R"("Locations")") << false;
}

void TestUserModels::roleReader() {
    QFETCH(QByteArray, json);
    QFETCH(bool, valid);
    const JsonDocumentPointer document = JsonDocument::parse(json);
    if (valid) {
        const BrenvoxRoleModel role = BrenvoxRoleModel::fromJson(document->root());
        QCOMPARE(role.id, 3);
        QCOMPARE(role.name, QStringLiteral("Locations"));
    } else {
        QCOMPARE(formatFailure([&] { BrenvoxRoleModel::fromJson(document->root()); }),
                 QStringLiteral("Failed to load brenvox role model"));
    }
}

// `QTEST_GUILESS_MAIN` runs without a GUI application. The `.moc` include is needed because the
// `Q_OBJECT` class is declared in this `.cpp` file.
QTEST_GUILESS_MAIN(TestUserModels)
#include "test_user_models.moc"
