#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

class Production;

// One camera clip: one run of one camera during a take, from roll to cut (a row of tblClip). It
// belongs to the take camera setting that ties the take to the camera's settings, and carries the
// run's timecodes and wall-clock times, its camera and sound rolls, its recorded length, the
// supervisor's select and status marks and three comments.
//
// The wall-clock times are held as "MM/dd/yyyy HH:mm:ss" ("" when there is none) and stored as
// "yyyy-MM-dd HH:mm:ss", the empty time as "0001-01-01 00:00:00".
class Clip : public BaseDatabaseObject
{
public:
    Clip() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    Clip(qint64 primaryKey, Production* production);
    // Built from the current row of a statement of rowsText(), with no statement of its own.
    Clip(record::Row row, Production* production);
    // "SELECT <key>,<columns> FROM <table>", for a caller's WHERE and ORDER BY clauses.
    static const QByteArray& rowsText();

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 clipID() const { return m_clipID; }
    void setClipID(qint64 clipID) { record::assign(*this, m_clipID, clipID); }
    qint64 takeCameraSettingID() const { return m_takeCameraSettingID; }
    // The store keeps its cached clips indexed by this field; the setter tells it of a change.
    void setTakeCameraSettingID(qint64 value);
    const record::Text& timeCodeIn() const { return m_timeCodeIn; }
    void setTimeCodeIn(const record::Text& value) { record::assign(*this, m_timeCodeIn, value); }
    const record::Text& timeCodeOut() const { return m_timeCodeOut; }
    void setTimeCodeOut(const record::Text& value) { record::assign(*this, m_timeCodeOut, value); }
    const record::Text& startDateTime() const { return m_startDateTime; }
    void setStartDateTime(const record::Text& value) { record::assign(*this, m_startDateTime, value); }
    const record::Text& endDateTime() const { return m_endDateTime; }
    void setEndDateTime(const record::Text& value) { record::assign(*this, m_endDateTime, value); }
    qint64 cameraRollID() const { return m_cameraRollID; }
    void setCameraRollID(qint64 value);
    const record::Text& soundRoll() const { return m_soundRoll; }
    void setSoundRoll(const record::Text& value) { record::assign(*this, m_soundRoll, value); }
    float recordedTime() const { return m_recordedTime; }
    void setRecordedTime(float value) { record::assign(*this, m_recordedTime, value); }
    const record::Text& comments() const { return m_comments; }
    void setComments(const record::Text& value) { record::assign(*this, m_comments, value); }
    qint64 selectTypeID() const { return m_selectTypeID; }
    void setSelectTypeID(qint64 value) { record::assign(*this, m_selectTypeID, value); }
    const record::Text& selectComments() const { return m_selectComments; }
    void setSelectComments(const record::Text& value) { record::assign(*this, m_selectComments, value); }
    const record::Text& clipNumber() const { return m_clipNumber; }
    void setClipNumber(const record::Text& value) { record::assign(*this, m_clipNumber, value); }
    const record::Text& clipStatus() const { return m_clipStatus; }
    void setClipStatus(const record::Text& value) { record::assign(*this, m_clipStatus, value); }
    qint64 takeComplete() const { return m_takeComplete; }
    void setTakeComplete(qint64 value) { record::assign(*this, m_takeComplete, value); }
    const record::Text& technicalComments() const { return m_technicalComments; }
    void setTechnicalComments(const record::Text& value)
    {
        record::assign(*this, m_technicalComments, value);
    }
    qint64 tailSlate() const { return m_tailSlate; }
    void setTailSlate(qint64 value) { record::assign(*this, m_tailSlate, value); }

    // Key ascending; equal keys answer Descending.
    record::Ordering sortByClipID(const Clip& other) const;
    // Sound roll names without regard to case; equal names answer Same.
    record::Ordering sortBySoundRoll(const Clip& other) const;

