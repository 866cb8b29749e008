/*
 * Rules for the print-type list. A new row gets its defaults there, and a row may be stored or
 * deleted only when the matching check returns no fault text; otherwise that text is shown as a
 * hint.
 */
#include "designer/definitions/PrintTypeListRules.h"

#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/definitions/PrintTypeRules.h"
#include "gui/dialogs/MessageBoxes.h"

namespace {

bool allowedElseTell(const QString &fault)
{
    // An empty fault text means the action is allowed, and nothing is shown.
    if (fault.isEmpty())
        return true;
    ShowMsgHint(fault);
    return false;
}

} // namespace

void SetPrintTypeDefaults(DataSet &kinds)
{
    kinds.setOnNewRecord([](DataSet &set) {
        set.fieldByName(QStringLiteral("SubTableCount"))->setValue(0);
        // The page number is asked for on the set's own connection as each row is created.
        set.fieldByName(QStringLiteral("PageNo"))->setValue(NewPrintTypePageNo(set.connection()));
    });
}

bool PrintTypeRowAllowed(const DataSet &kinds)
{
    const QString tableFault = PrintTypeTableFault(kinds.fieldByName(QStringLiteral("MainTableName"))->asString(),
                                                   kinds.fieldByName(QStringLiteral("DtlTableName"))->asString());
    // A table-name fault is reported on its own; the store check runs only once the table names
    // pass.
    if (!tableFault.isEmpty())
        return allowedElseTell(tableFault);
    // A new row has no id yet.
    return allowedElseTell(PrintTypeStoreFault(kinds.connection(), kinds.fieldByName(QStringLiteral("id"))->value(),
                                               kinds.fieldByName(QStringLiteral("PrintName"))->asString()));
}

bool PrintTypeDeleteAllowed(const DataSet &kinds)
{
    return allowedElseTell(
        PrintTypeDeleteFault(kinds.connection(), kinds.fieldByName(QStringLiteral("PrintName"))->asString()));
}
