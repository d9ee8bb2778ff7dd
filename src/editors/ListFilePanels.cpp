/*
 * Runs the save and open panels for list files and reports the outcome in alerts. An export asks
 * for a path, forces the extension and writes all the bytes or leaves the old file alone. An
 * import hands the raw bytes back, and the caller passes the result of its own reading to
 * readingAccepted, which turns a wrong kind or a damaged record into an alert and a refusal.
 */
#include "editors/ListFilePanels.h"

#include "import/CharacterListFile.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/FilePanel.h"
#include "ui/AlertWindowController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace listfilepanels
{

namespace
{

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Replaces the last suffix or adds one where there is none. The name cast.v2.txt keeps cast.v2 and
// gets the list extension in place of txt, while plain cast simply gains it.
QString withExtension(const QString& path)
{
    const QFileInfo info(path);
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(base + QLatin1Char('.') + QLatin1String(CharacterListFile::Extension));
}

// A panel on the documents folder showing only list files.
FilePanelRequest panelRequest(FilePanelRequest::Kind kind, const char* titleKey)
{
    FilePanelRequest request;
    request.kind = kind;
    request.title = LocalizedStrings::text(titleKey);
    request.folder = documentsFolder();
    request.allowedFileTypes = {QString::fromLatin1(CharacterListFile::Extension)};
    request.typesName = LocalizedStrings::text("LISTFILES");
    return request;
}

} // namespace

bool exportFile(QWidget* parent, const QString& proposedName, const QByteArray& bytes,
                const char* doneTitleKey, const char* doneMessageKey)
{
    FilePanelRequest request = panelRequest(FilePanelRequest::Kind::Save, "LISTFILEEXPORTTITLE");
    request.proposedName = proposedName;
    const QString chosen = FilePanel::run(parent, request);
    if (chosen.isEmpty())
        return false;
    const QString path = withExtension(chosen);
    QSaveFile file(path);
    // The steps stop at the first failure, and a short write counts as one. Only commit puts the
    // new file in place of the old, so it comes last.
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
        // The reason is fetched before cancelWriting, which sets an error text of its own.
        const QString reason = file.errorString();
        file.cancelWriting();
        AlertWindowController::notice(
            LocalizedStrings::text("LISTFILEWRITEFAILEDTITLE"),
            LocalizedStrings::text("LISTFILEWRITEFAILED")
                .arg(QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason));
        return false;
    }
    AlertWindowController::notice(LocalizedStrings::text(doneTitleKey),
                                  LocalizedStrings::text(doneMessageKey));
    return true;
}

bool importFile(QWidget* parent, QByteArray& bytes)
{
    const QString chosen = FilePanel::run(parent, panelRequest(FilePanelRequest::Kind::Open, "MESSAGE1013"));
    if (chosen.isEmpty())
        return false;
    QFile file(chosen);
    // The bytes are replaced even if the file cannot be opened, so nothing from an earlier read
    // remains. Cancel returns above and leaves them untouched.
    bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return true;
}

// The kind is tested first, because a record number means little in a file of another kind. A
// damagedRecord of 0 or less means no damage; 3 shows the alert with 3 and refuses the file.
bool readingAccepted(bool identified, int damagedRecord, const char* otherKindTitleKey,
                     const char* otherKindMessageKey)
{
    if (!identified) {
        AlertWindowController::notice(LocalizedStrings::text(otherKindTitleKey),
                                      LocalizedStrings::text(otherKindMessageKey));
        return false;
    }
    if (damagedRecord > 0) {
        AlertWindowController::notice(LocalizedStrings::text("LISTFILEDAMAGEDTITLE"),
                                      LocalizedStrings::text("LISTFILEDAMAGED").arg(damagedRecord));
        return false;
    }
    return true;
}

} // namespace listfilepanels
