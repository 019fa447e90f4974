#pragma once

#include "bloc/device/device_event.h"
#include "bvxdata/bvxdata.h"
#include "core/ui/app_error_presentation.h"
#include "screens/devices/device_tile_list_model.h"
#include "screens/devices/devices_page_dialogs.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AccountRepository;
class AlertRepository;
class DeviceRepository;
class HmiRepository;
class LocationRepository;
class PageFrame;
class UserRepository;
namespace devices {
class DeviceBloc;
}

// The logic of the devices page: its own repositories and DeviceBloc, the view the state calls for, the
// listener's side effects (loading step, permission checks and dialogs, tile rebuilds, the one values
// request, failure bars) and the tiles' actions.
class DevicesPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(View view READ view NOTIFY viewChanged)
    Q_PROPERTY(Overlay overlay READ overlay NOTIFY viewChanged)
    Q_PROPERTY(int loadingStep READ loadingStep NOTIFY loadingStepChanged)
    Q_PROPERTY(QStringList loadingSteps READ loadingSteps CONSTANT)
    Q_PROPERTY(AppErrorPresentation error READ error NOTIFY viewChanged)
    Q_PROPERTY(DeviceTileListModel* tiles READ tiles CONSTANT)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)

public:
    enum class View { Loading, Error, List };
    Q_ENUM(View)
    enum class Overlay { None, RefreshingDevices, RefreshingValues };
    Q_ENUM(Overlay)

    static constexpr int failureBarMs = 4000;

    explicit DevicesPageState(QObject* parent = nullptr);
    ~DevicesPageState() override;

    View view() const { return _view; }
    Overlay overlay() const;
    int loadingStep() const { return _loadingStep; }
    static QStringList loadingSteps();
    AppErrorPresentation error() const;
    DeviceTileListModel* tiles() { return &_tiles; }
    QString searchText() const { return _tiles.searchText(); }
    devices::DeviceBloc& bloc() { return *_bloc; }

    // The tiles of the caches: per location in list order, a header before its first device, then its
    // devices in list order; a device whose location is not listed gets none.
    static std::vector<DeviceTile> buildTiles(const std::vector<std::shared_ptr<DeviceModel>>& devices,
                                              const std::vector<std::shared_ptr<LocationModel>>& locations);
    // The same tiles a device at a time, for a rebuild in slices; the step keeps the lists.
    static DeviceTileListModel::BuildStep buildSteps(bvxdata::SharedList<DeviceModel> devices,
                                                     bvxdata::SharedList<LocationModel> locations);

    void setDialogs(DevicesPageDialogs dialogs) { _dialogs = std::move(dialogs); }

    // Posts the page-data request, once.
    Q_INVOKABLE void start();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void search(const QString& text);
    Q_INVOKABLE void pullToRefresh();
    // The drawer's frame: every navigation entry and the logout post DevicesPageExitEvent first.
    Q_INVOKABLE void attachFrame(PageFrame* frame);

    // The tiles' actions, by shown row and channel position.
    Q_INVOKABLE void showDeviceInfo(int row);
    Q_INVOKABLE void snoozeAlerts(int row);
    Q_INVOKABLE void addAlert(int row, int channel);
    Q_INVOKABLE void showTrend(int row, int channel);
    Q_INVOKABLE void editChannel(int row, int channel);
    Q_INVOKABLE void editAlert(int row, int channel, int alertRow);
    // Opens the first device tile shown (screenshots).
    Q_INVOKABLE void expandFirstDevice();
    // The row of the first device tile shown, of one snoozed or not when asked; -1 when none (screenshots).
    int firstDeviceRow(std::optional<bool> snoozed = std::nullopt) const;

signals:
    void viewChanged();
    void loadingStepChanged();
    void searchTextChanged();

private:
    void _onStateChanged();
    void _rebuildTiles();
    // One redraw at the next moment a snooze of a drawn device begins or ends, of the tiles it changes.
    void _scheduleSnoozeRedraw();
    void _setLoadingStep(int step);
    std::shared_ptr<ChannelModel> _channelAt(int row, int channel) const;
    // The permission handshake, completed through the page's bloc.
    void _answerPressed(QString permissionKey, std::function<void()> openDialog,
                        devices::DeviceEvent complete);

    std::shared_ptr<DeviceRepository> _deviceRepository;
    std::shared_ptr<UserRepository> _userRepository;
    std::shared_ptr<LocationRepository> _locationRepository;
    std::shared_ptr<HmiRepository> _hmiRepository;
    std::shared_ptr<AlertRepository> _alertRepository;
    std::shared_ptr<AccountRepository> _accountRepository;
    std::unique_ptr<devices::DeviceBloc> _bloc;
    DevicesPageDialogs _dialogs = DevicesPageDialogs::defaults(*_bloc);
    DeviceTileListModel _tiles;
    QTimer _snoozeTimer;
    QSet<qint64> _snoozeDevices;
    View _view = View::Loading;
    int _loadingStep = 0;
    bool _firstLoad = true;
    bool _started = false;
};
