// Opening a format and building its entry surface over the picture.
#include "bills/form/BillFormData.h"
#include "bills/form/DataSetTavLink.h"
#include "bills/pickers/RegionLists.h"
#include "bills/form/SurfaceProperties.h"
#include "bills/form/TEditNoteForm.h"

#include "core/dataset/DataField.h"
#include "core/dataset/DisplayFormat.h"
#include "core/dataset/DataSet.h"
#include "core/dataset/DataSource.h"
#include "core/db/AdoFunc.h"
#include "core/db/SqlName.h"
#include "core/db/TableCatalog.h"
#include "core/dbfun/BillColumns.h"
#include "core/grid/GridLayout.h"
#include "core/globals/ProgramFolder.h"
#include "core/printfun/Alignment.h"
#include "core/printfun/FontInfo.h"
#include "core/printfun/NoteLookup.h"
#include "core/printfun/PrintUnits.h"
#include "core/template/EditKindIndex.h"
#include "core/template/TemplateStore.h"
#include "gui/bfun/GridFieldDataChange.h"
#include "gui/dataaware/CheckBoxLink.h"
#include "gui/dialogs/MessageBoxes.h"
#include "gui/dataaware/ComboBoxLink.h"
#include "gui/dataaware/DateEditLink.h"
#include "gui/dataaware/LabelLink.h"
#include "gui/dataaware/LineEditLink.h"
#include "gui/dataaware/NullableDateEdit.h"
#include "gui/dataaware/PlainTextEditLink.h"
#include "gui/dataaware/RadioGroupLink.h"
#include "gui/dbfun/DbGridColumns.h"
#include "gui/dbfun/PickListDelegate.h"
#include "gui/grid/DataGrid.h"
#include "gui/grid/GridRoutines.h"
#include "gui/picture/ShowEncTxtJpgImage.h"
#include "gui/progress/TProcStepForm.h"
#include "tav/TtavCurrencyLabel.h"
#include "tav/TtavDBCurrencyEdit.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>

#include <memory>

