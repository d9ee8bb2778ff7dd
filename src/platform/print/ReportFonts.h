#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>

// The fonts every report draws with, loaded from the fonts-urw-base35 files so that a report
// measures and breaks its pages the same way on every machine: Helvetica and the system font are
// Nimbus Sans (bold: Nimbus Sans Bold), Courier is Nimbus Mono PS. Reports never use the
// application font.
//
// Each face is read from its OpenType file and registered under a family name of its own that no
// installed font carries (sansFamily(), monoFamily()), so a font asked for by that name is always
// that file, whatever the font list held when it was registered: the same family is also installed
// as Type 1 files, which measure differently, and would otherwise be found once any widget has
// drawn and loaded the system's fonts.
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

    // The family names the faces are registered under ("Nimbus Sans" and "Nimbus Mono PS" when
    // the OpenType files could not be loaded under a name of their own).
    static QString sansFamily();
    static QString monoFamily();
    // Whether every face was loaded from its OpenType file under its own family name.
    static bool facesArePinned();
    // The PostScript names of the faces, as a PDF names the fonts it embeds:
    // "NimbusSans-Regular", "NimbusSans-Bold", "NimbusMonoPS-Regular".
    static QStringList faceNames();

    // An OpenType (or TrueType) font's bytes with every family record of its naming table (family,
    // typographic family, WWS family) reading family; everything else as it was. "" when the bytes
    // are not a font with a naming table this can rewrite.
    static QByteArray withFamilyName(const QByteArray& fontData, const QString& family);
};
