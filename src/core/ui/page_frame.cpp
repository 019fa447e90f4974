/*
 * Backs the navigation drawer with one static table that gives each entry its key, title, glyph
 * and route; the static lookups read rows from it. activate sends a tapped entry either to
 * _navigate, which checks the route and hooks, runs the exit steps and pushes the route, or to
 * detached coroutines for support, account deletion and logout. The HMI and trend hooks are
 * statics shared by every PageFrame, while the page, the glyph override and the page exit hook
 * belong to each instance.
 */
#include "core/ui/page_frame.h"

#include "bvxdata/bvxdata.h"
#include "core/async/run_detached.h"
#include "core/ui/glyphs.h"
#include "core/ui/toast_service.h"
#include "data/api/api_result.h"
#include "data/models/user_model.h"
#include "data/repository/user_repository.h"
#include "dialogs/account_deletion_dialog.h"
#include "dialogs/deletion_request_submitted_dialog.h"
#include "dialogs/support_info_dialog.h"
#include "services/app_settings.h"
#include "services/navigator_service.h"

#include <QDebug>
#include <QPointer>

namespace {

using Entry = PageFrame::Entry;

const QString component = QStringLiteral("PageFrame");

struct EntryInfo {
    Entry entry;
    const char* key;
    const char* title;
    int glyph;
    const char* route;
};

// The tiles in drawer order.
constexpr EntryInfo entryTable[] = {
    {Entry::Hmi, "hmi", "HMI", 0xf015, "/home"},
    {Entry::Graphs, "graphs", "Graphs", 0xf201, "/trend"},
    {Entry::Devices, "devices", "Devices", 0xf2db, "/devices"},
    {Entry::FlowMeters, "flowMeters", "Flow Meters", 0xf625, "/flow_meters"},
    {Entry::Alerts, "alerts", "Alerts", 0xf0f3, "/alerts"},
    {Entry::AlertContacts, "alertContacts", "Alert Contacts", 0xf2b9, "/alert_contacts"},
    {Entry::Users, "users", "Users", 0xf0c0, "/users"},
    {Entry::Support, "support", "Support", 0xf590, ""},
    {Entry::DeleteAccount, "deleteAccount", "Delete Account", 0xf235, ""},
    {Entry::Logout, "logout", "Logout", 0xf2f5, ""},
};

// Linear search over the table; every Entry value has a row, so the loop returns before the
// unreachable marker.
const EntryInfo& infoOf(Entry entry) {
    for (const EntryInfo& info : entryTable) {
        if (info.entry == entry)
            return info;
    }
    Q_UNREACHABLE();
}

// Function-local static, shared by all PageFrame instances and set through setHmiExitingHook;
// logout checks it for emptiness before calling it.
std::function<void()>& hmiExitingHook() {
    static std::function<void()> hook;
    return hook;
}

// Also shared by all instances; _isAvailable treats an empty hook as Graphs being unavailable, so
// _navigate calls it only after that check.
std::function<void()>& trendResetHook() {
    static std::function<void()> hook;
    return hook;
}

void note(const QString& text) {
    qInfo().noquote() << component + QStringLiteral(": ") + text;
}

} // namespace

PageFrame::PageFrame(QObject* parent) : QObject(parent), _users(std::make_shared<UserRepository>()) {}

PageFrame::~PageFrame() = default;

// launcherVariantChanged goes out with the page because warnsWhenLinkFails depends on it. entries
// changes with the page only when no override list is set, since the default alternate-glyph list
// comes from the page.
void PageFrame::setPage(Page page) {
    if (_page == page)
        return;
    _page = page;
    emit pageChanged();
    emit launcherVariantChanged();
    if (!_alternateGlyphs)
        emit entriesChanged();
}

void PageFrame::setWithHmiTabs(bool withHmiTabs) {
    if (_withHmiTabs == withHmiTabs)
        return;
    _withHmiTabs = withHmiTabs;
    emit withHmiTabsChanged();
    emit launcherVariantChanged();
}

