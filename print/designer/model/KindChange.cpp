/*
 * Decides whether a field's edit kind may change and what each selected field gets with its new
 * kind. A change to or from the grid kind is refused as a whole; otherwise KindChangeEffects gives
 * one effect per selected field that is not a grid, carrying the new kind and the single side
 * setting that kind brings.
 */
#include "designer/model/KindChange.h"

#include "core/template/AmountBoxCount.h"
#include "core/template/EditKindIndex.h"

#include <algorithm>

std::optional<QString> KindChangeRefusal(const QString &oldKind, const QString &newKind)
{
    const QString &grid = EditKindName(ekGrid);
    if (oldKind.trimmed() == grid || newKind.trimmed() == grid)
        return kGridKindRefusal;
    return std::nullopt;
}

int SpacedStringCells(int digitalCount)
{
    // At least one cell: 0 and -3 both give 1, while 5 stays 5.
    return std::max(1, digitalCount);
}

QList<KindChangeEffect> KindChangeEffects(const QList<KindChangeField> &selected, const QString &newKind)
{
    QList<KindChangeEffect> effects;
    const int index = GetEditType(newKind);
    // An unknown kind (negative index) or the grid kind gives no effects at all.
    if (index < 0 || index == ekGrid)
        return effects;
    for (const KindChangeField &field : selected) {
        if (field.kind.trimmed() == EditKindName(ekGrid))
            continue;
        // The trailing members start empty, so each case below fills at most one of them and the
        // others stay unset.
        KindChangeEffect effect{field.tag, newKind, {}, {}, {}};
        switch (index) {
        case ekAmount:
            effect.digitalCount = kDefaultAmountBoxes;
            break;
        case ekSpacedString:
            // A cell count of 1 or more is kept; 0 becomes 1.
            if (field.digitalCount < 1)
                effect.digitalCount = SpacedStringCells(field.digitalCount);
            break;
        case ekCheckGroup:
            effect.needPrint = false;
            break;
        case ekPlainText:
            effect.xAlign = QStringLiteral("居右");
            break;
        default:
            break;
        }
        effects.append(effect);
    }
    return effects;
}