namespace {

// The template's alignment word goes through GetAlignByStr; right and centre map to their Qt
// flags, and any other result, an unknown word included, falls back to left.
Qt::Alignment horizontalAlignment(const QString &word)
{
    switch (GetAlignByStr(word)) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// The vertical word goes through GetLabelVLayoutByStr; top and bottom map to their Qt flags, and
// anything else centres vertically.
Qt::Alignment verticalAlignment(const QString &word)
{
    switch (GetLabelVLayoutByStr(word)) {
    case tlTop:
        return Qt::AlignTop;
    case tlBottom:
        return Qt::AlignBottom;
    default:
        return Qt::AlignVCenter;
    }
}

// The selector is the control's own class, e.g. "QLineEdit { background-color: #FF80FF; }", so the
// colour paints widgets of that class and not children of other classes, such as a check group's
// radio buttons. Each call replaces the whole style sheet, so a later call (the red of a missing
// column) overrides an earlier colour.
void setBackground(QWidget *control, const QString &colour)
{
    control->setStyleSheet(QStringLiteral("%1 { background-color: %2; }")
                               .arg(QString::fromLatin1(control->metaObject()->className()), colour));
}

void setPaletteColour(QWidget *control, QPalette::ColorRole role, const QColor &colour)
{
    // The palette is copied, one role changed and set back, so the control's other roles keep
    // their values.
    QPalette palette = control->palette();
    palette.setColor(role, colour);
    control->setPalette(palette);
}

// A label's background from its palette: drawn the same as by a style sheet, without parsing
// and matching one for each label at every opening.
void setLabelBackground(QLabel *label, const QColor &colour)
{
    setPaletteColour(label, QPalette::Window, colour);
    // The Window role fills a label only with auto-fill on; without this line the label would stay
    // transparent over the picture.
    label->setAutoFillBackground(true);
}

void applyFont(QWidget *control, const TemplateField &field)
{
    // Without a template font the control keeps the font it inherits from pnlPage.
    if (field.font)
        control->setFont(field.font->toFont());
}


} // namespace

// Order matters: the old grids and controls go before the new format is read, m_building is set so
// column checks share one catalogue read, and the column cache is cleared before and after so it
// only ever holds this format's table. With no format, m_format is a default document that keeps
// just the requested name.
void TEditNoteForm::CreateEditForm(const QString &noteName, bool openNewest, qint64 billId, bool rebind, bool refreshList)
{
    const QSqlDatabase db = connection();
    // Stays false for the whole build and turns true only once the controls exist and the record
    // is shown.
    m_ready = false;
    m_fills.clear();
    // Paired with the restore after the surface is built.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TProcStepForm progress(this);
    // Ten steps cover the first phase; the maximum is set again to the field count once the fields
    // are placed.
    progress.SetMax(10);
    // An opening usually takes a few tens of milliseconds: the window shows only for a long one.
    progress.StartShowIfSlow();
    progress.IncStep(QStringLiteral("删除之前界面"));

    // Deleting each grid's data set also drops the connections whose lambdas index into m_grids,
    // before the list is cleared and refilled for the new format.
    releaseDetailGrids();
    RemoveFormAllComponent();
    std::optional<TemplateDocument> format = LoadTemplate(db, noteName);
    m_formatExists = format.has_value();
    m_format = format ? *format : TemplateDocument();
    if (!m_formatExists)
        m_format.note.noteName = noteName;
    // The kind of the format; OpenMainTable replaces it with the kind of the bill it shows.
    m_baseKind = NoteBaseType(db, noteName);
    m_building = true;
    m_surfaceColumns.reset();

    auto *numberCaption = new QLabel(QStringLiteral("编号:"), pnlPage);
    numberCaption->setGeometry(0, 0, 34, 16);
    auto *number = new QLabel(pnlPage);
    number->setObjectName(QStringLiteral("billNumber"));
    // Room for a ten-digit id: a long 编号 is shown whole.
    number->setGeometry(34, 0, number->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 4, 16);
    // The number follows Hsrc's Id column.
    new LabelLink(number, Hsrc, QStringLiteral("Id"));
    // Made after the page is shown: they show only when told.
    numberCaption->show();
    number->show();

    showFormatLayout();

    const QString kind = m_format.note.noteType.trimmed();
    ConvertButton->setText(kind == QStringLiteral("进账单") ? QStringLiteral("转支票") : QStringLiteral("转进账单"));
    // 1 for 支票, 2 for 进账单, 0 otherwise. updateBillStates, called at the end of the opening, sets
    // this button's and FrPrintBtn's visibility again from the bill's states.
    ConvertButton->setProperty("convertKind", kind == QStringLiteral("支票") ? 1 : kind == QStringLiteral("进账单") ? 2 : 0);
    ConvertButton->setVisible(kind == QStringLiteral("支票") || kind == QStringLiteral("进账单"));
    FrPrintBtn->setVisible(kind == QStringLiteral("送货单"));

    // Steps run in order: the newest bill opens first; a rebind then writes this format's names
    // into the header when it can be put in edit; an explicit billId replaces the newest bill only
    // when it belongs to this format. With both openNewest and a foreign billId, the newest bill
    // stays on screen.
    if (m_formatExists) {
        progress.IncStep(QStringLiteral("显示背景"));
        showBackground();
        if (openNewest)
            OpenMainTable(BillFormData(db).newestBillId(m_format.note.dataTableName, m_format.note.noteName));
        if (rebind && QueryHea->isActive() && headerEdit()) {
            QueryHea->fieldByName(QStringLiteral("NoteName"))->setValue(m_format.note.noteName);
            QueryHea->fieldByName(QStringLiteral("NoteTypeName"))->setValue(NoteTypeName(db, m_format.note.noteName));
        }
        if (billId != 0 && isBillOfFormat(billId))
            OpenMainTable(billId);
        if (refreshList)
            reopenSavedBills();
    } else {
        // Nothing of the previous format may stay open: a save would write there.
        QueryHea->close();
        // The saved-bill list and the background picture are emptied too, so no bill of the
        // previous format stays listed or drawn.
        SelQuery->close();
        imgBack->clear();
    }

    // Tag 0 gives the fields placed on the surface itself; a grid's columns are fetched under the
    // grid's own tag.
    const QList<TemplateField> fields = m_format.placedFields(0);
    progress.SetMax(int(fields.size()));
    // createEditor sets this again to the last capital-amount edit it builds, so a format without
    // one leaves it null.
    m_amountEntryEdit = nullptr;
    for (const TemplateField &field : fields) {
        progress.IncStep(field.column());
        // Fields marked hidden and fields of kind ekNone get no control.
        if (field.needShow && field.kind != ekNone)
            buildControl(field);
    }
    guardAmountBoxes();
    readFieldRules();
    rememberBaseGeometry();
    // The zoom is applied only when it is not the identity.
    if (!m_zoom.isIdentity())
        applyZoom();
    // OpenMainTable ran before any grid existed, so its detail reload found none; this call fills
    // the new grids with the lines of the header's RefNo.
    QueryHeaAfterScroll();
    m_ready = true;
    progress.EndShow();
    QApplication::restoreOverrideCursor();
    m_building = false;
    // With m_building false and the cache cleared, later column checks ask the catalogue each
    // time.
    m_surfaceColumns.reset();

    SetDropDownCityValue();
    SetGridTitleCenter();
    // Runs after m_building is cleared, so the spaced strings are filled as well.
    refreshRecordDisplay();
    updateBillStates();
    // The category and format boxes name what is on screen, whichever way it was opened.
    if (m_formatExists) {
        // m_pickersActive is cleared while the category and format boxes are filled and then put
        // back as it was, so handlers that read it can tell this fill from a choice made in the
        // boxes.
        const bool active = m_pickersActive;
        m_pickersActive = false;
        fillFormatPickers(m_format.note.noteNameType, m_format.note.noteName);
        m_pickersActive = active;
    }
    // A blank name and an unknown name get different hints.
    if (!m_formatExists)
        ShowMsgHint(noteName.trimmed().isEmpty() ? QStringLiteral("这类单据还没有单据格式，请先在【模板设计】中建立格式")
                                                 : QStringLiteral("单据格式“%1”不存在，请先在【模板设计】中建立格式").arg(noteName));
}

void TEditNoteForm::showBackground()
{
    // The picture lives under the program folder's images directory.
    const QString path = QDir(ProgramFolderPath()).filePath(QStringLiteral("images/") + m_format.note.imgFile);
    // With no picture named or no file there, the page keeps its previous size; placePage runs in
    // every case.
    if (!m_format.note.imgFile.isEmpty() && QFileInfo(path).isFile()) {
        const QSize size = ShowEncTxtJpgImage(path, imgBack);
        imgBack->setGeometry(0, 0, size.width(), size.height());
        pnlPage->resize(size);
    }
    placePage();
}

// The header is closed first. With no data table the method returns there, and nothing else is
// refreshed. An id of -1 opens an empty header; otherwise the bill with that id.
void TEditNoteForm::OpenMainTable(qint64 id)
{
    QueryHea->close();
    if (m_format.note.dataTableName.isEmpty())
        return;
    const QString &table = m_format.note.dataTableName;
    if (id == -1)
        QueryHea->setSql(BillFormData::noBillStatement(table));
    else
        QueryHea->setSql(BillFormData::billStatement(table), {id});
    QueryHea->open();
    // A bill of another kind of the same table is never shown under this format's picture.
    if (!QueryHea->isEmpty() && !isCurrentRowOfFormat()) {
        QueryHea->close();
        QueryHea->setSql(BillFormData::noBillStatement(table));
        QueryHea->open();
    }
    // The kind of the bill shown; an empty header keeps the format's.
    const DataField *noteName = QueryHea->findField(QStringLiteral("NoteName"));
    // An empty header, or one without NoteName, takes the format's type; otherwise the kind is
    // looked up from the row's NoteName.
    m_baseKind = QueryHea->isEmpty() || !noteName ? m_format.note.noteType.trimmed() : NoteBaseType(connection(), noteName->asString());
    // Each of these three amount columns the header has is shown with kEveryDigitAmountFormat;
    // absent ones are skipped.
    for (const QString &amount : {QStringLiteral("金额"), QStringLiteral("小计"), QStringLiteral("合计金额")})
        if (DataField *field = QueryHea->findField(amount))
            field->setDisplayFormat(kEveryDigitAmountFormat);
    QueryHeaAfterScroll();
    refreshRecordDisplay();
    updateBillStates();
    // The list's mark is moved last, after the header, grids and buttons show the new bill.
    markShownBill();
}

// A bill belongs to the format when it was saved in it or in its category; a row that names
// neither (made outside the form) is taken as it is.
bool TEditNoteForm::isRowOfFormat(const QString &noteName, const QString &category) const
{
    // A row with both names blank is accepted.
    if (noteName.trimmed().isEmpty() && category.trimmed().isEmpty())
        return true;
    // Matching trims and ignores case: " Sales " matches a format named "sales". Either the format
    // name or the category is enough.
    return noteName.trimmed().compare(m_format.note.noteName.trimmed(), Qt::CaseInsensitive) == 0
        || category.trimmed().compare(m_format.note.noteNameType.trimmed(), Qt::CaseInsensitive) == 0;
}

bool TEditNoteForm::isCurrentRowOfFormat() const
{
    const DataField *noteName = QueryHea->findField(QStringLiteral("NoteName"));
    const DataField *category = QueryHea->findField(QStringLiteral("NoteTypeName"));
    return isRowOfFormat(noteName ? noteName->asString() : QString(), category ? category->asString() : QString());
}

bool TEditNoteForm::isBillOfFormat(qint64 id) const
{
    const QSqlDatabase db = connection();
    const QString &table = m_format.note.dataTableName;
    // A table that lacks either column cannot tell formats apart, so every id is accepted; an
    // empty table name is accepted too.
    if (table.isEmpty() || !IsTableFieldsExists(db, table, QStringLiteral("NoteName"))
        || !IsTableFieldsExists(db, table, QStringLiteral("NoteTypeName")))
        return true;
    const auto column = [&](const char *name) {
        // The table name is quoted through SqlName and the id is bound as a parameter; only the
        // two fixed column names are pasted into the text.
        return SelTableStringValue(db, QStringLiteral("select %1 from %2 where id = ?").arg(QLatin1String(name), SqlName(table)), {id});
    };
    return isRowOfFormat(column("NoteName"), column("NoteTypeName"));
}

void TEditNoteForm::reopenSavedBills()
{
    SelQuery->close();
    // The format's kind, whatever bill was shown before.
    SelQuery->setSql(BillFormData::savedBillsStatement(m_format.note.dataTableName), {m_format.note.noteType.trimmed()});
    SelQuery->open();
    SelQuery->fieldByName(QStringLiteral("id"))->setDisplayLabel(QStringLiteral("编号"));
    SelQuery->fieldByName(QStringLiteral("NoteName"))->setDisplayLabel(QStringLiteral("单据"));
    SelQuery->fieldByName(QStringLiteral("RefNo"))->setVisible(false);
    // The newest bill comes first and has the longest 编号: the column fits it.
    const int idColumn = SelDBGrid->columnOfField(QStringLiteral("id"));
    const QString longest = SelQuery->isEmpty() ? QString() : SelQuery->fieldByName(QStringLiteral("id"))->asString();
    // The id column fits the first listed id plus 16 pixels, at least 55; NoteName gets the rest
    // of 151, at least 60. An id 40 pixels wide gives 56 and 95; one 120 wide gives 136 and 60.
    const int idWidth = std::max(55, SelDBGrid->fontMetrics().horizontalAdvance(longest) + 16);
    SelDBGrid->setColumnWidth(idColumn, idWidth);
    SelDBGrid->setColumnWidth(SelDBGrid->columnOfField(QStringLiteral("NoteName")), std::max(60, 151 - idWidth));
    SetDbGridTitleCenter(SelDBGrid);
    markShownBill();
}

// The list marks the bill on screen, and nothing when that bill is not listed (a new one).
void TEditNoteForm::markShownBill()
{
    // With the list closed there is nothing to mark.
    if (!SelQuery->isActive())
        return;
    // A header being inserted has no saved id, so it falls to clearing the selection.
    const DataField *id = QueryHea->isActive() && !QueryHea->isEmpty() && QueryHea->state() != DataSet::State::Insert
                              ? QueryHea->findField(QStringLiteral("id"))
                              : nullptr;
    // locate moves the list's current row to the bill, and that row is then selected.
    if (id && !id->isNull() && SelQuery->locate(QStringLiteral("id"), id->asInteger())) {
        SelDBGrid->selectRow(SelDBGrid->currentIndex().row());
        return;
    }
    // Reached when the header is empty, new, has no id, or its id is not in the list.
    SelDBGrid->selectionModel()->clearSelection();
}

void TEditNoteForm::QueryHeaAfterScroll()
{
    const DataField *refNo = QueryHea->isActive() ? QueryHea->findField(QStringLiteral("RefNo")) : nullptr;
    for (const DetailGrid &grid : std::as_const(m_grids)) {
        grid.query->close();
        // With no header or no RefNo field the lines are read for an empty string.
        grid.query->setSql(BillFormData::detailRowsStatement(grid.table),
                           {refNo ? refNo->asString() : QString()});
        grid.query->open();
    }
}

void TEditNoteForm::releaseDetailGrids()
{
    for (const DetailGrid &grid : std::as_const(m_grids)) {
        // The view goes first, then the source, then the data set both read from.
        delete grid.grid;
        delete grid.source;
        delete grid.query;
    }
    m_grids.clear();
}

void TEditNoteForm::RemoveFormAllComponent()
{
    const QList<QWidget *> controls = pnlPage->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Direct children are deleted in reverse order of creation; the background and both stamps are
    // kept, since they serve every format.
    for (auto it = controls.crbegin(); it != controls.crend(); ++it) {
        if (*it == imgBack || *it == PostImage || *it == DisImage)
            continue;
        delete *it;
    }
    // The index pointed at widgets deleted above.
    m_controlsByField.clear();
    imgBack->clear();
}

bool TEditNoteForm::isTableColumn(const QString &column) const
{
    // An empty column name is never a table column.
    if (column.isEmpty())
        return false;
    if (!m_building)
        return GetTableFieldType(connection(), m_format.note.dataTableName, column) != ColumnKind::None;
    // The controls of a surface being built ask about many columns: the table is read once.
    if (!m_surfaceColumns)
        m_surfaceColumns = TableColumns(connection(), m_format.note.dataTableName);
    // The cache is filled on the first check of a build and dropped when the build ends.
    return ColumnKindAmong(*m_surfaceColumns, column) != ColumnKind::None;
}

// Binds the control when its field is a column of the data table; otherwise it stays unbound
// and red, so the faulty template shows.
void TEditNoteForm::bindOrMarkMissing(QWidget *control, const TemplateField &field, const std::function<void()> &bind)
{
    // The bind callback runs at once, so the by-reference captures of its callers stay valid.
    if (isTableColumn(field.column()))
        bind();
    else
        setBackground(control, QStringLiteral("#FF0000"));
}

void TEditNoteForm::buildControl(const TemplateField &field)
{
    QWidget *control = nullptr;
    switch (field.kind) {
    case ekEditor:
    case ekMemo:
        control = createEditor(field);
        break;
    case ekPicker: {
        auto *edit = new QLineEdit(pnlPage);
        edit->setAlignment(horizontalAlignment(field.xAlign));
        // Pink while bound; a missing column replaces this with red.
        setBackground(edit, QStringLiteral("#FF80FF"));
        edit->setProperty(kPickFieldsProperty, field.pickSetFields);
        edit->setProperty(kPickListProperty, field.pickListName.trimmed());
        QAction *pick = edit->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
        // The trailing button passes this edit to RzDbEditButtonClick.
        connect(pick, &QAction::triggered, this, [this, edit] { RzDbEditButtonClick(edit); });
        bindOrMarkMissing(edit, field, [&] { new LineEditLink(edit, Hsrc, field.column()); });
        control = edit;
        break;
    }
    case ekDropDown:
        control = createDropDown(field);
        break;
    case ekDate:
        control = createDateEdit(field);
        break;
    case ekTextDisplay: {
        auto *label = new QLabel(pnlPage);
        label->setAlignment(horizontalAlignment(field.xAlign) | Qt::AlignVCenter);
        setLabelBackground(label, QColor(0xF2, 0xF2, 0xF2));
        bindOrMarkMissing(label, field, [&] { new LabelLink(label, Hsrc, field.column()); });
        control = label;
        break;
    }
    case ekPlainText: {
        auto *label = new QLabel(field.caption, pnlPage);
        label->setAlignment(horizontalAlignment(field.xAlign) | verticalAlignment(field.yAlign));
        setLabelBackground(label, QColor(0xF2, 0xF2, 0xF2));
        control = label;
        break;
    }
    case ekCheckGroup:
        control = createCheckGroup(field);
        break;
    case ekGrid:
        createDetailGrid(field);
        // A grid places, shows and records itself, so none of the settings below apply to it.
        return;
    case ekTick: {
        auto *box = new QCheckBox(field.caption, pnlPage);
        bindOrMarkMissing(box, field, [&] { new CheckBoxLink(box, Hsrc, field.column()); });
        control = box;
        break;
    }
    case ekAmount:
        control = createAmountBox(field);
        break;
    case ekSpacedString:
        control = createSpacedString(field);
        break;
    case ekMultiTick:
        control = createMultiTick(field, 0);
        break;
    case ekMultiTick2:
        control = createMultiTick(field, 1);
        break;
    default:
        // Any other kind gets no control.
        return;
    }
    // Amount boxes and spaced strings with an empty column come back null.
    if (!control)
        return;
    control->setGeometry(field.rect.toRect());
    control->setProperty(kFieldProperty, field.column());
    control->setProperty(kKindProperty, field.kind);
    // Named by kind text and tag, e.g. kind text and tag 7 give "<kind>_7".
    control->setObjectName(QStringLiteral("%1_%2").arg(field.kindText()).arg(field.tag));
    indexControl(control);
    // Fonts go to kinds ordered up to ekPlainText in the enumeration and to spaced strings; amount
    // boxes set their own font.
    if (field.kind <= ekPlainText || field.kind == ekSpacedString)
        applyFont(control, field);
    // Controls made after the page is shown stay hidden until told to show.
    control->show();
}

QWidget *TEditNoteForm::createEditor(const TemplateField &field)
{
    // A memo never wraps; a multi-line editor wraps at the control's width.
    if (field.kind == ekMemo || field.multiLine) {
        auto *memo = new QPlainTextEdit(pnlPage);
        memo->setLineWrapMode(field.kind == ekMemo ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        setBackground(memo, QStringLiteral("#FFFBF0"));
        bindOrMarkMissing(memo, field, [&] { new PlainTextEditLink(memo, Hsrc, field.column()); });
        return memo;
    }
    auto *edit = new QLineEdit(pnlPage);
    edit->setAlignment(horizontalAlignment(field.xAlign));
    edit->setFrame(false);
    // Without a frame the palette's base draws exactly as a style sheet's background would.
    setPaletteColour(edit, QPalette::Base, QColor(0xFF, 0xFB, 0xF0));
    bindOrMarkMissing(edit, field, [&] { new LineEditLink(edit, Hsrc, field.column()); });
    // A capital amount of a table that takes amounts in figures: the edit shows the capitals and
    // switches to the figures while it is clicked into.
    const QString amountField = AmountOfCapitalColumn(field.column());
    if (!amountField.isEmpty()) {
        // Read-only when the amount column takes figures; the form's event filter switches the
        // text, and the last such edit is kept in m_amountEntryEdit.
        if (BillFormData(connection()).amountInFigures(m_format.note.dataTableName, amountField)) {
            edit->setReadOnly(true);
            edit->setProperty(kAmountFieldProperty, amountField);
            edit->installEventFilter(this);
            m_amountEntryEdit = edit;
        }
    }
    return edit;
}

QWidget *TEditNoteForm::createDropDown(const TemplateField &field)
{
    auto *box = new QComboBox(pnlPage);
    box->setEditable(true);
    setBackground(box, QStringLiteral("#EDF8B7"));
    const QString listName = field.dropDownName.trimmed();
    // The list named 省 is filled with provinces; any other name takes the base codes of that list.
    const bool province = listName == QStringLiteral("省");
    box->addItems(province ? ProvinceList(connection()) : BillFormData(connection()).baseCodes(listName));
    // Typed text is not added to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    if (province) {
        // A province box remembers its city field and refills the city box on each choice.
        box->setProperty(kCityFieldProperty, field.dropRelComp.trimmed());
        connect(box, &QComboBox::activated, this, [this, box] { refillCities(box); });
    }
    bindOrMarkMissing(box, field, [&] { new ComboBoxLink(box, Hsrc, field.column()); });
    return box;
}

QWidget *TEditNoteForm::createDateEdit(const TemplateField &field)
{
    auto *edit = new NullableDateEdit(pnlPage);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setAlignment(horizontalAlignment(field.xAlign));
    setBackground(edit, QStringLiteral("#80FFFF"));
    bindOrMarkMissing(edit, field, [&] { new DateEditLink(edit, Hsrc, field.column()); });
    return edit;
}

QWidget *TEditNoteForm::createCheckGroup(const TemplateField &field)
{
    auto *frame = new QFrame(pnlPage);
    setBackground(frame, QStringLiteral("#FF8000"));
    const QStringList items =
        CheckItemsOf(BillFormData(connection()).checkItems(m_format.note.dataTableName, field.column()));
    // Without a positive column count all items go on one row; the floor of 1 keeps the division
    // and modulo defined. Five items in 2 columns sit at rows 0,0,1,1,2 and columns 0,1,0,1,0.
    const int columns = field.checkRadioCols.value_or(0) > 0 ? *field.checkRadioCols : std::max(int(items.size()), 1);
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(2, 0, 2, 0);
    auto *group = new QButtonGroup(frame);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), frame);
        // Each button's id is its item's index, which the radio link reads and writes.
        group->addButton(button, i);
        grid->addWidget(button, i / columns, i % columns);
    }
    bindOrMarkMissing(frame, field, [&] { new RadioGroupLink(group, Hsrc, field.column()); });
    return frame;
}

