#include "frame_test_helper.h"

#include "app/app_services.h"
#include "bvxdata/bvxdata.h"
#include "core/ui/toast_service.h"
#include "data/models/user_model.h"
#include "frame/page_frame.h"
#include "services/url_launcher.h"
#include "standin_server.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

#include "support/recording_launcher.h"

namespace {

// User 7's path, matching the user that reset signs in.
const QString deletionPath = QStringLiteral("mobile/users/7/requestdeletion");

} // namespace

// What the drawer's view tests control and read (module BrenvoxFrameTest, singleton FrameTest).
class FrameTestHelper : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool linksOpen READ linksOpen WRITE setLinksOpen)
    Q_PROPERTY(QStringList openedLinks READ openedLinks)
    Q_PROPERTY(QStringList steps READ steps)

public:
    explicit FrameTestHelper(StandinServer& standin) : _standin(standin) {}
    ~FrameTestHelper() override { finish(); }

    bool linksOpen() const { return _launcher.opens; }
    void setLinksOpen(bool opens) { _launcher.opens = opens; }
    QStringList openedLinks() const { return _launcher.opened; }
    QStringList steps() const { return _steps; }

    // A signed-in user 7, links that open, no bars or toasts, no steps recorded, the trend reset
    // recorded as a step.
    Q_INVOKABLE void reset() {
        // The backend is the member's address, and the member is then reassigned in place, so the
        // pointer stays valid while its links-open flag and opened list start fresh.
        UrlLauncher::instance().setBackend(&_launcher);
        _launcher = RecordingLauncher();
        ToastService::instance().clear();
        auto user = std::make_shared<UserModel>();
        user->id = 7;
        user->accountId = 5;
        bvxdata::currentUser = user;
        _standin.clearRequests();
        _steps.clear();
        AppServices::instance().frameSteps().resetTrendGraph = [this] {
            _steps.append(QStringLiteral("trendReset"));
        };
    }

    Q_INVOKABLE void finish() {
        UrlLauncher::instance().setBackend(nullptr);
        // An empty function removes the hook that captures this, so the frame steps no longer call
        // into the helper.
        AppServices::instance().frameSteps().resetTrendGraph = {};
        ToastService::instance().clear();
        bvxdata::currentUser.reset();
    }

    // The devices page's step before leaving, recorded.
    Q_INVOKABLE void recordPageExit(PageFrame* frame) {
        // Needs a non-null frame; the hook captures this and appends "pageExit" each time it runs.
        frame->setPageExitHook([this] { _steps.append(QStringLiteral("pageExit")); });
    }

    Q_INVOKABLE void answerDeletion(int status) {
        StandinAnswer answer;
        answer.status = status;
        // The body is always an empty JSON object; only the status varies.
        answer.body = "{}";
        _standin.setAnswer("POST", deletionPath, answer);
    }

    // The bodies of the deletion requests received, as text.
    Q_INVOKABLE QStringList deletionBodies() const {
        QStringList bodies;
        for (const StandinRequest& request : _standin.requests()) {
            // Matches on path alone, so requests to the deletion path with any method are
            // included.
            if (request.path == deletionPath)
                bodies.append(QString::fromUtf8(request.body));
        }
        return bodies;
    }

private:
    StandinServer& _standin;
    RecordingLauncher _launcher;
    QStringList _steps;
};

void registerFrameTestHelper(StandinServer& standin) {
    qmlRegisterSingletonType<FrameTestHelper>(
        "BrenvoxFrameTest", 1, 0, "FrameTest",
        [&standin](QQmlEngine*, QJSEngine*) -> QObject* { return new FrameTestHelper(standin); });
}

#include "frame_test_helper.moc"
