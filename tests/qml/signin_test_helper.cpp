#include "signin_test_helper.h"

#include "bvxdata/bvxdata.h"
#include "data/models/account_model.h"
#include "data/models/brenvox_role_model.h"
#include "data/models/device_model.h"
#include "data/models/hmi_model.h"
#include "data/models/user_model.h"
#include "standin_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include "support/standin_answers.h"

namespace {

const QString signInPath = QStringLiteral("mobile/login");

} // namespace

// What the sign-in view tests set on the shared stand-in and read back from it (SigninTest).
class SigninTestHelper : public QObject {
    Q_OBJECT

public:
    explicit SigninTestHelper(StandinServer& standin) : _standin(standin) {
        // One handler for the whole run; the tests choose its answers, and until they do (or after
        // reset) it answers 404 as the stand-in does for a route nobody set.
        _standin.setHandler("POST", QRegularExpression(signInPath),
                            [this](const StandinRequest& request) { return _answer(request); });
    }

    // Every sign-in is answered with this status and JSON body, after the delay.
    Q_INVOKABLE void answerSignIn(int status, const QString& body, int delayMs = 0) {
        _fixed = jsonAnswer(status, body.toUtf8(), delayMs);
        _acceptedCode.clear();
    }

    // A sign-in with this code gets a session; any other one is asked for the code.
    Q_INVOKABLE void askForCode(const QString& acceptedCode) {
        _fixed.reset();
        _acceptedCode = acceptedCode;
    }

    // Back to answering 404.
    Q_INVOKABLE void reset() {
        _fixed = jsonAnswer(404, {}, 0);
        _acceptedCode.clear();
    }

    // Forgets the sign-in requests seen so far.
    Q_INVOKABLE void clearSignIns() { _seen = int(_standin.requests().size()); }

    // The sign-in requests since clearSignIns, as their JSON bodies.
    Q_INVOKABLE QVariantList signIns() const {
        QVariantList bodies;
        const QList<StandinRequest> requests = _standin.requests();
        for (qsizetype index = _seen; index < requests.size(); ++index) {
            const StandinRequest& request = requests[index];
            if (request.method == "POST" && request.path == signInPath)
                bodies.append(QJsonDocument::fromJson(request.body).object().toVariantMap());
        }
        return bodies;
    }

    // Current records and a cache entry each, as a signed-in session leaves them.
    Q_INVOKABLE void fillGlobalState() const {
        bvxdata::currentUser = std::make_shared<UserModel>();
        bvxdata::currentAccount = std::make_shared<AccountModel>();
        bvxdata::currentHmi = std::make_shared<HmiModel>();
        bvxdata::bvxUsers->push_back(std::make_shared<UserModel>());
        bvxdata::bvxDevices->push_back(std::make_shared<DeviceModel>());
        bvxdata::bvxUserRoles->push_back(std::make_shared<BrenvoxRoleModel>());
    }

    // The sizes of those caches and whether each current record is set.
    Q_INVOKABLE QString globalState() const {
        const auto present = [](bool set) { return set ? QStringLiteral("set") : QStringLiteral("none"); };
        return QStringLiteral("users %1, devices %2, user roles %3, current records: %4 %5 %6")
            .arg(bvxdata::bvxUsers->size())
            .arg(bvxdata::bvxDevices->size())
            .arg(bvxdata::bvxUserRoles->size())
            .arg(present(bool(bvxdata::currentUser)), present(bool(bvxdata::currentAccount)),
                 present(bool(bvxdata::currentHmi)));
    }

private:
    StandinAnswer _answer(const StandinRequest& request) const {
        if (_fixed)
            return *_fixed;
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        if (!_acceptedCode.isEmpty() &&
            body.value(QStringLiteral("TwoFactorCode")).toString() == _acceptedCode)
            return jsonAnswer(200,
                              R"({"userId": 7, "accountId": 5, "userName": "dana", "token": "view-test-token",
                                  "twoFactorRequired": true, "twoFactorAttemptSuccess": true})",
                              0);
        return jsonAnswer(
            200, R"({"userName": "dana", "twoFactorRequired": true, "twoFactorAttemptSuccess": false})", 0);
    }

    StandinServer& _standin;
    std::optional<StandinAnswer> _fixed = jsonAnswer(404, {}, 0);
    QString _acceptedCode;
    int _seen = 0;
};

void registerSigninTestHelper(StandinServer& standin) {
    // One helper for the whole run, like the stand-in it installs its handler on; every engine shares it.
    static SigninTestHelper* const helper = new SigninTestHelper(standin);
    qmlRegisterSingletonType<SigninTestHelper>(
        "BrenvoxSigninTest", 1, 0, "SigninTest", [](QQmlEngine*, QJSEngine*) -> QObject* {
            QJSEngine::setObjectOwnership(helper, QJSEngine::CppOwnership);
            return helper;
        });
}

#include "signin_test_helper.moc"
