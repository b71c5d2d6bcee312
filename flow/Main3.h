#pragma once

#include <QRect>
#include <QWidget>
#include <array>
#include <span>
#include <vector>

#include "flow/toolkit/Screen.h"
#include "scoring/TaskChecklist.h"

class NumberBox;
class PictureBox;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class Spinner;
class TabControl;

// The checklist screen: one task's OCRA checklist for both arms on six pages, the task label,
// and the buttons that hand the task on, attach pictures, play a video and end the program.
// It only shows and reads its controls; what the buttons do is wired by the coordinator.
class Main3 final : public toolkit::Screen {
    Q_OBJECT

public:
    // Builds the screen and fills its four lists.
    explicit Main3(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(Main3)

    // Every input of both sides as it stands now.
    scoring::TaskChecklist readTask() const;
    // Puts every input back to its start content, ready for the next task; the page on view,
    // the lists' items and the task picture stay.
    void resetEntries();
    void setTaskLabel(const QString& caption);
    void setNextTaskVisible(bool visible);
    void setViewResultsVisible(bool visible);
    // Picture1, where the task picture is drawn; hidden until a picture is loaded.
    PictureBox& taskPictureArea();
    TabControl& tabControl();

signals:
    void nextTaskClicked();
    void viewResultsClicked();
    void loadPictureClicked();
    void playVideoClicked();
    void loadExtraPicturesClicked();
    void viewExtraPicturesClicked();
    void exitClicked();

private:
    void buildButtons();
    void buildRepetitivePage(QWidget* page, bool right);
    void buildShoulderElbowPage(QWidget* page, bool right);
    void buildWristGripPage(QWidget* page, bool right);
    void connectSpinners();
    void fillLists();
    using Triple = std::array<int, 3>;
    // A "1/3, 2/3, 3/3 of cycle time" group in a borderless frame, its buttons top to bottom,
    // stored at the given indexes of their array.
    void makeFractionGroup(QWidget* page, int frameNumber, QRect frameTwips, const char* array,
                           std::span<QRadioButton*> store, Triple indexes, int buttonLeft,
                           Triple tops);
    QButtonGroup* newGroup();

    TabControl* m_tabs = nullptr;
    QLabel* m_taskLabel = nullptr;
    QPushButton* m_nextTask = nullptr;
    QPushButton* m_viewResults = nullptr;
    PictureBox* m_picture = nullptr;

    // Indexed by the number in the control's name; entry 0 unused where names start at 1.
    std::array<NumberBox*, 7> m_text{};
    std::array<Spinner*, 7> m_scroll{};
    std::array<QComboBox*, 5> m_combo{};
    std::array<QCheckBox*, 15> m_check{};
    std::array<QRadioButton*, 6> m_option1{};
    std::array<QRadioButton*, 6> m_option2{};
    std::array<QRadioButton*, 12> m_option3{};
    std::array<QRadioButton*, 22> m_option{};  // Option4 to Option21
    std::vector<QButtonGroup*> m_groups;
};
