/*
 * Runs a real shot window against a test production, with time and dialogs under the test's
 * control. A test adds takes to the shot made in SetUp, opens the window on one by its key, then
 * reads the outlets and the database. The clock and dialog hooks are global and capture the
 * fixture, so TearDown must remove them.
 */
#pragma once

#include "Shared_Classes/Database_Classes/ShootDay.h"
#include "ShotLogTestSupport.h"
#include "platform/widgets/ModalDialog.h"
#include "shotlog/ShotWindowController.h"
#include "store/Production.h"
#include "ui/TimecodeClock.h"

#include <QDialog>
#include <QPointer>

#include <gtest/gtest.h>

// A production with shot 12A (cameras A and B) and its recorded takes, a pinned clock and every
// dialog answered at once.
class ShotWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock reads the member at each call, so a test moves time on by assigning to now.
        TimecodeClock::setNow([this] { return now; });
        ModalDialog::setResponder([this](QDialog& dialog) {
            dialogTitles << dialog.windowTitle();
            return 1;
        });
        shot = p.addSlate(QStringLiteral("12A"), {p.keys.typeA, p.keys.typeB});
    }
    void TearDown() override
    {
        // The window closes while the hooks are still set, so a dialog raised by closing is
        // answered too. If closing destroys the window, the QPointer is null and the delete does
        // nothing.
        if (window)
            window->close();
        delete window.data();
        ModalDialog::setResponder({});
        TimecodeClock::setNow({});
    }
    fixture::TakeSetup recordedTake(qint64 number)
    {
        const auto take = p.addTake(shot, number, shot.cameraSettingIDs);
        for (const qint64 clip : take.clipIDs)
            p.value(QStringLiteral("UPDATE tblClip SET RecordedTime = 5 WHERE ClipID = ?"), {clip});
        return take;
    }
    // TearDown closes just the window opened last.
    ShotWindowController* open(qint64 takeID, int type = ShotWindowController::Regular)
    {
        window = new ShotWindowController(QString::fromLatin1(ShotWindowController::WindowNibName), nullptr,
                                          p.production(), takeID, day(), type);
        return window;
    }
    std::shared_ptr<ShootDay> day()
    {
        for (const auto& d : p.production()->shootDays())
            if (d->shootDayID() == p.keys.day1)
                return d;
        return nullptr;
    }
    template <class T> T* outlet(const char* name) { return window->outlet<T>(name); }
    qint64 count(const char* sql, const QVariantList& binds = {})
    {
        return p.value(QString::fromLatin1(sql), binds).toLongLong();
    }

    ShotLogProduction p;
    fixture::ShotSetup shot;
    QDateTime now = QDateTime(QDate(2024, 3, 14), QTime(10, 0, 0));
    QStringList dialogTitles;
    QPointer<ShotWindowController> window;
};
