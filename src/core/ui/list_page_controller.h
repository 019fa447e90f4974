#pragma once

#include "core/errors/app_error.h"
#include "core/ui/app_error_presentation.h"
#include "core/ui/tile_list_model.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class AccountRepository;
class UserRepository;

// What ListPage.qml shows of a list page: the phase (loading with its steps, the error with its retry, or
// the list), the refresh overlay, the tiles and the search. A page derives from ListPageControllerOf,
// which holds its state holder; this part knows nothing of the state holder's types.
class ListPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the list pages' controllers")
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QStringList loadingSteps READ loadingSteps CONSTANT)
    Q_PROPERTY(int loadingStep READ loadingStep NOTIFY loadingStepChanged)
    Q_PROPERTY(AppErrorPresentation error READ error NOTIFY phaseChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    Q_PROPERTY(QString refreshingText READ refreshingText CONSTANT)
    Q_PROPERTY(TileListModel* tiles READ tiles CONSTANT)

public:
    enum class Phase { Loading, Error, Content };
    Q_ENUM(Phase)

    // The page's fixed texts; no loading steps shows the plain loading view.
    struct Texts {
        QString title;
        QStringList loadingSteps;
        QString refreshingText;
    };

    // How the page reads one of its states.
    struct Reading {
        Phase phase = Phase::Content;
        bool initial = false;           // the state holder's first state: the page posts its data request
        bool refreshing = false;        // the refresh overlay shows
        std::optional<int> loadingStep; // the loading view moves to this step
        std::optional<AppError> error;  // with Phase::Error
    };

    ~ListPageController() override;

    Phase phase() const { return _phase; }
    const QString& title() const { return _texts.title; }
    const QStringList& loadingSteps() const { return _texts.loadingSteps; }
    int loadingStep() const { return _loadingStep; }
    AppErrorPresentation error() const;
    bool refreshing() const { return _refreshing; }
    const QString& refreshingText() const { return _texts.refreshingText; }
    virtual TileListModel* tiles() = 0;
    QString searchText() { return tiles()->searchText(); }

    // The builder's first look: makes the state holder and, while it is in its initial state, posts the
    // data request, once.
    Q_INVOKABLE void start();
    // The error view's retry: the data request again, unless the page retries otherwise.
    Q_INVOKABLE void retry();
    // The list pulled down and let go.
    Q_INVOKABLE void refresh();
    // Typing, submitting and clearing the search field.
    Q_INVOKABLE void search(const QString& text);

signals:
    void phaseChanged();
    void loadingStepChanged();
    void refreshingChanged();

protected:
    ListPageController(Texts texts, QString component, QObject* parent);

    // The add and edit handshake: asks for the permission key and opens the page's dialog, or the
    // access-denied dialog with the role's name ("error" when the account has no such role), each only
    // while the page is still there; then posts the complete event at once, whatever the outcome.
    void runHandshake(QString permissionKey, std::function<void()> openDialog,
                      std::function<void()> complete);

    // Publishes what the view shows of a new state, after the page's listener ran.
    void publish(const Reading& reading);
    const QString& component() const { return _component; }

    // The page's own repositories for the frame and the permission checks.
    const std::shared_ptr<UserRepository>& userRepository() const { return _userRepository; }
    const std::shared_ptr<AccountRepository>& accountRepository() const { return _accountRepository; }

    virtual bool isInitial() = 0;
    virtual void postDataRequest() = 0;
    virtual void postRefresh() = 0;
    virtual void postRetry() = 0;

private:
    Texts _texts;
    QString _component;
    std::shared_ptr<UserRepository> _userRepository;
    std::shared_ptr<AccountRepository> _accountRepository;
    Phase _phase = Phase::Loading;
    std::optional<AppError> _error;
    int _loadingStep = 0;
    bool _refreshing = false;
    bool _started = false;
};
