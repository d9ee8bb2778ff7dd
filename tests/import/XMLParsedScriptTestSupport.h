/*
 * Builds import documents in memory, runs them through the two importers and turns what comes back
 * into strings that tests can compare. A builder gathers markup in separate pieces and bytes()
 * wraps them into one document, so the order of calls matters within a piece but not between
 * pieces. The import functions attach a recorder, call main() on the calling thread and return
 * operation and recorder together. Tests then read the callbacks from the recorder and the results
 * from the operation.
 */
#pragma once

// Shared pieces of the XML importer tests: delegates that write down what they are told, and a
// short text form of the result records so that expectations read like the script.

#include "import/MMXMLParsedScript.h"
#include "import/ScriptImportScene.h"
#include "import/ScriptImportScriptPart.h"
#include "import/XMLParsedScript.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

#include <memory>
#include <ostream>

// Readable failure messages for texts (internal to each test file, so nothing clashes).
[[maybe_unused]] static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace xmltest
{

// Events in the order they came: "read", "scene:<number>", "finish:<code>", and the threads.
class EventLog
{
public:
    // The event and its thread are added under one lock, so entry i of one list belongs to entry i
    // of the other. The thread is that of whoever makes the callback, which may be a pool worker.
    void add(const QString& event)
    {
        QMutexLocker lock(&m_mutex);
        m_events << event;
        m_threads << QThread::currentThread();
    }
    // Answers a copy taken under the lock, so the caller can go through it while callbacks are
    // still being added.
    QStringList events() const
    {
        QMutexLocker lock(&m_mutex);
        return m_events;
    }
    QList<QThread*> threads() const
    {
        QMutexLocker lock(&m_mutex);
        return m_threads;
    }

private:
    // Mutable because the const readers have to lock it too.
    mutable QMutex m_mutex;
    QStringList m_events;
    QList<QThread*> m_threads;
};

// The two xmlParsedScript overloads differ in their last argument alone: a string is a scene
// number, an integer the final code. The prefixes "scene:" and "finish:" keep them apart in the
// log.
class FinalDraftRecorder : public XMLParsedScriptDelegate, public EventLog
{
public:
    void xmlParsedScriptIsReadingTheFile(XMLParsedScript*) override { add(QStringLiteral("read")); }
    void xmlParsedScript(XMLParsedScript*, const QString& sceneNumber) override
    {
        add(QStringLiteral("scene:") + sceneNumber);
    }
    void xmlParsedScript(XMLParsedScript*, qint64 code) override
    {
        add(QStringLiteral("finish:") + QString::number(code));
    }
};

// Writes the same event words as FinalDraftRecorder, so expectations read alike for both formats.
class ScreenwriterRecorder : public MMXMLParsedScriptDelegate, public EventLog
{
public:
    void mmxmlParsedScriptIsReadingTheFile(MMXMLParsedScript*) override { add(QStringLiteral("read")); }
    void mmxmlParsedScript(MMXMLParsedScript*, const QString& sceneNumber) override
    {
        add(QStringLiteral("scene:") + sceneNumber);
    }
    void mmxmlParsedScript(MMXMLParsedScript*, qint64 code) override
    {
        add(QStringLiteral("finish:") + QString::number(code));
    }
};

// "type|page|order|cue|text" with line feeds shown as "\n".
inline QString describe(const ScriptImportScriptPart& part)
{
    // Works on a copy, since replace() changes the string in place and the part is const. Each
    // line feed becomes a backslash and an n, which keeps a part on one line in failure messages.
    QString text = part.scriptText;
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QString::number(part.partType) + QLatin1Char('|') + part.pageNumber + QLatin1Char('|') +
           QString::number(part.pageOrder) + QLatin1Char('|') + part.character + QLatin1Char('|') + text;
}

// One string per part in list order, so a single comparison checks count, order and content. The
// pointers are dereferenced unchecked and must not be null.
inline QStringList describe(const QList<std::shared_ptr<ScriptImportScriptPart>>& parts)
{
    QStringList lines;
    for (const auto& part : parts)
        lines << describe(*part);
    return lines;
}

// "number|page|act|included|heading|slug".
inline QString describe(const ScriptImportScene& scene)
{
    // The included and heading flags are printed as numbers, and empty fields still leave their
    // bars, so every field keeps its place.
    return scene.sceneNumber + QLatin1Char('|') + scene.scriptPageNumber + QLatin1Char('|') + scene.act +
           QLatin1Char('|') + QString::number(scene.includedFlag) + QLatin1Char('|') +
           QString::number(scene.hasHeading) + QLatin1Char('|') + scene.slug;
}

inline QStringList describe(const QList<std::shared_ptr<ScriptImportScene>>& scenes)
{
    QStringList lines;
    for (const auto& scene : scenes)
        lines << describe(*scene);
    return lines;
}

} // namespace xmltest

