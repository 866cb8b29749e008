/*
 * The report dialog of one calling screen. The constructor takes the handed-over form name, data
 * sets and aliases, opens the company query and loads the entry list kept under that form name in
 * the program's Reports folder. Every action works on the grid's current row as given by
 * currentIndex(), and the actions that change the list rebuild the grid through fillGrid. Design,
 * preview and print each build the published data afresh, so the company query is requeried for
 * each of them.
 */
#include "gui/report/TRepListForm.h"

#include "core/dataset/DataSet.h"
#include "core/globals/ProgramFolder.h"
#include "core/globals/PubDm.h"
#include "core/report/CompanyReportQuery.h"
#include "core/report/ReportFile.h"
#include "core/report/ReportLayout.h"
#include "gui/dialogs/MessageBoxes.h"
#include "gui/dialogs/PrinterSetupSeam.h"
#include "gui/report/TNewRepEditForm.h"
#include "gui/report/TReportDesignerForm.h"
#include "gui/report/TReportPreviewForm.h"
#include "gui/widgets/BarButton.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString reportsFolder()
{
    return ProgramFile(QStringLiteral("Reports"));
}

ReportLayoutOptions layoutOptions()
{
    ReportLayoutOptions options;
    options.pictureFolder = ProgramFolderPath();
    return options;
}

} // namespace

// The i-th alias names the i-th handed-over data set, and publishedData pairs them by position.
TRepListForm::TRepListForm(QWidget *owner)
    : QDialog(owner), m_formName(sToPrintFormName.take()), m_aliases(arrToPrintDataSetAlias.take()),
      m_company(new DataSet(this))
{
    setWindowTitle(QStringLiteral("报表"));
    setFixedSize(457, 196);
    // Each data set is held as a QPointer, so one destroyed while the dialog is open reads as null
    // here instead of dangling.
    for (DataSet *dataSet : arrToPrintDataSet.take())
        m_dataSets.append(dataSet);
    m_company->setObjectName(QStringLiteral("CompanyQuery"));
    OpenCompanyReportQuery(*m_company, CurAdo);
    m_list = std::make_unique<ReportList>(reportsFolder(), m_formName);

    RepGrid = new QTableWidget(0, 3, this);
    RepGrid->setObjectName(QStringLiteral("RepGrid"));
    RepGrid->setHorizontalHeaderLabels({QStringLiteral("报表名称"), QStringLiteral("报表文件名"), QStringLiteral("说明")});
    RepGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RepGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    RepGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    RepGrid->verticalHeader()->hide();
    RepGrid->verticalHeader()->setDefaultSectionSize(20);
    RepGrid->horizontalHeader()->setStretchLastSection(true);
    RepGrid->setColumnWidth(0, 120);
    RepGrid->setColumnWidth(1, 160);

    auto *buttons = new QVBoxLayout;
    const auto button = [this, buttons](const QString &caption, const char *name) { return AddBarButton(this, buttons, caption, name); };
    ReportButton = button(QStringLiteral("报表(&F)"), "ReportButton");
    DesignButton = button(QStringLiteral("设计(&D)"), "DesignButton");
    PreviewButton = button(QStringLiteral("预览(&V)"), "PreviewButton");
    PrintButton = button(QStringLiteral("打印(&P)"), "PrintButton");
    ExitButton = button(QStringLiteral("退出(&X)"), "ExitButton");
    buttons->addStretch();

    ReportMenu = new QMenu(this);
    ReportMenu->setObjectName(QStringLiteral("ReportMenu"));
    connect(ReportMenu->addAction(QStringLiteral("新增")), &QAction::triggered, this, &TRepListForm::newReport);
    connect(ReportMenu->addAction(QStringLiteral("删除")), &QAction::triggered, this, &TRepListForm::deleteReport);
    connect(ReportMenu->addAction(QStringLiteral("复制")), &QAction::triggered, this, &TRepListForm::copyReport);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(RepGrid, 1);
    layout->addLayout(buttons);

    connect(ReportButton, &QPushButton::clicked, this,
            [this] { ReportMenu->popup(ReportButton->mapToGlobal(QPoint(0, ReportButton->height()))); });
    connect(DesignButton, &QPushButton::clicked, this, &TRepListForm::design);
    connect(PreviewButton, &QPushButton::clicked, this, &TRepListForm::previewReport);
    connect(PrintButton, &QPushButton::clicked, this, &TRepListForm::printReport);
    connect(ExitButton, &QPushButton::clicked, this, &QDialog::reject);
    fillGrid(0);
}

