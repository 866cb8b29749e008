/*
 * A wait window for the start while another program restores the database. Each keepWaiting call
 * pumps events, and the window's give-up button or closing flips the answer to false.
 */
#include "startup/RestoreWaitWindow.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

RestoreWaitWindow::~RestoreWaitWindow()
{
    // The dialog has no parent, so this is its only deletion; the QPointer is null if it is
    // already gone.
    delete m_window;
}

bool RestoreWaitWindow::keepWaiting()
{
    // The window is built on the first call only; after giving up it is not built again.
    if (!m_window && !m_gaveUp) {
        m_window = new QDialog;
        m_window->setObjectName(QStringLiteral("RestoreWaitWindow"));
        m_window->setWindowTitle(QApplication::applicationName());
        auto *layout = new QVBoxLayout(m_window);
        auto *text = new QLabel(QStringLiteral("正在恢复数据…\n另一个Quillet程序正在恢复数据库，恢复完成后本程序会自动继续。"), m_window);
        layout->addWidget(text);
        auto *giveUp = new QPushButton(QStringLiteral("放弃等待"), m_window);
        giveUp->setObjectName(QStringLiteral("BtnGiveUp"));
        layout->addWidget(giveUp, 0, Qt::AlignRight);
        QObject::connect(giveUp, &QPushButton::clicked, m_window, [this] { m_gaveUp = true; });
        // Closing the window is giving up too.
        QObject::connect(m_window, &QDialog::rejected, m_window, [this] { m_gaveUp = true; });
        m_window->show();
    }
    // Processing events for up to 50 ms per call keeps the window responsive and lets a click set
    // m_gaveUp before the answer is returned.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return !m_gaveUp;
}
