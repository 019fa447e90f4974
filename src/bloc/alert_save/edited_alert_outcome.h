#pragma once

#include "bloc/alert_save/save_edited_alert.h"
#include "core/bloc/save_reply.h"

#include <QString>

// The end of an edited alert's save for the editor that waits for it: saved, or why not. When the
// definition was taken but a contact request failed, the editor is told so: a second Save sends the
// definition and the links again. Answers true when a request's answer was lost, so that the page reads
// its records again.
bool answerEditedAlertSave(const SaveReply& reply, const EditedAlertSave& save);

// Put before the failed contact request's message.
extern const QString contactsNotUpdatedPrefix;
