#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class Production;
class QAbstractTableModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class Scene;
class SceneCredited;
class ShootDay;

namespace Ui
{
class SceneCreditWindowController;
}

// The modal crediting of one scene to shoot days: the scripted eighths and time, the credit
// history (a row per credit, green on the one that completed the scene), the total to date, what
// remains (or, once the scene is complete, the difference from the script) and the new credit,
// prefilled with what remains on the default day (the last day without one).
//
// Each add, delete and change of the completed mark is one transaction. The scene's credited
// eighths and running time follow every add and delete and are saved. The credits are held from
// opening until the dialog closes.
class SceneCreditWindowController : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "SceneCreditWindowController";

    SceneCreditWindowController(Production* production, const std::shared_ptr<Scene>& scene,
                                const std::shared_ptr<ShootDay>& defaultShootDay, QWidget* parent = nullptr);
    ~SceneCreditWindowController() override;

    const QList<std::shared_ptr<SceneCredited>>& sceneCredits() const { return m_credits; }
    QTableView* lstCreditHistory() const;
    QComboBox* cmbShootDay() const;
    QLineEdit* tfEighths() const;
    QLineEdit* tfSeconds() const;
    QLineEdit* tfMinutes() const;
    QLineEdit* tfSecs() const;
    QLabel* lblRemaining() const;
    QLabel* lblRemainingEighths() const;
    QLabel* lblRemainingPages() const;
    QLabel* lblRemainingSeconds() const;
    QLabel* lblRemainingMin() const;
    QLabel* lblRemainingSec() const;
    QLabel* lblTotalSeconds() const;

    void refreshView();
    void addCredit();
    void deleteCreditHistory();
    // The completed mark of a credit switched on or off.
    void setFullyCredited(int row, bool on);
    void done(int result) override;
    // Commits one of the new-credit fields.
    void controlTextDidEndEditing(QLineEdit* field);

private:
    void configureButtons();
    void updateScene();
    // The new credit's eighths and seconds as the fields hold them: whole numbers from 0, an
    // empty field 0; none for a text out of range.
    std::optional<qint64> newCreditEighths() const;
    std::optional<qint64> newCreditSeconds() const;
    // Tells what the field takes, shows the last value it took again and gives it the focus back.
    void refuseNewCredit(QLineEdit* field, const QString& message);

    std::unique_ptr<Ui::SceneCreditWindowController> m_ui;
    Production* m_production = nullptr;
    std::shared_ptr<Scene> m_scene;
    std::shared_ptr<ShootDay> m_defaultShootDay;
    QList<std::shared_ptr<SceneCredited>> m_credits;
    QAbstractTableModel* m_model = nullptr;
    qint64 m_totalSeconds = 0;
    qint64 m_remainingEighths = 0;
    // What the eighths and seconds fields last held that they take.
    QString m_acceptedEighths;
    QString m_acceptedSeconds;
    bool m_ending = false;
    bool m_released = false;
};
