/*
 * Turns a Final Draft XML script held in memory into scenes, script parts, element layouts and the
 * pages on which acts end. main() first parses: the element callbacks collect paragraphs, locked
 * pages and element settings, with the text gathered in one shared buffer that each paragraph end
 * empties. determineScenesAndScriptParts() then walks the paragraphs in order and keeps a running
 * character position, which it compares with the offsets of the locked pages to give each part its
 * page label. The delegate is held weakly and hears of the start, of each scene number and of the
 * final code.
 */
#include "import/XMLParsedScript.h"

#include "import/ImportText.h"
#include "platform/core/LocalizedStrings.h"
#include "store/Utilities.h"

#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{

constexpr char16_t rightSingleQuotationMark = 0x2019;
constexpr int apostrophe = 39;

// Letter case is ignored, but the wording and the single space must match.
bool isSongLyrics(const QString& type)
{
    return type.toUpper() == u"SONG LYRICS";
}

// A character cue as the result carries it: the typographic apostrophe made plain, trimmed.
QString cleanedCue(const QString& text)
{
    return Utilities::trimWhitespaceAndNewlines(
        Utilities::stringByReplacingHTMLCharacter(text, rightSingleQuotationMark, apostrophe));
}

// Final Draft's paragraph types that name an act (looked up, so a strings table can rename them).
constexpr const char* actKeys[] = {"Teaser", "Teaser/Act One", "New Act", "Teaser Act One",
                                   "Act",    "Act Break",      "Act In",  "Start Of Act"};

} // namespace

// With automatic deletion off, a thread pool does not destroy the object after its run, so its
// results can still be read.
XMLParsedScript::XMLParsedScript()
{
    setAutoDelete(false);
}

XMLParsedScript::XMLParsedScript(const QByteArray& scriptData) : XMLParsedScript()
{
    m_scriptData = scriptData;
}

XMLParsedScript::~XMLParsedScript() = default;

// Counts up from the last scene and starts at 1, which leaves 0 free to mark parts read before the
// first scene.
qint64 XMLParsedScript::nextSceneID() const
{
    return m_scenes && !m_scenes->isEmpty() ? m_scenes->last()->sceneID + 1 : 1;
}

qint64 XMLParsedScript::nextScriptPartID() const
{
    return m_scriptParts && !m_scriptParts->isEmpty() ? m_scriptParts->last()->scriptPartID + 1 : 1;
}

void XMLParsedScript::main()
{
    // A run cancelled before it starts ends without any call to the delegate, not even a final
    // code.
    if (isCancelled())
        return;

    // The lock keeps the receiver alive for the length of the call; a receiver that is gone is
    // skipped.
    if (const auto receiver = m_delegate.lock())
        receiver->xmlParsedScriptIsReadingTheFile(this);

    // The parser lives no longer than this function, so the plain pointer to this object that it
    // holds cannot outlast the object.
    XMLEventParser scriptParser(m_scriptData);
    scriptParser.setDelegate(this);
    const bool parsed = scriptParser.parse();

    // The reading state is of no use after the parse, whatever its outcome.
    m_currentParagraph.reset();
    // Paragraphs, page offsets and element settings are left in place, because the next step
    // builds the result from them.
    m_paragraphsStarted.clear();
    m_currentStringValue.reset();
    m_currentPageOffset.reset();
    m_currentElement.reset();

    // What a failed parse gathered is never used.
    const qint64 code = parsed ? determineScenesAndScriptParts() : qint64(NotReadable);

    if (const auto receiver = m_delegate.lock())
        receiver->xmlParsedScript(this, code);
}

// ---- Reading -------------------------------------------------------------------------------------

QString XMLParsedScript::takeBuffer()
{
    // Leaves no buffer at all rather than an empty one; the next accepted characters create it
    // again. Without a buffer the answer is an empty string.
    QString text = m_currentStringValue ? std::move(*m_currentStringValue) : QString();
    m_currentStringValue.reset();
    return text;
}

// The buffer must exist: the characters callback creates it before its first append.
void XMLParsedScript::appendToBuffer(const QString& text)
{
    m_currentStringValue->append(text);
}

