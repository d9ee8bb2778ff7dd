/*
 * Keeps the record of a take's photo and, separately, the image itself. The key, file name and
 * export flag travel through the record description like those of other records. The image column
 * is left out of it, so loading or saving the record does not touch the image; savePhoto and
 * getPhoto move it with their own two statements. Those are prepared once per production and
 * reused, which is why both methods reset them after use.
 */
#include "Shared_Classes/Database_Classes/TakePhoto.h"

#include "store/Production.h"
#include "store/XmlText.h"

namespace
{

// The last component of a path: "a/b/c.jpg" gives "c.jpg", "a/b/" gives "b".
QString lastPathComponent(const QString& path)
{
    QString trimmed = path;
    // Stops at one character so that a path made only of slashes ends as "/" and not as an empty
    // text.
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    if (trimmed == QLatin1String("/"))
        return trimmed;
    // Without a slash lastIndexOf gives -1, so mid starts at 0 and "c.jpg" comes back whole.
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

// The registry's statement for a slot, prepared there on first use.
sqlite3_stmt* registryStatement(Production* production, ProductionStatement slot, const char* sql,
                                const char* operation)
{
    sqlite3* database = production ? production->database() : nullptr;
    if (!database)
        throw DatabaseError(
            DatabaseError::formatted(DatabaseError::PrepareFailed, QStringLiteral("no database")),
            QStringLiteral("Shared_Classes/Database_Classes/TakePhoto"), QString::fromLatin1(operation));
    // A held statement is returned without looking at sql, so a slot must be used with one SQL
    // text only.
    if (sqlite3_stmt* held = production->statement(slot))
        return held;
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &prepared, nullptr) != SQLITE_OK) {
        sqlite3_finalize(prepared);
        throw DatabaseError::fromConnection(DatabaseError::PrepareFailed, database,
                                            QStringLiteral("Shared_Classes/Database_Classes/TakePhoto"),
                                            QString::fromLatin1(operation));
    }
    // From here the production holds the statement; callers reset it but must not finalize it.
    production->setStatement(slot, prepared);
    return prepared;
}

} // namespace

const record::Description<TakePhoto>& TakePhoto::recordDescription()
{
    static const auto description =
        record::Description<TakePhoto>("tblTakePhoto", "TakePhotoID", &TakePhoto::m_takePhotoID)
            .ownedBy(&TakePhoto::m_production)
            .source(record::databaseClassesFolder, "TakePhoto")
            .statements(ProductionStatement::takePhoto_init_statement,
                        ProductionStatement::takePhoto_save_statement,
                        ProductionStatement::takePhoto_insert_statement,
                        ProductionStatement::takePhoto_delete_statement)
            .column("TakeID", &TakePhoto::m_takeID, &TakePhoto::m_takeID_OV)
            .column("FileName", &TakePhoto::m_fileName, &TakePhoto::m_fileName_OV)
            .column("ExportedForViewer", &TakePhoto::m_exportedForViewer, &TakePhoto::m_exportedForViewer_OV)
            .xmlKey()
            .xmlColumn("TakeID")
            .xmlElement("FILENAME",
                        [](const TakePhoto& photo) {
                            // Only the file name leaves in the XML: "/set/day1/p7.jpg" is exported
                            // as "p7.jpg". It is escaped here because a name may contain
                            // characters that XML reserves.
                            return XmlText::escape(lastPathComponent(photo.m_fileName.value_or(QString())));
                        })
            .xmlColumn("ExportedForViewer");
    return description;
}

TakePhoto::TakePhoto(qint64 primaryKey, Production* production)
    : m_takePhotoID(primaryKey), m_production(production)
{
    record::load(*this, recordDescription());
}

void TakePhoto::setTakeID(qint64 value)
{
    if (value == m_takeID)
        return;
    // The store needs the former key next to the updated photo to move its index entry, so it is
    // saved before the assignment.
    const qint64 old = m_takeID;
    setIsDirty(true);
    m_takeID = value;
    if (m_production)
        m_production->takePhotos().fieldChanged(*this, &TakePhoto::takeID, old);
}

void TakePhoto::save()
{
    record::save(*this, recordDescription());
}

void TakePhoto::insertIntoDatabase(Production* production)
{
    m_production = production;
    record::insert(*this, recordDescription());
}

void TakePhoto::deleteFromDatabase()
{
    record::remove(*this, recordDescription());
}

void TakePhoto::savePhoto(const std::optional<QByteArray>& photo)
{
    constexpr const char* operation = "savePhoto";
    sqlite3_stmt* statement =
        registryStatement(m_production, ProductionStatement::takePhoto_photo_statement,
                          "UPDATE tblTakePhoto SET Photo=? WHERE TakePhotoID=?", operation);
    // None stores NULL, while an empty array stores a blob of length zero. SQLITE_TRANSIENT makes
    // SQLite take its own copy, so the statement does not depend on the caller's bytes.
    if (photo)
        sqlite3_bind_blob(statement, 1, photo->constData(), int(photo->size()), SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(statement, 1);
    sqlite3_bind_int64(statement, 2, m_takePhotoID);

    const auto& d = recordDescription();
    sqlite3* database = m_production->database();
    // Opened before the update runs so that the changed row and its log entry belong to one group.
    // Only the path that reaches the end commits it.
    record::detail::ChangeGroup group(record::detail::changeLogFor(m_production, d, m_takePhotoID), database,
                                      d, DatabaseError::SaveFailed, operation);
    // Reduces an extended result code to its primary one: 1032 becomes 8, SQLITE_READONLY, so the
    // tests below also match the extended variants.
    const int rc = sqlite3_step(statement) & 0xff;
    // Copied before the reset, because later calls on the connection may replace the message.
    const QString message = QString::fromUtf8(sqlite3_errmsg(database));
    sqlite3_reset(statement);
    // The statement outlives this call; clearing it releases the bound copy of the image instead
    // of holding it until the next save.
    sqlite3_clear_bindings(statement);
    // On a read-only database the save ends quietly: no exception, no log entry and no commit.
    if (rc == SQLITE_READONLY)
        return;
    if (rc != SQLITE_DONE)
        record::detail::fail(DatabaseError::SaveFailed, message, d, operation);
    if (group.active())
        group.log("U", m_takePhotoID, QStringLiteral("Photo"));
    group.commit();
}

std::optional<QByteArray> TakePhoto::getPhoto() const
{
    sqlite3_stmt* statement =
        registryStatement(m_production, ProductionStatement::takePhoto_getPhoto_statement,
                          "SELECT Photo FROM tblTakePhoto WHERE TakePhotoID=?", "getPhoto");
    sqlite3_bind_int64(statement, 1, m_takePhotoID);
    std::optional<QByteArray> photo;
    // No row leaves the result none. A row whose Photo is NULL or of length zero gives an empty
    // array, since SQLite returns a null pointer for both.
    if ((sqlite3_step(statement) & 0xff) == SQLITE_ROW) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        photo = bytes ? QByteArray(bytes, sqlite3_column_bytes(statement, 0)) : QByteArray();
    }
    // Comes after the bytes are copied into the QByteArray, as the column pointer is no longer
    // valid once the statement is reset.
    sqlite3_reset(statement);
    return photo;
}

QString TakePhoto::xml() const
{
    return record::xml(*this, recordDescription());
}
