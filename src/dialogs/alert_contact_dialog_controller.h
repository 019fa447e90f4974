#pragma once

#include "core/ui/dialog_save_progress.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

class AlertContactsBloc;
struct AlertContactModel;

// The add and edit alert-contact dialogs' values and their Save. Nothing is validated: Save always
// posts, changed or not, and the dialog waits for the service: it closes once the save succeeded and
// otherwise stays with the texts as typed and the reason. Add builds a new contact; edit works on a copy
// of the contact, so Close leaves the cached record as it was.
class AlertContactDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showAddAlertContactDialog and showEditAlertContactDialog")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY formChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY formChanged)
    Q_PROPERTY(QString cell READ cell WRITE setCell NOTIFY formChanged)
    Q_PROPERTY(DialogSaveProgress* progress READ progress CONSTANT)

public:
    static const QString addTitle;
    static const QString editTitle;

    // The add dialog: empty fields.
    explicit AlertContactDialogController(QPointer<AlertContactsBloc> bloc, QObject* parent = nullptr);
    // The edit dialog: the fields start with the contact's texts (empty for a missing one).
    AlertContactDialogController(QPointer<AlertContactsBloc> bloc, const AlertContactModel& contact,
                                 QObject* parent = nullptr);
    ~AlertContactDialogController() override;

    QString title() const;
    QString name() const { return _name; }
    void setName(const QString& text);
    QString email() const { return _email; }
    void setEmail(const QString& text);
    QString cell() const { return _cell; }
    void setCell(const QString& text);

    // What Save posts: for the add dialog id 0 with the signed-in account's and user's ids, for the edit
    // dialog the copy with the three texts as typed.
    std::shared_ptr<AlertContactModel> record() const;

    DialogSaveProgress* progress() { return &_progress; }
    // Posts SubmitNewAlertContactEvent or SubmitEditedAlertContactEvent to the page's bloc, unless a save
    // runs.
    Q_INVOKABLE void save();

signals:
    void formChanged();

private:
    void _set(QString& value, const QString& next);

    QPointer<AlertContactsBloc> _bloc;
    // The edit dialog's copy of the six fields; none for the add dialog.
    std::unique_ptr<AlertContactModel> _copy;
    QString _name;
    QString _email;
    QString _cell;
    DialogSaveProgress _progress;
};
