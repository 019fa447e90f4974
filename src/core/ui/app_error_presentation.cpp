/*
 * Builds the view data of an AppError once, at construction. The kind name and user message are
 * copied, and a visit over the error's kind variant picks the glyph, the colour and the support
 * offer, overriding the defaults set in the class.
 */
#include "core/ui/app_error_presentation.h"

#include <type_traits>

AppErrorPresentation::AppErrorPresentation(const AppError& error)
    : _kindName(error.kindName()), _userMessage(error.userMessage()) {
    std::visit(
        [this](const auto& kind) {
            using K = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<K, NetworkError>) {
                _glyphCodePoint = wifiGlyph;
                _color = orange;
            } else if constexpr (std::is_same_v<K, AuthError>) {
                _glyphCodePoint = lockGlyph;
                _color = purple;
            } else if constexpr (std::is_same_v<K, ServerError>) {
                _glyphCodePoint = serverGlyph;
                _color = red;
                // Only a failing server is something support can act on.
                _showsContactSupport = true;
            } else if constexpr (std::is_same_v<K, ValidationError>) {
                _glyphCodePoint = circleExclamationGlyph;
                _color = red;
            } else {
                _glyphCodePoint = triangleExclamationGlyph;
                _color = red;
            }
        },
        error.kind());
}