TRepListForm::~TRepListForm() = default;

// Rebuilds every row from the list and selects current, clamped into range: after the last of
// three entries is deleted, fillGrid(2) on two entries selects row 1. An empty list leaves nothing
// selected.
void TRepListForm::fillGrid(int current)
{
    const QList<ReportListEntry> &entries = m_list->entries();
    RepGrid->setRowCount(int(entries.size()));
    for (int row = 0; row < entries.size(); ++row) {
        const ReportListEntry &entry = entries.at(row);
        RepGrid->setItem(row, 0, new QTableWidgetItem(entry.reportName));
        RepGrid->setItem(row, 1, new QTableWidgetItem(entry.repFileName));
        RepGrid->setItem(row, 2, new QTableWidgetItem(entry.remark));
    }
    if (!entries.isEmpty())
        RepGrid->selectRow(std::clamp(current, 0, int(entries.size()) - 1));
}

int TRepListForm::currentIndex() const
{
    const int row = RepGrid->currentRow();
    // Returns -1 when no row is current or the row lies outside the list.
    return row >= 0 && row < m_list->entries().size() ? row : -1;
}

ReportData TRepListForm::publishedData() const
{
    ReportData data;
    // m_aliases.value(i) gives an empty name when there are fewer aliases than data sets.
    for (qsizetype i = 0; i < m_dataSets.size(); ++i)
        data.addDataSet(m_aliases.value(i), m_dataSets.at(i));
    // The method is const but still requeries through the pointer, so the designer and the preview
    // see the company data as it is stored now.
    m_company->requery();
    data.addDataSet(CompanyReportAlias(), m_company);
    for (qsizetype i = 0; i < PrintVarAliasNameList.size(); ++i)
        data.addVariable(PrintVarAliasNameList.at(i), PrintVarAliasValueList.value(i));
    return data;
}

void TRepListForm::newReport()
{
    const std::optional<NewReportEntry> entry = GetNewRepFile(m_formName, reportsFolder(), this);
    // An empty optional means no new entry was chosen, and nothing changes.
    if (!entry)
        return;
    // add returns a refusal text, or an empty one when the entry is taken; a refusal is shown and
    // the grid is left as it was.
    const QString refusal = m_list->add(*entry);
    if (!refusal.isEmpty()) {
        ShowMsgHint(refusal);
        return;
    }
    fillGrid(int(m_list->entries().size()) - 1);
}

void TRepListForm::copyReport()
{
    const int index = currentIndex();
    // Copying needs a current entry; with none, no file name is asked for.
    if (index < 0)
        return;
    const std::optional<NewReportEntry> entry = GetNewRepFile(m_formName, reportsFolder(), this);
    if (!entry)
        return;
    const QString refusal = m_list->copy(index, *entry);
    if (!refusal.isEmpty()) {
        ShowMsgHint(refusal);
        return;
    }
    fillGrid(int(m_list->entries().size()) - 1);
}

void TRepListForm::deleteReport()
{
    const int index = currentIndex();
    if (index < 0)
        return;
    // Deletes without asking. fillGrid(index) keeps the selection at the same position, clamped to
    // the new last row.
    m_list->remove(index);
    fillGrid(index);
}

ReportDefinition TRepListForm::currentDefinition() const
{
    const QString path = m_list->definitionPath(currentIndex());
    // An entry whose definition file is missing opens as an empty design built from the aliases,
    // so an entry can be designed before it has a file.
    return QFileInfo::exists(path) ? LoadReportFile(path) : EmptyReportDefinition(m_aliases);
}

void TRepListForm::design()
{
    if (currentIndex() < 0)
        return;
    const ReportData data = publishedData();
    // The designer gets the definition, the published data and the entry's definition path, and
    // runs modally.
    TReportDesignerForm designer(currentDefinition(), data, m_list->definitionPath(currentIndex()),
                                 ProgramFolderPath(), this);
    designer.exec();
}

void TRepListForm::previewReport()
{
    if (currentIndex() < 0)
        return;
    const ReportData data = publishedData();
    // The report is laid out here, with pictures taken from the program folder, and the preview
    // only shows the result.
    TReportPreviewForm preview(LayOutReport(currentDefinition(), data, layoutOptions()), this);
    preview.exec();
}

void TRepListForm::printReport()
{
    // Stops when there is no current entry or the printer dialog returns false; otherwise printing
    // goes through the preview.
    if (currentIndex() < 0 || !PrinterSetupSeam::ask(this))
        return;
    previewReport();
}
