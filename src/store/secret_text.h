#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

// A secret the program holds for the run only (the SMS gateway's password):
// kept in memory that is locked against swapping and left out of core dumps,
// wiped when it changes or goes. It has no text form for logging or for a
// debug stream; text() hands out a copy only to build a request with.
class SecretText {
public:
    SecretText() = default;
    ~SecretText();
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;
    SecretText(SecretText&& other) noexcept;
    SecretText& operator=(SecretText&& other) noexcept;

    void assign(const QString& text);
    void clear();
    bool isEmpty() const { return size_ == 0; }
    QString text() const;

private:
    char* bytes_ = nullptr; // UTF-8, in guarded memory
    std::size_t size_ = 0;
};

// Overwrites a buffer that held a secret (a request body) before it is freed.
void WipeBytes(QByteArray& bytes);
