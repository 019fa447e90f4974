#pragma once

#include <QtGlobal>

class JsonDocument;

// The length in bytes of the text a document was parsed from: how large the answer was, which decides
// where it is read (AnswerReading).
qsizetype jsonTextSize(const JsonDocument& document);
