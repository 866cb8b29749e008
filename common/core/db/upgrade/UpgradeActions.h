#pragma once

#include "core/dbfun/TableFieldDef.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// Building blocks of the schema's upgrade steps; each adds only what is missing.

// Gives the bill table `table` the defined field `def`: its p_TableFields row (after the last
// one) and its column with the derived columns. Nothing when the table or its definition is
// gone (bill tables come and go with their definitions).
void AddDefinedField(const QSqlDatabase &db, const QString &table, const TableFieldDef &def, bool readOnly);

// Adds a field row (columns and values in `row`, RefNo and Tag set here) to the format
// `refNo`, with the next free tag of a field outside grids (from 1000).
void AddFormatField(const QSqlDatabase &db, const QString &refNo, QVariantMap row);
