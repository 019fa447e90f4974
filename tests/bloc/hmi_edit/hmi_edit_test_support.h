#pragma once

#include "bloc/hmi_edit/hmi_edit_bloc.h"
#include "data/api/brenvox_api_client.h"
#include "services/secure_storage_service.h"
#include "standin_server.h"

#include <QtTest>
#include <memory>
#include <nlohmann/json.hpp>
#include <variant>

#include "support/await_task.h"
#include "support/standin_answers.h"

// What the state holder tests of the HMI editor share: the states as text, a recorder, the listener's
// replies to command states, records and the stand-in.
namespace hmi_edit_test {

using json = nlohmann::ordered_json;

// Formats ids in order, e.g. {3,7} gives "[3,7]" and an empty vector gives "[]".
inline QString idList(const std::vector<qint64>& ids) {
    QStringList texts;
    for (const qint64 id : ids)
        texts.append(QString::number(id));
    return QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Dispatches on the state type at compile time. The final else takes every alternative not named
// above and reads its widgetId, commandIds and statuses, so a new alternative without those fields
// would not compile.
inline QString describe(const HmiEditState& state) {
    return std::visit(
        [](const auto& current) -> QString {
            using S = std::decay_t<decltype(current)>;
            if constexpr (std::is_same_v<S, HmiEditUnitialized>)
                return QStringLiteral("uninitialized");
            else if constexpr (std::is_same_v<S, HmiEditNormalState>)
                return QStringLiteral("normal");
            else if constexpr (std::is_same_v<S, HmiEditEditState>)
                return QStringLiteral("edit");
            else if constexpr (std::is_same_v<S, HmiEditLoading>)
                return QStringLiteral("saving");
            else if constexpr (std::is_same_v<S, HmiEditSaveSuccess>)
                return QStringLiteral("saved");
            else if constexpr (std::is_same_v<S, HmiEditSaveError>)
                return QStringLiteral("save error: ") + current.message;
            else if constexpr (std::is_same_v<S, HmiEditVerifyCancelState>)
                return QStringLiteral("verify cancel");
            else if constexpr (std::is_same_v<S, HmiEditAddWidget>)
                return QStringLiteral("add ") + current.model->title.value_or(QString());
            else if constexpr (std::is_same_v<S, HmiEditAddWidgetDone>)
                return QStringLiteral("added ") + current.model->title.value_or(QString());
            else if constexpr (std::is_same_v<S, HmiRefreshLoadingState>)
                return QStringLiteral("refreshing");
            else if constexpr (std::is_same_v<S, HmiRefreshLoadingErrorState>)
                return QStringLiteral("refresh error");
            else if constexpr (std::is_same_v<S, HmiOpenWidgetDialogState>)
                return QStringLiteral("widget dialog");
            else if constexpr (std::is_same_v<S, HmiOpenCommandDialogState>)
                return QStringLiteral("command dialog");
            else if constexpr (std::is_same_v<S, HmiEditCommandInFlightState>)
                return QStringLiteral("in flight %1").arg(current.widgetId);
            else if constexpr (std::is_same_v<S, HmiEditSendCommandSuccess>)
                return QStringLiteral("sent %1 %2").arg(current.widgetId).arg(idList(current.commandIds));
            else if constexpr (std::is_same_v<S, HmiEditSendCommandFailure>)
                return QStringLiteral("send failed %1: %2").arg(current.widgetId).arg(current.errorMessage);
            else {
                QStringList names;
                for (const HmiCommandStatus status : current.statuses)
                    names.append(hmiCommandStatusName(status));
                // For example, widget 7 with ids {3,4} gives "statuses 7 [3,4] " followed by the
                // status names joined by commas.
                return QStringLiteral("statuses %1 %2 %3")
                    .arg(current.widgetId)
                    .arg(idList(current.commandIds), names.join(QLatin1Char(',')));
            }
        },
        state);
}

// The connection's context is the Recorder, so recording stops when the Recorder is destroyed.
class Recorder : public QObject {
public:
    explicit Recorder(HmiEditBloc& bloc) {
        connect(&bloc, &BlocBase::stateChanged, this,
                [this, &bloc] { states.append(describe(bloc.state())); });
    }

    // Only the last recorded state counts, so a state that has already been followed by another
    // does not satisfy the wait.
    bool waitFor(const QString& state, int timeoutMs = 5000) {
        return QTest::qWaitFor([&] { return !states.isEmpty() && states.last() == state; }, timeoutMs);
    }

    QStringList states;
};

// What the editor's listener posts back on the command states: the status check after a write, and
// viewing mode after each status update.
class CommandListener : public QObject {
public:
    // The status check reuses the command ids and widget id from the success state that triggered
    // it.
    explicit CommandListener(HmiEditBloc& bloc) {
        connect(&bloc, &BlocBase::stateChanged, this, [&bloc] {
            if (const auto* sent = std::get_if<HmiEditSendCommandSuccess>(&bloc.state()))
                bloc.add(HmiEditCheckCommandStatusEvent{sent->commandIds, sent->widgetId});
            else if (std::holds_alternative<HmiEditUpdateCommandStatusState>(bloc.state()))
                bloc.add(HmiEditNormalEvent{});
        });
    }
};

// Widgets differ only in id, title, optional hmi id and a value of 20 × id (id 3 gives 60.0). The
// other arguments are fixed.
inline std::shared_ptr<HmiWidgetModel> widget(qint64 id, QString title, qint64 hmiId = 5) {
    return HmiWidgetModel::fromData(1, 102, hmiId, id, 1, 20.0 * double(id), 40.0, std::vector<TagModel>{},
                                    std::move(title), QStringLiteral("text_box_1"));
}

// The three role ids differ (modify 2, edit 3, view 4), so a test can tell which field a value
// went to.
inline std::shared_ptr<HmiModel> hmiWithWidgets(qint64 id,
                                                const std::vector<std::shared_ptr<HmiWidgetModel>>& widgets) {
    auto hmi = std::make_shared<HmiModel>();
    hmi->id = id;
    hmi->name = QStringLiteral("Booster");
    hmi->accountId = 1;
    hmi->iconName = QStringLiteral("solid pump");
    hmi->modifyRoleId = 2;
    hmi->editRoleId = 3;
    hmi->viewRoleId = 4;
    hmi->createdByUserId = 1;
    hmi->widgets = widgets;
    return hmi;
}

// The slot becomes channelId. The account, device and time are fixed.
inline HmiWidgetValueModel command(qint64 widgetId, qint64 slot, double value) {
    HmiWidgetValueModel model;
    model.widgetId = widgetId;
    model.accountId = 1;
    model.value = value;
    // As the command dialog builds it: local time, so no Z.
    model.timestamp = QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::LocalTime);
    model.deviceId = 102;
    model.channelId = slot;
    return model;
}

// The refresh lines, without whatever else is written meanwhile.
// A stand-in on loopback as the REST client's base, with a stored session token.
class StandinSession {
public:
    // Run under tools/with-secret-service.sh, which provides a throwaway keyring.
    static bool hasSecretService() {
        // This also switches Qt's standard paths into test mode, as a side effect of the check.
        QStandardPaths::setTestModeEnabled(true);
        return qEnvironmentVariableIsSet("BRENVOX_PRIVATE_BUS");
    }

