#pragma once

#include <optional>

// The digit boxes an amount field (小写金额) gets when its DigitalCount gives none: what a new
// field is given, what the page shows and what is printed.
inline constexpr int kDefaultAmountBoxes = 11;

// The digit boxes of an amount field: its DigitalCount, or the default when that is missing,
// 0 or less.
int AmountBoxCount(std::optional<int> digitalCount);
