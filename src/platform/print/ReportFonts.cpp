#include "platform/print/ReportFonts.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

namespace
{

struct LoadedFamilies {
    QString sans;
    QString sansBold;
    QString mono;
};

QString familyOf(const QString& baseName)
{
    const QString path = ReportFonts::fontFile(baseName);
    if (path.isEmpty())
        return {};
    const int id = QFontDatabase::addApplicationFont(path);
    return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
}

const LoadedFamilies& families()
{
    static const LoadedFamilies loaded = [] {
        LoadedFamilies result;
        result.sans = familyOf(QStringLiteral("NimbusSans-Regular"));
        result.sansBold = familyOf(QStringLiteral("NimbusSans-Bold"));
        result.mono = familyOf(QStringLiteral("NimbusMonoPS-Regular"));
        return result;
    }();
    return loaded;
}

// Whole-point outlines without hinting: the measure is the drawing on every device.
QFont reportFont(const QString& family, const QString& fallback, double size, bool bold)
{
    QFont font(family.isEmpty() ? fallback : family);
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoFontMerging));
    font.setKerning(true);
    return font;
}

} // namespace

QString ReportFonts::fontFile(const QString& baseName)
{
    static const QStringList folders = {
        QStringLiteral("/usr/share/fonts/opentype/urw-base35/"),
        QStringLiteral("/usr/share/fonts/type1/urw-base35/"),
        QStringLiteral("/usr/local/share/fonts/urw-base35/"),
    };
    static const QStringList extensions = {QStringLiteral(".otf"), QStringLiteral(".t1")};
    for (const QString& extension : extensions) {
        for (const QString& folder : folders) {
            const QString path = folder + baseName + extension;
            if (QFileInfo::exists(path))
                return path;
        }
    }
    for (const QString& extension : extensions) {
        QDirIterator it(QStringLiteral("/usr/share/fonts"), {baseName + extension}, QDir::Files,
                        QDirIterator::Subdirectories);
        if (it.hasNext())
            return it.next();
    }
    return {};
}

bool ReportFonts::ensureLoaded()
{
    return !families().sans.isEmpty();
}

QFont ReportFonts::helvetica(double size, bool bold)
{
    const LoadedFamilies& loaded = families();
    // The bold file registers the same family with a bold style; asking for bold picks it.
    return reportFont(loaded.sans, QStringLiteral("Nimbus Sans"), size, bold);
}

QFont ReportFonts::courier(double size)
{
    return reportFont(families().mono, QStringLiteral("Nimbus Mono PS"), size, false);
}
