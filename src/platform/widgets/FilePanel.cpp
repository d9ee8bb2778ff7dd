/*
 * Builds file dialogs from a request and hands back the chosen paths. Two replaceable responders
 * and a list of requests, shared by the whole program, stand behind the static methods: a request
 * is recorded first, then goes to a responder if one is set, else to a real QFileDialog.
 */
#include "platform/widgets/FilePanel.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace
{

// Built at the first call, so it is ready even for code that runs while other statics are being
// set up.
FilePanel::Responder& responder()
{
    static FilePanel::Responder installed;
    return installed;
}

FilePanel::FilesResponder& filesResponder()
{
    static FilePanel::FilesResponder installed;
    return installed;
}

QList<FilePanelRequest>& recorded()
{
    static QList<FilePanelRequest> list;
    return list;
}

} // namespace

QString FilePanel::nameFilter(const FilePanelRequest& request)
{
    QStringList patterns;
    for (const QString& type : request.allowedFileTypes)
        patterns << QStringLiteral("*.") + type;
    const QString name = request.typesName.isEmpty() ? QObject::tr("Corvina productions") : request.typesName;
    // Both values go in with one arg call, so a "%2" within the name is not taken for a
    // placeholder.
    return QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
}

QString FilePanel::filesFilter(const FilePanelRequest& request)
{
    QStringList patterns;
    for (const QString& type : request.allowedFileTypes) {
        patterns << QStringLiteral("*.") + type.toLower();
        // A type without letters is the same in both cases and is listed once: "mp3" gives two
        // patterns, "264" one.
        if (type.toUpper() != type.toLower())
            patterns << QStringLiteral("*.") + type.toUpper();
    }
    const QString name =
        request.typesName.isEmpty()
            ? QObject::tr("%1 files").arg(request.allowedFileTypes.join(QLatin1Char('/')).toUpper())
            : request.typesName;
    return QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
}

// Climbs one folder at a time: for /a/b/c with only /a there it tries /a/b, then answers /a. A
// path that is its own parent and still not a folder, such as the root of an absent drive, ends
// the climb with an empty answer.
QString FilePanel::startFolder(const QString& folder)
{
    QString path = folder.isEmpty() ? folder : QDir::cleanPath(folder);
    while (!path.isEmpty() && !QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            return QString();
        path = parent;
    }
    return path;
}

QString FilePanel::run(QWidget* parent, const FilePanelRequest& request)
{
    // Recorded before anyone answers, so cancelled panels are in the list too.
    recorded().append(request);
    if (responder())
        return responder()(request);

    QFileDialog panel(parent, request.title, startFolder(request.folder));
    if (request.kind == FilePanelRequest::Kind::Folder) {
        panel.setAcceptMode(QFileDialog::AcceptOpen);
        panel.setFileMode(QFileDialog::Directory);
        panel.setOption(QFileDialog::ShowDirsOnly, true);
        if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty())
            return QString();
        return panel.selectedFiles().constFirst();
    }
    panel.setAcceptMode(request.kind == FilePanelRequest::Kind::Save ? QFileDialog::AcceptSave
                                                                     : QFileDialog::AcceptOpen);
    panel.setFileMode(request.kind == FilePanelRequest::Kind::Save ? QFileDialog::AnyFile
                                                                   : QFileDialog::ExistingFile);
    if (!request.allowedFileTypes.isEmpty()) {
        panel.setNameFilter(nameFilter(request));
        // The first type is the one added to a name typed without an extension, so the order of
        // allowedFileTypes matters.
        panel.setDefaultSuffix(request.allowedFileTypes.constFirst());
    }
    panel.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmsReplacing);
    if (!request.proposedName.isEmpty())
        panel.selectFile(request.proposedName);
    if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty())
        return QString();
    return panel.selectedFiles().constFirst();
}

QStringList FilePanel::runForFiles(QWidget* parent, FilePanelRequest request)
{
    request.kind = FilePanelRequest::Kind::Open;
    request.allowsMultipleSelection = true;
    if (filesResponder()) {
        recorded().append(request);
        return filesResponder()(request);
    }
    // run records the request itself; recording it here as well would list it twice.
    if (responder()) {
        const QString chosen = run(parent, request);
        return chosen.isEmpty() ? QStringList() : QStringList{chosen};
    }
    recorded().append(request);
    QFileDialog panel(parent, request.title, startFolder(request.folder));
    panel.setAcceptMode(QFileDialog::AcceptOpen);
    panel.setFileMode(QFileDialog::ExistingFiles);
    if (!request.allowedFileTypes.isEmpty())
        panel.setNameFilter(filesFilter(request));
    if (panel.exec() != QDialog::Accepted)
        return {};
    return panel.selectedFiles();
}

void FilePanel::setFilesResponder(FilesResponder installed)
{
    filesResponder() = std::move(installed);
}

void FilePanel::setResponder(Responder installed)
{
    responder() = std::move(installed);
}

// The reference is to the live list: later panels add to it and clearRequests empties it, so copy
// what must last.
const QList<FilePanelRequest>& FilePanel::requests()
{
    return recorded();
}

void FilePanel::clearRequests()
{
    recorded().clear();
}
