#pragma once

#include <QDialog>
#include <QSizeF>

class QDoubleSpinBox;
class QLabel;
class QPushButton;

// "纸张尺寸": asked when a chosen background picture does not say (or says implausibly) how
// much paper it covers. Shows why, proposes a size and returns the one the clerk confirms.
class TPaperSizeForm : public QDialog
{
    Q_OBJECT

public:
    TPaperSizeForm(QWidget *owner, const QString &reason, const QSizeF &proposedMm);

    QSizeF paperMm() const;

    QLabel *ReasonLabel;
    QDoubleSpinBox *WidthEdit;
    QDoubleSpinBox *HeightEdit;
    QPushButton *OkButton;
    QPushButton *CancelButton;
};
