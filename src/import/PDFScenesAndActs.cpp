// What an ended paragraph was: a scene heading (new, or repeated on a CONTINUED page), an act
// title, an end-of-act line, a continuation line or script text; and the scenes made of headings.
#include "Shared_Classes/Database_Classes/ScriptPart.h"
#include "import/ImportText.h"
#include "import/PDFPageWalk.h"
#include "import/PDFParsedScript.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Utilities.h"

#include <QSet>

namespace
{

// In the order they are tried.
constexpr const char* ActTitleKeys[] = {"TEASER",   "TEASERACTONE", "ACTONE",  "ACTTWO",
                                        "ACTTHREE", "ACTFOUR",      "ACTFIVE", "ACTSIX",
                                        "ACTSEVEN", "ACTEIGHT",     "ACTNINE", "ACTTEN"};
constexpr const char* EndOfActKeys[] = {"ENDACT",      "ENDOFACT",  "ENDOFEPISODE", "ENDEPISODE",
                                        "ENDOFTEASER", "ENDOFSHOW", "ENDTEASE"};
constexpr const char* OmissionKeys[] = {"OMIT", "OMIT2", "OMIT3", "OMIT4", "OMIT5", "OMIT6"};

// Exact and case-sensitive; an empty word starts nothing.
bool startsWithAny(const QString& text, const QStringList& words)
{
    for (const QString& word : words) {
        if (!word.isEmpty() && text.startsWith(word))
            return true;
    }
    return false;
}

// The text up to its first blank, or all of it.
QString firstWord(const QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

// The text with every character of the set removed from both ends.
QString strippedOf(const QString& text, const QString& characterSet)
{
    const QSet<QChar> characters(characterSet.cbegin(), characterSet.cend());
    return Utilities::trimmedBy(text, [&characters](QChar c) { return characters.contains(c); });
}

} // namespace

void PDFPageWalk::loadLocalizedWords()
{
    for (const char* key : ActTitleKeys)
        m_actTitles << LocalizedStrings::text(key);
    for (const char* key : EndOfActKeys)
        m_endOfActWords << LocalizedStrings::text(key);
    for (const char* key : OmissionKeys)
        m_omissionWords << LocalizedStrings::text(key);
    m_omittedHeading = LocalizedStrings::text("OMITTED").toUpper();
    m_continuationLine =
        (QLatin1Char('(') + LocalizedStrings::text("Continued") + QLatin1Char(')')).toUpper();
    const QString more = LocalizedStrings::text("MORE");
    if (!more.isEmpty())
        m_runOnLine = (QLatin1Char('(') + more + QLatin1Char(')')).toUpper();
}

void PDFPageWalk::headingLine(const PDFImportLine& line)
{
    const QString text = Utilities::stringByRemovingLeadingSpaces(line.text);
    m_state.headingPending = true;
    m_state.headingFirstRow = true;
    if (Utilities::trimBlanksAndTabs(firstWord(text)) == m_state.currentSceneNumber)
        m_state.repeatedHeading = true; // the current scene goes on, as on a CONTINUED page
    else
        m_state.paragraphText = text;
}

void PDFPageWalk::paragraphEnd()
{
    PDFParseState& s = m_state;
    if (s.headingPending) {
        if (s.repeatedHeading)
            s.paragraphText.clear();
        else
            makeScene();
        s.headingPending = false;
        s.repeatedHeading = false;
        return;
    }

    if (!s.characterName.isEmpty() && s.paragraphText.isEmpty()) {
        // A lone capital line taken for a cue is the paragraph itself.
        s.paragraphText = s.characterName;
        s.characterName.clear();
        s.inDialogue = false;
        s.cueRow = false;
    }

    if (startsWithAny(s.paragraphText, m_actTitles) && ImportText::isUpperCase(s.paragraphText)) {
        s.currentAct = s.paragraphText;
        s.paragraphText.clear();
        resetEdges();
        s.headingPending = false;
        s.topOfPage = false;
        return;
    }

    if (startsWithAny(s.paragraphText, m_endOfActWords)) {
        if (!m_result.endOfActPages().contains(s.currentPageNumber))
            m_result.mutableEndOfActPages().append(s.currentPageNumber);
        dropParagraph();
        s.currentSceneID = 0;
        return;
    }

    if (s.paragraphText == m_continuationLine) {
        dropParagraph();
        return;
    }

    flush();
}

void PDFPageWalk::makeScene()
{
    PDFParseState& s = m_state;
    s.sortOrder += 1;
    s.currentSceneNumber = firstWord(s.paragraphText);
    s.paragraphText = Utilities::trimBlanksAndTabs(strippedOf(s.paragraphText, s.currentSceneNumber));

    auto scene = std::make_shared<ScriptImportScene>();
    scene->sceneID = m_result.nextSceneID();
    scene->sceneNumber = s.currentSceneNumber;
    scene->sortOrder = s.sortOrder;
    scene->act = s.currentAct;
    scene->scriptPageNumber = s.currentPageNumber;
    scene->hasHeading = 1;

    bool omitted = false;
    for (const QString& word : std::as_const(m_omissionWords)) {
        if (!word.isEmpty() && s.paragraphText.size() >= word.size() &&
            s.paragraphText.left(word.size()) == word.toUpper()) {
            omitted = true;
            break;
        }
    }
    if (omitted) {
        scene->includedFlag = 0;
        scene->slug = m_omittedHeading;
        s.paragraphText = m_omittedHeading;
        s.pageParts.clear(); // what came before on the page is not the omitted scene's
        s.pagePartsAdopted = 0;
    } else {
        scene->includedFlag = 1;
    }
    m_result.mutableScenes().append(scene);
    s.currentSceneID = scene->sceneID;

    // The page's parts made before any scene (or after an end-of-act line) open this one.
    qint64 adoptedOrder = 0;
    for (qsizetype i = s.pagePartsAdopted; i < s.pageParts.size(); ++i) {
        ScriptImportScriptPart& part = *s.pageParts.at(i);
        if (part.sceneID == 0) {
            part.sceneID = s.currentSceneID;
            adoptedOrder = part.pageOrder;
        }
    }
    appendPart(adoptedOrder + 1, ScriptPart::SceneHeading, s.paragraphText, QString());
    s.pagePartsAdopted = s.pageParts.size();
    s.partOrder = adoptedOrder + 1;

    s.paragraphText.clear();
    s.characterName.clear();
    resetEdges();
    s.inDialogue = false;
}
