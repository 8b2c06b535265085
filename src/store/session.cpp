/*
 * Owns the one Session that callers of current() share.
 */
#include "store/session.h"

Session& Session::current()
{
    // Built on first call, so static initialization order doesn't matter.
    static Session session;
    return session;
}
