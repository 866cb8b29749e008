/*
 * Prepares the history query's test surroundings: opens the database, removes the shipped formats
 * when asked, routes main-window messages to the recorder, which takes what was handed over, and
 * logs in admin.
 */
#include "helpers/HistoryQueryFixture.h"

#include "core/globals/PubDm.h"

HistoryQueryFixture::HistoryQueryFixture(Formats formats)
{
    folder.openDatabase();
    if (formats == Formats::None)
        folder.removeShippedFormats();
    MainWindowsHand = mainWindow.Handle();
    mainWindow.onMessage = [this](const WindowMessage &) {
        billIdHandedOver = iCurOpenAutoid.take();
        batchHandedOver = arrBatchPrintid.take();
    };
    sCurUserId = QStringLiteral("admin");
}

std::unique_ptr<TDbQueryForm> HistoryQueryFixture::shownForm() const
{
    auto form = std::make_unique<TDbQueryForm>(nullptr);
    form->show();
    return form;
}
