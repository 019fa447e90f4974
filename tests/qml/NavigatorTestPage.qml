import QtQuick

Item { objectName: "navigatorTestPage" }
