/*
 * Turns a pump widget's five positional tags and their live values into badge colours, the speed
 * text and the Hand-Off-Auto mode. compute resolves each tag to the label of the option its value
 * indexes and matches those labels against fixed words. The mode getters map the mode to a text
 * and a glyph. modelSet keeps one connection to the model's value updates, and that connection
 * only writes debug lines about the values and tags.
 */
#include "widgets/hmi/hmiWidgets/hmi_pump_controller_widget_presenter.h"

#include "data/models/hmi_widget_model.h"
#include "widgets/hmi/hmi_number.h"
#include "widgets/hmi/hmi_palette.h"

#include <QLoggingCategory>
#include <array>
#include <charconv>

namespace {

Q_LOGGING_CATEGORY(pumpLog, "brenvox.hmi.pump")

constexpr int offGlyph = 0xf011;
constexpr int handGlyph = 0xf256;
constexpr int autoGlyph = 0xe0b6;

// Matching ignores case, so "Running" and "RUNNING" both light a badge.
bool isOneOf(const QString& text, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Unset fields print as null, so a log line tells a missing id apart from a zero one.
QString orNull(const std::optional<qint64>& number) {
    return number ? QString::number(*number) : QStringLiteral("null");
}

QString orNull(const std::optional<bool>& flag) {
    return flag ? (*flag ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("null");
}

QString orNull(const std::optional<QString>& text) {
    return text ? *text : QStringLiteral("null");
}

// A live value as the service sent it; reals in their shortest exact form.
QString valueText(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QStringLiteral("null");
    // Doubles go through to_chars, which writes the shortest text that reads back as the same
    // value. 32 bytes hold any such form, and the length comes from the end pointer because
    // to_chars writes no terminator.
    if (value.typeId() == QMetaType::Double) {
        std::array<char, 32> text{};
        const auto written = std::to_chars(text.data(), text.data() + text.size(), value.toDouble());
        return QString::fromLatin1(text.data(), written.ptr - text.data());
    }
    return value.toString();
}

} // namespace

const QString HmiPumpControllerWidgetPresenter::noData = QStringLiteral("No Data");

HmiPumpControllerWidgetPresenter::HmiPumpControllerWidgetPresenter(QObject* parent)
    : HmiBodyPresenter(parent) {
    refresh();
}

// Only the first value on the tag's channel counts. Both channel ids are optional, so a value
// without a channel matches a tag without one.
std::optional<HmiNumber> HmiPumpControllerWidgetPresenter::valueForTag(const HmiWidgetModel& model,
                                                                       const TagModel& tag) {
    if (!model.values())
        return std::nullopt;
    for (const HmiWidgetValueModel& value : *model.values())
        if (value.channelId == tag.channelId)
            return HmiNumber::of(value.value);
    return std::nullopt;
}

QString HmiPumpControllerWidgetPresenter::labelForTag(const HmiWidgetModel& model, const TagModel& tag) {
    const std::optional<HmiNumber> value = valueForTag(model, tag);
    if (!value || !tag.selectOptions)
        return noData;
    // The value's integer form indexes the options. With three options, 2 gives the third label,
    // while 3 or -1 give No Data; so does an option without a label.
    const qint64 index = value->integer();
    if (index < 0 || index >= qint64(tag.selectOptions->size()))
        return noData;
    return (*tag.selectOptions)[size_t(index)].label.value_or(noData);
}

void HmiPumpControllerWidgetPresenter::modelSet(HmiWidgetModel* model) {
    // Dropping the old connection first stops an earlier model's updates from logging; with no
    // model, nothing stays connected.
    disconnect(_valuesConnection);
    if (!model)
        return;
    // Once for the values the widget starts with, then once per update.
    _valuesConnection =
        connect(model->notifier(), &HmiWidgetNotifier::valuesChanged, this, [this] { _logValues(); });
    _logValues();
}

void HmiPumpControllerWidgetPresenter::compute(const HmiWidgetModel* model) {
    // Every text is reset first, so a model that has lost its values or tags shows No Data rather
    // than the last reading.
    _run = _running = _speed = _aho = _error = noData;
    const bool hasValues = model && model->values() && !model->values()->empty();
    // With fewer than five tags or no values, all texts stay No Data, so the badges are grey and
    // the mode is off.
    const bool hasAllTags = model && model->tags && model->tags->size() >= 5;
    if (hasValues && hasAllTags) {
        const std::vector<TagModel>& tags = *model->tags;
        _run = labelForTag(*model, tags[0]);
        _running = labelForTag(*model, tags[1]);
        // The speed is the raw value with two decimals and " %", not an option label; without a
        // value it stays No Data.
        if (const std::optional<HmiNumber> speed = valueForTag(*model, tags[2]))
            _speed = speed->twoDecimals() + QStringLiteral(" %");
        _aho = labelForTag(*model, tags[3]);
        _error = labelForTag(*model, tags[4]);
    }
    _callColor = isOneOf(_run, {"start", "started", "run", "running"}) ? HmiPalette::green : HmiPalette::grey;
    _runColor =
        isOneOf(_running, {"run", "running", "start", "started"}) ? HmiPalette::green : HmiPalette::grey;
    _errorColor = isOneOf(_error, {"error"}) ? HmiPalette::red600 : HmiPalette::grey;
    // Unlike the badges, the mode compares labels exactly: "hand" or "AUTO" leave the mode off.
    if (_aho == QLatin1String("Hand"))
        _mode = AHOModes::hand;
    else if (_aho == QLatin1String("Auto"))
        _mode = AHOModes::auto_;
    else
        _mode = AHOModes::off;
    // This check is separate from the ones above: an enabled third tag shows the speed row even
    // when having fewer than five tags left its text at No Data.
    _showsSpeed =
        model && model->tags && model->tags->size() > 2 && (*model->tags)[2].enabled.value_or(false);
}

QString HmiPumpControllerWidgetPresenter::modeText() const {
    switch (_mode) {
    case AHOModes::hand:
        return QStringLiteral("Hand");
    case AHOModes::auto_:
        return QStringLiteral("Auto");
    case AHOModes::off:
        break;
    }
    return QStringLiteral("Off");
}

int HmiPumpControllerWidgetPresenter::modeGlyph() const {
    switch (_mode) {
    case AHOModes::hand:
        return handGlyph;
    case AHOModes::auto_:
        return autoGlyph;
    case AHOModes::off:
        break;
    }
    return offGlyph;
}

QColor HmiPumpControllerWidgetPresenter::fillOf(QColor color) {
    // The colour arrives by value, so only the copy gets the alpha of 50 out of 255.
    color.setAlpha(50);
    return color;
}

void HmiPumpControllerWidgetPresenter::_logValues() const {
    const HmiWidgetModel* model = this->model().get();
    if (!model)
        return;
    const auto& values = model->values();
    const auto& tags = model->tags;
    // Writes one summary line, then one line per value and one per tag, with unset fields shown as
    // null.
    qCDebug(pumpLog).noquote() << QStringLiteral("PumpCtrl[%1]: valueModels=%2, tags=%3")
                                      .arg(orNull(model->title),
                                           values ? QString::number(values->size()) : QStringLiteral("null"),
                                           tags ? QString::number(tags->size()) : QStringLiteral("null"));
    if (values)
        for (const HmiWidgetValueModel& value : *values)
            qCDebug(pumpLog).noquote()
                << QStringLiteral("  val: wid=%1 ch=%2 val=%3")
                       .arg(orNull(value.widgetId), orNull(value.channelId), valueText(value.value));
    if (tags)
        for (size_t index = 0; index < tags->size(); ++index) {
            const TagModel& tag = (*tags)[index];
            qCDebug(pumpLog).noquote()
                << QStringLiteral("  tag[%1]: ch=%2 selOpts=%3 vType=%4 writable=%5")
                       .arg(QString::number(index), orNull(tag.channelId),
                            tag.selectOptions ? QString::number(tag.selectOptions->size())
                                              : QStringLiteral("null"),
                            orNull(tag.valueType), orNull(tag.writeable));
        }
}
