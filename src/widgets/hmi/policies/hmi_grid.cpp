#include "widgets/hmi/policies/hmi_grid.h"

#include <cmath>

namespace HmiGrid {

double nearest(double value, double cell) {
    // From an integer, so the product is never -0.0.
    return cell * double(std::lround(value / cell));
}

QPointF snap(QPointF point, double cell) {
    return {nearest(point.x(), cell), nearest(point.y(), cell)};
}

} // namespace HmiGrid
