/*
 * Runs one script import from start to finish while the caller waits. run() picks the importer by
 * the lower-cased file extension, reads the bytes and lets the operation work on a private
 * one-thread pool. The operation answers through a delegate that keeps its finish code and time
 * behind a mutex, and run() reads these once the pool is done. The XML importers' lists are
 * repacked into the exchange importer's own type, so a caller handles a single result type.
 */
#include "import/ScriptFileImport.h"

#include "import/MMXMLParsedScript.h"
#include "import/XMLParsedScript.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QThreadPool>

namespace
{

// Notes the finish of whichever import it is handed to, with the time it came.
class FinishWaiter : public XMLParsedScriptDelegate,
                     public MMXMLParsedScriptDelegate,
                     public PDFParsedScriptDelegate
{
public:
    explicit FinishWaiter(const QElapsedTimer& timer) : m_timer(timer) {}

    void xmlParsedScriptIsReadingTheFile(XMLParsedScript*) override {}
    void xmlParsedScript(XMLParsedScript*, const QString&) override {}
    void xmlParsedScript(XMLParsedScript*, qint64 code) override { finish(code); }

    void mmxmlParsedScriptIsReadingTheFile(MMXMLParsedScript*) override {}
    void mmxmlParsedScript(MMXMLParsedScript*, const QString&) override {}
    void mmxmlParsedScript(MMXMLParsedScript*, qint64 code) override { finish(code); }

    void pdfParsedScript(PDFParsedScript*, qint64, qint64) override {}
    void pdfParsedScriptDidFinish(PDFParsedScript*, qint64 code) override { finish(code); }
    void corvinaEncryptedFinished(PDFParsedScript*) override { finish(PDFParsedScript::Success); }

    bool finished() const
    {
        QMutexLocker lock(&m_mutex);
        return m_finished;
    }
    qint64 code() const
    {
        QMutexLocker lock(&m_mutex);
        return m_code;
    }
    qint64 elapsed() const
    {
        QMutexLocker lock(&m_mutex);
        return m_elapsed;
    }

private:
    // May come on the pool's thread while the getters belong to the caller's, so the three values
    // change together under the lock. A second finish would overwrite the first.
    void finish(qint64 code)
    {
        QMutexLocker lock(&m_mutex);
        m_finished = true;
        m_code = code;
        m_elapsed = m_timer.elapsed();
    }

    // Held by reference, so the timer has to outlive every holder of this waiter.
    const QElapsedTimer& m_timer;
    mutable QMutex m_mutex;
    bool m_finished = false;
    qint64 m_code = 0;
    qint64 m_elapsed = 0;
};

// Blocks until the operation has run. The operation stays the caller's property, so it must not be
// auto-deleting: a pool deletes such a runnable itself after running it.
void runOnOneWorker(QRunnable& operation)
{
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    pool.start(&operation);
    pool.waitForDone();
}

// What the revisions window hands to the preview when an XML import succeeds.
template <typename Operation> std::unique_ptr<PDFParsedScript> wrapped(const Operation& operation)
{
    // A list the importer left unset goes on as an empty list.
    return std::make_unique<PDFParsedScript>(
        operation.scenes().value_or(PDFParsedScript::SceneList()),
        operation.scriptParts().value_or(PDFParsedScript::ScriptPartList()),
        operation.pdfElements().value_or(PDFParsedScript::ElementList()), operation.originalPagesCount(),
        operation.endOfActPages().value_or(QStringList()));
}

template <typename Operation, typename Delegate>
void runXmlImport(Operation& operation, const std::shared_ptr<FinishWaiter>& waiter,
                  ScriptFileImport::Result& result)
{
    operation.setDelegate(std::static_pointer_cast<Delegate>(waiter));
    runOnOneWorker(operation);
    // The code is still 0 when no finish came, so a missing finish leaves the script unset just as
    // a failure does.
    if (waiter->code() == PDFParsedScript::Success)
        result.script = ScriptFileImport::wrappedResult(operation);
}

} // namespace

std::unique_ptr<PDFParsedScript> ScriptFileImport::wrappedResult(const XMLParsedScript& operation)
{
    return wrapped(operation);
}

std::unique_ptr<PDFParsedScript> ScriptFileImport::wrappedResult(const MMXMLParsedScript& operation)
{
    return wrapped(operation);
}

std::optional<QByteArray> ScriptFileImport::fileContents(const QString& path)
{
    QFile file(path);
    // isFile() turns a folder away before it is opened. An empty file is still a file and gives an
    // empty array, not none.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool ScriptFileImport::readsExtension(const QString& extension)
{
    const QString lower = extension.toLower();
    return lower == u"fdx" || lower == u"mmx" || lower == u"corvinaes";
}

ScriptFileImport::Result ScriptFileImport::run(const QString& path)
{
    Result result;
    const QString extension = QFileInfo(path).suffix().toLower();
    // A new Result already says UnknownFormat, so other extensions return before the file is
    // touched.
    if (!readsExtension(extension))
        return result;

    QElapsedTimer timer;
    timer.start();
    const std::optional<QByteArray> contents = fileContents(path);
    if (!contents) {
        result.status = Status::Unreadable;
        return result;
    }
    const QByteArray& bytes = *contents;

    const auto waiter = std::make_shared<FinishWaiter>(timer);
    if (extension == u"fdx") {
        XMLParsedScript operation(bytes);
        runXmlImport<XMLParsedScript, XMLParsedScriptDelegate>(operation, waiter, result);
    } else if (extension == u"mmx") {
        MMXMLParsedScript operation(MMXMLParsedScript::scriptDataFromFileContents(bytes));
        runXmlImport<MMXMLParsedScript, MMXMLParsedScriptDelegate>(operation, waiter, result);
    } else {
        const QString text = QString::fromUtf8(bytes);
        if (text.isEmpty()) {
            result.status = Status::NothingToImport;
            return result;
        }
        auto operation = std::make_unique<PDFParsedScript>(text);
        operation->setDelegate(std::static_pointer_cast<PDFParsedScriptDelegate>(waiter));
        runOnOneWorker(*operation);
        // The operation lives on inside the result, while the waiter refers to the timer of this
        // call. Taking the delegate away keeps the result from reaching it later.
        operation->setDelegate({});
        result.script = std::move(operation);
    }

    // The exchange branch stores its script before it is known whether a finish came, so the
    // script is dropped again here.
    if (!waiter->finished()) {
        result.status = Status::NoResult;
        result.script.reset();
        return result;
    }
    result.status = Status::Finished;
    result.code = waiter->code();
    result.elapsedMs = waiter->elapsed();
    // An exchange operation that finished with a failure code is still held at this point and
    // gives way to the empty result.
    if (!result.script || result.code != PDFParsedScript::Success)
        result.script = std::make_unique<PDFParsedScript>();
    return result;
}
