/*
 * Turns a caught failure into text: the client's own exceptions give their text form, other
 * standard exceptions their what() text, and anything else a fixed label.
 */
#include "core/errors/failure_text.h"

#include "core/errors/exceptions.h"

QString failureTextForm(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const TextFormException& error) {
        return error.textForm();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown failure");
    }
}

QString currentFailureTextForm() {
    return failureTextForm(std::current_exception());
}
