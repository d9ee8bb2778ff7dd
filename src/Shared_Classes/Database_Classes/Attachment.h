#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QByteArray>
#include <QString>

#include <optional>

class Production;

// A picture, drawing or document kept inside the production file (a row of tblAttachment): its
// title, description, kind (2 image, 3 drawing, 4 PDF), the name of the file it came from and its
// place in lists. The object's bytes and a small preview live in two blob columns that the record
// reads and writes through operations of their own, apart from its columns: a load, save or insert
// never touches them, and they never reach the change log or the XML.
class Attachment : public BaseDatabaseObject
{
public:
    Attachment() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    Attachment(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    // Deletes the attachment's own row only, not its links or the drawings on it.
    void deleteFromDatabase();

    // The stored object and preview: an empty buffer for a row without one, nothing when the key
    // has no row.
    std::optional<QByteArray> getObject() const;
    std::optional<QByteArray> getThumbnail() const;
    // Writes the stored object to a file. The bytes go to a file beside the target that is then
    // renamed into its place, so the target is either replaced whole or left as it was. Answers
    // false, writing nothing, when the key has no row, when the path is the production file itself,
    // or when the file cannot be written.
    bool getAttachmentToFile(const QString& path) const;
    // Stores a file's contents as the object. A file that cannot be read leaves the stored object as
    // it was and answers false.
    bool saveObjectFromFile(const QString& path);
    // Stores the bytes as the object (none stores NULL), or as the preview. Answer true when the row
    // was written, false on a read-only file or a key without a row. A write that fails otherwise
    // raises the save failure. These writes are not logged in a unit file and leave isDirty alone.
    bool saveObjectFromData(const std::optional<QByteArray>& bytes);
    bool saveThumbnail(const std::optional<QByteArray>& bytes);

    qint64 attachmentID() const { return m_attachmentID; }
    void setAttachmentID(qint64 value) { record::assign(*this, m_attachmentID, value); }
    const record::Text& title() const { return m_title; }
    void setTitle(const record::Text& value) { record::assign(*this, m_title, value); }
    const record::Text& description() const { return m_description; }
    void setDescription(const record::Text& value) { record::assign(*this, m_description, value); }
    qint64 objectType() const { return m_objectType; }
    void setObjectType(qint64 value) { record::assign(*this, m_objectType, value); }
    qint64 useAsScriptFlag() const { return m_useAsScriptFlag; }
    void setUseAsScriptFlag(qint64 value) { record::assign(*this, m_useAsScriptFlag, value); }
    const record::Text& fileName() const { return m_fileName; }
    void setFileName(const record::Text& value) { record::assign(*this, m_fileName, value); }
    qint64 sortOrder() const { return m_sortOrder; }
    void setSortOrder(qint64 value) { record::assign(*this, m_sortOrder, value); }

    // Titles compared without regard to case; titles that differ only in case are the same.
    record::Ordering sortByTitle(const Attachment& other) const;
    // By sortOrder; equal values are the same.
    record::Ordering sortAttachmentsBySortOrder(const Attachment& other) const;

    // Seven elements from ATTACHMENTID to SORTORDER.
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    const record::Text& title_OV() const { return m_title_OV; }
    void setTitle_OV(const record::Text& value) { m_title_OV = value; }
    const record::Text& description_OV() const { return m_description_OV; }
    void setDescription_OV(const record::Text& value) { m_description_OV = value; }
    qint64 objectType_OV() const { return m_objectType_OV; }
    void setObjectType_OV(qint64 value) { m_objectType_OV = value; }
    qint64 useAsScriptFlag_OV() const { return m_useAsScriptFlag_OV; }
    void setUseAsScriptFlag_OV(qint64 value) { m_useAsScriptFlag_OV = value; }
    const record::Text& fileName_OV() const { return m_fileName_OV; }
    void setFileName_OV(const record::Text& value) { m_fileName_OV = value; }
    qint64 sortOrder_OV() const { return m_sortOrder_OV; }
    void setSortOrder_OV(qint64 value) { m_sortOrder_OV = value; }

private:
    static const record::Description<Attachment>& recordDescription();
    std::optional<QByteArray> readBlob(const char* sql, const char* operation) const;
    bool writeBlob(const char* sql, const std::optional<QByteArray>& bytes, const char* operation);
    sqlite3* connection(const char* operation) const;

    qint64 m_attachmentID = 0;
    record::Text m_title{QStringLiteral("")};
    record::Text m_description{QStringLiteral("")};
    qint64 m_objectType = 0;
    qint64 m_useAsScriptFlag = 0;
    record::Text m_fileName{QStringLiteral("")};
    qint64 m_sortOrder = 0;

    record::Text m_title_OV{QStringLiteral("")};
    record::Text m_description_OV{QStringLiteral("")};
    qint64 m_objectType_OV = 0;
    qint64 m_useAsScriptFlag_OV = 0;
    record::Text m_fileName_OV{QStringLiteral("")};
    qint64 m_sortOrder_OV = 0;

    Production* m_production = nullptr;
};
