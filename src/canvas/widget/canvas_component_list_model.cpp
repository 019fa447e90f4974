/*
 * Mirrors the canvas model's components as a list sorted by z-order. Attaching a model or clearing
 * it runs a full reset, each added component becomes one inserted row at its sorted place, and
 * each removal drops the one row the model no longer holds. Rows hold shared pointers; removed
 * ones go to a retired list that a zero-delay timer empties. Every row's object is marked
 * C++-owned, so the JS engine never deletes it.
 */
#include "canvas/widget/canvas_component_list_model.h"

#include "canvas/canvas_context/canvas_model.h"

#include <QJSEngine>
#include <QTimer>
#include <algorithm>

namespace {

bool drawnBefore(const std::shared_ptr<ComponentData>& left, const std::shared_ptr<ComponentData>& right) {
    return left->zOrder() < right->zOrder();
}

} // namespace

CanvasComponentListModel::CanvasComponentListModel(QObject* parent) : QAbstractListModel(parent) {}

CanvasComponentListModel::~CanvasComponentListModel() = default;

void CanvasComponentListModel::setCanvasModel(CanvasModel* model) {
    // Everything from the old model is disconnected before the new one is connected, so a swap
    // leaves no signal from the old model reaching this list.
    if (_model)
        disconnect(_model, nullptr, this, nullptr);
    _model = model;
    if (_model) {
        connect(_model, &CanvasModel::componentAdded, this, &CanvasComponentListModel::_added);
        connect(_model, &CanvasModel::componentRemoved, this, &CanvasComponentListModel::_removed);
        connect(_model, &CanvasModel::componentsCleared, this, &CanvasComponentListModel::_reset);
    }
    // A reset always runs, even for a null model, so the rows match the new model, or are empty
    // for null.
    _reset();
}

int CanvasComponentListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant CanvasComponentListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(_rows.size()))
        return {};
    ComponentData* component = _rows[size_t(index.row())].get();
    switch (role) {
    case ComponentRole:
        return QVariant::fromValue(component);
    case ComponentIdRole:
        return component->id();
    default:
        return {};
    }
}

QHash<int, QByteArray> CanvasComponentListModel::roleNames() const {
    return {{ComponentRole, "component"}, {ComponentIdRole, "componentId"}};
}

void CanvasComponentListModel::_reset() {
    beginResetModel();
    for (auto& row : _rows)
        _retire(std::move(row));
    _rows.clear();
    if (_model) {
        _rows = _model->components();
        // stable_sort keeps the model's order among equal z-orders; e.g. z-orders 2, 1, 2 for A,
        // B, C in model order give B, A, C.
        std::stable_sort(_rows.begin(), _rows.end(), drawnBefore);
        for (const auto& row : _rows)
            QJSEngine::setObjectOwnership(row.get(), QJSEngine::CppOwnership);
    }
    endResetModel();
}

void CanvasComponentListModel::_added(int modelIndex) {
    // The model's own order differs from the rows', so modelIndex only finds the component; its
    // row comes from its z-order. e.g. rows with z 1, 2, 2 and a new z 2 go to row 3. upper_bound
    // relies on the rows staying sorted, which reset and every insert keep.
    const auto component = _model->components()[size_t(modelIndex)];
    QJSEngine::setObjectOwnership(component.get(), QJSEngine::CppOwnership);
    // After every row drawn at its z-order or below: the newest of a z-order is drawn on top.
    const auto at = std::upper_bound(_rows.begin(), _rows.end(), component, drawnBefore);
    const int row = int(at - _rows.begin());
    beginInsertRows({}, row, row);
    _rows.insert(at, component);
    endInsertRows();
}

void CanvasComponentListModel::_removed() {
    // The model no longer holds the removed component: the row whose component it lacks goes.
    const auto& present = _model->components();
    // Only the first row missing from the model is removed, so one removal signal drops one row;
    // the scan costs rows times components.
    for (int row = 0; row < int(_rows.size()); ++row) {
        if (std::find(present.begin(), present.end(), _rows[size_t(row)]) != present.end())
            continue;
        beginRemoveRows({}, row, row);
        auto removed = std::move(_rows[size_t(row)]);
        _rows.erase(_rows.begin() + row);
        endRemoveRows();
        _retire(std::move(removed));
        return;
    }
}

void CanvasComponentListModel::_retire(std::shared_ptr<ComponentData> component) {
    if (!component)
        return;
    // Only the first retirement before the timer fires schedules a clear, so one zero-delay timer
    // frees everything retired until then.
    if (_retired.empty())
        QTimer::singleShot(0, this, [this] { _retired.clear(); });
    _retired.push_back(std::move(component));
}
