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

} // namespace TemporaryFolder
