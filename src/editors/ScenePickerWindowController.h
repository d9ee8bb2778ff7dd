#pragma once

#include <QDialog>
#include <QList>

#include <memory>

class QPushButton;
class QTableWidget;
class Scene;

namespace Ui
{
class ScenePickerWindowController;
}

// The modal picker of one scene among those handed in (number and heading a row, read once when
// it opens): Select or a double click ends the run with the scene's key; Cancel, Escape and the
// close box end it with 0. Select is enabled exactly while a row is selected. The picker holds no
// count of its scenes: the caller holds them while it runs.
class ScenePickerWindowController : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "ScenePickerWindowController";

    explicit ScenePickerWindowController(const QList<std::shared_ptr<Scene>>& scenes,
                                         QWidget* parent = nullptr);
    ~ScenePickerWindowController() override;

    QTableWidget* lstScenes() const;
    QPushButton* cmdSelect() const;
    QPushButton* cmdCancel() const;

    void selectScene();
    void cancel();

private:
    std::unique_ptr<Ui::ScenePickerWindowController> m_ui;
    QList<std::shared_ptr<Scene>> m_scenes;
};
