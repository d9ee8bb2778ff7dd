/*
 * Turns a Movie Magic Screenwriter XML document into scenes, script parts, element layouts and
 * end-of-act pages. The run has two stages: the event parser calls back for starts, text and ends,
 * which fill style elements and paragraphs, and a walk over the paragraphs in document order then
 * builds the results. The callbacks share one text buffer and a set of "inside this element"
 * flags, so what an end tag means depends on the starts seen before it. Style elements have to be
 * read before the paragraphs that refer to their margins or extensions. The delegate is held
 * weakly and told of the start, each scene number and the final code.
 */
#include "import/MMXMLParsedScript.h"

#include "import/ImportText.h"
#include "store/Toolkit.h"
#include "store/Utilities.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{

// Element names and most paragraph types are compared without regard to letter case; the places
// that use == want the exact spelling.
bool sameName(const QString& name, QStringView other)
{
    return name.compare(other, Qt::CaseInsensitive) == 0;
}

struct StyleKind {
    QStringView element;
    QStringView elementType;
    QStringView alignment;
};

// The document's style elements and the element type and alignment each stands for.
constexpr StyleKind styleKinds[] = {
    {u"ActionStyle", u"Action", u"Left"},
    {u"SceneStyle", u"Scene Heading", u"Left"},
    {u"DialogueStyle", u"Dialogue", u"Left"},
    {u"CharNameStyle", u"Character", u"Left"},
    {u"TransitionStyle", u"Transition", u"Right"},
    {u"ParenthStyle", u"Parenthetical", u"Left"},
    {u"ShotStyle", u"Shot", u"Left"},
    {u"ActInfoStyle", u"New Act", u"Center"},
    {u"SceneInfoStyle", u"Scene Info", u"Left"},
    {u"NoteStyle", u"Note", u"Left"},
    {u"TitleStyle", u"Title", u"Center"},
    {u"LeftColCharNameIndents", u"Dual Dialogue Left", u"Left"},
    {u"RightColCharNameIndents", u"Dual Dialogue Right", u"Left"},
};

// Gives a pointer into the constant table, valid for the whole run and not to be freed, or nullptr
// for a name that is no style.
const StyleKind* styleKindNamed(const QString& name)
{
    for (const StyleKind& kind : styleKinds) {
        if (sameName(name, kind.element))
            return &kind;
    }
    return nullptr;
}

// Asked in both stages: page breaks are kept out of the omission test while reading, and move the
// page number on while building.
bool isPageBreakType(const QString& type)
{
    return sameName(type, u"Page Break") || sameName(type, u"Forced Page Break") ||
           sameName(type, u"Locked Page Break") || sameName(type, u"Double Locked Page Break") ||
           sameName(type, u"A-Page Break");
}

// Tenths of an inch as inches.
float inchesFromTenths(qint64 tenths)
{
    return float(tenths) / 10.0f;
}

// Tenths of a line as points, 12 to the line, cut toward zero; kept within 64 bits.
qint64 pointsFromTenthsOfLine(qint64 tenths)
{
    // Whole lines and the rest are multiplied apart, since tenths * 12 could overflow for a value
    // whose result still fits. 17 tenths give 12 for the line and 7 * 12 / 10 = 8 for the rest, 20
    // points in all.
    qint64 whole = 0;
    if (__builtin_mul_overflow(tenths / 10, qint64(12), &whole))
        return tenths < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    const qint64 rest = (tenths % 10) * 12 / 10;
    qint64 points = 0;
    if (__builtin_add_overflow(whole, rest, &points))
        return tenths < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return points;
}

// A margin as a key that matches exactly when the margins are equal: the margins are tenths of an
// inch made floats, so never NaN; zero has one key whatever its sign.
quint32 marginKey(float margin)
{
    // Minus zero equals zero but has other bits, and the key is made from the bits.
    if (margin == 0.0f)
        margin = 0.0f;
    quint32 key = 0;
    std::memcpy(&key, &margin, sizeof key);
    return key;
}

constexpr char16_t rightSingleQuotationMark = 0x2019;
constexpr int apostrophe = 39;

} // namespace

MMXMLParsedScript::MMXMLParsedScript()
{
    setAutoDelete(false);
}

// Goes through the default constructor, so that auto-delete is switched off on this path too.
MMXMLParsedScript::MMXMLParsedScript(const QByteArray& scriptData) : MMXMLParsedScript()
{
    m_scriptData = scriptData;
}

