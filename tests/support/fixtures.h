#pragma once

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>

// The bytes of tests/fixtures/<folder>/<name>; a missing fixture ends the run.
QByteArray fixture(const QString& folder, const QString& name);

// The text the writer gives, compact, for comparing with an expected JSON text.
QString written(const nlohmann::ordered_json& json);
