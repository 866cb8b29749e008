/*
 * Holds the upgrade steps in rising version order, built on the first call; the last one's version
 * is the program's.
 */
#include "core/db/upgrade/SchemaUpgradeSteps.h"

#include "core/db/upgrade/CollectionVoucherFields.h"
#include "core/db/upgrade/CollectionVoucherKind.h"

const QList<SchemaUpgradeStep> &SchemaUpgradeSteps()
{
    static const QList<SchemaUpgradeStep> steps = {
        {1, AddCollectionVoucherKind},
        {2, AddCollectionVoucherFields},
    };
    return steps;
}