MMXMLParsedScript::~MMXMLParsedScript() = default;

QByteArray MMXMLParsedScript::scriptDataFromFileContents(const QByteArray& fileContents)
{
    // Contents that do not uncompress are passed on unchanged, which lets a plain XML file be read
    // the same way as a compressed one.
    return Toolkit::uncompressGZip(fileContents).value_or(fileContents);
}

qint64 MMXMLParsedScript::nextSceneID() const
{
    // Counts on the list being appended to in ID order, so that the last scene holds the highest
    // ID; the first scene gets 1. Script parts follow the same rule.
    return m_scenes && !m_scenes->isEmpty() ? m_scenes->last()->sceneID + 1 : 1;
}

qint64 MMXMLParsedScript::nextScriptPartID() const
{
    return m_scriptParts && !m_scriptParts->isEmpty() ? m_scriptParts->last()->scriptPartID + 1 : 1;
}

void MMXMLParsedScript::main()
{
    // Cancelling is looked at before the work begins; a run cancelled by then returns without a
    // word to the delegate.
    if (isCancelled())
        return;

    if (const auto receiver = m_delegate.lock())
        receiver->mmxmlParsedScriptIsReadingTheFile(this);

    // The parser reports back to this object while parse() runs, so paragraphs and styles are
    // complete when it returns.
    XMLEventParser scriptParser(m_scriptData);
    scriptParser.setDelegate(this);
    m_characterExtensions.clear();
    m_dualDialogueColumns.clear();
    const bool parsed = scriptParser.parse();

    // A document that breaks off can leave a half-read style, paragraph or text behind; these are
    // dropped before the results are built.
    m_currentElement.reset();
    m_currentParagraph.reset();
    m_currentStringValue.reset();

    const qint64 code = parsed ? determineScenesAndScriptParts() : qint64(NotReadable);

    // The delegate is locked anew, because it may have gone away while the document was being
    // read.
    if (const auto receiver = m_delegate.lock())
        receiver->mmxmlParsedScript(this, code);
}

// ---- Reading -------------------------------------------------------------------------------------

void MMXMLParsedScript::capture()
{
    // Emptied here and not at the end tag, so each captured value starts afresh whatever text was
    // gathered since the last one.
    m_currentStringValue.reset();
    m_okToGetCharacters = true;
}

QString MMXMLParsedScript::trimmedBuffer() const
{
    return m_currentStringValue ? Utilities::trimWhitespaceAndNewlines(*m_currentStringValue) : QString();
}

qint64 MMXMLParsedScript::bufferValue() const
{
    return m_currentStringValue ? Utilities::integerValue(*m_currentStringValue) : 0;
}

