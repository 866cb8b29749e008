/*
 * Checks that changing a bill field fills its derived columns, both in the open DataSet and in the
 * row the sqlite3 shell reads back after post. The derived columns are an amount's split figures
 * and capitals, date parts, a split string's characters, check-item ticks, and the cash slip's
 * chain from counts to amounts. init defines a test table in p_tables and p_TableFields, builds
 * it, sets the global FieldChange and opens a set whose fieldChanged signal runs TableFieldChange.
 * Some tests instead wire a BillFieldFill of their own to a second DataSet. cleanup drops the set
 * before the program folder.
 */
#include "TestProgramFolder.h"
#include "SqliteShell.h"

#include "core/convert/AmountRangeError.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/db/AdoFunc.h"
#include "core/dbfun/BillColumns.h"
#include "core/dbfun/BillFieldFill.h"
#include "core/dbfun/BillTableDdl.h"
#include "core/dbfun/CashSlip.h"
#include "core/dbfun/TableFieldChange.h"
#include "core/globals/PubDm.h"

#include <QtTest>

namespace {
const QString kTable = QStringLiteral("测试单");

// Every option the fill knows, on one table defined like a user's own.
void defineTestTable()
{
    // RefNo '900' is what ties the field rows inserted below to this table.
    ExecTmpQuery(CurAdo, "insert into p_tables (RefNo, TableName) values ('900', ?)", {kTable});
    // Each list follows the insert's column order after seqno: FieldName, FieldType, LEN,
    // smalltype, BigType, CheckItems, Type. 跳过 carries Type 1, and 性别's items have blanks around
    // the separators.
    const QVariantList fields[] = {
        {"金额A", "金额", 0, "小写拆分", "合并+拆分", "", 0},
        {"金额B", "金额", 0, "", "大写拆分2", "", 0},
        {"金额C", "金额", 0, "", "", "", 0},
        {"跳过", "金额", 0, "小写拆分", "大写合并", "", 1},
        {"日期A", "日期", 0, "小写拆分", "大写拆分", "", 0},
        {"日期B", "日期", 0, "", "大写合并", "", 0},
        {"日期C", "日期", 0, "", "合并+拆分", "", 0},
        {"密码", "拆分字符串", 6, "", "", "", 0},
        {"性别", "复选框", 2, "", "", "男 ; 女 ; 其他", 0},
    };
    // Pre-increment gives seqno 1 to 9 in the order listed.
    int seq = 0;
    for (QVariantList field : fields) {
        field.prepend(++seq);
        ExecTmpQuery(CurAdo, "insert into p_TableFields (RefNo, seqno, FieldName, FieldType, LEN, smalltype, BigType, CheckItems, Type) "
                             "values ('900', ?, ?, ?, ?, ?, ?, ?, ?)", field);
    }
    // The tests address columns such as 金额A_小写元 and 性别_男, so the built table must hold the derived
    // columns of these definitions.
    const BillTableResult built = BuildBillTable(CurAdo, kTable, false);
    QVERIFY2(built.outcome == BillTableOutcome::Done, qPrintable(built.error));
}
} // namespace

