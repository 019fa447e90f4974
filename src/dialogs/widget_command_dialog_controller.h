#pragma once

#include "data/models/hmi_widget_value_model.h"
#include "data/models/tag_model.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

class HmiEditBloc;
class HmiWidgetModel;

// The command dialog's rows, one per writeable and enabled tag of the widget, and its Save. Each row's
// entry starts with the tag's live value as it was received (matched by channel id) and keeps it until
// the operator changes the row: the spin box's own rounding or clamping on opening sets nothing. Save
// sends every row that has a value, the untouched ones with their live value, and leaves out a row that
// was never set and had none.
class WidgetCommandDialogController : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showWidgetCommandDialog")
    Q_PROPERTY(QString title READ title CONSTANT)

public:
    enum Role {
        TagNameRole = Qt::UserRole + 1,
        // A row of toggle buttons, not a spin box.
        ToggleRole,
        // Each {label, selected}, in option order.
        OptionsRole,
        MinimumRole,
        MaximumRole,
        DecimalsRole,
        UnitsRole,
        // Where the spin box starts: the entry's number, 0 without one.
        ValueRole,
    };

    WidgetCommandDialogController(std::shared_ptr<HmiWidgetModel> widget, HmiEditBloc* bloc,
                                  QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // "Send Command To " and the widget's title ("Untitled" without one).
    QString title() const { return _title; }

    // The operator changed the row's spin box.
    Q_INVOKABLE void setValue(int row, double value);
    // The operator pressed the row's option.
    Q_INVOKABLE void chooseOption(int row, int option);
    // Posts the commands to the editor's state holder, once: the dialog closes itself afterwards, and a
    // press that comes while it goes sends nothing more.
    Q_INVOKABLE void save();

    // What Save sends, stamped with the time given.
    std::vector<HmiWidgetValueModel> commandValues(const QDateTime& timestamp) const;

private:
    struct Entry {
        TagModel tag;
        QVariant value; // the live value as received, or the operator's; invalid for none
    };

    std::shared_ptr<HmiWidgetModel> _widget;
    QPointer<HmiEditBloc> _bloc;
    QString _title;
    std::vector<Entry> _entries;
    bool _saved = false;
};
