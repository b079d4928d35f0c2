#pragma once

#include "ai/DelegationTypes.h"
#include "model/Task.h"
#include "ui/AppTheme.h"

#include <QElapsedTimer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

class ClaudeDelegateManager;
class Defaults;
class QLabel;
class QPlainTextEdit;
class QTimer;
class QVariantAnimation;
class QVBoxLayout;

// The panel a task row's AI button opens: hand the task to Claude or
// ChatGPT, watch the output arrive, read, copy, re-run or clear the result.
// It keeps no delegation state: its face follows the manager's status for
// the task, and the provider choice is the shared setting.
class ClaudeDelegatePopover : public QWidget {
    Q_OBJECT
public:
    enum class Face { delegate, working, finished, needsInput, failed };

    ClaudeDelegatePopover(const Task& task, const AppTheme& theme, ClaudeDelegateManager& manager, Defaults& defaults,
        std::function<void()> close, QWidget* parent = nullptr);

    Face face() const { return m_face; }
    // Whether the Delegate face offers ChatGPT.
    bool usesChatGPT() const;
    bool showsProviderChoice() const;
    // "Claude", "ChatGPT" or "AI", from the mode the task ran in.
    QString providerName() const;
    // What a context row reads for a code-review link.
    static QString codeReviewLabel(const QString& url);

private:
    void refresh();
    void build();
    void buildDelegate();
    void buildWorking();
    // Adds what arrived since the last call to the live box, the rest left as laid out.
    void appendLiveOutput(const QString& live);
    void fitLiveBox();
    // `cut`: the service's token cap ended the answer.
    void buildResult(const QString& output, bool needsInput, bool cut);
    void buildFailed(const QString& error);
    void setProvider(const QString& provider);
    void rerun();
    void closeSelf();

    Task m_task;
    AppTheme m_theme;
    ClaudeDelegateManager& m_manager;
    Defaults& m_defaults;
    std::function<void()> m_close;
    Face m_face = Face::delegate;
    bool m_built = false;
    QVBoxLayout* m_column;
    QPlainTextEdit* m_liveOutput = nullptr;
    // How much of the live output the box holds.
    qsizetype m_liveShown = 0;
    bool m_liveBoxFull = false;
    // More output is added at most every few tens of milliseconds: a tool
    // that writes in small pieces does not cost a layout and a paint each.
    QTimer* m_liveTimer = nullptr;
    QElapsedTimer m_sinceLiveAppend;
    QLabel* m_analyzing = nullptr;
};

// The sparkles of a task row's AI button: tint and dot tell the task's
// delegation state; the symbol pulses while a delegation runs.
class ClaudeDelegateButtonIcon : public QWidget {
    Q_OBJECT
public:
    ClaudeDelegateButtonIcon(
        const QUuid& taskID, const AppTheme& theme, ClaudeDelegateManager& manager, QWidget* parent = nullptr);
    // Without a manager: shows `status` as given (setStatus changes it).
    ClaudeDelegateButtonIcon(
        const std::optional<DelegationStatus>& status, const AppTheme& theme, QWidget* parent = nullptr);

    void setStatus(const std::optional<DelegationStatus>& status);
    QColor iconColor() const;
    // Invalid when the status has no dot.
    QColor dotColor() const;
    bool isPulsing() const { return m_pulse; }
    qreal scale() const { return m_scale; }

    QSize sizeHint() const override { return { 28, 28 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updatePulse();

    std::optional<DelegationStatus> m_status;
    AppTheme m_theme;
    bool m_pulse = false;
    qreal m_scale = 1.0;
    QVariantAnimation* m_animation;
};
