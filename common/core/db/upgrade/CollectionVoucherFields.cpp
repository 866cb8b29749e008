/*
 * Gives 银行转帐单 three read-only defined fields through AddDefinedField, which skips any definition
 * row or column already present, so running the step again adds nothing.
 */
#include "core/db/upgrade/CollectionVoucherFields.h"

#include "core/db/upgrade/UpgradeActions.h"

void AddCollectionVoucherFields(const QSqlDatabase &db)
{
    const QString table = QStringLiteral("银行转帐单");
    const struct {
        const char *name;
        const char *type;
        int len;
    } fields[] = {{"托收凭据名称", "字符型", 60}, {"附寄单证张数", "整数", 0}, {"备注", "字符型", 200}};
    for (const auto &field : fields) {
        TableFieldDef def;
        def.fieldName = QString::fromUtf8(field.name);
        def.fieldType = QString::fromUtf8(field.type);
        def.len = field.len;
        AddDefinedField(db, table, def, true);
    }
}
