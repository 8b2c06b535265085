/*
 * Holds the secrets in one process-wide map behind a mutex; reading a secret first moves over
 * whatever the environment holds by then, so a later value replaces the kept one.
 */
#include "store/environment_secrets.h"

#include <QHash>

#include <mutex>

namespace {

struct KeptSecrets {
    std::mutex mutex;
    QHash<QByteArray, QByteArray> values;
};

KeptSecrets& Kept()
{
    static KeptSecrets kept;
    return kept;
}

// Called with the mutex held: a second connection's thread reads them too.
void TakeLocked(KeptSecrets& kept)
{
    for (const char* variable : { kDatabaseKeyVariable, kServerPasswordVariable })
        if (qEnvironmentVariableIsSet(variable)) {
            // Copied before the unset, which would lose it. A variable set to nothing is kept as
            // an empty value, so callers can tell it from an absent one.
            kept.values.insert(variable, qgetenv(variable));
            qunsetenv(variable);
        }
}

} // namespace

void TakeSecretsFromEnvironment()
{
    KeptSecrets& kept = Kept();
    const std::lock_guard lock(kept.mutex);
    TakeLocked(kept);
}

std::optional<QByteArray> EnvironmentSecret(const char* variable)
{
    KeptSecrets& kept = Kept();
    const std::lock_guard lock(kept.mutex);
    TakeLocked(kept);
    if (const auto found = kept.values.constFind(variable); found != kept.values.cend())
        return *found;
    return std::nullopt;
}

void ForgetEnvironmentSecrets()
{
    KeptSecrets& kept = Kept();
    const std::lock_guard lock(kept.mutex);
    kept.values.clear();
}
