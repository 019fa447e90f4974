#pragma once

#include <QStringView>
#include <QtGlobal>
#include <optional>
#include <string_view>

// The decimal whole number a text holds (blanks around and one sign allowed, within 64 bits), or none.
std::optional<qint64> wholeNumberInText(QStringView text);
std::optional<qint64> wholeNumberInText(std::string_view text);
