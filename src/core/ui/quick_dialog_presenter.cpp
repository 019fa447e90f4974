#include "core/ui/quick_dialog_presenter.h"

#include "core/ui/dialog_host.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QRegularExpression>

namespace {

// Popup.ClosePolicy flags.
constexpr int noAutoClose = 0x00;
constexpr int closeOnPressOutside = 0x01;
constexpr int closeOnEscape = 0x10;

void warn(const QString& text) {
    qWarning().noquote() << QStringLiteral("DialogHost: ") + text;
}

// The component's errors on one line.
QString errorText(const QQmlComponent& component) {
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

QObject* QuickDialogPresenter::createDialog(const DialogRequest& request) {
    static const QRegularExpression typeName(QStringLiteral("^[A-Z][A-Za-z0-9_]*$"));
    QQmlEngine* engine = qmlEngine(this);
    if (!engine || !typeName.match(request.name).hasMatch()) {
        warn(QStringLiteral("cannot open ") + request.name);
        return nullptr;
    }
    // Qt 6.4 has no load-from-module, so the type is named in a one-line document.
    QQmlComponent component(engine);
    component.setData(
        QStringLiteral("import Brenvox\n%1 {}\n").arg(request.name).toUtf8(),
        QUrl(QStringLiteral("qrc:/qt-project.org/imports/Brenvox/dialog_host/%1.qml").arg(request.name)));
    if (!component.isReady()) {
        warn(QStringLiteral("cannot open ") + request.name + QStringLiteral(": ") + errorText(component));
        return nullptr;
    }
    QVariantMap properties = request.properties;
    QQuickItem* parentItem = _overlay ? _overlay.data() : this;
    properties.insert(QStringLiteral("parent"), QVariant::fromValue(parentItem));
    properties.insert(QStringLiteral("modal"), true);
    properties.insert(QStringLiteral("closePolicy"),
                      request.dismissible ? closeOnPressOutside | closeOnEscape : noAutoClose);
    QObject* dialog = component.createWithInitialProperties(properties, qmlContext(this));
    if (!dialog || component.isError()) {
        warn(QStringLiteral("cannot open ") + request.name + QStringLiteral(": ") + errorText(component));
        delete dialog;
        return nullptr;
    }
    const QMetaObject* type = dialog->metaObject();
    if (type->indexOfSignal("closed()") < 0 || type->indexOfMethod("open()") < 0) {
        warn(request.name + QStringLiteral(" is not a popup"));
        delete dialog;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(dialog, QQmlEngine::CppOwnership);
    dialog->setParent(this);
    return dialog;
}

void QuickDialogPresenter::present(const DialogRequest& request, Closed closed) {
    QObject* dialog = createDialog(request);
    if (!dialog) {
        closed(std::nullopt);
        return;
    }
    _open.insert(dialog, std::move(closed));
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
    disconnect(dialog, nullptr, this, nullptr);
    const QVariant value = dialog->property("dialogResult");
    std::optional<QVariant> result;
    if (value.isValid() && !value.isNull())
        result = value;
    dialog->deleteLater();
    emit openCountChanged();
    closed(std::move(result));
}
