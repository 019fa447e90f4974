/*
 * Turns an EditedAlertSave into the editor's answer: success, or the first failure's message,
 * prefixed when the definition itself was saved. It returns whether an answer was lost.
 */
#include "bloc/alert_save/edited_alert_outcome.h"

const QString contactsNotUpdatedPrefix =
    QStringLiteral("The alert was saved, but its contacts could not be updated: ");

bool answerEditedAlertSave(const SaveReply& reply, const EditedAlertSave& save) {
    if (!save.failure) {
        answerSave(reply, SaveOutcome::success());
        return false;
    }
    const QString& message = save.failure->response.message;
    answerSave(reply,
               SaveOutcome::failure(save.definitionSaved ? contactsNotUpdatedPrefix + message : message));
    return save.answerLost;
}
