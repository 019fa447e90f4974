#pragma once

#include "canvas/canvas_context/component_data.h"
#include "canvas/canvas_context/link_data.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

// The components on the canvas by id, kept in the order they were added so that drawing is stable (a
// component added under a present id replaces the earlier one and goes to the end), and the links (none in
// this client). changed() is the notification; the finer signals before it tell a list view which rows
// moved.
class CanvasModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a DiagramEditorContext")

public:
    explicit CanvasModel(QObject* parent = nullptr);
    ~CanvasModel() override;

    // None for an id that is not present.
    std::shared_ptr<ComponentData> getComponent(const QString& id) const;
    const std::vector<std::shared_ptr<ComponentData>>& components() const { return _components; }
    // Stores it under its id, replacing any with that id; notifies.
    QString addComponent(const std::shared_ptr<ComponentData>& component);
    // Notifies; an absent id changes nothing.
    void removeComponent(const QString& id);
    // Empties the links and the components; notifies.
    void removeAllComponents();
    // Redraws the links of a component that has connections (none here).
    void updateLinks(const QString& id);

    std::shared_ptr<LinkData> getLink(const QString& id) const { return _links.value(id); }
    const QHash<QString, std::shared_ptr<LinkData>>& links() const { return _links; }
    void removeLink(const QString& id);

signals:
    void componentAdded(int index);
    void componentRemoved(int index);
    void componentsCleared();
    void changed();

private:
    int _indexOf(const QString& id) const;
    void _removeAt(int index);

    std::vector<std::shared_ptr<ComponentData>> _components;
    QHash<QString, std::shared_ptr<LinkData>> _links;
};
