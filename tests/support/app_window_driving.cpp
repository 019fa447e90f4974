#include "support/app_window_driving.h"

#include "demo_users_directory.h"

#include <QtTest>

QQuickItem* namedItem(QObject* root, const QString& name) {
    return root->findChild<QQuickItem*>(name);
}

void clickMiddle(QQuickWindow* window, QQuickItem* target) {
    // mapToScene turns the local middle into window coordinates; for an item 100 by 40 the local
    // point is (50, 20).
    const QPointF middle = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, middle.toPoint());
}

// Depth first, each parent before its children, following visual children rather than object
// children.
void collectItems(QQuickItem* root, QList<QQuickItem*>& items) {
    items.append(root);
    for (QQuickItem* child : root->childItems())
        collectItems(child, items);
}

void signInAsOperator(QQuickWindow* window, StandinServer& server) {
    QTRY_VERIFY(namedItem(window, QStringLiteral("signinScreen")));
    // Looked up again after the wait, since QTRY_VERIFY only retries its own condition.
    QObject* screen =
        namedItem(window, QStringLiteral("signinScreen"))->property("controller").value<QObject*>();
    QVERIFY(screen);
    screen->setProperty("userName", QStringLiteral("operator"));
    screen->setProperty("password", QStringLiteral("demo-password"));
    QVERIFY(QMetaObject::invokeMethod(screen, "submit"));
    QTRY_VERIFY(namedItem(window, QStringLiteral("verificationCodeField")));
    namedItem(window, QStringLiteral("verificationCodeField"))
        ->setProperty("text", DemoUsersDirectory::of(server)->signInCode());
    QVERIFY(
        QMetaObject::invokeMethod(namedItem(window, QStringLiteral("verificationCodeSubmit")), "clicked"));
    // A longer wait than the default for the home page to appear.
    QTRY_VERIFY_WITH_TIMEOUT(namedItem(window, QStringLiteral("homePage")), 10000);
    // The code field must also be gone, so the sign-in steps are really over.
    QTRY_VERIFY(!namedItem(window, QStringLiteral("verificationCodeField")));
}