// Start of an element: decides whether the text that follows is wanted. The branches are tried in
// order, so LM inside a style is taken by the style branch and the last branch sees LM of a
// paragraph.
void MMXMLParsedScript::parser(XMLEventParser& xmlParser, const QString& elementName,
                               const QString& namespaceURI, const QString& qualifiedName,
                               const QHash<QString, QString>& attributes)
{
    Q_UNUSED(xmlParser)
    Q_UNUSED(namespaceURI)
    Q_UNUSED(qualifiedName)
    Q_UNUSED(attributes)
    const QString& name = elementName;

    // Capture stays on until the next element starts, so text after a captured element's end (the
    // line breaks between elements) is collected too.
    m_okToGetCharacters = false;

    if (sameName(name, u"MovieMagicScreenwriter")) {
        m_isMovieMagic = true;
    } else if (sameName(name, u"DocumentStyles")) {
        if (!m_scriptElements)
            m_scriptElements.emplace();
    } else if (const StyleKind* kind = styleKindNamed(name)) {
        // While this element is set, LM, RM and LB end tags are read as its margins and spacing;
        // endStyle() puts it away again.
        m_currentElement = std::make_shared<ScriptImportScriptElement>();
        m_currentElement->setElementType(kind->elementType.toString());
        m_currentElement->setAlignment(kind->alignment.toString());
        m_currentStringValue.reset();
        if (sameName(name, u"LeftColCharNameIndents"))
            m_inLeftColCharNameIndent = true;
        else if (sameName(name, u"RightColCharNameIndents"))
            m_inRightColCharNameIndent = true;
    } else if ((sameName(name, u"LM") || sameName(name, u"RM")) && m_currentElement) {
        capture();
    } else if (name == u"LB") {
        capture();
    } else if ((sameName(name, u"LeftIndent") || sameName(name, u"RightIndent")) &&
               (m_inLeftColCharNameIndent || m_inRightColCharNameIndent)) {
        capture();
    } else if (sameName(name, u"Extensions")) {
        m_inCharacterExtensions = true;
    } else if (sameName(name, u"Text") && m_inCharacterExtensions) {
        capture();
    } else if (sameName(name, u"Paragraph")) {
        if (!m_paragraphs)
            m_paragraphs.emplace();
        m_currentParagraph = std::make_shared<XMLScriptParagraph>();
        m_inParagraph = true;
    } else if (sameName(name, u"Type") && m_inParagraph) {
        capture();
    } else if (sameName(name, u"ElementText") && m_inParagraph) {
        capture();
        m_inElementText = true;
    } else if (sameName(name, u"Text") && m_inElementText) {
        // Unlike capture() this keeps the buffer: the runs "INT. " and "HOUSE" give "INT. HOUSE".
        // Clearing it would leave the last run alone.
        m_okToGetCharacters = true; // the runs of one element text join up
    } else if ((sameName(name, u"ActInfoNumber") || sameName(name, u"SceneNumber") ||
                sameName(name, u"ScenePageCount") || sameName(name, u"PageNumber") ||
                sameName(name, u"Ext")) &&
               m_inParagraph) {
        capture();
    } else if (sameName(name, u"LM") && m_inParagraph && !m_currentElement && m_currentParagraph &&
               sameName(m_currentParagraph->paragraphType, u"Character")) {
        // The test reads the stored paragraph type, so Type has to end before LM starts for the
        // margin to be captured.
        capture();
    }
}

// The parser may deliver one text in several pieces, so each piece is added to the buffer instead
// of replacing it.
void MMXMLParsedScript::parser(XMLEventParser& xmlParser, const QString& characters)
{
    Q_UNUSED(xmlParser)
    if (!m_okToGetCharacters)
        return;
    if (!m_currentStringValue)
        m_currentStringValue.emplace();
    m_currentStringValue->append(characters);
}

// End of an element: stores the buffer where the current state says it belongs. The style cases
// come first and return, so that a style's LM is not taken for the left margin of a cue.
void MMXMLParsedScript::parser(XMLEventParser& xmlParser, const QString& elementName,
                               const QString& namespaceURI, const QString& qualifiedName)
{
    Q_UNUSED(xmlParser)
    Q_UNUSED(namespaceURI)
    Q_UNUSED(qualifiedName)
    const QString& name = elementName;

    if (styleKindNamed(name)) {
        endStyle(name);
        return;
    }
    if (m_currentElement) {
        if (sameName(name, u"LM") || sameName(name, u"LeftIndent")) {
            m_currentElement->setLeftIndent(inchesFromTenths(bufferValue()));
            return;
        }
        if (sameName(name, u"RM") || sameName(name, u"RightIndent")) {
            m_currentElement->setRightIndent(inchesFromTenths(bufferValue()));
            return;
        }
        if (name == u"LB") {
            m_currentElement->setSpaceBefore(pointsFromTenthsOfLine(bufferValue()));
            return;
        }
    }
    if (sameName(name, u"Elem") && m_inCharacterExtensions) {
        const QString extension = trimmedBuffer();
        // Entries are kept in document order because paragraphs refer to them by position; an
        // empty entry is left out and takes no number.
        if (!extension.isEmpty())
            m_characterExtensions.append(extension);
        return;
    }
    if (sameName(name, u"Extensions")) {
        m_inCharacterExtensions = false;
        return;
    }

    if (m_inParagraph && m_currentParagraph) {
        XMLScriptParagraph& paragraph = *m_currentParagraph;
        if (sameName(name, u"Type")) {
            paragraph.paragraphType = trimmedBuffer();
            return;
        }
        if (sameName(name, u"ElementText")) {
            // Assigns where ActInfoNumber and Ext append, so those two must follow the element
            // text for their additions to last.
            paragraph.text = trimmedBuffer();
            m_currentStringValue.reset();
            m_inElementText = false;
            return;
        }
        if (sameName(name, u"ActInfoNumber")) {
            // Added untrimmed, so a blank in front of the number survives: "ACT" and " 2" make
            // "ACT 2".
            if (m_currentStringValue)
                paragraph.text.append(*m_currentStringValue);
            return;
        }
        if (sameName(name, u"SceneNumber")) {
            paragraph.sceneNumber = trimmedBuffer();
            return;
        }
        if (sameName(name, u"ScenePageCount")) {
            paragraph.pageCount = trimmedBuffer();
            return;
        }
        if (sameName(name, u"PageNumber")) {
            paragraph.sceneStartingPageNumber = trimmedBuffer();
            return;
        }
        if (sameName(name, u"Ext") && paragraph.paragraphType == u"Character") {
            resolveExtensionReference();
            return;
        }
        if (sameName(name, u"LM") && paragraph.paragraphType == u"Character" && !m_currentElement) {
            matchDualDialogueColumn();
            return;
        }
    }

    if (sameName(name, u"Paragraph")) {
        endParagraph();
        m_currentParagraph.reset();
        m_inParagraph = false;
    }
}

