#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QRectF>
#include <QString>

class Production;

// One paragraph of a scene's script (a row of tblScriptPart): a scene heading, a block of action,
// one speech with its speaker, a transition or one side of a dual dialogue. A scene's script is
// its parts in ascending pageOrder.
//
// Act lines (part type 6) are made by the lined-script layouts in memory only: they carry a
// negative key (-1, -2, ...) and never reach the database; save, insert and delete leave it alone
// for them.
class ScriptPart : public BaseDatabaseObject
{
public:
    enum PartType : qint64 {
        SceneHeading = 1,
        Action = 2,
        Dialogue = 3,
        Transition = 4,
        DualDialogue = 5,
        ActLine = 6,
        Teaser = 7,
        General = 8,
    };

    // Dialogue and dual dialogue: the parts a character speaks, each under its cue.
    static constexpr bool isSpeech(qint64 partType)
    {
        return partType == Dialogue || partType == DualDialogue;
    }

    ScriptPart() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    ScriptPart(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 scriptPartID() const { return m_scriptPartID; }
    void setScriptPartID(qint64 value) { record::assign(*this, m_scriptPartID, value); }
    qint64 sceneID() const { return m_sceneID; }
    // Marks the part dirty when the key changes.
    void setSceneID(qint64 sceneID);
    const record::Text& pageNumber() const { return m_pageNumber; }
    void setPageNumber(const record::Text& value) { record::assign(*this, m_pageNumber, value); }
    qint64 pageOrder() const { return m_pageOrder; }
    void setPageOrder(qint64 value) { record::assign(*this, m_pageOrder, value); }
    qint64 partType() const { return m_partType; }
    void setPartType(qint64 value) { record::assign(*this, m_partType, value); }
    // For a speech: the speaker as printed, a name optionally followed by a modifier in
    // parentheses ("JOHN (V.O.)"); "" for the other kinds.
    const record::Text& character() const { return m_character; }
    void setCharacter(const record::Text& value) { record::assign(*this, m_character, value); }
    const record::Text& scriptText() const { return m_scriptText; }
    void setScriptText(const record::Text& value) { record::assign(*this, m_scriptText, value); }
    // A fixed height in points for dual-dialogue parts on the lined script.
    qint64 height() const { return m_height; }
    void setHeight(qint64 value) { record::assign(*this, m_height, value); }
    // Inches from the left edge of the page.
    float leftIndent() const { return m_leftIndent; }
    void setLeftIndent(float value) { record::assign(*this, m_leftIndent, value); }
    float rightIndent() const { return m_rightIndent; }
    void setRightIndent(float value) { record::assign(*this, m_rightIndent, value); }
    const record::Text& dialogueNumber() const { return m_dialogueNumber; }
    void setDialogueNumber(const record::Text& value) { record::assign(*this, m_dialogueNumber, value); }

    // Reads the part's text again from its row, through setScriptText (so the part becomes dirty
    // when the stored text differs from the held one). A key without a row leaves the text. The
    // statement is prepared for this one read and finalized at once.
    void loadScriptText();

    // The speaker's name without its modifier, blanks and tabs trimmed: "JOHN (V.O.)" -> "JOHN".
    QString characterOnly() const;
    // The speaker's modifier from the first "(" on, unchanged: "JOHN (V.O.)" -> "(V.O.)".
    QString modifier() const;

    // Sets character, height, lines, pageNumber, pageOrder, partType, sceneID and scriptText of
    // other through other's setters. The key, the indents and the dialogue number stay.
    void copy(ScriptPart& other) const;

    // Page order ascending; equal orders answer Same.
    record::Ordering sortByPageOrder(const ScriptPart& other) const;
    // The scenes' sort order, then the page order; equal page orders answer Same.
    record::Ordering sortByScenePageOrder(const ScriptPart& other) const;

    // SCRIPTPARTID, SCENEID, PAGENUMBER, PAGEORDER, PARTTYPE, CHARACTER, SCRIPTTEXT, DIALOGUENUMBER.
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // ---- values that are no columns: never stored, never marking the part dirty ----
    // The sort order of the part's scene.
    qint64 sceneSortOrder() const { return m_sceneSortOrder; }
    void setSceneSortOrder(qint64 value) { m_sceneSortOrder = value; }
    // The number of the part's scene, set by the views that show it.
    const record::Text& sceneNumber() const { return m_sceneNumber; }
    void setSceneNumber(const record::Text& value) { m_sceneNumber = value; }
    // How many text lines the part takes at its element's width.
    qint64 lines() const { return m_lines; }
    void setLines(qint64 value) { m_lines = value; }
    // The part's place on a printed lined-script page.
    const QRectF& reportRect() const { return m_reportRect; }
    void setReportRect(const QRectF& rect) { m_reportRect = rect; }
    // Scratch values of the layouts.
    const QRectF& screenRect() const { return m_screenRect; }
    void setScreenRect(const QRectF& rect) { m_screenRect = rect; }
    double top() const { return m_top; }
    void setTop(double value) { m_top = value; }
    qint64 printPage() const { return m_printPage; }
    void setPrintPage(qint64 value) { m_printPage = value; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    qint64 sceneID_OV() const { return m_sceneID_OV; }
    void setSceneID_OV(qint64 value) { m_sceneID_OV = value; }
    const record::Text& pageNumber_OV() const { return m_pageNumber_OV; }
    void setPageNumber_OV(const record::Text& value) { m_pageNumber_OV = value; }
    qint64 pageOrder_OV() const { return m_pageOrder_OV; }
    void setPageOrder_OV(qint64 value) { m_pageOrder_OV = value; }
    qint64 partType_OV() const { return m_partType_OV; }
    void setPartType_OV(qint64 value) { m_partType_OV = value; }
    const record::Text& character_OV() const { return m_character_OV; }
    void setCharacter_OV(const record::Text& value) { m_character_OV = value; }
    const record::Text& scriptText_OV() const { return m_scriptText_OV; }
    void setScriptText_OV(const record::Text& value) { m_scriptText_OV = value; }
    qint64 height_OV() const { return m_height_OV; }
    void setHeight_OV(qint64 value) { m_height_OV = value; }
    float leftIndent_OV() const { return m_leftIndent_OV; }
    void setLeftIndent_OV(float value) { m_leftIndent_OV = value; }
    float rightIndent_OV() const { return m_rightIndent_OV; }
    void setRightIndent_OV(float value) { m_rightIndent_OV = value; }
    const record::Text& dialogueNumber_OV() const { return m_dialogueNumber_OV; }
    void setDialogueNumber_OV(const record::Text& value) { m_dialogueNumber_OV = value; }

private:
    // sceneSortOrder from the scene the store holds in memory for sceneID, when there is one.
    void takeSceneSortOrder();
    static const record::Description<ScriptPart>& recordDescription();
    // Act lines live in memory only.
    bool isActLine() const { return m_partType == ActLine && m_scriptPartID < 0; }

    qint64 m_scriptPartID = 0;
    qint64 m_sceneID = 0;
    record::Text m_pageNumber{QStringLiteral("")};
    qint64 m_pageOrder = 0;
    qint64 m_partType = 0;
    record::Text m_character{QStringLiteral("")};
    record::Text m_scriptText{QStringLiteral("")};
    qint64 m_height = 0;
    float m_leftIndent = 0.0f;
    float m_rightIndent = 0.0f;
    record::Text m_dialogueNumber{QStringLiteral("")};

    qint64 m_sceneID_OV = 0;
    record::Text m_pageNumber_OV{QStringLiteral("")};
    qint64 m_pageOrder_OV = 0;
    qint64 m_partType_OV = 0;
    record::Text m_character_OV{QStringLiteral("")};
    record::Text m_scriptText_OV{QStringLiteral("")};
    qint64 m_height_OV = 0;
    float m_leftIndent_OV = 0.0f;
    float m_rightIndent_OV = 0.0f;
    record::Text m_dialogueNumber_OV{QStringLiteral("")};

    Production* m_production = nullptr;
    qint64 m_sceneSortOrder = 0;
    record::Text m_sceneNumber{QStringLiteral("")};
    qint64 m_lines = 0;
    QRectF m_reportRect;
    QRectF m_screenRect;
    double m_top = 0.0;
    qint64 m_printPage = 0;
};
