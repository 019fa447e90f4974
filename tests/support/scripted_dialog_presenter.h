#pragma once

#include "core/ui/dialog_presenter.h"

#include <QList>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

// A presenter for tests: installs itself in the DialogHost while it lives, records each request and
// answers with the results scripted for it, in order. A request without a scripted result stays open
// until closeOpenDialog is called (or the presenter goes, which closes it without a result). The
// controllers of the requests live as long as the presenter, so a test can drive them after the close.
class ScriptedDialogPresenter : public DialogPresenter {
public:
    ScriptedDialogPresenter();
    ~ScriptedDialogPresenter() override;
    ScriptedDialogPresenter(const ScriptedDialogPresenter&) = delete;
    ScriptedDialogPresenter& operator=(const ScriptedDialogPresenter&) = delete;

    // The answer of the next request that finds no scripted answer before it; none closes without a result.
    void scriptResult(std::optional<QVariant> result);

    const QList<DialogRequest>& requests() const { return _requests; }
    int openCount() const { return int(_open.size()); }
    // Closes the oldest dialog still open; false when none is open.
    bool closeOpenDialog(std::optional<QVariant> result = std::nullopt);

    void present(const DialogRequest& request, Closed closed) override;
    void closeAll() override;

private:
    QList<DialogRequest> _requests;
    std::deque<std::optional<QVariant>> _scripted;
    std::deque<Closed> _open;
    std::vector<std::unique_ptr<QObject>> _controllers;
};
