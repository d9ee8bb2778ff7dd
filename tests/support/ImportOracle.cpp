#include "support/ImportOracle.h"

#include "import/PdfImportTestSupport.h"
#include "platform/core/LocalizedStrings.h"
#include "support/PopplerTools.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace importoracle
{

namespace
{

// Words at least this many in a row, alike on both sides, resynchronise the two after a difference;
// a difference is looked for no further than this many words on either side.
constexpr qsizetype Anchor = 3;
constexpr qsizetype Reach = 400;

struct Word {
    QString text;
    int line = 0;       // the page text's
    qsizetype part = 0; // the import's
};

QStringList wordsOf(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

bool isPageNumberRow(const QString& row)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z]{0,3}[0-9]{1,5}[A-Za-z]{0,3}\\.?$"));
    return pattern.match(row).hasMatch();
}

// The words of a row without the scene numbers at its ends, when the rest is in capitals: the
// numbers beside a heading or an OMITTED line, which stand a column apart from its words or on a
// row of their own (a cue such as "NARRATOR 1" keeps its figure).
QStringList rowWords(const QString& row, const QSet<QString>& sceneNumbers)
{
    QStringList words = wordsOf(row);
    const QString text = words.join(QLatin1Char(' '));
    if (text != text.toUpper())
        return words;
    if (words.size() == 1 && sceneNumbers.contains(words.constFirst()))
        return {}; // a number on a row of its own
    static const QRegularExpression numberFirst(QStringLiteral("^\\s*(\\S+)\\s{2,}"));
    static const QRegularExpression numberLast(QStringLiteral("\\s{2,}(\\S+)\\s*$"));
    const QRegularExpressionMatch first = numberFirst.match(row);
    const QRegularExpressionMatch last = numberLast.match(row);
    const bool dropLast = last.hasMatch() && sceneNumbers.contains(last.captured(1));
    if (first.hasMatch() && sceneNumbers.contains(first.captured(1)))
        words.removeFirst();
    if (dropLast && !words.isEmpty())
        words.removeLast();
    return words;
}

// The page text's words without the rows the import drops on purpose.
QList<Word> pageWords(const QString& layout, const QSet<QString>& sceneNumbers)
{
    static const QRegularExpression continuedHeader(QStringLiteral("^(\\S+\\s+)?CONTINUED:(\\s+\\S+)?$"));
    const QString more = QLatin1Char('(') + LocalizedStrings::text("MORE").toUpper() + QLatin1Char(')');
    const QString continued =
        QLatin1Char('(') + LocalizedStrings::text("Continued").toUpper() + QLatin1Char(')');
    QStringList rows = layout.split(QLatin1Char('\n'));
    // A page number stands in the first or the last row of its page (a form feed opens a page).
    QSet<qsizetype> pageNumberRows;
    QSet<qsizetype> pageStarts; // rows that open a page after the first
    qsizetype first = -1;
    qsizetype last = -1;
    const auto endPage = [&] {
        for (const qsizetype n : {first, last})
            if (n >= 0 && isPageNumberRow(wordsOf(rows.at(n)).join(QLatin1Char(' '))))
                pageNumberRows.insert(n);
        first = last = -1;
    };
    for (qsizetype n = 0; n < rows.size(); ++n) {
        if (rows.at(n).contains(QLatin1Char('\f'))) {
            endPage();
            rows[n].remove(QLatin1Char('\f'));
            pageStarts.insert(n);
        }
        if (rows.at(n).trimmed().isEmpty())
            continue;
        if (first < 0)
            first = n;
        last = n;
    }
    endPage();

    QList<Word> words;
    qsizetype hyphenatedRow = -1; // the row above ended in a word broken by a hyphen
    bool continuedCue = false;    // the next row may repeat the cue of a speech that runs on
    for (qsizetype n = 0; n < rows.size(); ++n) {
        const QString text = wordsOf(rows.at(n)).join(QLatin1Char(' '));
        if (text.isEmpty() || pageNumberRows.contains(n) || text.toUpper() == continued ||
            continuedHeader.match(text).hasMatch())
            continue;
        if (text.toUpper() == more) {
            continuedCue = true;
            continue;
        }
        if (continuedCue) {
            continuedCue = false;
            if (text.toUpper().contains(QStringLiteral("(CONT")))
                continue;
        }
        QStringList rowText = rowWords(rows.at(n), sceneNumbers);
        // A word broken by a hyphen at the end of the row above goes on here, as the import
        // joins it.
        if (!rowText.isEmpty() && hyphenatedRow >= 0 && hyphenatedRow == n - 1 && !pageStarts.contains(n) &&
            rowText.constFirst().at(0).isLetterOrNumber())
            words.last().text += rowText.takeFirst();
        for (const QString& word : std::as_const(rowText))
            words.append({word, int(n + 1), 0});
        hyphenatedRow = -1;
        if (!rowText.isEmpty()) {
            const QString& last = rowText.constLast();
            if (last.size() >= 2 && last.endsWith(QLatin1Char('-')) &&
                last.at(last.size() - 2).isLetterOrNumber())
                hyphenatedRow = n;
        }
    }
    return words;
}

bool alike(const QList<Word>& page, qsizetype i, const QList<Word>& import, qsizetype j)
{
    const qsizetype length = std::min({Anchor, page.size() - i, import.size() - j});
    if (length <= 0)
        return false;
    for (qsizetype k = 0; k < length; ++k)
        if (page.at(i + k).text != import.at(j + k).text)
            return false;
    return true;
}

QString joined(const QList<Word>& words, qsizetype from, qsizetype to)
{
    QStringList out;
    for (qsizetype k = from; k < to; ++k)
        out << words.at(k).text;
    return out.join(QLatin1Char(' '));
}

} // namespace

