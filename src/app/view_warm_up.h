#pragma once

class QQmlEngine;
class QUrl;

// Work that the first frames need and that can go on beside other work at start-up.
namespace ViewWarmUp {

// Starts compiling a QML file on the engine's loading thread. A later load of the same file takes the
// compiled type, or waits for the compiling to end; an error is reported by that load, as without this.
void compileInBackground(QQmlEngine& engine, const QUrl& file);

// Runs now the one-off check of the graphics driver that the first window would otherwise run when it is
// made: with OpenGL, a throwaway context (about 0.1 s on a software rasteriser).
void checkRenderer();

} // namespace ViewWarmUp
