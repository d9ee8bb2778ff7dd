#pragma once

// The script fixture set up for the script reports' tests: Letter paper with the report margins,
// the en_US locale, the report fonts; rows for scenes, characters, notes and revisions; and what
// a test reads of a planned report.

#include "platform/print/PrintInfo.h"
#include "platform/print/ReportFonts.h"
#include "reports/logs/LogTestSupport.h"
#include "reports/script/PlannedReport.h"
#include "support/ScriptFixture.h"

#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace scripttest
{

class ScriptReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        ASSERT_TRUE(ReportFonts::ensureLoaded());
    }

    static PrintInfo letter() { return PrintInfo{612, 792, 35, 35, 20, 30}; }

    // A current, included scene; columns is an assignment list for its row ("Slug = 'x'").
    qint64 scene(const QString& number, qint64 sortOrder, const QString& columns = QString(),
                 qint64 eighths = 8, double seconds = 60)
    {
        const qint64 id = f.addScene(number, sortOrder, eighths, seconds);
        if (!columns.isEmpty())
            f.exec(QStringLiteral("UPDATE tblScene SET %1 WHERE SceneID = %2").arg(columns).arg(id));
        return id;
    }
    qint64 revision(qint64 id, const QString& description,
                    const QString& storedDate = QStringLiteral("2024-06-01 00:00:00"))
    {
        return f.add(QStringLiteral("tblScriptRevision"), {{QStringLiteral("ScriptRevisionID"), id},
                                                           {QStringLiteral("Description"), description},
                                                           {QStringLiteral("RevisionDate"), storedDate}});
    }
    qint64 character(qint64 number, const QString& name, qint64 sceneID = 0)
    {
        const qint64 id = f.add(QStringLiteral("tblCharacter"), {{QStringLiteral("CharacterNumber"), number},
                                                                 {QStringLiteral("CharacterName"), name}});
        if (sceneID)
            f.add(QStringLiteral("tblCharacterInScene"), {{QStringLiteral("SceneID"), sceneID},
                                                          {QStringLiteral("CharacterID"), id},
                                                          {QStringLiteral("CharacterInSceneTypeID"), 1}});
        return id;
    }
    void departmentNote(qint64 sceneID, qint64 characterID, qint64 department, const QString& items,
                        const QString& general)
    {
        f.add(QStringLiteral("tblSceneCharacterNote"), {{QStringLiteral("SceneID"), sceneID},
                                                        {QStringLiteral("CharacterID"), characterID},
                                                        {QStringLiteral("DepartmentID"), department},
                                                        {QStringLiteral("ItemsNotes"), items},
                                                        {QStringLiteral("GeneralNotes"), general}});
    }

    QString tempPath(const QString& name) const { return m_dir.filePath(name); }

    // Writes the report as a PDF and checks what every report's file must hold: as many pages as
    // the plan, "Page n of n" on the last, only the report faces. Answers the file's path.
    QString writeChecked(PlannedReport& report, const QString& name)
    {
        const QString path = tempPath(name);
        EXPECT_TRUE(logtest::writeLog(report, path)) << name.toStdString();
        const int pages = int(report.plan().size());
        EXPECT_EQ(report.pageCount(), pages);
        EXPECT_EQ(logtest::pageCountOf(path), pages) << name.toStdString();
        EXPECT_TRUE(logtest::pageText(path, pages).contains(QStringLiteral("Page %1 of %1").arg(pages)))
            << name.toStdString();
        // A copy to look at, when asked for.
        const QString keep = qEnvironmentVariable("CORVINA_KEEP_REPORTS");
        if (!keep.isEmpty()) {
            QFile::remove(keep + QLatin1Char('/') + name);
            QFile::copy(path, keep + QLatin1Char('/') + name);
        }
        return path;
    }

    // Empties the script tables and drops the store, for a table whose cases each need their own
    // script.
    void clearScript()
    {
        f.dropProduction();
        for (const char* table : {"tblScene", "tblScriptRevision", "tblCharacter", "tblCharacterInScene",
                                  "tblSceneCharacterNote", "tblSceneCredited"})
            f.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }

    ScriptFixture f;

private:
    QTemporaryDir m_dir;
};

// The text of every page of the PDF, one after the other.
inline QString allPagesText(const QString& path, int pages)
{
    QString text;
    for (int p = 1; p <= pages; ++p)
        text += logtest::pageText(path, p);
    return text;
}

// How often each line stands in the text as a whole word group: once each when nothing is lost or
// doubled.
inline void expectEachLineOnce(const QString& text, const QStringList& lines)
{
    for (const QString& line : lines)
        EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(line))), 1)
            << line.toStdString();
}

// The texts of a page's items, in the order they were placed.
inline QStringList textsOn(const PlannedReport& report, int page)
{
    QStringList texts;
    for (const PlacedItem& item : report.plan().at(size_t(page)).items)
        if (item.kind == PlacedItem::Text && !item.text.isEmpty())
            texts << item.text;
    return texts;
}

inline QStringList allTexts(const PlannedReport& report)
{
    QStringList texts;
    for (int p = 0; p < int(report.plan().size()); ++p)
        texts << textsOn(report, p);
    return texts;
}

// The items whose tag starts with the prefix, in the plan's order.
inline QList<const PlacedItem*> tagged(const PlannedReport& report, const QString& prefix)
{
    QList<const PlacedItem*> items;
    for (const PlannedPage& page : report.plan())
        for (const PlacedItem& item : page.items)
            if (item.tag.startsWith(prefix))
                items << &item;
    return items;
}

// Every text of the plan lies above the footer band of its page.
inline void expectNothingInFooters(const PlannedReport& report)
{
    const PrintInfo& i = report.printInfo();
    for (int p = 0; p < int(report.plan().size()); ++p) {
        for (const PlacedItem& item : report.plan().at(size_t(p)).items) {
            if (item.kind == PlacedItem::Text) {
                EXPECT_LE(item.box.bottom(), report.rectForReportPageNumber(p).top() + 1e-6)
                    << item.text.left(40).toStdString() << " on page " << p + 1 << " of paper " << i.height;
            }
        }
    }
}

} // namespace scripttest
