#pragma once

#include <QString>
#include <functional>
#include <utility>

// How a save that a dialog waits for has ended: saved, or not with the failure's visible message.
struct SaveOutcome {
    bool saved = false;
    QString message;

    static SaveOutcome success() { return {true, {}}; }
    static SaveOutcome failure(QString message) { return {false, std::move(message)}; }
};

// Carried by a save event: the handler calls it once, when the save has ended, so that the dialog that
// posted it closes or shows why not. Empty when nobody waits.
using SaveReply = std::function<void(const SaveOutcome&)>;

inline void answerSave(const SaveReply& reply, SaveOutcome outcome) {
    if (reply)
        reply(outcome);
}
