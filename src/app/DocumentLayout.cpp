// The production window's layout: the divider between the scene lists and the statistics, the
// frozen scene-number column beside the data columns, the keyboard's way out of the tables, and
// the window's frame kept per file.
#include "app/Document.h"
#include "platform/core/UserDefaults.h"
#include "ui/DualTableViewScrollView.h"
#include "ui/SceneListModel.h"
#include "ui_Document.h"

#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSplitter>

#include <algorithm>

namespace
{

// The widest value a statistic field is made for from the start: thousands of scenes or eighths,
// pages with eighths, times of hundreds of hours.
const QString widestStatistic = QStringLiteral("-000:00:00");
// Above and below a statistic's line of text: the frame and the field's own margins.
constexpr int statisticVerticalPadding = 6;
// Beside a column's widest text: the cell's margins and, in the header, the sort indicator.
constexpr int columnPadding = 18;

// The widest value a scene-list column is made for, beside its title: the short columns take no
// more room than their values need, so the page columns stand in sight beside the scene's place.
// A place or a slug longer than its column wraps.
const QHash<QString, QString>& widestValues()
{
    static const QHash<QString, QString> values = {
        {QStringLiteral("revisionDescription"), QStringLiteral("GOLDENROD")},
        {QStringLiteral("intExtDescription"), QStringLiteral("INT/EXT")},
        {QStringLiteral("locationTitle"), QStringLiteral("MOTEL PARKING")},
        {QStringLiteral("extension"), QStringLiteral("CONTINUOUS")},
        {QStringLiteral("act"), QStringLiteral("00")},
        {QStringLiteral("scriptDay"), QStringLiteral("000")},
        {QStringLiteral("scriptedEighths"), QStringLiteral("0000")},
        {QStringLiteral("scriptedPages"), QStringLiteral("000 0/8")},
        {QStringLiteral("eighthsCredited"), QStringLiteral("0000")},
        {QStringLiteral("pagesCredited"), QStringLiteral("000 0/8")},
        {QStringLiteral("shootDayCredited"), QStringLiteral("00/00/0000")},
        {QStringLiteral("estimatedMinSec"), QStringLiteral("000:00")},
        {QStringLiteral("actualMinSec"), QStringLiteral("000:00")},
        {QStringLiteral("variance"), QStringLiteral("-000:00")},
    };
    return values;
}

} // namespace

void Document::setUpLayout()
{
    // Tab leaves a table for the next control instead of walking its cells.
    for (QTableView* table : {static_cast<QTableView*>(m_ui->lstScenesCurrent),
                              static_cast<QTableView*>(m_ui->lstScenesCurrentScenes), m_ui->lstScenesPrevious,
                              m_ui->lstScenesWishList})
        table->setTabKeyNavigation(false);

    // The frozen scene-number column keeps its width; the data columns take the rest of the room.
    // The wide table's scrollbar scrolls both, so the narrow one shows none.
    DualTableViewScrollView* frozen = m_ui->lstScenesCurrentScenes;
    frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen->horizontalHeader()->setStretchLastSection(false);
    const int numberColumn = SceneListModel::columnOf(QStringLiteral("sceneNumber"));
    const int columnWidth = frozen->fontMetrics().horizontalAdvance(QStringLiteral("0000AA")) + 24;
    frozen->horizontalHeader()->resizeSection(numberColumn, columnWidth);
    frozen->setFixedWidth(columnWidth + 2 * frozen->frameWidth());
    frozen->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_ui->lstScenesCurrent->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_ui->lstScenesCurrent->horizontalHeader()->setStretchLastSection(true);
    for (QTableView* table : {static_cast<QTableView*>(m_ui->lstScenesCurrent), m_ui->lstScenesPrevious,
                              m_ui->lstScenesWishList}) {
        QHeaderView* header = table->horizontalHeader();
        const QFontMetrics values = table->fontMetrics();
        const QFontMetrics titles = header->fontMetrics();
        for (int column = 0; column < SceneListModel::columnIdentifiers().size(); ++column) {
            const QString& identifier = SceneListModel::columnIdentifiers().at(column);
            if (column == numberColumn || identifier == QLatin1String("slug"))
                continue;
            const QString title =
                table->model() ? table->model()->headerData(column, Qt::Horizontal).toString() : QString();
            const int width = std::max(titles.horizontalAdvance(title),
                                       values.horizontalAdvance(widestValues().value(identifier)));
            header->resizeSection(column, width + columnPadding);
        }
    }
    // The wide table's horizontal scrollbar takes room at its foot: the narrow one shows one too
    // while it does, so the last rows of both stay side by side.
    connect(m_ui->lstScenesCurrent->horizontalScrollBar(), &QScrollBar::rangeChanged, frozen,
            [frozen](int minimum, int maximum) {
                frozen->setHorizontalScrollBarPolicy(maximum > minimum ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAlwaysOff);
            });

    // Each statistic shows its whole value, whatever the window's size; the lists take the room
    // the window gains. The fields stand close, one line of text high, so the fourteen of them
    // leave the window's minimum low enough for a small screen at a large scale factor.
    for (QLineEdit* field : statisticFields()) {
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(widestStatistic) + StatisticFieldPadding);
        field->setFixedHeight(
            std::min(field->sizeHint().height(), field->fontMetrics().height() + statisticVerticalPadding));
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    // The divider between the lists and the statistics: the lists take what the window gains,
    // and the divider's place is kept for the next window.
    QSplitter* splitter = m_ui->splitScenesStatistics;
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    const QByteArray state = UserDefaults::value(QString::fromLatin1(SplitterStateKey)).toByteArray();
    if (!state.isEmpty())
        splitter->restoreState(state);
    connect(splitter, &QSplitter::splitterMoved, this, [splitter] {
        UserDefaults::setValue(QString::fromLatin1(SplitterStateKey), splitter->saveState());
    });
}

void Document::restoreWindowFrame()
{
    QWidget* production = window();
    if (!production || m_thisFileName.isEmpty())
        return;
    const QVariantMap frames = UserDefaults::value(QString::fromLatin1(WindowFramesKey)).toMap();
    const QByteArray frame = frames.value(QFileInfo(m_thisFileName).absoluteFilePath()).toByteArray();
    if (!frame.isEmpty())
        production->restoreGeometry(frame);
}

void Document::saveWindowFrame() const
{
    const QWidget* production = window();
    if (!production || m_thisFileName.isEmpty())
        return;
    QVariantMap frames = UserDefaults::value(QString::fromLatin1(WindowFramesKey)).toMap();
    // The frames of files that are gone are let go.
    for (auto frame = frames.begin(); frame != frames.end();)
        frame = QFileInfo::exists(frame.key()) ? std::next(frame) : frames.erase(frame);
    frames.insert(QFileInfo(m_thisFileName).absoluteFilePath(), production->saveGeometry());
    UserDefaults::setValue(QString::fromLatin1(WindowFramesKey), frames);
}