// For example, the home page warns only when withHmiTabs is true and the users page never warns;
// the final return only covers values outside the enum.
bool PageFrame::warnsWhenLinkFails() const {
    switch (_page) {
    case Page::Users:
    case Page::AlertContacts:
        return false;
    case Page::Alerts:
    case Page::FlowMeters:
    case Page::Devices:
        return true;
    case Page::Home:
        return _withHmiTabs;
    }
    return false;
}

// An override from setAlternateGlyphEntries wins, even an empty one; otherwise the devices, flow
// meters and alerts pages mark five entries and the other pages mark none.
QList<Entry> PageFrame::_alternateGlyphEntries() const {
    if (_alternateGlyphs)
        return *_alternateGlyphs;
    switch (_page) {
    case Page::Alerts:
    case Page::FlowMeters:
    case Page::Devices:
        return {Entry::Hmi, Entry::Devices, Entry::FlowMeters, Entry::Alerts, Entry::Logout};
    case Page::Users:
    case Page::AlertContacts:
    case Page::Home:
        break;
    }
    return {};
}

QStringList PageFrame::alternateGlyphEntries() const {
    QStringList keys;
    for (const Entry entry : _alternateGlyphEntries())
        keys.append(keyOf(entry));
    return keys;
}

// Unknown keys are logged and skipped, so a list of "hmi" and an unknown key keeps only Hmi. An
// empty list is stored as an override of no entries, unlike resetAlternateGlyphEntries, which
// returns to the page's default.
void PageFrame::setAlternateGlyphEntries(const QStringList& keys) {
    QList<Entry> entries;
    for (const QString& key : keys) {
        const std::optional<Entry> entry = entryOf(key);
        if (entry)
            entries.append(*entry);
        else
            qWarning().noquote() << component + QStringLiteral(": no drawer entry ") + key;
    }
    _alternateGlyphs = entries;
    emit entriesChanged();
}

void PageFrame::resetAlternateGlyphEntries() {
    _alternateGlyphs.reset();
    emit entriesChanged();
}

// Produces one map per table row, in table order. A row in the alternate list gets alternateGlyph
// as its code point, and its glyph text and weight are derived from that code point.
QVariantList PageFrame::entries() const {
    const QList<Entry> alternate = _alternateGlyphEntries();
    QVariantList list;
    for (const EntryInfo& info : entryTable) {
        // Drawn solid: every drawer glyph is free only in that style.
        const int codePoint = alternate.contains(info.entry) ? alternateGlyph : info.glyph;
        list.append(QVariantMap{
            {QStringLiteral("key"), QString::fromLatin1(info.key)},
            {QStringLiteral("title"), QString::fromLatin1(info.title)},
            {QStringLiteral("codePoint"), codePoint},
            {QStringLiteral("glyph"), Glyphs::fontAwesome(codePoint, true)},
            {QStringLiteral("glyphWeight"), Glyphs::fontAwesomeWeight(codePoint, true)},
        });
    }
    return list;
}

QString PageFrame::keyOf(Entry entry) {
    return QString::fromLatin1(infoOf(entry).key);
}

std::optional<Entry> PageFrame::entryOf(const QString& key) {
    for (const EntryInfo& info : entryTable) {
        if (key == QLatin1String(info.key))
            return info.entry;
    }
    return std::nullopt;
}

QString PageFrame::titleOf(Entry entry) {
    return QString::fromLatin1(infoOf(entry).title);
}

int PageFrame::glyphOf(Entry entry) {
    return infoOf(entry).glyph;
}

QString PageFrame::routeOf(Entry entry) {
    return QString::fromLatin1(infoOf(entry).route);
}

void PageFrame::setHmiExitingHook(std::function<void()> hook) {
    hmiExitingHook() = std::move(hook);
}

void PageFrame::setTrendResetHook(std::function<void()> hook) {
    trendResetHook() = std::move(hook);
}

void PageFrame::setPageExitHook(std::function<void()> hook) {
    _pageExitHook = std::move(hook);
}

void PageFrame::activate(const QString& key) {
    const std::optional<Entry> entry = entryOf(key);
    if (!entry) {
        qWarning().noquote() << component + QStringLiteral(": no drawer entry ") + key;
        return;
    }
    activate(*entry);
}

