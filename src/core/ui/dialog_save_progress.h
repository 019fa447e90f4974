#pragma once

#include "core/bloc/save_reply.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The save of an edit dialog that waits for the service: busy while the save runs (the dialog's actions
// are disabled), closed on success, kept open with the failure's message otherwise. A second press while
// one runs starts nothing, so each press of Save sends at most once.
class DialogSaveProgress : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by a dialog's controller")
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY failureTextChanged)

public:
    using QObject::QObject;

    bool busy() const { return _busy; }
    QString failureText() const { return _failureText; }

    // Starts a save: the reply to post with its event, or none while one runs. The reply may be called
    // after the dialog has gone; it then does nothing.
    std::optional<SaveReply> begin();
    // Ends the save as the reply does.
    void finish(const SaveOutcome& outcome);
    // Shows a refusal found before anything was sent, as a failed save does.
    void showFailure(const QString& message);
    Q_INVOKABLE void clearFailure();

signals:
    void busyChanged();
    void failureTextChanged();
    // The save succeeded: the dialog closes.
    void saved();

private:
    void _setBusy(bool busy);

    bool _busy = false;
    QString _failureText;
    // Tells the reply of the running save from a late one of an earlier save.
    quint64 _saveNumber = 0;
};
