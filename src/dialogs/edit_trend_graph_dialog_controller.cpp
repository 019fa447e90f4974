/*
 * Edits a trend graph through a working copy. The constructor copies the graph with fromModel,
 * takes the non-null entries of the global device and account role lists, maps the copy's role ids
 * to drop-down positions, and puts each series into the row model. addSeries and deleteSeries
 * change the copy's seriesList and _rows together, so row n and the copy's series n are the same
 * object. save writes only the name and fresh copies of the series back into the original graph.
 */
#include "dialogs/edit_trend_graph_dialog_controller.h"

#include "data/models/brenvox_role_model.h"
#include "data/models/device_model.h"
#include "data/models/saved_trend_graph_model.h"
#include "widgets/trend_series_edit_state.h"

#include <algorithm>

// A new series takes the colour at its position when added, so there is one entry for each of the
// maximumSeries slots.
const std::array<QColor, EditTrendGraphDialogController::maximumSeries>
    EditTrendGraphDialogController::seriesColors{QColor::fromRgba(0xFF2196F3), QColor::fromRgba(0xFF4CAF50),
                                                 QColor::fromRgba(0xFFFF9800), QColor::fromRgba(0xFFF44336)};

namespace {

// A null list yields an empty vector, and null entries are dropped, so later code can dereference
// every device and role.
template <class T> std::vector<std::shared_ptr<T>> presentEntries(const bvxdata::SharedList<T>& list) {
    std::vector<std::shared_ptr<T>> entries;
    if (list)
        std::copy_if(list->begin(), list->end(), std::back_inserter(entries),
                     [](const auto& e) { return bool(e); });
    return entries;
}

} // namespace

// The initialiser order follows the member order: _copy needs _graph, and the role indexes need
// _roles filled first. A null graph gives an empty copy.
EditTrendGraphDialogController::EditTrendGraphDialogController(std::shared_ptr<SavedTrendGraphModel> graph,
                                                               QObject* parent)
    : QObject(parent), _graph(std::move(graph)),
      _copy(_graph ? SavedTrendGraphModel::fromModel(*_graph) : std::make_shared<SavedTrendGraphModel>()),
      _name(_copy->name), _devices(presentEntries(bvxdata::bvxDevices)),
      _roles(presentEntries(bvxdata::bvxAccountRoles)), _viewRoleIndex(_roleIndexOf(_copy->viewRoleId)),
      _editRoleIndex(_roleIndexOf(_copy->editRoleId)) {
    // The rows hold the same series objects as the copy, so changes made through a row reach the
    // copy.
    for (const std::shared_ptr<TrendSeriesModel>& series : _copy->seriesList)
        _rows.append(series);
}

EditTrendGraphDialogController::~EditTrendGraphDialogController() = default;

void EditTrendGraphDialogController::setName(const QString& name) {
    if (name == _name)
        return;
    _name = name;
    emit nameChanged();
}

QStringList EditTrendGraphDialogController::roleNames() const {
    QStringList names;
    for (const std::shared_ptr<BrenvoxRoleModel>& role : _roles)
        names.append(role->name);
    return names;
}

// Returns -1 when the id is not among the account roles, which leaves the drop-down with no
// choice.
int EditTrendGraphDialogController::_roleIndexOf(qint64 roleId) const {
    for (int index = 0; index < int(_roles.size()); ++index) {
        if (_roles[index]->id == roleId)
            return index;
    }
    return -1;
}

void EditTrendGraphDialogController::setViewRoleIndex(int index) {
    if (index == _viewRoleIndex)
        return;
    _viewRoleIndex = index;
    emit viewRoleIndexChanged();
}

void EditTrendGraphDialogController::setEditRoleIndex(int index) {
    if (index == _editRoleIndex)
        return;
    _editRoleIndex = index;
    emit editRoleIndexChanged();
}

bool EditTrendGraphDialogController::addShown() const {
    return int(_copy->seriesList.size()) < maximumSeries;
}

bool EditTrendGraphDialogController::deleteShown() const {
    return _copy->seriesList.size() > 1;
}

void EditTrendGraphDialogController::addSeries() {
    const int position = int(_copy->seriesList.size());
    // For example, with four series the position is 4, which is not below maximumSeries, so
    // nothing is added. With no devices addEnabled is false, so front() is never called on an
    // empty list.
    if (!addEnabled() || position >= maximumSeries)
        return;
    const DeviceModel& device = *_devices.front();
    auto series = std::make_shared<TrendSeriesModel>();
    series->deviceId = device.id.value_or(0);
    series->channelId = TrendSeriesEditState::firstChannelNumber(device);
    // Position 2, the third series, gets the third colour.
    series->color = seriesColors[position];
    _copy->seriesList.push_back(series);
    _rows.append(std::move(series));
    emit seriesCountChanged();
}

void EditTrendGraphDialogController::deleteSeries(int row) {
    if (!deleteShown() || row < 0 || row >= _rows.rowCount())
        return;
    const std::shared_ptr<TrendSeriesModel> series = _rows.seriesAt(row);
    // The series is erased by pointer identity, which works because the row and the copy share the
    // same object.
    std::erase(_copy->seriesList, series);
    _rows.remove(row);
    emit seriesCountChanged();
}

void EditTrendGraphDialogController::save() {
    // With no original graph, save writes nothing. The role indexes are never written back.
    if (!_graph)
        return;
    _copy->name = _name;
    std::vector<std::shared_ptr<TrendSeriesModel>> written;
    // The graph gets its own copies, so later edits in the dialog do not reach it through shared
    // series objects.
    for (const std::shared_ptr<TrendSeriesModel>& series : _copy->seriesList)
        written.push_back(std::make_shared<TrendSeriesModel>(*series));
    _graph->seriesList = std::move(written);
    _graph->name = _copy->name;
}
