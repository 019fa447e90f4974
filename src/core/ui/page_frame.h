#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

struct ApiResult;
class UserRepository;

// The actions behind the navigation drawer of the home page and the list pages (PageDrawer.qml). The
// pages differ only in what page says: which entry of their own just closes the drawer, whether a link
// that cannot be opened is reported, which entries draw U+E66C, the deletion failure text, and the
// steps they run before leaving.
class PageFrame : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Page page READ page WRITE setPage NOTIFY pageChanged)
    // Only the home page has a drawer with and one without HMI tabs.
    Q_PROPERTY(bool withHmiTabs READ withHmiTabs WRITE setWithHmiTabs NOTIFY withHmiTabsChanged)
    // Keys of the entries drawn with U+E66C instead of their own glyph; the page's default until set.
    Q_PROPERTY(QStringList alternateGlyphEntries READ alternateGlyphEntries WRITE setAlternateGlyphEntries
                   RESET resetAlternateGlyphEntries NOTIFY entriesChanged)
    Q_PROPERTY(bool warnsWhenLinkFails READ warnsWhenLinkFails NOTIFY launcherVariantChanged)
    // One map per tile, in drawer order: key, title, glyph (text in the Font Awesome family), glyphWeight.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)

public:
    enum class Page { Users, AlertContacts, Alerts, FlowMeters, Devices, Home };
    Q_ENUM(Page)

    enum class Entry {
        Hmi,
        Graphs,
        Devices,
        FlowMeters,
        Alerts,
        AlertContacts,
        Users,
        Support,
        DeleteAccount,
        Logout
    };

    static constexpr int alternateGlyph = 0xe66c;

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
    QVariantList entries() const;

    static QString keyOf(Entry entry);
    static std::optional<Entry> entryOf(const QString& key);
    static QString titleOf(Entry entry);
    static int glyphOf(Entry entry);
    // The route a navigation entry pushes; empty for the others.
    static QString routeOf(Entry entry);

    // What a tap on the tile does.
    Q_INVOKABLE void activate(const QString& key);
    void activate(Entry entry);

    // "Delete Account" once the drawer is closed, and "Logout"; run detached by activate.
    QCoro::Task<> requestAccountDeletion();
    QCoro::Task<> logout();
    QString deletionFailureText(const ApiResult& result) const;

    // Steps of the application-wide state holders, set once by the application: posting HmiExitingEvent
    // to HmiBloc (empty: nothing to reset), and posting TrendUnitializedEvent with clearSelection to
    // TrendBloc (unset: "Graphs" is not available yet).
    static void setHmiExitingHook(std::function<void()> hook);
    static void setTrendResetHook(std::function<void()> hook);
    // The page's own step before every navigation entry and before the logout (the devices page posts
    // DevicesPageExitEvent).
    void setPageExitHook(std::function<void()> hook);

signals:
    void pageChanged();
    void withHmiTabsChanged();
    void launcherVariantChanged();
    void entriesChanged();
    void closeDrawerRequested();

private:
    bool _closesOwnDrawer(Entry entry) const;
    bool _isAvailable(Entry entry) const;
    void _navigate(Entry entry);
    QList<Entry> _alternateGlyphEntries() const;

    Page _page = Page::Users;
    bool _withHmiTabs = false;
    std::optional<QList<Entry>> _alternateGlyphs;
    std::function<void()> _pageExitHook;
    // Shared with the tasks that use it, so a page that goes mid-request leaves it intact.
    std::shared_ptr<UserRepository> _users;
};
