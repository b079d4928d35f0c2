/*
 * Turns a list of quick options into a row of buttons, all built in the constructor. A tap runs
 * from the button's signal through its stored action to the host's callback, and an empty callback
 * makes the tap do nothing. The pick-a-time button must be added last, because pickTimeChip()
 * returns the final list entry.
 */
#include "alerts/AlertRescheduleChips.h"

#include "alerts/AlertWidgets.h"

#include <QCoreApplication>
#include <QHBoxLayout>

AlertRescheduleChips::AlertRescheduleChips(const AppTheme& appTheme, const AlertChipStyle& style, bool isEnabled,
    std::function<void(const AlertRescheduleOption&)> onSelect, std::function<void()> onPickTime,
    const QList<AlertQuickOption>& quickOptions, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(style.spacing);

    // One face serves as the template: addChip changes just its text before constructing each
    // button.
    FaceButton::Face face;
    face.font = alertFont(style.fontSize, QFont::DemiBold);
    face.foreground = appTheme.foreground;
    face.fill = withOpacity(appTheme.foreground, 0.09);
    face.corner = style.corner;
    face.insets = QMargins(style.hPadding, style.vPadding, style.hPadding, style.vPadding);
    // A disabled row draws every chip at 40 %.
    face.disabledOpacity = 0.4;

    const auto addChip = [&](const QString& label, std::function<void()> action) {
        face.text = label;
        auto* chip = new FaceButton(face, this);
        connect(chip, &FaceButton::clicked, this, [action = std::move(action)] {
            if (action)
                action();
        });
        row->addWidget(chip);
        m_chips << chip;
    };
    for (const AlertQuickOption& quick : quickOptions) {
        const AlertRescheduleOption option = quick.option;
        // Captured by value, since the tap comes after the constructor's locals are gone.
        addChip(quick.label, [onSelect, option] {
            if (onSelect)
                onSelect(option);
        });
    }
    //: Reschedule chip on the block-end alert: open a time picker
    addChip(QCoreApplication::translate("BlockEndAlert", "Pick a time…"), std::move(onPickTime));
    // Disabling this widget also disables its child buttons, so no loop over them is needed.
    setRowEnabled(isEnabled);
}

void AlertRescheduleChips::setRowEnabled(bool enabled) { setEnabled(enabled); }