// Files the finished style in the list, which exists once DocumentStyles has begun; a style met
// before that is dropped. The closing resets run either way, so that later LM elements are not
// read as part of a style.
void MMXMLParsedScript::endStyle(const QString& styleName)
{
    if (m_scriptElements && m_currentElement) {
        m_scriptElements->append(m_currentElement);
        const QString& type = m_currentElement->elementType();
        if (sameName(type, u"Dual Dialogue Left") || sameName(type, u"Dual Dialogue Right")) {
            // The first column listed at a margin is the one a cue at that margin joins.
            const quint32 margin = marginKey(m_currentElement->leftIndent());
            // Left and right columns may share a margin; inserting without this test would let the
            // later one replace the first.
            if (!m_dualDialogueColumns.contains(margin))
                m_dualDialogueColumns.insert(margin, type);
        }
        if (sameName(styleName, u"ActInfoStyle")) {
            // The act style also stands for the end of an act and for a teaser, on whole inches.
            for (const QStringView actType : {QStringView(u"End of Act"), QStringView(u"Teaser")}) {
                // Each type gets an object of its own, so one ActInfoStyle adds three entries to
                // the list. An indent of 1.75 inches becomes 1 in the two made here, while the act
                // style keeps 1.75.
                auto style = std::make_shared<ScriptImportScriptElement>();
                style->setElementType(actType.toString());
                style->setLeftIndent(std::trunc(m_currentElement->leftIndent()));
                style->setRightIndent(std::trunc(m_currentElement->rightIndent()));
                style->setAlignment(QStringLiteral("Center"));
                m_scriptElements->append(style);
            }
        }
    }
    m_currentElement.reset();
    m_inLeftColCharNameIndent = false;
    m_inRightColCharNameIndent = false;
}

void MMXMLParsedScript::resolveExtensionReference()
{
    // "UserExtN" names entry N (from 1) of the document's extensions: JOHN becomes JOHN (V.O.).
    const QString reference = trimmedBuffer();
    // "UserExt" has seven letters, so the number starts at 7: "UserExt2" gives entry 2, which is
    // index 1 of the list. A reference with no number reads as 0 and is turned away by the range
    // check.
    if (reference.size() < 7 || !reference.startsWith(u"UserExt"))
        return;
    const qint64 entry = Utilities::integerValue(reference.mid(7));
    if (entry < 1 || entry > m_characterExtensions.size())
        return;
    m_currentParagraph->text.append(QStringLiteral(" (") + m_characterExtensions.at(qsizetype(entry - 1)) +
                                    QLatin1Char(')'));
}

void MMXMLParsedScript::matchDualDialogueColumn()
{
    // A cue set at the left margin of a dual-dialogue column is a cue of that column.
    const auto column = m_dualDialogueColumns.constFind(marginKey(inchesFromTenths(bufferValue())));
    if (column != m_dualDialogueColumns.constEnd())
        m_currentParagraph->paragraphType = column.value();
}

