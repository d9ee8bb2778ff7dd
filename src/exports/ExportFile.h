#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

// One file an export writes. Its bytes go to a passing name beside the target (see
// FileReplacement) and are renamed over the target only once all of them are written, so a write
// cut off part-way (a full disk, a file-size limit, a crash) leaves the target as it was, and the
// passing file is removed on every way out but a completed one.
//
// Writes are gathered in memory and handed to the file a megabyte at a time; the first failure is
// kept, later writes are dropped, and commit() then answers false with it.
class ExportFile
{
public:
    // Synced: the bytes reach the disk before the rename (a data file, a spreadsheet); Plain
    // leaves that to the system (the many photo files of one export).
    enum class Durability { Synced, Plain };
    // Whether the target's folder may hold passing files that writers cut off left behind (they
    // are swept away first), or is one the export made itself moments ago.
    enum class Folder { Existing, MadeNow };

    explicit ExportFile(const QString& target, Durability durability = Durability::Synced,
                        Folder folder = Folder::Existing);
    ~ExportFile();
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    // Takes the passing name; false with the reason when the folder does not allow it.
    bool open();
    void write(const QByteArray& bytes);
    void write(const QString& text) { write(text.toUtf8()); }
    // Writes what is gathered, closes the file and renames it over the target; false with the
    // reason when any of it failed (the passing file is gone then, the target as it was).
    bool commit();
    // Gives up: the passing file is removed, the target left as it was.
    void discard();

    const QString& target() const { return m_target; }
    // Why the file could not be written; empty while nothing failed.
    const QString& reason() const { return m_reason; }
    bool failed() const { return !m_reason.isEmpty(); }

    // The whole file in one step; false with the reason.
    static bool writeWhole(const QString& target, const QByteArray& bytes, QString& reason,
                           Durability durability = Durability::Synced, Folder folder = Folder::Existing);

private:
    bool openInNewFolder();
    void flush();
    void fail(const QString& reason);

    QString m_target;
    Durability m_durability;
    Folder m_folder;
    QString m_passing;
    std::unique_ptr<QFile> m_file;
    QByteArray m_pending;
    QString m_reason;
};
