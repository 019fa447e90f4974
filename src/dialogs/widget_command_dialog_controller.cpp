/*
 * Builds the command dialog's rows from the widget's tags that are both writeable and enabled.
 * Each row keeps a copy of the tag and a value that starts as the matching live value. data
 * derives every role from that pair when read: the spin box limits, the decimals, the toggle
 * choice and which option is selected. setValue and chooseOption replace a row's value. save turns
 * the rows that have a value into timestamped commands and posts them once to the editor's bloc.
 */
#include "dialogs/widget_command_dialog_controller.h"

#include "bloc/hmi_edit/hmi_edit_bloc.h"
#include "data/models/hmi_widget_model.h"
#include "widgets/hmi/hmi_number.h"

#include <QLoggingCategory>
#include <QVariantMap>
#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(logCommandDialog, "brenvox.hmi.command")

bool isCommandTag(const TagModel& tag) {
    // A missing writeable or enabled flag counts as false, so both must be set and true.
    return tag.writeable.value_or(false) && tag.enabled.value_or(false);
}

// The value of the first live value of the tag's channel; invalid when there is none.
QVariant liveValueOf(const HmiWidgetModel& widget, const TagModel& tag) {
    // With no values list, or a tag without a channel id, the entry starts invalid. It is left out
    // of Save unless the operator sets it.
    if (!widget.values() || !tag.channelId)
        return {};
    for (const HmiWidgetValueModel& value : *widget.values()) {
        // When several values share the channel, the first in the list wins.
        if (value.channelId == tag.channelId)
            return value.value;
    }
    return {};
}

} // namespace

WidgetCommandDialogController::WidgetCommandDialogController(std::shared_ptr<HmiWidgetModel> widget,
                                                             HmiEditBloc* bloc, QObject* parent)
    : QAbstractListModel(parent), _widget(std::move(widget)), _bloc(bloc) {
    // A missing widget or title gives "Send Command To Untitled".
    const QString name = _widget && _widget->title ? *_widget->title : QStringLiteral("Untitled");
    _title = QStringLiteral("Send Command To ") + name;
    if (!_widget || !_widget->tags)
        return;
    // The rows keep the tags' order, and row numbers index _entries directly.
    for (const TagModel& tag : *_widget->tags) {
        if (isCommandTag(tag))
            _entries.push_back(Entry{tag, liveValueOf(*_widget, tag)});
    }
}

int WidgetCommandDialogController::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_entries.size());
}

QVariant WidgetCommandDialogController::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(_entries.size()))
        return {};
    const Entry& entry = _entries[size_t(index.row())];
    const TagModel& tag = entry.tag;
    const std::optional<HmiNumber> number = HmiNumber::of(entry.value);
    // A tag without limits gets 0 to 100. A reversed pair, such as min 50 and max 10, is served as
    // minimum 10 and maximum 50.
    const double lower = tag.rangeMin.value_or(0);
    const double upper = tag.rangeMax.value_or(100);
    switch (role) {
    case TagNameRole:
        return tag.tagName.value_or(QString());
    case ToggleRole:
        // "multiselect" in any letter case gives toggle buttons. A missing value type gives a spin
        // box.
        return tag.valueType &&
               tag.valueType->compare(QLatin1String("multiselect"), Qt::CaseInsensitive) == 0;
    case OptionsRole: {
        QVariantList options;
        if (tag.selectOptions) {
            for (const SelectionOption& option : *tag.selectOptions) {
                // By value, so that a live 1 selects the option 1.0.
                const bool selected = number && option.value && *option.value == number->real();
                options.append(QVariantMap{{QStringLiteral("label"), option.label.value_or(QString())},
                                           {QStringLiteral("selected"), selected}});
            }
        }
        return options;
    }
    case MinimumRole:
        return std::min(lower, upper);
    case MaximumRole:
        return std::max(lower, upper);
    case DecimalsRole:
        // A value of 20 is served as 15, a value of -3 as 0, and a missing value as 0.
        return int(std::clamp<qint64>(tag.decimals.value_or(0), 0, 15));
    case UnitsRole:
        return tag.units.value_or(QString());
    case ValueRole:
        // A row without a number starts its spin box at 0. Only setValue would store that 0 in the
        // entry.
        return number ? number->real() : 0.0;
    default:
        return {};
    }
}

QHash<int, QByteArray> WidgetCommandDialogController::roleNames() const {
    return {{TagNameRole, "tagName"}, {ToggleRole, "toggle"},   {OptionsRole, "options"},
            {MinimumRole, "minimum"}, {MaximumRole, "maximum"}, {DecimalsRole, "decimals"},
            {UnitsRole, "units"},     {ValueRole, "value"}};
}

void WidgetCommandDialogController::setValue(int row, double value) {
    if (row < 0 || row >= int(_entries.size()))
        return;
    _entries[size_t(row)].value = value;
    // OptionsRole is refreshed too, because each option's selected flag depends on the value.
    emit dataChanged(index(row), index(row), {OptionsRole, ValueRole});
}

void WidgetCommandDialogController::chooseOption(int row, int option) {
    if (row < 0 || row >= int(_entries.size()))
        return;
    const SelectionOptionList& options = _entries[size_t(row)].tag.selectOptions;
    if (!options || option < 0 || option >= int(options->size()))
        return;
    const std::optional<double> value = (*options)[size_t(option)].value;
    // Choosing an option that has no value makes the entry invalid again, so Save leaves that row
    // out.
    _entries[size_t(row)].value = value ? QVariant(*value) : QVariant();
    emit dataChanged(index(row), index(row), {OptionsRole, ValueRole});
}

std::vector<HmiWidgetValueModel>
WidgetCommandDialogController::commandValues(const QDateTime& timestamp) const {
    std::vector<HmiWidgetValueModel> values;
    for (const Entry& entry : _entries) {
        // Rows never set and without a live value send nothing.
        if (!entry.value.isValid())
            continue;
        HmiWidgetValueModel command;
        // This dereferences _widget without checking it. save checks it before calling.
        command.widgetId = _widget->id;
        command.accountId = _widget->accountId;
        command.value = entry.value;
        command.timestamp = timestamp;
        command.deviceId = _widget->deviceId;
        command.channelId = entry.tag.channelId;
        values.push_back(std::move(command));
    }
    return values;
}

void WidgetCommandDialogController::save() {
    if (_saved || !_bloc || !_widget)
        return;
    // The flag is set before the id check, so a widget without ids logs its warning once, and
    // every later press returns at the first line.
    _saved = true;
    if (!_widget->id || !_widget->accountId) {
        qCWarning(logCommandDialog).noquote()
            << QStringLiteral("WidgetCommandDialog: the widget has no id or account id; no command is sent");
        return;
    }
    std::vector<HmiWidgetValueModel> values = commandValues(QDateTime::currentDateTime());
    // With no row holding a value, no event is posted, yet Save still counts as done.
    if (values.empty())
        return;
    // Posts the commands with the widget's id and the shared widget itself.
    _bloc->add(HmiEditSendCommandEvent{std::move(values), *_widget->id, _widget});
}
