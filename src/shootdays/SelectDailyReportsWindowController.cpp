/*
 * Lets the user tick which daily reports to make and whether they go to a folder or out by e-mail.
 * A single table, Choices, ties each box and label to one production flag, and the constructor,
 * proceed() and flagsOf() walk it by index, so its order is the flag order throughout. The
 * constructor ticks the boxes from the flags; proceed() writes them back, saves unless the file is
 * read-only, and ends the run with the button's tag. runModal() turns that tag into its result and
 * puts the dialog back on screen for the work that follows.
 */
#include "shootdays/SelectDailyReportsWindowController.h"

#include "Shared_Classes/Database_Classes/Participant.h"
#include "platform/widgets/ModalDialog.h"
#include "platform/widgets/OnScreen.h"
#include "store/Production.h"
#include "ui_SelectDailyReportsWindowController.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace
{

// One item of the dialog: its box, its label and the production flag they stand for.
struct ReportChoice {
    // These are the object names used in the form. They are looked up with findChild() at run
    // time, so a widget renamed in the form still compiles but comes back as a null pointer.
    const char* checkBox;
    const char* label;
    // Pointers to the flag's getter and setter let the loops below handle every item alike, with
    // no branch per report.
    qint64 (Production::*get)() const;
    void (Production::*set)(qint64);
};

// The position in this table is the item's index in checkBoxes(), labels() and flagsOf(), so
// reordering rows changes what each index means to callers. The array size is ItemCount: an extra
// row does not compile, but a missing one leaves null names and null member pointers at the end,
// so change both together.
constexpr ReportChoice Choices[SelectDailyReportsWindowController::ItemCount] = {
    {"chkLunch", "lblLunch", &Production::drLunchReport, &Production::setDrLunchReport},
    {"chkProgress", "lblProgress", &Production::drProgressReport, &Production::setDrProgressReport},
    {"chkEditorLogOrderShot", "lblEditorLogOrderShot", &Production::drEditorLogOrderShot,
     &Production::setDrEditorLogOrderShot},
    {"chkEditorLogCameraRoll", "lblEditorLogCameraRoll", &Production::drEditorLogCameraRoll,
     &Production::setDrEditorLogCameraRoll},
    {"chkEditorLogRedOrderShot", "lblEditorLogRedOrderShot", &Production::drEditorLogRedOrderShot,
     &Production::setDrEditorLogRedOrderShot},
    {"chkEditorLogRedCameraRoll", "lblEditorLogRedCameraRoll", &Production::drEditorLogRedCameraRoll,
     &Production::setDrEditorLogRedCameraRoll},
    {"chkEditorLogXML", "lblEditorLogXML", &Production::drEditorLogXML, &Production::setDrEditorLogXML},
    {"chkEditorLogToSIMZuraduviFile", "lblEditorLogToSIMZuraduviFile", &Production::drSIMZuraduvi,
     &Production::setDrSIMZuraduvi},
    {"chkEditorsReport", "lblEditorsReport", &Production::drEditorReport, &Production::setDrEditorReport},
    {"chkTimeCodeOrderShot", "lblTimeCodeOrderShot", &Production::drTimeCodeOrderShot,
     &Production::setDrTimeCodeOrderShot},
    {"chkTimeCodeCameraRoll", "lblTimeCodeCameraRoll", &Production::drTimeCodeCameraRoll,
     &Production::setDrTimeCodeCameraRoll},
    {"chkTimeCodePhotosOrderShot", "lblTimeCodePhotosOrderShot", &Production::drTimeCodePhotosOrderShot,
     &Production::setDrTimeCodePhotosOrderShot},
    {"chkTimeCodePhotosCameraRoll", "lblTimeCodePhotosCameraRoll", &Production::drTimeCodePhotosCameraRoll,
     &Production::setDrTimeCodePhotosCameraRoll},
    {"chkFacingLinedScript", "lblFacingLinedScript", &Production::drFacingLinedScript,
     &Production::setDrFacingLinedScript},
    {"chkPhotoCoverage", "lblPhotoCoverage", &Production::drCoverage, &Production::setDrCoverage},
    {"chkClipBinFile", "lblClipBinFile", &Production::drClipBinFile, &Production::setDrClipBinFile},
    {"chkBackupFile", "lblBackupFile", &Production::drBackupFile, &Production::setDrBackupFile},
    {"chkFacingPages", "lblFacingPages", &Production::drFacingPages, &Production::setDrFacingPages},
    {"chkLinedScript", "lblLinedScript", &Production::drLinedScript, &Production::setDrLinedScript},
};

} // namespace

