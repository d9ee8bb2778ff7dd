/*
 * Shows a list of camera rolls as a flat table with a configurable set of columns, and supplies
 * the combo box editor for film stock cells. Rows are a copy of the list a source function
 * returns, taken at construction and at each reload, so changes to the original list stay
 * invisible until then. Edits are not applied here: setData passes them to a handler and signals a
 * change only if the handler accepts. The delegate sends its text through that same path.
 */
#include "editors/CameraRollTableModel.h"

#include "Shared_Classes/Database_Classes/CameraRoll.h"
#include "Shared_Classes/Picklist_Classes/FilmStockType.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "ui/EditorTexts.h"

#include <QComboBox>

namespace
{

// Maps the column identifiers to their titles; an unknown identifier gets an empty one.
QString header(const QString& column)
{
    if (column == QLatin1String("rollNumber"))
        return QStringLiteral("Roll");
    if (column == QLatin1String("cameraType"))
        return QStringLiteral("Camera");
    if (column == QLatin1String("stock"))
        return QStringLiteral("Stock");
    if (column == QLatin1String("processing"))
        return QStringLiteral("Processing");
    return {};
}

} // namespace

CameraRollTableModel::CameraRollTableModel(Production* production, QStringList columns, Source source,
                                           QObject* parent)
    : QAbstractTableModel(parent), m_production(production), m_columns(std::move(columns)),
      m_source(std::move(source))
{
    // The source is called right here, so whatever it reads has to be ready before the model is
    // made.
    reload();
}

// The reset makes attached views discard their indexes and selection, so callers look up rows
// again afterwards.
void CameraRollTableModel::reload()
{
    beginResetModel();
    m_rolls = m_source ? m_source() : QList<std::shared_ptr<CameraRoll>>();
    endResetModel();
}

// Dropping the source as well as the rows frees what its lambda captured and keeps a later
// reload() empty instead of calling into a closed window.
void CameraRollTableModel::detach()
{
    beginResetModel();
    m_rolls.clear();
    m_source = nullptr;
    endResetModel();
}

// Out-of-range rows give null, so callers can test the roll instead of the row.
std::shared_ptr<CameraRoll> CameraRollTableModel::rollAt(int row) const
{
    return row >= 0 && row < m_rolls.size() ? m_rolls.at(row) : nullptr;
}

int CameraRollTableModel::rowCount(const QModelIndex& parent) const
{
    // Rows of a table have no children, so a valid parent reports none.
    return parent.isValid() ? 0 : static_cast<int>(m_rolls.size());
}

int CameraRollTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

// Texts are worked out from the roll at each request and not stored, so after an edit a
// dataChanged signal is enough to show the new value.
QString CameraRollTableModel::cellText(const CameraRoll& roll, const QString& column) const
{
    const PickLists* lists = m_production ? m_production->pickLists() : nullptr;
    if (column == QLatin1String("rollNumber"))
        return editors::text(roll.rollNumber());
    if (column == QLatin1String("cameraType"))
        return lists ? lists->cameraTypeDescriptionForCameraType(roll.cameraTypeID()) : QString();
    // A film stock ID of 0 means that no stock is set and shows as an empty cell.
    if (column == QLatin1String("stock"))
        return lists && roll.filmStockID() != 0 ? lists->filmStockDescriptionForID(roll.filmStockID())
                                                : QString();
    if (column == QLatin1String("processing"))
        return editors::text(roll.processingNotes());
    return {};
}

QVariant CameraRollTableModel::data(const QModelIndex& index, int role) const
{
    // checkIndex also tests row and column against the current size, which the unguarded at()
    // calls below depend on.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return cellText(*m_rolls.at(index.row()), m_columns.at(index.column()));
}

bool CameraRollTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole || !m_edit)
        return false;
    const QString column = m_columns.at(index.column());
    // The handler runs only for editable columns and does the storing itself; when it returns
    // false, no change is signalled.
    if (!m_editable.contains(column) || !m_edit(m_rolls.at(index.row()), column, value.toString()))
        return false;
    // The signal covers the whole row, from the first column to the last, not just the edited
    // cell.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

Qt::ItemFlags CameraRollTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Validity is tested first because an invalid index has column -1, which at() must not
    // receive.
    if (index.isValid() && m_editable.contains(m_columns.at(index.column())))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant CameraRollTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers, other roles and sections out of range go to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return header(m_columns.at(section));
}

// ---- the stock editor ----

FilmStockDelegate::FilmStockDelegate(Production* production, QObject* parent)
    : QStyledItemDelegate(parent), m_production(production)
{
}

QWidget* FilmStockDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex&) const
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    // Return would otherwise add the typed text to the list as if it were a stock.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Without a completer the typed text stays as entered and is not completed to a listed stock.
    combo->setCompleter(nullptr);
    if (const PickLists* lists = m_production ? m_production->pickLists() : nullptr)
        combo->addItems(editors::descriptions(lists->filmStockTypes()));
    return combo;
}

void FilmStockDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return;
    const QString shown = index.data(Qt::EditRole).toString();
    // The edit text is set last because choosing an index replaces it. This way a description that
    // is not in the list still appears in the editor.
    combo->setCurrentIndex(editors::exactIndex(combo, shown));
    combo->setEditText(shown);
}

void FilmStockDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const
{
    // The text goes on as a description; the edit handler turns it into a stock or refuses it, in
    // which case the cell keeps its old value.
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        model->setData(index, combo->currentText(), Qt::EditRole);
}
