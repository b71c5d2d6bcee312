#pragma once

#include <QString>
#include <QWidget>

#include "flow/toolkit/AssessmentState.h"

class QCloseEvent;
class QLabel;
class QMouseEvent;
class QPushButton;

// The results screen: each arm's OCRA score with the recommendation for its risk area, and the
// way on to saving, back to the checklist, or out of the program.
class OCRAResult final : public QWidget {
    Q_OBJECT

public:
    explicit OCRAResult(AssessmentState& state, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(OCRAResult)

    // Label2, Label3, Label9 and Label8, in that order.
    void setResultCaptions(const QString& leftScore, const QString& rightScore,
                           const QString& leftText, const QString& rightText);
    // The two scores as shown, Label2 and Label3, for the report.
    QString leftScoreCaption() const;
    QString rightScoreCaption() const;

signals:
    // Sent after the four result captions have been copied into the summary.
    void saveClicked();
    // The Print Report button: the report's preview is the business of whoever listens.
    void printReportClicked();
    void backClicked();
    void exitClicked();
    void closedByFrame();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Reaches the screen only over its bare surface: its controls keep their moves to themselves.
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void copyCaptionsToSummary();

    AssessmentState& m_state;
    QLabel* m_leftScore;
    QLabel* m_leftText;
    QLabel* m_rightScore;
    QLabel* m_rightText;
};
