#include "demo_data.h"
#include "standin_server.h"

#include <QColor>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include "support/app_test_start.h"
#include "support/app_window_driving.h"
#include "support/standin_answers.h"

Q_IMPORT_QML_PLUGIN(BrenvoxPlugin)

namespace {

const QString typedName = QStringLiteral("Lift Station 9");

QQuickItem* item(QObject* root, const QString& name) {
    return namedItem(root, name);
}

// A popup is an object, not an item.
QObject* dialogOf(QQuickWindow* window) {
    return window->findChild<QObject*>(QStringLiteral("editDeviceInfoDialog"));
}

bool shown(QQuickItem* candidate) {
    return candidate && candidate->isVisible();
}

void click(QQuickWindow* window, QQuickItem* target) {
    clickMiddle(window, target);
}

// The device tile shown first in the list.
QQuickItem* firstDeviceTile(QQuickWindow* window) {
    QList<QQuickItem*> items;
    collectItems(window->contentItem(), items);
    QQuickItem* first = nullptr;
    int firstIndex = 0;
    for (QQuickItem* candidate : std::as_const(items)) {
        const QString name = candidate->objectName();
        if (!name.startsWith(QLatin1String("deviceTile_")) || !candidate->isVisible())
            continue;
        // The digits after "deviceTile_" are the tile's index; "deviceTile_3", for example, gives
        // 3, and the lowest visible index wins.
        const int index = name.mid(int(qstrlen("deviceTile_"))).toInt();
        if (!first || index < firstIndex) {
            first = candidate;
            firstIndex = index;
        }
    }
    return first;
}

QList<StandinRequest> renames(const StandinServer& server) {
    QList<StandinRequest> found;
    for (const StandinRequest& request : server.requests()) {
        if (request.method == "PUT" && request.path.startsWith(QLatin1String("devices/")))
            found.append(request);
    }
    return found;
}

} // namespace

