/*
 * Moves takes between objects and tblTake and defines how they are shown and ordered. Both loading
 * constructors fill the columns first and then copy number and slate text from the shot that the
 * loaded key names; changing the key through setShotID repeats that copy. The copied slate text
 * feeds the combined label and the slate ordering, where it is split into numbers and letters so
 * that numbers rank by value. Persistence and XML go through one static description.
 */
#include "Shared_Classes/Database_Classes/Take.h"

#include "Shared_Classes/Database_Classes/RecordDateColumns.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "store/Borrowing.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "store/Utilities.h"

namespace
{

using RecordDateColumns::dateTimeForXml;
using RecordDateColumns::dateTimeFromStored;
using RecordDateColumns::dateTimeFromStoredUtf8;
using RecordDateColumns::dateTimeToStored;

record::Ordering caseInsensitive(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c < 0   ? record::Ordering::Ascending
           : c > 0 ? record::Ordering::Descending
                   : record::Ordering::Same;
}

// The pieces of a slate text without a slash: "A12BC" becomes prefix "A", number 12 and suffix
// "BC".
struct SlateParts {
    QString prefix;
    qint64 number = 0;
    QString suffix;
};

// A slate text without "/": letters before, number, letters after. Letters only make a suffix.
SlateParts splitSlate(const QString& slate)
{
    qsizetype first = 0;
    qsizetype last = slate.size();
    // The leading letters are consumed first. For "ABC" this moves first to 3, which equals last,
    // so the loop from the end has nothing to do.
    while (first < last && slate.at(first).isLetter())
        ++first;
    while (last > first && slate.at(last - 1).isLetter())
        --last;
    // Nothing is left between the letters. This also catches the empty text, which gives number 0
    // with both letter parts empty.
    if (first == last)
        return {QString(), 0, slate};
    return {slate.left(first), Utilities::integerValue(slate.mid(first, last - first)), slate.mid(last)};
}

// Ascending means that a goes before b. The tests run from the strongest criterion to the weakest,
// and a later one is reached only on a tie, so their order is the sort order.
record::Ordering compareSlateTexts(const QString& a, const QString& b)
{
    const qsizetype slashA = a.indexOf(QLatin1Char('/'));
    const qsizetype slashB = b.indexOf(QLatin1Char('/'));
    // Settles the mixed pairs, so that below this point either both texts have a slash or neither
    // has.
    if ((slashA >= 0) != (slashB >= 0))
        return slashA >= 0 ? record::Ordering::Ascending : record::Ordering::Descending;
    if (slashA >= 0) {
        // Both halves compare as integers: for "10/2" and "10/11" the first halves tie at 10, then
        // 2 against 11 gives Ascending, where a text comparison would put "10/11" first.
        const auto byFirst = record::compareValues(Utilities::integerValue(a.left(slashA)),
                                                   Utilities::integerValue(b.left(slashB)));
        if (byFirst != record::Ordering::Same)
            return byFirst;
        return record::compareValues(Utilities::integerValue(a.mid(slashA + 1)),
                                     Utilities::integerValue(b.mid(slashB + 1)));
    }
    const SlateParts pa = splitSlate(a);
    const SlateParts pb = splitSlate(b);
    if (const auto byNumber = record::compareValues(pa.number, pb.number); byNumber != record::Ordering::Same)
        return byNumber;
    // With equal numbers a missing prefix ranks last: "A12" comes before "12".
    if (pa.prefix.isEmpty() != pb.prefix.isEmpty())
        return pa.prefix.isEmpty() ? record::Ordering::Descending : record::Ordering::Ascending;
    if (const auto byPrefix = caseInsensitive(pa.prefix, pb.prefix); byPrefix != record::Ordering::Same)
        return byPrefix;
    // The opposite of the prefix rule: a missing suffix ranks first, so "12" comes before "12A".
    if (pa.suffix.isEmpty() != pb.suffix.isEmpty())
        return pa.suffix.isEmpty() ? record::Ordering::Ascending : record::Ordering::Descending;
    return caseInsensitive(pa.suffix, pb.suffix);
}

} // namespace

const record::Description<Take>& Take::recordDescription()
{
    // Built on the first call and then shared by all takes. Each convert belongs to the column
    // just before it, so a column inserted between the two would take over the date conversion.
    // The XML elements are listed separately; a new column needs an entry in both lists to be
    // stored and exported.
    static const auto description =
        record::Description<Take>("tblTake", "TakeID", &Take::m_takeID)
            .ownedBy(&Take::m_production)
            .source(record::databaseClassesFolder, "Take")
            .statements(ProductionStatement::take_init_statement, ProductionStatement::take_save_statement,
                        ProductionStatement::take_insert_statement,
                        ProductionStatement::take_delete_statement)
            .column("ShotID", &Take::m_shotID, &Take::m_shotID_OV)
            .column("TakeNumber", &Take::m_takeNumber, &Take::m_takeNumber_OV)
            .column("TakeTypeID", &Take::m_takeTypeID, &Take::m_takeTypeID_OV)
            .column("StartDateTime", &Take::m_startDateTime, &Take::m_startDateTime_OV)
            .convert(dateTimeFromStored, dateTimeToStored, dateTimeFromStoredUtf8)
            .column("EndDateTime", &Take::m_endDateTime, &Take::m_endDateTime_OV)
            .convert(dateTimeFromStored, dateTimeToStored, dateTimeFromStoredUtf8)
            .column("SynchedWithCODEX", &Take::m_synchedWithCODEX, &Take::m_synchedWithCODEX_OV)
            .column("TakeNotes", &Take::m_takeNotes, &Take::m_takeNotes_OV)
            .xmlKey()
            .xmlColumn("ShotID")
            .xmlColumn("TakeNumber")
            .xmlColumn("TakeTypeID")
            .xmlElement("STARTDATETIME",
                        [](const Take& take) { return dateTimeForXml(take.m_startDateTime); })
            .xmlElement("ENDDATETIME", [](const Take& take) { return dateTimeForXml(take.m_endDateTime); })
            .xmlColumn("SynchedWithCODEX", "SYNCEDWITHCODEX")
            .xmlColumn("TakeNotes");
    return description;
}

