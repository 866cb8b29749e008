#pragma once

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

// The small always-on-top wait window with a progress bar. It shows itself without a modal
// loop: the caller keeps working and calls IncStep between pieces of work; each step repaints at
// once so the text and bar are visible while no events are processed. Work that is usually
// quick starts it with StartShowIfSlow: it then shows only once the work has lasted the delay,
// and repaints at most every few tenths of a second, so a quick job pays no window at all.
class TProcStepForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSlowWorkMs = 400;

    explicit TProcStepForm(QWidget *owner = nullptr);

    void SetMax(int maximum);
    void StartShow();
    void StartShowIfSlow(int delayMs = kSlowWorkMs);
    void IncStep(const QString &text);
    void EndShow();

    bool isBusy() const { return m_busy; }
    int position() const;
    int maximum() const;
    QString stepText() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void begin(int showAfterMs);

    QLabel *m_stepLabel;
    QProgressBar *m_progressBar;
    bool m_busy = false;
    // Set by StartShowIfSlow: the window shows at the first step after this many milliseconds.
    int m_showAfterMs = -1;
    QElapsedTimer m_sinceStart;
    QElapsedTimer m_sinceRepaint;
};
