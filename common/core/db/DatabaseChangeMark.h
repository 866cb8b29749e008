#pragma once

#include <QSqlDatabase>
#include <QVariantList>

// Changes committed to the database by other connections and by this one, as a mark: equal
// marks, nothing was written in between. Empty when the database cannot say.
QVariantList DatabaseChangeMark(const QSqlDatabase &db);