// The innermost paragraph still open, or null when none is; it becomes the current one again when
// a paragraph or a dual-dialogue block inside it ends.
std::shared_ptr<XMLScriptParagraph> XMLParsedScript::topOfStartedParagraphs() const
{
    return m_paragraphsStarted.isEmpty() ? nullptr : m_paragraphsStarted.last();
}

void XMLParsedScript::parser(XMLEventParser& xmlParser, const QString& elementName,
                             const QString& namespaceURI, const QString& qualifiedName,
                             const QHash<QString, QString>& attributes)
{
    Q_UNUSED(xmlParser)
    Q_UNUSED(namespaceURI)
    Q_UNUSED(qualifiedName)
    const QString& name = elementName;
    // Starts inside an omitted scene or a script note are passed over entirely, so their
    // paragraphs neither replace the current one nor raise the paragraph counter. The end callback
    // has to ignore the matching ends.
    if (m_isOmitted || m_inScriptNote)
        return;

    // Paragraphs up to the end of the title page are ignored by startParagraph() and by the end
    // callback alike.
    if (name == u"TitlePage") {
        m_ignoreTitlePage = true;
        startOtherElement(name, attributes);
    } else if (name == u"ScriptNote") {
        m_inScriptNote = true;
    } else if (name == u"FinalDraft") {
        m_isFinalDraft = true;
        if (attributes.value(QStringLiteral("DocumentType")) == u"Script")
            m_isScript = true;
        // The version decides later whether script notes take part in the position count: they do
        // for version 1 and are skipped for the others.
        const auto version = attributes.constFind(QStringLiteral("Version"));
        if (version != attributes.constEnd())
            m_finalDraftVersion = Utilities::integerValue(version.value());
    } else if (name == u"Character" || name == u"Location" || name == u"SceneIntro" || name == u"TimeOfDay" ||
               name == u"Shot") {
        // Entries of the file's lists; their text is dropped when they end.
        m_okToGetCharacters = true;
    } else if (name == u"Paragraph") {
        // Counted for ignored paragraphs too; the number serves just to tell whether two pieces of
        // text come from the same paragraph.
        ++m_paragraphCounter;
        startParagraph(attributes);
    } else if (name == u"Text" && m_currentParagraph) {
        // Text outside a paragraph falls through to the last branch, which turns the gathering of
        // characters off.
        m_currentElementIsText = true;
        m_okToGetCharacters = true;
    } else {
        startOtherElement(name, attributes);
    }
}

// Handles three cases: an ignored paragraph, a speech paragraph within a dual-dialogue block,
// which opens nothing of its own, and an ordinary one, which becomes current and goes on the stack
// of open paragraphs.
void XMLParsedScript::startParagraph(const QHash<QString, QString>& attributes)
{
    if (m_inSceneProperties || m_ignoreTitlePage) {
        m_okToGetCharacters = false;
        return;
    }

    const auto type = attributes.constFind(QStringLiteral("Type"));
    if (m_isDualDialog) {
        // A speech paragraph inside a dual-dialogue block: the block takes its type. At the second
        // cue the first speech is complete.
        if (const auto block = m_currentParagraph) {
            if (type != attributes.constEnd())
                block->paragraphType = type.value();
            // At the first cue the buffer holds no speech yet, so this stores an empty text. At
            // the second it holds the left speech: after the cue ANNA and the dialogue "Hi", the
            // start of the cue BEN moves "Hi" to leftDialogue, and what follows gathers for the
            // right side.
            if (block->paragraphType == u"Character" && block->rightCharacter.isEmpty())
                block->leftDialogue = Utilities::trimWhitespaceAndNewlines(takeBuffer());
        }
        m_okToGetCharacters = true;
        return;
    }

    if (!m_paragraphs)
        m_paragraphs.emplace();
    // Drops list text and white space gathered since the last paragraph, which would otherwise run
    // into this one.
    m_currentStringValue.reset();
    auto paragraph = std::make_shared<XMLScriptParagraph>();
    m_currentParagraph = paragraph;
    m_paragraphsStarted.append(paragraph);
    if (type != attributes.constEnd())
        paragraph->paragraphType = type.value();
    if (attributes.value(QStringLiteral("Style")) == u"AllCaps")
        m_allCaps = true;
    const auto number = attributes.constFind(QStringLiteral("Number"));
    // A number marked as continued, such as "12 CONT'D", is not taken over, so the paragraph opens
    // no second scene 12.
    if (number != attributes.constEnd() && !number.value().toUpper().contains(u"CONT"))
        paragraph->sceneNumber = number.value();
    m_okToGetCharacters = true;
}

