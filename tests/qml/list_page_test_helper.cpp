/*
 * Base for the list pages' view tests. reset ends the last test, stores the token and account id,
 * answers devices, values and locations with empty lists and alerts with empty definitions and
 * contacts, runs the subclass hook, and clears the request log. answer and reads turn a kind into
 * its path for the account.
 */
#include "list_page_test_helper.h"

#include "bvxdata/bvxdata.h"
#include "core/ui/toast_service.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include "support/await_task.h"
#include "support/standin_answers.h"

ListPageTestHelper::ListPageTestHelper(StandinServer& standin, qint64 accountId, QString token)
    : _standin(standin), _accountId(accountId), _token(std::move(token)) {}

ListPageTestHelper::~ListPageTestHelper() {
    bvxdata::clearAll();
    ToastService::instance().clear();
}

void ListPageTestHelper::reset() {
    // finish runs first, so the subclass's onFinish also runs before every reset.
    finish();
    SecureStorageService& storage = SecureStorageService::instance();
    awaitTask(storage.saveToken(_token));
    awaitTask(storage.saveAccountId(_accountId));
    for (const char* kind : {"devices", "values", "locations"})
        answer(QString::fromLatin1(kind), 200, QStringLiteral("[]"));
    answer(QStringLiteral("alerts"), 200, QStringLiteral(R"({"alertDefinitions": [], "alertContacts": []})"));
    onReset();
    // The log is cleared last, so requests made during setup are not counted by reads or by a
    // subclass's counts.
    _standin.clearRequests();
}

void ListPageTestHelper::finish() {
    onFinish();
    bvxdata::clearAll();
    ToastService::instance().clear();
}

void ListPageTestHelper::answer(const QString& kind, int status, const QString& body, int delayMs) {
    _standin.setAnswer("GET", _pathOf(kind), jsonAnswer(status, body.toUtf8(), delayMs));
}

int ListPageTestHelper::reads(const QString& kind) const {
    int count = 0;
    for (const StandinRequest& request : _standin.requests())
        count += request.method == "GET" && request.path == _pathOf(kind) ? 1 : 0;
    return count;
}

QString ListPageTestHelper::_pathOf(const QString& kind) const {
    if (kind == QLatin1String("devices"))
        return QStringLiteral("mobile/devices/%1").arg(_accountId);
    if (kind == QLatin1String("values"))
        return QStringLiteral("mobile/devices/%1/values").arg(_accountId);
    if (kind == QLatin1String("locations"))
        return QStringLiteral("locations/account/%1").arg(_accountId);
    // Any other kind, alerts included, maps to the alerts path.
    return QStringLiteral("mobile/alerts/%1").arg(_accountId);
}
