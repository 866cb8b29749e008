/*
 * Drives data-aware controls the way a user would over a small SQLite table, and checks what the
 * controls show, what reaches the data set and what lands in the database file. Each test gets a
 * fresh program folder, table, DataSet and DataSource from init. It adds widgets to a window with
 * a vertical layout and binds each one through a link object naming a field. It then opens the set
 * and shows the window. The before-edit hook refuses edits on the second row, whose flag is 1, and
 * several tests use this to check vetoed input. cleanup destroys the window first and the folder
 * last.
 */
#include "SqliteShell.h"
#include "TestProgramFolder.h"

#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/dataset/DataSetTableModel.h"
#include "core/dataset/DataSource.h"
#include "core/db/AdoFunc.h"
#include "core/globals/PubDm.h"
#include "gui/dataaware/CheckBoxLink.h"
#include "gui/dataaware/ComboBoxLink.h"
#include "gui/dataaware/DataGridLink.h"
#include "gui/dataaware/DateEditLink.h"
#include "gui/dataaware/LabelLink.h"
#include "gui/dataaware/LineEditLink.h"
#include "gui/dataaware/NullableDateEdit.h"
#include "gui/dataaware/PlainTextEditLink.h"
#include "gui/dataaware/RadioGroupLink.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

// Bound controls driven like a user would.
class TestDataAware : public QObject
{
    Q_OBJECT

private:
    // Built by init in this order and reset by cleanup in reverse, so the window and its controls
    // go before the source, the set and the folder.
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<DataSet> m_set;
    std::unique_ptr<DataSource> m_source;
    std::unique_ptr<QWidget> m_window;

    DataField *f(const QString &name) const { return m_set->fieldByName(name); }
    // Reads the database file through SqliteShellRows rather than through the set, joining rows
    // with newlines, so a check sees what was actually written.
    QString stored(const QString &sql) const { return SqliteShellRows(m_folder->databasePath(), sql).join(u'\n'); }

    // Creates a W parented to the window and appends it to the window's layout; layout() is used
    // without a check, so init must have installed the QVBoxLayout first.
    template <typename W>
    W *add()
    {
        auto *widget = new W(m_window.get());
        m_window->layout()->addWidget(widget);
        return widget;
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        m_folder->openDatabase();
        // One column of each kind a link needs: text, money, datetime, memo, bit, char and int;
        // flag is what the before-edit hook reads.
        ExecTmpQuery(CurAdo, QStringLiteral("create table b (id integer primary key autoincrement, name varchar(20), amount money, "
                                            "paid datetime, memo text, kind varchar(10), ok bit, pick char(1), flag int)"));
        // Row 1 (flag -1) can be edited and row 2 (flag 1) cannot; row 2 also has a NULL paid date
        // and a pick of '9', which matches no radio button id.
        ExecTmpQuery(CurAdo, QStringLiteral("insert into b (name, amount, paid, kind, ok, pick, flag) values "
                                            "('first', 12.5, '2024-01-02', '甲', 1, '1', -1), ('second', 3, NULL, '乙', 0, '9', 1)"));
        m_set = std::make_unique<DataSet>();
        m_set->setSql(QStringLiteral("select * from b order by id"));
        // An audited row (flag 1) refuses edits.
        m_set->setBeforeEdit([](DataSet &set) { return set.fieldByName(QStringLiteral("flag"))->asInteger() != 1; });
        m_source = std::make_unique<DataSource>(m_set.get());
        m_window = std::make_unique<QWidget>();
        // The layout belongs to the window; add() relies on it.
        new QVBoxLayout(m_window.get());
    }
    void cleanup()
    {
        m_window.reset();
        m_source.reset();
        m_set.reset();
        m_folder.reset();
    }

