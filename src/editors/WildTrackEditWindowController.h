#pragma once

#include "editors/ClipEditDialog.h"

#include <memory>

namespace Ui
{
class WildTrackEditWindowController;
}

// The editor of one logged wild-track clip: the clip editor's lean twin, with the shot's shoot day
// and description and the clip's own fields, and no camera, setting or camera roll. Runs are
// counted per take. Opened with the row and the caller's list of rows, run modally through
// ModalDialog::run.
class WildTrackEditWindowController : public ClipEditDialog
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "WildTrackEditWindowController";

    WildTrackEditWindowController(Production* production, std::shared_ptr<CompleteClip> completeClip,
                                  QList<std::shared_ptr<CompleteClip>> allClips, QWidget* parent = nullptr);
    ~WildTrackEditWindowController() override;

    void controlTextDidEndEditing(QLineEdit* field) override;

private:
    std::unique_ptr<Ui::WildTrackEditWindowController> m_ui;
};
