#pragma once

#include "editors/ListWindow.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class DocumentDelegate;
class Participant;
class Production;
class QPushButton;
class QTableView;

namespace Ui
{
class ParticipantsWindowController;
}

// The production's participants, the people who receive its reports and notices: name, type,
// title, phones, e-mail address and the eighteen e-mail choices as check boxes, in name order. The
// list is written to and read from a participant list file; a read adds the names not there yet.
// Every edit is saved at once. One window per document.
class ParticipantsWindowController : public ListWindowController
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "ParticipantsWindowController";
    // The type column's combo box.
    static constexpr int TypeComboTag = 100;

    ParticipantsWindowController(const QString& windowNibName, DocumentDelegate* documentDelegate,
                                 Production* production);
    ~ParticipantsWindowController() override;

    static const QStringList& columns();
    const QList<std::shared_ptr<Participant>>& participants() const { return m_participants; }
    QTableView* lstParticipants() const;
    QPushButton* cmdAdd() const;
    QPushButton* cmdDelete() const;
    QPushButton* cmdImport() const;
    QPushButton* cmdExport() const;
    QPushButton* cmdDone() const;

    void configureButtons();
    void addParticipant();
    void deleteParticipant();
    void importParticipants();
    void exportParticipants();
    QString objectValue(int row, const QString& column) const;
    void setObjectValue(int row, const QString& column, const QVariant& value);
    // The items of a combo box cell by its tag: the participant types' descriptions for the type
    // column, none for any other.
    QStringList comboItems(int tag) const;

private:
    void sortByName();

    std::unique_ptr<Ui::ParticipantsWindowController> m_ui;
    QList<std::shared_ptr<Participant>> m_participants;
};
