/*
 * Gives the readable name of the error kind held in the variant, with one branch chosen at compile
 * time for each alternative.
 */
#include "core/errors/app_error.h"

#include <type_traits>

QString AppError::kindName() const {
    return std::visit(
        [](const auto& error) -> QString {
            using K = std::decay_t<decltype(error)>;
            // UnknownError is the only alternative without its own test, so the final else covers
            // it.
            if constexpr (std::is_same_v<K, NetworkError>)
                return QStringLiteral("NetworkError");
            else if constexpr (std::is_same_v<K, AuthError>)
                return QStringLiteral("AuthError");
            else if constexpr (std::is_same_v<K, ServerError>)
                return QStringLiteral("ServerError");
            else if constexpr (std::is_same_v<K, ValidationError>)
                return QStringLiteral("ValidationError");
            else
                return QStringLiteral("UnknownError");
        },
        _kind);
}
