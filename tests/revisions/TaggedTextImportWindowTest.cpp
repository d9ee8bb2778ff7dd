// The tagged plain-text route of the script revisions window, driven headless: from the Import
// button to the written revision, the status line, the refusals, the closing alerts, a failure
// that leaves the file as it was, and the imported script in the whole-script window.
#include "RevisionsTestSupport.h"
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "Shared_Classes/Database_Classes/ScriptRevision.h"
#include "app/Document.h"
#include "import/TaggedTextImporter.h"
#include "platform/widgets/ModalDialog.h"
#include "revisions/FullScriptWindowController.h"
#include "revisions/ScriptRevisionsWindowController.h"
#include "script/ScriptViewLayout.h"
#include "store/Production.h"
#include "store/ScriptTextLayout.h"
#include "support/TestDatabases.h"
#include "ui/AlertWindowController.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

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
    ModalDialog::clearRequests();
    m_window->importScript();
    settle();
    // The text route writes as it reads: no preview runs.
    EXPECT_TRUE(ModalDialog::requests().isEmpty());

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
    // The menu item is off for a read-only file; reached another way, the window writes nothing.
    Document* document =
        openProduction(FileKind::ReadOnly, [](ScriptFixture& f) { addRevision(f, "Blue Pages"); });
    ASSERT_NE(document, nullptr);
    document->menuScriptRevisions();
    settle();
    m_window = windowOf<ScriptRevisionsWindowController>(document);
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

TEST_F(TaggedTextImportWindowTest, AnImportedTextShowsInTheWholeScriptOnTheLinesTheImportCounted)
{
    ASSERT_NE(openWithOpenRevision(false), nullptr);
    Production& store = *m_window->production();
    const ScriptViewLayout layout(ScriptViewLayout::Metrics::of(store), text("OMITTED"));
    // A paragraph written as the page shows it: broken where the view breaks it at its part type's
    // width, each line at the element's column.
    QStringList lines{at(60, "PAGE#1ENDPAGE")};
    QList<QStringList> written;
    const auto paragraph = [&](int column, qint64 partType, const QString& cue, const char* words) {
        QStringList broken = ScriptTextLayout::wrappedLines(key(words), layout.measuringWidth(partType));
        for (QString& line : broken)
            line = line.trimmed();
        written << broken;
        if (!cue.isEmpty())
            lines << QString(37, QLatin1Char(' ')) + cue;
        for (const QString& line : std::as_const(broken))
            lines << QString(column, QLatin1Char(' ')) + line;
        lines << QString();
    };
    lines << at(5, "1 INT. HOUSE - DAY 1") << QString();
    paragraph(15, 2, {},
              "Rain hammers the kitchen window. Mary, forties, stirs a pot without looking at it, "
              "listening for a car that does not come, while the radio hisses between two stations.");
    paragraph(25, 3, key("MARY"),
              "He said he would be back before dark. He always says that, and he is never back "
              "before dark, not once in twenty years.");
    lines << at(55, "CUT TO:") << QString() << at(60, "PAGE#2ENDPAGE") << at(5, "2 EXT. YARD - NIGHT 2")
          << QString();
    paragraph(15, 2, {}, "The yard is empty. A gate bangs in the wind.");
    ASSERT_GE(written.at(0).size(), 3);
    ASSERT_GE(written.at(1).size(), 3);
    ASSERT_EQ(
        TaggedTextImporter(store)
            .importBytes(lines.join(QLatin1Char('\n')).toUtf8(), store.scriptRevisions().constLast(), nullptr)
            .result,
        TaggedTextImporter::Result::Imported);
    ASSERT_EQ(count("SELECT COUNT(*) FROM tblScene WHERE CurrentVersionFlag = 1"), 2);

    // The lines the import counted for each part, in script order.
    Production& imported = store;
    const auto partIDs = rows(key("SELECT p.ScriptPartID FROM tblScriptPart p JOIN tblScene s ON s.SceneID = "
                                  "p.SceneID ORDER BY s.SortOrder, p.PageOrder, p.ScriptPartID"));
    QList<qint64> counted;
    std::vector<ScriptPart> copies(std::size_t(partIDs.size()));
    for (qsizetype i = 0; i < partIDs.size(); ++i) {
        const auto part = imported.scriptParts().find(partIDs.at(i).at(0).toLongLong());
        ASSERT_NE(part, nullptr);
        counted << part->lines();
        part->copy(copies.at(std::size_t(i)));
    }
    ASSERT_EQ(counted.size(), 6);

    m_document->jumpToSceneIDInScript(0);
    settle();
    QPointer<FullScriptWindowController> script;
    for (WindowController* controller : m_document->windowControllers())
        if (auto* found = dynamic_cast<FullScriptWindowController*>(controller))
            script = found;
    ASSERT_NE(script, nullptr);
    // Each part the view lays out takes the lines the import counted, less the blank line that
    // ends every paragraph in the text.
    QList<qint64> shown;
    for (ScriptPart& part : copies)
        shown << script->determineScriptPartLines(part) + 1;
    EXPECT_EQ(shown, counted);
    // The action and the speech lie on the lines they were written on.
    QList<QStringList> fieldLines;
    for (const ScriptViewLayout::Field& field : script->layout().fields)
        if (field.kind == ScriptViewLayout::Kind::Action || field.kind == ScriptViewLayout::Kind::Dialogue)
            fieldLines << field.lines;
    ASSERT_EQ(fieldLines.size(), 3);
    EXPECT_EQ(fieldLines.at(0), written.at(0));
    EXPECT_EQ(fieldLines.at(1), QStringList{QString(11, QLatin1Char(' ')) + key("MARY")} + written.at(1));
    EXPECT_EQ(fieldLines.at(2), written.at(2));
    script->close();
    settle();
}
