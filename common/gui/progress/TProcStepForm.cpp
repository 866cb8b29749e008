/*
 * A frameless, always-on-top wait window that the caller drives without an event loop. begin()
 * resets the cursor, bar and text for both start modes. IncStep advances the bar and decides when
 * to show and repaint. EndShow fills the bar, hides the window and ends the busy state, and until
 * then a close is refused.
 */
#include "gui/progress/TProcStepForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <algorithm>

namespace {
const char *const kCaption = "正在处理,请稍候";
constexpr int kWidth = 343;
constexpr int kHeight = 62;
// A waiting window shown late still moves, but no step pays a flush of its own.
constexpr int kSlowRepaintMs = 200;
}

TProcStepForm::TProcStepForm(QWidget *owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ProcStepForm"));
    setWindowTitle(QString::fromUtf8(kCaption));
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette sky = palette();
    sky.setColor(QPalette::Window, QColor(0x87, 0xCE, 0xEB));
    sky.setColor(QPalette::WindowText, Qt::white);
    setPalette(sky);

    auto *title = new QLabel(QString::fromUtf8(kCaption), this);
    title->setGeometry(8, 4, kWidth - 16, 18);

    m_stepLabel = new QLabel(this);
    m_stepLabel->setObjectName(QStringLiteral("lblProcessingLabel"));
    QFont stepFont = m_stepLabel->font();
    stepFont.setPixelSize(15);
    m_stepLabel->setFont(stepFont);
    m_stepLabel->setGeometry(8, 22, kWidth - 16, 20);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    m_progressBar->setTextVisible(false);
    // The range stays 0 to 0 until SetMax is called, and while the maximum is 0, IncStep changes
    // nothing, not even the text.
    m_progressBar->setRange(0, 0);
    // 62 − 17 − 1 puts the bar at y 44, one pixel above the bottom edge and one pixel in from each
    // side of the 343-pixel width.
    m_progressBar->setGeometry(1, kHeight - 17 - 1, 341, 17);

    // Centres the window on the primary screen; with no screen it keeps its default place.
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TProcStepForm::SetMax(int maximum)
{
    m_progressBar->setMaximum(maximum);
}

void TProcStepForm::StartShow()
{
    begin(-1);
    show();
    // The caller goes back to work without processing events, so only an immediate repaint, not a
    // queued update, gets the window drawn.
    repaint();
}

void TProcStepForm::StartShowIfSlow(int delayMs)
{
    // A negative delay counts as 0, so the window then shows at the first step.
    begin(std::max(delayMs, 0));
    m_sinceStart.start();
}

void TProcStepForm::begin(int showAfterMs)
{
    m_showAfterMs = showAfterMs;
    setCursor(Qt::WaitCursor);
    m_progressBar->setValue(0);
    m_stepLabel->clear();
    m_busy = true;
}

void TProcStepForm::IncStep(const QString &text)
{
    const int maximum = m_progressBar->maximum();
    if (maximum == 0)
        return;
    m_stepLabel->setText(text);
    // The bar wraps instead of stopping: with a maximum of 5, a value of 4 steps to 5, which is
    // not below 5 and becomes 0.
    int next = m_progressBar->value() + 1;
    if (next >= maximum)
        next %= maximum;
    m_progressBar->setValue(next);
    // -1 is the StartShow mode, in which every step repaints at once.
    if (m_showAfterMs < 0) {
        repaint();
        return;
    }
    if (isVisible()) {
        // Steps within 200 ms of the last repaint skip painting, and the next repaint shows the
        // latest text and value; while hidden, the first step after the delay shows the window.
        if (m_sinceRepaint.elapsed() < kSlowRepaintMs)
            return;
    } else {
        if (m_sinceStart.elapsed() < m_showAfterMs)
            return;
        show();
    }
    repaint();
    m_sinceRepaint.start();
}

void TProcStepForm::EndShow()
{
    unsetCursor();
    m_progressBar->setValue(m_progressBar->maximum());
    hide();
    m_stepLabel->clear();
    m_busy = false;
    m_showAfterMs = -1;
}

int TProcStepForm::position() const
{
    return m_progressBar->value();
}

int TProcStepForm::maximum() const
{
    return m_progressBar->maximum();
}

QString TProcStepForm::stepText() const
{
    return m_stepLabel->text();
}

void TProcStepForm::closeEvent(QCloseEvent *event)
{
    if (m_busy)
        event->ignore();
    else
        event->accept();
}
