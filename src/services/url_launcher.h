#pragma once

#include <QUrl>

// Opens links (mailto:, tel:, web pages) with the platform's handler. The backend is replaceable so that
// tests can say which links open and see which were opened.
class UrlLauncher {
public:
    // What actually asks the platform.
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual bool canOpen(const QUrl& url) = 0;
        virtual bool open(const QUrl& url) = 0;
    };

    static UrlLauncher& instance();

    UrlLauncher(const UrlLauncher&) = delete;
    UrlLauncher& operator=(const UrlLauncher&) = delete;

    // False for a link the platform has no handler for (and for an invalid one).
    bool canLaunch(const QUrl& url) const;
    bool launch(const QUrl& url) const;

    // The backend stays owned by the caller; nullptr restores the platform's.
    void setBackend(Backend* backend);

private:
    UrlLauncher();
    Backend& _backend() const;

    Backend* _replacement = nullptr;
};
