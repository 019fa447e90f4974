#pragma once

#include "core/ui/dialog_presenter.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The presenter of the window (used through DialogHostView.qml): installs itself in the DialogHost
// when it is created and opens each dialog as a modal popup in the window's overlay, with its controller
// as a child. A dialog gives a result by setting its dialogResult property before it closes
// (BvxDialog.finish); any other close gives none. A request it cannot open (a component that does not
// load or is no popup, a property it lacks, an object among the plain values, a controller of another
// type) writes one diagnostic line and closes at once without a result.
class QuickDialogPresenter : public QQuickItem, public DialogPresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* overlay READ overlay WRITE setOverlay NOTIFY overlayChanged)
    Q_PROPERTY(int openCount READ openCount NOTIFY openCountChanged)

public:
    explicit QuickDialogPresenter(QQuickItem* parent = nullptr);
    ~QuickDialogPresenter() override;

    QQuickItem* overlay() const { return _overlay; }
    void setOverlay(QQuickItem* overlay);
    int openCount() const { return int(_open.size()); }

    void present(const DialogRequest& request, Closed closed) override;
    // Asks each open dialog to close; each reports closed, without a result, when its exit ends.
    void closeAll() override;

signals:
    void overlayChanged();
    void openCountChanged();

protected:
    void componentComplete() override;

private slots:
    void dialogClosed();

private:
    static bool _holdsOnlyPlainValues(const DialogRequest& request);
    QObject* _createDialog(const DialogRequest& request);

    QPointer<QQuickItem> _overlay;
    QHash<QObject*, Closed> _open;
    // The open dialogs, the top one last.
    QList<QObject*> _stack;
};
