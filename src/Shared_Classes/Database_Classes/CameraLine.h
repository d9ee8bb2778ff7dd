#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"

#include <QList>
#include <QString>

#include <memory>

class CameraLinePart;
class Production;

// The coverage line of one camera on the lined script (a row of tblCameraLine): the camera, and the
// take when the line belongs to one take only (0 for the line every other take of the camera
// uses). Its marks are CameraLinePart rows, which the line loads with itself, rids of duplicates
// and keeps top to bottom. Undo and redo keep snapshots of the parts.
class CameraLine : public BaseDatabaseObject
{
public:
    using Parts = QList<std::shared_ptr<CameraLinePart>>;

    CameraLine() = default;
    // The stored row with that key, then its parts (also for a key without a row); clean.
    CameraLine(qint64 primaryKey, Production* production);

    void save();
    void insertIntoDatabase(Production* production);
    // Deletes the line's row only; its parts stay in tblCameraLinePart.
    void deleteFromDatabase();

    // Reloads cameraLineParts from tblCameraLinePart and sorts them by yStart. A part holding the
    // same values as an earlier one in all twelve columns is a duplicate: its row is deleted (one
    // savepoint for all of them) and it is left out, the part met first is kept. On a read-only
    // file nothing is deleted and every stored part stays. Answers false, leaving the list as it
    // was, when the statement of the line's parts cannot be prepared or its query breaks off.
    bool loadCameraLineParts();

    // Pushes a snapshot of the current part objects (the objects themselves, not copies).
    void addToUndo();
    void addToRedo();
    // Deletes the rows of the current parts and brings back the last snapshot's parts under their
    // keys, pushing the current parts the other way; one savepoint for the whole step, so a
    // failure leaves the rows and the lists as they were. Answers false and changes nothing when
    // there is no snapshot.
    bool undoCameraLine();
    bool redoCameraLine();

    qint64 cameraLineID() const { return m_cameraLineID; }
    void setCameraLineID(qint64 value) { record::assign(*this, m_cameraLineID, value); }
    qint64 cameraID() const { return m_cameraID; }
    void setCameraID(qint64 value) { record::assign(*this, m_cameraID, value); }
    qint64 takeID() const { return m_takeID; }
    void setTakeID(qint64 value) { record::assign(*this, m_takeID, value); }

    Parts& cameraLineParts() { return m_cameraLineParts; }
    const Parts& cameraLineParts() const { return m_cameraLineParts; }
    void setCameraLineParts(const Parts& parts) { m_cameraLineParts = parts; }
    qint64 lastUsedInTake() const { return m_lastUsedInTake; }
    void setLastUsedInTake(qint64 value) { m_lastUsedInTake = value; }
    QList<std::shared_ptr<CameraLine>>& undo() { return m_undo; }
    const QList<std::shared_ptr<CameraLine>>& undo() const { return m_undo; }
    void setUndo(const QList<std::shared_ptr<CameraLine>>& stack) { m_undo = stack; }
    QList<std::shared_ptr<CameraLine>>& redo() { return m_redo; }
    const QList<std::shared_ptr<CameraLine>>& redo() const { return m_redo; }
    void setRedo(const QList<std::shared_ptr<CameraLine>>& stack) { m_redo = stack; }

    // <CAMERALINEID>..</CAMERALINEID><CAMERAID>..</CAMERAID><TAKEID>..</TAKEID>
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    qint64 cameraID_OV() const { return m_cameraID_OV; }
    void setCameraID_OV(qint64 value) { m_cameraID_OV = value; }
    qint64 takeID_OV() const { return m_takeID_OV; }
    void setTakeID_OV(qint64 value) { m_takeID_OV = value; }

private:
    static const record::Description<CameraLine>& description();
    bool swapWithSnapshot(QList<std::shared_ptr<CameraLine>>& from, bool toRedo, const char* operation);

    qint64 m_cameraLineID = 0;
    qint64 m_cameraID = 0;
    qint64 m_takeID = 0;
    qint64 m_cameraID_OV = 0;
    qint64 m_takeID_OV = 0;

    Parts m_cameraLineParts;
    QList<std::shared_ptr<CameraLine>> m_undo;
    QList<std::shared_ptr<CameraLine>> m_redo;
    qint64 m_lastUsedInTake = 0;
    Production* m_production = nullptr;
};
