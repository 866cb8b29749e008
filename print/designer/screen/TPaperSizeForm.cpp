/*
 * A dialog that shows why a picture's paper size is in doubt and offers editable width and height
 * boxes in millimetres, seeded with a proposed size. OK accepts, Cancel rejects, and the caller
 * reads paperMm() only after acceptance. The boxes are built by one helper, so both share the same
 * range, precision and unit suffix.
 */
#include "designer/screen/TPaperSizeForm.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The object name lets the box be found by name.
QDoubleSpinBox *millimetreBox(QWidget *owner, const char *name, double value)
{
    auto *box = new QDoubleSpinBox(owner);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(1);
    // The range is 10 to 2000 mm at 0.1 mm. A proposal outside it is clamped by setValue, so a
    // proposed 5 mm shows as 10.0.
    box->setRange(10.0, 2000.0);
    box->setSuffix(QStringLiteral(" 毫米"));
    box->setValue(value);
    return box;
}

} // namespace

TPaperSizeForm::TPaperSizeForm(QWidget *owner, const QString &reason, const QSizeF &proposedMm)
    : QDialog(owner), ReasonLabel(new QLabel(reason, this)),
      WidthEdit(millimetreBox(this, "PaperWidthEdit", proposedMm.width())),
      HeightEdit(millimetreBox(this, "PaperHeightEdit", proposedMm.height())),
      OkButton(new QPushButton(QStringLiteral("确定"), this)), CancelButton(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("纸张尺寸"));
    setObjectName(QStringLiteral("PaperSizeForm"));
    ReasonLabel->setObjectName(QStringLiteral("ReasonLabel"));
    ReasonLabel->setWordWrap(true);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto *note = new QLabel(QStringLiteral("按“取消”则照图片记录的分辨率使用（没有分辨率的图片，要重新选择图片设定纸张尺寸后才能打印）。"), this);
    note->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("纸张宽度"), WidthEdit);
    form->addRow(QStringLiteral("纸张高度"), HeightEdit);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ReasonLabel);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QSizeF TPaperSizeForm::paperMm() const
{
    // The width and height are in millimetres as shown, within the boxes' range.
    return {WidthEdit->value(), HeightEdit->value()};
}
