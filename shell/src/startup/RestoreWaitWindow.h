#pragma once

#include <QPointer>

class QDialog;

// What a start shows while another program restores the database: "正在恢复数据…" and a
// button to give up. Called as the wait's `whileRestoring`: the window appears at the first
// call, keeps the screen alive, and the call answers false once the user gave up.
class RestoreWaitWindow
{
public:
    RestoreWaitWindow() = default;
    ~RestoreWaitWindow();
    RestoreWaitWindow(const RestoreWaitWindow &) = delete;
    RestoreWaitWindow &operator=(const RestoreWaitWindow &) = delete;

    bool keepWaiting();

private:
    QPointer<QDialog> m_window;
    bool m_gaveUp = false;
};
