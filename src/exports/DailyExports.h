#pragma once

#include "exports/ExportText.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class CompleteClip;
class Production;
class ShootDay;

// The day's editor's log as files for post-production: two post houses' XML dialects, a metadata
// XML and the tab-separated clip-bin text. Each writer takes the rows in the order they are to be
// written, their setup numbers already set, and the moment the export was made; it writes the
// whole document through a temporary file beside the target, so a write that fails leaves a file
// already there as it was. Records are borrowed from the store only for the length of the call,
// and nothing of the production is written.
namespace daily_exports
{

using Rows = QList<std::shared_ptr<CompleteClip>>;
using export_text::WriteOutcome;

// The SIM ZuraDuvi editor's log: the production, the scenes of the rows' shots with their
// characters and department notes, the rows' shoot days and one block per row. An empty folder
// named like the file without its extension is made beside it.
WriteOutcome simZuraduviEditorLogXM(Production& production, const Rows& clips, const QString& path,
                                    const QDateTime& created);
// The Technicolor editor's log: the script's element formats, every current scene paragraph by
// paragraph, and one block per row with its take's photos (at the first row of each slate and
// take) and the camera line's parts. The photos go as JPEG files into a folder named like the file
// without its extension; a photo that cannot be written fails the export with its path, the
// document is written all the same.
WriteOutcome technicolorEditorLogXML(Production& production, const Rows& clips, const QString& path,
                                     const QDateTime& created);
// The metadata XML: one block per row.
WriteOutcome editorLoginXML(Production& production, const Rows& clips, const QString& path,
                            const QDateTime& created);
// The clip-bin text: twelve heading lines and one row of ten tab-separated fields per clip, the
// last without a line feed. A tab, carriage return or line feed inside a field becomes a blank.
QString editorLogInFileFormat(Production& production, const Rows& clips);

// The day part of the daily file names: the day's title cleaned for a file name, followed by
// " - " and the unit's text for a day that is not the master unit's.
QString reportShootDay(Production& production, const ShootDay& day);
// The photo file of a take's photo in the Technicolor folder: "<slates>-<take> <nnn>.jpg", the
// slates with "/" as "-" and cleaned for a file name, the position counted from 1.
QString technicolorPhotoName(const QString& slates, qint64 takeNumber, qint64 position);

} // namespace daily_exports
