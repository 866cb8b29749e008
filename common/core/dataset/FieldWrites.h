#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class DataField;

// Why a value was not written: the field would not take it (`taken` false), or it took it but
// what follows from it could not be worked out (a line's amount beyond the range).
struct FieldWriteRefusal
{
    bool taken = false;
    QString reason;

    // What the clerk is told.
    QString message() const { return reason + QStringLiteral("，输入的值没有被接受"); }
};

// Values written one after another into fields of a data set's current row, all or none: when
// one is refused, every field written so far goes back to what it held, with what follows
// from that, so the row never keeps half of what was entered.
class FieldWrites
{
public:
    // False when refused; the fields are then back as they were before the first write.
    bool write(DataField &field, const QVariant &value);
    const std::optional<FieldWriteRefusal> &refusal() const { return m_refusal; }

private:
    void takeBack();

    QList<QPair<DataField *, QVariant>> m_before;  // in the order written
    std::optional<FieldWriteRefusal> m_refusal;
};
