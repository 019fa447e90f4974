/*
 * Records each opened link as text and always reports success.
 */
#include "support/recording_launcher.h"

bool RecordingLauncher::open(const QUrl& url) {
    opened.append(url.toString());
    return true;
}
