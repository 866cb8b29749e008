#pragma once

#include <QSqlDatabase>

// Version 1: 银行转帐单.业务类型 (column and definition row) and the four tick fields of the
// shipped 托收凭证 format bound to it.
void AddCollectionVoucherKind(const QSqlDatabase &db);
