#include "platform/widgets/FilePanel.h"

#include <QFileDialog>

namespace
{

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

// A pattern that takes the extension in any letter case: "jpg" gives "*.[jJ][pP][gG]".
QString anyCase(const QString& type)
{
    QString pattern = QStringLiteral("*.");
    for (const QChar c : type)
        pattern += c.isLetter() ? QStringLiteral("[%1%2]").arg(c.toLower(), c.toUpper()) : QString(c);
    return pattern;
}

// The filter of a panel that takes several files ("JPG files (*.[jJ][pP][gG])"): the types in any
// letter case, as pictures from cameras are named.
QString anyCaseFilter(const QStringList& types)
{
    QStringList patterns;
    for (const QString& type : types)
        patterns << anyCase(type);
    return QObject::tr("%1 files (%2)")
        .arg(types.join(QLatin1Char('/')).toUpper(), patterns.join(QLatin1Char(' ')));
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
    return QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
}

QString FilePanel::run(QWidget* parent, const FilePanelRequest& request)
{
    recorded().append(request);
    if (responder())
        return responder()(request);

    QFileDialog panel(parent, request.title, request.folder);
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
    if (responder()) {
        const QString chosen = run(parent, request);
        return chosen.isEmpty() ? QStringList() : QStringList{chosen};
    }
    recorded().append(request);
    QFileDialog panel(parent, request.title, request.folder);
    panel.setAcceptMode(QFileDialog::AcceptOpen);
    panel.setFileMode(QFileDialog::ExistingFiles);
    if (!request.allowedFileTypes.isEmpty())
        panel.setNameFilter(anyCaseFilter(request.allowedFileTypes));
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

const QList<FilePanelRequest>& FilePanel::requests()
{
    return recorded();
}

void FilePanel::clearRequests()
{
    recorded().clear();
}