Result compare(const QString& pdfPath, qint64 startingPage)
{
    Result result;
    const poppler::Output pdftotext = poppler::output(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"),
         QString::number(std::max<qint64>(startingPage, 1)), pdfPath, QStringLiteral("-")},
        120000);
    if (!pdftotext.ok()) {
        result.error = QStringLiteral("pdftotext did not read the file");
        return result;
    }
    const QString& layout = pdftotext.text;

    PDFParsedScript operation(pdfPath, startingPage, QString());
    const pdftest::ImportRun run = pdftest::runImport(operation);
    if (run.events.isEmpty() || !run.events.last().startsWith(QLatin1String("finish:"))) {
        result.error = QStringLiteral("the import did not finish");
        return result;
    }
    result.code = run.events.last().mid(7).toLongLong();
    result.ran = true;

    QList<Word> import;
    QSet<QString> sceneNumbers;
    QSet<QString> acts;
    for (const auto& scene : operation.scenes()) {
        sceneNumbers.insert(scene->sceneNumber);
        if (!scene->act.isEmpty())
            acts.insert(wordsOf(scene->act).join(QLatin1Char(' ')));
    }
    const QList<Word> page = pageWords(layout, sceneNumbers);
    const auto& parts = operation.scriptParts();
    result.parts = parts.size();
    for (qsizetype p = 0; p < parts.size(); ++p) {
        const auto& part = parts.at(p);
        QString text = part->scriptText;
        if (part->partType == 3 || part->partType == 5)
            text = part->character + QLatin1Char(' ') + text;
        for (const QString& word : wordsOf(text))
            import.append({word, 0, p});
    }
    QStringList endOfAct;
    for (const char* key :
         {"ENDACT", "ENDOFACT", "ENDOFEPISODE", "ENDEPISODE", "ENDOFTEASER", "ENDOFSHOW", "ENDTEASE"})
        endOfAct << LocalizedStrings::text(key);

    // A difference the import makes on purpose: a title block before the first part, an act title
    // or an end-of-act line standing alone in the page text.
    const auto onPurpose = [&](qsizetype i, qsizetype a, qsizetype j, qsizetype b) {
        if (b > j)
            return false;
        if (j == 0)
            return true;
        const QString text = joined(page, i, a);
        if (acts.contains(text))
            return true;
        return std::any_of(endOfAct.cbegin(), endOfAct.cend(),
                           [&text](const QString& word) { return !word.isEmpty() && text.startsWith(word); });
    };
    const auto add = [&](qsizetype i, qsizetype a, qsizetype j, qsizetype b) {
        if ((a == i && b == j) || onPurpose(i, a, j, b))
            return;
        Difference difference;
        difference.pageOnly = joined(page, i, a);
        difference.importOnly = joined(import, j, b);
        difference.line = i < page.size() ? page.at(i).line : (page.isEmpty() ? 0 : page.last().line);
        difference.part = j < import.size() ? import.at(j).part : (j > 0 ? import.at(j - 1).part : -1);
        result.differences.append(difference);
    };

    qsizetype i = 0;
    qsizetype j = 0;
    while (i < page.size() && j < import.size()) {
        if (page.at(i).text == import.at(j).text) {
            ++i;
            ++j;
            continue;
        }
        // The nearest place where the two agree again, by the fewest words left out on both sides.
        qsizetype skipPage = -1;
        qsizetype skipImport = -1;
        for (qsizetype sum = 1; sum <= 2 * Reach && skipPage < 0; ++sum) {
            for (qsizetype a = std::max<qsizetype>(0, sum - Reach); a <= std::min(sum, Reach); ++a) {
                const qsizetype b = sum - a;
                if (i + a < page.size() && j + b < import.size() && alike(page, i + a, import, j + b)) {
                    skipPage = a;
                    skipImport = b;
                    break;
                }
            }
        }
        if (skipPage < 0)
            break;
        add(i, i + skipPage, j, j + skipImport);
        i += skipPage;
        j += skipImport;
    }
    add(i, page.size(), j, import.size());
    return result;
}

QString describe(const Difference& difference)
{
    return QStringLiteral("page text line %1, part %2: page only [%3], import only [%4]")
        .arg(difference.line)
        .arg(difference.part)
        .arg(difference.pageOnly, difference.importOnly);
}

} // namespace importoracle
