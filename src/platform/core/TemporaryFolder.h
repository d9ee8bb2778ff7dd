#pragma once

#include <QString>

// The run's private folder for files the program writes only to show or hand on (an attachment
// opened in the viewer, a still taken for the timecode grab, a scene's stills and PDFs): one folder
// under the system's temporary folder, readable by this user alone (mode 0700), made on first use
// and removed with everything in it when the program ends.
namespace TemporaryFolder
{

// The folder's path; an empty text when it could not be made.
QString path();
// A path inside the folder for a file named after user text: the name cleaned for file names
// (FileNames::fromUserText), so it never leaves the folder; a name that is empty
// or only dots once cleaned gives a fresh unique name with the extension. An empty text when the
// folder could not be made.
QString pathForName(const QString& name, const QString& extensionForUnnamed);
// A fresh unique path inside the folder with the extension ("jpg" gives "<uuid>.jpg").
QString uniquePath(const QString& extension);

// A folder of this user's own (mode 0700) under the system's temporary folder that outlives the
// run, named "<prefix>-XXXXXX": for files handed to another program, which may read them after this
// one has gone on or ended (the mail program its attachments). Folders of the prefix this user left
// there more than a day ago are removed first, so they do not pile up. An empty text when the folder
// could not be made.
QString keptFolder(const QString& prefix);

} // namespace TemporaryFolder
