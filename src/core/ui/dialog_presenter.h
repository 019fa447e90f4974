#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

// One dialog to open: a QML type of the module Brenvox, its initial properties, and whether a tap
// outside it closes it (every dialog is modal).
struct DialogRequest {
    QString name;
    QVariantMap properties;
    bool dismissible = false;
};

// What puts a dialog on screen for the DialogHost: the QML item in the window, or a scripted one in tests.
class DialogPresenter {
public:
    using Closed = std::function<void(std::optional<QVariant> result)>;

    virtual ~DialogPresenter() = default;

    // Opens the dialog and calls closed exactly once when it closes, with its result or none.
    // closed may be called before present returns.
    virtual void present(const DialogRequest& request, Closed closed) = 0;
    // Closes every dialog still open, each without a result.
    virtual void closeAll() = 0;
};
