#pragma once

#include <QString>

// Numbers as text without a fixed count of decimals.
class NumberText {
public:
    NumberText() = delete;

    // The fewest digits that read back as the same double, with at least one digit after the point in
    // plain notation (5 gives "5.0"); exponent notation below 1e-6 and from 1e21 on ("1e-7", "1.5e+21").
    static QString realText(double value);
};
