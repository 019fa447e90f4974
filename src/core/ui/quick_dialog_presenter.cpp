/*
 * Turns dialog requests into QML popups. _createDialog builds the dialog from a one-line document,
 * sets the request's properties and controller, and checks that the result has open() and
 * closed(). present keeps each open dialog with its Closed callback on a stack where only the top
 * dialog is modal. dialogClosed takes the dialog off the stack, hands back its dialogResult and
 * deletes it. The presenter registers with DialogHost when its QML creation completes and
 * unregisters when destroyed, resolving any dialog still open with no result.
 */
#include "core/ui/quick_dialog_presenter.h"

#include "core/ui/dialog_host.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QQmlProperty>

namespace {
Q_LOGGING_CATEGORY(logDialogs, "brenvox.dialogs.presenter")
} // namespace

namespace {

// Popup.ClosePolicy flags.
constexpr int noAutoClose = 0x00;
constexpr int closeOnPressOutside = 0x01;

void warn(const QString& text) {
    qCWarning(logDialogs).noquote() << QStringLiteral("DialogHost: ") + text;
}

// The component's errors on one line.
QString errorText(const QQmlComponent& component) {
    // Each error description is whitespace-simplified and the list is joined with "; ", so a
    // multi-line QML error fits on one log line.
    QStringList descriptions;
    for (const QQmlError& error : component.errors())
        descriptions.append(error.description().simplified());
    return descriptions.join(QStringLiteral("; "));
}

} // namespace

QuickDialogPresenter::QuickDialogPresenter(QQuickItem* parent) : QQuickItem(parent) {}

QuickDialogPresenter::~QuickDialogPresenter() {
    DialogHost::instance().removePresenter(this);
    // Whoever waits on a dialog still open resumes without a result.
    const QHash<QObject*, Closed> open = std::exchange(_open, {});
    for (auto it = open.begin(); it != open.end(); ++it) {
        // Disconnected so that a closed() from the dialog no longer reaches dialogClosed during
        // teardown; the exchange has already emptied _open.
        disconnect(it.key(), nullptr, this, nullptr);
        it.value()(std::nullopt);
    }
}

void QuickDialogPresenter::setOverlay(QQuickItem* overlay) {
    if (_overlay == overlay)
        return;
    _overlay = overlay;
    emit overlayChanged();
}

void QuickDialogPresenter::componentComplete() {
    QQuickItem::componentComplete();
    DialogHost::instance().setPresenter(this);
}

// A QObject pointer among the plain properties is refused, because objects must go through
// request.controller, which gets its type checked and its ownership moved to the dialog.
bool QuickDialogPresenter::_holdsOnlyPlainValues(const DialogRequest& request) {
    for (auto it = request.properties.begin(); it != request.properties.end(); ++it) {
        if (it.value().metaType().flags() & QMetaType::PointerToQObject) {
            warn(QStringLiteral("cannot open %1: the object %2 goes as its controller")
                     .arg(dialogComponentName(request.kind), it.key()));
            return false;
        }
    }
    return true;
}

