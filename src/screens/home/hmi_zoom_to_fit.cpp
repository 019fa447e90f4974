/*
 * Computes a zoom-to-fit. It takes the bounding box of all component rectangles, then uses 0.7
 * times the smaller window-to-content ratio, clamped to 0.3 to 3. The content's top-left goes four
 * pixels in, with a tenth of its scaled height left free above it. The text line for the log comes
 * along only when a window size is given.
 */
#include "screens/home/hmi_zoom_to_fit.h"

#include "core/text/number_text.h"

#include <algorithm>
#include <cmath>

namespace {

// The window less the editor's 16-px margins and a few pixels of air.
constexpr double windowInset = 32.0 + 8.0;
// Content fills at most seventy percent of the fitted size before clamping.
constexpr double fillShare = 0.7;

QString whole(double value) {
    return QString::number(value, 'f', 0);
}

} // namespace

std::optional<HmiZoomToFit> HmiZoomToFit::compute(const std::vector<QRectF>& components,
                                                  std::optional<QSizeF> window) {
    if (components.empty())
        return std::nullopt;
    // Seeding from the first box rather than zero keeps the box right for content at negative
    // coordinates.
    double minX = components.front().x();
    double minY = components.front().y();
    double maxRight = components.front().right();
    double maxBottom = components.front().bottom();
    for (const QRectF& box : components) {
        minX = std::min(minX, box.x());
        minY = std::min(minY, box.y());
        maxRight = std::max(maxRight, box.right());
        maxBottom = std::max(maxBottom, box.bottom());
    }
    const double contentW = maxRight - minX;
    const double contentH = maxBottom - minY;

    HmiZoomToFit fit;
    if (window) {
        // Worked example: window 840x640 with content 400x300 gives ratios 800/400 = 2 and 600/300
        // = 2. The scale is 0.7 × 2 = 1.4, and with content starting at the origin the position is
        // (4, 4 + 0.1 × 300 × 1.4) = (4, 46).
        const double widthRatio = (window->width() - windowInset) / contentW;
        const double heightRatio = (window->height() - windowInset) / contentH;
        // The height ratio also when either is not a number.
        const double ratio = widthRatio < heightRatio ? widthRatio : heightRatio;
        const double scale = std::clamp(fillShare * ratio, minScale, maxScale);
        // A degenerate content (no size, window no larger than the inset) keeps the natural scale.
        fit.scale = std::isnan(scale) ? 1.0 : scale;
        fit.line = QStringLiteral("ZoomToFit: viewport=") + NumberText::realText(window->width()) +
                   QLatin1Char('x') + NumberText::realText(window->height()) + QStringLiteral(" canvas=") +
                   whole(window->width() - windowInset) + QLatin1Char('x') +
                   whole(window->height() - windowInset) + QStringLiteral(" content=") + whole(contentW) +
                   QLatin1Char('x') + whole(contentH) + QStringLiteral(" scaled=") +
                   whole(contentW * fit.scale) + QLatin1Char('x') + whole(contentH * fit.scale) +
                   QStringLiteral(" target=") + QString::number(fit.scale, 'f', 3);
    }
    // Without a window this still runs with scale 1, so the content is only shifted in, not
    // resized.
    fit.position = QPointF(-minX * fit.scale + 4.0, -minY * fit.scale + 4.0 + 0.1 * contentH * fit.scale);
    return fit;
}
