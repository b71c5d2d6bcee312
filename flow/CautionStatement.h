#pragma once

#include <QWidget>

class QCloseEvent;
class QLabel;
class QPushButton;

// The startup screen: the cautionary note the assessor accepts before an assessment, and again
// before the results are shown.
class CautionStatement final : public QWidget {
    Q_OBJECT

public:
    explicit CautionStatement(QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(CautionStatement)

signals:
    void acceptClicked();
    void exitClicked();
    // The window frame's close control; the screen stays, the coordinator decides.
    void closedByFrame();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_heading;
    QLabel* m_purposeNote;
    QLabel* m_judgementNote;
    QPushButton* m_accept;
    QPushButton* m_exit;
};
