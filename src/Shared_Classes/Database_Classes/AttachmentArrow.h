/*
 * Holds one arrow's values in memory next to a second set of as-loaded values, the members ending
 * in _OV. Callers read and change the current values through accessors, then call save,
 * insertIntoDatabase or deleteFromDatabase, which work through a private description of the table.
 * An arrow made without arguments has no production until insertIntoDatabase or setProduction
 * gives it one.
 */
#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"

#include <QString>

// A forward declaration is enough because the header handles productions by pointer only; code
// that calls into one includes store/Production.h itself.
class Production;

// An arrow drawn over an attachment (a row of tblAttachmentArrow), between two ends given as
// percentages of the attachment, with its colour (opaque black for a new arrow). The as-loaded
// texts are absent until a load.
class AttachmentArrow : public BaseDatabaseObject
{
public:
    // Gives key 0, no production and the member defaults below, without touching a database.
    AttachmentArrow() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    AttachmentArrow(qint64 primaryKey, Production* production);

    void save();
    // Also replaces the production held so far with the one passed in.
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 attachmentArrowID() const { return m_attachmentArrowID; }
    // Setters of current values go through record::assign, which receives the whole record besides
    // the field, so a plain assignment to the member would bypass what it does for the record.
    // Keep new setters in this form.
    void setAttachmentArrowID(qint64 value) { record::assign(*this, m_attachmentArrowID, value); }
    qint64 attachmentID() const { return m_attachmentID; }
    void setAttachmentID(qint64 value) { record::assign(*this, m_attachmentID, value); }
    float end1HorizontalPercentage() const { return m_end1HorizontalPercentage; }
    void setEnd1HorizontalPercentage(float value)
    {
        record::assign(*this, m_end1HorizontalPercentage, value);
    }
    float end1VerticalPercentage() const { return m_end1VerticalPercentage; }
    void setEnd1VerticalPercentage(float value) { record::assign(*this, m_end1VerticalPercentage, value); }
    float end2HorizontalPercentage() const { return m_end2HorizontalPercentage; }
    void setEnd2HorizontalPercentage(float value)
    {
        record::assign(*this, m_end2HorizontalPercentage, value);
    }
    float end2VerticalPercentage() const { return m_end2VerticalPercentage; }
    void setEnd2VerticalPercentage(float value) { record::assign(*this, m_end2VerticalPercentage, value); }
    const record::Text& color() const { return m_color; }
    void setColor(const record::Text& value) { record::assign(*this, m_color, value); }
    float drawnRatio() const { return m_drawnRatio; }
    void setDrawnRatio(float value) { record::assign(*this, m_drawnRatio, value); }

    QString xml() const;

    Production* production() const { return m_production; }
    // Only stores the pointer; no row is written or moved by the call.
    void setProduction(Production* production) { m_production = production; }

    // The _OV accessors read and store the as-loaded copies directly, without record::assign, so
    // setting one leaves the current value as it is.
    qint64 attachmentID_OV() const { return m_attachmentID_OV; }
    void setAttachmentID_OV(qint64 value) { m_attachmentID_OV = value; }
    float end1HorizontalPercentage_OV() const { return m_end1HorizontalPercentage_OV; }
    void setEnd1HorizontalPercentage_OV(float value) { m_end1HorizontalPercentage_OV = value; }
    float end1VerticalPercentage_OV() const { return m_end1VerticalPercentage_OV; }
    void setEnd1VerticalPercentage_OV(float value) { m_end1VerticalPercentage_OV = value; }
    float end2HorizontalPercentage_OV() const { return m_end2HorizontalPercentage_OV; }
    void setEnd2HorizontalPercentage_OV(float value) { m_end2HorizontalPercentage_OV = value; }
    float end2VerticalPercentage_OV() const { return m_end2VerticalPercentage_OV; }
    void setEnd2VerticalPercentage_OV(float value) { m_end2VerticalPercentage_OV = value; }
    const record::Text& color_OV() const { return m_color_OV; }
    void setColor_OV(const record::Text& value) { m_color_OV = value; }
    float drawnRatio_OV() const { return m_drawnRatio_OV; }
    void setDrawnRatio_OV(float value) { m_drawnRatio_OV = value; }

private:
    // Private and static: it needs access to the private members it points to, and one description
    // serves every arrow.
    static const record::Description<AttachmentArrow>& description();

    qint64 m_attachmentArrowID = 0;
    qint64 m_attachmentID = 0;
    float m_end1HorizontalPercentage = 0.0f;
    float m_end1VerticalPercentage = 0.0f;
    float m_end2HorizontalPercentage = 0.0f;
    float m_end2VerticalPercentage = 0.0f;
    // Four numbers in one text separated by bars: three zeros for black, then 255 for full
    // opacity. The setter takes any text without checking this form.
    record::Text m_color{QStringLiteral("0|0|0|255")};
    float m_drawnRatio = 0.0f;

    qint64 m_attachmentID_OV = 0;
    float m_end1HorizontalPercentage_OV = 0.0f;
    float m_end1VerticalPercentage_OV = 0.0f;
    float m_end2HorizontalPercentage_OV = 0.0f;
    float m_end2VerticalPercentage_OV = 0.0f;
    // Starts without a text, unlike m_color, so an arrow that was never loaded can be told from
    // one loaded with an empty colour.
    record::Text m_color_OV;
    float m_drawnRatio_OV = 0.0f;
    // A plain pointer that this class never deletes; it is null for an arrow made without
    // arguments.
    Production* m_production = nullptr;
};
