/*
 * Moves a secret between QString and a sodium_malloc block that one object owns alone. Assigning,
 * moving over and destroying all go through clear(), so bytes_ is null exactly when size_ is 0.
 */
#include "store/secret_text.h"

#include <sodium.h>

#include <new>
#include <utility>

SecretText::~SecretText()
{
    clear();
}

SecretText::SecretText(SecretText&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0))
{
}

SecretText& SecretText::operator=(SecretText&& other) noexcept
{
    // Without this check a move onto itself would free the block in clear() and lose the secret.
    if (this != &other) {
        clear();
        bytes_ = std::exchange(other.bytes_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void SecretText::assign(const QString& text)
{
    clear();
    QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty())
        return;
    if (sodium_init() < 0)
        throw std::bad_alloc();
    // sodium_malloc locks the pages and excludes them from core dumps.
    bytes_ = static_cast<char*>(sodium_malloc(std::size_t(utf8.size())));
    if (!bytes_) {
        WipeBytes(utf8);
        throw std::bad_alloc();
    }
    std::copy(utf8.cbegin(), utf8.cend(), bytes_);
    // Counts UTF-8 bytes, with no terminating zero stored, so text() must pass the length: "密码"
    // gives 6.
    size_ = std::size_t(utf8.size());
    WipeBytes(utf8);
}

void SecretText::clear()
{
    if (bytes_)
        sodium_free(bytes_); // wipes before it frees
    bytes_ = nullptr;
    size_ = 0;
}

QString SecretText::text() const
{
    return bytes_ ? QString::fromUtf8(bytes_, qsizetype(size_)) : QString();
}

void WipeBytes(QByteArray& bytes)
{
    if (!bytes.isEmpty())
        sodium_memzero(bytes.data(), std::size_t(bytes.size()));
    bytes.clear();
}
