#include "widgets/hmi/policies/hmi_widget_design_policy.h"

#include "canvas/canvas_context/component_data.h"
#include "data/models/hmi_widget_model.h"
#include "widgets/hmi/hmi_widget_model_ref.h"
#include "widgets/hmi/widget_factory.h"

namespace {

constexpr auto frameView = "qrc:/qt-project.org/imports/Brenvox/widgets/hmi/HmiWidgetFrame.qml";

} // namespace

CanvasView HmiWidgetDesignPolicy::showComponentBody(const std::shared_ptr<ComponentData>& component) {
    const auto& model = component->dynamicData();
    if (!model)
        return {};
    model->setSize(component->size().width(), component->size().height());
    if (model->isMenuItem() || model->isDragging())
        return WidgetFactory::getWidgetMenu(*component);
    // The frame makes the wrapper and sets it as the model's; an equal view keeps the frame already made,
    // and with it the wrapper and its state.
    return CanvasView(QUrl(QString::fromLatin1(frameView)),
                      {{QStringLiteral("model"), QVariant::fromValue(HmiWidgetModelRef(model))}});
}
