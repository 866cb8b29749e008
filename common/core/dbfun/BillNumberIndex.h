#pragma once

#include <QSqlDatabase>

// Gives every bill header table (a p_tables row without MainTableName) a unique index on its
// RefNo, so that no path can store two bills with one number. Tables that already hold a
// number twice are left as they are. A detail table (a row with MainTableName) holds every
// line of a bill under one number: an index of that name on it is dropped (older versions made
// it when the table was created before its master was named).
void EnsureUniqueBillNumbers(const QSqlDatabase &db);
