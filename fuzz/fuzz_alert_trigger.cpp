// The alert trigger text and the number form: any text is read without failing; a text is kept exactly
// when Save of its reading writes it back; whatever composes reads back, kept, as the same trigger and
// composes to the same text; every finite double survives the number form and the parser bit for bit.
#include "core/text/number_text.h"
#include "data/models/alert_trigger.h"

#include <QString>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void finding(const char* what, const QString& text) {
    std::fprintf(stderr, "%s: %s\n", what, text.toUtf8().constData());
    std::abort();
}

void numberRoundTrip(double value) {
    if (!std::isfinite(value))
        return;
    const QString text = NumberText::realText(value);
    const std::optional<double> back = NumberText::parseDecimal(text);
    if (!back || std::bit_cast<uint64_t>(*back) != std::bit_cast<uint64_t>(value))
        finding("the number form does not read back", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    const AlertTriggerReading reading = readAlertTrigger(text);
    const std::variant<QString, AlertTriggerField> composed = composeAlertTrigger(reading.trigger);
    const QString* kept = std::get_if<QString>(&composed);
    if (reading.kept != (kept && *kept == text))
        finding(reading.kept ? "a kept trigger is saved otherwise" : "a trigger saved as stored is not kept",
                text);
    if (const QString* saved = std::get_if<QString>(&composed)) {
        const AlertTriggerReading again = readAlertTrigger(*saved);
        if (!again.kept || !(again.trigger == reading.trigger))
            finding("a composed trigger reads back otherwise", *saved);
        const std::variant<QString, AlertTriggerField> recomposed = composeAlertTrigger(again.trigger);
        if (!std::holds_alternative<QString>(recomposed) || std::get<QString>(recomposed) != *saved)
            finding("a read-back trigger composes otherwise", *saved);
    }

    if (const std::optional<double> parsed = NumberText::parseDecimal(text))
        numberRoundTrip(*parsed);
    if (size >= sizeof(double)) {
        double raw = 0.0;
        std::memcpy(&raw, data, sizeof raw);
        numberRoundTrip(raw);
    }
    return 0;
}
