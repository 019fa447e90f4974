#pragma once

#include "standin_server.h"

#include <QByteArray>
#include <QStringList>

// A stand-in answer with the body as given and a Content-Type header only when one is named.
StandinAnswer answer(int status, QByteArray body = {}, QByteArray contentType = {});

// The same without a content type, sent after the delay.
StandinAnswer answer(int status, QByteArray body, int delayMs);

// A JSON answer as the service sends one, sent after the delay.
StandinAnswer jsonAnswer(int status, QByteArray body, int delayMs = 0);

// Each request the stand-in took, in order: "METHOD path body".
QStringList requestLinesWithBodies(const StandinServer& standin);
