#pragma once

#include <QString>

class PDFParsedScript;

// Receives an import operation's progress and its one finish. Every call comes synchronously on the
// operation's worker thread; a receiver that touches windows moves the work to the main thread.
class PDFParsedScriptDelegate
{
public:
    virtual ~PDFParsedScriptDelegate() = default;

    // Sent for every page of the document, before it is scanned, also for pages that are skipped.
    virtual void pdfParsedScript(PDFParsedScript* operation, qint64 page, qint64 pages) = 0;
    // Sent exactly once, last: 101 or a failure code.
    virtual void pdfParsedScriptDidFinish(PDFParsedScript* operation, qint64 resultCode) = 0;

    // The exchange-file reader's steps.
    virtual void corvinaEncryptedWillReadFile(PDFParsedScript* operation) { Q_UNUSED(operation) }
    virtual void corvinaEncrypted(PDFParsedScript* operation, const QString& sceneNumber)
    {
        Q_UNUSED(operation)
        Q_UNUSED(sceneNumber)
    }
    virtual void corvinaEncryptedWillParseScriptParagraphs(PDFParsedScript* operation) { Q_UNUSED(operation) }
    virtual void corvinaEncryptedFinished(PDFParsedScript* operation) { Q_UNUSED(operation) }
};
