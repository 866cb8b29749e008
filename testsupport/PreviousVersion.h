#pragma once

#include <QString>

// Writes at `path` (replacing it) a database as the previous version of the program made it:
// the fixture testsupport/fixtures/previous-version.sql read by the sqlite3 shell. Fatal when
// the shell fails.
void WritePreviousVersionDatabase(const QString &path);