Take::Take(qint64 primaryKey, Production* production) : m_takeID(primaryKey), m_production(production)
{
    record::load(*this, recordDescription());
    // Must follow the load, which supplies the m_shotID that is looked up here.
    takeShotValues();
}

Take::Take(record::Row row, Production* production) : m_production(production)
{
    record::loadRow(*this, recordDescription(), row);
    takeShotValues();
}

const QByteArray& Take::rowsText()
{
    // Built once and kept for the life of the program, so the returned reference stays valid for
    // callers.
    static const QByteArray text = recordDescription().rowsText();
    return text;
}

void Take::setShotID(qint64 value)
{
    // An unchanged key leaves the dirty flag, the store's index and the shot copies as they are.
    if (value == m_shotID)
        return;
    // Kept before the assignment because the store is told the old key as well as the take, which
    // by then answers with the new one.
    const qint64 old = m_shotID;
    setIsDirty(true);
    m_shotID = value;
    if (m_production)
        m_production->takes().fieldChanged(*this, &Take::shotID, old);
    takeShotValues();
}

void Take::takeShotValues()
{
    // Without a positive key or a production there is no shot to ask for, and the copies keep
    // their current values.
    if (m_shotID <= 0 || !m_production)
        return;
    // The shot is needed only while its values are copied. The take keeps no pointer to it, so a
    // later edit of the shot does not show here by itself.
    Borrowing<Shot> shot(m_production, &ProductionCache::releaseShots);
    if (m_production->retainShot(shot.records(), m_shotID) && shot.first()) {
        m_shotNumber = shot.first()->shotNumber();
        m_shotDescription = shot.first()->slates();
    }
}

void Take::save()
{
    record::save(*this, recordDescription());
}

void Take::insertIntoDatabase(Production* production)
{
    m_production = production;
    record::insert(*this, recordDescription());
}

void Take::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

QString Take::displayTakeNumber() const
{
    const PickLists* pickLists = m_production ? m_production->pickLists() : nullptr;
    // With REGULARTAKETYPE at 1, take 4 of type 1 shows "4" and of type 2 "4 PU". Without a
    // production or pick lists the regular type is 0.
    const qint64 regularTakeType =
        pickLists ? Utilities::integerValue(pickLists->valueForSetting(QStringLiteral("REGULARTAKETYPE")))
                  : 0;
    if (m_takeTypeID == regularTakeType)
        return QString::number(m_takeNumber);
    return QString::number(m_takeNumber) + QLatin1String(" PU");
}

QString Take::shotDescriptionTakeNumber() const
{
    // A slate text that is none leaves the separator in place: ": 3".
    return m_shotDescription.value_or(QString()) + QLatin1String(": ") + QString::number(m_takeNumber);
}

record::Ordering Take::sortByTakeNumber(const Take& other) const
{
    return record::compareValues(m_takeNumber, other.m_takeNumber);
}

record::Ordering Take::sortByStartDateTime(const Take& other) const
{
    // The texts begin with the month, so they are parsed before comparing; as plain text
    // "12/31/2023" would rank after "01/01/2024".
    const QDateTime a = Utilities::timeFromString(m_startDateTime.value_or(QString()));
    const QDateTime b = Utilities::timeFromString(other.m_startDateTime.value_or(QString()));
    if (!a.isValid() || !b.isValid()) {
        if (a.isValid() == b.isValid())
            return record::Ordering::Same;
        // Exactly one of the two starts is readable here, and the take that has it goes last.
        return a.isValid() ? record::Ordering::Descending : record::Ordering::Ascending;
    }
    return record::compareValues(a, b);
}

record::Ordering Take::sortByShotDescriptionTakeNumber(const Take& other) const
{
    // The slate decides before the take number: take 5 of slate "2" precedes take 1 of slate "10".
    const auto bySlate =
        compareSlateTexts(m_shotDescription.value_or(QString()), other.m_shotDescription.value_or(QString()));
    if (bySlate != record::Ordering::Same)
        return bySlate;
    return record::compareValues(m_takeNumber, other.m_takeNumber);
}

QString Take::xml() const
{
    return record::xml(*this, recordDescription());
}
