#pragma once

#include <QSqlDatabase>

// Version 2: 银行转帐单.托收凭据名称, 附寄单证张数 and 备注 (columns and definition rows), which the
// collection voucher prints. The format rows are left as they are: an older program folder keeps
// the older picture, and fields placed for the newer one would miss its boxes.
void AddCollectionVoucherFields(const QSqlDatabase &db);
