#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

struct ApiResult;
class UserRepository;

// How a page words a failed deletion request: the home page names the service's message.
enum class DeletionFailureWording { ContactSupport, WithServiceMessage };

// The text of the message bar that reports the failed request.
QString deletionFailureText(DeletionFailureWording wording, const ApiResult& result);

// "Delete Account" once the drawer is closed: asks (with an optional reason), sends the request for the
// current user with the reason exactly as typed, then confirms it in a dialog or reports the failure in
// a message bar. Nothing is sent when the dialog is cancelled or no user with an id is signed in; nothing
// is shown when page has gone by the time the answer comes.
QCoro::Task<> requestAccountDeletion(QPointer<QObject> page, std::shared_ptr<UserRepository> users,
                                     DeletionFailureWording wording);
