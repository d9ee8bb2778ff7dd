// The tagged plain-text route of the script revisions window, driven headless: from the Import
// button to the written revision, the status line, the refusals, the closing alerts and a failure
// that leaves the file as it was.
#include "RevisionsTestSupport.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "app/AlertWindowController.h"
#include "app/Document.h"
#include "revisions/ScriptRevisionsWindowController.h"
#include "store/Production.h"
#include "support/TestDatabases.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace revisionstest;

namespace
{

QString at(int column, const char* text)
{
    return QString(column, QLatin1Char(' ')) + key(text);
}

// Two scenes on two pages, LF line ends.
QByteArray twoScenes()
{
    return QStringList{at(60, "PAGE#1ENDPAGE"),
                       at(5, "1 INT. HOUSE - DAY 1"),
                       QString(),
                       at(15, "John waits."),
                       QString(),
                       at(37, "JOHN"),
                       at(25, "Hello."),
                       QString(),
                       at(60, "PAGE#2ENDPAGE"),
                       at(5, "2 EXT. YARD - NIGHT 2"),
                       QString(),
                       at(15, "Rain.")}
        .join(QLatin1Char('\n'))
        .toUtf8();
}

// Records the status line's text at each paint.
class StatusPaints : public QObject
{
public:
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            if (auto* label = qobject_cast<QLabel*>(watched))
                texts << label->text();
        return false;
    }
};

QString alert(const char* titleKey, const QString& message)
{
    return text(titleKey) + key(" / ") + message;
}

struct Case {
    const char* name;
    QByteArray bytes;
    // A current scene "99" of an earlier imported revision, which the text lacks.
    bool currentSceneMissing;
    // The alerts shown, "title / message", worked out when the test runs.
    QStringList (*alerts)();
    bool dated;
    // The file is byte for byte as before.
    bool unchanged;
    // The document opened its file again after a rolled-back import (the window closed with the
    // old store).
    bool reopened = false;
};

} // namespace

class TaggedTextImportWindowTest : public RevisionsTest
{
protected:
    // The production with an open revision "Blue Pages" (after an imported "WHITE" holding scene 99
    // when asked), its window shown and the open revision selected.
    ScriptRevisionsWindowController* openWithOpenRevision(bool currentSceneMissing)
    {
        m_window = openWindow(FileKind::MainUnit, [&](ScriptFixture& f) {
            if (currentSceneMissing)
                addVersion(f, "99", addRevision(f, "WHITE", "2024-03-02 00:00:00"), true, 9);
            addRevision(f, "Blue Pages");
        });
        if (m_window) {
            m_window->window()->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window->window()));
            selectRow(*m_window, int(m_window->production()->scriptRevisions().size()) - 1);
        }
        return m_window;
    }
    QString writeText(const QByteArray& bytes)
    {
        const QString path = QFileInfo(m_document->thisFileName()).absolutePath() + key("/Script.txt");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QStringList alertTexts() const
    {
        QStringList texts;
        for (const AlertRequest& request : alerts())
            texts << request.title + key(" / ") + request.message;
        return texts;
    }
    qint64 count(const char* sql) const { return value(key(sql)).toLongLong(); }

    QPointer<ScriptRevisionsWindowController> m_window;
};

