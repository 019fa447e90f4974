#pragma once

#include "bloc/alert_contacts/alert_contacts_bloc.h"
#include "core/ui/list_page_controller_of.h"
#include "screens/alert_contacts/alert_contact_tile_list_model.h"

#include <QtQml/qqmlregistration.h>
#include <memory>

class AlertRepository;

// The logic of the alert contacts page: its state holder, the tiles, and the listener's side effects: the
// permission checks before the add and edit dialogs, the bar of a failed reload and the tile rebuilds. A
// failed save shows in its dialog, not here.
class AlertContactsPageState : public ListPageControllerOf<AlertContactsBloc> {
    Q_OBJECT
    QML_ELEMENT

public:
    static const QString permissionKey;
    static constexpr int failureBarMs = 4000;

    explicit AlertContactsPageState(QObject* parent = nullptr);

    AlertContactTileListModel* tiles() override { return &_tiles; }

    // The app bar's add button.
    Q_INVOKABLE void addContact();
    // A tile's settings button: its contact becomes bvxdata::selectedAlertContact.
    Q_INVOKABLE void editContact(int row);

protected:
    std::unique_ptr<AlertContactsBloc> createBloc() override;
    Reading read(const AlertContactsState& state) const override;
    void listen(const AlertContactsState& state) override;
    AlertContactsEvent dataRequestEvent() const override { return AlertContactsPageDataRequestEvent{}; }
    AlertContactsEvent refreshEvent() const override { return AlertContactsPageDataRefreshEvent{}; }

private:
    void _rebuildTiles();

    AlertContactTileListModel _tiles;
};
