#pragma once

#include <QObject>
#include <QString>

class QQuickItem;

// What the dialog view tests' helpers share: closing every dialog between tests and saving the window as
// drawn, for pictures to look at.
class DialogSceneTestHelper : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Closes every open dialog; a helper that holds more for its tests gives that back too.
    Q_INVOKABLE virtual void closeAll();
    // The whole window as drawn, overlay and dialogs included; false when it cannot be saved.
    Q_INVOKABLE bool saveWindowPicture(QQuickItem* item, const QString& path) const;
};
