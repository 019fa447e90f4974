/*
 * Opens the widget configuration dialog on a pump controller for the screenshot tool, with no HMI
 * editor on screen. It polls the HMI list held by the app services for the first pump controller
 * widget, and builds a canvas component around it. It then shows the dialog against a new edit
 * bloc owned by the window.
 */
#include "screenshot_widget_config.h"

#include "app/app_services.h"
#include "bloc/hmi/hmi_bloc.h"
#include "bloc/hmi_edit/hmi_edit_bloc.h"
#include "bvxdata/bvxdata.h"
#include "canvas/canvas_context/component_data.h"
#include "data/models/hmi_model.h"
#include "dialogs/show_config_hmi_widget_dialog.h"
#include "widgets/hmi/widget_factory.h"

#include <QCoro/QCoroTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QQuickWindow>
#include <chrono>

namespace {
Q_LOGGING_CATEGORY(logScreenshotConfig, "brenvox.screenshot")

using namespace std::chrono_literals;

const QString pumpType = QStringLiteral("pump_controller_1");

// Searches HMIs in list order and each HMI's widgets in order, skipping null entries. Returns null
// when no pump controller exists.
std::shared_ptr<HmiWidgetModel> firstPump() {
    for (const std::shared_ptr<HmiModel>& hmi : AppServices::instance().hmiBloc().hmiList()) {
        if (!hmi)
            continue;
        for (const std::shared_ptr<HmiWidgetModel>& widget : hmi->widgets) {
            if (widget && widget->type == pumpType)
                return widget;
        }
    }
    return nullptr;
}

} // namespace

bool isWidgetConfigScreenshotAction(const QString& action) {
    return action == QLatin1String("widgetConfig");
}

QCoro::Task<> runWidgetConfigScreenshotAction(QQuickWindow* window) {
    QPointer<QQuickWindow> shown(window);
    std::shared_ptr<HmiWidgetModel> pump;
    // The account's HMIs and devices come from the service at their own pace.
    for (auto waited = 0ms; waited < 6000ms && !(pump && !bvxdata::bvxDevices->empty()); waited += 50ms) {
        co_await QCoro::sleepFor(50ms);
        pump = firstPump();
    }
    // The window is checked as well, since it may have been destroyed while waiting.
    if (!shown || !pump) {
        qCWarning(logScreenshotConfig) << "Screenshot: no pump controller in the account's HMIs";
        co_return;
    }
    // The editor's state holder the dialog posts to; it lives as long as the window.
    auto* bloc = new HmiEditBloc(AppServices::instance().hmiRepository(), shown);
    const QSizeF size = WidgetFactory::sizeOf(pumpType);
    // Placed at the widget's stored position, 0 for a coordinate not stored. Both size arguments
    // take the type's size from the widget factory.
    auto component = std::make_shared<ComponentData>(pump, size, size, pumpType, QStringLiteral("0"),
                                                     QPointF(pump->xPos.value_or(0), pump->yPos.value_or(0)));
    co_await showWidgetConfigComponentDialog(*bloc, pump, component);
}