QWidget *TEditNoteForm::createAmountBox(const TemplateField &field)
{
    // With no column there is no box at all.
    if (field.column().isEmpty())
        return nullptr;
    auto link = std::make_unique<DataSetTavLink>();
    DataSetTavLink *fieldLink = link.get();
    // The box takes ownership of the link; the raw pointer stays usable for the box's lifetime,
    // and the connection made below ends with the box.
    auto *box = new TtavDBCurrencyEdit(std::move(link), pnlPage);
    box->SetCtl3D(false);
    box->SetBorderStyle(TavBorderStyle::None);
    box->SetFocusedColor(Qt::white);
    box->SetDigitalNumber(field.amountBoxCount());
    // A negative or missing fit parameter gives two decimals.
    box->SetDecimalNumber(field.fitParam.value_or(-1) >= 0 ? *field.fitParam : 2);
    if (field.font)
        box->setFont(field.font->toFont());
    // Numbered from the form's running counter.
    box->setProperty("amountBox", ++m_amountBoxCounter);
    // An unbound box is red and has no data source.
    if (!isTableColumn(field.column())) {
        box->SetColor(Qt::red);
        return box;
    }
    box->SetDataSource(Hsrc);
    box->SetDataField(field.column());
    // Every typed change is written at once, so the capitals and boxes follow each keystroke;
    // a change the header refuses (an audited bill) shows the stored value again.
    connect(box, &TtavCustomCurrencyEdit::OnChange, this, [this, fieldLink] {
        if (QueryHea->isEditing())
            fieldLink->UpdateRecord();
        else
            fieldLink->Reset();
    });
    // A multi-line amount gets a label of digit places above the boxes: a rect at (100,200) sized
    // 150×30 puts the label at (100,175) sized 150×26. It is not returned, so it gets no field
    // property or index, but it is deleted with the page's other children.
    if (field.multiLine) {
        auto *places = new TtavCurrencyLabel(pnlPage);
        places->SetCtl3D(false);
        places->SetDigitalNumber(box->DigitalNumber());
        places->SetDecimalNumber(box->DecimalNumber());
        const QRect rect = field.rect.toRect();
        places->setGeometry(rect.x(), rect.y() - rect.height() + 5, rect.width(), rect.height() - 4);
        places->show();
    }
    return box;
}

