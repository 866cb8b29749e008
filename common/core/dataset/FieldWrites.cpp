/*
 * Writes values into fields one at a time and remembers each old value. A CorvaneError restores
 * that field if it changed and records the refusal. It then undoes the earlier writes, newest
 * first, and refuses every later write.
 */
#include "core/dataset/FieldWrites.h"

#include "core/dataset/DataField.h"
#include "core/errors/CorvaneError.h"

bool FieldWrites::write(DataField &field, const QVariant &value)
{
    if (m_refusal)
        return false;
    const QVariant before = field.value();
    try {
        field.setValue(value);
    } catch (const CorvaneError &error) {
        const bool taken = field.value() != before;
        if (taken)
            field.setValue(before);
        m_refusal = FieldWriteRefusal{taken, error.message()};
        takeBack();
        return false;
    }
    m_before.append({&field, before});
    return true;
}

void FieldWrites::takeBack()
{
    while (!m_before.isEmpty()) {
        const auto [field, before] = m_before.takeLast();
        field->setValue(before);
    }
}
