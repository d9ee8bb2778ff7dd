#pragma once

#include "store/RecordSort.h"

#include <QString>

// One sound roll as typed on a clip, in the sound-roll list of a progress report.
class SoundRoll
{
public:
    explicit SoundRoll(const QString& soundRoll) : m_soundRoll(soundRoll) {}

    const QString& soundRoll() const { return m_soundRoll; }
    void setSoundRoll(const QString& soundRoll) { m_soundRoll = soundRoll; }

    // Both texts read as integers: two that read as 0 go by their texts (letter case counts), one
    // that reads as 0 comes before one that does not, otherwise the smaller number first; equal
    // numbers answer Same.
    record::Ordering sortBySoundRoll(const SoundRoll& other) const;

private:
    QString m_soundRoll;
};
