#pragma once

#include <QList>
#include <QSqlDatabase>

// One step of the schema: what a database of version `version - 1` needs to be of `version`
// (columns, definition rows, indexes, the shipped rows the new version relies on; never a
// user's rows). It runs inside the upgrade's one transaction and raises DatabaseError or
// CorvaneError on failure. A step finds what is already there and adds only what is missing:
// a database may have part of it from a build between two versions.
struct SchemaUpgradeStep
{
    int version;
    void (*apply)(const QSqlDatabase &db);
};

// Every step, by rising version; the last one's version is the program's (ProgramSchemaVersion).
// A change appends a step here and raises "PRAGMA user_version" in data/schema/099_version.sql.
const QList<SchemaUpgradeStep> &SchemaUpgradeSteps();
