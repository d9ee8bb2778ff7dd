/*
 * Keeps an attachment's plain columns and its two blobs on separate paths. The columns go through
 * the record:: functions and the shared description, while the object and thumbnail are read and
 * written by readBlob and writeBlob with one-time statements on the production's connection. Both
 * helpers find the row by m_attachmentID, so a new attachment needs its row and key before its
 * bytes can be stored. The file methods add checks around these helpers, so that a failed read on
 * either side does not overwrite what is there.
 */
#include "Shared_Classes/Database_Classes/Attachment.h"

#include "store/Production.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace
{

// The reads take the key as parameter 1; the updates take the bytes as 1 and the key as 2, which
// is the order writeBlob binds them in.
constexpr const char* readObjectText = "SELECT Object FROM tblAttachment WHERE AttachmentID=?";
constexpr const char* readThumbnailText = "SELECT Thumbnail FROM tblAttachment WHERE AttachmentID=?";
constexpr const char* writeObjectText = "UPDATE tblAttachment SET Object=? WHERE AttachmentID=?";
constexpr const char* writeThumbnailText = "UPDATE tblAttachment SET Thumbnail=? WHERE AttachmentID=?";

// Whether path names the main database file of the connection.
bool isDatabaseFile(sqlite3* database, const QString& path)
{
    const char* name = sqlite3_db_filename(database, "main");
    // SQLite gives an empty name for an in-memory or temporary database, which no path can match.
    if (!name || !*name)
        return false;
    const QFileInfo target(path);
    // canonicalFilePath() is empty for a missing file, so without this test two missing files
    // would compare as equal. Canonical paths also let a relative path or a symbolic link to the
    // database be recognised.
    if (!target.exists())
        return false;
    return target.canonicalFilePath() == QFileInfo(QString::fromUtf8(name)).canonicalFilePath();
}

// A statement used once: prepared here, finalized when it goes.
class OneShot
{
public:
    OneShot(sqlite3* database, const char* sql, const QString& sourcePath, const char* operation)
    {
        if (sqlite3_prepare_v2(database, sql, -1, &m_statement, nullptr) != SQLITE_OK) {
            // The destructor does not run when a constructor throws, so the cleanup is done here;
            // finalizing a null statement does nothing.
            sqlite3_finalize(m_statement);
            m_statement = nullptr;
            throw DatabaseError::fromConnection(DatabaseError::PrepareFailed, database, sourcePath,
                                                QString::fromLatin1(operation));
        }
    }
    ~OneShot() { sqlite3_finalize(m_statement); }
    // A copy would finalize the same statement a second time.
    OneShot(const OneShot&) = delete;
    OneShot& operator=(const OneShot&) = delete;
    sqlite3_stmt* get() const { return m_statement; }

private:
    sqlite3_stmt* m_statement = nullptr;
};

} // namespace

// Lists six columns and leaves out Object and Thumbnail, which only the blob helpers handle. It
// cannot be called description(), since that name with the same empty parameter list is the
// accessor for the attachment's text.
const record::Description<Attachment>& Attachment::recordDescription()
{
    using A = Attachment;
    static const auto description =
        record::Description<A>("tblAttachment", "AttachmentID", &A::m_attachmentID)
            .ownedBy(&A::m_production)
            .source(record::databaseClassesFolder, "Attachment")
            .statements(ProductionStatement::attachment_init_statement,
                        ProductionStatement::attachment_save_statement,
                        ProductionStatement::attachment_insert_statement,
                        ProductionStatement::attachment_delete_statement)
            .column("Title", &A::m_title, &A::m_title_OV)
            .column("Description", &A::m_description, &A::m_description_OV)
            .column("ObjectType", &A::m_objectType, &A::m_objectType_OV)
            .column("UseAsScriptFlag", &A::m_useAsScriptFlag, &A::m_useAsScriptFlag_OV)
            .column("FileName", &A::m_fileName, &A::m_fileName_OV)
            .column("SortOrder", &A::m_sortOrder, &A::m_sortOrder_OV);
    return description;
}

Attachment::Attachment(qint64 primaryKey, Production* production)
    : m_attachmentID(primaryKey), m_production(production)
{
    record::load(*this, recordDescription());
}

void Attachment::save()
{
    record::save(*this, recordDescription());
}

void Attachment::insertIntoDatabase(Production* production)
{
    m_production = production;
    record::insert(*this, recordDescription());
}

void Attachment::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

sqlite3* Attachment::connection(const char* operation) const
{
    sqlite3* db = m_production ? m_production->database() : nullptr;
    // Throws when there is no production or no open database, so callers can use the result
    // without a null test.
    if (!db)
        throw DatabaseError::fromConnection(DatabaseError::PrepareFailed, nullptr,
                                            recordDescription().sourcePath(), QString::fromLatin1(operation));
    return db;
}

