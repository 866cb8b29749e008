/*
 * Recomputes a formula's target field when a field it depends on changes, and stops a chain of
 * such recomputations before it writes a field that a formula further up is already writing.
 * FieldFormula parses the text and evaluates it against the data set's fields through
 * DataSetFields. A process-wide map holds, per data set, the fields being written. InProgress
 * fills this map for the length of one write and empties it again as it unwinds.
 */
#include "core/bfun/DataSetFormula.h"

#include "core/bfun/FieldNumber.h"
#include "core/dataset/DataField.h"
#include "core/dataset/DataSet.h"
#include "core/errors/CorvaneError.h"
#include "core/formula/FieldFormula.h"

#include <QHash>
#include <QSet>

namespace {

class DataSetFields : public FormulaFields
{
public:
    // Answers the formula's field look-ups from the data set, converting each value with
    // FieldNumber.
    explicit DataSetFields(const DataSet &dataSet) : m_dataSet(dataSet) {}
    bool hasField(const QString &name) const override { return m_dataSet.findField(name) != nullptr; }
    // fieldByName throws for an unknown name; hasField lets the formula check first.
    FormulaValue value(const QString &name) const override { return FieldNumber(*m_dataSet.fieldByName(name)); }

private:
    const DataSet &m_dataSet;
};

// Fields of each data set whose change is being followed by a formula right now (all in the
// one GUI thread).
QHash<const DataSet *, QSet<const DataField *>> &fieldsInProgress()
{
    static QHash<const DataSet *, QSet<const DataField *>> inProgress;
    return inProgress;
}

class InProgress
{
public:
    InProgress(const DataSet &dataSet, QList<const DataField *> fields) : m_dataSet(dataSet)
    {
        // Only fields not listed yet are added and remembered, so a nested InProgress removes just
        // its own entries and leaves its caller's in place.
        QSet<const DataField *> &set = fieldsInProgress()[&m_dataSet];
        for (const DataField *field : fields) {
            if (!set.contains(field)) {
                set.insert(field);
                m_added.append(field);
            }
        }
    }
    ~InProgress()
    {
        QSet<const DataField *> &set = fieldsInProgress()[&m_dataSet];
        for (const DataField *field : m_added)
            set.remove(field);
        // The data set's entry is dropped once empty, so the map keeps no pointer to a set that
        // has gone.
        if (set.isEmpty())
            fieldsInProgress().remove(&m_dataSet);
    }

private:
    const DataSet &m_dataSet;
    QList<const DataField *> m_added;
};

} // namespace

void TableFieldDataChange(DataSet &dataSet, const QString &formulaText, DataField *changed)
{
    if (!changed)
        return;
    const FieldFormula formula(formulaText);
    if (!formula.isTriggeredBy(changed->name()))
        return;
    DataField *target = dataSet.findField(formula.target());
    // The target is already being written further up the chain; writing it again would recurse, so
    // the change stops here.
    if (target && fieldsInProgress().value(&dataSet).contains(target))
        return;
    const FormulaOutcome outcome = formula.evaluate(DataSetFields(dataSet));
    if (!outcome.ok())
        throw CorvaneError(QStringLiteral("“%1”：%2").arg(formulaText.simplified(), outcome.error));
    // Both the trigger and the target stay marked while SetFieldNumber runs, since that write can
    // set off further formulas.
    const InProgress inProgress(dataSet, {changed, target});
    SetFieldNumber(*target, outcome.value);
}
