#include "widget_command_dialog_test_helper.h"

#include "dialog_scene_test_helper.h"

#include "bloc/hmi_edit/hmi_edit_bloc.h"
#include "core/async/run_detached.h"
#include "data/models/hmi_widget_model.h"
#include "data/repository/hmi_repository.h"
#include "dialogs/show_command_hmi_widget_dialog.h"
#include "standin_server.h"

#include <QJsonDocument>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>
#include <memory>

namespace {

constexpr qint64 widgetId = 61;

SelectionOptionList offOn() {
    auto options = std::make_shared<std::vector<SelectionOption>>(2);
    (*options)[0].value = 0;
    (*options)[0].label = QStringLiteral("Off");
    (*options)[1].value = 1;
    (*options)[1].label = QStringLiteral("On");
    return options;
}

TagModel commandTag(qint64 channel, QString name) {
    TagModel tag;
    tag.tagName = std::move(name);
    tag.channelId = channel;
    tag.writeable = true;
    tag.enabled = true;
    return tag;
}

HmiWidgetValueModel live(qint64 channel, QVariant value) {
    HmiWidgetValueModel model;
    model.widgetId = widgetId;
    model.channelId = channel;
    model.value = std::move(value);
    return model;
}

} // namespace

// Opens the command dialog on a pump controller's widget over a real HmiEditBloc, whose commands go to
// the view tests' stand-in (module BrenvoxWidgetCommandTest, singleton WidgetCommandTest).
class WidgetCommandDialogTestHelper : public DialogSceneTestHelper {
    Q_OBJECT

public:
    explicit WidgetCommandDialogTestHelper(StandinServer& standin) : _standin(standin) {}

    // The rows of the pump: Run (Off/On, live 1.0), Speed Setpoint (0 to 50, 1 decimal, psi, live
    // 12.34), Limit (0 to 50, live 80), Trim (no live value), and two tags that take no command.
    // With commandTags false only those two.
    Q_INVOKABLE void open(bool commandTags = true) {
        _standin.clearRequests();
        _standin.setAnswer("POST", QStringLiteral("hmi/command"), StandinAnswer{200, "[5101]"});
        _bloc = std::make_unique<HmiEditBloc>(_repository);
        _widget = std::make_shared<HmiWidgetModel>();
        _widget->id = widgetId;
        _widget->accountId = 1;
        _widget->deviceId = 102;
        _widget->hmiId = 4;
        _widget->title = QStringLiteral("Pump 1");
        _widget->type = QStringLiteral("pump_controller_1");

        std::vector<TagModel> tags;
        if (commandTags) {
            TagModel run = commandTag(1, QStringLiteral("Run"));
            run.valueType = QStringLiteral("MultiSelect");
            run.selectOptions = offOn();
            tags.push_back(run);
            TagModel speed = commandTag(3, QStringLiteral("Speed Setpoint"));
            speed.rangeMin = 0;
            speed.rangeMax = 50;
            speed.decimals = 1;
            speed.units = QStringLiteral("psi");
            tags.push_back(speed);
            TagModel limit = commandTag(4, QStringLiteral("Limit"));
            limit.rangeMin = 0;
            limit.rangeMax = 50;
            tags.push_back(limit);
            tags.push_back(commandTag(6, QStringLiteral("Trim")));
        }
        TagModel readOnly = commandTag(2, QStringLiteral("Running"));
        readOnly.writeable = false;
        tags.push_back(readOnly);
        TagModel disabled = commandTag(5, QStringLiteral("Error"));
        disabled.enabled = false;
        tags.push_back(disabled);
        _widget->tags = tags;
        // Run's 1.0 comes as a real; the disabled tag's value is there but takes no row.
        _widget->setValues(
            {live(2, qint64(1)), live(1, 1.0), live(3, 12.34), live(4, qint64(80)), live(5, qint64(0))});
        runDetached(showWidgetCommandDialog(*_bloc, _widget), QStringLiteral("WidgetCommandTest"));
    }

    // The bodies of POST hmi/command, parsed.
    Q_INVOKABLE QVariantList commandBodies() const {
        QVariantList bodies;
        for (const StandinRequest& request : _standin.requests()) {
            if (request.method == "POST" && request.path == QLatin1String("hmi/command"))
                bodies.append(QJsonDocument::fromJson(request.body).toVariant());
        }
        return bodies;
    }

    // The raw body of the last command, for the number forms.
    Q_INVOKABLE QString lastCommandText() const {
        QString text;
        for (const StandinRequest& request : _standin.requests()) {
            if (request.method == "POST" && request.path == QLatin1String("hmi/command"))
                text = QString::fromUtf8(request.body);
        }
        return text;
    }

    // The widget's live values, channel by channel, as text ("1:1.0", "3:12.34").
    Q_INVOKABLE QStringList widgetValues() const {
        QStringList texts;
        for (const HmiWidgetValueModel& value :
             _widget->values().value_or(std::vector<HmiWidgetValueModel>{}))
            texts.append(QStringLiteral("%1:%2").arg(*value.channelId).arg(value.value.toString()));
        return texts;
    }

    // The editor's state holder has sent the command (or failed to).
    Q_INVOKABLE bool settled() const {
        return _bloc && (std::holds_alternative<HmiEditSendCommandSuccess>(_bloc->state()) ||
                         std::holds_alternative<HmiEditSendCommandFailure>(_bloc->state()));
    }

private:
    StandinServer& _standin;
    HmiRepository _repository;
    std::unique_ptr<HmiEditBloc> _bloc;
    std::shared_ptr<HmiWidgetModel> _widget;
};

void registerWidgetCommandDialogTestHelper(StandinServer& standin) {
    qmlRegisterSingletonType<WidgetCommandDialogTestHelper>(
        "BrenvoxWidgetCommandTest", 1, 0, "WidgetCommandTest",
        [&standin](QQmlEngine*, QJSEngine*) -> QObject* {
            return new WidgetCommandDialogTestHelper(standin);
        });
}

#include "widget_command_dialog_test_helper.moc"
