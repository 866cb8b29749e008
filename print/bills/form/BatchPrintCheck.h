#pragma once

#include "bills/form/BatchBills.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

class DataSet;

// What a batch print must know of every bill before its first page: which bills have an
// amount the format's boxes cannot hold, and how many are voided. One pass over the batch that
// reads only the bill numbers, the 作废 marks and the amounts the format places.
class BatchPrintCheck
{
public:
    // `grids` are the bill form's grids; `formats` its header (display formats).
    BatchPrintCheck(const QSqlDatabase &db, const QString &noteName, const QString &table,
                    const QList<BatchBills::Grid> &grids, const DataSet &formats, const QList<qint64> &ids);

    // Names the bills whose amounts do not fit and the format's limit; empty when all fit.
    const QString &refusal() const { return m_refusal; }
    // The voided bills of the batch.
    int voided() const { return m_voided; }

private:
    QString m_refusal;
    int m_voided = 0;
};
