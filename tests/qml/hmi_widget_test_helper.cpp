#include "hmi_widget_test_helper.h"

#include "data/models/hmi_widget_model.h"
#include "data/models/hmi_widget_view.h"
#include "widgets/hmi/hmi_widget_model_ref.h"

#include <QDir>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace {

SelectionOptionList optionList(const QStringList& labels) {
    auto list = std::make_shared<std::vector<SelectionOption>>();
    for (const QString& label : labels) {
        SelectionOption option;
        option.value = double(list->size());
        option.label = label;
        list->push_back(option);
    }
    return list;
}

// The tags of a new widget of the kind: one channel with a range, a good range and units, or the
// pump's five.
std::vector<TagModel> tagsOf(const QString& type) {
    if (type == QLatin1String("pump_controller_1")) {
        std::vector<TagModel> tags(5);
        for (qint64 index = 0; index < 5; ++index)
            tags[size_t(index)].channelId = index + 1;
        tags[0].selectOptions = optionList({"Stopped", "Running"});
        tags[1].selectOptions = optionList({"Stopped", "Running"});
        tags[2].enabled = true;
        tags[3].selectOptions = optionList({"Off", "Hand", "Auto"});
        tags[4].selectOptions = optionList({"OK", "Error"});
        return tags;
    }
    TagModel tag;
    tag.channelId = 1;
    tag.rangeMin = 0;
    tag.rangeMax = 100;
    tag.goodRangeMin = 20;
    tag.goodRangeMax = 80;
    tag.units = QStringLiteral("psi");
    if (type == QLatin1String("text_box_1")) {
        tag.units = QStringLiteral("gpm");
    }
    return {tag};
}

} // namespace

// What the widget view tests build and read (module BrenvoxHmiWidgetTest, singleton HmiWidgetTest).
class HmiWidgetTestHelper : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString screenshotFolder READ screenshotFolder CONSTANT)

public:
    // Where the pictures of the widgets go; empty when they are not wanted.
    QString screenshotFolder() const { return qEnvironmentVariable("BRENVOX_WIDGET_SCREENSHOTS"); }

    // A titled widget of the type with the kind's tags; writeable is set only when given as a flag.
    Q_INVOKABLE HmiWidgetModelRef makeModel(const QString& type, const QString& title,
                                            const QVariant& writeable = QVariant()) const {
        auto model = std::make_shared<HmiWidgetModel>();
        model->type = type;
        model->title = title;
        model->id = 40;
        model->hmiId = 4;
        model->tags = tagsOf(type);
        if (writeable.typeId() == QMetaType::Bool)
            model->writeable = writeable.toBool();
        return HmiWidgetModelRef(model);
    }

    // A model without type, title or tags.
    Q_INVOKABLE HmiWidgetModelRef makeBareModel() const {
        return HmiWidgetModelRef(std::make_shared<HmiWidgetModel>());
    }

    Q_INVOKABLE void setLedType(const HmiWidgetModelRef& model, const QString& ledType) const {
        model.get()->ledType = ledType;
    }

    // Pushes the values, one per channel from 1 on, through the view interface the editor uses.
    Q_INVOKABLE bool pushValues(QObject* view, const QVariantList& values) const {
        HmiWidgetView* widget = HmiWidgetView::of(view);
        if (!widget)
            return false;
        std::vector<HmiWidgetValueModel> pushed;
        for (const QVariant& value : values) {
            HmiWidgetValueModel model;
            model.widgetId = 40;
            model.channelId = qint64(pushed.size()) + 1;
            // QML numbers arrive as doubles; whole ones go as the service's integers.
            model.value = value.typeId() == QMetaType::Double && value.toDouble() == qint64(value.toDouble())
                              ? QVariant::fromValue(qint64(value.toDouble()))
                              : value;
            pushed.push_back(model);
        }
        widget->pushUpdate(pushed);
        return true;
    }

    // As pushValues, with no value at all in the entry at missingIndex.
    Q_INVOKABLE bool pushValuesMissing(QObject* view, const QVariantList& values, int missingIndex) const {
        QVariantList shown = values;
        if (missingIndex >= 0 && missingIndex < shown.size())
            shown[missingIndex] = QVariant();
        return pushValues(view, shown);
    }

    // What the HMI's refresh sets when the values shown are old.
    Q_INVOKABLE void setValuesStale(const HmiWidgetModelRef& model, bool stale) const {
        model.get()->setValuesStale(stale);
    }

    Q_INVOKABLE void setRange(const HmiWidgetModelRef& model, double rangeMin, double rangeMax) const {
        for (TagModel& tag : *model.get()->tags) {
            tag.rangeMin = rangeMin;
            tag.rangeMax = rangeMax;
        }
    }

    // null, true or false.
    Q_INVOKABLE QVariant highlighted(const HmiWidgetModelRef& model) const {
        const std::optional<bool> flag = model.get()->highlighted();
        return flag ? QVariant(*flag) : QVariant::fromValue(nullptr);
    }
    Q_INVOKABLE void setHighlighted(const HmiWidgetModelRef& model, bool highlighted) const {
        model.get()->setHighlighted(highlighted);
    }

    // The values held, as numbers; null when the model has no values list.
    Q_INVOKABLE QVariant values(const HmiWidgetModelRef& model) const {
        const auto& held = model.get()->values();
        if (!held)
            return QVariant::fromValue(nullptr);
        QVariantList numbers;
        for (const HmiWidgetValueModel& value : *held)
            numbers.append(value.value.toDouble());
        return numbers;
    }

    Q_INVOKABLE QObject* viewOf(const HmiWidgetModelRef& model) const { return model.get()->hmiWidget(); }

    // A title changed in place, as the configuration dialog does.
    Q_INVOKABLE void renameInPlace(const HmiWidgetModelRef& model, const QString& title) const {
        model.get()->title = title;
        model.get()->notifyListeners();
    }

    Q_INVOKABLE void setCommandStatuses(const HmiWidgetModelRef& model, const QList<int>& numbers) const {
        std::vector<HmiCommandStatus> statuses;
        for (int number : numbers)
            statuses.push_back(hmiCommandStatusAt(number));
        model.get()->setCommandStatuses(statuses);
    }

    Q_INVOKABLE void setSize(const HmiWidgetModelRef& model, double width, double height) const {
        model.get()->setSize(width, height);
    }

    Q_INVOKABLE QString screenshotPath(const QString& name) const {
        QDir().mkpath(screenshotFolder());
        return QDir(screenshotFolder()).filePath(name + QStringLiteral(".png"));
    }
};

void registerHmiWidgetTestHelper() {
    qmlRegisterSingletonType<HmiWidgetTestHelper>(
        "BrenvoxHmiWidgetTest", 1, 0, "HmiWidgetTest",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new HmiWidgetTestHelper; });
}

#include "hmi_widget_test_helper.moc"
