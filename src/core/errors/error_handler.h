#pragma once

#include "core/errors/app_error.h"

#include <QDateTime>
#include <QString>
#include <exception>
#include <optional>

class HttpClientFailure;

// The sentences a user sees for an error, kept together so that the wording is changed in one place.
namespace UserMessages {
inline const QString unableToConnect =
    QStringLiteral("Unable to connect. Please check your internet connection and try again.");
inline const QString tookTooLong = QStringLiteral("The request took too long. Please try again.");
inline const QString serverIssues =
    QStringLiteral("The server is experiencing issues. Please try again later.");
inline const QString invalidData =
    QStringLiteral("The request contains invalid data. Please check and try again.");
inline const QString somethingWentWrong = QStringLiteral("Something went wrong. Please try again.");
inline const QString couldNotConnectToServer =
    QStringLiteral("Could not connect to the server. Please try again later.");
inline const QString sessionExpired = QStringLiteral("Your session has expired. Please log in again.");
inline const QString noPermission = QStringLiteral("You do not have permission to access this resource.");
inline const QString notFound = QStringLiteral("The requested information could not be found.");
inline const QString temporarilyUnavailable =
    QStringLiteral("The service is temporarily unavailable. Please try again later.");
} // namespace UserMessages

// The one mapping from a caught failure to the AppError a view shows.
class ErrorHandler {
public:
    // Never throws; the timestamp is the local time when the call starts.
    static AppError fromException(const std::exception_ptr& failure) noexcept;
    // The failure being handled; call only inside a catch block.
    static AppError fromCurrentException() noexcept;

    ErrorHandler() = delete;

private:
    static AppError _mapFailure(const std::exception_ptr& failure, const QDateTime& time);
    // A failure of the REST client, by its kind.
    static AppError _handleDioError(const HttpClientFailure& failure, const QDateTime& time);
    // A bad response, by its status.
    static AppError _handleHttpStatusError(int status, const HttpClientFailure& failure,
                                           const QDateTime& time);
    // The failure's own message when it has a non-empty one, else the fallback.
    static QString _messageOr(const HttpClientFailure& failure, const QString& fallback);
    // The decoded answer body as text, else the failure's message, else "".
    static QString _bodyText(const HttpClientFailure& failure);
};