// Any element that ends up here switches the gathering of characters off; it resumes at the next
// paragraph, Text or list entry.
void XMLParsedScript::startOtherElement(const QString& name, const QHash<QString, QString>& attributes)
{
    m_okToGetCharacters = false;

    // Until this element ends, the paragraphs inside it are ignored and the enclosing paragraph
    // stays current.
    if (name == u"SceneProperties") {
        m_inSceneProperties = true;
    } else if (name == u"OmittedScene") {
        // The omitted scene is charged to the paragraph around it. The count matters later, since
        // each omitted scene moves the position on by 2.
        if (m_currentParagraph) {
            m_currentParagraph->omitted = true;
            ++m_currentParagraph->numberOfOmittedScenes;
        }
        m_isOmitted = true;
    } else if (name == u"LockedPages") {
        if (!m_pageOffsets)
            m_pageOffsets.emplace();
    } else if (name == u"LockedPage") {
        // The label stays text, since a page may be called 12A. The offset is on the same scale as
        // the running position in determineScenesAndScriptParts().
        m_currentPageOffset = std::make_shared<XMLScriptPageOffset>();
        const auto pageNumber = attributes.constFind(QStringLiteral("PageNumber"));
        if (pageNumber != attributes.constEnd())
            m_currentPageOffset->pageNumber = pageNumber.value();
        const auto position = attributes.constFind(QStringLiteral("Position"));
        if (position != attributes.constEnd())
            m_currentPageOffset->offset = Utilities::integerValue(position.value());
    } else if (name == u"ElementSettings") {
        if (!m_scriptElements)
            m_scriptElements.emplace();
        // The element joins the list when its ParagraphSpec ends, with its indents filled in by
        // then.
        m_currentElement = std::make_shared<ScriptImportScriptElement>();
        const auto type = attributes.constFind(QStringLiteral("Type"));
        if (type != attributes.constEnd())
            m_currentElement->setElementType(type.value());
    } else if (name == u"ParagraphSpec") {
        // A ParagraphSpec ahead of any ElementSettings has nothing to fill.
        if (!m_currentElement)
            return;
        const auto left = attributes.constFind(QStringLiteral("LeftIndent"));
        if (left != attributes.constEnd())
            m_currentElement->setLeftIndent(ImportText::floatValue(left.value()));
        const auto right = attributes.constFind(QStringLiteral("RightIndent"));
        if (right != attributes.constEnd())
            m_currentElement->setRightIndent(ImportText::floatValue(right.value()));
        const auto alignment = attributes.constFind(QStringLiteral("Alignment"));
        if (alignment != attributes.constEnd())
            m_currentElement->setAlignment(alignment.value());
        const auto space = attributes.constFind(QStringLiteral("SpaceBefore"));
        if (space != attributes.constEnd())
            m_currentElement->setSpaceBefore(Utilities::integerValue(space.value()));
    } else if (name == u"DualDialogue") {
        // The block is not on the stack: the paragraph that encloses it stays open around it.
        m_isDualDialog = true;
        m_currentParagraph = std::make_shared<XMLScriptParagraph>();
        m_currentParagraph->paragraphType = QStringLiteral("DualDialogue");
    }
}

