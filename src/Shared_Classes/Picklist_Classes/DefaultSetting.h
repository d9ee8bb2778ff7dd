#pragma once

#include "store/BaseDatabaseObject.h"
#include "store/RecordProtocol.h"

class PickLists;

// One key/value row of tblDefaultSetting. Keys are upper-case words matched without regard to
// letter case; values are texts ("Y"/"N" switches, decimal numbers for choices and for keys of
// pick-list rows, colour components). PickLists keeps the rows and reads them with
// valueForSetting.
class DefaultSetting : public BaseDatabaseObject
{
public:
    DefaultSetting() = default;
    // The stored row with that key; a key without a row gives the defaults with that key.
    DefaultSetting(qint64 primaryKey, PickLists* pickLists);

    void save();
    // Adds a row; the key becomes the new row's.
    void insertIntoDatabase(PickLists* pickLists);
    // Adds a row under this setting's own key; a key already present is passed over quietly.
    void insertIntoDatabaseWithID(PickLists* pickLists);
    void deleteFromDatabase();

    qint64 defaultSettingID() const { return m_defaultSettingID; }
    void setDefaultSettingID(qint64 defaultSettingID)
    {
        record::assign(*this, m_defaultSettingID, defaultSettingID);
    }
    const record::Text& setting() const { return m_setting; }
    void setSetting(const record::Text& setting) { record::assign(*this, m_setting, setting); }
    const record::Text& value() const { return m_value; }
    void setValue(const record::Text& value) { record::assign(*this, m_value, value); }

    // As last read from the database; none for a setting that was never loaded.
    const record::Text& setting_OV() const { return m_setting_OV; }
    void setSetting_OV(const record::Text& setting) { m_setting_OV = setting; }
    const record::Text& value_OV() const { return m_value_OV; }
    void setValue_OV(const record::Text& value) { m_value_OV = value; }

    PickLists* pickLists() const { return m_pickLists; }
    void setPickLists(PickLists* pickLists) { m_pickLists = pickLists; }

private:
    static const record::Description<DefaultSetting>& recordDescription();

    PickLists* m_pickLists = nullptr;
    qint64 m_defaultSettingID = 0;
    record::Text m_setting{QStringLiteral("")};
    record::Text m_value{QStringLiteral("")};
    record::Text m_setting_OV;
    record::Text m_value_OV;
};
