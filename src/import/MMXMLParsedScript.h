#pragma once

#include "import/MMXMLParsedScriptDelegate.h"
#include "import/PDFElement.h"
#include "import/ScriptImportScene.h"
#include "import/ScriptImportScriptElement.h"
#include "import/ScriptImportScriptPart.h"
#include "import/XMLEventParser.h"
#include "import/XMLScriptParagraph.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRunnable>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>

// The background import of a Movie Magic Screenwriter document (mmx, already inflated when the
// file was compressed). Reading gathers the element styles, the paragraphs and the character
// extensions; the result building turns them into scenes, script parts, element layouts, the pages
// on which acts end and the count of numbered pages. Run it on a pool with one thread; the pool does
// not delete it. The caller reads the result after the finish callback.
//
// The document measures margins in tenths of an inch (right margins from the right edge of the
// page) and line spacing in tenths of a line; the styles hold inches and points.
class MMXMLParsedScript : public QRunnable, private XMLEventParserDelegate
{
public:
    using ParagraphList = QList<std::shared_ptr<XMLScriptParagraph>>;
    using ScriptElementList = QList<std::shared_ptr<ScriptImportScriptElement>>;
    using SceneList = QList<std::shared_ptr<ScriptImportScene>>;
    using ScriptPartList = QList<std::shared_ptr<ScriptImportScriptPart>>;
    using ElementList = QList<std::shared_ptr<PDFElement>>;

    enum ResultCode : qint64 {
        Success = 101,
        NotReadable = -10000,
        NotAScreenwriterDocument = -10001,
        NoSceneNumbers = -10004,
    };

    MMXMLParsedScript();
    explicit MMXMLParsedScript(const QByteArray& scriptData);
    ~MMXMLParsedScript() override;

    MMXMLParsedScript(const MMXMLParsedScript&) = delete;
    MMXMLParsedScript& operator=(const MMXMLParsedScript&) = delete;

    // The document in a Screenwriter file's bytes: inflated when the file is gzip (or zlib)
    // compressed, else the bytes as read (also when they only look compressed and do not inflate).
    static QByteArray scriptDataFromFileContents(const QByteArray& fileContents);

    void run() override { main(); }
    // Reads the document and builds the result, reporting to the delegate. An operation cancelled
    // before it starts returns at once without a callback; once started it runs to its finish.
    void main();
    void cancel() { m_cancelled.store(true); }
    bool isCancelled() const { return m_cancelled.load(); }

    // Builds the result from what reading gathered; answers 101, -10001 or -10004.
    qint64 determineScenesAndScriptParts();
    qint64 nextSceneID() const;
    qint64 nextScriptPartID() const;

    const QByteArray& scriptData() const { return m_scriptData; }
    std::weak_ptr<MMXMLParsedScriptDelegate> delegate() const { return m_delegate; }
    void setDelegate(std::weak_ptr<MMXMLParsedScriptDelegate> delegate) { m_delegate = std::move(delegate); }

    // What reading gathered; the lists are absent until the document holds their first entry.
    bool isMovieMagic() const { return m_isMovieMagic; }
    const std::optional<ScriptElementList>& scriptElements() const { return m_scriptElements; }
    const std::optional<ParagraphList>& paragraphs() const { return m_paragraphs; }
    const QStringList& characterExtensions() const { return m_characterExtensions; }

    // The result; absent unless the result was built (code 101).
    const std::optional<SceneList>& scenes() const { return m_scenes; }
    const std::optional<ScriptPartList>& scriptParts() const { return m_scriptParts; }
    const std::optional<ElementList>& pdfElements() const { return m_pdfElements; }
    const std::optional<QStringList>& endOfActPages() const { return m_endOfActPages; }
    // Page breaks whose page number is a plain number.
    qint64 originalPagesCount() const { return m_originalPagesCount; }

private:
    void parser(XMLEventParser& xmlParser, const QString& elementName, const QString& namespaceURI,
                const QString& qualifiedName, const QHash<QString, QString>& attributes) override;
    void parser(XMLEventParser& xmlParser, const QString& characters) override;
    void parser(XMLEventParser& xmlParser, const QString& elementName, const QString& namespaceURI,
                const QString& qualifiedName) override;

    void capture();
    QString trimmedBuffer() const;
    qint64 bufferValue() const;
    void endStyle(const QString& styleName);
    void resolveExtensionReference();
    void matchDualDialogueColumn();
    void endParagraph();

    QByteArray m_scriptData;
    std::weak_ptr<MMXMLParsedScriptDelegate> m_delegate;
    std::atomic<bool> m_cancelled{false};

    bool m_isMovieMagic = false;
    std::optional<ScriptElementList> m_scriptElements;
    std::optional<ParagraphList> m_paragraphs;
    QStringList m_characterExtensions;

    std::optional<SceneList> m_scenes;
    std::optional<ScriptPartList> m_scriptParts;
    std::optional<ElementList> m_pdfElements;
    std::optional<QStringList> m_endOfActPages;
    qint64 m_originalPagesCount = 0;

    // Reading state, used only while the parser runs.
    std::shared_ptr<ScriptImportScriptElement> m_currentElement;
    std::shared_ptr<XMLScriptParagraph> m_currentParagraph;
    std::optional<QString> m_currentStringValue;
    bool m_okToGetCharacters = false;
    bool m_inLeftColCharNameIndent = false;
    bool m_inRightColCharNameIndent = false;
    bool m_inCharacterExtensions = false;
    bool m_inParagraph = false;
    bool m_inElementText = false;
    // The first dual-dialogue column read at each left margin (the margin's float bits).
    QHash<quint32, QString> m_dualDialogueColumns;
};
