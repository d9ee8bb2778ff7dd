#include "import/PDFParsedScript.h"

#include "import/OperatorRecorder.h"
#include "import/PDFPageWalk.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/pdf/PdfDocumentSource.h"
#include "platform/pdf/PdfFont.h"
#include "platform/pdf/PdfFontCache.h"
#include "platform/pdf/PdfFontCollection.h"
#include "platform/pdf/PdfStreamData.h"
#include "platform/pdf/Qpdf.h"

#include <algorithm>
#include <exception>

namespace
{

// The layouts an import starts from. Equal edges mean "not learned yet".
constexpr float ActionDefault = 288.0f;
constexpr float DialogueDefault = 288.0f;
constexpr float CharacterDefault = 324.0f;
constexpr float ParentheticalDefault = 324.0f;

// The document's objects read so far are let go after this many pages, so a long script is read
// in about the memory of a short one.
constexpr qint64 PagesBetweenReleases = 64;

} // namespace

QString PDFParsedScript::titleForResultCode(qint64 code)
{
    if (code == NoSceneNumbers)
        return LocalizedStrings::text("Import Script");
    return messageForResultCode(code).isEmpty() ? QString() : LocalizedStrings::text("Import PDF");
}

QString PDFParsedScript::messageForResultCode(qint64 code)
{
    switch (code) {
    case NoSceneNumbers:
        // The refusal the Final Draft importer gives a script without scene numbers.
        return LocalizedStrings::text("The script must have scene numbers.");
    case DamagedExchangeFile:
        return QStringLiteral("The script file is damaged and cannot be imported.");
    case NotAPdfDocument:
        return QStringLiteral("The selected file does not appear to be a pdf document.");
    case WrongPassword:
        return QStringLiteral("The pdf is encrypted and the entered password was incorrect.");
    case PdfLocked:
        return QStringLiteral("The pdf is locked and a password is required.");
    case NoPages:
        return QStringLiteral("The pdf is appears to have no pages.");
    case NoTextExtracted:
        return LocalizedStrings::text("No text was able to be extracted from the pdf.");
    case PdfTooLarge:
        return LocalizedStrings::text("The pdf is too large to import.");
    default:
        return QString();
    }
}

PDFParsedScript::PDFParsedScript() : m_waterMark(QLatin1String(""))
{
    setAutoDelete(false);
    appendDefaultElements();
}

PDFParsedScript::PDFParsedScript(const QString& pdfFile, qint64 startingPageNumber, const QString& password)
    : PDFParsedScript()
{
    m_pdfScriptFile = pdfFile;
    m_startingPageNumber = startingPageNumber;
    m_password = password;
}

PDFParsedScript::PDFParsedScript(const QString& corvinaEncryptedFileContents) : PDFParsedScript()
{
    m_corvinaEncryptedFileContents = corvinaEncryptedFileContents;
}

PDFParsedScript::PDFParsedScript(const SceneList& scenes, const ScriptPartList& scriptParts,
                                 const ElementList& pdfElements, qint64 fullPagesCount,
                                 const QStringList& endOfActPages)
    : PDFParsedScript()
{
    m_scenes += scenes;
    m_scriptParts += scriptParts;
    m_endOfActPages += endOfActPages;
    m_elements = pdfElements;
    m_pageCount = fullPagesCount;
}

PDFParsedScript::~PDFParsedScript() = default;

void PDFParsedScript::appendDefaultElements()
{
    m_elements.append(std::make_shared<PDFElement>(2, ActionDefault, ActionDefault));
    m_elements.append(std::make_shared<PDFElement>(3, DialogueDefault, DialogueDefault));
    m_elements.append(std::make_shared<PDFElement>(4, 396.0f, 511.2f));
    m_elements.append(std::make_shared<PDFElement>(13, CharacterDefault, CharacterDefault));
    m_elements.append(std::make_shared<PDFElement>(14, ParentheticalDefault, ParentheticalDefault));
}

