#pragma once

class QQuickWindow;

// An expose of a window that is already on screen comes to the window as a paint event. A Qt Quick
// window does not take that event, and the toolkit then treats it as a first expose: the user-interface
// thread waits until a whole frame is drawn. The X server sends such an expose right after the window is
// mapped, while the splash's first frames are drawn, and the thread then sat idle for a frame or two just
// when it should post the session check. The window's content is there already, so such an expose only
// asks for the next frame, and the thread goes on.
class ExposeRepaint {
public:
    static void install(QQuickWindow& window);
};
