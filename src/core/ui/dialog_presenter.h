#pragma once

#include "core/ui/dialog_kind.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

// One dialog to open: which one, the plain values of its own properties (texts, numbers; never an
// object), its controller, and whether a tap outside it closes it (every dialog is modal).
struct DialogRequest {
    DialogKind kind;
    QVariantMap properties;
    bool dismissible = false;
    // The dialog's logic, made by its dialog function, set as the component's `controller` property,
    // whose type it must have. Whoever the request is given to takes it over: it lives as long as the
    // dialog, and goes at once when no dialog is opened.
    QPointer<QObject> controller = {};
};

// What puts a dialog on screen for the DialogHost: the QML item in the window, or a scripted one in tests.
class DialogPresenter {
public:
    using Closed = std::function<void(std::optional<QVariant> result)>;

    virtual ~DialogPresenter() = default;

    // Opens the dialog and calls closed exactly once when it closes, with its result or none.
    // closed may be called before present returns. Takes over the request's controller.
    virtual void present(const DialogRequest& request, Closed closed) = 0;
    // Closes every dialog still open, each without a result.
    virtual void closeAll() = 0;
};
