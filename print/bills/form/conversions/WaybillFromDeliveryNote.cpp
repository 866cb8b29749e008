/*
 * Creates a 快递单 row from an 出货单 row, or returns the waybill that BillPointingAt already finds for
 * the note, so converting the same note twice writes nothing the second time. For a new waybill it
 * reads three records: the note, one sender row (kdDefault 1, bSelf 1, lowest autoid) and, if the
 * note's customer number is all digits, the receiver row. It then appends one row to a DataSet
 * opened with no rows, fills the bookkeeping columns and copies the three records' columns,
 * blanking any nulls. The row is posted inside a Transaction that commits only after a successful
 * post, and the new id, the format and true are returned.
 */
#include "bills/form/conversions/WaybillFromDeliveryNote.h"

#include "bills/form/conversions/PartnerBill.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/db/AdoFunc.h"
#include "core/db/Transaction.h"
#include "core/dbfun/TableFieldChange.h"
#include "core/errors/CorvaneError.h"
#include "core/printfun/NoteLookup.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlRecord>

namespace {

const QString kWaybillTable = QStringLiteral("快递单");

// One row of a statement, or an empty record.
QSqlRecord firstRow(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    // Only the first row is read; a statement that finds nothing gives an empty record, which
    // callers treat as "not found".
    QSqlQuery query = RunStatement(db, sql, params);
    return query.next() ? query.record() : QSqlRecord();
}

// A source column name and the waybill column it is copied to, both as UTF-8 text.
struct Copy
{
    const char *from;
    const char *to;
};

// A null value, or a column the record lacks (as in an empty record), is written as empty text, so
// a missing sender or receiver leaves its waybill columns blank rather than null.
void copyColumns(DataSet &waybill, const QSqlRecord &from, std::initializer_list<Copy> copies)
{
    for (const Copy &copy : copies) {
        const QVariant value = from.value(QString::fromUtf8(copy.from));
        waybill.fieldByName(QString::fromUtf8(copy.to))->setValue(value.isNull() ? QVariant(QString()) : value);
    }
}

} // namespace

ConvertedBill WaybillOfDeliveryNote(const QSqlDatabase &db, qint64 shipId, const QString &waybillFormat)
{
    if (const std::optional<ConvertedBill> existing = BillPointingAt(db, kWaybillTable, shipId))
        return *existing;

    // A missing note is the only lookup that stops the conversion; a missing sender or receiver
    // just leaves columns blank.
    const QSqlRecord note = firstRow(db, QStringLiteral("select * from 出货单 where id = ?"), {shipId});
    if (note.isEmpty())
        throw DatabaseError(QStringLiteral("送货单%1不存在").arg(shipId));
    const QSqlRecord sender = firstRow(
        db, QStringLiteral("select * from bs_complist where kdDefault = 1 and bSelf = 1 order by autoid limit 1"));
    const QString customer = note.value(QStringLiteral("客户编号")).toString().trimmed();
    // At most 18 digits keeps toLongLong within range, and a customer number such as "0042" looks
    // up autoid 42. A value such as "A42" or an empty one skips the lookup, so the receiver record
    // stays empty.
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,18}$"));
    const QSqlRecord receiver =
        number.match(customer).hasMatch()
            ? firstRow(db, QStringLiteral("select * from bs_complist where autoid = ? and bSelf = 0"), {customer.toLongLong()})
            : QSqlRecord();

    // Everything from taking the RefNo to the post runs inside this transaction, and commit is
    // reached only when post succeeds.
    Transaction tx(db);
    DataSet waybill;
    waybill.setConnection(db);
    // The condition 1=2 opens the table's columns with no rows, so the appended row is the only
    // one posted.
    waybill.setSql(QStringLiteral("select * from 快递单 where 1=2"));
    waybill.open();
    waybill.append();
    auto set = [&](const char *column, const QVariant &value) { waybill.fieldByName(QString::fromUtf8(column))->setValue(value); };
    set("RefNo", QString::number(GetBillSysNo(db)));
    set("NoteName", waybillFormat);
    set("NoteTypeName", NoteTypeName(db, waybillFormat));
    set("RefAutoid", shipId);
    set("Flag", -1);
    set("dis", 0);
    set("printcount", 0);
    set("寄件日期", QDate::currentDate());
    copyColumns(waybill, sender,
                {{"compname", "寄件人名称"},
                 {"contact", "寄件人联系人"},
                 {"compaddr", "寄件人地址"},
                 {"phone", "寄件人电话"},
                 {"telephone", "寄件手机"},
                 {"mailNO", "寄件人邮编"},
                 {"province", "寄件省"},
                 {"city", "寄件市"},
                 {"area", "寄件区"},
                 {"TelCode", "寄件区号"}});
    // The receiver's name, address and phone come from the note itself; the remaining receiver
    // columns come from the company row.
    copyColumns(waybill, note, {{"收货单位", "收件人名称"}, {"地址", "收件人地址"}, {"电话", "收件人电话"}});
    copyColumns(waybill, receiver,
                {{"contact", "收件人联系人"},
                 {"telephone", "收件手机"},
                 {"mailNO", "收件人邮编"},
                 {"province", "收件省"},
                 {"city", "收件市"},
                 {"area", "收件区"},
                 {"TelCode", "收件区号"}});
    set("运费支付方式", QString());
    // This runs only after every column is set, on the 寄件日期 field.
    TableFieldChange(waybill, kWaybillTable, waybill.fieldByName(QStringLiteral("寄件日期")));
    if (!waybill.post())
        throw DatabaseError(QStringLiteral("快递单不能保存"));
    // The id is read from the posted row before the commit.
    const qint64 id = waybill.fieldByName(QStringLiteral("id"))->asInteger();
    tx.commit();
    return {id, waybillFormat, true};
}
