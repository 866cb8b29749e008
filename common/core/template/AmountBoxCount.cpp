/*
 * An amount field's digit box count, with kDefaultAmountBoxes standing in for a missing or
 * non-positive value.
 */
#include "core/template/AmountBoxCount.h"

int AmountBoxCount(std::optional<int> digitalCount)
{
    return digitalCount.value_or(0) > 0 ? *digitalCount : kDefaultAmountBoxes;
}
