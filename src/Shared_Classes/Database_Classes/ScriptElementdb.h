#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"

#include <QString>

class Production;

// The page format of one kind of script paragraph (a row of tblScriptElement): where its text
// starts and ends across the page, its alignment and the blank lines in front of it. The kinds are
// "Scene Heading", "Action", "Character", "Dialogue", "Transition", "New Act", "End of Act",
// "Teaser" and "General"; the store keeps one record of each.
class ScriptElementdb : public BaseDatabaseObject
{
public:
    ScriptElementdb() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    ScriptElementdb(qint64 primaryKey, Production* production);
    // Built from the current row of a statement of rowsText(), with no statement of its own.
    ScriptElementdb(record::Row row, Production* production);
    // "SELECT <key>,<columns> FROM <table>", for a caller's WHERE and ORDER BY clauses.
    static const QByteArray& rowsText();

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 scriptElementID() const { return m_scriptElementID; }
    void setScriptElementID(qint64 value) { record::assign(*this, m_scriptElementID, value); }
    const record::Text& elementType() const { return m_elementType; }
    void setElementType(const record::Text& value) { record::assign(*this, m_elementType, value); }
    // Inches from the left edge of the page; the text is (right - left) x 72 points wide.
    float leftIndent() const { return m_leftIndent; }
    void setLeftIndent(float value) { record::assign(*this, m_leftIndent, value); }
    float rightIndent() const { return m_rightIndent; }
    void setRightIndent(float value) { record::assign(*this, m_rightIndent, value); }
    // "Left" or "Center".
    const record::Text& alignment() const { return m_alignment; }
    void setAlignment(const record::Text& value) { record::assign(*this, m_alignment, value); }
    qint64 linesBeforeText() const { return m_linesBeforeText; }
    void setLinesBeforeText(qint64 value) { record::assign(*this, m_linesBeforeText, value); }

    // SCRIPTELEMENTID, ELEMENTTYPE, LEFTINDENT, RIGHTINDENT, ALIGNMENT, LINESBEFORETEXT; the
    // indents with six decimals.
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    const record::Text& elementType_OV() const { return m_elementType_OV; }
    void setElementType_OV(const record::Text& value) { m_elementType_OV = value; }
    float leftIndent_OV() const { return m_leftIndent_OV; }
    void setLeftIndent_OV(float value) { m_leftIndent_OV = value; }
    float rightIndent_OV() const { return m_rightIndent_OV; }
    void setRightIndent_OV(float value) { m_rightIndent_OV = value; }
    const record::Text& alignment_OV() const { return m_alignment_OV; }
    void setAlignment_OV(const record::Text& value) { m_alignment_OV = value; }
    qint64 linesBeforeText_OV() const { return m_linesBeforeText_OV; }
    void setLinesBeforeText_OV(qint64 value) { m_linesBeforeText_OV = value; }

private:
    static const record::Description<ScriptElementdb>& recordDescription();

    qint64 m_scriptElementID = 0;
    record::Text m_elementType{QStringLiteral("")};
    float m_leftIndent = 0.0f;
    float m_rightIndent = 0.0f;
    record::Text m_alignment{QStringLiteral("")};
    qint64 m_linesBeforeText = 0;

    record::Text m_elementType_OV{QStringLiteral("")};
    float m_leftIndent_OV = 0.0f;
    float m_rightIndent_OV = 0.0f;
    record::Text m_alignment_OV{QStringLiteral("")};
    qint64 m_linesBeforeText_OV = 0;

    Production* m_production = nullptr;
};
