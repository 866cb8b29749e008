/*
 * Moves the three batches round between the two threads, using one mutex and one condition
 * variable shared by both sides. Every change notifies all waiters, because a reader and a writer
 * may be waiting on the same variable at once. All batches start on the empty queue.
 */
#include "core/spreadsheet/SheetBatchHandoff.h"

SheetBatchHandoff::SheetBatchHandoff()
{
    for (SheetCellBatch &batch : m_batches)
        m_empty.push_back(&batch);
}

SheetCellBatch *SheetBatchHandoff::takeEmpty()
{
    std::unique_lock lock(m_mutex);
    // A stop takes priority even when empty batches are waiting.
    m_changed.wait(lock, [this] { return m_stopped || !m_empty.empty(); });
    if (m_stopped)
        return nullptr;
    SheetCellBatch *batch = m_empty.front();
    m_empty.pop_front();
    batch->clear();
    return batch;
}

void SheetBatchHandoff::passFilled(SheetCellBatch *batch)
{
    {
        const std::lock_guard lock(m_mutex);
        m_filled.push_back(batch);
    }
    m_changed.notify_all();
}

void SheetBatchHandoff::finish()
{
    {
        const std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_changed.notify_all();
}

SheetCellBatch *SheetBatchHandoff::takeFilled()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_finished || !m_filled.empty(); });
    // After finish, any remaining filled batches are still handed out; nullptr comes only once the
    // queue is drained.
    if (m_filled.empty())
        return nullptr;
    SheetCellBatch *batch = m_filled.front();
    m_filled.pop_front();
    return batch;
}

void SheetBatchHandoff::giveBack(SheetCellBatch *batch)
{
    {
        const std::lock_guard lock(m_mutex);
        m_empty.push_back(batch);
    }
    m_changed.notify_all();
}

void SheetBatchHandoff::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
    }
    m_changed.notify_all();
}
