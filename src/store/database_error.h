#pragma once

#include <QString>

#include <stdexcept>

// An error raised by the database engine, carrying the engine's own message.
// Operations do not catch it: the program's general error handler shows it.
class DatabaseError : public std::runtime_error {
public:
    // Busy: another program held the database past the wait; an operation
    // that tells its own failure tells this one apart from a disk's.
    enum class Kind { Other, Busy };

    explicit DatabaseError(const QString& message, Kind kind = Kind::Other)
        : std::runtime_error(message.toStdString())
        , message_(message)
        , kind_(kind)
    {
    }
    const QString& message() const { return message_; }
    Kind kind() const { return kind_; }

private:
    QString message_;
    Kind kind_;
};