QWidget *TEditNoteForm::createSpacedString(const TemplateField &field)
{
    if (field.column().isEmpty())
        return nullptr;
    auto *label = new TtavCurrencyLabel(pnlPage);
    label->SetCtl3D(false);
    // At least one digit place.
    label->SetDigitalNumber(std::max(field.digitalCount.value_or(0), 1));
    label->SetDecimalNumber(0);
    label->SetDecimalSeparatorColor(QColor(0xC0, 0xC0, 0xC0));
    label->SetKilobitSeparatorColor(QColor(0xC0, 0xC0, 0xC0));
    label->SetDecimalSymbols({});
    label->SetDigitalSymbols({QString()});
    // Only a spaced string on a real column gets the form's event filter; it is not linked to
    // Hsrc, and its text is set when TableStrFieldChange runs.
    if (isTableColumn(field.column()))
        label->installEventFilter(this);
    else
        label->SetColor(Qt::red);
    return label;
}

QWidget *TEditNoteForm::createMultiTick(const TemplateField &field, int tickKind)
{
    auto *box = new QCheckBox(field.caption, pnlPage);
    // The tick box itself yellow, drawn by the style, so its tick shows.
    box->setAttribute(Qt::WA_TranslucentBackground);
    setPaletteColour(box, QPalette::Base, QColor(0xFF, 0xFF, 0x00));
    // The tick kind selects which click handler runs; the boxes are not linked to Hsrc, and their
    // state is set by SetMultiCheckValue.
    box->setProperty(kTickKindProperty, tickKind);
    connect(box, &QCheckBox::clicked, this, [this, box, tickKind] {
        if (tickKind == 0)
            MultiCheckClick(box);
        else
            MultiCheckClick2(box);
    });
    return box;
}

