/*
 * Computes a text box's value and units from the model's first live value and first tag. For a tag
 * whose value type is "multiselect" (any case) and which has options, the number picks an option
 * by index, and that option's label replaces the two-decimal text.
 */
#include "widgets/hmi/hmiWidgets/hmi_text_box_widget_presenter.h"

#include "data/models/hmi_widget_model.h"
#include "widgets/hmi/hmi_number.h"

HmiTextBoxWidgetPresenter::HmiTextBoxWidgetPresenter(QObject* parent) : HmiBodyPresenter(parent) {
    refresh();
}

void HmiTextBoxWidgetPresenter::compute(const HmiWidgetModel* model) {
    const std::optional<HmiNumber> number = model ? HmiNumber::firstValueOf(*model) : std::nullopt;
    // Without a number the units are cleared too, so "No Data" shows alone.
    if (!number) {
        _valueText = QStringLiteral("No Data");
        _unitsText.clear();
        return;
    }
    const TagModel* tag = firstTag(model);
    _unitsText = tag ? tag->units.value_or(QString()) : QString();
    _valueText = number->twoDecimals();
    if (!tag ||
        tag->valueType.value_or(QString()).compare(QLatin1String("multiselect"), Qt::CaseInsensitive) != 0 ||
        !tag->selectOptions || tag->selectOptions->empty())
        return;
    // Truncated, so 2.7 picks option 2. An index out of range, or an option without a label, keeps
    // the number text.
    const qint64 index = number->integer();
    if (index < 0 || index >= qint64(tag->selectOptions->size()))
        return;
    if (const std::optional<QString>& label = (*tag->selectOptions)[size_t(index)].label)
        _valueText = *label;
}
