#pragma once

#include "core/errors/CorvaneError.h"

// The most integer digits of an amount the bank texts show: below 10 000 000 000 000 yuan.
inline constexpr int kAmountIntegerDigits = 13;

// An amount that the bank texts cannot show: negative, or too large for the 15 places.
class AmountRangeError : public CorvaneError
{
public:
    using CorvaneError::CorvaneError;
};
