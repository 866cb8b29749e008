#pragma once

#include <QObject>

class DataSet;
class DataSetTableModel;
class QTableView;

// Shows a data set in a table view through a DataSetTableModel and keeps the view's current
// row and the data set's current row the same both ways. Belongs to the view.
class DataGridLink : public QObject
{
    Q_OBJECT

public:
    // currentRowSelects: following the data set's row also selects it. Off where a selection
    // says what the user chose to act on.
    DataGridLink(QTableView *view, DataSet *dataSet, bool currentRowSelects = true);
    DataSetTableModel *model() const { return m_model; }

private:
    void showCurrentRow(int row);

    QTableView *m_view;
    DataSetTableModel *m_model;
    bool m_following = false;
    bool m_currentRowSelects;
};
