/*
 * Presses the alert editors' entry buttons for a screenshot. The dispatcher sends "addAlert" and
 * "editAlert=" actions to the devices page, and "edit=" and "pick" to the alerts page. Pages are
 * found by object name in the window and reached through their "controller" property. pollUntil
 * retries each press until the page's tiles and the signed-in account exist. "pick" runs two polls
 * in turn: the first presses the first alert tile, the second calls addContact on the editor
 * dialog once it appears.
 */
#include "screenshot_alert_editors.h"

#include "bvxdata/bvxdata.h"
#include "data/models/alert_definition_model.h"
#include "data/models/alert_definition_with_metadata_model.h"
#include "data/models/channel_model.h"
#include "data/models/device_model.h"
#include "screens/alerts/alerts_page_state.h"
#include "screens/devices/device_tile.h"
#include "screens/devices/devices_page_state.h"

#include <QCoro/QCoroTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <chrono>
#include <functional>

namespace {
Q_LOGGING_CATEGORY(logScreenshotAlertEditors, "brenvox.screenshot")

using namespace std::chrono_literals;

const QString editAlertPrefix = QStringLiteral("editAlert=");
const QString editPrefix = QStringLiteral("edit=");

template <typename Controller> Controller* pageController(QQuickWindow* window, const QString& pageName) {
    // A null window or a missing page gives nullptr, and so does a controller of another type,
    // which makes the poll try again.
    QQuickItem* page = window ? window->findChild<QQuickItem*>(pageName) : nullptr;
    return page ? qobject_cast<Controller*>(page->property("controller").value<QObject*>()) : nullptr;
}

// The tiles come with the page's first load, and the permission checks need the signed-in account, each
// at the service's pace: polls until the action finds what it presses.
QCoro::Task<bool> pollUntil(std::function<bool()> pressed, std::chrono::milliseconds timeout = 15000ms) {
    // The default 15 s allows up to 300 tries 50 ms apart; the first try runs at once, before any
    // sleep.
    for (auto waited = 0ms; waited < timeout; waited += 50ms) {
        // The account check comes first, so pressed runs only once someone is signed in.
        if (bvxdata::currentAccount && pressed())
            co_return true;
        co_await QCoro::sleepFor(50ms);
    }
    co_return false;
}

std::optional<qint64> idAfter(const QString& action, const QString& prefix) {
    bool ok = false;
    // For "editAlert=42" the text after the prefix is "42", giving 42. Anything that isn't a whole
    // number, empty text included, gives nullopt.
    const qint64 id = action.mid(prefix.size()).toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

bool isDefinition(const std::shared_ptr<AlertDefinitionWithMetadataModel>& record, qint64 id) {
    return record && record->alertDefinition && record->alertDefinition->id == id;
}

// The alert row of definition id on the devices page's tiles.
bool pressDevicesAlertRow(DevicesPageState& page, qint64 id) {
    DeviceTileListModel& tiles = *page.tiles();
    for (int row = 0; row < tiles.rowCount(); ++row) {
        const DeviceTile* tile = tiles.shownTile(row);
        // Location headers and devices without a channel list hold no alert rows.
        if (!tile || tile->isLocationHeader || !tile->device || !tile->device->channels)
            continue;
        const auto& channels = *tile->device->channels;
        for (size_t channel = 0; channel < channels.size(); ++channel) {
            const auto rows = DeviceTileContent::alertRows(*tile->device, *channels[channel]);
            for (size_t alertRow = 0; alertRow < rows.size(); ++alertRow) {
                if (isDefinition(rows[alertRow], id)) {
                    // The first matching alert row in tile, channel and row order is pressed, with
                    // the channel and the row passed as indices.
                    page.editAlert(row, int(channel), int(alertRow));
                    return true;
                }
            }
        }
    }
    return false;
}

bool pressAlertsTile(AlertsPageState& page, std::optional<qint64> id) {
    AlertTileListModel& tiles = page.alertTiles();
    for (int row = 0; row < tiles.rowCount(); ++row) {
        const AlertTile* tile = tiles.shownTile(row);
        // Without an id the first shown tile is pressed, as "pick" needs.
        if (tile && (!id || isDefinition(tile->definition, *id))) {
            page.editAlert(row);
            return true;
        }
    }
    return false;
}

QCoro::Task<bool> runOnDevicesPage(QPointer<QQuickWindow> window, QString action) {
    co_return co_await pollUntil([&] {
        DevicesPageState* page = pageController<DevicesPageState>(window, QStringLiteral("devicesPage"));
        if (!page)
            return false;
        if (action == QLatin1String("addAlert")) {
            // A negative row means there is no device tile yet, so the poll goes on; the alert is
            // added on channel 0.
            const int row = page->firstDeviceRow();
            if (row >= 0)
                page->addAlert(row, 0);
            return row >= 0;
        }
        // Any other action reaching here is "editAlert="; an id that doesn't parse makes each try
        // fail until the timeout.
        const std::optional<qint64> id = idAfter(action, editAlertPrefix);
        return id && pressDevicesAlertRow(*page, *id);
    });
}

QCoro::Task<bool> runOnAlertsPage(QPointer<QQuickWindow> window, QString action) {
    const bool pick = action == QLatin1String("pick");
    // Parsed once before polling, so an "edit=" without a number returns at once.
    const std::optional<qint64> id = pick ? std::nullopt : idAfter(action, editPrefix);
    if (!pick && !id)
        co_return false;
    const bool pressed = co_await pollUntil([&] {
        AlertsPageState* page = pageController<AlertsPageState>(window, QStringLiteral("alertsPage"));
        return page && pressAlertsTile(*page, id);
    });
    // For "edit=" pressing the tile is the whole action; "pick" goes on to the editor.
    if (!pressed || !pick)
        co_return pressed;
    // The editor opens once the permission check has passed.
    co_return co_await pollUntil([&] {
        QObject* editor =
            window ? window->findChild<QObject*>(QStringLiteral("alertsEditAlertDialog")) : nullptr;
        QObject* controller = editor ? editor->property("controller").value<QObject*>() : nullptr;
        // invokeMethod returns false while the controller has no addContact, which counts as not
        // yet pressed.
        return controller && QMetaObject::invokeMethod(controller, "addContact");
    });
}

} // namespace

bool isAlertEditorScreenshotAction(QQuickWindow* window, const QString& action) {
    // These prefixes are claimed on any page. "pick" is claimed only while the alerts page item
    // exists, and is otherwise left to the trend page.
    if (action == QLatin1String("addAlert") || action.startsWith(editAlertPrefix) ||
        action.startsWith(editPrefix))
        return true;
    return action == QLatin1String("pick") && window &&
           window->findChild<QQuickItem*>(QStringLiteral("alertsPage")) != nullptr;
}

QCoro::Task<> runAlertEditorScreenshotAction(QQuickWindow* window, QString action) {
    // A window destroyed while polling reads as null through this pointer, and pageController and
    // the editor lookup both return nothing for it.
    const QPointer<QQuickWindow> shown(window);
    const bool onDevicesPage = action == QLatin1String("addAlert") || action.startsWith(editAlertPrefix);
    const bool done =
        onDevicesPage ? co_await runOnDevicesPage(shown, action) : co_await runOnAlertsPage(shown, action);
    // A timeout is only logged; nothing else is done here.
    if (!done)
        qCWarning(logScreenshotAlertEditors).noquote() << "Screenshot: nothing to press for" << action;
}
