/*
 * Ties an entry to the connection generation read at its start and refuses once that number
 * differs; the refusal is recognised by its message text alone.
 */
#include "store/work_connection.h"

#include "store/database.h"

void WorkConnection::Start(const Database& db)
{
    generation_ = db.ConnectionGeneration();
}

Outcome WorkConnection::Kept(const Database& db) const
{
    if (db.ConnectionGeneration() != generation_)
        return Outcome::refused(db.IsServer() ? kWorkLostMessage : kWorkFileReplacedMessage, MessageIcon::Warning);
    return Outcome::done();
}

bool IsWorkLost(const Outcome& outcome)
{
    return !outcome.ok && (outcome.message == kWorkLostMessage || outcome.message == kWorkFileReplacedMessage);
}
