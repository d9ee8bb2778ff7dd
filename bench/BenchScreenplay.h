/*
 * Writes a screenplay of a requested length from a seeded generator, so that its text can be
 * repeated. generateScreenplay() adds scenes through addScene(), which draws its wording from one
 * shared Words object. Since the draws form a single sequence, one more or one fewer changes the
 * text that follows it. Additions are tried on a copy and kept only if the page count still fits.
 */
#pragma once

// The benchmarks' fixed screenplay: about 100 scenes of headings, action, speeches, dual dialogue,
// transitions, omitted scenes and acts, the same on every run, written by the test generator.
#include "support/ScreenplayPdf.h"

#include <QString>
#include <QStringList>

#include <iterator>

namespace bench
{

// A small fixed generator, so that every run writes the same script.
class Words
{
public:
    int next(int bound)
    {
        // The multiplication wraps at 64 bits, as intended for this kind of generator. Its low
        // bits repeat after short cycles, so the result comes from the top 31. bound must be above
        // 0.
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((m_state >> 33) % quint64(bound));
    }
    QString sentence(int words)
    {
        static const char* const vocabulary[] = {
            "rain",  "window", "door",  "slowly", "looks",  "away",  "back",   "light", "street", "table",
            "stops", "turns",  "quiet", "cold",   "coffee", "phone", "rings",  "night", "empty",  "waits",
            "keys",  "car",    "glass", "smiles", "never",  "again", "always", "here",  "there",  "maybe"};
        QString text;
        for (int i = 0; i < words; ++i) {
            QString word = QString::fromLatin1(vocabulary[next(int(std::size(vocabulary)))]);
            if (i == 0)
                word[0] = word[0].toUpper();
            text += (i ? QStringLiteral(" ") : QString()) + word;
        }
        return text + QLatin1Char('.');
    }

private:
    quint64 m_state = 20240917ULL;
};

inline void addScene(testpdf::ScreenplayPdf& script, Words& words, int scene)
{
    static const char* const places[] = {"INT. HOUSE - DAY", "EXT. STREET - NIGHT", "INT. DINER - MORNING",
                                         "EXT. HARBOUR - DUSK", "INT. CAR - NIGHT"};
    static const char* const cues[] = {"JOHN", "MARY", "DETECTIVE SHAW", "OLD MAN", "NURSE"};
    const QString number = QString::number(scene);
    // Returns before drawing a word, so an omitted scene leaves the sequence where it was.
    if (scene % 23 == 0) {
        script.omitted(number);
        return;
    }
    script.heading(number, QString::fromLatin1(places[scene % int(std::size(places))]));
    for (int beat = 0; beat < 7; ++beat) {
        script.action(words.sentence(8 + words.next(20)));
        const QString cue = QString::fromLatin1(cues[words.next(int(std::size(cues)))]);
        QStringList speech{words.sentence(4 + words.next(14))};
        // About one speech in three goes on after a parenthetical, with 3 to 8 more words.
        if (words.next(3) == 0)
            speech << QStringLiteral("(beat)") << words.sentence(3 + words.next(6));
        script.dialogue(cue, speech);
    }
    if (scene % 7 == 0)
        script.dualDialogue(QStringLiteral("JOHN"), {words.sentence(4)}, QStringLiteral("MARY"),
                            {words.sentence(3)});
    if (scene % 4 == 0)
        script.transition(QStringLiteral("CUT TO:"));
}

// About 100 scenes on exactly the given number of pages: whole scenes while they fit, acts every
// 20 scenes, then action until the last page is full.
inline testpdf::ScreenplayPdf generateScreenplay(int pages, const testpdf::ScreenplayPdf::Options& options)
{
    static const char* const acts[] = {"ACT ONE", "ACT TWO", "ACT THREE", "ACT FOUR", "ACT FIVE", "ACT SIX"};
    Words words;
    testpdf::ScreenplayPdf script;
    for (int scene = 1;; ++scene) {
        // A scene that does not fit is dropped with its copy, along with any act break before it,
        // but the words it drew stay used.
        testpdf::ScreenplayPdf longer = script;
        if (scene > 1 && scene % 20 == 1) {
            // At scene 21 this ends ACT ONE and opens ACT TWO; at scene 121 it ends ACT SIX and
            // the names start over.
            longer.endOfAct(QStringLiteral("END OF ") + QString::fromLatin1(acts[(scene / 20 - 1) % 6]));
            longer.pageBreak();
            longer.actTitle(QString::fromLatin1(acts[(scene / 20) % 6]));
        }
        addScene(longer, words, scene);
        if (longer.pageCount(options) > pages)
            break;
        script = longer;
    }
    // Short actions fill the space left where a whole scene was too long, until one more would
    // start a page too many.
    for (;;) {
        testpdf::ScreenplayPdf longer = script;
        longer.action(words.sentence(10));
        if (longer.pageCount(options) > pages)
            break;
        script = longer;
    }
    return script;
}

} // namespace bench