namespace xmltest
{

// A Final Draft document written paragraph by paragraph, keeping count of the character position
// at which each paragraph starts (its text plus one for the paragraph break).
class FinalDraftBuilder
{
public:
    // Adds a paragraph with one Text run; answers the position at which it starts.
    qint64 add(const QString& type, const QString& text, const QString& number = QString(),
               const QString& extraAttributes = QString())
    {
        // Taken before the position moves on, so a test can hand the answer straight to lock().
        const qint64 start = m_position;
        // A null number leaves the attribute out, while an empty but non-null one writes
        // Number="". Just the text is escaped; type, number and extra attributes go in as they
        // stand, and the extra ones must bring their own leading space.
        m_content +=
            QStringLiteral("    <Paragraph") +
            (number.isNull() ? QString() : QStringLiteral(" Number=\"") + number + QLatin1Char('"')) +
            QStringLiteral(" Type=\"") + type + QLatin1Char('"') + extraAttributes +
            QStringLiteral(">\n      <Text>") + text.toHtmlEscaped() +
            QStringLiteral("</Text>\n    </Paragraph>\n");
        // Counts the text before escaping, so an ampersand moves the position by one, not five.
        // "INT. HOUSE - DAY" has 16 characters, and the next paragraph starts 17 further on.
        m_position += text.size() + 1;
        return start;
    }
    // Adds markup as it stands, moving the position by the given amount.
    void raw(const QString& xml, qint64 advance = 0)
    {
        m_content += xml;
        m_position += advance;
    }
    // The position is a character offset of the kind add() and position() answer. After
    // setWithoutLockedPages() these entries are left out of the document.
    void lock(const QString& label, qint64 position)
    {
        m_locks += QStringLiteral("    <LockedPage PageNumber=\"") + label +
                   QStringLiteral("\" Position=\"") + QString::number(position) + QStringLiteral("\"/>\n");
    }
    // Replaces the whole default set, so a caller must repeat any attribute it still needs.
    void setRootAttributes(const QString& attributes) { m_rootAttributes = attributes; }
    // The markup lands unescaped between the body and the locked pages.
    void setSettings(const QString& xml) { m_settings = xml; }
    void setWithoutLockedPages() { m_withLockedPages = false; }
    qint64 position() const { return m_position; }

    QByteArray bytes() const
    {
        QString document = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n") +
                           QStringLiteral("<FinalDraft ") + m_rootAttributes +
                           QStringLiteral(">\n  <Content>\n") + m_content + QStringLiteral("  </Content>\n") +
                           m_settings;
        // The element is written even when no page was locked, which lets tests tell an empty list
        // from a missing one.
        if (m_withLockedPages)
            document += QStringLiteral("  <LockedPages>\n") + m_locks + QStringLiteral("  </LockedPages>\n");
        document += QStringLiteral("</FinalDraft>\n");
        return document.toUtf8();
    }

private:
    QString m_content;
    QString m_locks;
    QString m_settings;
    // DocumentType="Script" matters: the same document marked as a template is refused with
    // -10001.
    QString m_rootAttributes = QStringLiteral("DocumentType=\"Script\" Template=\"No\" Version=\"4\"");
    bool m_withLockedPages = true;
    qint64 m_position = 0;
};

// Holds the recorder next to the operation so that the delegate outlives the run and its events
// can be read afterwards.
struct FinalDraftImport {
    std::unique_ptr<XMLParsedScript> operation;
    std::shared_ptr<FinalDraftRecorder> recorder;

    QStringList events() const { return recorder->events(); }
    QStringList parts() const
    {
        // "<absent>" keeps a result that was never set apart from an empty list.
        return operation->scriptParts() ? describe(*operation->scriptParts()) : QStringList{"<absent>"};
    }
    QStringList scenes() const
    {
        return operation->scenes() ? describe(*operation->scenes()) : QStringList{"<absent>"};
    }
};

// Runs the import on this thread, as the pool's worker would.
inline FinalDraftImport importFinalDraft(const QByteArray& bytes)
{
    FinalDraftImport run{std::make_unique<XMLParsedScript>(bytes), std::make_shared<FinalDraftRecorder>()};
    // Must come before main(), which sends its callbacks while it runs.
    run.operation->setDelegate(run.recorder);
    run.operation->main();
    return run;
}

} // namespace xmltest