// Tapping the entry of the page already shown only closes the drawer; this applies to the users
// and alert contacts pages.
bool PageFrame::_closesOwnDrawer(Entry entry) const {
    return (entry == Entry::Users && _page == Page::Users) ||
           (entry == Entry::AlertContacts && _page == Page::AlertContacts);
}

// Logs a note rather than a warning. An entry is unavailable when the navigator has no route for
// it, or, for Graphs, when no trend reset hook is set.
bool PageFrame::_isAvailable(Entry entry) const {
    const QString route = routeOf(entry);
    if (!NavigationService::instance().hasRoute(route)) {
        note(titleOf(entry) + QStringLiteral(" is not available yet: no route ") + route);
        return false;
    }
    if (entry == Entry::Graphs && !trendResetHook()) {
        note(titleOf(entry) + QStringLiteral(" is not available yet: no trend state holder"));
        return false;
    }
    return true;
}

void PageFrame::_navigate(Entry entry) {
    if (_closesOwnDrawer(entry)) {
        emit closeDrawerRequested();
        return;
    }
    // Checked before any step runs, so an entry that cannot go anywhere changes nothing.
    if (!_isAvailable(entry))
        return;
    if (_pageExitHook)
        _pageExitHook();
    // Graphs resets the trend state before its page is pushed.
    if (entry == Entry::Graphs)
        trendResetHook()();
    // The drawer stays open under the new page, as it was left.
    NavigationService::instance().pushNamed(routeOf(entry));
}

// Navigation entries go through _navigate. Support and Delete Account close the drawer first and
// run their dialogs detached, while Logout leaves the drawer as it is.
void PageFrame::activate(Entry entry) {
    switch (entry) {
    case Entry::Hmi:
    case Entry::Graphs:
    case Entry::Devices:
    case Entry::FlowMeters:
    case Entry::Alerts:
    case Entry::AlertContacts:
    case Entry::Users:
        _navigate(entry);
        return;
    case Entry::Support:
        emit closeDrawerRequested();
        runDetached(showSupportInfoDialog(warnsWhenLinkFails() ? LinkFailureReport::Warning
                                                               : LinkFailureReport::Silent),
                    component);
        return;
    case Entry::DeleteAccount:
        emit closeDrawerRequested();
        runDetached(requestAccountDeletion(), component);
        return;
    case Entry::Logout:
        runDetached(logout(), component);
        return;
    }
}

// On the home page, a response message "Bad id" gives "Failed: Bad id. Contact " followed by the
// support address and a period; other pages get the fixed sentence without the server message.
QString PageFrame::deletionFailureText(const ApiResult& result) const {
    const QString email = AppSettings::instance().supportEmail();
    if (_page == Page::Home)
        return QStringLiteral("Failed: ") + result.response.message + QStringLiteral(". Contact ") + email +
               QStringLiteral(".");
    return QStringLiteral("Failed to submit request. Please contact ") + email + QStringLiteral(".");
}

QCoro::Task<> PageFrame::requestAccountDeletion() {
    // Watched across the suspensions so that nothing is shown if the frame is destroyed while the
    // request runs; the copied shared_ptr keeps the repository alive meanwhile.
    const QPointer<PageFrame> self(this);
    const std::shared_ptr<UserRepository> users = _users;
    const std::optional<QString> reason = co_await showAccountDeletionDialog();
    if (!reason)
        co_return;
    const std::shared_ptr<UserModel> user = bvxdata::currentUser;
    // Without a signed-in user that has an id there is nothing to request, and nothing is
    // reported.
    if (!user || !user->id)
        co_return;
    const ApiResult result = co_await users->requestAccountDeletion(*user->id, *reason);
    if (!self)
        co_return;
    if (result.success) {
        co_await showDeletionRequestSubmittedDialog();
        co_return;
    }
    // Only a failed request that finds the frame still alive reaches here.
    ToastService::instance().showMessageBar(deletionFailureText(result));
}

// Runs the HMI hook, then the page's exit hook, before awaiting the repository logout; the copied
// shared_ptr keeps the repository for that await.
QCoro::Task<> PageFrame::logout() {
    const std::shared_ptr<UserRepository> users = _users;
    if (hmiExitingHook())
        hmiExitingHook()();
    if (_pageExitHook)
        _pageExitHook();
    co_await users->logoutUser();
}
