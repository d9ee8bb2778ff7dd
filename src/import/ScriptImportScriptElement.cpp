/*
 * Implements the change tracking behind an element style's setters. Each setter compares the new
 * value with the held one and hands the answer to assign(), which stores the value and raises the
 * field's mark and the record's mark together. The constructor writes the fields directly, without
 * the setters, so a new record starts with no mark raised.
 */
#include "ScriptImportScriptElement.h"

namespace
{

// A missing text equals only a missing text; otherwise texts compare as strings.
bool sameText(const QString& held, const QString& value)
{
    // QString's == takes a null and an empty string as equal, so null is tested first. A held ""
    // and a null value therefore differ and count as a change.
    if (held.isNull() || value.isNull())
        return held.isNull() && value.isNull();
    return held == value;
}

// Marks are raised here but not lowered: a field set from 0 to 2 and back to 0 keeps both marks.
template <typename T> void assign(T& field, const T& value, bool same, bool& fieldDirty, bool& recordDirty)
{
    if (same)
        return;
    field = value;
    fieldDirty = true;
    recordDirty = true;
}

} // namespace

ScriptImportScriptElement::ScriptImportScriptElement()
    : m_scriptElementUUID(QLatin1String("")), m_productionUUID(QLatin1String("")),
      m_elementType(QLatin1String("")), m_alignment(QLatin1String(""))
{
    // Copied only after the initialisers have run, so the text copies are empty strings and not
    // null.
    m_productionUUID_OV = m_productionUUID;
    m_elementType_OV = m_elementType;
    m_leftIndent_OV = m_leftIndent;
    m_rightIndent_OV = m_rightIndent;
    m_alignment_OV = m_alignment;
    m_spaceBefore_OV = m_spaceBefore;
    m_deletedFlag_OV = m_deletedFlag;
}

void ScriptImportScriptElement::setScriptElementUUID(const QString& value)
{
    assign(m_scriptElementUUID, value, sameText(m_scriptElementUUID, value), m_scriptElementUUIDIsDirty,
           m_isDirty);
}

void ScriptImportScriptElement::setProductionUUID(const QString& value)
{
    assign(m_productionUUID, value, sameText(m_productionUUID, value), m_productionUUIDIsDirty, m_isDirty);
}

void ScriptImportScriptElement::setElementType(const QString& value)
{
    assign(m_elementType, value, sameText(m_elementType, value), m_elementTypeIsDirty, m_isDirty);
}

// Floats compare numerically, so a not-a-number value always counts as a change.
void ScriptImportScriptElement::setLeftIndent(float value)
{
    assign(m_leftIndent, value, m_leftIndent == value, m_leftIndentIsDirty, m_isDirty);
}

void ScriptImportScriptElement::setRightIndent(float value)
{
    assign(m_rightIndent, value, m_rightIndent == value, m_rightIndentIsDirty, m_isDirty);
}

void ScriptImportScriptElement::setAlignment(const QString& value)
{
    assign(m_alignment, value, sameText(m_alignment, value), m_alignmentIsDirty, m_isDirty);
}

void ScriptImportScriptElement::setSpaceBefore(qint64 value)
{
    assign(m_spaceBefore, value, m_spaceBefore == value, m_spaceBeforeIsDirty, m_isDirty);
}

void ScriptImportScriptElement::setDeletedFlag(qint64 value)
{
    assign(m_deletedFlag, value, m_deletedFlag == value, m_deletedFlagIsDirty, m_isDirty);
}