TEST_F(TaggedTextImportWindowTest, ATextFileGoesFromTheImportButtonToAWrittenRevision)
{
    ASSERT_NE(openWithOpenRevision(false), nullptr);
    const QString path = writeText(twoScenes());
    StatusPaints paints;
    m_window->lblStatus()->installEventFilter(&paints);
    answerPanels({path});
    m_window->importScript();
    settle();

    EXPECT_EQ(alertTexts(), QStringList{text("MESSAGE69TITLE") + key(" / ") + text("MESSAGE1006")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblScene WHERE CurrentVersionFlag = 1"), 2);
    // The production window's list shows the new scenes.
    EXPECT_EQ(m_document->currentScenesList(), 1);
    EXPECT_EQ(m_document->scenes().size(), 2);
    EXPECT_FALSE(
        m_window->production()->scriptRevisions().constLast()->importDate().value_or(QString()).isEmpty());
    EXPECT_FALSE(m_window->cmdRevisionImport()->isEnabled());
    EXPECT_EQ(m_window->lblStatus()->text(), QString());
    // The status line was painted at each heading, before the import went on.
    const QString writing = text("MESSAGE76");
    EXPECT_TRUE(paints.texts.contains(writing + key(" 1..."))) << paints.texts.join(key("|")).toStdString();
    EXPECT_TRUE(paints.texts.contains(writing + key(" 2..."))) << paints.texts.join(key("|")).toStdString();
    // The revision list shows the import date.
    EXPECT_FALSE(m_window->lstScriptRevisions()
                     ->model()
                     ->index(m_window->lstScriptRevisions()->model()->rowCount() - 1, 2)
                     .data()
                     .toString()
                     .isEmpty());
}

class TaggedTextImportAlertsTest : public TaggedTextImportWindowTest,
                                   public ::testing::WithParamInterface<Case>
{
};

TEST_P(TaggedTextImportAlertsTest, TheImportEndsWithItsAlerts)
{
    const Case& c = GetParam();
    ASSERT_NE(openWithOpenRevision(c.currentSceneMissing), nullptr);
    const QString file = m_document->thisFileName();
    const QString path = writeText(c.bytes);
    const QStringList before = dump(file);
    m_window->importFromAvidFormatFile(path);
    settle();

    EXPECT_EQ(alertTexts(), c.alerts());
    ASSERT_NE(m_document->currentProduction(), nullptr);
    const auto revision = m_document->currentProduction()->scriptRevisions().constLast();
    EXPECT_EQ(!revision->importDate().value_or(QString()).isEmpty(), c.dated);
    if (c.unchanged) {
        EXPECT_EQ(dump(file), before);
    }
    EXPECT_EQ(m_window.isNull(), c.reopened);
    EXPECT_EQ(m_document->thisFileName(), file);
}

INSTANTIATE_TEST_SUITE_P(
    Alerts, TaggedTextImportAlertsTest,
    ::testing::Values(
        Case{"NoPageMarker", at(5, "1 INT. HOUSE - DAY 1").toUtf8(), false,
             [] { return QStringList{alert("MESSAGE69TITLE", text("MESSAGE69"))}; }, false, true},
        // The character of the cue is kept.
        Case{"NoHeading",
             (at(60, "PAGE#1ENDPAGE") + key("\n") + at(37, "ZED") + key("\n") + at(25, "Hi.")).toUtf8(),
             false, [] { return QStringList{alert("MESSAGE69TITLE", text("MESSAGE70"))}; }, false, false},
        Case{"NotUtf8", QByteArray("  PAGE#1ENDPAGE\n\xc3\x28 bad\n"), false,
             [] { return QStringList{alert("Import Script", text("Unable to read the file."))}; }, false,
             true},
        // The failure rolls everything back.
        Case{"UnreadablePageMarker", twoScenes() + "\n" + at(60, "PAGE#3endpage").toUtf8(), false,
             [] {
                 return QStringList{
                     alert("MESSAGE71TITLE",
                           text("MESSAGE71").arg(text("PAGEMARKERUNREADABLE").arg(key("PAGE#3endpage"))))};
             },
             false, true, true},
        Case{"MissingScene", twoScenes(), true,
             [] { return QStringList{alert("MESSAGE1024TITLE", text("MESSAGE1024") + key(": 99"))}; }, true,
             false}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST_F(TaggedTextImportWindowTest, AFileOpenedReadOnlyIsLeftAlone)
{
    m_window = openWindow(FileKind::ReadOnly, [](ScriptFixture& f) { addRevision(f, "Blue Pages"); });
    ASSERT_NE(m_window, nullptr);
    selectRow(*m_window, 0);
    const QString file = m_document->thisFileName();
    const QString path = writeText(twoScenes());
    const QStringList before = dump(file);
    forgetRequests();
    m_window->importFromAvidFormatFile(path);
    settle();
    EXPECT_TRUE(alerts().isEmpty()) << alertTexts().join(key("\n")).toStdString();
    EXPECT_EQ(dump(file), before);
    EXPECT_EQ(m_window->lblStatus()->text(), QString());
}