    // A port of 0 means listening failed. In that case the client is not initialized and no token
    // is stored.
    bool start() {
        server = std::make_unique<StandinServer>();
        if (server->listenOnLoopback() == 0)
            return false;
        BrenvoxApiClient::initializeForTests(server->apiBaseUrl());
        awaitTask(SecureStorageService::instance().saveToken(QStringLiteral("editor-token")));
        return true;
    }

    // The client is reset before the server is destroyed, and the keychain is wiped last, so the
    // token does not reach later tests.
    void stop() {
        BrenvoxApiClient::resetForTests();
        server.reset();
        awaitTask(SecureStorageService::instance().deleteAll());
    }

    // Matches on the exact method and a path prefix, and keeps the logged order.
    QList<StandinRequest> requestsTo(const QByteArray& method, const QString& pathStart) const {
        QList<StandinRequest> matching;
        for (const StandinRequest& request : server->requests()) {
            if (request.method == method && request.path.startsWith(pathStart))
                matching.append(request);
        }
        return matching;
    }

    // Waits up to 5 s until at least count matching requests are logged.
    bool waitForRequests(const QByteArray& method, const QString& pathStart, int count) const {
        return QTest::qWaitFor([&] { return requestsTo(method, pathStart).size() >= count; }, 5000);
    }

    // Each start creates a fresh server, and stop destroys it.
    std::unique_ptr<StandinServer> server;
};

} // namespace hmi_edit_test
