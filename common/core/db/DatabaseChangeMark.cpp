/*
 * Reads data_version and total_changes() together as one row and returns the pair as the mark; a
 * failing read, or no row, gives an empty list.
 */
#include "core/db/DatabaseChangeMark.h"

#include "core/db/ReadStatement.h"

#include <exception>

QVariantList DatabaseChangeMark(const QSqlDatabase &db)
{
    try {
        ReadStatement query(db, QStringLiteral("select data_version, total_changes() from pragma_data_version"));
        if (query.next())
            return {query.value(0), query.value(1)};
    } catch (const std::exception &) {
    }
    return {};
}
