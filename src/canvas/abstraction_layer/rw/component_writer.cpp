/*
 * Changes single components through the model, looking each id up first so that an absent id is a
 * no-op; parent and child links are cleared on both sides.
 */
#include "canvas/abstraction_layer/rw/component_writer.h"

void ComponentWriter::moveComponent(const QString& id, QPointF screenOffset) {
    const auto component = _model.getComponent(id);
    if (!component)
        return;
    // At scale 2 an offset of (10, 4) screen pixels moves the component by (5, 2) canvas pixels,
    // and move() notifies.
    component->move(screenOffset / _state.scale());
    _model.updateLinks(id);
}

void ComponentWriter::updateComponent(const QString& id) {
    if (const auto component = _model.getComponent(id))
        component->notifyListeners();
}

void ComponentWriter::removeComponentParent(const QString& id) {
    const auto component = _model.getComponent(id);
    if (!component || component->parentId().isEmpty())
        return;
    // If the parent id names no component, the id is still cleared below.
    if (const auto parent = _model.getComponent(component->parentId())) {
        QStringList children = parent->childrenIds();
        children.removeAll(id);
        parent->setChildrenIds(children);
    }
    component->setParentId({});
}

void ComponentWriter::_removeParentFromChildren(const QString& id) {
    const auto component = _model.getComponent(id);
    if (!component)
        return;
    const QStringList children = component->childrenIds(); // a copy: the list changes below
    for (const auto& childId : children)
        if (const auto child = _model.getComponent(childId))
            child->setParentId({});
    component->setChildrenIds({});
}
