/*
 * Carries each parser callback over to the window's thread as a small closure. The overrides only
 * pack their arguments and pass them to post, the one place that takes the mutex and tests the
 * window. The operation travels as a bare pointer, so its owner has to keep it until the queued
 * call has run.
 */
#include "script/ScriptImportRelay.h"

#include <QMetaObject>

ScriptImportRelay::ScriptImportRelay(QObject* window, Receiver* receiver)
    : m_window(window), m_receiver(receiver)
{
}

void ScriptImportRelay::detach()
{
    // Waits for a post under way. The window must call this early in its destruction, because a
    // QPointer clears itself only in the QObject destructor, when the derived window is already
    // gone.
    QMutexLocker lock(&m_mutex);
    m_window.clear();
}

void ScriptImportRelay::post(std::function<void(Receiver&)> call)
{
    // Held while posting, so the window cannot go between the test and the post; a posted call
    // whose window goes before it is handled is dropped with the window.
    QMutexLocker lock(&m_mutex);
    QObject* window = m_window.data();
    if (!window)
        return;
    // Captures the receiver pointer and not the relay, so a waiting call does not need the relay.
    // It is queued even if the caller is on the window's thread.
    QMetaObject::invokeMethod(
        window, [receiver = m_receiver, call = std::move(call)] { call(*receiver); }, Qt::QueuedConnection);
}

void ScriptImportRelay::pdfParsedScript(PDFParsedScript* operation, qint64 page, qint64 pages)
{
    post([=](Receiver& r) { r.pdfParsedScriptWillParsePage(operation, page, pages); });
}

void ScriptImportRelay::pdfParsedScriptDidFinish(PDFParsedScript* operation, qint64 resultCode)
{
    post([=](Receiver& r) { r.pdfParsedScriptDidFinish(operation, resultCode); });
}

void ScriptImportRelay::corvinaEncryptedWillReadFile(PDFParsedScript* operation)
{
    post([=](Receiver& r) { r.corvinaEncryptedWillReadFile(operation); });
}

void ScriptImportRelay::corvinaEncrypted(PDFParsedScript* operation, const QString& sceneNumber)
{
    // The capture copies the string behind the reference, so the number outlives the parser's
    // call.
    post([=](Receiver& r) { r.corvinaEncryptedWillParseScene(operation, sceneNumber); });
}

void ScriptImportRelay::corvinaEncryptedWillParseScriptParagraphs(PDFParsedScript* operation)
{
    post([=](Receiver& r) { r.corvinaEncryptedWillParseScriptParagraphs(operation); });
}

void ScriptImportRelay::corvinaEncryptedFinished(PDFParsedScript* operation)
{
    post([=](Receiver& r) { r.corvinaEncryptedFinished(operation); });
}

void ScriptImportRelay::xmlParsedScriptIsReadingTheFile(XMLParsedScript* operation)
{
    post([=](Receiver& r) { r.xmlParsedScriptIsReadingTheFile(operation); });
}

void ScriptImportRelay::xmlParsedScript(XMLParsedScript* operation, const QString& sceneNumber)
{
    post([=](Receiver& r) { r.xmlParsedScriptWillParseScene(operation, sceneNumber); });
}

void ScriptImportRelay::xmlParsedScript(XMLParsedScript* operation, qint64 resultCode)
{
    post([=](Receiver& r) { r.xmlParsedScriptDidFinish(operation, resultCode); });
}

void ScriptImportRelay::mmxmlParsedScriptIsReadingTheFile(MMXMLParsedScript* operation)
{
    post([=](Receiver& r) { r.mmxmlParsedScriptIsReadingTheFile(operation); });
}

void ScriptImportRelay::mmxmlParsedScript(MMXMLParsedScript* operation, const QString& sceneNumber)
{
    post([=](Receiver& r) { r.mmxmlParsedScriptWillParseScene(operation, sceneNumber); });
}

void ScriptImportRelay::mmxmlParsedScript(MMXMLParsedScript* operation, qint64 resultCode)
{
    // Qt delivers queued calls from one thread to one object in the order posted, so the result
    // arrives after the scene reports sent before it.
    post([=](Receiver& r) { r.mmxmlParsedScriptDidFinish(operation, resultCode); });
}
