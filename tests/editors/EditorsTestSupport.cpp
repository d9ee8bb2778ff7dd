/*
 * Holds one shot's complete-clip rows from the store and reads stored values back for the editor
 * tests. load and release pair each retain with a release, and the destructor gives back whatever
 * is still held. The input helpers set a widget's value and then emit the signal that setting it
 * from code leaves out.
 */
#include "EditorsTestSupport.h"

#include "Shared_Classes/Database_Classes/Clip.h"
#include "Shared_Classes/Database_Classes/TakeCameraSetting.h"
#include "store/RecordSort.h"

void ClipRows::load(qint64 shotID, bool incomplete)
{
    // Rows of an earlier load go back first; retaining over them would lose the only list they can
    // be released from.
    release();
    p.production()->retainCompleteClips(rows, shotID, incomplete);
    record::stableSort(rows, &CompleteClip::sortByShotTakeCameraClip);
}

void ClipRows::release()
{
    if (!rows.isEmpty())
        p.production()->releaseCompleteClips(rows, false);
    // Clearing makes a second release, such as the destructor's, do nothing.
    rows.clear();
}

std::shared_ptr<CompleteClip> ClipRows::row(qint64 clipID) const
{
    for (const auto& r : rows)
        if (r->clip() && r->clip()->clipID() == clipID)
            return r;
    return nullptr;
}

qint64 ClipRows::count(const char* table)
{
    return value(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table))).toLongLong();
}

QString ClipRows::settingText(const char* column, qint64 cameraSettingID)
{
    // SQL cannot bind a column name, so it is pasted in; the key is bound.
    return value(QStringLiteral("SELECT %1 FROM tblCameraSetting WHERE CameraSettingID = ?")
                     .arg(QString::fromLatin1(column)),
                 {cameraSettingID})
        .toString();
}

qint64 ClipRows::settingOfTake(qint64 takeCameraSettingID)
{
    return value(QStringLiteral(
                     "SELECT CameraSettingID FROM tblTakeCameraSetting WHERE TakeCameraSettingID = ?"),
                 {takeCameraSettingID})
        .toLongLong();
}

QString ClipRows::clipText(const char* column, qint64 clipID)
{
    return value(QStringLiteral("SELECT %1 FROM tblClip WHERE ClipID = ?").arg(QString::fromLatin1(column)),
                 {clipID})
        .toString();
}

void typeInto(QLineEdit* field, const QString& text)
{
    field->setText(text);
    emit field->editingFinished();
}

void pick(QComboBox* comboBox, int index)
{
    comboBox->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user.
    emit comboBox->activated(index);
}

void typeInto(QComboBox* comboBox, const QString& text)
{
    comboBox->setEditText(text);
    emit comboBox->lineEdit()->editingFinished();
}
