#include "app/glx_client_vendor.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

// Last: Xlib defines macros that clash with names in Qt's headers.
#include <GL/glx.h>

QByteArray GlxClientVendor::ofApplicationDisplay() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return {};
    // Answered by the client library alone: it loads no driver and makes no context.
    return QByteArray(glXGetClientString(display, GLX_VENDOR));
}
