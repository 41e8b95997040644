#pragma once
// Run-time errors: the one exception type that crosses a handler.
//
// A failing platform operation throws RuntimeError with a kind and a Chinese message. Handlers
// are connected through forms::on() (handlers.h), the single place where an error that no
// handler takes is caught and reported; the program then goes on running.

#include <QString>

#include <exception>

namespace forms {

enum class ErrorKind {
    Overflow,
    DivisionByZero,
    TypeMismatch,
    InvalidArgument,
    FileNotFound,
    PathNotFound,
    PermissionDenied,
    DeviceNotReady,
    FileCannotBeRead,
    FileCannotBeWritten,
    InvalidFileFormat,
    PrinterError,
    ClipboardUnavailable,
    CannotStartProgram,
    DeviceError,
};

// The standard Chinese text of a kind, shown when an error carries no message of its own.
QString standardMessage(ErrorKind kind);

class RuntimeError : public std::exception {
public:
    explicit RuntimeError(ErrorKind kind, QString message = {});

    ErrorKind kind() const noexcept { return kind_; }
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    ErrorKind kind_;
    QString message_;
    QByteArray utf8_;
};

// Shows the error's message in a message box titled with the application title. The caller
// has already abandoned the rest of the failing handler.
void reportUnhandled(const RuntimeError& error);

} // namespace forms
