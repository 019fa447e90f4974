#include "app/view_warm_up.h"

#include "app/glx_client_vendor.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QPromise>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QThreadPool>
#include <QUrl>
#include <memory>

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
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> checked = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise] {
        QOpenGLContext::supportsThreadedOpenGL();
        promise->finish();
    });
    co_await checked;
}

bool ViewWarmUp::checkCanRunAside(const QString& platformName, const QByteArray& glxVendor) {
    // With GLX the check makes its throwaway context on a pbuffer, which may be made on any thread, and
    // nothing else reaches the GL integration before the first window. Two old drivers get a hidden window
    // instead, which only the user-interface thread may make.
    return platformName == QLatin1String("xcb") && !glxVendor.isEmpty() && glxVendor != "ATI" &&
           glxVendor != "Chromium";
}
