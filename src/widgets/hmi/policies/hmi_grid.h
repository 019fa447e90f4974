#pragma once

#include <QPointF>

// The nearest point of a grid: a whole number of cells, halves away from zero, so -0.45 cells is 0 and
// no result is ever -0.0.
namespace HmiGrid {

double nearest(double value, double cell);
QPointF snap(QPointF point, double cell);

} // namespace HmiGrid
