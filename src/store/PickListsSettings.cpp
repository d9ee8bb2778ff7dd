// The key/value settings of a PickLists: loading with every missing key's default, the readers,
// and the colour settings.
#include "Shared_Classes/Picklist_Classes/CameraType.h"
#include "Shared_Classes/Picklist_Classes/DefaultSetting.h"
#include "store/DatabaseError.h"
#include "store/PickLists.h"
#include "store/Utilities.h"

#include <sqlite3.h>

namespace
{

// One row of the table below. The pointers refer to string literals, which live as long as the
// program, so nothing has to be freed and the table can be constexpr.
struct SettingDefault {
    const char* setting;
    const char* value;
};

// Every key a database must have, with the value it starts with, in the order they are added.
constexpr SettingDefault settingDefaults[] = {
    {"PROGRESSREPORTSTYLE", "1"},
    {"INCLUDEUNITPROGRESSREPORTS", "Y"},
    {"WATERMARKREPORTS", "N"},
    {"SHOWCOVERAGELINES", "Y"},
    {"SHOWSHOTLOOKONCAMERALINES", "N"},
    {"SHOWCAMERABODYONCAMERALINES", "N"},
    {"DAILYSHOTSONLYONFACINGPAGES", "N"},
    {"ONESLATEPERPAGEONFACINGPAGES", "N"},
    {"COVERAGEINCLUDEALLPHOTOS", "N"},
    {"SHOWSCENENUMBERSONREPORTS", "N"},
    {"SHOWSHOOTDAYONREPORTS", "N"},
    {"SORTLOGREPORTSBYCAMERATHENTAKES", "N"},
    {"SHOWDIALOGUECHANGESONLINEDSCRIPT", "Y"},
    {"SHOWACTIONNOTESONLINEDSCRIPT", "Y"},
    {"NUMBERDIALOGUE", "N"},
    {"DEFAULTTAKECOMPLETE", "N"},
    {"VIDEOWINDOWALWAYSONTOP", "Y"},
    {"SLATENUMBERINGMETHOD", "1"},
    {"KEEPSLATESTOGETHER", "N"},
    {"SHOWCHARACTERNUMBERSONBREAKDOWN", "Y"},
    {"CLICKANDFLICKENABLED", "Y"},
    {"CORVINAUSERSTATUS", "USER"},
    {"REGULARTAKETYPE", "0"},
    {"PICKUPTAKETYPE", "0"},
    {"SHUTTERANGLETYPE", "0"},
    {"PRODUCERTYPE", "0"},
    {"DIRECTORTYPE", "0"},
    {"SCRIPTSUPERVISORTYPE", "0"},
    {"EDITORTYPE", "0"},
    {"DPTYPE", "0"},
    {"COMPANYTYPE", "0"},
    {"DRAWWITH", "1"},
    {"INCLUDEDRAWINGSONLINEDSCRIPT", "2"},
    {"SHOWDRAWINGSONLINEDSCRIPT", "3"},
};

// The eight colours, as red, green, blue and alpha on the scale 0 to 1: blue, red, orange, blue,
// red, green, brown, black. Stored times 255 with six decimals.
constexpr double colorDefaults[8][4] = {
    {0.0, 0.0, 1.0, 1.0}, {1.0, 0.0, 0.0, 1.0}, {1.0, 0.5, 0.0, 1.0}, {0.0, 0.0, 1.0, 1.0},
    {1.0, 0.0, 0.0, 1.0}, {0.0, 1.0, 0.0, 1.0}, {0.6, 0.4, 0.2, 1.0}, {0.0, 0.0, 0.0, 1.0},
};

// The order is shared: an index here picks the same component as a column of colorDefaults, an
// entry in saveColor and an argument in colorForColorKey. Reordering one alone would mix up the
// channels.
constexpr const char* componentNames[4] = {"RED", "GREEN", "BLUE", "ALPHA"};

// Joins the parts into one key: colour 3 and component 1 give "COLOR3GREEN". The component must be
// 0 to 3, as it indexes the array unchecked.
QString colorSettingKey(qint64 colorKey, int component)
{
    return QStringLiteral("COLOR") + QString::number(colorKey) + QLatin1String(componentNames[component]);
}

// A row without a key matches nothing; testing for that first also keeps the dereference valid.
bool sameSetting(const std::shared_ptr<DefaultSetting>& row, const QString& settingKey)
{
    return row->setting() && QString::compare(*row->setting(), settingKey, Qt::CaseInsensitive) == 0;
}

} // namespace

