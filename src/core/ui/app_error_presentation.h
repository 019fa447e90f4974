#pragma once

#include "core/errors/app_error.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the error views show of an AppError: the kind's glyph and colour, the user message, and whether
// the user is offered to contact support. The views take these decisions from here, never on their own.
class AppErrorPresentation {
    Q_GADGET
    QML_VALUE_TYPE(appErrorPresentation)
    Q_PROPERTY(QString kindName READ kindName CONSTANT)
    Q_PROPERTY(QString userMessage READ userMessage CONSTANT)
    Q_PROPERTY(int glyphCodePoint READ glyphCodePoint CONSTANT)
    Q_PROPERTY(bool glyphSolid READ glyphSolid CONSTANT)
    Q_PROPERTY(QColor color READ color CONSTANT)
    Q_PROPERTY(bool showsContactSupport READ showsContactSupport CONSTANT)

public:
    // Font Awesome code points of the kinds (all drawn solid).
    static constexpr int wifiGlyph = 0xf1eb;
    static constexpr int lockGlyph = 0xf023;
    static constexpr int serverGlyph = 0xf233;
    static constexpr int circleExclamationGlyph = 0xf06a;
    static constexpr int triangleExclamationGlyph = 0xf071;

    // Material palette: orange, purple and red (shade 500).
    static inline const QColor orange = QColor(0xFF, 0x98, 0x00);
    static inline const QColor purple = QColor(0x9C, 0x27, 0xB0);
    static inline const QColor red = QColor(0xF4, 0x43, 0x36);

    // An empty UnknownError, so that QML can hold one before a page has an error.
    AppErrorPresentation() : AppErrorPresentation(AppError()) {}
    explicit AppErrorPresentation(const AppError& error);

    QString kindName() const { return _kindName; }
    QString userMessage() const { return _userMessage; }
    int glyphCodePoint() const { return _glyphCodePoint; }
    bool glyphSolid() const { return true; }
    QColor color() const { return _color; }
    bool showsContactSupport() const { return _showsContactSupport; }

    bool operator==(const AppErrorPresentation&) const = default;

private:
    QString _kindName;
    QString _userMessage;
    int _glyphCodePoint = triangleExclamationGlyph;
    QColor _color = red;
    bool _showsContactSupport = false;
};
