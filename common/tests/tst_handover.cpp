/*
 * Checks that every global hand-over slot serves a value to one job only. The data function names
 * each global, and the test function dispatches by that name to servedOnce with a sample value of
 * the global's own type. servedOnce checks two things: take() empties the slot, and a value
 * offered but never taken is cleared once the object returned by offer() leaves its scope.
 */
#include "core/dataset/DataSet.h"
#include "core/globals/PubDm.h"

#include <QtTest>

namespace {

// Offered and taken by its job, the value is gone; offered and never taken, it is gone when
// the offering step ends. Either way a later job finds nothing.
template <typename T>
void servedOnce(HandOver<T> &global, const T &value)
{
    // Precondition: the slot starts empty, so a value left behind by an earlier row would fail
    // here.
    QVERIFY(global.isEmpty());
    {
        const auto offered = global.offer(value);
        QVERIFY(!global.isEmpty());
        QCOMPARE(global.take(), value);
        QVERIFY(global.isEmpty());
        // A take on an empty slot yields a default-constructed T, for example 0 for qint64 or an
        // empty list.
        QCOMPARE(global.take(), T());
    }
    QVERIFY(global.isEmpty());
    {
        const auto offered = global.offer(value);
    }
    QVERIFY(global.isEmpty());
    QCOMPARE(global.take(), T());
}

} // namespace

class TestHandOver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyHandOverServesOneJob_data()
    {
        QTest::addColumn<QString>("global");
        for (const char *name : {"iCurOpenAutoid", "arrBatchPrintid", "sToPrintFormName", "arrToPrintDataSet",
                                 "arrToPrintDataSetAlias", "iCurCreateMod", "sCurOpenWindowscaption"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyHandOverServesOneJob()
    {
        QFETCH(QString, global);
        // The data set lives for the whole call, so the pointer offered through arrToPrintDataSet
        // stays valid while servedOnce compares it.
        DataSet dataSet;
        if (global == QLatin1String("iCurOpenAutoid"))
            servedOnce(iCurOpenAutoid, qint64(1));
        else if (global == QLatin1String("arrBatchPrintid"))
            servedOnce(arrBatchPrintid, QList<qint64>{1, 7});
        else if (global == QLatin1String("sToPrintFormName"))
            servedOnce(sToPrintFormName, QStringLiteral("出货单打印"));
        else if (global == QLatin1String("arrToPrintDataSet"))
            servedOnce(arrToPrintDataSet, QList<DataSet *>{&dataSet});
        else if (global == QLatin1String("arrToPrintDataSetAlias"))
            servedOnce(arrToPrintDataSetAlias, QStringList{QStringLiteral("出货单"), QStringLiteral("出货单明细")});
        else if (global == QLatin1String("iCurCreateMod"))
            servedOnce(iCurCreateMod, 20045);
        else if (global == QLatin1String("sCurOpenWindowscaption"))
            servedOnce(sCurOpenWindowscaption, QStringLiteral("单据填开"));
        else
            QFAIL("no such hand-over");
    }
};

QTEST_GUILESS_MAIN(TestHandOver)
#include "tst_handover.moc"
