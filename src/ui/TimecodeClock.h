#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// The arithmetic of the timecode clock: the camera's timecode is the start timecode plus the
// wall-clock time since the moment it was valid. Pure functions; the stored state is
// AppController's.
//
// Every text is "HH:MM:SS:FF", two digits at least. Time-of-day timecode runs 00:00:00:00 to
// 23:59:59:ff, so every reading wraps at a day (a clock set back before its start wraps too).
namespace TimecodeClock
{

// The frame-rate types; 0 means the clock is not set.
enum Type { NotSet = 0, Fps24 = 1, Fps25 = 2, Fps30 = 3, Fps30DropFrame = 4, Counter23976 = 5 };

QString text(qint64 hours, qint64 minutes, qint64 seconds, qint64 frames);

// Types 1 to 3: t seconds at 24, 25 or 30 frames a second. The part of a second and its product
// with the rate are taken in single precision, as the cameras' own counters do.
QString fixedRate(double t, int rate);

// Type 4: t seconds as 30 fps drop frame. In the first second of every minute that is not a
// multiple of ten, labels 00 and 01 are skipped.
QString dropFrame(double t);

// Type 5: the 23.976 frame counter. x seconds after the start, the counter has moved on by
// 23.976 × x frames (rounded half up); labels run 24 a second and carry by arithmetic, so a start
// value out of its range (frames or hours of 24) carries as well.
QString frameCounter(qint64 hoursStart, qint64 minutesStart, qint64 secondsStart, qint64 framesStart,
                     double x);

// The stored state of the clock.
struct State {
    int type = NotSet;
    std::optional<QDateTime> start;
    qint64 hoursStart = 0;
    qint64 minutesStart = 0;
    qint64 secondsStart = 0;
    qint64 framesStart = 0;
    double timeSinceMidnight = 0.0;
};

// The clock's reading at now: the type's formatter over the seconds elapsed since the start (plus
// the start as seconds for types 1 to 4); an empty text for a clock not set, of an unknown type or
// without a start. A reading changes nothing.
QString reading(const State& state, const QDateTime& now);

// The wall clock every reading uses; a test pins it with setNow and gives it back with an empty
// function.
QDateTime now();
void setNow(std::function<QDateTime()> source);

} // namespace TimecodeClock
