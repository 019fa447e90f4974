/*
 * Implements the shared dialog-test steps through the global dialog host and by grabbing the
 * item's window.
 */
#include "dialog_scene_test_helper.h"

#include "core/ui/dialog_host.h"

#include <QQuickItem>
#include <QQuickWindow>

void DialogSceneTestHelper::closeAll() {
    DialogHost::instance().closeAll();
}

bool DialogSceneTestHelper::saveWindowPicture(QQuickItem* item, const QString& path) const {
    return item && item->window() && item->window()->grabWindow().save(path);
}
