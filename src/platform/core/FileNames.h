#pragma once

#include <QString>

// Names for the files and folders the program makes.
namespace FileNames
{

// A new random UUID, 36 characters (8-4-4-4-12 hexadecimal digits joined by "-"), lower case: a
// name no other file has, and the identifier of a new production or unit file.
QString uuid();
// A file or folder name made from user text that every file system accepts: ":" becomes "-";
// / ? < > \ * | ^ % and control characters are removed, and so are leading dots; nothing left
// gives "Untitled"; the name is cut to 255 UTF-8 bytes between characters.
QString fromUserText(const QString& text);

} // namespace FileNames
