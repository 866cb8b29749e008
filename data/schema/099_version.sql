-- The schema version of this database. A change to the schema that a database of the version
-- before needs raises it and adds the step that brings such a database up to it
-- (common/core/db/upgrade/SchemaUpgradeSteps.cpp).
PRAGMA user_version = 2;
