#pragma once

#include "services/url_launcher.h"

#include <QStringList>
#include <QUrl>

// Says whether links open and records the ones opened.
class RecordingLauncher : public UrlLauncher::Backend {
public:
    bool canOpen(const QUrl&) override { return opens; }
    bool open(const QUrl& url) override;

    bool opens = true;
    QStringList opened;
};
