#include "app/view_warm_up.h"

#include <QOpenGLContext>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QUrl>

void ViewWarmUp::compileInBackground(QQmlEngine& engine, const QUrl& file) {
    // Held by the engine, so that the compiled type stays in its cache until the view asks for it.
    new QQmlComponent(&engine, file, QQmlComponent::Asynchronous, &engine);
}

void ViewWarmUp::checkRenderer() {
    // The scene graph asks this before it picks its render loop; the answer is kept for the process.
    if (QQuickWindow::graphicsApi() == QSGRendererInterface::OpenGL)
        QOpenGLContext::supportsThreadedOpenGL();
}