// Adds a piece of text to the shared buffer, in capitals where the paragraph type asks for it. One
// paragraph can arrive in several pieces, so each append continues the one before.
void XMLParsedScript::parser(XMLEventParser& xmlParser, const QString& characters)
{
    Q_UNUSED(xmlParser)
    if (!m_okToGetCharacters || m_inSceneProperties || m_inScriptNote)
        return;
    if (!m_currentStringValue)
        m_currentStringValue.emplace();

    // Spent on the first piece after the paragraph start, even when that is the white space in
    // front of its Text element.
    if (m_allCaps) {
        appendToBuffer(characters.toUpper());
        m_allCaps = false;
        return;
    }
    if (!m_currentParagraph) {
        appendToBuffer(characters); // dropped by the next paragraph start
        return;
    }
    // Drops the white space between the tags of a paragraph, which is not part of its text and
    // would shift the positions of what follows.
    if (!m_currentElementIsText)
        return;

    const QString& type = m_currentParagraph->paragraphType;
    if (type == u"Scene Heading" || type == u"Character" || type == u"Transition") {
        appendToBuffer(characters.toUpper());
        return;
    }

    // Outside a block the text is stored bare and the layout of a speech is made later. Both
    // speeches of a block are laid out here instead, because their paragraphs are not kept singly.
    if (!m_isDualDialog) {
        appendToBuffer(isSongLyrics(type) ? characters.toUpper() : characters);
    } else if (type == u"Parenthetical") {
        if (!m_currentStringValue->isEmpty())
            appendToBuffer(QStringLiteral("\n"));
        appendToBuffer(QStringLiteral("     ") + characters + QLatin1Char('\n'));
    } else if (type == u"Dialogue" || isSongLyrics(type)) {
        // Pieces of one paragraph join directly, while a new paragraph starts a new line: "Hel"
        // and "lo" give "Hello", and "Bye" from the next paragraph makes it "Hello\nBye".
        if (m_lastParagraphCounter != m_paragraphCounter && !m_currentStringValue->isEmpty())
            appendToBuffer(QStringLiteral("\n"));
        appendToBuffer(isSongLyrics(type) ? characters.toUpper() : characters);
    }
    m_lastParagraphCounter = m_paragraphCounter;
}

void XMLParsedScript::parser(XMLEventParser& xmlParser, const QString& elementName,
                             const QString& namespaceURI, const QString& qualifiedName)
{
    Q_UNUSED(xmlParser)
    Q_UNUSED(namespaceURI)
    Q_UNUSED(qualifiedName)
    const QString& name = elementName;

    // The starts in here were passed over, so their ends must be too; otherwise an inner Paragraph
    // would close the one around the omitted scene.
    if (m_isOmitted) {
        if (name == u"OmittedScene")
            m_isOmitted = false;
        return;
    }
    if (name == u"OmittedScene") {
        m_isOmitted = false;
    } else if (name == u"TitlePage") {
        m_ignoreTitlePage = false;
    } else if (name == u"ScriptNote") {
        // Only the place of the note is kept, not its text. Paragraphs join the list when they
        // end, so a note inside an open paragraph comes before that paragraph.
        if (m_paragraphs) {
            auto note = std::make_shared<XMLScriptParagraph>();
            note->paragraphType = QStringLiteral("ScriptNote");
            m_paragraphs->append(note);
        }
        m_inScriptNote = false;
    } else if (m_inScriptNote) {
        // The ends of the note's own paragraphs and text must not close the paragraph that
        // encloses the note.
        return;
    } else if (name == u"LockedPage") {
        if (m_pageOffsets && m_currentPageOffset)
            m_pageOffsets->append(m_currentPageOffset);
    } else if (name == u"SceneIntro" || name == u"TimeOfDay" || name == u"Character" || name == u"Location") {
        m_currentStringValue.reset();
    } else if (name == u"ParagraphSpec") {
        if (m_scriptElements && m_currentElement)
            m_scriptElements->append(m_currentElement);
    } else if (name == u"SceneProperties") {
        m_inSceneProperties = false;
    } else if (name == u"Paragraph") {
        // Uses the same conditions as startParagraph(), so a paragraph that was not opened is not
        // closed either.
        if (!m_inSceneProperties && !m_ignoreTitlePage)
            endParagraph();
    } else if (name == u"Text") {
        m_currentElementIsText = false;
    } else if (name == u"DualDialogue") {
        endDualDialogue();
    }
}

