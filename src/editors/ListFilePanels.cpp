#include "editors/ListFilePanels.h"

#include "app/AlertWindowController.h"
#include "import/CharacterListFile.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/widgets/FilePanel.h"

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

QString withExtension(const QString& path)
{
    const QFileInfo info(path);
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(base + QLatin1Char('.') + QLatin1String(CharacterListFile::Extension));
}

} // namespace

bool exportFile(QWidget* parent, const QString& proposedName, const QByteArray& bytes,
                const char* doneTitleKey, const char* doneMessageKey)
{
    FilePanelRequest request;
    request.kind = FilePanelRequest::Kind::Save;
    request.title = LocalizedStrings::text("LISTFILEEXPORTTITLE");
    request.proposedName = proposedName;
    request.folder = documentsFolder();
    request.allowedFileTypes = {QString::fromLatin1(CharacterListFile::Extension)};
    request.typesName = LocalizedStrings::text("LISTFILES");
    const QString chosen = FilePanel::run(parent, request);
    if (chosen.isEmpty())
        return false;
    const QString path = withExtension(chosen);
    QSaveFile file(path);
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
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
    FilePanelRequest request;
    request.kind = FilePanelRequest::Kind::Open;
    request.title = LocalizedStrings::text("MESSAGE1013");
    request.folder = documentsFolder();
    request.allowedFileTypes = {QString::fromLatin1(CharacterListFile::Extension)};
    request.typesName = LocalizedStrings::text("LISTFILES");
    const QString chosen = FilePanel::run(parent, request);
    if (chosen.isEmpty())
        return false;
    QFile file(chosen);
    bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return true;
}

} // namespace listfilepanels
