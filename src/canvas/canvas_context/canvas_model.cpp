/*
 * Keeps components in a vector searched linearly by id and links in a hash by connection id. Each
 * change emits its row signal (added, removed or cleared) before changed(), while the removed
 * components are still held alive.
 */
#include "canvas/canvas_context/canvas_model.h"

#include <algorithm>

CanvasModel::CanvasModel(QObject* parent) : QObject(parent) {}

CanvasModel::~CanvasModel() = default;

// Returns -1 when absent; addComponent replaces, so an id appears at most once.
int CanvasModel::_indexOf(const QString& id) const {
    const auto found = std::find_if(_components.begin(), _components.end(),
                                    [&](const auto& component) { return component->id() == id; });
    return found == _components.end() ? -1 : int(found - _components.begin());
}

std::shared_ptr<ComponentData> CanvasModel::getComponent(const QString& id) const {
    const int index = _indexOf(id);
    return index < 0 ? nullptr : _components[size_t(index)];
}

QString CanvasModel::addComponent(const std::shared_ptr<ComponentData>& component) {
    const QString id = component->id();
    // With [a, b, c], adding a new b removes the old one, giving componentRemoved(1) and then
    // componentAdded(2), and leaves [a, c, b].
    if (const int present = _indexOf(id); present >= 0)
        _removeAt(present);
    _components.push_back(component);
    emit componentAdded(int(_components.size()) - 1);
    emit changed();
    return id;
}

void CanvasModel::_removeAt(int index) {
    // Alive while the views hear of its removal.
    const auto removed = _components[size_t(index)];
    _components.erase(_components.begin() + index);
    emit componentRemoved(index);
}

void CanvasModel::removeComponent(const QString& id) {
    const int index = _indexOf(id);
    if (index < 0)
        return;
    // The component's links go first, looked up by its connection ids; an id with no link leaves
    // the hash as it was.
    for (const auto& connection : _components[size_t(index)]->connections())
        removeLink(connection.connectionId);
    _removeAt(index);
    emit changed();
}

void CanvasModel::removeAllComponents() {
    // Links are emptied without a signal of their own.
    _links.clear();
    const auto removed = std::move(_components); // alive while the views hear of it
    _components.clear();
    emit componentsCleared();
    emit changed();
}

void CanvasModel::updateLinks(const QString& id) {
    // Links follow their components' connections; with no connection there is nothing to redraw.
    const auto component = getComponent(id);
    if (!component)
        return;
    for (const auto& connection : component->connections())
        if (const auto link = _links.value(connection.connectionId))
            link->notifyListeners();
}

void CanvasModel::removeLink(const QString& id) {
    _links.remove(id);
}
