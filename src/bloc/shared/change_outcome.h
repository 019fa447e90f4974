#pragma once

#include "core/bloc/save_reply.h"
#include "data/api/api_result.h"

// The end of one change that a dialog waits for: the dialog hears the write's outcome, its failure's
// visible message included. Answers true when the write's answer was lost, so that the page reads its
// records again and shows what the service holds.
bool answerChange(const SaveReply& reply, const ApiResult& result);
