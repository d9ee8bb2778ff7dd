#pragma once

#include "import/MMXMLParsedScriptDelegate.h"
#include "import/PDFParsedScriptDelegate.h"
#include "import/XMLParsedScriptDelegate.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// The parsers' delegate for a window: every callback, which comes on the import queue's worker
// thread, is posted with a queued call to the window's GUI thread and handled there by the
// receiver. The window is watched through a QPointer: a window closed during a parse receives
// nothing. The parsers hold the relay weakly; the window owns it.
class ScriptImportRelay : public PDFParsedScriptDelegate,
                          public XMLParsedScriptDelegate,
                          public MMXMLParsedScriptDelegate
{
public:
    // What the window does on its GUI thread with each callback.
    class Receiver
    {
    public:
        virtual void pdfParsedScriptWillParsePage(PDFParsedScript* operation, qint64 page, qint64 pages) = 0;
        virtual void pdfParsedScriptDidFinish(PDFParsedScript* operation, qint64 resultCode) = 0;
        virtual void corvinaEncryptedWillReadFile(PDFParsedScript* operation) = 0;
        virtual void corvinaEncryptedWillParseScene(PDFParsedScript* operation,
                                                    const QString& sceneNumber) = 0;
        virtual void corvinaEncryptedWillParseScriptParagraphs(PDFParsedScript* operation) = 0;
        virtual void corvinaEncryptedFinished(PDFParsedScript* operation) = 0;
        virtual void xmlParsedScriptIsReadingTheFile(XMLParsedScript* operation) = 0;
        virtual void xmlParsedScriptWillParseScene(XMLParsedScript* operation,
                                                   const QString& sceneNumber) = 0;
        virtual void xmlParsedScriptDidFinish(XMLParsedScript* operation, qint64 resultCode) = 0;
        virtual void mmxmlParsedScriptIsReadingTheFile(MMXMLParsedScript* operation) = 0;
        virtual void mmxmlParsedScriptWillParseScene(MMXMLParsedScript* operation,
                                                     const QString& sceneNumber) = 0;
        virtual void mmxmlParsedScriptDidFinish(MMXMLParsedScript* operation, qint64 resultCode) = 0;

    protected:
        ~Receiver() = default;
    };

    // window is the receiver's QObject: calls are delivered in its thread while it exists.
    ScriptImportRelay(QObject* window, Receiver* receiver);
    // From now on nothing more is posted; the window calls it as it goes.
    void detach();

    void pdfParsedScript(PDFParsedScript* operation, qint64 page, qint64 pages) override;
    void pdfParsedScriptDidFinish(PDFParsedScript* operation, qint64 resultCode) override;
    void corvinaEncryptedWillReadFile(PDFParsedScript* operation) override;
    void corvinaEncrypted(PDFParsedScript* operation, const QString& sceneNumber) override;
    void corvinaEncryptedWillParseScriptParagraphs(PDFParsedScript* operation) override;
    void corvinaEncryptedFinished(PDFParsedScript* operation) override;

    void xmlParsedScriptIsReadingTheFile(XMLParsedScript* operation) override;
    void xmlParsedScript(XMLParsedScript* operation, const QString& sceneNumber) override;
    void xmlParsedScript(XMLParsedScript* operation, qint64 resultCode) override;

    void mmxmlParsedScriptIsReadingTheFile(MMXMLParsedScript* operation) override;
    void mmxmlParsedScript(MMXMLParsedScript* operation, const QString& sceneNumber) override;
    void mmxmlParsedScript(MMXMLParsedScript* operation, qint64 resultCode) override;

private:
    void post(std::function<void(Receiver&)> call);

    QMutex m_mutex;
    QPointer<QObject> m_window;
    Receiver* m_receiver = nullptr;
};
