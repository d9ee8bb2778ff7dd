#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>

class CharacterInScene;

// The characters of a scene as the scene window's characters tab lists them: number, name and how
// the character is in the scene. The rows are the window's held list, read when it changes; the
// in-scene type is the one editable column, whose edit goes to the window's rule.
class SceneCharactersModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { CharacterNumber, CharacterName, InSceneType, ColumnCount };
    // The text shown for a type; the edit of a row's type, with the text typed or chosen.
    using TypeText = std::function<QString(qint64 characterInSceneTypeID)>;
    using Retype = std::function<void(int row, const QString& text)>;

    SceneCharactersModel(const QList<std::shared_ptr<CharacterInScene>>* rows, TypeText typeText,
                         Retype retype, QObject* parent = nullptr);

    // The list changed: the view reads it again.
    void reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    const QList<std::shared_ptr<CharacterInScene>>* m_rows;
    TypeText m_typeText;
    Retype m_retype;
};

// The in-scene type cell's editor: a combo box offering the three labels, in which any other text
// may be typed.
class InSceneTypeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    InSceneTypeDelegate(QStringList labels, QObject* parent = nullptr);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QStringList m_labels;
};