void TEditNoteForm::createDetailGrid(const TemplateField &field)
{
    const QSqlDatabase db = connection();
    DetailGrid grid;
    grid.table = field.column();
    grid.tag = field.tag;
    grid.formula = field.gridCal.trimmed();
    grid.query = new DataSet(this);
    grid.query->setObjectName(QStringLiteral("ListQuery_%1").arg(m_grids.size() + 1));
    grid.query->setConnection(db);
    // Detail edits are cached, not written row by row.
    grid.query->setCachedUpdates(true);
    grid.query->setTag(field.tag);
    grid.query->setSql(BillFormData::noBillStatement(grid.table));
    grid.query->open();
    grid.source = new DataSource(grid.query, this);
    grid.grid = new DataGrid(pnlPage);
    grid.grid->setObjectName(QStringLiteral("GRID_%1_%2").arg(field.refNo).arg(field.tag));
    const QRect rect = field.rect.toRect();
    const int titleHeight = field.gridTitleH.value_or(0);
    // The grid is raised and lengthened by the title height so its rows start at the field's top:
    // y 300, height 200 and a 20-pixel title give y 280, height 220.
    grid.grid->setGeometry(rect.x(), rect.y() - titleHeight, rect.width(), rect.height() + titleHeight);
    grid.grid->setDataSet(grid.query);
    grid.grid->setTitleHeight(titleHeight);
    grid.grid->setFrameShape(QFrame::NoFrame);
    // No row-number column: the columns lie over the paper's columns and the last one keeps
    // its whole width.
    grid.grid->setOptions(grid.grid->options() & ~GridOptions(GridOption::Indicator));
    // Row height is the field's height over its line count, at least one line: 200 over 8 lines
    // gives 25.
    grid.grid->verticalHeader()->setDefaultSectionSize(rect.height() / std::max(field.gridLineNum.value_or(0), 1));

    const QList<TemplateField> columns = m_format.placedFields(field.tag);
    QStringList sums;
    QStringList shown;
    for (const TemplateField &column : columns) {
        // A sum is listed for every column with a sum field, shown or not, as "name:sum" joined by
        // semicolons.
        if (!column.sumField.trimmed().isEmpty())
            sums.append(QStringLiteral("%1:sum").arg(column.column()));
        // Columns marked hidden or missing from the detail table get no caption and stay hidden.
        if (!column.needShow || !grid.query->findField(column.column()))
            continue;
        shown.append(column.column().toLower());
        grid.query->findField(column.column())->setDisplayLabel(column.caption);
    }
    for (DataField *dataField : grid.query->fields())
        dataField->setVisible(shown.contains(dataField->name().toLower()));
    GridLayout layout;
    for (const TemplateField &column : columns)
        if (shown.contains(column.column().toLower()))
            layout.columns.append({column.column(), column.rect.width.value, true});
    grid.grid->applyGridLayout(layout);
    for (const TemplateField &column : columns) {
        const int index = grid.grid->columnOfField(column.column());
        if (index >= 0 && column.kind == ekDropDown)
            grid.grid->setItemDelegateForColumn(index, new PickListDelegate(BillFormData(db).baseCodes(column.dropDownName.trimmed()), grid.grid));
    }
    SetDbGridSumList(grid.grid, sums.join(QLatin1Char(';')));

    // index is m_grids.size() before the append, so it is this grid's position; each handler reads
    // m_grids.at(index) when it runs.
    grid.query->setOnNewRecord([this, index = m_grids.size()](DataSet &) { DtlTableNewRecord(m_grids.at(index)); });
    grid.source->setOnUpdateData([this, index = m_grids.size()] { return DetailDataUpdate(m_grids.at(index)); });
    connect(grid.query, &DataSet::stateChanged, this, [this](DataSet::State state) {
        // Editing or inserting a line puts the header in edit.
        if (state == DataSet::State::Edit || state == DataSet::State::Insert)
            headerEdit();
    });
    connect(grid.query, &DataSet::afterPost, this, [this, index = m_grids.size()] { DtlTableAfterPost(m_grids.at(index)); });
    connect(grid.query, &DataSet::fieldChanged, this, [this, index = m_grids.size()](DataField *changed) {
        const DetailGrid &detail = m_grids.at(index);
        // A change of 小计 fills that line's derived columns; the grid's formula then runs for any
        // changed field.
        if (changed->name() == QStringLiteral("小计"))
            fillDerivedColumns(*detail.query, detail.table, changed);
        if (!detail.formula.isEmpty())
            GridFieldDataChange(*detail.grid, detail.formula, changed);
        // The header's totals follow the line as it is typed, not only once it is posted.
        if (QueryHea->isEditing())
            DtlTableAfterPost(detail);
    });
    // A line given up (Escape, a refused save) leaves totals of the lines that remain.
    connect(grid.query, &DataSet::stateChanged, this,
            [this, index = m_grids.size(), lineInEdit = std::make_shared<bool>(false)](DataSet::State state) {
                // The shared flag keeps the previous state across copies of the lambda; leftEdit
                // is true only on the move from edit or insert to any other state.
                const bool editing = state == DataSet::State::Edit || state == DataSet::State::Insert;
                const bool leftEdit = *lineInEdit && !editing;
                *lineInEdit = editing;
                if (leftEdit && QueryHea->isEditing())
                    DtlTableAfterPost(m_grids.at(index));
            });
    grid.grid->show();
    m_grids.append(grid);
    // Given the index of the grid just appended.
    setUpDetailGrid(int(m_grids.size()) - 1, columns);
}

