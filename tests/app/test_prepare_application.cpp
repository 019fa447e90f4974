#include "app/app_start.h"

#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include "support/log_capture.h"

Q_IMPORT_QML_PLUGIN(BrenvoxPlugin)

// What the process sets up before the window loads.
class TestPrepareApplication : public QObject {
    Q_OBJECT

private slots:
    void englishUnitedStatesIsTheLocale() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QQmlApplicationEngine engine;
        prepareApplication(engine);
        QCOMPARE(QLocale().name(), QStringLiteral("en_US"));
        QCOMPARE(engine.uiLanguage(), QStringLiteral("en-US"));
    }

    // An error of the view framework while a view is built is reported on the console in the toolkit's
    // own form, one line each, and the application goes on.
    void anErrorIsOneLineInTheToolkitsForm() {
        QQmlApplicationEngine engine;
        prepareApplication(engine);
        const QUrl url(QStringLiteral("file:///failing/View.qml"));
        QStringList lines;
        {
            LogCapture log;
            engine.loadData("import QtQuick\nItem {\n    Component.onCompleted: notDefinedAnywhere()\n}\n",
                            url);
            lines = log.lines();
        }
        QCOMPARE(lines,
                 QStringList{QStringLiteral(
                     "file:///failing/View.qml:3: ReferenceError: notDefinedAnywhere is not defined")});

        // The engine goes on building views.
        QQmlComponent next(&engine);
        next.setData("import QtQuick\nItem { objectName: \"next\" }\n",
                     QUrl(QStringLiteral("file:///Next.qml")));
        std::unique_ptr<QObject> item(next.create());
        QVERIFY(item);
        QCOMPARE(item->objectName(), QStringLiteral("next"));
    }
};

QTEST_MAIN(TestPrepareApplication)
#include "test_prepare_application.moc"
