#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

// The participant list file: a production's participants with their e-mail choices, written by
// one production's participants window and read into another's.
struct ParticipantListRow {
    // The e-mail choices, in the file's order of switchTags().
    static constexpr int SwitchCount = 18;

    QString name;
    QString title;
    QString officePhone;
    QString mobilePhone;
    QString email;
    qint64 participantTypeID = 0;
    std::array<qint64, SwitchCount> switches{};
    bool operator==(const ParticipantListRow&) const = default;
};

namespace ParticipantListFile
{

inline constexpr const char* Identity = "CORVINAPARTICIPANTLIST";

// EMAIL1STSHOT ... EMAILSIMZURADUVI: the tags of the e-mail choices, in file order.
const std::array<const char*, ParticipantListRow::SwitchCount>& switchTags();

QString listText(const QList<ParticipantListRow>& rows);
QByteArray fileBytes(const QList<ParticipantListRow>& rows, const QString& version);

struct Reading {
    bool identified = false;
    QList<ParticipantListRow> rows;
    int damagedRecord = 0;
};
Reading read(const QByteArray& bytes);

} // namespace ParticipantListFile
