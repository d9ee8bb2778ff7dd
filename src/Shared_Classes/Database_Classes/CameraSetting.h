#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"
#include "store/RecordSort.h"

#include <QString>

class Production;

// One set of settings of a camera (a row of tblCameraSetting): lens, filter, stop, lens height,
// frame rate, shutter angle, shot look, distance to the character, the descriptions for the shot
// and the editor, effects notes and the visual-effects mark. Takes name the setting they used
// through their take camera settings.
//
// A setting that a rolled take already uses is not changed in place: the windows copy it into a
// new record (copySettings, then insertIntoDatabase) and change the copy.
class CameraSetting : public BaseDatabaseObject
{
public:
    CameraSetting() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    CameraSetting(qint64 primaryKey, Production* production);
    // Built from the current row of a statement of rowsText(), with no statement of its own.
    CameraSetting(record::Row row, Production* production);
    // "SELECT <key>,<columns> FROM <table>", for a caller's WHERE and ORDER BY clauses.
    static const QByteArray& rowsText();

    void save();
    void insertIntoDatabase(Production* production);
    void deleteFromDatabase();

    qint64 cameraSettingID() const { return m_cameraSettingID; }
    void setCameraSettingID(qint64 cameraSettingID)
    {
        record::assign(*this, m_cameraSettingID, cameraSettingID);
    }
    qint64 cameraID() const { return m_cameraID; }
    void setCameraID(qint64 value) { record::assign(*this, m_cameraID, value); }
    qint64 shotLookID() const { return m_shotLookID; }
    void setShotLookID(qint64 value) { record::assign(*this, m_shotLookID, value); }
    const record::Text& editorDescription() const { return m_editorDescription; }
    void setEditorDescription(const record::Text& value)
    {
        record::assign(*this, m_editorDescription, value);
    }
    const record::Text& shotDescription() const { return m_shotDescription; }
    void setShotDescription(const record::Text& value) { record::assign(*this, m_shotDescription, value); }
    const record::Text& lens() const { return m_lens; }
    void setLens(const record::Text& value) { record::assign(*this, m_lens, value); }
    const record::Text& filter() const { return m_filter; }
    void setFilter(const record::Text& value) { record::assign(*this, m_filter, value); }
    const record::Text& fOrTStop() const { return m_fOrTStop; }
    void setFOrTStop(const record::Text& value) { record::assign(*this, m_fOrTStop, value); }
    const record::Text& lensHeight() const { return m_lensHeight; }
    void setLensHeight(const record::Text& value) { record::assign(*this, m_lensHeight, value); }
    const record::Text& frameRate() const { return m_frameRate; }
    void setFrameRate(const record::Text& value) { record::assign(*this, m_frameRate, value); }
    qint64 shutterAngleID() const { return m_shutterAngleID; }
    void setShutterAngleID(qint64 value) { record::assign(*this, m_shutterAngleID, value); }
    const record::Text& characterDistance() const { return m_characterDistance; }
    void setCharacterDistance(const record::Text& value)
    {
        record::assign(*this, m_characterDistance, value);
    }
    const record::Text& effectsNotes() const { return m_effectsNotes; }
    void setEffectsNotes(const record::Text& value) { record::assign(*this, m_effectsNotes, value); }
    qint64 vfxFlag() const { return m_vfxFlag; }
    void setVfxFlag(qint64 value) { record::assign(*this, m_vfxFlag, value); }

    // Set by the shot window on the settings of every camera line when a take rolls; never loaded
    // or saved, and setting it marks nothing dirty.
    qint64 lastUsedInTake() const { return m_lastUsedInTake; }
    void setLastUsedInTake(qint64 lastUsedInTake) { m_lastUsedInTake = lastUsedInTake; }

    // Copies this setting into destination through destination's setters (so it becomes dirty
    // wherever a value differs): every column but the key and the visual-effects mark, and the
    // lastUsedInTake mark. Nothing is saved.
    void copySettings(CameraSetting& destination) const;

    // Key ascending; equal keys answer Descending.
    record::Ordering sortByCameraSettingID(const CameraSetting& other) const;

