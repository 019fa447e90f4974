#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

class CanvasModel;
class ComponentData;

// The canvas model's components as rows, in drawing order: by z-order, then in the order they were added.
// Rows come and go as components are added and removed, so the views of the others stay.
class CanvasComponentListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the components of a DiagramEditorCanvasController")

public:
    enum Role { ComponentRole = Qt::UserRole + 1, ComponentIdRole };
    Q_ENUM(Role)

    explicit CanvasComponentListModel(QObject* parent = nullptr);
    ~CanvasComponentListModel() override;

    void setCanvasModel(CanvasModel* model);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void _reset();
    void _added(int modelIndex);
    void _removed();
    // Views of removed rows are deleted later; their component stays alive until then.
    void _retire(std::shared_ptr<ComponentData> component);

    QPointer<CanvasModel> _model;
    std::vector<std::shared_ptr<ComponentData>> _rows;
    std::vector<std::shared_ptr<ComponentData>> _retired;
};