// The derived columns follow their field as a bill form's changes would make them.
class TestBillFieldFill : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<DataSet> m_bill;

    // The lambda captures table by value and runs TableFieldChange on every field change, so
    // derived columns are already filled when set() returns. The appended row is the only one the
    // tests set and post.
    void openBill(const QString &table)
    {
        m_bill = std::make_unique<DataSet>();
        m_bill->setSql(QStringLiteral("select * from \"%1\"").arg(table));
        m_bill->open();
        connect(m_bill.get(), &DataSet::fieldChanged, this, [this, table](DataField *field) { TableFieldChange(*m_bill, table, field); });
        QVERIFY(m_bill->append());
    }
    void set(const QString &field, const QVariant &value) { m_bill->fieldByName(field)->setValue(value); }
    QVariant at(const QString &field) const { return m_bill->fieldByName(field)->value(); }
    QString text(const QString &field) const { return m_bill->fieldByName(field)->asString(); }
    // The posted row's column, read by the sqlite3 shell.
    QString stored(const QString &table, const QString &column) const
    {
        // Joins the column over all rows with '|'; a test table holds just the one posted row, so
        // the result is that row's text.
        return SqliteShellRows(m_folder->databasePath(), QStringLiteral("select \"%1\" from \"%2\"").arg(column, table)).join('|');
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        m_folder->openDatabase();
        // Set before any change; afterAFailingFillTheNextChangeStillFills reads it back as true
        // after fills that threw.
        FieldChange = true;
        defineTestTable();
        openBill(kTable);
    }
    void cleanup()
    {
        m_bill.reset();
        m_folder.reset();
    }

    // One row per place of MONEY_FIELDNAME_CH, lowest first. For 1234.50 the figures read 0 fen, 5
    // jiao, 4 yuan, then 3, 2, 1, with ￥ just above the top digit and blanks beyond it. The
    // capitals put 零 in every place past the number. 金额B is checked only in its first 8 places.
    void amountWithEveryOption_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("expected");
        const QStringList figures{"0", "5", "4", "3", "2", "1", "￥", "", "", "", "", ""};
        const QStringList capitals{"零", "伍", "肆", "叁", "贰", "壹", "零", "零", "零", "零", "零", "零"};
        for (int pos = 0; pos < 12; ++pos) {
            const QString place = MONEY_FIELDNAME_CH[pos];
            QTest::addRow("small %s", qPrintable(place)) << "金额A_小写" + place << figures[pos];
            QTest::addRow("capital %s", qPrintable(place)) << "金额A_大写" + place << capitals[pos];
            if (pos < 8)
                QTest::addRow("short capital %s", qPrintable(place)) << "金额B_大写" + place << capitals[pos];
        }
        QTest::newRow("whole capital") << "金额A_金额大写" << "壹仟贰佰叁拾肆元伍角";
        // The stored amount drops the trailing zero of the text "1234.50".
        QTest::newRow("amount itself") << "金额A" << "1234.5";
    }
    // Both amounts are set as text, so the fill has to work from a string value.
    void amountWithEveryOption()
    {
        QFETCH(QString, column);
        QFETCH(QString, expected);
        set("金额A", "1234.50");
        set("金额B", "1234.50");
        QVERIFY(m_bill->post());
        QCOMPARE(stored(kTable, column), expected);
    }

    // Zero still has one figure: 0 in the fen place, ￥ just above it and blanks higher up. Every
    // capital place reads 零 while the whole capital stays empty. Setting 7 first makes the clear a
    // change from a filled value, and the clear empties every place instead.
    void zeroAndEmptyAmounts()
    {
        set("金额A", 0);
        QCOMPARE(text("金额A_金额大写"), "");
        QCOMPARE(text("金额A_大写分"), "零");
        QCOMPARE(text("金额A_大写十亿位"), "零");
        QCOMPARE(text("金额A_小写分"), "0");
        QCOMPARE(text("金额A_小写角"), "￥");
        QCOMPARE(text("金额A_小写元"), "");
        set("金额A", 7);
        m_bill->fieldByName("金额A")->clear();  // no amount: no figures and no capitals either
        for (const QString &place : MONEY_FIELDNAME_CH) {
            QCOMPARE(text("金额A_小写" + place), "");
            QCOMPARE(text("金额A_大写" + place), "");
        }
        QCOMPARE(text("金额A_金额大写"), "");
    }

    // A key changes a few of an amount's texts: only those are written (and told) again, a text
    // going back to what it was included, and the row stores every text right.
    void onlyTextsThatChangeAreWrittenAgain()
    {
        set("金额A", "1234.50");
        // Connected after the first set, so told only sees the two changes in the loop.
        QStringList told;
        connect(m_bill.get(), &DataSet::fieldChanged, this, [&told](DataField *field) { told.append(field->name()); });
        // Going from 1234.50 to 1235.50 changes just the yuan digit, so besides the amount only
        // the yuan figure, the yuan capital and the whole capital change. The way back changes the
        // same four. The list is in code-point order to match told.sort().
        const QStringList changing{"金额A", "金额A_大写元", "金额A_小写元", "金额A_金额大写"};
        for (const char *amount : {"1235.50", "1234.50"}) {
            told.clear();
            set("金额A", amount);
            told.sort();
            QCOMPARE(told, changing);
        }
        // The posted row holds the values of the final 1234.50, written back after the excursion
        // to 1235.50.
        QVERIFY(m_bill->post());
        QCOMPARE(stored(kTable, "金额A_小写元"), "4");
        QCOMPARE(stored(kTable, "金额A_大写元"), "肆");
        QCOMPARE(stored(kTable, "金额A_小写千位"), "1");
        QCOMPARE(stored(kTable, "金额A_金额大写"), "壹仟贰佰叁拾肆元伍角");
    }

    // One fill serves a set opened again on other columns: a derived column gone is missed
    // (the set's error), and back it is written again.
    void oneFillAcrossOpeningsOfTheSet()
    {
        // The fill reads the definitions once; the same object then serves three openings of bill.
        // The middle select lacks the split columns, so setting 金额A throws CorvaneError. The last
        // opening of all columns fills again: 3 gives 叁 and 叁元整. cancel drops each appended row
        // before the next opening.
        const BillFieldFill fill(CurAdo, kTable);
        DataSet bill;
        connect(&bill, &DataSet::fieldChanged, this, [&](DataField *field) { fill.fieldChanged(bill, field); });
        const QString all = QStringLiteral("select * from \"%1\"").arg(kTable);
        for (const QString &sql : {all, QStringLiteral("select id, 金额A, 金额A_金额大写 from \"%1\"").arg(kTable), all}) {
            bill.close();
            bill.setSql(sql);
            bill.open();
            QVERIFY(bill.append());
            if (sql != all) {
                QVERIFY_THROWS_EXCEPTION(CorvaneError, bill.fieldByName(QStringLiteral("金额A"))->setValue(3));
            } else {
                bill.fieldByName(QStringLiteral("金额A"))->setValue(3);
                QCOMPARE(bill.fieldByName(QStringLiteral("金额A_大写元"))->asString(), QStringLiteral("叁"));
                QCOMPARE(bill.fieldByName(QStringLiteral("金额A_金额大写"))->asString(), QStringLiteral("叁元整"));
            }
            bill.cancel();
        }
    }

    void fieldsWithoutFillStayUntouched()
    {
        set("跳过", 12);     // Type 1: no derived columns are filled
        set("金额C", 12);    // no options, no derived columns
        set("日期C", QDate(2024, 3, 5));
        // Only 跳过's columns are checked here; the sets of 金额C and 日期C pass as long as they raise
        // nothing.
        QVERIFY(at("跳过_小写元").isNull());
        QVERIFY(at("跳过_金额大写").isNull());
    }

    // A definition is found whatever the letter case of its name and the blanks around it, and
    // of two definitions of one name the first counts.
    void definitionFoundInAnyLetterCaseTheFirstCounts()
    {
        // The fill is built from definitions given in code, not from the database. " 金额a " matches
        // 金额A after trimming and case folding, and being first, its BigType 大写合并 alone applies. So
        // 12 fills just 壹拾贰元整 and the split places stay null, though the second definition asks
        // for them.
        const BillFieldFill fill(kTable, {{QStringLiteral(" 金额a "), QStringLiteral("金额"), 0, 0, QString(), QStringLiteral("大写合并"), QString()},
                                          {QStringLiteral("金额A"), QStringLiteral("金额"), 0, 0, QStringLiteral("小写拆分"),
                                           QStringLiteral("合并+拆分"), QString()}});
        DataSet bill;
        bill.setSql(QStringLiteral("select * from \"%1\"").arg(kTable));
        bill.open();
        connect(&bill, &DataSet::fieldChanged, this, [&](DataField *field) { fill.fieldChanged(bill, field); });
        QVERIFY(bill.append());
        bill.fieldByName(QStringLiteral("金额A"))->setValue(12);
        QCOMPARE(bill.fieldByName(QStringLiteral("金额A_金额大写"))->asString(), QStringLiteral("壹拾贰元整"));
        QVERIFY(bill.fieldByName(QStringLiteral("金额A_小写元"))->isNull());
        QVERIFY(bill.fieldByName(QStringLiteral("金额A_大写元"))->isNull());
        bill.cancel();
    }

    // 𠀀 lies outside the Basic Multilingual Plane and takes two UTF-16 units in a QString, yet
    // fills one column. The split is by character, giving six characters for LEN 6. A later
    // one-character value empties columns 2 to 6.
    void splitStringByCharacters()
    {
        set("密码", "中文ab𠀀x");
        const QStringList expected{"中", "文", "a", "b", "𠀀", "x"};
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(text(SplitCharColumn("密码", i)), expected[i - 1]);
        set("密码", "好");
        QCOMPARE(text("密码_1"), "好");
        QCOMPARE(text("密码_2"), "");
        QCOMPARE(text("密码_6"), "");
    }

    // value is a 0-based item index. Only a number from 0 to 2 ticks an item; empty text,
    // non-numbers and 3 tick none.
    void checkItems_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("ticks");
        QTest::newRow("second") << "1" << ",√,";
        QTest::newRow("first") << "0" << "√,,";
        QTest::newRow("empty") << "" << ",,";
        QTest::newRow("not a number") << "女" << ",,";
        QTest::newRow("beyond the items") << "3" << ",,";
    }
    void checkItems()
    {
        QFETCH(QString, value);
        QFETCH(QString, ticks);
        set("性别", "2");
        set("性别", value);
        QCOMPARE(QStringList({text("性别_男"), text("性别_女"), text("性别_其他")}).join(','), ticks);
    }

    void dateWithEveryOption()
    {
        set("日期A", QDate(2024, 3, 5));
        set("日期B", QDate(2024, 10, 20));
        // Split parts are zero-padded to two digits and turned into capitals digit by digit, so 03
        // becomes 零叁. 大写合并 keeps Arabic digits around 年, 月 and 日.
        const std::pair<const char *, const char *> expected[] = {
            {"日期A_小写年", "2024"}, {"日期A_小写月", "03"},   {"日期A_小写日", "05"},
            {"日期A_大写年", "贰零贰肆"}, {"日期A_大写月", "零叁"}, {"日期A_大写日", "零伍"},
            {"日期B_大写日期", "2024年10月20日"}};
        for (const auto &[column, value] : expected)
            QCOMPARE(text(column), QString::fromUtf8(value));

        // Clearing the dates empties every split and merged part, as clearing an amount does.
        m_bill->fieldByName("日期A")->clear();
        m_bill->fieldByName("日期B")->clear();
        for (const QString &part : DATE_FIELDNAME_CH) {
            QCOMPARE(text("日期A_小写" + part), "");
            QCOMPARE(text("日期A_大写" + part), "");
        }
        QCOMPARE(text("日期B_大写日期"), "");
    }

    void afterAFailingFillTheNextChangeStillFills()
    {
        set("金额A", "1234.50");
        // Out of range: the old capitals must not stay beside the new figure.
        QVERIFY_THROWS_EXCEPTION(AmountRangeError, set("金额A", "10000000000000"));
        // The amount keeps the out-of-range text although the fill threw, while every derived
        // column is emptied.
        QCOMPARE(text("金额A"), "10000000000000");
        QCOMPARE(text("金额A_金额大写"), "");
        QCOMPARE(text("金额A_小写千位"), "");
        QCOMPARE(text("金额A_大写千位"), "");
        QVERIFY(FieldChange);
        set("金额A", 5);
        QCOMPARE(text("金额A_金额大写"), "伍元整");

        // A check item added to the definition without updating the table: the column is missing.
        ExecTmpQuery(CurAdo, "update p_TableFields set CheckItems = '男;女;未知列' where FieldName = '性别'");
        QVERIFY_THROWS_EXCEPTION(CorvaneError, set("性别", "1"));
        QVERIFY(FieldChange);
        set("金额A", 6);
        QCOMPARE(text("金额A_金额大写"), "陆元整");
    }

    void cashSlipChain()
    {
        // Reopens on the cash slip table, whose count, amount and total columns form the chain
        // that set() drives.
        openBill("现金缴款单");
        set("数量100", 3);
        // A count of 3 in 数量100 makes 金额100 300, and that flows into the total and its capitals.
        QCOMPARE(text("金额100"), "300");
        QCOMPARE(text("金额"), "300");
        QCOMPARE(text("金额_金额大写"), "叁佰元整");
        set("数量1分", 7);
        set("辅币", "0.2");
        QVERIFY(m_bill->post());
        QCOMPARE(stored("现金缴款单", "金额1分"), "0.07");
        // 300 + 0.07 + 0.2 = 300.27, the fen capital coming from the 7 coins of 1 fen.
        QCOMPARE(stored("现金缴款单", "金额"), "300.27");
        QCOMPARE(stored("现金缴款单", "金额_金额大写"), "叁佰元贰角柒分");
        QCOMPARE(stored("现金缴款单", "金额_小写分"), "7");
        // Currency counts in ten-thousandths: 300.27 × 10000 = 3002700.
        QCOMPARE(SumCashAmounts(*m_bill), Currency::fromUnits(3002700));
    }

    void cashColumnsByKind()
    {
        // The second argument selects a group of cash columns. A name outside that group gives -1,
        // as 其他 does with 0 and 数量1分 does with 2.
        QCOMPARE(FindCashFieldIndex("数量1000", 0), 0);
        QCOMPARE(FindCashFieldIndex("数量1分", 0), 14);
        QCOMPARE(FindCashFieldIndex("其他", 1), 19);
        QCOMPARE(FindCashFieldIndex("其他", 0), -1);
        QCOMPARE(FindCashFieldIndex("数量1分", 2), -1);
        // A field of a table other than the cash slip gets false back.
        QVERIFY(!CashSlipFieldChange(*m_bill, kTable, m_bill->fieldByName("金额A")));
    }
};

QTEST_MAIN(TestBillFieldFill)
#include "tst_billfieldfill.moc"
