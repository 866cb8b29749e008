/*
 * Binds QVariants to raw SQLite statements, and reads their columns back, with the same
 * conversions the Qt SQLite driver uses, so values match what a QSqlQuery would give. Binding
 * first decides null through isNullValue, then picks the SQLite bind call by the variant's type.
 * Reading picks by the column's storage class, and text takes a quick UTF-8 decode unless that
 * could differ from SQLite's own conversion.
 */
#include "core/db/DriverValues.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <sqlite3.h>

#include <algorithm>

namespace {

// As the driver tells a null value: no value, or a null string, array, date, time or id.
bool isNullValue(const QVariant &value)
{
    // An invalid QVariant, or one holding a null, counts as null.
    if (value.isNull())
        return true;
    // For these types the null state sits inside the held value, so an empty but non-null string
    // still binds as text.
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(value.constData())->isNull();
    case QMetaType::QDateTime:
        // A date-time or time that is not valid binds as null, not as empty text.
        return !static_cast<const QDateTime *>(value.constData())->isValid();
    case QMetaType::QDate:
        return static_cast<const QDate *>(value.constData())->isNull();
    case QMetaType::QTime:
        return !static_cast<const QTime *>(value.constData())->isValid();
    case QMetaType::QUuid:
        return static_cast<const QUuid *>(value.constData())->isNull();
    default:
        return false;
    }
}

int bindText(sqlite3_stmt *statement, int place, const QString &text)
{
    // The length is in bytes, two per QChar. SQLITE_TRANSIENT makes SQLite copy the text, because
    // callers pass strings that are destroyed right after the call.
    return sqlite3_bind_text16(statement, place, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
}

} // namespace

int BindAsDriver(sqlite3_stmt *statement, int place, const QVariant &value)
{
    if (isNullValue(value))
        return sqlite3_bind_null(statement, place);
    switch (value.userType()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // bytes is a local copy, so SQLite must copy the blob before this returns.
        return sqlite3_bind_blob(statement, place, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        // A bool binds as the integer 0 or 1.
        return sqlite3_bind_int(statement, place, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, place, value.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        // An unsigned int can pass INT_MAX, so it is widened: 4000000000 stays positive as a
        // 64-bit value.
        return sqlite3_bind_int64(statement, place, value.toLongLong());
    case QMetaType::QDateTime:
        // The ISO text keeps milliseconds, so the time of day survives the round trip.
        return bindText(statement, place, value.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return bindText(statement, place, value.toTime().toString(u"hh:mm:ss.zzz"));
    default:
        // Every other type, QDate and QUuid among them, binds as its toString text.
        return bindText(statement, place, value.toString());
    }
}

QVariant StoredAsDriver(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                          sqlite3_column_bytes(statement, column));
    case SQLITE_INTEGER:
        // Always 64-bit, even for small values, so the variant's type does not depend on the
        // magnitude.
        return qint64(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_NULL:
        // A null column reads as a null QString-typed variant, not as an invalid QVariant.
        return QVariant(QMetaType::fromType<QString>());
    default: {
        // The toolkit's decoder is much quicker than SQLite's own conversion and agrees with it
        // on every valid text; where the bytes are no valid UTF-8 (the toolkit then puts in
        // U+FFFD) or name U+FFFE or U+FFFF, SQLite's conversion stands, as the driver gives it.
        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                               sqlite3_column_bytes(statement, column));
        // One comparison covers all three code points (U+FFFD, U+FFFE, U+FFFF); the surrogate
        // halves lie below them and never take the slow path.
        if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0xFFFD; }))
            return text;
        // bytes16 counts bytes, so dividing by two gives the number of UTF-16 units.
        return QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(statement, column)),
                       sqlite3_column_bytes16(statement, column) / int(sizeof(QChar)));
    }
    }
}

