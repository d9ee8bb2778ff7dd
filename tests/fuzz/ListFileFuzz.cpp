/*
 * Checks that list files survive a round trip, for arbitrary bytes and for the seeds built here.
 * Both entries share one template, which reads the bytes, writes the resulting rows out and reads
 * them again. A broken rule aborts the process, which a fuzzer records as a crash; a normal return
 * is 0 whether or not the bytes were a list file.
 */
#include "ListFileFuzzEntries.h"
#include "import/CharacterListFile.h"
#include "import/ParticipantListFile.h"

#include <cstdlib>

namespace fuzz
{

namespace
{

// Calls abort directly rather than assert, so the check also holds in builds that define NDEBUG.
void require(bool condition)
{
    if (!condition)
        std::abort();
}

template <class File> int readBack(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto reading = File::read(bytes);
    if (!reading.identified) {
        require(reading.rows.isEmpty() && reading.damagedRecord == 0);
        return 0;
    }
    // Zero means no damage. Otherwise the number counts from 1 and names the record right after
    // the last row read: with three rows read it must be 4.
    require(reading.damagedRecord == 0 || reading.damagedRecord == reading.rows.size() + 1);
    // Rows read ahead of a damaged record take the round trip too, and their rewritten file must
    // show no damage.
    const auto again = File::read(File::fileBytes(reading.rows, QStringLiteral("1")));
    require(again.identified && again.damagedRecord == 0 && again.rows == reading.rows);
    return 0;
}

// Gives the template its File parameter: a read and a matching fileBytes for one kind of list.
struct Characters {
    static CharacterListFile::Reading read(const QByteArray& bytes) { return CharacterListFile::read(bytes); }
    static QByteArray fileBytes(const QList<CharacterListRow>& rows, const QString& version)
    {
        return CharacterListFile::fileBytes(rows, version);
    }
};

struct Participants {
    static ParticipantListFile::Reading read(const QByteArray& bytes)
    {
        return ParticipantListFile::read(bytes);
    }
    static QByteArray fileBytes(const QList<ParticipantListRow>& rows, const QString& version)
    {
        return ParticipantListFile::fileBytes(rows, version);
    }
};

// Starts the fuzzer from one intact file and three altered ones. The lower-case form changes ASCII
// letters only, so the bytes of other characters stay as they are.
QList<QPair<QString, QByteArray>> variants(const QByteArray& whole)
{
    return {{QStringLiteral("whole"), whole},
            {QStringLiteral("lower-case"), whole.toLower()},
            {QStringLiteral("cut-half"), whole.left(whole.size() / 2)},
            {QStringLiteral("cut-end"), whole.left(whole.size() - 3)}};
}

} // namespace

int characterListRead(const uint8_t* data, size_t size)
{
    return readBack<Characters>(data, size);
}

int participantListRead(const uint8_t* data, size_t size)
{
    return readBack<Participants>(data, size);
}

QList<QPair<QString, QByteArray>> characterListSeeds()
{
    // The rows mix reserved XML characters, empty fields, a negative number and a letter outside
    // ASCII.
    return variants(
        CharacterListFile::fileBytes({{1, QStringLiteral("A&B<C"), QString(), QStringLiteral("AB")},
                                      {2, QStringLiteral("B"), QStringLiteral("X"), {}},
                                      {-3, QStringLiteral("É"), {}, {}}},
                                     QStringLiteral("1.0")));
}

QList<QPair<QString, QByteArray>> participantListSeeds()
{
    // One row sets an address, a type and two switches far apart; the other leaves all but its
    // name at the defaults.
    ParticipantListRow zoe;
    zoe.name = QStringLiteral("Zoe");
    zoe.email = QStringLiteral("zoe@example.org");
    zoe.participantTypeID = 7;
    zoe.switches[0] = 1;
    zoe.switches[17] = 1;
    ParticipantListRow al;
    al.name = QStringLiteral("Al & Co");
    return variants(ParticipantListFile::fileBytes({zoe, al}, QStringLiteral("1.0")));
}

} // namespace fuzz
