/*
 * Runs one save at a time. begin marks the object busy and returns a reply tagged with a serial
 * number; finish clears busy, then either emits saved or shows the message.
 */
#include "core/ui/dialog_save_progress.h"

#include <QPointer>

std::optional<SaveReply> DialogSaveProgress::begin() {
    if (_busy)
        return std::nullopt;
    clearFailure();
    _setBusy(true);
    const quint64 number = ++_saveNumber;
    return SaveReply([progress = QPointer<DialogSaveProgress>(this), number](const SaveOutcome& outcome) {
        // Acts only while this object exists, a save is running and no later save has begun. A
        // reply from save 3 does nothing once finish has ended it and save 4 has started.
        if (progress && progress->_busy && progress->_saveNumber == number)
            progress->finish(outcome);
    });
}

void DialogSaveProgress::finish(const SaveOutcome& outcome) {
    _setBusy(false);
    if (outcome.saved) {
        clearFailure();
        emit saved();
    } else {
        showFailure(outcome.message);
    }
}

void DialogSaveProgress::showFailure(const QString& message) {
    if (_failureText == message)
        return;
    _failureText = message;
    emit failureTextChanged();
}

void DialogSaveProgress::clearFailure() {
    showFailure(QString());
}

void DialogSaveProgress::_setBusy(bool busy) {
    if (_busy == busy)
        return;
    _busy = busy;
    emit busyChanged();
}
