/*
 * Builds PDF names from a title and a tail, with fitted as the common last step that trims the
 * title to the byte limit. Scene and page texts are cleaned by the callers, because fitted cleans
 * the title alone.
 */
#include "app/ReportFileNames.h"

#include "platform/core/LocalizedStrings.h"
#include "store/Utilities.h"

namespace
{

constexpr qsizetype MaximumNameBytes = 255;

QString cleaned(const QString& text)
{
    return Utilities::stringByStrippingIllegalFileNameCharacters(text);
}

} // namespace

namespace ReportFileNames
{

QString fitted(const QString& title, const QString& rest)
{
    QString head = cleaned(title);
    // The limit counts UTF-8 bytes, not characters: " Unlined Script.pdf" takes 19, which leaves
    // 236 for the title, or 118 letters of two bytes each.
    const qsizetype budget = MaximumNameBytes - rest.toUtf8().size();
    // Cut between characters, never inside a surrogate pair.
    while (!head.isEmpty() && head.toUtf8().size() > budget) {
        head.chop(1);
        if (!head.isEmpty() && head.back().isHighSurrogate())
            head.chop(1);
    }
    return head + rest;
}

QString coverage(const QString& title, const QString& sceneNumber)
{
    return fitted(title, QStringLiteral(" %1 %2 %3.pdf")
                             .arg(LocalizedStrings::text("COVERAGE"), LocalizedStrings::text("SCENE"),
                                  cleaned(sceneNumber)));
}

QString linedScript(const QString& title, const QString& firstPage, const QString& lastPage)
{
    return fitted(
        title, QStringLiteral(" Lined Script Pages %1 to %2.pdf").arg(cleaned(firstPage), cleaned(lastPage)));
}

QString unlinedScript(const QString& title)
{
    return fitted(title, QStringLiteral(" Unlined Script.pdf"));
}

} // namespace ReportFileNames
