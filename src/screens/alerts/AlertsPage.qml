import QtQuick
import QtQuick.Controls
import Brenvox

// The alerts page (route "/alerts"): one tile per alert definition and channel it watches, by location
// and device, with the search band, pull-to-refresh, the refresh overlay and the page drawer.
ListPage {
    id: page
    objectName: "alertsPage"

    namePrefix: "alerts"
    searchable: true
    framePage: PageFrame.Alerts
    controller: AlertsPageState {}
    delegate: AlertTile {
        width: ListView.view.width
        controller: page.controller
    }
}