    void typingIntoALineEditEditsTheSet()
    {
        auto *edit = add<QLineEdit>();
        auto *amount = add<QLineEdit>();
        // Field names match without regard to letter case, so "NAME" binds to column name.
        new LineEditLink(edit, m_source.get(), QStringLiteral("NAME"));
        new LineEditLink(amount, m_source.get(), QStringLiteral("amount"));
        // The links exist before the set opens; the first row's values reach the controls when it
        // opens.
        m_set->open();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QCOMPARE(edit->text(), QStringLiteral("first"));
        QCOMPARE(amount->text(), QStringLiteral("12.50"));  // display text while not focused

        edit->setFocus();
        edit->selectAll();
        // Each keystroke puts the set into Edit and writes the field at once, without waiting for
        // focus to leave; the apostrophe goes through as plain text.
        QTest::keyClicks(edit, QStringLiteral("O'Neil"));
        QCOMPARE(m_set->state(), DataSet::State::Edit);
        QCOMPARE(f(QStringLiteral("name"))->asString(), QStringLiteral("O'Neil"));

        amount->setFocus();
        QCOMPARE(amount->text(), QStringLiteral("12.5"));  // the plain value while typing
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("-7.25"));
        // Compared with a parsed Currency, so the field holds the money value -7.25, not the typed
        // string.
        QCOMPARE(f(QStringLiteral("amount"))->asCurrency(), *Currency::parse(QStringLiteral("-7.25")));
        QVERIFY(m_set->post());
        // Read back from the file after post: the apostrophe is stored as is and the amount as
        // -7.25.
        QCOMPARE(stored(QStringLiteral("select name || '|' || amount from b where id = 1")), QStringLiteral("O'Neil|-7.25"));

