/*
 * Builds a test main window on a fresh program folder that keeps only the shipped cheque format
 * (RefNo 1001) and its picture, and gives tests ways to open the bill form, find it, seed more
 * formats and read the database back. The folder, message script and window are made in that order
 * and released in reverse, with an open edit in the bill form cancelled first. Seeding writes
 * through CurAdo, the open database, while stored() reads the file through the sqlite3 shell.
 */
#include "helpers/BillFormWindow.h"

#include "BuiltFolders.h"
#include "LoaderWindow.h"
#include "SqliteShell.h"

#include "core/dataset/DataSet.h"
#include "core/db/AdoFunc.h"
#include "core/globals/MenuIds.h"
#include "core/globals/PubDm.h"
#include "core/messages/RefNoParam.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

BillFormWindow::BillFormWindow()
{
    // The database is opened before anything below uses CurAdo.
    m_folder = std::make_unique<TestProgramFolder>();
    m_folder->openDatabase();
    // The cheque's picture goes into the folder's images so the format can show it.
    QFile::copy(ShippedFolder() + QStringLiteral("/images/cheque.jpg"),
                m_folder->file(QStringLiteral("images/cheque.jpg")));
    // Only the shipped cheque: the tests seed the other formats they need.
    ExecTmpQuery(CurAdo, QStringLiteral("delete from p_NoteCntlList where RefNo <> '1001'"));
    ExecTmpQuery(CurAdo, QStringLiteral("delete from p_NoteList where RefNo <> '1001'"));
    m_messages = std::make_unique<MessageScript>();
    // The user is set before the main window is built.
    sCurUserId = QStringLiteral("admin");
    m_window = std::make_unique<TM1Form>();
    ShowLoaderWindow(*m_window);
    // Messages shown while the window started are cleared, so tests see only their own.
    m_messages->clear();
}

BillFormWindow::~BillFormWindow()
{
    // An edit left open is cancelled before the window is released.
    if (TEditNoteForm *form = OpenBillForm(*m_window); form && form->header()->isEditing())
        form->header()->cancel();
    // The window goes before the message script and the folder it runs on.
    m_window.reset();
    m_messages.reset();
    m_folder.reset();
}

TEditNoteForm &BillFormWindow::openFormat(qint64 refNo, qint64 billId)
{
    // The offer is held in `bill` for the rest of the call, across OpenMenuForm.
    const auto bill = iCurOpenAutoid.offer(billId);
    m_window->OpenMenuForm(MenuId::BillForm, PackRefNoParam(refNo));
    if (TEditNoteForm *form = OpenBillForm(*m_window))
        return *form;
    // qFatal ends the run, listing the messages that were shown.
    qFatal("the bill form did not open: %s", qPrintable(shownTexts()));
}

TEditNoteForm *OpenBillForm(TM1Form &window)
{
    // The form is found by class name, and the pointer is cast statically.
    for (QMdiSubWindow *sub : window.mdiArea()->subWindowList())
        if (QString::fromLatin1(sub->widget()->metaObject()->className()) == QLatin1String("TEditNoteForm"))
            // The module's copy of the class: the same code and layout as the one linked here.
            return static_cast<TEditNoteForm *>(sub->widget());
    return nullptr;
}

QString BillFormWindow::stored(const QString &sql) const
{
    return SqliteShellRows(m_folder->databasePath(), sql).join(QLatin1Char('\n'));
}

QString BillFormWindow::shownTexts() const
{
    return m_messages->texts().join(QLatin1Char('\n'));
}

bool ClickButton(QPushButton *button)
{
    // isVisibleTo checks the button within its window, so it counts as shown even when the window
    // itself is hidden.
    if (!button->isVisibleTo(button->window()) || !button->isEnabled())
        return false;
    button->click();
    return true;
}

