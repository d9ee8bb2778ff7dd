#include "platform/widgets/FilePanel.h"

#include <QFileDialog>

namespace
{

FilePanel::Responder& responder()
{
    static FilePanel::Responder installed;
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
    return QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
}

QString FilePanel::run(QWidget* parent, const FilePanelRequest& request)
{
    recorded().append(request);
    if (responder())
        return responder()(request);

    QFileDialog panel(parent, request.title, request.folder);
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