// Reads the stored rows first, then adds what is missing. The result is true only if at least one
// stored row was read; defaults added here don't count.
bool PickLists::loadDefaultSettings()
{
    // Appends the stored rows; called again, the list holds every row twice and lookups keep
    // answering the first.
    bool read = false;
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(database(), "SELECT DefaultSettingID FROM tblDefaultSetting ", -1, &query,
                           nullptr) == SQLITE_OK) {
        try {
            int rc = SQLITE_ROW;
            // The mask reduces an extended SQLite result code to its primary code, which is what
            // the comparisons with SQLITE_ROW and SQLITE_DONE expect.
            while ((rc = sqlite3_step(query) & 0xff) == SQLITE_ROW) {
                m_defaultSettings.append(
                    std::make_shared<DefaultSetting>(sqlite3_column_int64(query, 0), this));
                read = true;
            }
            // A read that breaks off is an error, not fewer settings (the missing ones would be
            // added again as new rows).
            if (rc != SQLITE_DONE)
                throw DatabaseError::fromConnection(DatabaseError::PrepareFailed, database(),
                                                    QStringLiteral("store/PickLists"),
                                                    QStringLiteral("loadDefaultSettings"));
        } catch (...) {
            // Covers both the error thrown above and an exception from building a record: the
            // statement is released before the error travels on, since the finalize after the
            // block is then skipped.
            sqlite3_finalize(query);
            throw;
        }
    }
    sqlite3_finalize(query);

    // Missing keys get their defaults; existing rows are never changed.
    auto addMissing = [this](const QString& settingKey, const QString& value) {
        // The check looks at the list in memory, not the database, so the stored rows must be
        // loaded before this runs.
        if (defaultSettingsContainsSetting(settingKey))
            return;
        auto setting = std::make_shared<DefaultSetting>();
        setting->setSetting(settingKey);
        setting->setValue(value);
        setting->insertIntoDatabase(this);
        // Appended after the insert, so a row whose insert throws doesn't enter the list. Once in
        // the list, the key is found by later checks and not added twice.
        m_defaultSettings.append(setting);
    };
    for (const SettingDefault& entry : settingDefaults)
        addMissing(QString::fromLatin1(entry.setting), QString::fromLatin1(entry.value));
    // Adds up to 32 rows, eight colours with four components each. Array index 0 is colour key 1,
    // so orange at index 2 has key 3, and its green of 0.5 becomes 127.5, stored as "127.500000"
    // under COLOR3GREEN.
    for (int color = 0; color < 8; ++color) {
        for (int component = 0; component < 4; ++component)
            addMissing(colorSettingKey(color + 1, component),
                       QString::number(colorDefaults[color][component] * 255.0, 'f', 6));
    }
    return read;
}

// Gives an empty string both for a missing row and for a row without a value;
// defaultSettingsContainsSetting tells the two apart.
QString PickLists::valueForSetting(const QString& settingKey) const
{
    const auto row = defaultSettingForSetting(settingKey);
    return row ? row->value().value_or(QString()) : QString();
}

// Returns the list's own row, which is what lets saveColor change a setting through it.
std::shared_ptr<DefaultSetting> PickLists::defaultSettingForSetting(const QString& settingKey) const
{
    for (const auto& row : m_defaultSettings) {
        if (sameSetting(row, settingKey))
            return row;
    }
    return nullptr;
}

bool PickLists::defaultSettingsContainsSetting(const QString& settingKey) const
{
    return defaultSettingForSetting(settingKey) != nullptr;
}

// Builds the colour from four separate settings, each looked up by its own key, in the order red,
// green, blue, alpha.
CorvinaColor PickLists::colorForColorKey(qint64 colorKey) const
{
    auto component = [this, colorKey](int index) {
        return Utilities::integerValue(valueForSetting(colorSettingKey(colorKey, index)));
    };
    return CorvinaColor(component(0), component(1), component(2), component(3));
}

// Key 7 is index 6 of colorDefaults, the brown, which starts out as 153, 102, 51 and 255.
CorvinaColor PickLists::colorForWildTrack() const
{
    return colorForColorKey(7);
}

// Updates existing rows only: a component without a row is skipped and none is created, so the
// colour's keys must have been added by loadDefaultSettings.
void PickLists::saveColor(const CorvinaColor& color, qint64 colorKey)
{
    const qint64 components[4] = {color.red(), color.green(), color.blue(), color.alpha()};
    for (int index = 0; index < 4; ++index) {
        const auto row = defaultSettingForSetting(colorSettingKey(colorKey, index));
        if (!row)
            continue;
        // The value is set before the save so that the save has the new text to write. It is a
        // whole number such as "128", without the six decimals of the defaults.
        row->setValue(QString::number(components[index]));
        row->save();
    }
}

// Ignores case, unlike cameraTypeForDescription, and takes the first match. An unknown type gives
// no colour at all, so callers can tell it from a type whose components are 0.
std::optional<CorvinaColor> PickLists::colorForCameraType(const QString& cameraTypeDescription) const
{
    for (const auto& type : m_cameraTypes) {
        if (type->description() &&
            QString::compare(*type->description(), cameraTypeDescription, Qt::CaseInsensitive) == 0)
            return CorvinaColor(type->lineColorRed(), type->lineColorGreen(), type->lineColorBlue(),
                                type->lineColorAlpha());
    }
    return std::nullopt;
}