// Decides whether the paragraph is kept. It runs at the closing tag, when type, text and scene
// number have all been read, and before main's second stage looks at any of them.
void MMXMLParsedScript::endParagraph()
{
    if (!m_currentParagraph)
        return;
    XMLScriptParagraph& paragraph = *m_currentParagraph;
    const QString& type = paragraph.paragraphType;
    // These types take no part in the result and are dropped here, along with any scene number
    // they carry.
    if (type == u"Scene Info" || type == u"Outline" || type == u"Title")
        return;
    if (!isPageBreakType(type)) {
        if (ImportText::beginsWithOmissionWord(paragraph.text)) {
            paragraph.omitted = true;
            // The last colon counts, and what follows it extends the scene number: an omitted
            // scene 12 whose text ends in ":14" becomes "12-14", standing for the range. With
            // nothing after the colon the number stays as it was.
            const qsizetype colon = paragraph.text.lastIndexOf(u':');
            if (colon >= 0) {
                const QString suffix = paragraph.text.mid(colon + 1);
                if (!suffix.isEmpty())
                    paragraph.sceneNumber = paragraph.sceneNumber + QLatin1Char('-') + suffix;
            }
        }
    }
    if (m_paragraphs)
        m_paragraphs->append(m_currentParagraph);
}

// ---- Result building -----------------------------------------------------------------------------

