#include "alert_contacts_page_test_helper.h"

#include "bvxdata/bvxdata.h"
#include "core/ui/toast_service.h"
#include "data/models/account_model.h"
#include "data/models/alert_contact_model.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/user_model.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QObject>
#include <QQmlEngine>

#include "support/await_task.h"
#include "support/standin_answers.h"

namespace {

constexpr qint64 accountId = 43;
constexpr qint64 userId = 7;
constexpr qint64 alertContactRoleId = 5;

QString pathOf(const QString& kind) {
    if (kind == QLatin1String("meters"))
        return QStringLiteral("flowmeter/account/%1").arg(accountId);
    if (kind == QLatin1String("contacts"))
        return QStringLiteral("mobile/alertcontacts");
    return QStringLiteral("mobile/alerts/%1").arg(accountId);
}

} // namespace

// What the alert contacts and flow meters pages' view tests set up and read back (module
// BrenvoxContactsTest, singleton ContactsTest). The pages read account 43 from the stand-in; the signed-in
// user is user 7, holding the alert-contact role.
class AlertContactsPageTestHelper : public QObject {
    Q_OBJECT
    Q_PROPERTY(int accountId READ accountIdValue CONSTANT)
    Q_PROPERTY(int userId READ userIdValue CONSTANT)

public:
    explicit AlertContactsPageTestHelper(StandinServer& standin) : _standin(standin) {}
    ~AlertContactsPageTestHelper() override { finish(); }

    int accountIdValue() const { return int(accountId); }
    int userIdValue() const { return int(userId); }

    // The session and the signed-in account and user; the alert load answers with these contacts (a JSON
    // array), the meters read with these meters, and a created contact gets id 311.
    Q_INVOKABLE void reset(const QString& contacts, const QString& meters) {
        finish();
        SecureStorageService& storage = SecureStorageService::instance();
        awaitTask(storage.saveToken(QStringLiteral("contacts-view-token")));
        awaitTask(storage.saveAccountId(accountId));
        bvxdata::currentAccount =
            std::make_shared<AccountModel>(AccountModel{accountId, 1, alertContactRoleId, 3, 4});
        auto user = std::make_shared<UserModel>();
        user->id = userId;
        bvxdata::currentUser = user;
        const auto role = std::make_shared<BrenvoxRoleModel>(
            BrenvoxRoleModel{alertContactRoleId, QStringLiteral("Alert Contacts")});
        *bvxdata::bvxUserRoles = {role};
        *bvxdata::bvxAccountRoles = {role};
        answer(QStringLiteral("alerts"), 200,
               QStringLiteral(R"({"alertDefinitions": [], "alertContacts": %1})").arg(contacts));
        answer(QStringLiteral("meters"), 200, meters);
        _standin.setAnswer("POST", pathOf(QStringLiteral("contacts")), jsonAnswer(200, "311"));
        _standin.clearRequests();
    }

    Q_INVOKABLE void finish() {
        bvxdata::clearAll();
        bvxdata::selectedAlertContact.reset();
        ToastService::instance().clear();
    }

    // kind: "alerts" or "meters".
    Q_INVOKABLE void answer(const QString& kind, int status, const QString& body, int delayMs = 0) {
        _standin.setAnswer("GET", pathOf(kind), jsonAnswer(status, body.toUtf8(), delayMs));
    }

    // The answer of one request from now on; a delay keeps a save running meanwhile.
    Q_INVOKABLE void answerWith(const QString& method, const QString& path, int status, const QString& body,
                                int delayMs = 0) {
        _standin.setAnswer(method.toLatin1(), path, jsonAnswer(status, body.toUtf8(), delayMs));
    }

    // The requests sent so far, as "METHOD path body".
    Q_INVOKABLE QStringList requests() const {
        QStringList lines;
        for (const StandinRequest& request : _standin.requests())
            lines.append(
                QString::fromLatin1(request.method + ' ') + request.path +
                (request.body.isEmpty() ? QString() : QLatin1Char(' ') + QString::fromUtf8(request.body)));
        return lines;
    }

private:
    StandinServer& _standin;
};

void registerAlertContactsPageTestHelper(StandinServer& standin) {
    qmlRegisterSingletonType<AlertContactsPageTestHelper>(
        "BrenvoxContactsTest", 1, 0, "ContactsTest",
        [&standin](QQmlEngine*, QJSEngine*) -> QObject* { return new AlertContactsPageTestHelper(standin); });
}

#include "alert_contacts_page_test_helper.moc"
