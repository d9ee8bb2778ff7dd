#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextEdit>

#include <functional>
#include <memory>

class Production;
class QEvent;
class QWidget;
class ShotWindowHost;

// The shot window's fields that commit when editing ends: the slate (renaming the shot's slate and
// renumbering its takes), the take number, the scene number through which scenes join the shot, the
// wild-track description, the take notes (on focus-out) and the shot type. It works on the outlets it finds
// by object name under the window it is handed; while the window fills its own fields (the host's skipIt)
// every commit but the take notes is ignored.
//
// A refused entry puts the stored value back and gives the field the focus again after the current
// event. The writes of one commit run in one savepoint; on a file that may not be written the
// fields show the stored values and nothing is written.
class ShotWindowFields : public QObject
{
    Q_OBJECT

public:
    // The most steps a proposal of a free slate takes.
    static constexpr int MaxSlateProposalSteps = 10000;

    ShotWindowFields(Production* production, ShotWindowHost* host, QWidget* outlets,
                     QObject* parent = nullptr);

    QLineEdit* tfSHSlates() const { return m_tfSHSlates; }
    QLineEdit* tfSHSceneNumber() const { return m_tfSHSceneNumber; }
    QLineEdit* tfWildTrackDescription() const { return m_tfWildTrackDescription; }
    QTextEdit* tvSHTakeComments() const { return m_tvSHTakeComments; }
    QComboBox* cmbShotType() const { return m_cmbShotType; }

    void slateDidEndEditing();
    void sceneNumberDidEndEditing();
    void wildTrackDescriptionDidEndEditing();
    // The current take takes the number typed: a whole number from 1 that no other take of the
    // shot has. Anything else is refused with a message and the take's number shown again.
    void takeNumberDidEndEditing();
    void takeNotesDidEndEditing();
    void shotTypeDidChange(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool readOnly() const;
    // Gives the field the focus on the next turn of the event loop.
    static void refocus(QWidget* field);
    QString proposeFreeSlate();
    void writeSlate(const QString& slate, bool continueNumbering);
    // Changes the record and saves it, in one savepoint; nothing on a file that may not be written.
    template <class R, class Change> void writeOne(const std::shared_ptr<R>& record, Change change);

    Production* m_production = nullptr;
    ShotWindowHost* m_host = nullptr;
    QPointer<QWidget> m_outlets;
    QPointer<QLineEdit> m_tfSHSlates;
    QPointer<QLineEdit> m_tfSHSceneNumber;
    QPointer<QLineEdit> m_tfWildTrackDescription;
    QPointer<QLineEdit> m_tfSHTake;
    QPointer<QTextEdit> m_tvSHTakeComments;
    QPointer<QComboBox> m_cmbShotType;
    // Set while a commit runs: an alert taking the focus must not commit the field again.
    bool m_committing = false;
};