namespace xmltest
{

// A Screenwriter document written style by style and paragraph by paragraph.
class ScreenwriterBuilder
{
public:
    // The element name becomes the tag itself, so it has to be a valid XML name. For example,
    // style("Action", 15, 60) writes an Action element with LM 15, RM 60 and LB 0.
    void style(const QString& element, qint64 leftMargin, qint64 rightMargin, qint64 lineBefore = 0)
    {
        m_styles +=
            QStringLiteral("    <%1>\n      <LM>%2</LM>\n      <RM>%3</RM>\n      <LB>%4</LB>\n    </%1>\n")
                .arg(element)
                .arg(leftMargin)
                .arg(rightMargin)
                .arg(lineBefore);
    }
    void rawStyles(const QString& xml) { m_styles += xml; }
    void extension(const QString& text)
    {
        m_extensions +=
            QStringLiteral("    <Elem><Text>") + text.toHtmlEscaped() + QStringLiteral("</Text></Elem>\n");
    }
    // A paragraph with one text run; extra is markup placed after the element text.
    void add(const QString& type, const QString& text, const QString& sceneNumber = QString(),
             const QString& extra = QString())
    {
        m_paragraphs += QStringLiteral("    <Paragraph>\n      <Type>") + type + QStringLiteral("</Type>\n");
        // A null scene number leaves the element out; an empty, non-null one writes it with
        // nothing inside.
        if (!sceneNumber.isNull())
            m_paragraphs +=
                QStringLiteral("      <SceneNumber>") + sceneNumber + QStringLiteral("</SceneNumber>\n");
        m_paragraphs += QStringLiteral("      <ElementText><Text>") + text.toHtmlEscaped() +
                        QStringLiteral("</Text></ElementText>\n") + extra +
                        QStringLiteral("    </Paragraph>\n");
    }
    // Writes a paragraph that has a page number and no element text. The type can be replaced to
    // try other kinds of break.
    void pageBreak(const QString& page, const QString& type = QStringLiteral("Page Break"))
    {
        m_paragraphs += QStringLiteral("    <Paragraph><Type>") + type +
                        QStringLiteral("</Type><PageNumber>") + page +
                        QStringLiteral("</PageNumber></Paragraph>\n");
    }
    void raw(const QString& xml) { m_paragraphs += xml; }
    // The same string is used for the opening and the closing tag, so it must be a bare name
    // without attributes.
    void setRoot(const QString& root) { m_root = root; }

    QByteArray bytes() const
    {
        // Styles, extensions and paragraphs come out in this fixed order whatever the order of
        // calls, and each section is written even when empty.
        QString document = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<") + m_root +
                           QStringLiteral(">\n  <DocumentStyles>\n") + m_styles +
                           QStringLiteral("  </DocumentStyles>\n  <Extensions>\n") + m_extensions +
                           QStringLiteral("  </Extensions>\n  <Paragraphs>\n") + m_paragraphs +
                           QStringLiteral("  </Paragraphs>\n</") + m_root + QStringLiteral(">\n");
        return document.toUtf8();
    }

private:
    QString m_root = QStringLiteral("MovieMagicScreenwriter");
    QString m_styles;
    QString m_extensions;
    QString m_paragraphs;
};

struct ScreenwriterImport {
    std::unique_ptr<MMXMLParsedScript> operation;
    std::shared_ptr<ScreenwriterRecorder> recorder;

    QStringList events() const { return recorder->events(); }
    QStringList parts() const
    {
        return operation->scriptParts() ? describe(*operation->scriptParts()) : QStringList{"<absent>"};
    }
    QStringList scenes() const
    {
        return operation->scenes() ? describe(*operation->scenes()) : QStringList{"<absent>"};
    }
    // "type:text" of the paragraphs reading kept.
    QStringList paragraphs() const
    {
        // Unlike parts() and scenes(), an absent list gives an empty answer here, not "<absent>".
        QStringList lines;
        for (const auto& paragraph : operation->paragraphs().value_or(MMXMLParsedScript::ParagraphList()))
            lines << paragraph->paragraphType + QLatin1Char(':') + paragraph->text;
        return lines;
    }
};

inline ScreenwriterImport importScreenwriter(const QByteArray& bytes)
{
    // The initializers follow the order in which the struct declares its members: operation first,
    // then recorder.
    ScreenwriterImport run{std::make_unique<MMXMLParsedScript>(bytes),
                           std::make_shared<ScreenwriterRecorder>()};
    run.operation->setDelegate(run.recorder);
    run.operation->main();
    return run;
}

} // namespace xmltest
