#pragma once

#include <QString>

// Writing a file that replaces another only once it is complete: the new file is written under a
// passing name beside its target and then renamed over it in one step, so the target is either
// the old file or the finished new one, never something in between.
//
// A passing name is hidden and carries the id of the process that writes it
// (".Show.corvina.partial-1234-AbC123"). A writer cut off (a crash, a kill) leaves its copy and
// the copy's journal behind; the next passing name taken in that folder removes every such leftover
// whose process is no longer running. A target's name too long to carry all that within the
// file system's 255 bytes lends only its beginning to the passing name.
namespace FileReplacement
{

// The passing names' common beginning for the target, to which six letters or digits are added:
// "<folder>/.<name>.partial-<pid>-", the name cut (at a character) so that a passing name and its
// journal's name stay within 255 bytes.
QString passingStem(const QString& target);

// A new, empty file beside the target, taken now so nothing else takes the name; an empty text
// with the reason when the folder does not allow it. Leftovers of writers that are gone are
// removed from the folder first.
QString passingFileName(const QString& target, QString& reason);
// The permission bits a file written over target gets: those of the file already there, else
// read and write for everyone less the user's umask.
unsigned modeForReplacement(const QString& target);
// Renames the finished file over the target, with the target's mode (see above); false with the
// reason when it could not.
bool renameOver(const QString& from, const QString& to, QString& reason);
// Removes a passing file that will not be finished, with its journal.
void removePassing(const QString& passing);
// Removes from the folder the passing files and journals of processes that are no longer running;
// answers how many files went.
int removeLeftovers(const QString& folder);

} // namespace FileReplacement