// The whole window against the demo stand-in: a rename of a device that the service refuses keeps the
// Device Info dialog open with the typed name and the reason under its title, and Close leaves the tile
// as it was. With BRENVOX_TEST_SCREENSHOT_DIR set, the refused dialog is saved there as a picture.
class TestAppDeviceRenameRefused : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        startAppTest(_legacy, _server);
        // startAppTest may report a failure; returning here stops setup at that point.
        if (QTest::currentTestFailed())
            return;
        demo::installAll(_server);
        // Later than the demo's handler, so it answers every rename.
        _server.setHandler(
            "PUT", QRegularExpression(QStringLiteral("^devices/\\d+$")),
            [](const StandinRequest&) { return jsonAnswer(400, R"({"errorMsg":"Name already in use"})"); });
    }

    void refusedRenameKeepsTheDialog() {
        QQmlApplicationEngine engine;
        QQuickWindow* window = loadAppWindow(engine);
        QVERIFY(window);
        signInAsOperator(window, _server);
        if (QTest::currentTestFailed())
            return;

        QTRY_VERIFY_WITH_TIMEOUT(item(window, QStringLiteral("pageDrawer")), 10000);
        QQuickItem* drawer = item(window, QStringLiteral("pageDrawer"));
        // The drawer exposes its page frame as a property; invoking activate with "devices"
        // switches pages without clicking the drawer.
        QObject* frame = drawer->property("frame").value<QObject*>();
        QVERIFY(frame);
        QVERIFY(QMetaObject::invokeMethod(frame, "activate", Q_ARG(QString, QStringLiteral("devices"))));
        QTRY_VERIFY_WITH_TIMEOUT(firstDeviceTile(window), 15000);
        QQuickItem* tile = firstDeviceTile(window);
        QQuickItem* tileName = item(tile, QStringLiteral("deviceName"));
        QVERIFY(tileName);
        // Kept for comparison after Close, since the refused rename must not change the tile.
        const QString oldName = tileName->property("text").toString();
        QVERIFY(!oldName.isEmpty());

        // The tile's menu, then its "Device Info". The first values load may still redraw the list, or
        // cover it with its overlay, as the first press lands: press again, on the tile shown then, until
        // the menu opens.
        QObject* menu = nullptr;
        const auto menuOpened = [&] {
            QQuickItem* shownTile = firstDeviceTile(window);
            menu = shownTile ? shownTile->findChild<QObject*>(QStringLiteral("deviceMenu")) : nullptr;
            if (menu && menu->property("opened").toBool())
                return true;
            QQuickItem* button = shownTile ? item(shownTile, QStringLiteral("deviceMenuButton")) : nullptr;
            // Clicks only while the menu is not visible, so a menu that is still opening is not
            // toggled shut by a second press.
            if (button && shown(button) && !(menu && menu->property("visible").toBool()))
                click(window, button);
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(menuOpened(), 15000);
        click(window, item(menu, QStringLiteral("deviceInfoEntry")));

        QTRY_VERIFY(dialogOf(window));
        QObject* dialog = dialogOf(window);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QQuickItem* nameField = item(dialog, QStringLiteral("editDeviceName"));
        QVERIFY(nameField);
        QCOMPARE(nameField->property("text").toString(), oldName);
        auto* input = nameField->property("input").value<QQuickItem*>();
        click(window, input);
        QTRY_VERIFY(input->hasActiveFocus());
        // Ctrl+A selects the old text, so the typed characters replace it instead of being
        // appended.
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        for (const QChar character : typedName)
            QTest::keyClick(window, character.toLatin1());
        QCOMPARE(nameField->property("text").toString(), typedName);

        click(window, item(dialog, QStringLiteral("editDeviceSave")));
        QQuickItem* failure = item(dialog, QStringLiteral("dialogSaveFailure"));
        QVERIFY(failure);
        QTRY_VERIFY_WITH_TIMEOUT(failure->isVisible(), 10000);
        // Also waits for the busy indicator to go, so the checks below see the settled dialog.
        QTRY_VERIFY(!shown(item(dialog, QStringLiteral("dialogSaveBusy"))));

        // Open, with the name as typed and the service's refusal under the title, in the red bar.
        QVERIFY(dialog->property("opened").toBool());
        QCOMPARE(nameField->property("text").toString(), typedName);
        const QString failureText =
            item(failure, QStringLiteral("dialogSaveFailureText"))->property("text").toString();
        QCOMPARE(failureText, QStringLiteral("HTTP request failed [bad response]\nError: "
                                             R"({"errorMsg":"Name already in use"})"));
        // A red bar, compared by exact RGB.
        QCOMPARE(failure->property("color").value<QColor>(), QColor(0xF4, 0x43, 0x36));
        QQuickItem* title = item(dialog, QStringLiteral("editDeviceTitle"));
        // The bar's top must lie at or below the title's bottom edge, both measured in scene
        // coordinates.
        QVERIFY(failure->mapToScene(QPointF(0, 0)).y() >= title->mapToScene(QPointF(0, title->height())).y());
        // Save stays enabled after the refusal.
        QVERIFY(item(dialog, QStringLiteral("editDeviceSave"))->isEnabled());
        const QList<StandinRequest> sent = renames(_server);
        // Exactly one request, so the refused rename was not sent again.
        QCOMPARE(sent.size(), 1);
        QVERIFY2(sent.first().body.contains("\"name\":\"" + typedName.toUtf8() + "\""), sent.first().body);
        saveScreenshot(window);

        click(window, item(dialog, QStringLiteral("editDeviceClose")));
        QTRY_VERIFY(!dialogOf(window));
        QCOMPARE(item(firstDeviceTile(window), QStringLiteral("deviceName"))->property("text").toString(),
                 oldName);
        // Still one request, so Close sent no further rename.
        QCOMPARE(renames(_server).size(), 1);
    }

private:
    static void saveScreenshot(QQuickWindow* window) {
        const QString folder = qEnvironmentVariable("BRENVOX_TEST_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        // mkpath also creates missing parent folders; the file name is fixed, so each run
        // overwrites the previous picture.
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(QStringLiteral("device_rename_refused.png"));
        QVERIFY2(window->grabWindow().save(path), qPrintable(path));
        qInfo().noquote() << "Saved" << path;
    }

    QTemporaryDir _legacy;
    StandinServer _server;
};

QTEST_MAIN(TestAppDeviceRenameRefused)
#include "test_app_device_rename_refused.moc"
