#pragma once

#include <QString>

// Writing a file that replaces another only once it is complete: the new file is written under a
// passing name beside its target and then renamed over it in one step, so the target is either
// the old file or the finished new one, never something in between.
namespace FileReplacement
{

// A new, empty file beside the target, taken now so nothing else takes the name; an empty text
// with the reason when the folder does not allow it.
QString passingFileName(const QString& target, QString& reason);
// Renames the finished file over the target; false with the reason when it could not.
bool renameOver(const QString& from, const QString& to, QString& reason);

} // namespace FileReplacement