        m_set->next();
        QCOMPARE(edit->text(), QStringLiteral("second"));  // follows the scroll
    }

    void vetoedEditRestoresTheText()
    {
        auto *edit = add<QLineEdit>();
        auto *memo = add<QPlainTextEdit>();
        new LineEditLink(edit, m_source.get(), QStringLiteral("name"));
        new PlainTextEditLink(memo, m_source.get(), QStringLiteral("memo"));
        m_set->open();
        // last() moves to row 2, where the before-edit hook returns false.
        m_set->last();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        edit->setFocus();
        // The keystroke is refused: the edit shows the field's value again and the set stays in
        // Browse.
        QTest::keyClicks(edit, QStringLiteral("x"));
        QCOMPARE(edit->text(), QStringLiteral("second"));
        QCOMPARE(m_set->state(), DataSet::State::Browse);
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("note"));
        // The plain-text edit is put back in the same way, here to empty because memo is NULL in
        // row 2.
        QCOMPARE(memo->toPlainText(), QString());

        // On row 1 the hook allows edits, so the same kind of typing lands in the field; memo
        // still has focus.
        m_set->first();
        QTest::keyClicks(memo, QStringLiteral("line"));
        QCOMPARE(f(QStringLiteral("memo"))->asString(), QStringLiteral("line"));
    }

    void emptiedDateEditStoresNull()
    {
        auto *date = add<NullableDateEdit>();
        new DateEditLink(date, m_source.get(), QStringLiteral("paid"));
        m_set->open();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // NullableDateEdit shows row 1's stored date.
        QCOMPARE(date->dateOrNull(), QDate(2024, 1, 2));
        date->setFocus();
        date->setSelectedSection(QDateTimeEdit::YearSection);
        // Delete on the selected section empties the whole control, starts editing and sets the
        // field to NULL; after post, quote() reads the bare word NULL from the file.
        QTest::keyClick(date, Qt::Key_Delete);
        QVERIFY(date->isNull());
        QVERIFY(m_set->isEditing());
        QVERIFY(f(QStringLiteral("paid"))->isNull());
        QVERIFY(m_set->post());
        QCOMPARE(stored(QStringLiteral("select quote(paid) from b where id = 1")), QStringLiteral("NULL"));

        QTest::keyClick(date, Qt::Key_Up);  // stepping from empty starts a date
        QVERIFY(!f(QStringLiteral("paid"))->isNull());
        // Cancel drops the unposted date, and the control returns to the posted NULL.
        m_set->cancel();
        QVERIFY(date->isNull());
    }

    void choiceControlsWriteTheirValues()
    {
        auto *kind = add<QComboBox>();
        // The items hold the same text as the stored values; row 1's kind is the first item.
        kind->addItems({QStringLiteral("甲"), QStringLiteral("乙")});
        auto *city = add<QComboBox>();
        // An editable combo with no items binds the text typed into its line edit.
        city->setEditable(true);
        auto *ok = add<QCheckBox>();
        auto *group = new QButtonGroup(m_window.get());
        // The button ids 0 to 2 are what the radio link compares with pick: row 1 holds '1', so
        // button 1 is checked.
        for (int i = 0; i < 3; ++i)
            group->addButton(add<QRadioButton>(), i);
        auto *label = add<QLabel>();
        new ComboBoxLink(kind, m_source.get(), QStringLiteral("kind"));
        new ComboBoxLink(city, m_source.get(), QStringLiteral("name"));
        new CheckBoxLink(ok, m_source.get(), QStringLiteral("ok"));
        new RadioGroupLink(group, m_source.get(), QStringLiteral("pick"));
        // A label link only displays; amount 12.5 shows as 12.50.
        new LabelLink(label, m_source.get(), QStringLiteral("amount"));
        m_set->open();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QCOMPARE(kind->currentText(), QStringLiteral("甲"));
        QVERIFY(ok->isChecked());
        QVERIFY(group->button(1)->isChecked());
        QCOMPARE(label->text(), QStringLiteral("12.50"));

        // setCurrentIndex does not emit textActivated, so the test emits it itself, as a user's
        // pick would.
        kind->setCurrentIndex(1);
        Q_EMIT kind->textActivated(kind->currentText());
        // The click turns ok from 1 to 0, and button 2 writes pick '2'.
        ok->click();
        group->button(2)->click();
        city->setFocus();
        city->lineEdit()->selectAll();
        QTest::keyClicks(city->lineEdit(), QStringLiteral("Shanghai"));
        QVERIFY(m_set->post());
        // The concatenation reads kind, name, ok and pick: the second item, the typed city, 0 and
        // 2.
        QCOMPARE(stored(QStringLiteral("select kind || name || ok || pick from b where id = 1")), QStringLiteral("乙Shanghai02"));

        m_set->next();  // a value that names no option selects none
        QCOMPARE(group->checkedButton(), nullptr);
        ok->click();  // audited: refused, shown as before
        QVERIFY(!ok->isChecked());
        QCOMPARE(m_set->state(), DataSet::State::Browse);
    }

    void browseReadOnlyAndMissingFields()
    {
        auto *edit = add<QLineEdit>();
        auto *missing = add<QLineEdit>();
        new LineEditLink(edit, m_source.get(), QStringLiteral("name"));
        new LineEditLink(missing, m_source.get(), QStringLiteral("no_such_column"));
        // With browse read-only on, every bound control is read-only while the set browses.
        m_source->setBrowseReadOnly(true);
        m_set->open();
        QVERIFY(edit->isReadOnly());
        QVERIFY(missing->isReadOnly());
        // Entering Edit unlocks the control whose field exists; the link whose field the set lacks
        // stays read-only in both states.
        QVERIFY(m_set->edit());
        QVERIFY(!edit->isReadOnly());
        QVERIFY(missing->isReadOnly());
    }

    // A write refreshes the controls of its field (in any letter case) and leaves the others
    // as they are; a change of row refreshes them all. A link that is gone is not told.
    void aWriteRefreshesTheControlsOfItsFieldOnly()
    {
        auto *name = add<QLabel>();
        auto *nameAgain = add<QLineEdit>();
        auto *amount = add<QLabel>();
        auto *gone = add<QLabel>();
        new LabelLink(name, m_source.get(), QStringLiteral("name"));
        // The leading space and the upper case still find column name, so two controls share one
        // field.
        new LineEditLink(nameAgain, m_source.get(), QStringLiteral(" NAME"));
        new LabelLink(amount, m_source.get(), QStringLiteral("amount"));
        // This label is deleted after open while its link is still bound to name, the field
        // written below.
        new LabelLink(gone, m_source.get(), QStringLiteral("name"));
        QStringList told;
        // Records each dataChanged: the field's name for a field write, or "row" when the signal
        // carries null, as it does for a change of row.
        connect(m_source.get(), &DataSource::dataChanged, this, [&](DataField *field) {
            told.append(field ? field->name() : QStringLiteral("row"));
            // The controls show the change before the screen hears of it.
            QCOMPARE(name->text(), f(QStringLiteral("name"))->asString());
        });
        m_set->open();
        delete gone;

        QVERIFY(m_set->edit());
        // Each control is set to "stale" by hand, so a refresh shows as a change back to the
        // field's value.
        for (QLabel *label : {name, amount})
            label->setText(QStringLiteral("stale"));
        nameAgain->setText(QStringLiteral("stale"));
        // Written through a third spelling of the name: both name controls refresh, and amount
        // keeps "stale".
        f(QStringLiteral("Name"))->setValue(QStringLiteral("third"));
        QCOMPARE(name->text(), QStringLiteral("third"));
        QCOMPARE(nameAgain->text(), QStringLiteral("third"));
        QCOMPARE(amount->text(), QStringLiteral("stale"));
        QCOMPARE(told.last(), QStringLiteral("name"));

        QVERIFY(m_set->post());
        // Moving to another row refreshes every control; amount 3 now shows as 3.00.
        m_set->next();
        QCOMPARE(name->text(), QStringLiteral("second"));
        QCOMPARE(amount->text(), QStringLiteral("3.00"));
        QCOMPARE(told.last(), QStringLiteral("row"));
    }

    // A link finds its field again whenever the set is opened on other columns: gone, back as
    // a new field, and written through.
    void aLinkFollowsItsFieldAcrossOpenings()
    {
        auto *name = add<QLabel>();
        new LabelLink(name, m_source.get(), QStringLiteral("name"));
        m_set->open();
        QCOMPARE(name->text(), QStringLiteral("first"));
        m_set->close();
        // This query has no name column, so the label is cleared rather than left showing "first".
        m_set->setSql(QStringLiteral("select id, amount, flag from b order by id"));
        m_set->open();
        QCOMPARE(name->text(), QString());
        m_set->close();
        // name comes back as a field of the new opening; the link binds to it, shows row 1 again
        // and follows the write below.
        m_set->setSql(QStringLiteral("select id, name, flag from b order by id"));
        m_set->open();
        QCOMPARE(name->text(), QStringLiteral("first"));
        QVERIFY(m_set->edit());
        f(QStringLiteral("name"))->setValue(QStringLiteral("third"));
        QCOMPARE(name->text(), QStringLiteral("third"));
    }

    void gridFollowsAndEditsTheSet()
    {
        auto *view = add<QTableView>();
        // The grid link binds to the set itself, not to the DataSource, and provides a
        // DataSetTableModel.
        auto *link = new DataGridLink(view, m_set.get());
        m_set->open();
        // Hiding id removes its model column, and the display label becomes the header, so model
        // column 0 is now name.
        f(QStringLiteral("id"))->setVisible(false);
        f(QStringLiteral("name"))->setDisplayLabel(QStringLiteral("名称"));
        DataSetTableModel *model = link->model();
        QCOMPARE(model->columnCount(), m_set->fieldCount() - 1);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("名称"));
        // columnOf maps a field to its model column, since hidden fields shift the indices.
        const int amountColumn = model->columnOf(f(QStringLiteral("amount")));
        QCOMPARE(model->index(1, amountColumn).data().toString(), QStringLiteral("3.00"));

        m_set->last();
        QCOMPARE(view->currentIndex().row(), 1);
        view->setCurrentIndex(model->index(0, 0));
        // recNo counts from 1: view row 0 is record 1.
        QCOMPARE(m_set->recNo(), 1);

        // setData parses text into the money field and starts editing; text that does not parse is
        // refused and leaves 8.125 in place.
        QVERIFY(model->setData(model->index(0, amountColumn), QStringLiteral("8.125")));
        QVERIFY(!model->setData(model->index(0, amountColumn), QStringLiteral("abc")));
        QVERIFY(m_set->post());
        // The stored amount keeps all three decimals, not the two a display shows.
        QCOMPARE(stored(QStringLiteral("select amount from b where id = 1")), QStringLiteral("8.125"));
        QVERIFY(!model->setData(model->index(1, 0), QStringLiteral("audited")));  // refused by the before-edit check

        // The appended row appears as model row 2 and becomes current; cancel removes it again.
        QVERIFY(m_set->append());
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(view->currentIndex().row(), 2);
        m_set->cancel();
        QCOMPARE(model->rowCount(), 2);
    }
};

QTEST_MAIN(TestDataAware)
#include "tst_dataaware.moc"