// Closes an ordinary paragraph and makes the enclosing one current again. Inside a dual-dialogue
// block it just files a cue name and leaves the block current.
void XMLParsedScript::endParagraph()
{
    // With nothing open there is no paragraph to file the text under, so it is dropped.
    if (!m_currentParagraph) {
        m_currentStringValue.reset();
        m_currentParagraph = topOfStartedParagraphs();
        m_currentElementIsText = false;
        m_okToGetCharacters = false;
        return;
    }

    if (m_isDualDialog) {
        // A speech paragraph of the block ends; a cue's text becomes the left or right name.
        const auto block = m_currentParagraph;
        block->isDualDialog = true;
        // Taking the cue out of the buffer keeps the name out of the speech. The text of other
        // paragraphs stays there until the second cue or the end of the block collects it.
        if (block->paragraphType == u"Character") {
            const QString cue = Utilities::trimWhitespaceAndNewlines(takeBuffer());
            if (block->leftCharacter.isEmpty())
                block->leftCharacter = cue;
            else
                block->rightCharacter = cue;
        }
        m_currentElementIsText = false;
        return;
    }

    const auto paragraph = m_currentParagraph;
    // Paragraphs enter the list in the order in which they end. The break mark makes each of them
    // one position longer than its text.
    paragraph->text = takeBuffer();
    paragraph->includesParagraphBreak = true;
    if (m_paragraphs)
        m_paragraphs->append(paragraph);
    // It is normally the top of the stack; look from there.
    const qsizetype started = m_paragraphsStarted.lastIndexOf(paragraph);
    if (started >= 0)
        m_paragraphsStarted.removeAt(started);
    m_currentParagraph = topOfStartedParagraphs();
    m_currentElementIsText = false;
    m_okToGetCharacters = false;
}

// What is left in the buffer is the speech after the second cue. The paragraphs inside the block
// overwrote its type, so the type is set back before the block joins the list, ahead of the
// paragraph that encloses it.
void XMLParsedScript::endDualDialogue()
{
    if (const auto block = m_currentParagraph) {
        block->rightDialogue = Utilities::trimWhitespaceAndNewlines(takeBuffer());
        block->paragraphType = QStringLiteral("DualDialogue");
        if (m_paragraphs)
            m_paragraphs->append(block);
    }
    m_currentStringValue.reset();
    m_currentParagraph = topOfStartedParagraphs();
    m_isDualDialog = false;
    m_okToGetCharacters = false;
}

// ---- Result building -----------------------------------------------------------------------------

