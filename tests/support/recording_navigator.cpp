/*
 * Attaches to the navigation service for its lifetime and turns each move into one recorded line.
 */
#include "support/recording_navigator.h"

#include "services/navigator_service.h"

RecordingNavigator::RecordingNavigator() {
    NavigationService::instance().attach(this);
}

RecordingNavigator::~RecordingNavigator() {
    NavigationService::instance().detach(this);
}

void RecordingNavigator::_record(const QString& what, const QUrl& page) {
    // A pop has no page, so its line is the verb alone.
    const QString line = page.isEmpty() ? what : what + describe(page);
    moves.append(line);
    if (onMove)
        onMove(line);
}
