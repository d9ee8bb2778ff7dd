#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class Production;

// What an export to the companion viewer wrote, or where it stopped.
struct CompanionViewerOutcome {
    // The folder and the data file were written completely.
    bool succeeded = false;
    // The output folder made for this export (empty when none could be made).
    QString folder;
    QString dataFile;
    // On failure: the folder or file that could not be written, and why.
    QString failedPath;
    QString reason;
    // The photo files written, and the photos whose files could not be (their names).
    int photosWritten = 0;
    QStringList photosFailed;
};

// Everything the companion viewer needs of a production, written into a new folder inside a folder
// the user chose: one data file in the program's XML markup, one line long, holding the production's
// records section by section, and the photos of takes as files beside it.
//
// The folder is "<file>Corvina View <yyyyMMddHHmmss>" (the production file's base name, cleaned for
// file names, and the moment of the export); when that name is taken, " 2", " 3" … follow, so an
// earlier export is never written into. The data file is "00 <file> 00.corvinaxml". Texts the
// export writes itself (the version, the title) are escaped as every XML text of the program is;
// the records' bodies are their own xml().
//
// Photos: an export of new photos writes the photos not exported before and marks each one whose
// file is in place as exported, all marks saved together once the data file is complete; an export
// of all photos writes every photo and marks nothing. A photo without an image writes no file and
// keeps its mark, but its element is written; so does a photo whose file could not be written, or
// whose name is the data file's (which would take its place), and it is counted among the failed.
// On a file that may not be changed no mark is saved (the data file reads as on a writable copy).
//
// Every list borrowed from the store is given back after its section. A folder or data file that
// cannot be written leaves no data file, removes the new folder and saves no mark; the outcome says
// which path failed and why.
class CompanionViewerExport
{
public:
    enum class Photos { New, All };

    CompanionViewerExport(Production& production, const QString& productionPath);

    // "<name>Corvina View <stamp>" and "00 <name> 00.corvinaxml" for the production file.
    static QString folderName(const QString& productionPath, const QDateTime& moment);
    static QString dataFileName(const QString& productionPath);
    // The name the save panel proposes: the production file's name with the extension "corvinaxml".
    static QString proposedName(const QString& productionPath);

    // Writes the export into a new folder inside chosenFolder, at the moment given.
    CompanionViewerOutcome run(const QString& chosenFolder, Photos photos, const QDateTime& moment);

private:
    Production& m_production;
    QString m_productionPath;
};
