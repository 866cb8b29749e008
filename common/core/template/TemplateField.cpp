/*
 * Field methods that take the kind and the amount digit count into account.
 */
#include "core/template/TemplateField.h"

#include "core/template/AmountBoxCount.h"

QString TemplateField::kindText() const
{
    // ekNone shows the stored text that named no kind.
    return kind == ekNone ? unknownKind : EditKindName(kind);
}

int TemplateField::amountBoxCount() const
{
    return AmountBoxCount(digitalCount);
}

void TemplateField::changeKind(EditKindIndex newKind)
{
    kind = newKind;
    // A chosen kind drops any unrecognised stored kind text, so it is not written back.
    unknownKind.clear();
    if (newKind == ekAmount)
        digitalCount = kDefaultAmountBoxes;
    else if (newKind == ekCheckGroup)
        needPrint = false;
    else if (newKind == ekPlainText)
        xAlign = QStringLiteral("居右");
}
