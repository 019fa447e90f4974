/*
 * Imports the QML plugin statically and returns runApplication's exit code.
 */
#include "app/app_start.h"

#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(BrenvoxPlugin)

int main(int argc, char* argv[]) {
    return runApplication(argc, argv);
}