qint64 MMXMLParsedScript::determineScenesAndScriptParts()
{
    // Checked before anything is built, so a well-formed XML document of another kind gets its own
    // code and no result lists.
    if (!m_isMovieMagic)
        return NotAScreenwriterDocument;
    const ParagraphList paragraphs = m_paragraphs.value_or(ParagraphList());
    // One scene number anywhere is enough to go on; without any there would be no scene to hang
    // the script parts on.
    const bool numbered = std::any_of(paragraphs.cbegin(), paragraphs.cend(), [](const auto& paragraph) {
        return !paragraph->sceneNumber.isEmpty();
    });
    if (!numbered)
        return NoSceneNumbers;

    m_scenes.emplace();
    m_scriptParts.emplace();
    m_pdfElements.emplace();
    m_endOfActPages.emplace();
    m_originalPagesCount = 0;

    // Element layouts; the right margin is measured from the right edge of a letter page.
    static constexpr struct {
        QStringView type;
        qint64 elementType;
    } layoutTypes[] = {
        {u"Scene Heading", 1}, {u"Action", 2}, {u"Dialogue", 3}, {u"Transition", 4}, {u"Character", 13},
    };
    for (const auto& style : m_scriptElements.value_or(ScriptElementList())) {
        for (const auto& layout : layoutTypes) {
            if (!sameName(style->elementType(), layout.type))
                continue;
            // Inches become points at 72 to the inch: a left indent of 1.5 gives 108, and a right
            // indent of 1 gives (8.5 - 1) * 72 = 540, measured from the left edge.
            const double left = double(style->leftIndent()) * 72.0;
            const double right = (8.5 - double(style->rightIndent())) * 72.0;
            m_pdfElements->append(std::make_shared<PDFElement>(layout.elementType, float(left), float(right),
                                                               style->spaceBefore()));
            break;
        }
    }

    // The page before the first page break is taken as 1. Later numbers are kept as text, since a
    // page may be called 12A.
    QString pageNumber = QStringLiteral("1");
    QSet<QString> endOfActPagesSeen;
    QString act;
    // Parts met before the first numbered paragraph carry scene 0, an ID no scene has.
    qint64 currentScene = 0;
    // Runs through the whole script without starting again at a page or scene, so it orders the
    // parts across both.
    qint64 orderCounter = 0;
    // The speech being collected: its text, its cue and its kind (0 none, 3 dialogue, 5 dual).
    QString blockText;
    QString blockCue;
    qint64 blockKind = 0;

    // Takes scene and page as they stand at the moment of the call. A speech still being collected
    // must therefore be closed before either changes, or it would be filed under the scene or page
    // that follows it.
    const auto makePart = [&](qint64 type, const QString& text, const QString& cue) {
        auto part = std::make_shared<ScriptImportScriptPart>();
        part->scriptPartID = nextScriptPartID();
        part->sceneID = currentScene;
        part->partType = type;
        part->scriptText = text;
        part->character = cue;
        part->pageOrder = ++orderCounter;
        part->pageNumber = pageNumber;
        m_scriptParts->append(part);
    };
    // A block without text keeps its kind, so a cue still takes the speech after a page break.
    const auto closeBlock = [&] {
        // Does nothing when no text has been gathered, so it may be called more than once for one
        // paragraph, as happens for a page break.
        if ((blockKind == 3 || blockKind == 5) && !blockText.isEmpty()) {
            makePart(blockKind, blockText, blockCue);
            blockText.clear();
            blockKind = 0;
        }
    };

    for (const auto& paragraph : paragraphs) {
        const QString& type = paragraph->paragraphType;
        const auto is = [&type](QStringView name) { return sameName(type, name); };

        if (isPageBreakType(type)) {
            // Closed before the page number moves on, so the speech keeps the page it was printed
            // on.
            closeBlock();
            pageNumber = paragraph->sceneStartingPageNumber;
            // Plain numbers alone are counted: 12 adds one, an inserted page such as 12A does not.
            if (ImportText::isPlainInteger(pageNumber))
                ++m_originalPagesCount;
        }
        if (is(u"New Act") || is(u"Prologue") || is(u"Act Info") || is(u"End of Act")) {
            closeBlock();
            act = paragraph->text.toUpper();
            // A page with two act endings is listed once, in the order first met. A New Act
            // paragraph is left out even if its text begins with END.
            if (!is(u"New Act") && act.startsWith(u"END") && !endOfActPagesSeen.contains(pageNumber)) {
                endOfActPagesSeen.insert(pageNumber);
                m_endOfActPages->append(pageNumber);
            }
        }

        QString textBuffer = paragraph->text;

        // Any paragraph with a scene number starts a scene, not just a heading. A numbered action
        // makes a scene without a heading and then becomes the first part of it below.
        if (!Utilities::trimBlanksAndTabs(paragraph->sceneNumber).isEmpty()) {
            closeBlock();
            auto scene = std::make_shared<ScriptImportScene>();
            scene->sceneID = nextSceneID();
            scene->sceneNumber = paragraph->sceneNumber;
            if (const auto receiver = m_delegate.lock())
                receiver->mmxmlParsedScript(this, paragraph->sceneNumber);
            scene->scriptPageNumber = pageNumber;
            scene->act = act;
            scene->slug = paragraph->slug;
            // An omitted scene is still added to the list, marked as not included, so its number
            // and ID are not lost.
            scene->includedFlag = paragraph->omitted ? 0 : 1;
            m_scenes->append(scene);
            currentScene = scene->sceneID;
            if (is(u"Scene Heading") || is(u"Locked Scene") || is(u"Double Locked Scene")) {
                scene->hasHeading = 1;
                // The part is made after currentScene has changed, so the heading belongs to the
                // scene it opens.
                makePart(1, textBuffer.toUpper(), QString());
                textBuffer.clear();
            } else {
                scene->hasHeading = 0;
            }
        }

        // Dialogue and parentheticals continue a speech; any other type ends it. For a new cue
        // this has to happen before blockCue is replaced, or the last speech would go to the wrong
        // character.
        if (type != u"Parenthetical" && type != u"Dialogue")
            closeBlock();

        if (is(u"Action") || is(u"Shot")) {
            makePart(2, textBuffer, QString());
            // Drops a cue that had no speech yet, which closeBlock() leaves waiting, so that
            // dialogue after the action is not given to it.
            blockKind = 0;
        } else if (is(u"Transition")) {
            makePart(4, textBuffer, QString());
            blockKind = 0;
        } else if (is(u"Character") || is(u"Dual Dialogue Left") || is(u"Dual Dialogue Right")) {
            blockCue = Utilities::trimWhitespaceAndNewlines(
                Utilities::stringByReplacingHTMLCharacter(textBuffer, rightSingleQuotationMark, apostrophe)
                    .toUpper());
            blockText.clear();
            // The text is emptied and the kind set for the dialogue to come; no part is made until
            // that speech is closed.
            blockKind = is(u"Character") ? 3 : 5;
        } else if (is(u"Parenthetical")) {
            // Puts the parenthetical on a line of its own: "Wait.", "beat" and "Go." collect as
            // "Wait.", a line feed, four blanks, "(beat)", a line feed and "Go.". At the start of
            // a speech the first line feed is left out.
            if (!blockText.isEmpty())
                blockText.append(u'\n');
            blockText.append(QStringLiteral("    (") + textBuffer + QStringLiteral(")\n"));
        } else if (is(u"Dialogue")) {
            blockText.append(textBuffer);
        }
    }
    // No paragraph follows to end the last speech, so it is filed here; without this a script
    // closing on dialogue would lose it.
    closeBlock();
    return Success;
}
