#pragma once

#include <QString>

// Whether the password typed for a member card matches what the member row
// stores: the salted hash of the trimmed text, or, for a row saved before
// passwords were hashed, the plain text itself. A member without a password
// is verified with an empty field. The sales, counted-consumption and return
// windows verify through it as the card windows do.
bool VerifyMemberPassword(const QString& stored, const QString& typed);
