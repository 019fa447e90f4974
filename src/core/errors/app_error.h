#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <variant>

// What every kind of error carries. The user message is what a view shows; it never takes part in
// equality, so two records of the same failure compare equal whatever their wording.
struct AppErrorFields {
    QString code;
    QString message;
    QString userMessage;
    QDateTime timestamp; // local time, when the record was made

protected:
    bool sameFields(const AppErrorFields& other) const {
        return code == other.code && message == other.message && timestamp == other.timestamp;
    }
};

struct NetworkError : AppErrorFields {
    bool isConnectionError = false;
    bool isTimeout = false;

    bool operator==(const NetworkError& other) const {
        return sameFields(other) && isConnectionError == other.isConnectionError &&
               isTimeout == other.isTimeout;
    }
};

struct AuthError : AppErrorFields {
    bool requiresLogin = false; // true for 401, false for 403; not part of equality

    bool operator==(const AuthError& other) const { return sameFields(other); }
};

struct ServerError : AppErrorFields {
    std::optional<int> statusCode;

    bool operator==(const ServerError& other) const {
        return sameFields(other) && statusCode == other.statusCode;
    }
};

struct ValidationError : AppErrorFields {
    bool operator==(const ValidationError& other) const { return sameFields(other); }
};

struct UnknownError : AppErrorFields {
    bool operator==(const UnknownError& other) const { return sameFields(other); }
};

// The one record of a failure that a view shows. A value: states hold it and compare it, and a copy
// only shares the implicitly shared Qt strings and date.
class AppError {
public:
    using Kind = std::variant<NetworkError, AuthError, ServerError, ValidationError, UnknownError>;

    // An empty UnknownError, so that states holding an error can be default-constructed.
    AppError() : _kind(UnknownError{}) {}
    AppError(NetworkError error) : _kind(std::move(error)) {}
    AppError(AuthError error) : _kind(std::move(error)) {}
    AppError(ServerError error) : _kind(std::move(error)) {}
    AppError(ValidationError error) : _kind(std::move(error)) {}
    AppError(UnknownError error) : _kind(std::move(error)) {}

    const QString& code() const { return fields().code; }
    const QString& message() const { return fields().message; }
    const QString& userMessage() const { return fields().userMessage; }
    const QDateTime& timestamp() const { return fields().timestamp; }

    template <class K> bool is() const { return std::holds_alternative<K>(_kind); }
    template <class K> const K* as() const { return std::get_if<K>(&_kind); }
    const Kind& kind() const { return _kind; }
    // "NetworkError", "AuthError", "ServerError", "ValidationError" or "UnknownError".
    QString kindName() const;

    // Same kind, and equal fields where that kind counts them.
    bool operator==(const AppError& other) const { return _kind == other._kind; }

private:
    const AppErrorFields& fields() const {
        return std::visit([](const AppErrorFields& error) -> const AppErrorFields& { return error; }, _kind);
    }

    Kind _kind;
};
