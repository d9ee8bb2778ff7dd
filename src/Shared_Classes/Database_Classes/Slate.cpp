/*
 * Stores, loads, exports and orders slate texts. Records pass through one shared table
 * description, while sorting splits each text into prefix, number and suffix so that 2 comes
 * before 12, which a plain text comparison would reverse. The split is made anew for each
 * comparison and nothing of it is stored.
 */
#include "Shared_Classes/Database_Classes/Slate.h"

#include "store/Production.h"
#include "store/Utilities.h"

namespace
{

record::Ordering caseInsensitive(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c < 0   ? record::Ordering::Ascending
           : c > 0 ? record::Ordering::Descending
                   : record::Ordering::Same;
}

struct SlateParts {
    QString prefix;
    qint64 number = 0;
    QString suffix;
};

// Walks inwards from both ends over letters. "A12B" gives first = 1 and last = 3, so prefix "A",
// number 12 and suffix "B".
SlateParts splitSlate(const QString& slate)
{
    qsizetype first = 0;
    qsizetype last = slate.size();
    while (first < last && slate.at(first).isLetter())
        ++first;
    // Stopping at first keeps a letter from being counted in both the prefix and the suffix.
    while (last > first && slate.at(last - 1).isLetter())
        --last;
    // Nothing lies between the letters: "ABC" stops with both at 3 and becomes prefix "ABC" with
    // number 0. An empty text ends here as well, with an empty prefix.
    if (first == last)
        return {slate, 0, QString()};
    return {slate.left(first), Utilities::integerValue(slate.mid(first, last - first)), slate.mid(last)};
}

} // namespace

const record::Description<Slate>& Slate::recordDescription()
{
    static const auto description =
        record::Description<Slate>("tblSlate", "SlateID", &Slate::m_slateID)
            .ownedBy(&Slate::m_production)
            .source(record::databaseClassesFolder, "Slate")
            .statements(ProductionStatement::slate_init_statement, ProductionStatement::slate_save_statement,
                        ProductionStatement::slate_insert_statement,
                        ProductionStatement::slate_delete_statement)
            .column("ShotID", &Slate::m_shotID, &Slate::m_shotID_OV)
            .column("Slate", &Slate::m_slate, &Slate::m_slate_OV);
    return description;
}

Slate::Slate(qint64 primaryKey, Production* production) : m_slateID(primaryKey), m_production(production)
{
    // The key has to be in m_slateID before this call, which finds the row by it.
    record::load(*this, recordDescription());
}

Slate::Slate(record::Row row, Production* production) : m_production(production)
{
    record::loadRow(*this, recordDescription(), row);
}

const QByteArray& Slate::rowsText()
{
    static const QByteArray text = recordDescription().rowsText();
    return text;
}

void Slate::save()
{
    record::save(*this, recordDescription());
}

void Slate::insertIntoDatabase(Production* production)
{
    // Assigned ahead of the insert, which works through the owner named in the description.
    m_production = production;
    record::insert(*this, recordDescription());
}

void Slate::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

record::Ordering Slate::sortBySlate(const Slate& other) const
{
    const SlateParts a = splitSlate(m_slate.value_or(QString()));
    const SlateParts b = splitSlate(other.m_slate.value_or(QString()));
    // The number outranks the letters, so B2 comes before A12.
    if (const auto byNumber = record::compareValues(a.number, b.number); byNumber != record::Ordering::Same)
        return byNumber;
    // Handled apart because an empty string would otherwise compare as the smaller one, putting 12
    // before A12; the wanted order is A12, 12, 12A.
    if (a.prefix.isEmpty() != b.prefix.isEmpty())
        return a.prefix.isEmpty() ? record::Ordering::Descending : record::Ordering::Ascending;
    if (const auto byPrefix = caseInsensitive(a.prefix, b.prefix); byPrefix != record::Ordering::Same)
        return byPrefix;
    if (a.suffix.isEmpty() != b.suffix.isEmpty())
        return a.suffix.isEmpty() ? record::Ordering::Ascending : record::Ordering::Descending;
    // Texts that differ only after the leading integer of the middle part, such as 12/3 and 12/4,
    // end here as Same.
    return caseInsensitive(a.suffix, b.suffix);
}

record::Ordering Slate::sortBySlateID(const Slate& other) const
{
    return record::compareValues(m_slateID, other.m_slateID);
}

QString Slate::xml() const
{
    return record::xml(*this, recordDescription());
}

void Slate::setShotID(qint64 value)
{
    // The previous shot key must be saved before it is overwritten, as fieldChanged needs it to
    // refile the slate.
    const qint64 old = m_shotID;
    record::assign(*this, m_shotID, value);
    if (m_production)
        m_production->slates().fieldChanged(*this, &Slate::shotID, old);
}
