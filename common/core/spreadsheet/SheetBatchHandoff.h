#pragma once

#include "core/spreadsheet/SheetCellBatch.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>

// Batches passed from the thread that reads rows to the thread that writes them, and back
// when written: a few batches go round, so the reading runs ahead by a bounded amount.
class SheetBatchHandoff
{
public:
    SheetBatchHandoff();

    // Reading side: an empty batch to fill, nullptr once the writing side has stopped.
    SheetCellBatch *takeEmpty();
    void passFilled(SheetCellBatch *batch);
    // No more batches will come.
    void finish();

    // Writing side: the next filled batch, nullptr when there is none and none will come.
    SheetCellBatch *takeFilled();
    void giveBack(SheetCellBatch *batch);
    // Writing failed: the reading side is told by takeEmpty.
    void stop();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::array<SheetCellBatch, 3> m_batches;
    std::deque<SheetCellBatch *> m_empty;
    std::deque<SheetCellBatch *> m_filled;
    bool m_finished = false;
    bool m_stopped = false;
};