SelectDailyReportsWindowController::SelectDailyReportsWindowController(Production* production, bool readOnly,
                                                                       QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::SelectDailyReportsWindowController>()),
      m_production(production), m_readOnly(readOnly)
{
    // The widgets exist only after this call; checkBoxes() below finds them among the dialog's
    // children.
    m_ui->setupUi(this);
    setObjectName(QString::fromLatin1(WindowNibName));
    const QList<QCheckBox*> boxes = checkBoxes();
    // Any flag value other than 0 shows as ticked. Without a production the boxes keep the state
    // the form gives them.
    if (m_production)
        for (int i = 0; i < ItemCount; ++i)
            boxes.at(i)->setChecked((m_production->*Choices[i].get)() != 0);

    // Stays false without a production, which leaves the e-mail button disabled.
    bool anyAddress = false;
    if (m_production) {
        QList<std::shared_ptr<Participant>> participants;
        m_production->retainParticipantsAll(participants);
        anyAddress = std::any_of(participants.cbegin(), participants.cend(), [](const auto& participant) {
            return !participant->email().value_or(QString()).isEmpty();
        });
        // The participants were retained only for the address test, so they are given back as soon
        // as it is done.
        m_production->releaseParticipants(participants, false);
    }
    m_ui->cmdToParticipants->setEnabled(anyAddress);
    m_ui->cmdProceed->setDefault(true);
    // The tag travels through done() to runModal(), where 1 means folder and 2 means e-mail.
    connect(m_ui->cmdProceed, &QPushButton::clicked, this, [this] { proceed(1); });
    connect(m_ui->cmdToParticipants, &QPushButton::clicked, this, [this] { proceed(2); });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
}

SelectDailyReportsWindowController::~SelectDailyReportsWindowController() = default;

int SelectDailyReportsWindowController::runModal()
{
    // Closing the dialog by its window button gives neither 1 nor 2, so it falls into the
    // cancelled case below together with Cancel.
    const int result = ModalDialog::run(this);
    if (result != 1 && result != 2)
        return 0;
    // The dialog stays up, modal, while the package uses its labels.
    setWindowModality(Qt::ApplicationModal);
    // done() has hidden the dialog by now, so it has to be shown again before the caller starts
    // its work.
    OnScreen::showBeforeWork(this);
    return result;
}

QList<QCheckBox*> SelectDailyReportsWindowController::checkBoxes() const
{
    QList<QCheckBox*> boxes;
    // A name that is not found still adds a null entry, which keeps the later items at their own
    // index.
    for (const ReportChoice& choice : Choices)
        boxes << checkBox(choice.checkBox);
    return boxes;
}

QList<QLabel*> SelectDailyReportsWindowController::labels() const
{
    QList<QLabel*> found;
    for (const ReportChoice& choice : Choices)
        found << label(choice.label);
    return found;
}

QCheckBox* SelectDailyReportsWindowController::checkBox(const char* objectName) const
{
    return findChild<QCheckBox*>(QString::fromLatin1(objectName));
}

QLabel* SelectDailyReportsWindowController::label(const char* objectName) const
{
    return findChild<QLabel*>(QString::fromLatin1(objectName));
}

QLabel* SelectDailyReportsWindowController::lblTitle() const
{
    return m_ui->lblTitle;
}

QPushButton* SelectDailyReportsWindowController::cmdCancel() const
{
    return m_ui->cmdCancel;
}

QPushButton* SelectDailyReportsWindowController::cmdProceed() const
{
    return m_ui->cmdProceed;
}

QPushButton* SelectDailyReportsWindowController::cmdToParticipants() const
{
    return m_ui->cmdToParticipants;
}

QList<qint64> SelectDailyReportsWindowController::flagsOf(const Production& production)
{
    QList<qint64> flags;
    // Reads the stored flags and not the boxes, so it gives the user's new choice only once
    // proceed() has run.
    for (const ReportChoice& choice : Choices)
        flags << (production.*choice.get)();
    return flags;
}

void SelectDailyReportsWindowController::proceed(int tag)
{
    if (m_production) {
        const QList<QCheckBox*> boxes = checkBoxes();
        // Stores every item, unticked ones as 0, so a flag set by an earlier run is cleared too.
        for (int i = 0; i < ItemCount; ++i)
            (m_production->*Choices[i].set)(boxes.at(i)->isChecked() ? 1 : 0);
        // A failed save is not the package's concern: it reads the flags held in memory.
        if (!m_readOnly)
            m_production->save();
    }
    // The flags are written before the run ends, so whoever gets the tag from runModal() already
    // reads the new choice.
    done(tag);
}

void SelectDailyReportsWindowController::cancel()
{
    done(0);
}
