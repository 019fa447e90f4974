/*
 * Drives the drawer for one page. The page value picks the default alternate-glyph set, whether a
 * failed link is reported, the deletion wording, and which tile only closes the drawer. A tap
 * reaches activate, which either navigates after the availability checks and the page exit hook,
 * or starts a detached coroutine for support, account deletion or logout. A glyph list set from
 * the view overrides the page's default until it is reset.
 */
#include "frame/page_frame.h"

#include "app/app_services.h"
#include "core/async/run_detached.h"
#include "data/repository/user_repository.h"
#include "dialogs/support_info_dialog.h"
#include "frame/account_deletion_flow.h"
#include "frame/logout_flow.h"
#include "services/navigator_service.h"

#include <QDebug>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(logFrame, "brenvox.frame")
} // namespace

namespace {

// Prefix for this class's log lines and the name passed to runDetached for the flows started here.
const QString component = QStringLiteral("PageFrame");

void note(const QString& text) {
    qCInfo(logFrame).noquote() << component + QStringLiteral(": ") + text;
}

} // namespace

PageFrame::PageFrame(QObject* parent) : QObject(parent), _users(std::make_shared<UserRepository>()) {}

PageFrame::~PageFrame() = default;

// A page change re-derives the default alternate glyphs only while no list has been set
// explicitly, so a stated list survives page changes. launcherVariantChanged is emitted because
// warnsWhenLinkFails depends on the page.
void PageFrame::setPage(Page page) {
    if (_page == page)
        return;
    _page = page;
    emit pageChanged();
    emit launcherVariantChanged();
    if (!_statedAlternateGlyphs)
        _showAlternateGlyphs();
}

void PageFrame::setWithHmiTabs(bool withHmiTabs) {
    if (_withHmiTabs == withHmiTabs)
        return;
    _withHmiTabs = withHmiTabs;
    emit withHmiTabsChanged();
    emit launcherVariantChanged();
}

// Home warns only when it shows HMI tabs.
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

QList<DrawerEntry> PageFrame::_pageAlternateGlyphEntries() const {
    if (_statedAlternateGlyphs)
        return *_statedAlternateGlyphs;
    switch (_page) {
    case Page::Alerts:
    case Page::FlowMeters:
    case Page::Devices:
        return {DrawerEntry::Hmi, DrawerEntry::Devices, DrawerEntry::FlowMeters, DrawerEntry::Alerts,
                DrawerEntry::Logout};
    case Page::Users:
    case Page::AlertContacts:
    case Page::Home:
        break;
    }
    return {};
}

void PageFrame::_showAlternateGlyphs() {
    const QList<DrawerEntry> alternate = _pageAlternateGlyphEntries();
    // Skipping an equal list keeps alternateGlyphEntriesChanged from firing when a page change
    // leaves the set as it was.
    if (alternate == _entries.alternateGlyphEntries())
        return;
    _entries.setAlternateGlyphEntries(alternate);
    emit alternateGlyphEntriesChanged();
}

QStringList PageFrame::alternateGlyphEntries() const {
    QStringList keys;
    for (const DrawerEntry entry : _entries.alternateGlyphEntries())
        keys.append(drawerEntryKey(entry));
    return keys;
}

// Unknown keys are logged and dropped instead of rejecting the whole list. An empty list is still
// an explicit override, and it shows no alternate glyphs.
void PageFrame::setAlternateGlyphEntries(const QStringList& keys) {
    QList<DrawerEntry> entries;
    for (const QString& key : keys) {
        const std::optional<DrawerEntry> entry = drawerEntryOf(key);
        if (entry)
            entries.append(*entry);
        else
            qCWarning(logFrame).noquote() << component + QStringLiteral(": no drawer entry ") + key;
    }
    _statedAlternateGlyphs = entries;
    _showAlternateGlyphs();
}

void PageFrame::resetAlternateGlyphEntries() {
    _statedAlternateGlyphs.reset();
    _showAlternateGlyphs();
}

void PageFrame::setPageExitHook(std::function<void()> hook) {
    _pageExitHook = std::move(hook);
}

void PageFrame::activate(const QString& key) {
    const std::optional<DrawerEntry> entry = drawerEntryOf(key);
    if (!entry) {
        qCWarning(logFrame).noquote() << component + QStringLiteral(": no drawer entry ") + key;
        return;
    }
    activate(*entry);
}

// Only the Users and AlertContacts pages treat their own tile this way. On any other page, the
// tile of that page navigates like any other tile.
bool PageFrame::_closesOwnDrawer(DrawerEntry entry) const {
    return (entry == DrawerEntry::Users && _page == Page::Users) ||
           (entry == DrawerEntry::AlertContacts && _page == Page::AlertContacts);
}

// Graphs also needs the trend reset step among the frame steps, because _navigate calls that step
// without checking once this passes.
bool PageFrame::_isAvailable(DrawerEntry entry) const {
    const QString route = drawerEntryRoute(entry);
    if (!NavigationService::instance().hasRoute(route)) {
        note(drawerEntryTitle(entry) + QStringLiteral(" is not available yet: no route ") + route);
        return false;
    }
    if (entry == DrawerEntry::Graphs && !AppServices::instance().frameSteps().resetTrendGraph) {
        note(drawerEntryTitle(entry) + QStringLiteral(" is not available yet: no trend state holder"));
        return false;
    }
    return true;
}

void PageFrame::_navigate(DrawerEntry entry) {
    if (_closesOwnDrawer(entry)) {
        emit closeDrawerRequested();
        return;
    }
    // Checked before any step runs, so an entry that cannot go anywhere changes nothing.
    if (!_isAvailable(entry))
        return;
    // The page's exit hook runs before the trend reset and the push, so the page handles its own
    // state while it is still the current page.
    if (_pageExitHook)
        _pageExitHook();
    if (entry == DrawerEntry::Graphs)
        AppServices::instance().frameSteps().resetTrendGraph();
    // The drawer stays open under the new page, as it was left.
    NavigationService::instance().pushNamed(drawerEntryRoute(entry));
}

void PageFrame::activate(DrawerEntry entry) {
    switch (entry) {
    case DrawerEntry::Hmi:
    case DrawerEntry::Graphs:
    case DrawerEntry::Devices:
    case DrawerEntry::FlowMeters:
    case DrawerEntry::Alerts:
    case DrawerEntry::AlertContacts:
    case DrawerEntry::Users:
        _navigate(entry);
        return;
    case DrawerEntry::Support:
        emit closeDrawerRequested();
        runDetached(showSupportInfoDialog(warnsWhenLinkFails() ? LinkFailureReport::Warning
                                                               : LinkFailureReport::Silent),
                    component);
        return;
    case DrawerEntry::DeleteAccount:
        emit closeDrawerRequested();
        runDetached(requestAccountDeletion(), component);
        return;
    // Unlike support and deletion, logout does not close the drawer first, because signing out
    // replaces the whole route stack.
    case DrawerEntry::Logout:
        runDetached(logout(), component);
        return;
    }
}

// Only the home page includes the service's message in the failure text.
QCoro::Task<> PageFrame::requestAccountDeletion() {
    return ::requestAccountDeletion(this, _users,
                                    _page == Page::Home ? DeletionFailureWording::WithServiceMessage
                                                        : DeletionFailureWording::ContactSupport);
}

QCoro::Task<> PageFrame::logout() {
    // The exit hook is copied into the call, so a later setPageExitHook does not change a logout
    // that is already running.
    return logOut(AppServices::instance().frameSteps(), _pageExitHook, _users);
}
