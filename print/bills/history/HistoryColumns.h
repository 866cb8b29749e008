#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QString>

// How the history list shows a bill table's columns to a clerk.

// The title of a bookkeeping column ("id" → "编号", "Flag" → "审核标志" …; letter case is
// ignored), a detail column's own name without its "c." prefix ("c.产品编号" → "产品编号"),
// empty for any other column.
QString HistoryColumnTitle(const QString &column);

// The derived columns of the table's fields (capital texts, per-box figures, date parts, split
// characters, check items), lower-cased: the list hides them until the clerk shows them.
QSet<QString> DerivedColumnsOf(const QSqlDatabase &db, const QString &table);
