/*
 * Converts between spreadsheet serial numbers and date, time and date-time cells in either date
 * system. In the 1900 system, the nonexistent leap day is handled by shifting serials below 60
 * forward one day when reading, and dates before March 1900 back one day when writing.
 */
#include "core/spreadsheet/ExcelSerialDate.h"

#include <cmath>

namespace {
constexpr qint64 msPerDay = 24 * 60 * 60 * 1000;
const QDate epoch1900(1899, 12, 30); // day 0 for serials from 61 on
const QDate epoch1904(1904, 1, 1);
const QDate lastDate(9999, 12, 31);

// Example in the 1900 system: day 1 is 1899-12-30 plus 2, which is 1900-01-01. Days 59 and 60 both
// give 1900-02-28, and day 61 gives 1900-03-01.
QDate dateOfDay(qint64 day, DateSystem system)
{
    if (system == DateSystem::From1904)
        return epoch1904.addDays(day);
    if (day < 1)
        return {};
    // Before the fictitious 1900-02-29 the count is one ahead; day 60 itself has no date
    // and reads as the 28th.
    return epoch1900.addDays(day < 60 ? day + 1 : day);
}
} // namespace

std::optional<SheetCell> CellFromSerial(double serial, SheetCell::Kind kind, DateSystem system)
{
    // The upper bound keeps the millisecond product within qint64 and rejects values far past year
    // 9999.
    if (!std::isfinite(serial) || serial < 0 || serial > 3e6)
        return std::nullopt;
    // Rounding to whole milliseconds first makes 1.5 come out as exactly day 1 at 12:00, not a
    // millisecond short.
    const qint64 totalMs = qint64(std::nearbyint(serial * double(msPerDay)));
    const qint64 day = totalMs / msPerDay;
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(totalMs % msPerDay));
    // Time cells drop the day entirely, so they skip the date check.
    if (kind == SheetCell::Kind::Time)
        return SheetCell::time(time);
    const QDate date = dateOfDay(day, system);
    if (!date.isValid() || date > lastDate)
        return std::nullopt;
    if (kind == SheetCell::Kind::Date)
        return SheetCell::date(date);
    return SheetCell::dateTime(QDateTime(date, time));
}

std::optional<double> SerialFromDate(QDate date)
{
    if (!date.isValid() || date < QDate(1900, 1, 1) || date > lastDate)
        return std::nullopt;
    // Example: 1900-01-01 is 2 days after the epoch, less one for the skipped leap day, which
    // gives 1. From 1900-03-01 (serial 61) on, no correction applies.
    qint64 day = epoch1900.daysTo(date);
    if (date < QDate(1900, 3, 1))
        --day;
    return double(day);
}

std::optional<double> SerialFromCell(const SheetCell &cell)
{
    const QTime time = cell.timeValue();
    const double fraction = double(time.msecsSinceStartOfDay()) / double(msPerDay);
    if (cell.kind() == SheetCell::Kind::Time)
        return fraction;
    const std::optional<double> day = SerialFromDate(cell.dateValue());
    if (!day)
        return std::nullopt;
    return *day + (cell.kind() == SheetCell::Kind::Date ? 0.0 : fraction);
}
