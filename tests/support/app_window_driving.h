#pragma once

#include "standin_server.h"

#include <QList>
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

// What the whole-window tests do to the window as a user would.

QQuickItem* namedItem(QObject* root, const QString& name);

// A press and release at the middle of the item, as the user's mouse gives them.
void clickMiddle(QQuickWindow* window, QQuickItem* target);

// Every item drawn under the root; a list's delegates are no object children of the list.
void collectItems(QQuickItem* root, QList<QQuickItem*>& items);

// The demo operator signs in: name and password, then the texted code; the home page then shows.
// Check QTest::currentTestFailed() after it.
void signInAsOperator(QQuickWindow* window, StandinServer& server);