QObject* QuickDialogPresenter::_createDialog(const DialogRequest& request) {
    const QString name = dialogComponentName(request.kind);
    QQmlEngine* engine = qmlEngine(this);
    if (!engine) {
        warn(QStringLiteral("cannot open ") + name + QStringLiteral(": no QML engine"));
        return nullptr;
    }
    if (!_holdsOnlyPlainValues(request))
        return nullptr;
    // Qt 6.4 has no load-from-module, so the type is named in a one-line document.
    QQmlComponent component(engine);
    component.setData(
        QStringLiteral("import Brenvox\n%1 {}\n").arg(name).toUtf8(),
        QUrl(QStringLiteral("qrc:/qt-project.org/imports/Brenvox/dialog_host/%1.qml").arg(name)));
    if (!component.isReady()) {
        warn(QStringLiteral("cannot open ") + name + QStringLiteral(": ") + errorText(component));
        return nullptr;
    }
    // beginCreate defers completion so the initial properties can be set before completeCreate;
    // the dialog is created in this presenter's context.
    QObject* dialog = component.beginCreate(qmlContext(this));
    if (!dialog) {
        warn(QStringLiteral("cannot open ") + name + QStringLiteral(": ") + errorText(component));
        return nullptr;
    }
    QVariantMap properties = request.properties;
    QString refusal;
    // The controller is passed only if the dialog declares a controller property whose type the
    // controller's class inherits; otherwise refusal records why, and the dialog is discarded
    // below.
    if (request.controller) {
        const QQmlProperty controller(dialog, QStringLiteral("controller"), engine);
        const QMetaObject* wanted =
            controller.isValid() ? controller.propertyMetaType().metaObject() : nullptr;
        if (!controller.isValid())
            refusal = QStringLiteral("it takes no controller");
        else if (!wanted || !request.controller->metaObject()->inherits(wanted))
            refusal =
                QStringLiteral("it takes no ") + QLatin1String(request.controller->metaObject()->className());
        else
            properties.insert(QStringLiteral("controller"), QVariant::fromValue(request.controller.data()));
    }
    QQuickItem* parentItem = _overlay ? _overlay.data() : this;
    properties.insert(QStringLiteral("parent"), QVariant::fromValue(parentItem));
    properties.insert(QStringLiteral("modal"), true);
    // Escape presses the dialog's own dismissing button, so no dialog closes on it by itself.
    properties.insert(QStringLiteral("closePolicy"), request.dismissible ? closeOnPressOutside : noAutoClose);
    // On a refusal no initial properties are set, but creation is still completed before the
    // dialog is deleted.
    if (refusal.isEmpty())
        component.setInitialProperties(dialog, properties);
    component.completeCreate();
    if (refusal.isEmpty() && component.isError())
        refusal = errorText(component);
    const QMetaObject* type = dialog->metaObject();
    // A dialog counts as a popup only if its type has a closed() signal and an open() method,
    // which present and dialogClosed rely on.
    if (refusal.isEmpty() && (type->indexOfSignal("closed()") < 0 || type->indexOfMethod("open()") < 0))
        refusal = QStringLiteral("it is not a popup");
    if (!refusal.isEmpty()) {
        warn(QStringLiteral("cannot open ") + name + QStringLiteral(": ") + refusal);
        delete dialog;
        return nullptr;
    }
    // Ownership moves to C++ and to this presenter, and the controller becomes the dialog's child,
    // so the controller is deleted with the dialog.
    QQmlEngine::setObjectOwnership(dialog, QQmlEngine::CppOwnership);
    dialog->setParent(this);
    if (request.controller) {
        QQmlEngine::setObjectOwnership(request.controller, QQmlEngine::CppOwnership);
        request.controller->setParent(dialog);
    }
    return dialog;
}

void QuickDialogPresenter::present(const DialogRequest& request, Closed closed) {
    QObject* dialog = _createDialog(request);
    if (!dialog) {
        // On failure the controller was never reparented, so it is deleted here and the waiter
        // resumes at once with no result.
        delete request.controller.data();
        closed(std::nullopt);
        return;
    }
    _open.insert(dialog, std::move(closed));
    // Only the top dialog is modal: Qt gives no wheel events to a modal popup standing over another
    // modal one. The top one still blocks the rest of the window; the ones under it stay dimmed.
    if (!_stack.isEmpty()) {
        _stack.last()->setProperty("dim", true);
        _stack.last()->setProperty("modal", false);
    }
    _stack.append(dialog);
    // String-based connect because the dialog's type is only known at run time.
    connect(dialog, SIGNAL(closed()), this, SLOT(dialogClosed()));
    emit openCountChanged();
    QMetaObject::invokeMethod(dialog, "open");
}

void QuickDialogPresenter::closeAll() {
    // A copy of the keys: a dialog without an exit transition reports closed at once.
    const QList<QObject*> open = _open.keys();
    for (QObject* dialog : open)
        QMetaObject::invokeMethod(dialog, "close");
}

void QuickDialogPresenter::dialogClosed() {
    QObject* dialog = sender();
    const auto found = _open.find(dialog);
    if (found == _open.end())
        return;
    const Closed closed = std::move(found.value());
    _open.erase(found);
    // When the top dialog closes, the one below it becomes modal again; closing a dialog in the
    // middle leaves the top one as it is.
    const bool wasTop = !_stack.isEmpty() && _stack.last() == dialog;
    _stack.removeAll(dialog);
    if (wasTop && !_stack.isEmpty())
        _stack.last()->setProperty("modal", true);
    disconnect(dialog, nullptr, this, nullptr);
    const QVariant value = dialog->property("dialogResult");
    std::optional<QVariant> result;
    // A missing or null dialogResult resolves the waiter with nullopt; any other value resolves it
    // with that value.
    if (value.isValid() && !value.isNull())
        result = value;
    // deleteLater because the dialog is still emitting closed(); the callback runs last, after the
    // stack and the count are updated.
    dialog->deleteLater();
    emit openCountChanged();
    closed(std::move(result));
}
