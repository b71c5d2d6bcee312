#pragma once

#include <QString>
#include <cstdint>

#include "scoring/Scoring.h"

// Everything the program keeps from one event to the next, for one assessment. Exactly one
// instance exists per run; it is created before the first screen and never reset or copied.
struct AssessmentState {
    AssessmentState() = default;
    AssessmentState(const AssessmentState&) = delete;
    AssessmentState& operator=(const AssessmentState&) = delete;

    std::int16_t CautionAccepted = 0;
    QString PicturePath;
    scoring::Value EmployeeName;
    scoring::Value EmployeeId;
    scoring::Value EmployeeLocation;
    std::int16_t ExtraPictureCount = 0;
    std::int16_t TaskCount = 0;
    std::int16_t CurrentTask = 0;

    // Task logs, factor tables, per-task tables, counters, region scores and running sums.
    scoring::ScoringState Scoring;

    scoring::Value LastDriveIndex;
    QString SaveName;
    QString PictureFileName;
    QString TextFilePath;
    QString DatabaseFilePath;
    QString SaveFolder;
    float PictureAspect = 0.0f;
    float FitWidth = 0.0f;
    float FitHeight = 0.0f;

    // Seven label/value pairs written by a save: even entries labels, odd entries values.
    scoring::Table<14> ResultSummary;
};
