/*
 * Stands in as the dialog host's presenter: each request is recorded, then answered at once from a
 * queue of scripted results, or held open until closeOpenDialog closes the oldest.
 */
#include "support/scripted_dialog_presenter.h"

#include "core/ui/dialog_host.h"

ScriptedDialogPresenter::ScriptedDialogPresenter() {
    DialogHost::instance().setPresenter(this);
}

ScriptedDialogPresenter::~ScriptedDialogPresenter() {
    DialogHost::instance().removePresenter(this);
    // Dialogs still open are closed after removal, so their callbacks run.
    closeAll();
}

void ScriptedDialogPresenter::closeAll() {
    while (closeOpenDialog()) {
    }
}

void ScriptedDialogPresenter::scriptResult(std::optional<QVariant> result) {
    _scripted.push_back(std::move(result));
}

bool ScriptedDialogPresenter::closeOpenDialog(std::optional<QVariant> result) {
    if (_open.empty())
        return false;
    // Oldest first; the callback leaves the queue before it runs, so a dialog it opens in turn is
    // queued behind the rest, not removed.
    const Closed closed = std::move(_open.front());
    _open.pop_front();
    closed(std::move(result));
    return true;
}

void ScriptedDialogPresenter::present(const DialogRequest& request, Closed closed) {
    _requests.append(request);
    if (request.controller)
        _controllers.emplace_back(request.controller.data());
    if (_scripted.empty()) {
        _open.push_back(std::move(closed));
        return;
    }
    std::optional<QVariant> result = std::move(_scripted.front());
    _scripted.pop_front();
    closed(std::move(result));
}
