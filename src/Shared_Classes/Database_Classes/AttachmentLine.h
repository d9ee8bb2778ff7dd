#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"

#include <QString>

class Production;

// A freehand line drawn over an attachment (a row of tblAttachmentLine): its points as one text,
// kept as given, and its colour (empty for a new line). The as-loaded texts are absent until a
// load. A change of the attachment is logged as "attachmentID", the name the merge of unit
// files matches without regard to case.
class AttachmentLine : public BaseDatabaseObject
{
public:
    AttachmentLine() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    AttachmentLine(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 attachmentLineID() const { return m_attachmentLineID; }
    void setAttachmentLineID(qint64 value) { record::assign(*this, m_attachmentLineID, value); }
    qint64 attachmentID() const { return m_attachmentID; }
    void setAttachmentID(qint64 value) { record::assign(*this, m_attachmentID, value); }
    const record::Text& percentages() const { return m_percentages; }
    void setPercentages(const record::Text& value) { record::assign(*this, m_percentages, value); }
    const record::Text& color() const { return m_color; }
    void setColor(const record::Text& value) { record::assign(*this, m_color, value); }
    float drawnRatio() const { return m_drawnRatio; }
    void setDrawnRatio(float value) { record::assign(*this, m_drawnRatio, value); }

    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    qint64 attachmentID_OV() const { return m_attachmentID_OV; }
    void setAttachmentID_OV(qint64 value) { m_attachmentID_OV = value; }
    const record::Text& percentages_OV() const { return m_percentages_OV; }
    void setPercentages_OV(const record::Text& value) { m_percentages_OV = value; }
    const record::Text& color_OV() const { return m_color_OV; }
    void setColor_OV(const record::Text& value) { m_color_OV = value; }
    float drawnRatio_OV() const { return m_drawnRatio_OV; }
    void setDrawnRatio_OV(float value) { m_drawnRatio_OV = value; }

private:
    static const record::Description<AttachmentLine>& description();

    qint64 m_attachmentLineID = 0;
    qint64 m_attachmentID = 0;
    record::Text m_percentages{QStringLiteral("")};
    record::Text m_color{QStringLiteral("")};
    float m_drawnRatio = 0.0f;

    qint64 m_attachmentID_OV = 0;
    record::Text m_percentages_OV;
    record::Text m_color_OV;
    float m_drawnRatio_OV = 0.0f;
    Production* m_production = nullptr;
};
