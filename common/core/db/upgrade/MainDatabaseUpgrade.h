#pragma once

#include <QSqlDatabase>
#include <QString>

// What the start makes of the database's schema version.
struct MainDatabaseUpgrade
{
    QString error;  // the program cannot go on with the database (shown instead of the login)
    QString notice; // shown once before the login (a newer database opened read-only)
};

// At the start, on `db` open on the program's database (MainDatabaseFile): an older database is
// upgraded (a copy of it kept beside it) when the program has it alone, else refused; a newer
// one is reopened read-only so nothing writes into it.
MainDatabaseUpgrade UpgradeMainDatabase(QSqlDatabase &db, bool alone);
