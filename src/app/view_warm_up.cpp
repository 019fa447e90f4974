#include "app/view_warm_up.h"

#include "app/glx_client_vendor.h"
#include "core/async/on_thread_pool.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QThreadPool>
#include <QUrl>

void ViewWarmUp::compileInBackground(QQmlEngine& engine, const QUrl& file) {
    // Held by the engine, so that the compiled type stays in its cache until the view asks for it.
    new QQmlComponent(&engine, file, QQmlComponent::Asynchronous, &engine);
}

QCoro::Task<> ViewWarmUp::checkRenderer() {
    // The scene graph asks this before it picks its render loop; the answer is kept for the process.
    if (QQuickWindow::graphicsApi() != QSGRendererInterface::OpenGL)
        co_return;
    if (!checkCanRunAside(QGuiApplication::platformName(), GlxClientVendor::ofApplicationDisplay())) {
        QOpenGLContext::supportsThreadedOpenGL();
        co_return;
    }
    co_await onThreadPool(*QThreadPool::globalInstance(), [] { QOpenGLContext::supportsThreadedOpenGL(); });
}

bool ViewWarmUp::checkCanRunAside(const QString& platformName, const QByteArray& glxVendor) {
    // With GLX the check makes its throwaway context on a pbuffer, which may be made on any thread, and
    // nothing else reaches the GL integration before the first window. Two old drivers get a hidden window
    // instead, which only the user-interface thread may make.
    return platformName == QLatin1String("xcb") && !glxVendor.isEmpty() && glxVendor != "ATI" &&
           glxVendor != "Chromium";
}