    QString xml() const;

    Production* production() const { return m_production; }
    void setProduction(Production* production) { m_production = production; }

    // The as-loaded copies: plain accessors, nothing is marked dirty.
    qint64 cameraID_OV() const { return m_cameraID_OV; }
    void setCameraID_OV(qint64 value) { m_cameraID_OV = value; }
    qint64 shotLookID_OV() const { return m_shotLookID_OV; }
    void setShotLookID_OV(qint64 value) { m_shotLookID_OV = value; }
    const record::Text& editorDescription_OV() const { return m_editorDescription_OV; }
    void setEditorDescription_OV(const record::Text& value) { m_editorDescription_OV = value; }
    const record::Text& shotDescription_OV() const { return m_shotDescription_OV; }
    void setShotDescription_OV(const record::Text& value) { m_shotDescription_OV = value; }
    const record::Text& lens_OV() const { return m_lens_OV; }
    void setLens_OV(const record::Text& value) { m_lens_OV = value; }
    const record::Text& filter_OV() const { return m_filter_OV; }
    void setFilter_OV(const record::Text& value) { m_filter_OV = value; }
    const record::Text& fOrTStop_OV() const { return m_fOrTStop_OV; }
    void setFOrTStop_OV(const record::Text& value) { m_fOrTStop_OV = value; }
    const record::Text& lensHeight_OV() const { return m_lensHeight_OV; }
    void setLensHeight_OV(const record::Text& value) { m_lensHeight_OV = value; }
    const record::Text& frameRate_OV() const { return m_frameRate_OV; }
    void setFrameRate_OV(const record::Text& value) { m_frameRate_OV = value; }
    qint64 shutterAngleID_OV() const { return m_shutterAngleID_OV; }
    void setShutterAngleID_OV(qint64 value) { m_shutterAngleID_OV = value; }
    const record::Text& characterDistance_OV() const { return m_characterDistance_OV; }
    void setCharacterDistance_OV(const record::Text& value) { m_characterDistance_OV = value; }
    const record::Text& effectsNotes_OV() const { return m_effectsNotes_OV; }
    void setEffectsNotes_OV(const record::Text& value) { m_effectsNotes_OV = value; }
    qint64 vfxFlag_OV() const { return m_vfxFlag_OV; }
    void setVfxFlag_OV(qint64 value) { m_vfxFlag_OV = value; }

private:
    static const record::Description<CameraSetting>& recordDescription();

    qint64 m_cameraSettingID = 0;
    qint64 m_cameraID = 0;
    qint64 m_shotLookID = 0;
    record::Text m_editorDescription{QStringLiteral("")};
    record::Text m_shotDescription{QStringLiteral("")};
    record::Text m_lens{QStringLiteral("")};
    record::Text m_filter{QStringLiteral("")};
    record::Text m_fOrTStop{QStringLiteral("")};
    record::Text m_lensHeight{QStringLiteral("")};
    record::Text m_frameRate{QStringLiteral("")};
    qint64 m_shutterAngleID = 0;
    record::Text m_characterDistance{QStringLiteral("")};
    record::Text m_effectsNotes{QStringLiteral("")};
    qint64 m_vfxFlag = 0;

    qint64 m_cameraID_OV = 0;
    qint64 m_shotLookID_OV = 0;
    record::Text m_editorDescription_OV{QStringLiteral("")};
    record::Text m_shotDescription_OV{QStringLiteral("")};
    record::Text m_lens_OV{QStringLiteral("")};
    record::Text m_filter_OV{QStringLiteral("")};
    record::Text m_fOrTStop_OV{QStringLiteral("")};
    record::Text m_lensHeight_OV{QStringLiteral("")};
    record::Text m_frameRate_OV{QStringLiteral("")};
    qint64 m_shutterAngleID_OV = 0;
    record::Text m_characterDistance_OV{QStringLiteral("")};
    record::Text m_effectsNotes_OV{QStringLiteral("")};
    qint64 m_vfxFlag_OV = 0;

    qint64 m_lastUsedInTake = 0;
    Production* m_production = nullptr;
};
