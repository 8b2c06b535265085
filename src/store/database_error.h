#pragma once

#include <QString>

#include <stdexcept>

// An error raised by the database engine, carrying the engine's own message.
// Operations do not catch it: the program's general error handler shows it.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};
