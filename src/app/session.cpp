/*
 * Gives the whole process one Session, built on the first call.
 */
#include "app/session.h"

Session& Session::current()
{
    static Session session;
    return session;
}
