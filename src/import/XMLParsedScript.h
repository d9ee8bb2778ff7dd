#pragma once

#include "import/PDFElement.h"
#include "import/ScriptImportScene.h"
#include "import/ScriptImportScriptElement.h"
#include "import/ScriptImportScriptPart.h"
#include "import/XMLEventParser.h"
#include "import/XMLParsedScriptDelegate.h"
#include "import/XMLScriptPageOffset.h"
#include "import/XMLScriptParagraph.h"

#include <QByteArray>
#include <QList>
#include <QRunnable>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>

// The background import of a Final Draft script (fdx). Reading gathers the script's paragraphs,
// the style of each element type and the locked pages; the result is built from them afterwards:
// scenes, script parts labelled with their pages, element layouts, page counts and the pages on
// which acts end. Run it on a pool with one thread; the pool does not delete it. The caller reads
// the result after the finish callback.
//
// Final Draft keeps no page breaks, only locked pages: a label and the character position in the
// script's text where that page begins. The result building keeps a running position over the
// paragraphs to find the page of every part, splitting a paragraph where a page begins inside it.
class XMLParsedScript : public QRunnable, private XMLEventParserDelegate
{
public:
    using ParagraphList = QList<std::shared_ptr<XMLScriptParagraph>>;
    using PageOffsetList = QList<std::shared_ptr<XMLScriptPageOffset>>;
    using ScriptElementList = QList<std::shared_ptr<ScriptImportScriptElement>>;
    using SceneList = QList<std::shared_ptr<ScriptImportScene>>;
    using ScriptPartList = QList<std::shared_ptr<ScriptImportScriptPart>>;
    using ElementList = QList<std::shared_ptr<PDFElement>>;

    enum ResultCode : qint64 {
        Success = 101,
        NotReadable = -10000,
        NotAFinalDraftScript = -10001,
        NoLockedPages = -10002,
        NoSceneNumbers = -10004,
    };

    XMLParsedScript();
    explicit XMLParsedScript(const QByteArray& scriptData);
    ~XMLParsedScript() override;

    XMLParsedScript(const XMLParsedScript&) = delete;
    XMLParsedScript& operator=(const XMLParsedScript&) = delete;

    void run() override { main(); }
    // Reads the file and builds the result, reporting to the delegate. An operation cancelled
    // before it starts returns at once without a callback; once started it runs to its finish.
    void main();
    void cancel() { m_cancelled.store(true); }
    bool isCancelled() const { return m_cancelled.load(); }

    // Builds the result from what reading gathered; answers 101, -10001, -10004 or -10002.
    qint64 determineScenesAndScriptParts();
    qint64 nextSceneID() const;
    qint64 nextScriptPartID() const;

    const QByteArray& scriptData() const { return m_scriptData; }
    std::weak_ptr<XMLParsedScriptDelegate> delegate() const { return m_delegate; }
    void setDelegate(std::weak_ptr<XMLParsedScriptDelegate> delegate) { m_delegate = std::move(delegate); }

    // What reading gathered. A list is absent until the file holds its first entry (the locked
    // pages: until their element starts, so an empty LockedPages differs from none).
    bool isFinalDraft() const { return m_isFinalDraft; }
    bool isScript() const { return m_isScript; }
    qint64 finalDraftVersion() const { return m_finalDraftVersion; }
    const std::optional<ParagraphList>& paragraphs() const { return m_paragraphs; }
    const std::optional<PageOffsetList>& pageOffsets() const { return m_pageOffsets; }
    const std::optional<ScriptElementList>& scriptElements() const { return m_scriptElements; }

    // The result; absent unless the result was built (code 101).
    const std::optional<SceneList>& scenes() const { return m_scenes; }
    const std::optional<ScriptPartList>& scriptParts() const { return m_scriptParts; }
    const std::optional<ElementList>& pdfElements() const { return m_pdfElements; }
    const std::optional<QStringList>& endOfActPages() const { return m_endOfActPages; }
    // Every locked page the walk reached, and those of them whose label is a plain number.
    qint64 pageCount() const { return m_pageCount; }
    qint64 originalPagesCount() const { return m_originalPagesCount; }

private:
    void parser(XMLEventParser& xmlParser, const QString& elementName, const QString& namespaceURI,
                const QString& qualifiedName, const QHash<QString, QString>& attributes) override;
    void parser(XMLEventParser& xmlParser, const QString& characters) override;
    void parser(XMLEventParser& xmlParser, const QString& elementName, const QString& namespaceURI,
                const QString& qualifiedName) override;

    void startParagraph(const QHash<QString, QString>& attributes);
    void startOtherElement(const QString& name, const QHash<QString, QString>& attributes);
    void endParagraph();
    void endDualDialogue();
    std::shared_ptr<XMLScriptParagraph> topOfStartedParagraphs() const;
    QString takeBuffer();
    void appendToBuffer(const QString& text);

    QByteArray m_scriptData;
    std::weak_ptr<XMLParsedScriptDelegate> m_delegate;
    std::atomic<bool> m_cancelled{false};

    bool m_isFinalDraft = false;
    bool m_isScript = false;
    qint64 m_finalDraftVersion = 0;
    std::optional<ParagraphList> m_paragraphs;
    std::optional<PageOffsetList> m_pageOffsets;
    std::optional<ScriptElementList> m_scriptElements;

    std::optional<SceneList> m_scenes;
    std::optional<ScriptPartList> m_scriptParts;
    std::optional<ElementList> m_pdfElements;
    std::optional<QStringList> m_endOfActPages;
    qint64 m_pageCount = 0;
    qint64 m_originalPagesCount = 0;

    // Reading state, used only while the parser runs.
    std::shared_ptr<XMLScriptParagraph> m_currentParagraph;
    ParagraphList m_paragraphsStarted;           // opened and not yet closed; paragraphs nest in the file
    std::optional<QString> m_currentStringValue; // the text gathered for the current paragraph
    std::shared_ptr<XMLScriptPageOffset> m_currentPageOffset;
    std::shared_ptr<ScriptImportScriptElement> m_currentElement;
    bool m_okToGetCharacters = false;
    bool m_currentElementIsText = false;
    bool m_allCaps = false;
    bool m_isDualDialog = false;
    bool m_isOmitted = false;
    bool m_inScriptNote = false;
    bool m_inSceneProperties = false;
    bool m_ignoreTitlePage = false;
    qint64 m_paragraphCounter = 0;
    qint64 m_lastParagraphCounter = 0;
};
