#pragma once

// The clip editors' fixture: the shot-log production (its pick lists and day), the complete-clip
// rows of one shot held from the store as a caller holds them, and the user's ways to end an edit.

#include "ShotLogTestSupport.h"
#include "queries/CompleteClip.h"
#include "store/Production.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>

#include <memory>

struct ClipRows {
    ShotLogProduction p;
    QList<std::shared_ptr<CompleteClip>> rows;

    ~ClipRows() { release(); }

    // The shot's rows, by take, camera and clip (incomplete rows too when asked).
    void load(qint64 shotID, bool incomplete = false);
    void release();
    // The row of the clip; of the take camera setting when clipID is 0.
    std::shared_ptr<CompleteClip> row(qint64 clipID) const;

    void exec(const QString& sql) { p.exec(sql); }
    QVariant value(const QString& sql, const QVariantList& binds = {}) { return p.value(sql, binds); }
    qint64 count(const char* table);
    QString settingText(const char* column, qint64 cameraSettingID);
    // The take's setting key (through its take camera setting on the camera).
    qint64 settingOfTake(qint64 takeCameraSettingID);
    QString clipText(const char* column, qint64 clipID);
};

// Types the text and ends the field's edit.
void typeInto(QLineEdit* field, const QString& text);
// Picks the item as the list does.
void pick(QComboBox* comboBox, int index);
// Types the text into the combo's field and ends its edit.
void typeInto(QComboBox* comboBox, const QString& text);
