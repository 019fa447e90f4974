#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

class QQmlEngine;
class QUrl;

// Work that the first frames need and that can go on beside other work at start-up.
namespace ViewWarmUp {

// Starts compiling a QML file on the engine's loading thread. A later load of the same file takes the
// compiled type, or waits for the compiling to end; an error is reported by that load, as without this.
void compileInBackground(QQmlEngine& engine, const QUrl& file);

// Runs now the one-off check of the graphics driver that the first window would otherwise run when it is
// made: with OpenGL, a throwaway context (about 0.1 s on a software rasteriser). On X11 it runs on a pool
// thread, beside the compiling, which needs this thread now and then; elsewhere here and now. The task
// ends on the calling thread once the answer is kept; no window may be made before.
QCoro::Task<> checkRenderer();

// Whether that check may run on a pool thread, on this platform and with this GLX client vendor.
bool checkCanRunAside(const QString& platformName, const QByteArray& glxVendor);

} // namespace ViewWarmUp
