#pragma once

#include <QSqlDatabase>
#include <QString>

// The schema version a database records (PRAGMA user_version; 0 in a database of the version
// that recorded none). Raises DatabaseError when it cannot be read.
int DatabaseSchemaVersion(const QSqlDatabase &db);

// The version this program's schema has: a database of it needs no step.
int ProgramSchemaVersion();

// The copy of `database` kept beside it before its upgrade from `version`
// ("data.db.before-upgrade-v0").
QString UpgradeCopyPath(const QString &database, int version);

struct SchemaUpgradeResult
{
    enum Outcome {
        Current,  // of this version: nothing done
        Upgraded, // brought up to this version
        Newer,    // made by a newer program: nothing done, it must not be written
        Failed,   // could not be upgraded (the reason says why): the database is as it was
    };
    Outcome outcome = Failed;
    int from = 0;
    QString reason;
};

enum class UpgradeCopy { Keep, None };

// Brings the open database `db` (the file `path`) of an older version up to this one: with
// UpgradeCopy::Keep a copy of the file is written beside it first (UpgradeCopyPath), then every
// step above its version and the new version number go in as one transaction, so the file is
// the old database or the upgraded one, never a mix. Nothing else may use the database while
// this runs.
SchemaUpgradeResult UpgradeSchema(const QSqlDatabase &db, const QString &path, UpgradeCopy copy);

// The warnings to the user.
QString NewerDatabaseWarning(const QString &path, int version);
QString UpgradeFailureText(const QString &path, const QString &reason);
