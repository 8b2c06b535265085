/*
 * Checks a typed member password, trimmed first, against the stored value.
 */
#include "members/member_password.h"

#include "store/password_hash.h"

bool VerifyMemberPassword(const QString& stored, const QString& typed)
{
    return PasswordMatches(stored, typed.trimmed());
}
