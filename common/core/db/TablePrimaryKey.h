#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// A table's primary key: its columns in key order, and the declared type of the key column
// that comes last in the table (what tells an INTEGER PRIMARY KEY).
struct TablePrimaryKey
{
    QStringList columns;
    QString declaredType;
};

// The table's primary key. It is kept with the table's definition text: a later call over a
// table of the same definition reads no columns again, and a table changed since (by the
// designer, another program or another database) is read again.
TablePrimaryKey PrimaryKeyOf(const QSqlDatabase &db, const QString &table);