void TEditNoteForm::SetGridTitleCenter()
{
    for (const DetailGrid &grid : std::as_const(m_grids))
        SetDbGridTitleCenter(grid.grid);
}

QComboBox *TEditNoteForm::FindCompByFieldName(const QString &name) const
{
    // Name matching ignores case; the first direct child combo found wins, and null comes back
    // when none matches.
    for (QComboBox *box : pnlPage->findChildren<QComboBox *>(Qt::FindDirectChildrenOnly))
        if (box->property(kFieldProperty).toString().compare(name, Qt::CaseInsensitive) == 0)
            return box;
    return nullptr;
}

void TEditNoteForm::SetDropDownCityValue()
{
    // Every province box, marked by its city property, refills its city box from the current
    // values.
    for (QComboBox *box : pnlPage->findChildren<QComboBox *>(Qt::FindDirectChildrenOnly))
        if (box->property(kCityFieldProperty).isValid())
            refillCities(box);
}

// Ticks, amount boxes and spaced strings show the current record (spaced strings only once the
// surface is built).
void TEditNoteForm::refreshRecordDisplay()
{
    SetMultiCheckValue();
    TavCurrencyChange(nullptr);
    // Inside a build (OpenMainTable called while m_building is set) spaced strings are skipped;
    // CreateEditForm calls this again once the build ends.
    if (!m_building)
        TableStrFieldChange(nullptr);
}
