#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// The save and open panels of the list files and the complete write of one.
namespace listfilepanels
{

// Asks for the path (proposed name, the list files' extension forced) and writes the bytes
// through a file beside it that replaces the old one only once complete. Answers false for Cancel
// and for a failed write, which is told in an alert naming the path and the reason; the file that
// was there stays as it was. On success the completion alert shows.
bool exportFile(QWidget* parent, const QString& proposedName, const QByteArray& bytes,
                const char* doneTitleKey, const char* doneMessageKey);
// Asks for a list file; answers false for Cancel. A file that cannot be read gives empty bytes.
bool importFile(QWidget* parent, QByteArray& bytes);
// Whether a read list file may be imported: a file of another kind is told with the given alert, a
// damaged record with the number of the first one.
bool readingAccepted(bool identified, int damagedRecord, const char* otherKindTitleKey,
                     const char* otherKindMessageKey);

} // namespace listfilepanels
