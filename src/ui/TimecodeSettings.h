#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The timecode clock's state, kept in user defaults, and its readings (the arithmetic is
// TimecodeClock's).
class TimecodeSettings
{
public:
    // Its state is in user defaults, none of them registered: an unset clock reads type 0, start
    // values 0, no start and 0.0 seconds.
    //
    // The moment the start timecode was valid, stored to the whole second as "MM/dd/yyyy HH:mm:ss"
    // (local time); none when unset. Setting none removes the key.
    static std::optional<QDateTime> timecodeStart();
    static void setTimecodeStart(const std::optional<QDateTime>& start);
    // 1 = 24 fps, 2 = 25, 3 = 30, 4 = 30 drop frame, 5 = 23.976 frame counter; 0 = not set.
    static int timecodeType();
    static void setTimecodeType(int type);
    // The start timecode.
    static qint64 timecodeHoursStart();
    static void setTimecodeHoursStart(qint64 hours);
    static qint64 timecodeMinutesStart();
    static void setTimecodeMinutesStart(qint64 minutes);
    static qint64 timecodeSecondsStart();
    static void setTimecodeSecondsStart(qint64 seconds);
    static qint64 timecodeFramesStart();
    static void setTimecodeFramesStart(qint64 frames);
    // The start timecode as seconds since midnight.
    static double timeSinceMidnight();
    static void setTimeSinceMidnight(double seconds);

    // Seconds since midnight as timecode: 24, 25, 30 fps and 30 fps drop frame.
    static QString calc24FPS(double t);
    static QString calc25FPS(double t);
    static QString calc30FPS(double t);
    static QString calc30DropFrame(double t);
    // The 23.976 frame counter x seconds after the start; it writes nothing.
    static QString calc24DropFrame(double x);
    // The clock's reading now (TimecodeClock::now): an empty text while it is not set.
    static QString currentTimecode();
};
