#pragma once

#include <QByteArray>

// The vendor of the GLX client library on the application's X display, or empty when the application is
// not on X11 or the library names none. Kept apart so that Xlib's macros reach no other file.
namespace GlxClientVendor {
QByteArray ofApplicationDisplay();
} // namespace GlxClientVendor
