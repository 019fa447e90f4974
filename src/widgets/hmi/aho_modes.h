#pragma once

#include <QString>

// The Hand-Off-Auto mode of a pump.
// `auto` is a C++ keyword, so that value is spelt auto_.
enum class AHOModes { hand, auto_, off };

// "hand", "auto", "off".
QString ahoModeName(AHOModes mode);
