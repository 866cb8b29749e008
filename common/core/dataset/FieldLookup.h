#pragma once

#include "core/dataset/DataSet.h"

#include <QString>

class DataField;

// A field found by name in an active data set, kept while the set and its fields stamp stand:
// controls bound by name ask for their field at every write they are told of.
class FieldLookup
{
public:
    DataField *find(const DataSet *set, const QString &name) const
    {
        if (!set || !set->isActive())
            return nullptr;
        if (set != m_set || set->fieldsStamp() != m_stamp) {
            m_field = set->findField(name);
            m_set = set;
            m_stamp = set->fieldsStamp();
        }
        return m_field;
    }
    // The name looked for changed.
    void forget() { m_set = nullptr; }

private:
    mutable const DataSet *m_set = nullptr;
    mutable quint64 m_stamp = 0;
    mutable DataField *m_field = nullptr;
};
