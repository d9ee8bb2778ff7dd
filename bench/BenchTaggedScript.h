#pragma once

// A tagged plain-text screenplay of a given size for the benchmarks: scene headings with their
// numbers in both margins, action, speeches with cues (some off screen or continued) and
// parentheticals, transitions, and a page marker wherever the running part count reaches the next
// page, LF line ends. Always the same text for the same sizes.
#include <QString>
#include <QStringList>

namespace bench
{

struct TaggedScript {
    QByteArray text;
    int scenes = 0;
    int parts = 0;
    int pages = 0;
};

inline TaggedScript taggedScript(int scenes, int parts, int pages)
{
    const auto at = [](int column, const QString& text) -> QString {
        return QString(column, QLatin1Char(' ')) + text;
    };
    static const char* const names[] = {"JOHN",    "MARY",  "ANNA", "BOB", "CLAIRE", "DETECTIVE ROSS",
                                        "OLD MAN", "NURSE", "KATE", "SAM", "VOICE",  "DRIVER"};
    static const char* const places[] = {"HOUSE", "YARD", "KITCHEN", "POLICE STATION", "CAR", "HOSPITAL"};
    TaggedScript script;
    script.scenes = scenes;
    QStringList lines;
    int page = 0;
    int made = 0;
    // The page of each part spreads the parts evenly over the pages.
    const auto part = [&](const QStringList& paragraph) {
        const int pageOfPart = 1 + int(qint64(made) * pages / parts);
        if (pageOfPart != page) {
            page = pageOfPart;
            lines << at(60, QStringLiteral("PAGE#%1ENDPAGE").arg(page));
        }
        lines << paragraph << QString();
        ++made;
    };
    for (int scene = 0; scene < scenes; ++scene) {
        const QString number = QString::number(scene + 1);
        part({at(5, QStringLiteral("%1 %2. %3 - %4 %1")
                        .arg(number, scene % 3 == 0 ? QStringLiteral("EXT") : QStringLiteral("INT"),
                             QLatin1String(places[scene % 6]),
                             scene % 2 ? QStringLiteral("NIGHT") : QStringLiteral("DAY")))});
        // The parts of the scene beyond its heading, spread so the total comes out exact.
        const int own = (parts - scenes) * (scene + 1) / scenes - (parts - scenes) * scene / scenes;
        for (int i = 0; i < own; ++i) {
            const QString name = QLatin1String(names[(scene + i) % 12]);
            switch (i % 5) {
            case 0:
                part({at(15, QStringLiteral("%1 crosses the room of scene %2 and stops").arg(name, number)),
                      at(15, QStringLiteral("by the window, where the light is failing."))});
                break;
            case 1:
                part({at(37, name),
                      at(25, QStringLiteral("I told you about the night of the %1th.").arg(number)),
                      at(25, QStringLiteral("You never listen."))});
                break;
            case 2:
                part({at(37, name + QStringLiteral(" (V.O.)")), at(31, QStringLiteral("(quietly)")),
                      at(25, QStringLiteral("Then listen now."))});
                break;
            case 3:
                part({at(37, name + QStringLiteral(" (CONT'D)")), at(25, QStringLiteral("Please."))});
                break;
            default:
                part({i % 10 == 9 ? at(55, QStringLiteral("CUT TO:"))
                                  : at(15, QStringLiteral("A long beat. Nobody moves."))});
                break;
            }
        }
    }
    script.parts = made;
    script.pages = page;
    script.text = lines.join(QLatin1Char('\n')).toUtf8();
    return script;
}

} // namespace bench