qint64 PDFParsedScript::nextSceneID() const
{
    return m_scenes.isEmpty() ? 1 : m_scenes.last()->sceneID + 1;
}

qint64 PDFParsedScript::nextScriptPartID() const
{
    return m_scriptParts.isEmpty() ? 1 : m_scriptParts.last()->scriptPartID + 1;
}

void PDFParsedScript::updateElementType(qint64 type, float leftX, float maxX)
{
    for (const std::shared_ptr<PDFElement>& element : std::as_const(m_elements)) {
        if (element->elementType != type)
            continue;
        if (element->leftIndent > leftX)
            element->leftIndent = leftX;
        if (element->maxRightPosition < maxX)
            element->maxRightPosition = maxX;
        return;
    }
}

void PDFParsedScript::applyElementFallbacks()
{
    const auto fallBack = [](float& edge, float unlearned, float fallback) {
        if (edge == unlearned)
            edge = fallback;
    };
    for (const std::shared_ptr<PDFElement>& element : std::as_const(m_elements)) {
        switch (element->elementType) {
        case 1:
            element->spaceBefore = 24;
            break;
        case 2:
            element->spaceBefore = 12;
            fallBack(element->leftIndent, ActionDefault, 108.0f);
            fallBack(element->maxRightPosition, ActionDefault, 540.0f);
            break;
        case 3:
            fallBack(element->leftIndent, DialogueDefault, 180.0f);
            fallBack(element->maxRightPosition, DialogueDefault, 432.0f);
            break;
        case 4:
            element->spaceBefore = 12;
            break;
        case 13:
            element->spaceBefore = 12;
            fallBack(element->leftIndent, CharacterDefault, 252.0f);
            fallBack(element->maxRightPosition, CharacterDefault, 522.0f);
            break;
        case 14:
            fallBack(element->leftIndent, ParentheticalDefault, 216.0f);
            fallBack(element->maxRightPosition, ParentheticalDefault, 396.0f);
            break;
        default:
            break;
        }
    }
}

void PDFParsedScript::setLastFont(std::shared_ptr<PdfFont> font, double size)
{
    m_lastFont = std::move(font);
    m_lastFontSize = size;
}

std::shared_ptr<PdfFontCollection> PDFParsedScript::fontCollectionWithPage(QPDFPageObjectHelper& page)
{
    if (!m_fontCache)
        m_fontCache = std::make_shared<PdfFontCache>();
    try {
        // The page's own Resources or the ones it inherits from its page tree.
        QPDFObjectHandle resources = page.getAttribute("/Resources", false);
        if (!resources.isDictionary())
            return nullptr;
        QPDFObjectHandle fonts = resources.getKey("/Font");
        return PdfFontCollection::fromFontDictionary(fonts, *m_fontCache);
    } catch (const std::exception&) {
        return nullptr;
    }
}

void PDFParsedScript::sendProgress(qint64 page, qint64 pages)
{
    if (const std::shared_ptr<PDFParsedScriptDelegate> receiver = m_delegate.lock())
        receiver->pdfParsedScript(this, page, pages);
}

void PDFParsedScript::sendFinish(qint64 code)
{
    m_finishSent = true;
    if (const std::shared_ptr<PDFParsedScriptDelegate> receiver = m_delegate.lock())
        receiver->pdfParsedScriptDidFinish(this, code);
}

void PDFParsedScript::main()
{
    if (isCancelled())
        return;
    try {
        if (!m_corvinaEncryptedFileContents.isEmpty())
            parseCorvinaEncryptedFileContents();
        else if (!m_pdfScriptFile.isEmpty())
            parsePDFFileRedo();
    } catch (...) {
        // Nothing a damaged file does may end the program; a PDF parse still finishes once.
        if (!m_pdfScriptFile.isEmpty() && m_corvinaEncryptedFileContents.isEmpty() && !m_finishSent) {
            try {
                sendFinish(NotAPdfDocument);
            } catch (...) {
            }
        }
    }
}

