/*
 * Checks how the backup service's answers, texts split by bars, are turned into values, and how
 * the folders read from them are sorted and kept. The list test reads backups as groups of id,
 * name and date; the download test reads a grant and a part count. The comparator test builds its
 * folders by hand. None of them needs a storage or a network.
 */
#include "sync/services/ProductionFolder.h"

#include "store/Utilities.h"
#include "sync/services/CloudBackup.h"

#include <QLocale>

#include <gtest/gtest.h>

TEST(ProductionFolderTest, ListResultsReadCompleteTriples)
{
    // Names stand encrypted in an answer, and listFromResult returns them in plain text, as
    // folderName shows below.
    const QString a = Utilities::stringWithEncryption(QStringLiteral("Pilot.corvina"));
    const QString b = Utilities::stringWithEncryption(QStringLiteral("B.corvina"));
    // Fields after Success count in threes and an incomplete last group is dropped: seven fields
    // give ids 12 and 13, and the lone 14 is ignored.
    const struct {
        QString result;
        QList<qint64> ids;
    } cases[] = {
        {QStringLiteral("Success|"), {}},
        {QStringLiteral(""), {}},
        {QStringLiteral("Success|12|x"), {}},
        {QStringLiteral("Success|12|%1|03/05/2024 14:07:09 PM").arg(a), {12}},
        {QStringLiteral("Success|12|%1|03/05/2024 14:07:09 PM|13|%2|01/01/2024 00:00:01 AM|14").arg(a, b),
         {12, 13}},
        {QStringLiteral("Success|12|%1|03/05/2024 14:07:09 PM|13|%2").arg(a, b), {12}},
    };
    for (const auto& c : cases) {
        QList<qint64> ids;
        for (const ProductionFolder& folder : ProductionFolder::listFromResult(c.result))
            ids << folder.backupID;
        EXPECT_EQ(ids, c.ids) << c.result.toStdString();
    }
    const ProductionFolder first =
        ProductionFolder::listFromResult(QStringLiteral("Success|12|%1|03/05/2024 14:07:09 PM").arg(a))
            .first();
    EXPECT_EQ(first.folderName, QStringLiteral("Pilot.corvina"));
    // The month comes first, so 03/05 is 5 March, and the hour is already in 24-hour form: 14 with
    // PM stays 14.
    EXPECT_EQ(first.lastModifiedDate, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // The date text follows the default locale, so it is fixed for these checks and put back
    // afterwards.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(first.title(), QStringLiteral("Pilot"));
    EXPECT_EQ(first.backupDateText(), QStringLiteral("3/5/24  14:07:09 PM"));
    QLocale::setDefault(QLocale::system());
    EXPECT_FALSE(ProductionFolder::dateFromText(QStringLiteral("13/45/2024 99:00:00")).isValid());
}

TEST(ProductionFolderTest, ComparatorsAndArchive)
{
    ProductionFolder older;
    older.lastModifiedDate = QDateTime(QDate(2024, 1, 1), QTime(9, 0));
    older.lastViewedOrder = 2;
    ProductionFolder newer;
    newer.lastModifiedDate = QDateTime(QDate(2024, 2, 1), QTime(9, 0));
    newer.lastViewedOrder = 1;
    // Same date and order as newer; only the name tells them apart after sorting.
    ProductionFolder sameAsNewer = newer;
    sameAsNewer.folderName = QStringLiteral("twin");

    QList<ProductionFolder> byDate{older, newer, sameAsNewer};
    // The newest comes first, and equal dates keep their given order: the unnamed one stays ahead
    // of its twin.
    record::stableSort(byDate, &ProductionFolder::sortByLastModifiedDate);
    EXPECT_EQ(byDate.at(0).folderName, QString());
    EXPECT_EQ(byDate.at(1).folderName, QStringLiteral("twin"));
    EXPECT_EQ(byDate.at(2).lastModifiedDate, older.lastModifiedDate);
    EXPECT_EQ(newer.sortByLastViewedOrder(older), record::Ordering::Ascending);
    // A tie in the viewing order, 1 against 1, answers Descending.
    EXPECT_EQ(newer.sortByLastViewedOrder(sameAsNewer), record::Ordering::Descending);

    ProductionFolder archived;
    archived.folderName = QStringLiteral("Pilot.corvina");
    archived.lastViewedOrder = 7;
    const QVariantMap map = archived.archive();
    // The map holds these two values only, so the date and backupID don't come back from an
    // archive.
    EXPECT_EQ(map.keys(), (QStringList{QStringLiteral("folderName"), QStringLiteral("lastViewedOrder")}));
    const ProductionFolder back = ProductionFolder::fromArchive(map);
    EXPECT_EQ(back.folderName, archived.folderName);
    EXPECT_EQ(back.lastViewedOrder, 7);
}

TEST(CloudBackupDownloadTest, DownloadAnswersNeedTheGrantAndACount)
{
    // Readable means Success, a grant with a query and a count from 0 to 10000; 10001, -1 and a
    // word are refused.
    const struct {
        const char* result;
        bool readable;
        int parts;
    } cases[] = {
        {"Success|http://h/k?sv=1&amp;sig=2|3", true, 3},
        {"Success|http://h/k?sv=1|1", true, 1},
        {"Success|http://h/k?sv=1|0", true, 0},
        {"Success|http://h/k?sv=1|10000", true, 10000},
        {"Success|http://h/k?sv=1|10001", false, 0},
        {"Success|http://h/k?sv=1|-1", false, 0},
        {"Success|http://h/k?sv=1|many", false, 0},
        {"Success|http://h/k?sv=1", false, 0},
        {"Success|no grant|2", false, 0},
        {"Failure|http://h/k?sv=1|2", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        // Starts outside the valid range, so a count that was never set can't pass. After a
        // refusal the count isn't checked.
        int parts = -5;
        QString grant;
        EXPECT_EQ(CloudBackupDownload::readAnswer(QString::fromLatin1(c.result), parts, grant), c.readable)
            << c.result;
        if (c.readable) {
            EXPECT_EQ(parts, c.parts) << c.result;
        }
    }
}
