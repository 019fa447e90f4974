#pragma once

#include <QString>
#include <stdexcept>

// A failure with a visible text form, by default its type label, ": " and its message
// ("Exception: Error: ..."). Every exception the client throws on purpose derives from it.
class TextFormException : public std::runtime_error {
public:
    TextFormException(QString typeLabel, QString message)
        : std::runtime_error(message.toStdString()), _typeLabel(std::move(typeLabel)),
          _message(std::move(message)) {}

    const QString& message() const { return _message; }
    virtual QString textForm() const { return _typeLabel + QStringLiteral(": ") + _message; }

private:
    QString _typeLabel;
    QString _message;
};

// The plain exception of reads: its message is a fixed prefix and the text form of the caught failure.
class BrenvoxException : public TextFormException {
public:
    explicit BrenvoxException(QString message)
        : TextFormException(QStringLiteral("Exception"), std::move(message)) {}
};

// An answer that arrived but is not the success the operation needs ("... failed with HTTP code 204").
class HttpException : public TextFormException {
public:
    explicit HttpException(QString message)
        : TextFormException(QStringLiteral("HttpException"), std::move(message)) {}
};

// Malformed text: JSON that cannot be read into a record.
class FormatException : public TextFormException {
public:
    explicit FormatException(QString message)
        : TextFormException(QStringLiteral("FormatException"), std::move(message)) {}
};

// A failed socket outside the HTTP client.
class SocketException : public TextFormException {
public:
    explicit SocketException(QString message)
        : TextFormException(QStringLiteral("SocketException"), std::move(message)) {}
};

// An expired wait.
class TimeoutException : public TextFormException {
public:
    explicit TimeoutException(QString message = QStringLiteral("Future not completed"))
        : TextFormException(QStringLiteral("TimeoutException"), std::move(message)) {}
};

// A programming-order failure, such as using the REST client before it exists.
class StateError : public TextFormException {
public:
    explicit StateError(QString message)
        : TextFormException(QStringLiteral("Bad state"), std::move(message)) {}
};
