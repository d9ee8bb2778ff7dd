/*
 * Runs script parses one at a time on a pool created at the first start. The map of operations in
 * progress owns them by key, while the pool sees only raw pointers. Finishing one takes it out,
 * cancels the rest and parks what may still be running in a retired list.
 */
#include "script/PendingOperations.h"

#include "import/MMXMLParsedScript.h"
#include "import/PDFParsedScript.h"
#include "import/XMLParsedScript.h"

#include <QThreadPool>

PendingOperations::PendingOperations() = default;

PendingOperations::~PendingOperations()
{
    if (!m_queue)
        return;
    for (const auto& operation : std::as_const(m_inProgress)) {
        // An operation not yet started is simply taken back; a running one is asked to stop and
        // awaited below.
        if (!m_queue->tryTake(operation.get()))
            cancel(*operation);
    }
    m_queue->waitForDone();
}

QThreadPool& PendingOperations::operationQueue()
{
    if (!m_queue) {
        m_queue = std::make_unique<QThreadPool>();
        m_queue->setObjectName(QStringLiteral("Operation Queue"));
        m_queue->setMaxThreadCount(1);
    }
    return *m_queue;
}

void PendingOperations::start(const QString& key, const std::shared_ptr<QRunnable>& operation)
{
    // The shared pointers own the operation, so the pool must not delete it.
    operation->setAutoDelete(false);
    m_inProgress.insert(key, operation);
    operationQueue().start(operation.get());
}

std::shared_ptr<QRunnable> PendingOperations::finish(const QString& key)
{
    const std::shared_ptr<QRunnable> finished = m_inProgress.take(key);
    if (!finished)
        return finished;
    // Every operation of the queue is cancelled: those waiting behind the finished one never run.
    for (auto it = m_inProgress.begin(); it != m_inProgress.end();) {
        if (!operationQueue().tryTake(it->get())) {
            cancel(**it);
            m_retired << *it;
        }
        it = m_inProgress.erase(it);
    }
    // The finished one may still be inside its run (the finish is its last call).
    m_retired << finished;
    // Retired operations are released only when no thread is active.
    if (m_queue && m_queue->activeThreadCount() == 0)
        m_retired.clear();
    return finished;
}

void PendingOperations::cancel(QRunnable& operation)
{
    if (auto* pdf = dynamic_cast<PDFParsedScript*>(&operation))
        pdf->cancel();
    else if (auto* xml = dynamic_cast<XMLParsedScript*>(&operation))
        xml->cancel();
    else if (auto* mmxml = dynamic_cast<MMXMLParsedScript*>(&operation))
        mmxml->cancel();
}
