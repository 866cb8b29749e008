#pragma once

#include <QVariant>

struct sqlite3_stmt;

// Values bound to and read from a statement stepped with SQLite's own calls, exactly as the
// connection's driver binds and reads them, so such a read finds and gives what a query would.

// Binds the value at its place (from 1); SQLite's result code.
int BindAsDriver(sqlite3_stmt *statement, int place, const QVariant &value);

// The column of the row stepped to.
QVariant StoredAsDriver(sqlite3_stmt *statement, int column);
