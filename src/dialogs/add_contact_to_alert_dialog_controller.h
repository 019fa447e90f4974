#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

class AlertEditorPort;
struct AlertContactModel;
struct AlertDefinitionWithMetadataModel;

// Both editors' contact picker: one row per candidate; Select links the chosen one to the editor's copy
// and tells the page's state holder, which the editor below answers by redrawing.
class AddContactToAlertDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showDevicesAddContactToAlertDialog and showAlertsAddContactToAlertDialog")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QStringList candidates READ candidates NOTIFY valuesChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY valuesChanged)

public:
    AddContactToAlertDialogController(std::shared_ptr<AlertEditorPort> port,
                                      std::shared_ptr<AlertDefinitionWithMetadataModel> copy,
                                      QObject* parent = nullptr);
    ~AddContactToAlertDialogController() override;

    static QString title();
    QStringList candidates() const;
    int selectedIndex() const { return _selectedIndex; }
    void setSelectedIndex(int index);

    // With a row selected, links its contact and posts the state holder's AlertContactAddedToAlert; with
    // none, nothing. The view closes either way.
    Q_INVOKABLE void select();

signals:
    void valuesChanged();

private:
    std::shared_ptr<AlertEditorPort> _port;
    std::shared_ptr<AlertDefinitionWithMetadataModel> _copy;
    std::vector<std::shared_ptr<AlertContactModel>> _candidates;
    int _selectedIndex = -1;
};
