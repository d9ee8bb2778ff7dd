#pragma once

#include <QString>

#include <memory>

// The mark of a production open for changes: a lock file beside it (".NAME.lock") that holds the
// process id and is locked (flock) for as long as the production is open. The lock goes with the
// process, so a program that crashed leaves no lock behind, only the file, which the next taker
// reuses. Two takers never both hold it, in one program or in two.
class ProductionWriteLock
{
public:
    enum class Outcome {
        Taken,
        // Another taker holds it; holder() tells the process id it wrote.
        HeldElsewhere,
        // No lock file can be made there (a folder the user may not write).
        Unavailable,
    };

    struct Taking {
        std::unique_ptr<ProductionWriteLock> lock;
        Outcome outcome = Outcome::Unavailable;
        // The process id written by the holder, for HeldElsewhere; 0 when unknown.
        qint64 holder = 0;
    };

    static QString lockPath(const QString& productionPath);
    static Taking take(const QString& productionPath);

    // Removes the lock file and lets the lock go.
    ~ProductionWriteLock();
    ProductionWriteLock(const ProductionWriteLock&) = delete;
    ProductionWriteLock& operator=(const ProductionWriteLock&) = delete;

private:
    ProductionWriteLock(const QString& path, int descriptor) : m_path(path), m_descriptor(descriptor) {}

    QString m_path;
    int m_descriptor = -1;
};
