#pragma once

// Answers every save dialog with one path, as a user who always picks it.

#include "schedule/export/ScheduleExport.h"

#include <QString>
#include <optional>

class FixedChooser : public ScheduleSaveChooser {
public:
    explicit FixedChooser(QString path)
        : m_path(std::move(path))
    {
    }
    std::optional<QString> chooseSavePath(const QString&, const QString&) override { return m_path; }

private:
    QString m_path;
};
