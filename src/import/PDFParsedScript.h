#pragma once

#include "import/PDFCodeObject.h"
#include "import/PDFElement.h"
#include "import/PDFImportLine.h"
#include "import/PDFParsedScriptDelegate.h"
#include "import/PDFTextReplay.h"
#include "import/ScriptImportScene.h"
#include "import/ScriptImportScriptPart.h"

#include <QList>
#include <QRunnable>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class PDFPageWalk;
class PdfFont;
class PdfFontCache;
class PdfFontCollection;
class QPDFPageObjectHelper;

// The background import of a screenplay PDF or of a script-exchange file, and the container in which
// every importer's result reaches the preview and the write. Run it on a pool with one thread; it
// is not deleted by the pool. Results are read after the finish callback, when they no longer change.
class PDFParsedScript : public QRunnable
{
public:
    using SceneList = QList<std::shared_ptr<ScriptImportScene>>;
    using ScriptPartList = QList<std::shared_ptr<ScriptImportScriptPart>>;
    using ElementList = QList<std::shared_ptr<PDFElement>>;

    enum ResultCode : qint64 {
        Success = 101,
        // The script-exchange file is damaged (cut short, changed or not one at all).
        DamagedExchangeFile = -10008,
        NotAPdfDocument = -10001,
        PdfLocked = -10002,
        NoPages = -10003,
        NoSceneNumbers = -10004,
        WrongPassword = -10005,
        NoTextExtracted = -10006,
        // A page's contents, the document's, or a page's operators pass the import's bounds.
        PdfTooLarge = -10007,
    };
    // The bounds of one import: decoded contents per page and per document, and the operators
    // recorded on one page. A screenplay stays far below each.
    static constexpr size_t MaximumPageContentBytes = size_t(64) << 20;
    static constexpr size_t MaximumDocumentContentBytes = size_t(256) << 20;
    static constexpr qsizetype MaximumPageRecords = 1000000;

    // The alert a caller shows for a failure code, its title and its message (both from the
    // strings table for -10004, -10006 and -10007); empty for 101 and unknown codes.
    static QString titleForResultCode(qint64 code);
    static QString messageForResultCode(qint64 code);

    PDFParsedScript();
    PDFParsedScript(const QString& pdfFile, qint64 startingPageNumber, const QString& password);
    explicit PDFParsedScript(const QString& corvinaEncryptedFileContents);
    // Wraps another importer's result; such a wrapper is never run.
    PDFParsedScript(const SceneList& scenes, const ScriptPartList& scriptParts,
                    const ElementList& pdfElements, qint64 fullPagesCount, const QStringList& endOfActPages);
    ~PDFParsedScript() override;

    PDFParsedScript(const PDFParsedScript&) = delete;
    PDFParsedScript& operator=(const PDFParsedScript&) = delete;

    void run() override { main(); }
    void main();
    // Looked at only when main starts: a running import goes on to its finish.
    void cancel() { m_cancelled.store(true); }
    bool isCancelled() const { return m_cancelled.load(); }

    const QString& pdfScriptFile() const { return m_pdfScriptFile; }
    void setPdfScriptFile(const QString& path) { m_pdfScriptFile = path; }
    qint64 startingPageNumber() const { return m_startingPageNumber; }
    void setStartingPageNumber(qint64 page) { m_startingPageNumber = page; }
    const QString& password() const { return m_password; }
    void setPassword(const QString& password) { m_password = password; }
    const QString& corvinaEncryptedFileContents() const { return m_corvinaEncryptedFileContents; }
    void setCorvinaEncryptedFileContents(const QString& text) { m_corvinaEncryptedFileContents = text; }
    std::weak_ptr<PDFParsedScriptDelegate> delegate() const { return m_delegate; }
    void setDelegate(std::weak_ptr<PDFParsedScriptDelegate> delegate) { m_delegate = std::move(delegate); }

