/*
 * Keeps one element type's indents, alignment and spacing beside a snapshot of their starting
 * values and a set of change flags. A caller fills it through the setters and then reads the flags
 * to learn which fields were touched. The snapshot has no setter, so holding it against the
 * current getters shows the whole change since construction.
 */
#pragma once

#include <QString>

// The style of one element type as an XML screenplay states it. Every setter keeps a change mark:
// a value equal to the held one changes nothing; another value is stored and marks its field and
// the record. The _OV values are the ones the record was created with.
class ScriptImportScriptElement
{
public:
    ScriptImportScriptElement();

    const QString& scriptElementUUID() const { return m_scriptElementUUID; }
    const QString& productionUUID() const { return m_productionUUID; }
    const QString& elementType() const { return m_elementType; }
    float leftIndent() const { return m_leftIndent; }
    float rightIndent() const { return m_rightIndent; }
    const QString& alignment() const { return m_alignment; }
    qint64 spaceBefore() const { return m_spaceBefore; }
    qint64 deletedFlag() const { return m_deletedFlag; }

    void setScriptElementUUID(const QString& value);
    void setProductionUUID(const QString& value);
    void setElementType(const QString& value);
    void setLeftIndent(float value);
    void setRightIndent(float value);
    void setAlignment(const QString& value);
    void setSpaceBefore(qint64 value);
    void setDeletedFlag(qint64 value);

    // These return the copies taken in the constructor, where the numbers are 0 and the texts are
    // empty. The record's own UUID has no such copy.
    const QString& _productionUUID_OV() const { return m_productionUUID_OV; }
    const QString& _elementType_OV() const { return m_elementType_OV; }
    float _leftIndent_OV() const { return m_leftIndent_OV; }
    float _rightIndent_OV() const { return m_rightIndent_OV; }
    const QString& _alignment_OV() const { return m_alignment_OV; }
    qint64 _spaceBefore_OV() const { return m_spaceBefore_OV; }
    qint64 _deletedFlag_OV() const { return m_deletedFlag_OV; }

    bool scriptElementUUIDIsDirty() const { return m_scriptElementUUIDIsDirty; }
    bool productionUUIDIsDirty() const { return m_productionUUIDIsDirty; }
    bool elementTypeIsDirty() const { return m_elementTypeIsDirty; }
    bool leftIndentIsDirty() const { return m_leftIndentIsDirty; }
    bool rightIndentIsDirty() const { return m_rightIndentIsDirty; }
    bool alignmentIsDirty() const { return m_alignmentIsDirty; }
    bool spaceBeforeIsDirty() const { return m_spaceBeforeIsDirty; }
    bool deletedFlagIsDirty() const { return m_deletedFlagIsDirty; }
    bool isDirty() const { return m_isDirty; }
    // Changes the record's mark alone. After setIsDirty(false) the field marks stay as they were,
    // and the next differing value raises the record's mark again.
    void setIsDirty(bool dirty) { m_isDirty = dirty; }

private:
    QString m_scriptElementUUID;
    QString m_productionUUID;
    QString m_elementType;
    float m_leftIndent = 0.0f;
    float m_rightIndent = 0.0f;
    QString m_alignment;
    qint64 m_spaceBefore = 0;
    qint64 m_deletedFlag = 0;

    QString m_productionUUID_OV;
    QString m_elementType_OV;
    float m_leftIndent_OV = 0.0f;
    float m_rightIndent_OV = 0.0f;
    QString m_alignment_OV;
    qint64 m_spaceBefore_OV = 0;
    qint64 m_deletedFlag_OV = 0;

    // One mark for each settable field, then one for the record. No method lowers a field mark, so
    // it tells that the field was changed at some time, not that it differs from its _OV value
    // now.
    bool m_scriptElementUUIDIsDirty = false;
    bool m_productionUUIDIsDirty = false;
    bool m_elementTypeIsDirty = false;
    bool m_leftIndentIsDirty = false;
    bool m_rightIndentIsDirty = false;
    bool m_alignmentIsDirty = false;
    bool m_spaceBeforeIsDirty = false;
    bool m_deletedFlagIsDirty = false;
    bool m_isDirty = false;
};
