#pragma once

#include <QColor>

// The Material colours the widget presenters choose from (Theme.qml holds the same values for views).
namespace HmiPalette {
inline const QColor blue = QColor::fromRgba(0xFF2196F3);
inline const QColor green = QColor::fromRgba(0xFF4CAF50);
inline const QColor grey = QColor::fromRgba(0xFF9E9E9E);
inline const QColor orange = QColor::fromRgba(0xFFFF9800);
inline const QColor red = QColor::fromRgba(0xFFF44336);
inline const QColor red600 = QColor::fromRgba(0xFFE53935);
inline const QColor red900 = QColor::fromRgba(0xFFB71C1C);
} // namespace HmiPalette