void PDFParsedScript::parsePDFFileRedo()
{
    PdfDocumentSource document;
    switch (document.open(m_pdfScriptFile, m_password)) {
    case PdfDocumentSource::OpenResult::Opened:
        break;
    case PdfDocumentSource::OpenResult::NotAPdfDocument:
        sendFinish(NotAPdfDocument);
        return;
    case PdfDocumentSource::OpenResult::WrongPassword:
        sendFinish(WrongPassword);
        return;
    case PdfDocumentSource::OpenResult::NoPages:
        sendFinish(NoPages);
        return;
    }

    m_fontCache = std::make_shared<PdfFontCache>();
    m_pageWalk = std::make_unique<PDFPageWalk>(*this);
    const qint64 pages = document.pageCount();
    size_t documentBytes = 0;
    bool scanned = false;
    bool textFound = false;
    for (qint64 index = 1; index <= pages; ++index) {
        sendProgress(index, pages);
        if (index < m_startingPageNumber)
            continue;

        QPDFPageObjectHelper& page = document.page(index - 1);
        m_fontCollection = fontCollectionWithPage(page);
        if (const std::optional<QSizeF> size = PdfDocumentSource::paperSize(page))
            m_paperSize = *size;

        // Past a bound the import stops: an endless stream is never inflated beyond it, and the
        // operators of one page never fill the memory.
        bool tooLarge = false;
        OperatorRecorder recorder(*this);
        recorder.setRecordLimit(MaximumPageRecords);
        try {
            const std::string contents = readPageContents(
                page, std::min(MaximumPageContentBytes, MaximumDocumentContentBytes - documentBytes),
                tooLarge);
            documentBytes += contents.size();
            if (!tooLarge)
                recorder.scan(contents);
        } catch (const std::exception&) {
            // A damaged content stream keeps the operators read before the damage; the page goes on.
        }
        if (tooLarge || recorder.reachedRecordLimit()) {
            releaseDocumentState();
            document.close();
            finishEmpty(PdfTooLarge);
            return;
        }

        const QList<PDFImportLine> lines = replayPageRecords(m_codeObjects, m_textState, m_waterMark);
        scanned = true;
        textFound = textFound || std::any_of(lines.cbegin(), lines.cend(), [](const PDFImportLine& line) {
                        return !line.text.trimmed().isEmpty();
                    });
        if (m_pageLinesObserver)
            m_pageLinesObserver(index, lines);
        walkPage(lines, index);
        m_codeObjects.clear();
        if ((index - std::max<qint64>(m_startingPageNumber, 1) + 1) % PagesBetweenReleases == 0 &&
            index < pages) {
            document.releaseObjectsRead();
            // Fonts read afresh when next used: a writer that gives every page its own copy of
            // its fonts would otherwise pile them up too.
            m_fontCache = std::make_shared<PdfFontCache>();
        }
    }

    if (m_pageWalk)
        m_pageWalk->finish();

    // A script with body text but no scene-number column on any page is refused, as a Final Draft
    // script without scene numbers is: its paragraphs cannot be told into scenes. Nothing of it
    // is kept. So is a document whose scanned pages hold no text at all (a scanned script).
    const bool unnumbered =
        m_pageWalk->state().sceneNumberColumn == PDFParseState::UnknownColumn && !m_scriptParts.isEmpty();
    releaseDocumentState();
    document.close();
    if (scanned && !textFound) {
        finishEmpty(NoTextExtracted);
        return;
    }
    if (unnumbered) {
        finishEmpty(NoSceneNumbers);
        return;
    }
    applyElementFallbacks();
    sendFinish(Success);
}

void PDFParsedScript::releaseDocumentState()
{
    // The fonts belong to this document; nothing of it outlives the parse.
    m_fontCollection.reset();
    m_lastFont.reset();
    m_fontCache.reset();
    m_pageWalk.reset();
    m_codeObjects.clear();
}

void PDFParsedScript::finishEmpty(qint64 code)
{
    m_scenes.clear();
    m_scriptParts.clear();
    m_endOfActPages.clear();
    m_pageCount = 0;
    sendFinish(code);
}
