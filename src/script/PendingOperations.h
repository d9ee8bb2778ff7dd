#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class QRunnable;
class QThreadPool;

// The import queue of one script revisions window and its registry of the parses in progress, one
// per kind of file ("ParsePDF", "ParseCorvinaEncrypted", "ParseFinalDraftXML",
// "ParseScreenwriterXML"). The queue is a pool of one thread named "Operation Queue": parses run
// one at a time, later ones wait.
//
// The registry is read and changed on the GUI thread only. The operations are owned here, never
// by the pool; one taken out of the registry whose run has not ended is kept until the queue is
// idle. Going, it cancels what waits and waits for the parse that runs.
class PendingOperations
{
public:
    static constexpr const char* ParsePDF = "ParsePDF";
    static constexpr const char* ParseCorvinaEncrypted = "ParseCorvinaEncrypted";
    static constexpr const char* ParseFinalDraftXML = "ParseFinalDraftXML";
    static constexpr const char* ParseScreenwriterXML = "ParseScreenwriterXML";

    PendingOperations();
    ~PendingOperations();
    PendingOperations(const PendingOperations&) = delete;
    PendingOperations& operator=(const PendingOperations&) = delete;

    QThreadPool& operationQueue();
    const QHash<QString, std::shared_ptr<QRunnable>>& operationsInProgress() const { return m_inProgress; }
    bool contains(const QString& key) const { return m_inProgress.contains(key); }
    std::shared_ptr<QRunnable> operation(const QString& key) const { return m_inProgress.value(key); }

    // Enters the operation under the key and queues it.
    void start(const QString& key, const std::shared_ptr<QRunnable>& operation);
    // The end of the parse under the key: the operations waiting in the queue are cancelled and
    // leave the registry with it. Answers the finished operation (null when none is registered).
    std::shared_ptr<QRunnable> finish(const QString& key);

private:
    static void cancel(QRunnable& operation);

    std::unique_ptr<QThreadPool> m_queue;
    QHash<QString, std::shared_ptr<QRunnable>> m_inProgress;
    // Operations out of the registry that the pool may still run (or be running).
    QList<std::shared_ptr<QRunnable>> m_retired;
};
