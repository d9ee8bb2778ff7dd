#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QByteArray>
#include <QString>

#include <optional>

class Production;

// One still photo of a take (a row of tblTakePhoto): the take, the photo's file name in the photo
// store and whether the companion-viewer export has written it. The reduced image itself lives in
// the blob column Photo, which the ordinary load, save and insert leave alone: savePhoto and
// getPhoto read and write it.
class TakePhoto : public BaseDatabaseObject
{
public:
    TakePhoto() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    TakePhoto(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 takePhotoID() const { return m_takePhotoID; }
    void setTakePhotoID(qint64 takePhotoID) { record::assign(*this, m_takePhotoID, takePhotoID); }
    qint64 takeID() const { return m_takeID; }
    // A cached photo's change of take is reported to the cache's index by take.
    void setTakeID(qint64 value);
    const record::Text& fileName() const { return m_fileName; }
    void setFileName(const record::Text& value) { record::assign(*this, m_fileName, value); }
    qint64 exportedForViewer() const { return m_exportedForViewer; }
    void setExportedForViewer(qint64 value) { record::assign(*this, m_exportedForViewer, value); }

    // Stores the image bytes in this record's row (none stores NULL), independent of the dirty
    // mark and the other columns. In a unit file a photo of a row the file was made with is logged
    // under the column Photo, in one unit with the write. A read-only file changes nothing; any
    // other failure raises the save error.
    void savePhoto(const std::optional<QByteArray>& photo);
    // The stored image: none when the row does not exist, an empty buffer when it has no photo.
    std::optional<QByteArray> getPhoto() const;

    // TAKEPHOTOID, TAKEID, FILENAME (the last component of the file name), EXPORTEDFORVIEWER; the
    // image never enters the XML.
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    qint64 takeID_OV() const { return m_takeID_OV; }
    void setTakeID_OV(qint64 value) { m_takeID_OV = value; }
    const record::Text& fileName_OV() const { return m_fileName_OV; }
    void setFileName_OV(const record::Text& value) { m_fileName_OV = value; }
    qint64 exportedForViewer_OV() const { return m_exportedForViewer_OV; }
    void setExportedForViewer_OV(qint64 value) { m_exportedForViewer_OV = value; }

private:
    static const record::Description<TakePhoto>& recordDescription();

    qint64 m_takePhotoID = 0;
    qint64 m_takeID = 0;
    record::Text m_fileName{QStringLiteral("")};
    qint64 m_exportedForViewer = 0;

    qint64 m_takeID_OV = 0;
    record::Text m_fileName_OV{QStringLiteral("")};
    qint64 m_exportedForViewer_OV = 0;

    Production* m_production = nullptr;
};