qint64 XMLParsedScript::determineScenesAndScriptParts()
{
    // The checks go from the kind of document to scene numbers to locked pages, and each returns
    // its own code before the result lists are set up.
    if (!m_isFinalDraft || !m_isScript)
        return NotAFinalDraftScript;
    const ParagraphList paragraphs = m_paragraphs.value_or(ParagraphList());
    const bool numbered = std::any_of(paragraphs.cbegin(), paragraphs.cend(), [](const auto& paragraph) {
        return !paragraph->sceneNumber.isEmpty();
    });
    if (!numbered)
        return NoSceneNumbers;
    if (!m_pageOffsets || m_pageOffsets->isEmpty())
        return NoLockedPages;
    const PageOffsetList& pageOffsets = *m_pageOffsets;

    // The locked pages by position (then by their order in the file), so that finding the pages at
    // or inside a paragraph does not go through the whole list for every paragraph.
    std::vector<std::pair<qint64, qsizetype>> pagesByOffset;
    pagesByOffset.reserve(size_t(pageOffsets.size()));
    for (qsizetype i = 0; i < pageOffsets.size(); ++i)
        pagesByOffset.emplace_back(pageOffsets.at(i)->offset, i);
    std::sort(pagesByOffset.begin(), pagesByOffset.end());
    // Finds the first page at or after an offset. With pages at 0, 300 and 620, asking for 300
    // gives the page at 300, and asking for 301 gives the one at 620.
    const auto firstPageFrom = [&](qint64 offset) {
        return std::lower_bound(pagesByOffset.cbegin(), pagesByOffset.cend(),
                                std::pair<qint64, qsizetype>(offset, 0));
    };

    // The lists are made anew before the walk, since the ID functions count on from their last
    // entries.
    m_scenes.emplace();
    m_scriptParts.emplace();
    m_pdfElements.emplace();
    m_endOfActPages.emplace();
    m_pageCount = 0;
    m_originalPagesCount = 0;

    // Element layouts: inches to points.
    static const QHash<QString, qint64> layoutTypes = {
        {QStringLiteral("Scene Heading"), 1}, {QStringLiteral("Action"), 2},
        {QStringLiteral("Dialogue"), 3},      {QStringLiteral("Transition"), 4},
        {QStringLiteral("Character"), 13},    {QStringLiteral("General"), 15},
    };
    // Element types missing from the table are left out. Indents are scaled by 72, so 1.5 inches
    // become 108 points, while the space before is passed on as it is.
    for (const auto& style : m_scriptElements.value_or(ScriptElementList())) {
        const auto type = layoutTypes.constFind(style->elementType());
        if (type == layoutTypes.constEnd())
            continue;
        m_pdfElements->append(std::make_shared<PDFElement>(
            type.value(), style->leftIndent() * 72.0f, style->rightIndent() * 72.0f, style->spaceBefore()));
    }

    const QString dialogType = LocalizedStrings::text("DIALOG");
    QSet<QString> endOfActPagesSeen;
    QStringList actWords;
    for (const char* key : actKeys)
        actWords << LocalizedStrings::text(key);

    // Speech means that the current cue and the text in speechBuffer wait to be written as one
    // part. Another kind of paragraph, a page or a scene must first flush them, or they would get
    // the wrong page, scene or order.
    enum class Pending { None, Action, Speech };

    QString pageLabel = QStringLiteral("1");
    // The offset of the current paragraph from the start of the script; it must advance exactly as
    // the file counts, or pages turn at the wrong text.
    qint64 position = 0;
    QString speechBuffer;
    QString currentCue;
    QString actName;
    Pending pending = Pending::None;
    qint64 orderCounter = 0;
    qint64 sceneCounter = 0;
    qint64 currentScene = 0;

    // Takes the scene and the page label as they stand at the call, so a part has to be written
    // before the page turns or the scene changes. The order comes from the caller, because dual
    // dialogue numbers its halves itself.
    const auto appendPart = [&](qint64 type, const QString& text, const QString& cue, qint64 pageOrder) {
        auto part = std::make_shared<ScriptImportScriptPart>();
        part->scriptPartID = nextScriptPartID();
        part->sceneID = currentScene;
        part->pageOrder = pageOrder;
        part->partType = type;
        part->scriptText = text;
        part->character = cue;
        part->pageNumber = pageLabel;
        m_scriptParts->append(part);
    };
    const auto emitPart = [&](qint64 type, const QString& text, const QString& cue) {
        appendPart(type, text, cue, ++orderCounter);
    };
    // The cue is kept, so a speech that runs on to the next page continues under the same
    // character.
    const auto emitSpeech = [&] {
        emitPart(3, speechBuffer, currentCue);
        speechBuffer.clear();
        pending = Pending::None;
    };
    // Every turned page counts towards the total, but only those with a plain number count as
    // original: 12, 12A and 13 make three pages, two of them original.
    const auto turnPage = [&](const XMLScriptPageOffset& page) {
        pageLabel = page.pageNumber;
        if (ImportText::isPlainInteger(pageLabel))
            ++m_originalPagesCount;
        ++m_pageCount;
    };

    for (const auto& paragraph : paragraphs) {
        const QString& type = paragraph->paragraphType;
        // A skipped note also leaves the position where it is.
        if (m_finalDraftVersion != 1 && type == u"ScriptNote")
            continue;

        // A page that begins with this paragraph.
        if (const auto first = firstPageFrom(position);
            first != pagesByOffset.cend() && first->first == position) {
            if (pending == Pending::Speech)
                emitSpeech(); // it belongs to the page before
            turnPage(*pageOffsets.at(first->second));
        }

        // A working copy, because page turns cut pieces off its front; the heading part below uses
        // the whole text of the paragraph.
        QString textBuffer = paragraph->text;

        // The scene number opens the scene, whatever the type of the paragraph. A waiting speech
        // is written first, while currentScene still names the scene it belongs to.
        if (!Utilities::trimBlanksAndTabs(paragraph->sceneNumber).isEmpty()) {
            if (pending == Pending::Speech)
                emitSpeech();
            auto scene = std::make_shared<ScriptImportScene>();
            scene->sceneID = nextSceneID();
            scene->sceneNumber = paragraph->sceneNumber;
            scene->sortOrder = ++sceneCounter;
            scene->act = actName;
            scene->scriptPageNumber = pageLabel;
            scene->hasHeading = type == u"Scene Heading" ? 1 : 0;
            if (const auto receiver = m_delegate.lock())
                receiver->xmlParsedScript(this, paragraph->sceneNumber);
            if (paragraph->omitted || ImportText::beginsWithOmissionWord(paragraph->text)) {
                scene->includedFlag = 0;
                scene->slug = LocalizedStrings::text("OMITTED").toUpper();
            } else {
                scene->includedFlag = 1;
            }
            const bool firstScene = m_scenes->isEmpty();
            m_scenes->append(scene);
            currentScene = scene->sceneID;
            if (firstScene) {
                // Parts before the first scene belong to it.
                for (const auto& part : *m_scriptParts) {
                    if (part->sceneID == 0)
                        part->sceneID = currentScene;
                }
            }
            // A numbered paragraph of another type gets its part from the branches further down,
            // which have none for Scene Heading, so the text is not written twice.
            if (scene->hasHeading == 1)
                emitPart(1, paragraph->text, QString());
        }

        // Pages that begin inside the paragraph (never inside the first one), taken in file order.
        // Each is tested against what is left of the text when its turn comes, so one that lies
        // before the last split is passed over: the pieces follow each other in order and every
        // character lands in one piece.
        if (position > 0) {
            const bool isDialog = type == dialogType;
            const bool isActionOrGeneral = type == u"Action" || type == u"General";
            const qint64 end = position + textBuffer.size();
            std::vector<qsizetype> inside;
            for (auto it = firstPageFrom(position + 1); it != pagesByOffset.cend() && it->first < end; ++it)
                inside.push_back(it->second);
            // The search delivered the pages by offset; sorting their indexes restores the order
            // of the file.
            std::sort(inside.begin(), inside.end());
            for (const qsizetype index : inside) {
                const auto& page = pageOffsets.at(index);
                if (page->offset <= position)
                    continue;
                // With the position at 100, a text of 50 units and a page at 130, the piece is the
                // first 30 units, 20 remain and the position moves to 130. Adding those 20 and the
                // break mark later gives 151, the same as without a split.
                const qsizetype splitAt = qsizetype(page->offset - position);
                QString piece = textBuffer.left(splitAt);
                textBuffer.remove(0, splitAt);

                if (pending == Pending::Speech && !speechBuffer.isEmpty()) {
                    // The speech so far ends on the page before, with the dialogue's first piece on
                    // a line of its own, as a whole dialogue paragraph would be.
                    if (isDialog || speechBuffer.endsWith(u')'))
                        speechBuffer.append(u'\n');
                    ++orderCounter;
                    if (isDialog) {
                        speechBuffer.append(piece);
                        // The position moves on here because the piece is emptied next, so the
                        // addition at the end of the loop adds nothing for it.
                        position += piece.size();
                        piece.clear();
                    }
                    appendPart(3, speechBuffer, currentCue, orderCounter);
                    speechBuffer.clear();
                    pending = Pending::None;
                }
                // Reached when no speech text is waiting, as at a second page turn within one long
                // dialogue: the piece becomes a part of its own under the same cue.
                if (!piece.isEmpty() && isDialog && pending == Pending::Speech && speechBuffer.isEmpty())
                    emitPart(3, piece, currentCue);
                if (isActionOrGeneral)
                    emitPart(2, piece, QString());

                // Turned after the piece is written, so the piece keeps the label of the page it
                // stands on and the rest gets the new one.
                turnPage(*page);

                // The rest of a dialogue is still speech under the same cue; the Dialogue branch
                // below puts it into the empty buffer.
                if (isDialog)
                    pending = Pending::Speech;
                else if (isActionOrGeneral)
                    pending = Pending::Action;
                position += piece.size();
            }
        }

        // The position of the next paragraph, in UTF-16 code units.
        const qint64 breakMark = paragraph->includesParagraphBreak ? 1 : 0;
        // Notes and dual dialogue advance by fixed amounts instead of by their text: a note by 2,
        // a block by 2 and its break mark. For other types the pieces cut off above are already
        // counted, so just the remainder is added.
        if (type.compare(u"ScriptNote", Qt::CaseInsensitive) == 0)
            position += 2;
        else if (type.compare(u"DualDialogue", Qt::CaseInsensitive) == 0)
            position += 2 + breakMark;
        else
            position += textBuffer.size() + breakMark;
        if (paragraph->omitted)
            position += 2 * paragraph->numberOfOmittedScenes;

        // A cue counts as another kind too, so the speech of the previous character is written
        // before currentCue changes.
        if (type != u"Parenthetical" && type != u"Dialogue" && !isSongLyrics(type) &&
            pending == Pending::Speech)
            emitSpeech();

        const auto is = [&type](const QString& name) { return type.compare(name, Qt::CaseInsensitive) == 0; };
        if (is(QStringLiteral("Action"))) {
            // After a page split this is the remainder, written under the new label.
            emitPart(2, textBuffer, QString());
            pending = Pending::None;
        } else if (is(QStringLiteral("Transition"))) {
            emitPart(4, textBuffer, QString());
            pending = Pending::None;
        } else if (is(QStringLiteral("Character"))) {
            // Speech is pending from the cue on, so a cue without any dialogue still gives a part,
            // with empty text.
            currentCue = cleanedCue(textBuffer).toUpper();
            speechBuffer.clear();
            pending = Pending::Speech;
        } else if (is(QStringLiteral("Parenthetical"))) {
            // A parenthetical stands indented on a line of its own: "(softly)" followed by the
            // dialogue "Hi" gives "    (softly)\nHi".
            if (!speechBuffer.isEmpty())
                speechBuffer.append(u'\n');
            speechBuffer.append(QStringLiteral("    ") + textBuffer);
            pending = Pending::Speech;
        } else if (is(QStringLiteral("Dialogue")) || isSongLyrics(type)) {
            // An empty dialogue paragraph adds no blank line to the speech.
            if (!textBuffer.isEmpty()) {
                if (!speechBuffer.isEmpty())
                    speechBuffer.append(u'\n');
                speechBuffer.append(textBuffer);
                pending = Pending::Speech;
            }
        } else if (is(QStringLiteral("General")) && !textBuffer.isEmpty()) {
            emitPart(2, Utilities::trimBlanksAndTabs(textBuffer), QString());
            pending = Pending::None;
        } else if (is(QStringLiteral("Shot"))) {
            emitPart(2, textBuffer, QString());
            pending = Pending::None;
        } else if (is(QStringLiteral("DualDialogue"))) {
            // Both halves, left then right, on consecutive orders.
            appendPart(5, paragraph->leftDialogue, paragraph->leftCharacter, orderCounter + 1);
            speechBuffer.clear();
            currentCue = cleanedCue(paragraph->leftCharacter);
            // With the counter at 7, the left half has order 8, the right half 9, and the counter
            // ends at 9, ready for the next part.
            orderCounter += 2;
            appendPart(5, paragraph->rightDialogue, paragraph->rightCharacter, orderCounter);
            speechBuffer.clear();
            // Dialogue that follows without a cue of its own goes to the character on the right.
            currentCue = cleanedCue(paragraph->rightCharacter);
        } else if (is(QStringLiteral("Show/Ep. Title"))) {
            // nothing
        } else if (std::any_of(actWords.cbegin(), actWords.cend(), is)) {
            // The name applies to scenes opened from here on; the paragraph itself gives no part.
            actName = paragraph->text.toUpper();
        } else if (is(QStringLiteral("END OF ACT"))) {
            // A page is listed once, even when several end-of-act paragraphs stand on it.
            if (!endOfActPagesSeen.contains(pageLabel)) {
                endOfActPagesSeen.insert(pageLabel);
                m_endOfActPages->append(pageLabel);
            }
        }
    }
    // A speech that closes the script has no paragraph after it to flush it.
    if (pending == Pending::Speech)
        emitSpeech();
    return Success;
}
