#include "core/ui/application_fonts.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(BrenvoxPlugin)

// Every view test runs with the client's fonts and style.
class QmlTestSetup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        ApplicationFonts::load();
    }
    void qmlEngineAvailable(QQmlEngine*) {}
};

QUICK_TEST_MAIN_WITH_SETUP(brenvox_views, QmlTestSetup)
#include "qml_tests.moc"
