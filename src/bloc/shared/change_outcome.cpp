/*
 * Tells the dialog how the write ended; only a failed write whose answer was lost asks for a
 * reread.
 */
#include "bloc/shared/change_outcome.h"

bool answerChange(const SaveReply& reply, const ApiResult& result) {
    answerSave(reply,
               result.success ? SaveOutcome::success() : SaveOutcome::failure(result.response.message));
    return !result.success && result.answerLost;
}
