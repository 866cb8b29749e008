/*
 * Checks the widget through a real form: keys sent to the edit, the signals it emits, which events
 * reach the parent form, clicks, the blinking cursor timer, and the painted pixels. Each test
 * builds a Fixture or a bare edit. Keys come from QTest, and results are read back through Value,
 * CursorCell, signal spies and the form's recorded events. screenAndPrintAgree compares the
 * widget's own painting, pixel for pixel, with DrawCurrencyFrame drawing the same amount.
 */
#include "helpers/CellInk.h"
#include "helpers/KeyRecordingForm.h"
#include "tav/DrawCurrencyFrame.h"
#include "tav/TtavCurrencyEdit.h"
#include "tav/TtavCurrencyLabel.h"

#include "tav/TavCellContent.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

struct Fixture
{
    // The members initialise in order, so the form exists before the edit is parented to it, and
    // before other is read from it.
    KeyRecordingForm form;
    TtavCurrencyEdit *edit = new TtavCurrencyEdit(&form);
    QWidget *other = form.other;

    Fixture()
    {
        edit->move(10, 10);
        // The form must be shown and active for focus and key events to work.
        QVERIFY(form.showActive());
    }
    void focus()
    {
        // A tab reason, not a mouse reason, so the edit does not take its next click as the
        // focusing one.
        edit->setFocus(Qt::TabFocusReason);
        QVERIFY(edit->hasFocus());
    }
    // x of the middle of a cell's column in the edit.
    int CellX(int cell) const
    {
        const auto g = edit->Geometry();
        // Adds the contents left, because the geometry counts from the contents rect, not the
        // widget edge.
        return edit->contentsRect().left() + g.ColumnLeft(cell) + g.CellWidth() / 2;
    }
};

} // namespace

class TestCurrencyEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults()
    {
        TtavCurrencyEdit edit;
        // The size hint, since no width is fixed by default.
        QCOMPARE(edit.size(), QSize(121, 25));
        QCOMPARE(edit.focusPolicy(), Qt::StrongFocus);
        QCOMPARE(edit.DigitalNumber(), 10);
        QCOMPARE(edit.DecimalNumber(), 2);
        QCOMPARE(edit.MaxLength(), 18);
        QCOMPARE(edit.CurrencySymbol(), QString(QChar(0xFFE5)));
        QCOMPARE(edit.FocusedColor(), QColor(255, 255, 0));
        QCOMPARE(edit.NegativeColor(), QColor(255, 0, 0));
        QCOMPARE(edit.GridLineColor(), QColor(192, 192, 192));
        QCOMPARE(edit.DecimalSeparatorColor(), QColor(255, 0, 0));
        QCOMPARE(edit.KilobitSeparatorColor(), QColor(0, 0, 0));
        QVERIFY(edit.ZeroEmpty() && edit.ShowNegativeSign() && !edit.ShowNegativeColor() && edit.Ctl3D());
        QVERIFY(!edit.ReadOnly() && !edit.MoveOutAllowed() && !edit.CurrencySymbolAligned());
        QCOMPARE(edit.contentsMargins(), QMargins(2, 2, 2, 2));
        // The units cell: 10 cells minus 2 decimals minus 1.
        QCOMPARE(edit.CursorCell(), 7);
        QCOMPARE(double(edit.Value()), 0.0);
        edit.SetCtl3D(false);
        // The default single border is 2 pixels with Ctl3D and 1 without; None gives 0.
        QCOMPARE(edit.contentsMargins(), QMargins(1, 1, 1, 1));
        edit.SetBorderStyle(TavBorderStyle::None);
        QCOMPARE(edit.contentsMargins(), QMargins(0, 0, 0, 0));
    }

    void fixedCellWidthSetsTheWidth()
    {
        TtavCurrencyEdit edit;
        edit.SetCellWidth(12);
        // 10 cells of 12 pixels, 9 grid lines of 1 pixel, and a 2-pixel border each side.
        QCOMPARE(edit.width(), 12 * 10 + 9 + 4);
        edit.SetGridLineWidth(2);
        QCOMPARE(edit.width(), 12 * 10 + 18 + 4);
        // Back to automatic cells: the width is no longer fixed, so resize takes effect.
        edit.SetCellWidth(-1);
        edit.resize(200, 25);
        QCOMPARE(edit.width(), 200);
    }

    void typingAndEvents()
    {
        Fixture f;
        f.edit->SetValue(0);
        f.focus();
        QSignalSpy before(f.edit, &TtavCustomCurrencyEdit::OnBeforeChange);
        QSignalSpy changed(f.edit, &TtavCustomCurrencyEdit::OnChange);
        QTest::keyClicks(f.edit, QStringLiteral("123"));
        QCOMPARE(double(f.edit->Value()), 123.0);
        // One OnBeforeChange for the whole run of edits, but one OnChange per digit.
        QCOMPARE(before.count(), 1);
        QCOMPARE(changed.count(), 3);
        QTest::keyClick(f.edit, Qt::Key_Period);
        QTest::keyClick(f.edit, Qt::Key_4);
        QCOMPARE(double(f.edit->Value()), 123.4);
        // The point key moves to the first decimal, cell 8, and typing 4 there moves on to cell 9.
        QCOMPARE(f.edit->CursorCell(), 9);
        QTest::keyClick(f.edit, Qt::Key_Minus);
        QCOMPARE(double(f.edit->Value()), -123.4);
        // Shift with = is the plus key, which makes the amount positive again.
        QTest::keyClick(f.edit, Qt::Key_Equal, Qt::ShiftModifier);
        QCOMPARE(double(f.edit->Value()), 123.4);
        QTest::keyClick(f.edit, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(double(f.edit->Value()), 0.0);
        // Still modified since the first digit, so clearing fires no second OnBeforeChange.
        QCOMPARE(before.count(), 1);
        // SetValue clears Modified, so the next edit starts a new run and fires OnBeforeChange
        // again.
        f.edit->SetValue(8);
        QTest::keyClick(f.edit, Qt::Key_Backspace);
        QCOMPARE(before.count(), 2);
        // Undo goes back to the value the run started from.
        f.edit->UnDo();
        QCOMPARE(double(f.edit->Value()), 8.0);
    }

    // Ctrl+V takes an amount with thousands commas; a paste or a digit the box cannot hold is
    // refused with its reason, the amount staying as it was.
    void pasteAndRefusals()
    {
        Fixture f;
        f.edit->SetValue(0);
        f.focus();
        QSignalSpy refused(f.edit, &TtavCustomCurrencyEdit::OnRefused);
        // Formatting to two decimals makes the comparison free of long double rounding noise.
        const auto amount = [&] { return TavCellContent::Format(f.edit->Value(), 2); };
        QGuiApplication::clipboard()->setText(QStringLiteral("1,234.56"));
        QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(amount(), QStringLiteral("1234.56"));
        QGuiApplication::clipboard()->setText(QStringLiteral("1234.56"));
        f.edit->SetValue(0);
        // Shift+Insert is also a paste shortcut; keyPressEvent finds it through
        // QKeySequence::Paste.
        QTest::keyClick(f.edit, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(amount(), QStringLiteral("1234.56"));
        QCOMPARE(refused.count(), 0);

        QGuiApplication::clipboard()->setText(QStringLiteral("12.349"));
        QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
        // A refused paste leaves the previous amount untouched.
        QCOMPARE(amount(), QStringLiteral("1234.56"));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.last().first().toString(), QStringLiteral("金额只能有2位小数"));

        QTest::keyClick(f.edit, Qt::Key_Delete, Qt::ControlModifier);
        // Typed digit by digit, the digits before the refused one stay in, so the result differs
        // from the paste case.
        QTest::keyClicks(f.edit, QStringLiteral("12.349"));
        QCOMPARE(amount(), QStringLiteral("12.34"));
        QCOMPARE(refused.count(), 2);
        QCOMPARE(refused.last().first().toString(), QStringLiteral("金额只能有2位小数"));
    }

    void otherKeysReachTheForm()
    {
        Fixture f;
        f.focus();
        QTest::keyClick(f.edit, Qt::Key_Return);
        QTest::keyClick(f.edit, Qt::Key_1);
        // Return reaches the form; the digit is consumed by the edit and never does.
        QCOMPARE(f.form.events, QStringList({QStringLiteral("form key %1").arg(Qt::Key_Return)}));
    }

    void movingOut_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QStringList>("events");
        const QString left = QString::number(Qt::Key_Left);
        QTest::newRow("not allowed: swallowed") << false << QStringList();
        QTest::newRow("allowed: form first, then the event")
            << true << QStringList({"form key " + left, "move out " + left});
    }

    void movingOut()
    {
        QFETCH(bool, allowed);
        QFETCH(QStringList, events);
        Fixture f;
        f.edit->SetMoveOutAllowed(allowed);
        // 123.45 puts its first digit in cell 5 and the blank lead cell in 4, which is where Home
        // lands.
        f.edit->SetValue(123.45);
        f.focus();
        connect(f.edit, &TtavCustomCurrencyEdit::OnMoveOut, f.edit,
                [&](int &key, Qt::KeyboardModifiers) { f.form.events << QStringLiteral("move out %1").arg(key); });
        QTest::keyClick(f.edit, Qt::Key_Home);
        QCOMPARE(f.edit->CursorCell(), 4);
        QTest::keyClick(f.edit, Qt::Key_Left);
        // The cursor stays at the edge whether or not the key moves out.
        QCOMPARE(f.edit->CursorCell(), 4);
        QCOMPARE(f.form.events, events);
        // A key that moved the cursor stays in the edit.
        QTest::keyClick(f.edit, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(f.edit->CursorCell(), 7);
        QCOMPARE(f.form.events, events);
    }

    void clicks()
    {
        Fixture f;
        f.edit->SetValue(123.45);
        const auto g = f.edit->Geometry();
        // The click that focuses: at least the first digit.
        QTest::mouseClick(f.edit, Qt::LeftButton, {}, QPoint(f.CellX(1), 12));
        QVERIFY(f.edit->hasFocus());
        QCOMPARE(f.edit->CursorCell(), 5);
        QTest::mouseClick(f.edit, Qt::LeftButton, {}, QPoint(f.CellX(9), 12));
        QCOMPARE(f.edit->CursorCell(), 9);
        // A grid line hits no cell.
        QTest::mouseClick(f.edit, Qt::LeftButton, {}, QPoint(f.edit->contentsRect().left() + g.LineX(3), 12));
        QCOMPARE(f.edit->CursorCell(), 9);
        QTest::mouseClick(f.edit, Qt::LeftButton, {}, QPoint(f.CellX(0), 12));
        // A click that is not focusing, left of the digits, lands on the lead cell 4 instead.
        QCOMPARE(f.edit->CursorCell(), 4);
        QVERIFY(f.edit->CursorVisible());
    }

    void cursorBlinksWhileFocused()
    {
        Fixture f;
        // The timer exists only while the edit has focus.
        QVERIFY(!f.edit->findChild<QTimer *>(QStringLiteral("CursorTimer")));
        f.focus();
        auto *timer = f.edit->findChild<QTimer *>(QStringLiteral("CursorTimer"));
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 500);
        QVERIFY(f.edit->CursorVisible());
        // QTRY waits out the 500 ms interval for each toggle.
        QTRY_VERIFY(!f.edit->CursorVisible());
        QTRY_VERIFY(f.edit->CursorVisible());
        f.other->setFocus();
        // focusOutEvent deletes the timer and hides the bar.
        QVERIFY(!f.edit->findChild<QTimer *>(QStringLiteral("CursorTimer")));
        QVERIFY(!f.edit->CursorVisible());
    }

    void focusShowsZeroOnTheFocusColour()
    {
        Fixture f;
        f.focus();
        // ZeroEmpty is on, but a focused box still shows zero.
        f.edit->SetValue(0);
        const QImage image = f.edit->grab().toImage();
        const QRect area = f.edit->contentsRect();
        QCOMPARE(image.pixelColor(area.left() + 1, area.top() + 1), f.edit->FocusedColor());
        // "0.00" in cells 7 to 9 and the symbol left of it; the cursor bar is in cell 7 too.
        QCOMPARE(InkedCells(image, area, f.edit->Geometry(), f.edit->FocusedColor()), QList<int>({6, 7, 8, 9}));
    }

    void screenAndPrintAgree_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("aligned");
        QTest::newRow("amount") << 123.45 << false;
        QTest::newRow("aligned symbol") << 123.45 << true;
        QTest::newRow("negative") << -5.0 << false;
        QTest::newRow("overflow") << 12345678.9 << false;
        QTest::newRow("zero") << 0.0 << false;
        QTest::newRow("one fen") << 0.01 << false;
    }

    void screenAndPrintAgree()
    {
        QFETCH(double, value);
        QFETCH(bool, aligned);
        TtavCurrencyEdit edit;
        edit.resize(157, 27);
        edit.SetCurrencySymbolAligned(aligned);
        // Negative colour on, so the negative row also compares the background choice.
        edit.SetShowNegativeColor(true);
        edit.SetValue(value);
        const QRect area = edit.contentsRect();
        const QImage screen = edit.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        QImage paper(area.size(), QImage::Format_RGB32);
        QPainter painter(&paper);
        // Draws the same amount with the edit's settings into an image of the contents size; the
        // grab and this image must match in every pixel.
        DrawCurrencyFrame(painter, QRect(QPoint(0, 0), area.size()), edit, value);
        painter.end();
        QCOMPARE(screen, paper);
    }

    // Not a check: writes a picture of amount boxes under a header row when TAV_SCREENSHOT names a file.
    void screenshot()
    {
        // Only runs when the variable is set, so ordinary test runs skip it.
        const QString file = qEnvironmentVariable("TAV_SCREENSHOT");
        if (file.isEmpty())
            QSKIP("TAV_SCREENSHOT not set");
        QWidget form;
        form.setStyleSheet(QStringLiteral("background: #f4efe1"));
        form.resize(420, 190);
        const QFont font(QStringLiteral("WenQuanYi Zen Hei"), 11);
        int top = 10;
        // Each row is a label above an edit, both 12 cells wide, 58 pixels below the previous row.
        auto row = [&](long double value, auto setUp) {
            auto *label = new TtavCurrencyLabel(&form);
            label->setFont(QFont(QStringLiteral("WenQuanYi Zen Hei"), 8));
            label->SetDigitalNumber(12);
            label->SetCtl3D(false);
            label->setGeometry(20, top, 380, 21);
            auto *edit = new TtavCurrencyEdit(&form);
            edit->setFont(font);
            edit->SetDigitalNumber(12);
            edit->SetCtl3D(false);
            edit->setGeometry(20, top + 20, 380, 25);
            edit->SetValue(value);
            setUp(edit);
            top += 58;
            return edit;
        };
        row(1234567.89L, [](TtavCurrencyEdit *) {});
        row(-305.5L, [](TtavCurrencyEdit *e) { e->SetShowNegativeFont(true); e->SetNegativeFontColor(Qt::red); });
        auto *focused = row(0.0L, [](TtavCurrencyEdit *) {});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QApplication::setActiveWindow(&form);
        focused->setFocus();
        // Typing into the focused zero row shows the cursor and fresh digits in the picture.
        QTest::keyClicks(focused, QStringLiteral("86"));
        QVERIFY(form.grab().save(file));
    }
};

QTEST_MAIN(TestCurrencyEdit)
#include "tst_currencyedit.moc"
