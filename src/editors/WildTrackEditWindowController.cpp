/*
 * Edits one clip by way of the shared clip dialog and adds the handling of the shot's description.
 * The constructor fills the fields, and a finished edit arrives in controlTextDidEndEditing, which
 * keeps the description and passes other fields to the base class.
 */
#include "editors/WildTrackEditWindowController.h"

#include "Shared_Classes/Database_Classes/Shot.h"
#include "queries/CompleteClip.h"
#include "ui/EditJournal.h"
#include "ui/EditorTexts.h"
#include "ui_WildTrackEditWindowController.h"

WildTrackEditWindowController::WildTrackEditWindowController(Production* production,
                                                             std::shared_ptr<CompleteClip> row,
                                                             QList<std::shared_ptr<CompleteClip>> rows,
                                                             QWidget* parent)
    : ClipEditDialog(production, std::move(row), std::move(rows), parent),
      m_ui(std::make_unique<Ui::WildTrackEditWindowController>())
{
    m_ui->setupUi(this);
    setObjectName(QString::fromLatin1(WindowNibName));
    connectControls();
    // Stays raised until the fields hold their first values and the focus is set.
    m_skipIt = true;
    fillClipControls(false);
    if (completeClip() && completeClip()->shot())
        m_ui->tfDescription->setText(editors::text(completeClip()->shot()->description()));
    setFocus();
    m_skipIt = false;
}

WildTrackEditWindowController::~WildTrackEditWindowController() = default;

void WildTrackEditWindowController::controlTextDidEndEditing(QLineEdit* field)
{
    // The description belongs to the shot, not to the clip, so it is written here.
    if (field != m_ui->tfDescription) {
        ClipEditDialog::controlTextDidEndEditing(field);
        return;
    }
    const auto& shot = completeClip() ? completeClip()->shot() : nullptr;
    // A row without a clip or a shot has nowhere to store the text, so the edit is dropped.
    if (!shot)
        return;
    const QString description = field->text();
    write([&] {
        journal().keep(shot);
        shot->setDescription(description);
        shot->save();
    });
}
