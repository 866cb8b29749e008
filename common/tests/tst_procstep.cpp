/*
 * Drives TProcStepForm, a frameless, always-on-top progress window, through its call sequence.
 * SetMax sets the step count, StartShow or StartShowIfSlow begin a busy period, IncStep advances
 * the bar and sets the step text, and EndShow ends the period. While busy, the window refuses to
 * close. The tests check the fixed layout, how the position wraps at the maximum, that a delayed
 * start shows the window only at a step after the delay, and the state EndShow leaves.
 */
#include "gui/progress/TProcStepForm.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QtTest>

class TestProcStep : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowLayout()
    {
        TProcStepForm form;
        QCOMPARE(form.size(), QSize(343, 62));
        QCOMPARE(form.windowTitle(), QStringLiteral("正在处理,请稍候"));
        QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        auto *bar = form.findChild<QProgressBar *>(QStringLiteral("ProgressBar"));
        QVERIFY(bar);
        QCOMPARE(bar->size(), QSize(341, 17));
        // bottom() is the last pixel row, so one pixel row stays free below the bar.
        QCOMPARE(bar->geometry().bottom(), form.height() - 2);
        auto *step = form.findChild<QLabel *>(QStringLiteral("lblProcessingLabel"));
        QVERIFY(step);
        QCOMPARE(step->font().pixelSize(), 15);
    }

    void stepsWithoutMaximumChangeNothing()
    {
        TProcStepForm form;
        form.StartShow();
        form.IncStep(QStringLiteral("ignored"));
        // Without SetMax, IncStep changes neither the text nor the position.
        QCOMPARE(form.stepText(), QString());
        QCOMPARE(form.position(), 0);
        form.EndShow();
    }

    void steps_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("position");
        // Position is the step count modulo the maximum: reaching the maximum wraps to 0, so with
        // maximum 3, four steps leave position 1.
        QTest::newRow("maximum 1 wraps at once") << 1 << 1 << 0;
        QTest::newRow("maximum 1, many steps") << 1 << 5 << 0;
        QTest::newRow("below maximum") << 10 << 3 << 3;
        QTest::newRow("reaching maximum wraps") << 3 << 3 << 0;
        QTest::newRow("past maximum") << 3 << 4 << 1;
    }

    void steps()
    {
        QFETCH(int, maximum);
        QFETCH(int, steps);
        QFETCH(int, position);
        TProcStepForm form;
        form.SetMax(maximum);
        form.StartShow();
        QVERIFY(form.isVisible());
        QVERIFY(form.isBusy());
        for (int i = 1; i <= steps; ++i)
            form.IncStep(QStringLiteral("步骤%1").arg(i));
        QCOMPARE(form.position(), position);
        QCOMPARE(form.stepText(), QStringLiteral("步骤%1").arg(steps));
        form.EndShow();
        QVERIFY(!form.isVisible());
        QVERIFY(!form.isBusy());
        // EndShow fills the bar to the maximum and clears the step text.
        QCOMPARE(form.position(), maximum);
        QCOMPARE(form.stepText(), QString());
    }

    // Work that may be quick: the window shows only once the work has lasted the delay, and
    // counts the steps the same either way.
    void shownOnlyWhenSlow_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("shown");
        // A 60 s delay cannot pass during three quick steps, so the window never appears.
        QTest::newRow("quick work: never shown") << 60000 << false;
        QTest::newRow("slow work: shown at the next step") << 0 << true;
    }

    void shownOnlyWhenSlow()
    {
        QFETCH(int, delayMs);
        QFETCH(bool, shown);
        TProcStepForm form;
        form.SetMax(10);
        form.StartShowIfSlow(delayMs);
        QVERIFY(!form.isVisible());
        QVERIFY(form.isBusy());
        // The form is already busy before the window appears, so closing is refused.
        QVERIFY(!form.close());
        for (int i = 1; i <= 3; ++i)
            form.IncStep(QStringLiteral("步骤%1").arg(i));
        QCOMPARE(form.isVisible(), shown);
        QCOMPARE(form.position(), 3);
        QCOMPARE(form.stepText(), QStringLiteral("步骤3"));
        form.EndShow();
        QVERIFY(!form.isVisible());
        QVERIFY(!form.isBusy());
        // Started the usual way again, it shows at once.
        form.StartShow();
        QVERIFY(form.isVisible());
        form.EndShow();
    }

    void refusesToCloseWhileBusy()
    {
        TProcStepForm form;
        form.SetMax(2);
        form.StartShow();
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        form.EndShow();
        // After EndShow the form is no longer busy, so a plain show followed by close succeeds.
        form.show();
        QVERIFY(form.close());
    }
};

QTEST_MAIN(TestProcStep)
#include "tst_procstep.moc"