std::optional<QByteArray> Attachment::readBlob(const char* sql, const char* operation) const
{
    sqlite3* db = connection(operation);
    OneShot statement(db, sql, recordDescription().sourcePath(), operation);
    sqlite3_bind_int64(statement.get(), 1, m_attachmentID);
    // The mask drops SQLite's extended result bits; SQLITE_ROW is 100 and passes unchanged. Any
    // other result, an error included, gives nullopt.
    if ((sqlite3_step(statement.get()) & 0xff) != SQLITE_ROW)
        return std::nullopt;
    // The blob is fetched before its size, the order SQLite advises, as the size then refers to
    // the form just returned. NULL and a zero-length blob both end up as an empty buffer.
    const void* bytes = sqlite3_column_blob(statement.get(), 0);
    const int size = sqlite3_column_bytes(statement.get(), 0);
    if (!bytes || size <= 0)
        return QByteArray();
    // This constructor copies the bytes, which is needed because SQLite's pointer dies with the
    // statement on return.
    return QByteArray(static_cast<const char*>(bytes), size);
}

bool Attachment::writeBlob(const char* sql, const std::optional<QByteArray>& bytes, const char* operation)
{
    sqlite3* db = connection(operation);
    OneShot statement(db, sql, recordDescription().sourcePath(), operation);
    // Three cases follow: no value binds NULL, an empty buffer binds a zero-length blob, and
    // anything else binds its bytes. The first two differ in the table but read back alike through
    // readBlob.
    sqlite3_bind_int64(statement.get(), 2, m_attachmentID);
    // The buffer is ours until the statement is finalized, so the database need not copy it.
    if (!bytes)
        sqlite3_bind_null(statement.get(), 1);
    else if (bytes->isEmpty())
        sqlite3_bind_zeroblob(statement.get(), 1, 0);
    else
        sqlite3_bind_blob(statement.get(), 1, bytes->constData(), int(bytes->size()), SQLITE_STATIC);
    // Reduces an extended code to its primary one, so that every read-only variant is caught
    // below: 1032 & 0xff is 8, which is SQLITE_READONLY.
    const int rc = sqlite3_step(statement.get()) & 0xff;
    if (rc == SQLITE_READONLY)
        return false;
    if (rc != SQLITE_DONE)
        throw DatabaseError::fromConnection(DatabaseError::SaveFailed, db, recordDescription().sourcePath(),
                                            QString::fromLatin1(operation));
    // An UPDATE that matches no row still ends with SQLITE_DONE, so the change count is what
    // reveals a missing key.
    return sqlite3_changes(db) > 0;
}

std::optional<QByteArray> Attachment::getObject() const
{
    return readBlob(readObjectText, "getObject");
}

std::optional<QByteArray> Attachment::getThumbnail() const
{
    return readBlob(readThumbnailText, "getThumbnail");
}

bool Attachment::getAttachmentToFile(const QString& path) const
{
    constexpr const char* operation = "getAttachmentToFile";
    // The empty path is tested first and returns false without needing a connection; otherwise a
    // missing connection throws here.
    if (path.isEmpty() || isDatabaseFile(connection(operation), path))
        return false;
    // Read before the target is opened, so a missing row creates no file. A row without an object
    // is not a failure: it yields an empty file.
    const std::optional<QByteArray> bytes = readBlob(readObjectText, operation);
    if (!bytes)
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(*bytes) != bytes->size()) {
        // After cancelWriting(), commit() discards the temporary file and leaves the target alone.
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

bool Attachment::saveObjectFromFile(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // readAll() returns whatever it got and does not report failure itself, so this test keeps a
    // partly read file from replacing the stored object.
    if (file.error() != QFileDevice::NoError)
        return false;
    return writeBlob(writeObjectText, bytes, "saveObjectFromFile");
}

bool Attachment::saveObjectFromData(const std::optional<QByteArray>& bytes)
{
    return writeBlob(writeObjectText, bytes, "saveObjectFromData");
}

bool Attachment::saveThumbnail(const std::optional<QByteArray>& bytes)
{
    return writeBlob(writeThumbnailText, bytes, "saveThumbnail");
}

record::Ordering Attachment::sortByTitle(const Attachment& other) const
{
    // A missing title compares as an empty one. "Map" and "map" give 0 and so Same, while "apple"
    // against "Banana" is negative and gives Ascending.
    const int order =
        QString::compare(m_title.value_or(QString()), other.m_title.value_or(QString()), Qt::CaseInsensitive);
    return order < 0 ? record::Ordering::Ascending
                     : (order > 0 ? record::Ordering::Descending : record::Ordering::Same);
}

record::Ordering Attachment::sortAttachmentsBySortOrder(const Attachment& other) const
{
    return record::compareValues(m_sortOrder, other.m_sortOrder);
}

QString Attachment::xml() const
{
    return record::xml(*this, recordDescription());
}
