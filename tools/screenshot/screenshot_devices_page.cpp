/*
 * Lets the screenshot tool drive the devices page. The recogniser accepts a fixed set of action
 * names. The runner then polls the window for the page's controller until it can act on a matching
 * device row, or gives up after a bounded wait. The controller is reached through the QML item
 * named devicesPage and its controller property, and a successful action ends with one call on
 * that controller.
 */
#include "screenshot_devices_page.h"

#include "bvxdata/bvxdata.h"
#include "screens/devices/devices_page_state.h"

#include <QCoro/QCoroTimer>
#include <QDebug>
#include <QLoggingCategory>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <chrono>

namespace {
Q_LOGGING_CATEGORY(logScreenshotDevices, "brenvox.screenshot")

DevicesPageState* pageController(QQuickWindow* window) {
    // Null when there is no window, no item of that name, or a controller property that does not
    // hold a DevicesPageState.
    QQuickItem* page = window ? window->findChild<QQuickItem*>(QStringLiteral("devicesPage")) : nullptr;
    return page ? qobject_cast<DevicesPageState*>(page->property("controller").value<QObject*>()) : nullptr;
}

} // namespace

bool isDevicesPageScreenshotAction(const QString& action) {
    static const QStringList actions{QStringLiteral("editDevice"), QStringLiteral("editChannel"),
                                     QStringLiteral("snooze"), QStringLiteral("snoozeActive")};
    return actions.contains(action);
}

QCoro::Task<> runDevicesPageScreenshotAction(QQuickWindow* window, QString action) {
    using namespace std::chrono_literals;
    const QPointer<QQuickWindow> shown(window);
    // Which tile to look for: "snooze" asks for one not snoozed (false) and "snoozeActive" for one
    // that is (true). The other actions pass no snooze filter.
    const std::optional<bool> snoozed = action == QLatin1String("snooze")         ? std::optional(false)
                                        : action == QLatin1String("snoozeActive") ? std::optional(true)
                                                                                  : std::nullopt;
    // The tiles come with the page's first load, and the permission checks need the signed-in account,
    // each at the service's pace.
    for (auto waited = 0ms; waited < 15000ms; waited += 50ms) {
        // Looked up anew each round, since the page and its controller may only appear after the
        // first rounds.
        const QPointer<DevicesPageState> page = pageController(shown);
        const int row = page ? page->firstDeviceRow(snoozed) : -1;
        // Both must hold before acting: a tile exists and an account is signed in. Otherwise the
        // round just waits.
        if (row >= 0 && bvxdata::currentAccount) {
            if (action == QLatin1String("editDevice"))
                page->showDeviceInfo(row);
            else if (action == QLatin1String("editChannel"))
                page->editChannel(row, 0);
            else
                page->snoozeAlerts(row);
            co_return;
        }
        // At most 300 rounds of 50 ms, 15 s in all, before the warning below.
        co_await QCoro::sleepFor(50ms);
    }
    qCWarning(logScreenshotDevices).noquote() << "Screenshot: no device tile for" << action;
}
