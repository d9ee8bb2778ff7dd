// The lines that name the production's people on printed reports, chosen by the participant-type
// settings of the production.
#include "Shared_Classes/Database_Classes/Participant.h"
#include "platform/core/LocalizedStrings.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Utilities.h"

#include <QStringList>

namespace
{

// The participant type a setting names; below 1 it names none.
qint64 participantTypeSetting(const Production& production, const char* setting)
{
    // Without pick lists the answer is 0, which callers treat like a setting that names no type.
    if (!production.pickLists())
        return 0;
    return Utilities::integerValue(production.pickLists()->valueForSetting(QString::fromLatin1(setting)));
}

// The first participant of the type, or null when nobody has it.
std::shared_ptr<Participant> firstOfType(const QList<std::shared_ptr<Participant>>& participants, qint64 type)
{
    // When several participants share the type, the order of the list decides which one is named.
    for (const auto& participant : participants) {
        if (participant->participantTypeID() == type)
            return participant;
    }
    return nullptr;
}

// The first participant of the type the setting names; null when the setting names no type or
// nobody has it.
std::shared_ptr<Participant> firstParticipantOfType(Production& production, const char* setting)
{
    const qint64 type = participantTypeSetting(production, setting);
    // Stopping here saves loading the participants, and keeps an unset setting from matching a
    // participant whose type ID is 0.
    if (type < 1)
        return nullptr;
    QList<std::shared_ptr<Participant>> participants;
    production.retainParticipantsAll(participants);
    // The shared pointer holds the participant on its own, so it stays valid after the list is
    // given back on the next line.
    std::shared_ptr<Participant> first = firstOfType(participants, type);
    production.releaseParticipants(participants, false);
    return first;
}

QString text(const record::Text& value)
{
    return value.value_or(QString());
}

} // namespace

QString Production::scriptSupervisorInfo()
{
    // Null covers both a setting without a type and a type nobody has; either way the report gets
    // an empty line.
    const std::shared_ptr<Participant> supervisor = firstParticipantOfType(*this, "SCRIPTSUPERVISORTYPE");
    if (!supervisor)
        return QString();
    QString line = text(supervisor->title()).isEmpty()
                       ? QStringLiteral("%1 *").arg(LocalizedStrings::text("SCRIPTSUPERVISORTITLE"))
                       : QStringLiteral("%1 * ").arg(text(supervisor->title()));
    line += text(supervisor->participantName());
    // The separator is added together with its value, so a missing phone or email leaves no stray
    // asterisk. A titled supervisor with both reads "Title * Name * Phone * Email", and without a
    // phone "Title * Name * Email".
    if (!text(supervisor->mobilePhone()).isEmpty())
        line += QStringLiteral(" * ") + text(supervisor->mobilePhone());
    if (!text(supervisor->email()).isEmpty())
        line += QStringLiteral(" * ") + text(supervisor->email());
    return line;
}

QString Production::particpantsForReportHeading()
{
    struct Group {
        const char* setting;
        const char* titleKey;
    };
    // The order of this table is the order of the groups in the heading, whatever order the
    // participants have.
    static constexpr Group groups[] = {
        {"PRODUCERTYPE", "PRODUCER"},
        {"DIRECTORTYPE", "DIRECTOR"},
        {"EDITORTYPE", "EDITOR"},
        {"DPTYPE", "DP"},
    };

    // Loaded once and scanned again for each group, so the list must be held until the loop is
    // done.
    QList<std::shared_ptr<Participant>> participants;
    retainParticipantsAll(participants);
    QStringList heading;
    for (const Group& group : groups) {
        const qint64 type = participantTypeSetting(*this, group.setting);
        if (type < 1)
            continue;
        QStringList names;
        // Unlike the single-person lines, this takes everyone of the type, in list order.
        for (const auto& participant : participants) {
            if (participant->participantTypeID() == type)
                names.append(text(participant->participantName()));
        }
        // A group nobody belongs to is left out, title included. Two people in one group and one
        // in the next give "Title: Name, Name * Title: Name". Passing both values to one arg()
        // call keeps a "%1" inside a title or name from being replaced.
        if (!names.isEmpty())
            heading.append(QStringLiteral("%1: %2").arg(LocalizedStrings::text(group.titleKey),
                                                        names.join(QStringLiteral(", "))));
    }
    releaseParticipants(participants, false);
    return heading.join(QStringLiteral(" * "));
}

QString Production::productionCompanyInfo()
{
    // An empty result can mean no type set, nobody of that type, or a participant without a name.
    const std::shared_ptr<Participant> company = firstParticipantOfType(*this, "COMPANYTYPE");
    return company ? text(company->participantName()) : QString();
}
