/*
 * Sends every dialog request to the one installed presenter, and turns the presenter's closed
 * callback into a coroutine resumption so open can co_await the result. DialogClosing shares a
 * State with that callback, so the callback may run before suspension or after it and still finds
 * the handle and result. Without a presenter, a request is dropped with a warning and its
 * controller is deleted.
 */
#include "core/ui/dialog_host.h"

#include <QDebug>
#include <QLoggingCategory>
#include <coroutine>
#include <memory>

namespace {
Q_LOGGING_CATEGORY(logDialogs, "brenvox.dialogs.host")
} // namespace

namespace {

// Suspends the opening coroutine until the presenter reports the dialog closed. A presenter that
// answers at once (the scripted one) does not suspend it at all.
class DialogClosing {
public:
    DialogClosing(DialogPresenter& presenter, DialogRequest request)
        : _presenter(presenter), _request(std::move(request)), _state(std::make_shared<State>()) {}

    bool await_ready() const noexcept { return false; }

    // The dialog is presented only here, after the handle is stored. If the presenter calls closed
    // before present returns, closed is already set, and returning false continues the coroutine
    // at once without resume() on a handle that never suspended.
    bool await_suspend(std::coroutine_handle<> waiting) {
        _state->waiting = waiting;
        _presenter.present(_request, [state = _state](std::optional<QVariant> result) {
            // A second call is ignored, so the coroutine resumes at most once.
            if (state->closed)
                return;
            state->closed = true;
            state->result = std::move(result);
            if (state->suspended)
                state->waiting.resume();
        });
        if (_state->closed)
            return false;
        _state->suspended = true;
        return true;
    }

    std::optional<QVariant> await_resume() { return std::move(_state->result); }

private:
    struct State {
        std::coroutine_handle<> waiting;
        bool suspended = false;
        bool closed = false;
        std::optional<QVariant> result;
    };

    DialogPresenter& _presenter;
    DialogRequest _request;
    std::shared_ptr<State> _state;
};

} // namespace

DialogHost& DialogHost::instance() {
    static DialogHost host;
    return host;
}

void DialogHost::setPresenter(DialogPresenter* presenter) {
    _presenter = presenter;
}

void DialogHost::removePresenter(DialogPresenter* presenter) {
    if (_presenter == presenter)
        _presenter = nullptr;
}

bool DialogHost::hasPresenterFor(const DialogRequest& request) const {
    if (_presenter)
        return true;
    qCWarning(logDialogs).noquote() << QStringLiteral("DialogHost: no dialog host for ") +
                                           dialogComponentName(request.kind);
    // No presenter takes over the controller, so it is deleted here. The QPointer yields null if
    // the controller is already gone, and deleting null does nothing.
    delete request.controller.data();
    return false;
}

QCoro::Task<std::optional<QVariant>> DialogHost::open(DialogRequest request) {
    if (!hasPresenterFor(request))
        co_return std::nullopt;
    const std::optional<QVariant> result = co_await DialogClosing(*_presenter, std::move(request));
    co_return result;
}

void DialogHost::closeAll() {
    if (_presenter)
        _presenter->closeAll();
}

void DialogHost::show(DialogRequest request) {
    if (!hasPresenterFor(request))
        return;
    // The result is discarded; the empty callback only meets the presenter's signature.
    _presenter->present(request, [](std::optional<QVariant>) {});
}