    // CLIPID to TAILSLATE; the recorded time in whole seconds, the wall-clock times as the
    // locale's short date, a blank and "HH:mm:ss" (an empty element when there is none).
    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // The clip's select type for display, set by the editing windows; never stored. None until set.
    const record::Text& selectTypeDescription() const { return m_selectTypeDescription; }
    void setSelectTypeDescription(const record::Text& value) { m_selectTypeDescription = value; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    qint64 takeCameraSettingID_OV() const { return m_takeCameraSettingID_OV; }
    void setTakeCameraSettingID_OV(qint64 value) { m_takeCameraSettingID_OV = value; }
    const record::Text& timeCodeIn_OV() const { return m_timeCodeIn_OV; }
    void setTimeCodeIn_OV(const record::Text& value) { m_timeCodeIn_OV = value; }
    const record::Text& timeCodeOut_OV() const { return m_timeCodeOut_OV; }
    void setTimeCodeOut_OV(const record::Text& value) { m_timeCodeOut_OV = value; }
    const record::Text& startDateTime_OV() const { return m_startDateTime_OV; }
    void setStartDateTime_OV(const record::Text& value) { m_startDateTime_OV = value; }
    const record::Text& endDateTime_OV() const { return m_endDateTime_OV; }
    void setEndDateTime_OV(const record::Text& value) { m_endDateTime_OV = value; }
    qint64 cameraRollID_OV() const { return m_cameraRollID_OV; }
    void setCameraRollID_OV(qint64 value) { m_cameraRollID_OV = value; }
    const record::Text& soundRoll_OV() const { return m_soundRoll_OV; }
    void setSoundRoll_OV(const record::Text& value) { m_soundRoll_OV = value; }
    float recordedTime_OV() const { return m_recordedTime_OV; }
    void setRecordedTime_OV(float value) { m_recordedTime_OV = value; }
    const record::Text& comments_OV() const { return m_comments_OV; }
    void setComments_OV(const record::Text& value) { m_comments_OV = value; }
    qint64 selectTypeID_OV() const { return m_selectTypeID_OV; }
    void setSelectTypeID_OV(qint64 value) { m_selectTypeID_OV = value; }
    const record::Text& selectComments_OV() const { return m_selectComments_OV; }
    void setSelectComments_OV(const record::Text& value) { m_selectComments_OV = value; }
    const record::Text& clipNumber_OV() const { return m_clipNumber_OV; }
    void setClipNumber_OV(const record::Text& value) { m_clipNumber_OV = value; }
    const record::Text& clipStatus_OV() const { return m_clipStatus_OV; }
    void setClipStatus_OV(const record::Text& value) { m_clipStatus_OV = value; }
    qint64 takeComplete_OV() const { return m_takeComplete_OV; }
    void setTakeComplete_OV(qint64 value) { m_takeComplete_OV = value; }
    const record::Text& technicalComments_OV() const { return m_technicalComments_OV; }
    void setTechnicalComments_OV(const record::Text& value) { m_technicalComments_OV = value; }
    qint64 tailSlate_OV() const { return m_tailSlate_OV; }
    void setTailSlate_OV(qint64 value) { m_tailSlate_OV = value; }

private:
    static const record::Description<Clip>& recordDescription();

    qint64 m_clipID = 0;
    qint64 m_takeCameraSettingID = 0;
    record::Text m_timeCodeIn{QStringLiteral("")};
    record::Text m_timeCodeOut{QStringLiteral("")};
    record::Text m_startDateTime{QStringLiteral("")};
    record::Text m_endDateTime{QStringLiteral("")};
    qint64 m_cameraRollID = 0;
    record::Text m_soundRoll{QStringLiteral("")};
    float m_recordedTime = 0.0f;
    record::Text m_comments{QStringLiteral("")};
    qint64 m_selectTypeID = 0;
    record::Text m_selectComments{QStringLiteral("")};
    record::Text m_clipNumber{QStringLiteral("")};
    record::Text m_clipStatus{QStringLiteral("Active")};
    qint64 m_takeComplete = 0;
    record::Text m_technicalComments{QStringLiteral("")};
    qint64 m_tailSlate = 0;

    qint64 m_takeCameraSettingID_OV = 0;
    record::Text m_timeCodeIn_OV{QStringLiteral("")};
    record::Text m_timeCodeOut_OV{QStringLiteral("")};
    record::Text m_startDateTime_OV{QStringLiteral("")};
    record::Text m_endDateTime_OV{QStringLiteral("")};
    qint64 m_cameraRollID_OV = 0;
    record::Text m_soundRoll_OV{QStringLiteral("")};
    float m_recordedTime_OV = 0.0f;
    record::Text m_comments_OV{QStringLiteral("")};
    qint64 m_selectTypeID_OV = 0;
    record::Text m_selectComments_OV{QStringLiteral("")};
    record::Text m_clipNumber_OV{QStringLiteral("")};
    record::Text m_clipStatus_OV{QStringLiteral("Active")};
    qint64 m_takeComplete_OV = 0;
    record::Text m_technicalComments_OV{QStringLiteral("")};
    qint64 m_tailSlate_OV = 0;

    record::Text m_selectTypeDescription;
    Production* m_production = nullptr;
};
