#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

// The canvas scale and position that show every component in the window, with the content's top-left
// corner a few pixels in and a tenth of its height free above it.
struct HmiZoomToFit {
    static constexpr double minScale = 0.3;
    static constexpr double maxScale = 3.0;

    double scale = 1.0;
    QPointF position;
    // The diagnostic line; none without a window size.
    std::optional<QString> line;

    // None without components. Without a window size the scale is 1.
    static std::optional<HmiZoomToFit> compute(const std::vector<QRectF>& components,
                                               std::optional<QSizeF> window);
};
