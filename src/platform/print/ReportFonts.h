#pragma once

#include <QFont>
#include <QString>

// The fonts every report draws with, loaded from the fonts-urw-base35 files so that a report
// measures and breaks its pages the same way on every machine: Helvetica and the system font are
// Nimbus Sans (bold: Nimbus Sans Bold), Courier is Nimbus Mono PS. Reports never use the
// application font.
class ReportFonts
{
public:
    // Adds the three faces to the application's fonts once; later calls do nothing. Answers whether
    // Nimbus Sans could be loaded.
    static bool ensureLoaded();

    static QFont helvetica(double size, bool bold = false);
    static QFont courier(double size);

    // The font file of that name in the usual fonts-urw-base35 folders (OpenType first, then
    // Type 1), else found anywhere under /usr/share/fonts; "" when there is none.
    static QString fontFile(const QString& baseName);
};