    const SceneList& scenes() const { return m_scenes; }
    const ScriptPartList& scriptParts() const { return m_scriptParts; }
    const QStringList& endOfActPages() const { return m_endOfActPages; }
    const QString& waterMark() const { return m_waterMark; }
    qint64 pageCount() const { return m_pageCount; }
    const ElementList& elements() const { return m_elements; }
    QSizeF paperSize() const { return m_paperSize; }

    // For the readers that fill the result while main runs.
    SceneList& mutableScenes() { return m_scenes; }
    ScriptPartList& mutableScriptParts() { return m_scriptParts; }
    QStringList& mutableEndOfActPages() { return m_endOfActPages; }
    ElementList& mutableElements() { return m_elements; }
    void setWaterMark(const QString& waterMark) { m_waterMark = waterMark; }
    void setPageCount(qint64 count) { m_pageCount = count; }

    qint64 nextSceneID() const;
    qint64 nextScriptPartID() const;
    // Widens the first layout of that type: the left edge only moves left, the right only right.
    void updateElementType(qint64 type, float leftX, float maxX);
    // The layouts that learned nothing get the usual screenplay positions and spacing.
    void applyElementFallbacks();
    // The fonts of a page's (inherited) Resources; none without a Resources or Font dictionary.
    std::shared_ptr<PdfFontCollection> fontCollectionWithPage(QPDFPageObjectHelper& page);

    // Scan state, also used by the operator recorder.
    const std::shared_ptr<PdfFontCollection>& fontCollection() const { return m_fontCollection; }
    const std::shared_ptr<PdfFont>& lastFont() const { return m_lastFont; }
    void setLastFont(std::shared_ptr<PdfFont> font, double size);
    double lastFontSize() const { return m_lastFontSize; }
    QList<PDFCodeObject>& codeObjects() { return m_codeObjects; }
    const PDFTextState& textState() const { return m_textState; }

    // The PDF parse and the exchange-file reader that main dispatches to.
    void parsePDFFileRedo();
    void parseCorvinaEncryptedFileContents();

    // One page's sorted lines, made into paragraphs, script parts and scenes. pageIndex counts from
    // 1. The walk's state lasts from the parse's first page to its last.
    void walkPage(const QList<PDFImportLine>& lines, qint64 pageIndex);

    // Sees each parsed page's sorted lines before the page walk (for tools and tests); runs on the
    // worker thread.
    using PageLinesObserver = std::function<void(qint64 pageIndex, const QList<PDFImportLine>& lines)>;
    void setPageLinesObserver(PageLinesObserver observer) { m_pageLinesObserver = std::move(observer); }

private:
    void appendDefaultElements();
    // Lets go of the document's fonts, page walk and records once its parse is over.
    void releaseDocumentState();
    // Ends a PDF parse that keeps nothing: the scenes, parts and act ends emptied.
    void finishEmpty(qint64 code);
    void sendProgress(qint64 page, qint64 pages);
    void sendFinish(qint64 code);

    QString m_pdfScriptFile;
    qint64 m_startingPageNumber = 0;
    QString m_password;
    QString m_corvinaEncryptedFileContents;
    std::weak_ptr<PDFParsedScriptDelegate> m_delegate;
    std::atomic<bool> m_cancelled{false};
    bool m_finishSent = false;

    SceneList m_scenes;
    ScriptPartList m_scriptParts;
    QStringList m_endOfActPages;
    QString m_waterMark;
    qint64 m_pageCount = 0;
    ElementList m_elements;

    std::shared_ptr<PdfFontCache> m_fontCache;
    std::shared_ptr<PdfFontCollection> m_fontCollection;
    std::shared_ptr<PdfFont> m_lastFont;
    double m_lastFontSize = 0.0;
    QSizeF m_paperSize;
    QList<PDFCodeObject> m_codeObjects;
    PDFTextState m_textState;
    std::unique_ptr<PDFPageWalk> m_pageWalk;
    PageLinesObserver m_pageLinesObserver;
};
