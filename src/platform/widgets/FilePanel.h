#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// What a save, open or folder panel is asked to show.
struct FilePanelRequest {
    // Folder: a folder is chosen (new folders may be made in the panel); the answer is its path.
    enum class Kind { Save, Open, Folder };
    Kind kind = Kind::Save;
    QString title;
    // The name proposed in a save panel; empty for an open panel.
    QString proposedName;
    // The folder the panel starts in.
    QString folder;
    // The file extensions (without the dot) the panel offers; no others are allowed.
    QStringList allowedFileTypes;
    // What the panel calls files of those types ("Scripts"); empty for productions.
    QString typesName;
    // Whether a save panel asks before a chosen file replaces one that is there; a caller that
    // checks the chosen path itself first asks its own question afterwards.
    bool confirmsReplacing = true;
    // Whether an open panel takes several files (runForFiles).
    bool allowsMultipleSelection = false;
};

// The program's save and open panels. Each runs modally on its parent window and answers the
// chosen full path, or an empty text for Cancel. A test installs a responder, which answers in
// place of the user; every request is kept for the test to read.
class FilePanel
{
public:
    using Responder = std::function<QString(const FilePanelRequest& request)>;

    static QString run(QWidget* parent, const FilePanelRequest& request);
    // The panel's file-type filter: "<name> (*.a *.b)", productions unless the request names its
    // types.
    static QString nameFilter(const FilePanelRequest& request);
    // The filter of a panel that takes several files: "<name> (*.jpg *.JPG ...)", each type in
    // lower and upper case, as pictures from cameras are named; "JPG/PNG files" without a name.
    static QString filesFilter(const FilePanelRequest& request);
    // The folder a panel opens in: the asked one, or the nearest folder above it that is there
    // (asked for a folder that is not there, the panel would put its name in the file name box).
    static QString startFolder(const QString& folder);

    // A responder answers every panel from now on; an empty one brings the real panels back.
    static void setResponder(Responder responder);
    // An open panel that takes several files; answers the chosen paths, none for Cancel.
    static QStringList runForFiles(QWidget* parent, FilePanelRequest request);
    // A responder for the panels that take several files; without one they ask the responder
    // above, whose one path (or Cancel) is the answer.
    using FilesResponder = std::function<QStringList(const FilePanelRequest& request)>;
    static void setFilesResponder(FilesResponder responder);
    static const QList<FilePanelRequest>& requests();
    static void clearRequests();
};