qint64 BillFormWindow::addDeliveryNoteFormat()
{
    // default is quoted as an SQL keyword; 是 with DefNote 1 make this format its kind's default.
    ExecTmpQuery(CurAdo, QStringLiteral("insert into p_NoteList (RefNo, NoteName, NoteNameType, NoteType, DataTablename, \"default\","
                                        " DefNote) values ('2001', '送货单', '送货单', '送货单', '出货单', '是', 1)"));
    // One statement serves every field, with CtlY 40 and CtlH 22 fixed; e.g. the grid row is tag
    // 500, parent 0, x 220, width 400.
    const QString field = QStringLiteral("insert into p_NoteCntlList (RefNo, Tag, ParentId, CtlCName, DbFieldName, FieldEditType,"
                                         " Ctlx, CtlY, CtlW, CtlH, NeedShow, NeedPrint, SumField, GridTitleH, GridLineNum)"
                                         " values ('2001', ?, ?, ?, ?, ?, ?, 40, ?, 22, '是', '是', ?, 20, 4)");
    ExecTmpQuery(CurAdo, field, {1000, 0, QStringLiteral("收货单位"), QStringLiteral("收货单位"), QStringLiteral("编辑器"), 10, 200, QString()});
    ExecTmpQuery(CurAdo, field, {500, 0, QStringLiteral("明细"), QStringLiteral("出货单明细"), QStringLiteral("表格"), 220, 400, QString()});
    // x gives each grid column both its Ctlx and its tag offset, read before the increment in the
    // braced list: 产品编号 is tag 1001 at Ctlx 0, 小计 tag 1004 at Ctlx 3 with SumField 合计金额; all four
    // have parent 500.
    int x = 0;
    for (const QString &column : {QStringLiteral("产品编号"), QStringLiteral("数量"), QStringLiteral("仓库"), QStringLiteral("小计")})
        ExecTmpQuery(CurAdo, field, {1001 + x, 500, column, column, QStringLiteral("编辑器"), x++, 100,
                                     column == QStringLiteral("小计") ? QStringLiteral("合计金额") : QString()});
    for (const QString &code : {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")})
        ExecTmpQuery(CurAdo, QStringLiteral("insert into Bs_ProdList (PartNo, PartName, PartSpec, Unit) values (?, '螺丝', 'M6', '盒')"), {code});
    return 2001;
}

qint64 BillFormWindow::addChequeLikeFormat(const QString &name, const QString &category, const QString &kind, int x, int y,
                                           bool isDefault)
{
    // The next RefNo is one above the highest numeric one, e.g. 1002 when only 1001 is left.
    const qint64 refNo = SelTableIntValue(CurAdo, QStringLiteral("select max(CAST(RefNo AS INTEGER)) from p_NoteList")) + 1;
    // The data table, picture and page size are copied from the cheque's row.
    ExecTmpQuery(CurAdo,
                 QStringLiteral("insert into p_NoteList (RefNo, NoteName, NoteNameType, NoteType, DataTablename, \"default\", DefNote,"
                                " Xmove, Ymove, ImgFile, ImgEnc, tWidth, tHeight, ZoomFactor)"
                                " select ?, ?, ?, ?, DataTablename, ?, ?, 0, 0, ImgFile, ImgEnc, tWidth, tHeight, 1"
                                " from p_NoteList where RefNo = '1001'"),
                 {QString::number(refNo), name, category, kind, isDefault ? QStringLiteral("是") : QStringLiteral("否"), isDefault ? 1 : 0});
    ExecTmpQuery(CurAdo,
                 QStringLiteral("insert into p_NoteCntlList (RefNo, Tag, ParentId, CtlCName, DbFieldName, FieldEditType, Ctlx, CtlY, CtlW,"
                                " CtlH, CtlFontName, xAlign, yAlign, NeedShow, NeedPrint) values (?, 1000, 0, '收款人', '收款人名称',"
                                " '编辑器', ?, ?, 316, 22, '宋体;10;;;;', '居左', '居中', '是', '是')"),
                 {QString::number(refNo), x, y});
    return refNo;
}
