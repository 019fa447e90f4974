#pragma once

#include "core/ui/dialog_presenter.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <optional>

// The one way C++ opens a dialog. The dialog functions in dialogs/ ask it to open their QML component;
// the presenter installed (the window's DialogHostView, or a scripted one in tests) puts it on screen.
// The composition root closes every open dialog when the whole route stack is replaced, so that no
// dialog outlives the pages it was opened over (AppServices::connectApplication).
class DialogHost {
public:
    static DialogHost& instance();

    DialogHost() = default;
    DialogHost(const DialogHost&) = delete;
    DialogHost& operator=(const DialogHost&) = delete;

    // The presenter stays owned by the caller; the last one installed is used.
    void setPresenter(DialogPresenter* presenter);
    // Removes the presenter only while it is the one installed, so a newer one is kept.
    void removePresenter(DialogPresenter* presenter);
    DialogPresenter* presenter() const { return _presenter; }

    // Opens the dialog and resumes when it closes, with its result. Without a presenter it writes one
    // diagnostic line, deletes the request's controller and resumes at once with none.
    QCoro::Task<std::optional<QVariant>> open(DialogRequest request);
    // Opens the dialog without waiting for it to close.
    void show(DialogRequest request);
    // Closes every open dialog without a result.
    void closeAll();

private:
    // False, with the diagnostic line and the controller deleted, without a presenter.
    bool hasPresenterFor(const DialogRequest& request) const;

    DialogPresenter* _presenter = nullptr;
};
