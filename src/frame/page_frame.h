#pragma once

#include "frame/drawer_entry.h"
#include "frame/drawer_entry_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class UserRepository;

// What the navigation drawer of the home page and the list pages does (PageDrawer.qml): its tiles, and
// what a tap on each starts, from the entry table, the account-deletion flow and the logout. The pages
// differ only in what page says: which entry of their own just closes the drawer, whether a link that
// cannot be opened is reported, which entries draw U+E66C, the deletion failure text, and the steps
// they run before leaving.
class PageFrame : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Page page READ page WRITE setPage NOTIFY pageChanged)
    // Only the home page has a drawer with and one without HMI tabs.
    Q_PROPERTY(bool withHmiTabs READ withHmiTabs WRITE setWithHmiTabs NOTIFY withHmiTabsChanged)
    // Keys of the entries drawn with U+E66C instead of their own glyph; the page's default until set.
    Q_PROPERTY(QStringList alternateGlyphEntries READ alternateGlyphEntries WRITE setAlternateGlyphEntries
                   RESET resetAlternateGlyphEntries NOTIFY alternateGlyphEntriesChanged)
    Q_PROPERTY(bool warnsWhenLinkFails READ warnsWhenLinkFails NOTIFY launcherVariantChanged)
    Q_PROPERTY(DrawerEntryModel* entries READ entries CONSTANT)

public:
    enum class Page { Users, AlertContacts, Alerts, FlowMeters, Devices, Home };
    Q_ENUM(Page)

    explicit PageFrame(QObject* parent = nullptr);
    ~PageFrame() override;

    Page page() const { return _page; }
    void setPage(Page page);
    bool withHmiTabs() const { return _withHmiTabs; }
    void setWithHmiTabs(bool withHmiTabs);
    QStringList alternateGlyphEntries() const;
    void setAlternateGlyphEntries(const QStringList& keys);
    void resetAlternateGlyphEntries();
    bool warnsWhenLinkFails() const;
    DrawerEntryModel* entries() { return &_entries; }

    // What a tap on the tile does.
    Q_INVOKABLE void activate(const QString& key);
    void activate(DrawerEntry entry);

    // "Delete Account" once the drawer is closed, and "Logout"; run detached by activate.
    QCoro::Task<> requestAccountDeletion();
    QCoro::Task<> logout();

    // The page's own step before every navigation entry and before the logout (the devices page posts
    // DevicesPageExitEvent).
    void setPageExitHook(std::function<void()> hook);

signals:
    void pageChanged();
    void withHmiTabsChanged();
    void launcherVariantChanged();
    void alternateGlyphEntriesChanged();
    void closeDrawerRequested();

private:
    bool _closesOwnDrawer(DrawerEntry entry) const;
    bool _isAvailable(DrawerEntry entry) const;
    void _navigate(DrawerEntry entry);
    QList<DrawerEntry> _pageAlternateGlyphEntries() const;
    void _showAlternateGlyphs();

    Page _page = Page::Users;
    bool _withHmiTabs = false;
    std::optional<QList<DrawerEntry>> _statedAlternateGlyphs;
    DrawerEntryModel _entries;
    std::function<void()> _pageExitHook;
    // Shared with the tasks that use it, so a page that goes mid-request leaves it intact.
    std::shared_ptr<UserRepository> _users;
};
