#pragma once

#include <QString>

// Whether this run is the child that rerunWithoutSecretService started.
bool runsWithoutSecretService();

// Qt connects to the session bus once per process, so a case without one runs again in a child with no
// bus at all; this checks that the child's run of the test function passes.
void rerunWithoutSecretService(const QString& testFunction);
