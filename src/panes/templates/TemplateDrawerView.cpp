/*
 * Shows the selected template in the drawer: header, timeline preview, block list, add row and
 * footer. The widgets hold little state of their own: clicks call the TemplateDrawerModel, its
 * changed signal runs refresh(), and refresh() brings the parts, popovers and conflict dialog in
 * line with the model. Cards and weekday chips are thrown away and made anew on each pass, while
 * open editors and popovers are kept so that typing is not lost. Showing the view tells the model
 * to appear, and hiding it from within the application resets the model.
 */
#include "panes/templates/TemplateDrawerView.h"

#include "editor/details/DetailsWidgets.h"
#include "model/TemplateManager.h"
#include "panes/templates/RoutineDayPicker.h"
#include "panes/templates/TemplateBlockCard.h"
#include "panes/templates/TemplateSymbols.h"
#include "panes/templates/TemplateTimelinePreview.h"
#include "panes/templates/logic/TemplateRules.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/SettingsCatalog.h"
#include "ui/ClearScrollArea.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"
#include "ui/Popover.h"
#include "ui/ThemeSurfaces.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using systemcolor::withOpacity;

namespace {

// A weekday letter on a tinted circle.
class WeekdayChip : public QWidget {
public:
    // A fixed size circle that takes its letter and colour once; refreshHeader() makes new chips
    // instead of changing old ones.
    WeekdayChip(const QString& text, const QColor& color, QWidget* parent)
        : QWidget(parent)
        , m_text(text)
        , m_color(color)
    {
        setFixedSize(16, 16);
    }
    const QString& text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(m_color, 0.15));
        p.drawEllipse(QRectF(rect()));
        p.setPen(m_color);
        p.setFont(fonts::rounded(9, QFont::Bold));
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
    QColor m_color;
};

// Menu texts treat "&" as a shortcut mark; a user's name is shown as typed.
QString plainMenuText(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

// Opens the menu with its top left corner at the anchor's lower left one and returns without
// waiting for a choice.
void popupBelow(QMenu* menu, QWidget* anchor) { menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height()))); }

} // namespace

// The clock and the defaults must not be null: both are dereferenced in the initialisers. The
// clock is kept by reference or used through the model for as long as the view lives, so it has to
// outlive the view.
TemplateDrawerView::TemplateDrawerView(const Dependencies& d, QWidget* parent)
    : QWidget(parent)
    , m_theme(d.theme)
    , m_clock(*d.clock)
    , m_use24Hour(settings::use24HourClock.read(*d.defaults))
    , m_onClose(d.onClose)
    , m_makeEmojiColorField(d.makeEmojiColorField)
{
    setObjectName(QStringLiteral("TemplateDrawerView"));
    // Comes before the header is built, since that already creates buttons and marks that name
    // symbols.
    registerTemplateSymbols();
    TemplateDrawerModel::Dependencies md { d.templates, d.tasks, d.defaults, d.clock, {} };
    // The host may take this drawer down when it applies; let the click that
    // asked for it finish first.
    if (const auto apply = d.onApplyTemplate) {
        // The template is captured by value because the reference is gone by the time the queued
        // call runs. With this view as context, Qt drops the call if the view is destroyed first.
        md.onApplyTemplate = [this, apply](const Template& item, int offset, bool skip) {
            QMetaObject::invokeMethod(
                this, [apply, item, offset, skip] { apply(item, offset, skip); }, Qt::QueuedConnection);
        };
    }
    m_model = new TemplateDrawerModel(md, this);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    const QColor divider = withOpacity(m_theme.secondary, 0.2);
    buildHeader(root);
    root->addWidget(new HairlineDivider(divider, this));

    // The preview and the divider under it share one wrapper, so hiding the row does not leave a
    // stray line behind.
    m_previewRow = new QWidget(this);
    auto* previewColumn = new QVBoxLayout(m_previewRow);
    previewColumn->setContentsMargins(0, 0, 0, 0);
    previewColumn->setSpacing(0);
    m_preview = new TemplateTimelinePreview({}, m_theme, m_use24Hour, m_previewRow);
    previewColumn->addWidget(m_preview);
    previewColumn->addWidget(new HairlineDivider(divider, m_previewRow));
    root->addWidget(m_previewRow);

    m_listHost = new QWidget;
    m_listLayout = new QVBoxLayout(m_listHost);
    m_listLayout->setContentsMargins(12, 10, 12, 10);
    m_listLayout->setSpacing(6);
    // The stretch stays the last item and pushes the cards to the top. refreshList() inserts its
    // parts at index 0 and up, which keeps them in front of it.
    m_listLayout->addStretch(1);
    root->addWidget(new ClearScrollArea(m_listHost, this), 1);

    // Holds the editor for a new block. Its divider sits inside the row, so both vanish together
    // while no block is being added.
    m_addRow = new QWidget(this);
    m_addLayout = new QVBoxLayout(m_addRow);
    m_addLayout->setContentsMargins(0, 0, 0, 0);
    m_addLayout->setSpacing(0);
    m_addLayout->addWidget(new HairlineDivider(divider, m_addRow));
    root->addWidget(m_addRow);

    root->addWidget(new HairlineDivider(divider, this));
    buildFooter(root);

    // Connected once all parts exist, because refresh() touches every section built above.
    connect(m_model, &TemplateDrawerModel::changed, this, &TemplateDrawerView::refresh);
    // The preview and the time pickers follow the clock format when it changes.
    Defaults* defaults = d.defaults;
    connect(defaults, &Defaults::changed, this, [this, defaults](const QString& key) {
        if (key == settings::use24HourClock.key())
            setUse24Hour(settings::use24HourClock.read(*defaults));
    });
    // Nothing built so far has content. This first pass fills the header and the list from the
    // model's present state.
    refresh();
}

void TemplateDrawerView::setUse24Hour(bool use24Hour)
{
    if (use24Hour == m_use24Hour)
        return;
    m_use24Hour = use24Hour;
    // Cards are left out on purpose of this update: they print the block's times as stored,
    // whatever the clock format.
    m_preview->setUse24Hour(use24Hour);
    // Just the editors that are open need telling. One opened later gets the format from
    // m_use24Hour in makeEditor().
    for (InlineBlockEditor* editor : { m_rowEditor, m_addEditor })
        if (editor)
            editor->setUse24Hour(use24Hour);
}

TemplateDrawerView::~TemplateDrawerView()
{
    // Popovers outlive this view by a turn of the event loop; they must not
    // report their closing back here.
    for (Popover* popover : { m_renamePopover.data(), m_routinePopover.data() }) {
        if (popover) {
            // Disconnecting comes first: dismiss() leads to the closed signal, whose handler would
            // use this half destroyed view and its model.
            disconnect(popover, nullptr, this, nullptr);
            popover->dismiss();
        }
    }
}

void TemplateDrawerView::buildHeader(QVBoxLayout* root)
{
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("TemplateHeaderBar"));
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(14, 11, 14, 11);
    row->setSpacing(8);

    FaceButton::Face picker;
    picker.font = fonts::rounded(13, QFont::DemiBold);
    picker.foreground = m_theme.foreground;
    picker.trailingSymbol = QStringLiteral("chevron.down");
    picker.trailingSymbolSize = 10;
    picker.trailingColor = m_theme.secondary;
    picker.fill = withOpacity(m_theme.card, 0.6);
    picker.corner = 8;
    picker.insets = QMargins(10, 6, 10, 6);
    picker.spacing = 5;
    picker.expands = true;
    m_picker = new FaceButton(picker, m_header);
    m_pickerMenu = themedMenu(m_theme, this);
    // The entries are made each time the menu opens, so new, renamed and deleted templates show up
    // without further bookkeeping. clear() also deletes the old actions, and their connections go
    // with them.
    connect(m_pickerMenu, &QMenu::aboutToShow, this, [this] {
        m_pickerMenu->clear();
        for (const Template& item : m_model->templateStore().templates()) {
            // The action keeps the id, not a position or a reference, so it still names the same
            // template if the store's list changes while the menu is open.
            const QUuid id = item.id;
            connect(m_pickerMenu->addAction(plainMenuText(item.name)), &QAction::triggered, this,
                [this, id] { m_model->selectTemplate(id); });
        }
    });
    connect(m_picker, &QAbstractButton::clicked, this, [this] { popupBelow(m_pickerMenu, m_picker); });
    row->addWidget(m_picker, 0, Qt::AlignVCenter);

    FaceButton::Face apply;
    //: Button of the template drawer that opens the Apply to Today / Tomorrow menu
    apply.text = tr("Apply");
    apply.font = fonts::rounded(13, QFont::DemiBold);
    apply.foreground = Qt::white;
    apply.trailingSymbol = QStringLiteral("chevron.down");
    apply.trailingSymbolSize = 9;
    apply.fill = m_theme.accent;
    apply.corner = 8;
    apply.insets = QMargins(12, 6, 12, 6);
    apply.spacing = 4;
    apply.expands = true;
    m_apply = new FaceButton(apply, m_header);
    m_apply->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_applyMenu = themedMenu(m_theme, this);
    // The template is looked up when the entry is chosen, so the latest blocks are applied. The
    // offset counts days from today: 0 is today and 1 is tomorrow. Without a selected template
    // nothing happens.
    const auto applyTo = [this](int offset) {
        if (const auto shown = m_model->selectedTemplate())
            m_model->requestApply(*shown, offset);
    };
    //: Apply menu entry: puts the template's blocks on today
    connect(m_applyMenu->addAction(tr("Apply to Today")), &QAction::triggered, this, [applyTo] { applyTo(0); });
    //: Apply menu entry: puts the template's blocks on tomorrow
    connect(m_applyMenu->addAction(tr("Apply to Tomorrow")), &QAction::triggered, this, [applyTo] { applyTo(1); });
    connect(m_apply, &QAbstractButton::clicked, this, [this] { popupBelow(m_applyMenu, m_apply); });
    row->addWidget(m_apply, 0, Qt::AlignVCenter);
    row->addStretch(1);

    m_weekdays = new QWidget(m_header);
    auto* days = new QHBoxLayout(m_weekdays);
    days->setContentsMargins(0, 0, 0, 0);
    days->setSpacing(3);
    // The pause mark is the first item of this layout and stays there for good; refreshHeader()
    // appends the weekday chips behind it.
    m_pauseMark = new SymbolView(QStringLiteral("pause.circle.fill"), m_theme.secondary, 11, m_weekdays);
    //: Tooltip of the pause mark of a paused routine
    m_pauseMark->setToolTip(tr("Routine paused"));
    days->addWidget(m_pauseMark);
    row->addWidget(m_weekdays, 0, Qt::AlignVCenter);

    FaceButton::Face menu;
    menu.symbol = QStringLiteral("ellipsis");
    menu.symbolSize = 13;
    menu.foreground = m_theme.secondary;
    menu.fill = withOpacity(m_theme.card, 0.5);
    menu.corner = 7;
    m_menuButton = new FaceButton(menu, m_header);
    m_menuButton->setFixedSize(28, 28);
    m_templateMenu = themedMenu(m_theme, this);
    // Which entries are offered depends on today's tasks and the selected template, so the menu is
    // put together right before it shows.
    connect(m_templateMenu, &QMenu::aboutToShow, this, &TemplateDrawerView::rebuildTemplateMenu);
    connect(m_menuButton, &QAbstractButton::clicked, this, [this] { popupBelow(m_templateMenu, m_menuButton); });
    row->addWidget(m_menuButton, 0, Qt::AlignVCenter);

    FaceButton::Face close;
    close.symbol = QStringLiteral("xmark");
    close.symbolSize = 11;
    close.foreground = m_theme.secondary;
    close.fill = withOpacity(m_theme.foreground, 0.08);
    close.circle = true;
    auto* closeButton = new FaceButton(close, m_header);
    closeButton->setFixedSize(26, 26);
    connect(closeButton, &QAbstractButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });
    m_close = closeButton;
    row->addWidget(m_close, 0, Qt::AlignVCenter);
    root->addWidget(m_header);
}

void TemplateDrawerView::buildFooter(QVBoxLayout* root)
{
    FaceButton::Face add;
    add.symbol = QStringLiteral("plus");
    add.symbolSize = 13;
    add.foreground = m_theme.secondary;
    add.fill = Qt::transparent;
    add.insets = QMargins(0, 12, 0, 12);
    add.expands = true;
    auto* button = new FaceButton(add, this);
    button->setObjectName(QStringLiteral("TemplateAddBlockButton"));
    // The button only asks the model. The editor itself appears when the model's change comes back
    // through refreshAddEditor().
    connect(button, &QAbstractButton::clicked, m_model, &TemplateDrawerModel::beginAddingBlock);
    m_addButton = button;
    root->addWidget(m_addButton);
}

void TemplateDrawerView::rebuildTemplateMenu()
{
    m_templateMenu->clear();
    // Adds an entry that calls a model method without arguments. The method pointer is connected
    // straight to the model, so no lambda is needed for these entries.
    const auto entry = [this](const QString& text, void (TemplateDrawerModel::*command)()) {
        QAction* action = m_templateMenu->addAction(text);
        connect(action, &QAction::triggered, m_model, command);
        return action;
    };
    //: Template menu entry that makes a new empty template
    entry(tr("Add template"), &TemplateDrawerModel::createTemplate);
    if (m_model->hasTasksToday())
        //: Template menu entry that makes a template of today's blocks
        entry(tr("Save today as template"), &TemplateDrawerModel::saveTodayAsTemplate);
    const std::optional<Template> shown = m_model->selectedTemplate();
    // Without a template the menu ends here: what follows acts on the one shown.
    if (!shown)
        return;
    m_templateMenu->addSeparator();
    //: Template menu entry that opens the rename popover
    entry(tr("Rename template"), &TemplateDrawerModel::beginRename);
    //: Template menu entry that copies the shown template
    entry(tr("Duplicate template"), &TemplateDrawerModel::duplicateSelectedTemplate);
    //: Template menu entry that opens the weekday picker making the template a routine
    entry(tr("Create routine"), &TemplateDrawerModel::openRoutinePicker);
    // A template counts as a routine once it has at least one weekday, so the pause entry appears
    // only then.
    if (!shown->routineDays.isEmpty()) {
        // The handler works on a copy made when the menu opened, so the label and the action
        // agree: an active routine offers Pause and is set to inactive, a paused one offers Resume
        // and is set to active.
        const Template carried = *shown;
        //: Template menu entry that stops a routine from applying itself
        const QString pause = tr("Pause routine");
        //: Template menu entry that lets a paused routine apply itself again
        const QString resume = tr("Resume routine");
        connect(m_templateMenu->addAction(carried.isActive ? pause : resume), &QAction::triggered, this,
            [this, carried] { m_model->setRoutineActive(carried, !carried.isActive); });
    }
    m_templateMenu->addSeparator();
    //: Template menu entry that deletes the shown template at once
    entry(tr("Delete template"), &TemplateDrawerModel::deleteSelectedTemplate);
}

// The model's appear() is the counterpart of the reset() in hideEvent().
void TemplateDrawerView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_model->appear();
}

// A spontaneous hide comes from the window system, as when the window is minimised. The model is
// left alone then, so an open editor is still there when the window returns.
void TemplateDrawerView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A host that keeps this view (the day view's pane) shows it afresh next time.
    if (!event->spontaneous())
        m_model->reset();
}

void TemplateDrawerView::refresh()
{
    // The selected template is read once and passed on, so the header, the preview and the list
    // all draw the same state.
    const std::optional<Template> shown = m_model->selectedTemplate();
    refreshHeader(shown);
    // The preview needs at least two blocks; with none or one the row is hidden and the old
    // preview content stays unseen.
    const bool previewShown = shown && shown->blocks.size() >= 2;
    m_previewRow->setVisible(previewShown);
    if (previewShown)
        m_preview->setBlocks(shown->blocks);
    refreshList(shown);
    refreshAddEditor(shown);
    // A new block needs a template to go into.
    m_addButton->setEnabled(shown.has_value());
    // Popovers and the dialog follow flags in the model, so opening or closing them elsewhere
    // means changing the model, not the widgets.
    refreshPopovers();
    refreshConflictDialog();
}

void TemplateDrawerView::refreshHeader(const std::optional<Template>& shown)
{
    //: Routine picker label when the user has not created any templates yet
    m_picker->setLabel(shown ? shown->name : tr("No templates"));
    m_picker->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A template without blocks has nothing to apply, so the button is hidden and not merely
    // disabled.
    m_apply->setVisible(shown && !shown->blocks.isEmpty());

    // The old chips go before the early return below. A template that is no routine therefore
    // leaves none behind from the one shown before.
    qDeleteAll(m_chips);
    m_chips.clear();
    const bool routine = shown && !shown->routineDays.isEmpty();
    m_weekdays->setVisible(routine);
    if (!routine)
        return;
    // A paused routine is drawn in the secondary colour at 60 %.
    const bool paused = !shown->isActive;
    const qreal opacity = paused ? 0.6 : 1.0;
    m_pauseMark->setVisible(paused);
    static_cast<SymbolView*>(m_pauseMark)
        ->setSymbol(QStringLiteral("pause.circle.fill"), withOpacity(m_theme.secondary, opacity));
    // The set has no order of its own, so the days are copied to a list and sorted by number: {5,
    // 1, 3} is shown as 1, 3, 5.
    QList<qint64> days(shown->routineDays.cbegin(), shown->routineDays.cend());
    std::sort(days.begin(), days.end());
    const QColor chipColor = withOpacity(paused ? m_theme.secondary : m_theme.accent, opacity);
    for (const qint64 day : days) {
        auto* chip = new WeekdayChip(templaterules::weekdayChipText(day), chipColor, m_weekdays);
        m_weekdays->layout()->addWidget(chip);
        // A child added to a parent that is already visible stays hidden until it is shown.
        chip->show();
        m_chips.append(reinterpret_cast<QLabel*>(chip));
    }
}

QStringList TemplateDrawerView::weekdayChips() const
{
    QStringList texts;
    // Uses the row's own hidden flag, which refreshHeader() sets, so the answer does not depend on
    // the drawer being on screen.
    if (m_weekdays->isHidden())
        return texts;
    for (QLabel* chip : m_chips)
        texts << reinterpret_cast<WeekdayChip*>(chip)->text();
    return texts;
}

// Both flags count: for a template that is no routine, refreshHeader() hides the row and returns
// before it updates the mark.
bool TemplateDrawerView::showsPauseMark() const { return !m_weekdays->isHidden() && !m_pauseMark->isHidden(); }

// Builds the placeholder that stands in the list instead of cards. An empty hint adds no label,
// and the create button is added only on request.
QWidget* TemplateDrawerView::makeEmptyState(
    const QString& symbol, const QString& title, const QString& hint, bool withCreate)
{
    auto* state = new QWidget(m_listHost);
    auto* column = new QVBoxLayout(state);
    column->setContentsMargins(0, 48, 0, 48);
    column->setSpacing(10);
    column->addWidget(new SymbolView(symbol, withOpacity(m_theme.secondary, 0.35), 34, state), 0, Qt::AlignHCenter);
    column->addWidget(plainwidgets::textLabel(title, fonts::rounded(13, QFont::DemiBold), m_theme.secondary, state), 0,
        Qt::AlignHCenter);
    if (!hint.isEmpty()) {
        QLabel* label = plainwidgets::textLabel(hint, fonts::system(11), withOpacity(m_theme.secondary, 0.6), state);
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
        column->addWidget(label);
    }
    if (withCreate) {
        FaceButton::Face create;
        //: Button of the empty template drawer that makes a first template
        create.text = tr("Create your first template");
        create.font = fonts::rounded(12, QFont::DemiBold);
        create.foreground = m_theme.accent;
        create.fill = Qt::transparent;
        create.insets = QMargins(6, 4, 6, 4);
        auto* button = new FaceButton(create, state);
        button->setObjectName(QStringLiteral("TemplateCreateFirstButton"));
        connect(button, &QAbstractButton::clicked, m_model, &TemplateDrawerModel::createTemplate);
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
    // Carries the title for shownContent(), which recognises a placeholder by this property since
    // it is a plain QWidget.
    state->setProperty("emptyState", title);
    return state;
}

// Makes an editor for an existing block or, without one, for a new block. Both kinds report to the
// model, which then decides whether the editor stays open. For an existing block a template must
// be selected.
InlineBlockEditor* TemplateDrawerView::makeEditor(const std::optional<TemplateBlock>& existing)
{
    InlineBlockEditor::Dependencies e;
    e.existing = existing;
    e.use24Hour = m_use24Hour;
    e.theme = m_theme;
    e.makeEmojiColorField = m_makeEmojiColorField;
    // Called when the editor saves, not now. The clock's time is turned into local time first, so
    // the date is the user's own day.
    e.today = [this] { return m_clock.now().toLocalTime().date(); };
    if (existing) {
        const QUuid blockID = existing->id;
        // Kept as a fallback for saving and deleting: both use the template selected at that
        // moment, with its latest blocks, and fall back to this copy if none is selected any more.
        // It is dereferenced in either case, so it must hold a template.
        const std::optional<Template> carried = m_model->selectedTemplate();
        const auto current = [this, carried] { return m_model->selectedTemplate().value_or(*carried); };
        e.onSave = [this, blockID, current](
                       const TemplateBlock& block) { m_model->saveEditedBlock(current(), blockID, block); };
        e.onDelete = [this, blockID, current] { m_model->deleteEditedBlock(current(), blockID); };
        e.onCancel = [this] { m_model->cancelEditing(); };
    } else {
        e.onSave = [this](const TemplateBlock& block) { m_model->addBlock(block); };
        e.onCancel = [this] { m_model->cancelAddingBlock(); };
    }
    // Has no parent yet; the caller has to put it into a layout or under a widget, which then owns
    // it.
    return new InlineBlockEditor(e);
}

void TemplateDrawerView::refreshList(const std::optional<Template>& shown)
{
    // The open editor keeps its typing across redraws for the same block.
    const std::optional<QUuid> editing = m_model->editingBlockID();
    // The open editor belongs to another block, or editing has ended, so it is dropped. If block A
    // is open and the model now edits B, A's editor goes here and B's is made in the loop below.
    if (m_rowEditor && m_rowEditorBlock != editing) {
        // Deleted later because this refresh may run from inside the editor's own save or delete
        // click, which must be able to return to a living object.
        m_rowEditor->deleteLater();
        m_rowEditor->hide();
        m_rowEditor = nullptr;
        m_rowEditorBlock.reset();
    }
    // Empties the layout for a fresh fill. An editor that is kept is only taken out of the layout
    // and goes back at its block's place. The cards are deleted later for the same reason as the
    // editor: a click on a card can lead here.
    for (QWidget* part : std::as_const(m_listParts)) {
        m_listLayout->removeWidget(part);
        if (part != m_rowEditor) {
            part->hide();
            part->deleteLater();
        }
    }
    m_listParts.clear();

    if (!shown) {
        //: Empty template drawer: no template exists
        m_listParts << makeEmptyState(QStringLiteral("rectangle.stack"), tr("No templates"), {}, true);
    } else {
        // While the first block is being typed in the add row, the placeholder would be out of
        // place, so it is left out and the list stays empty.
        if (shown->blocks.isEmpty() && !m_model->isAddingBlock()) {
            //: Empty template: title and hint
            m_listParts << makeEmptyState(QStringLiteral("plus.square.dashed"), tr("No blocks yet"),
                //: Hint of an empty template; the + is the add row at the bottom
                tr("Click + to add time blocks to this template."), false);
        }
        for (const TemplateBlock& block : shown->sortedBlocks()) {
            if (editing && block.id == *editing) {
                // Made only when none is left from the last pass. Otherwise the existing editor is
                // reused with its typing, even if the stored block has changed meanwhile.
                if (!m_rowEditor) {
                    m_rowEditor = makeEditor(block);
                    m_rowEditorBlock = block.id;
                }
                m_listParts << m_rowEditor;
                continue;
            }
            auto* card = new TemplateBlockCard(block, m_theme, m_listHost);
            // The click handler captures the id alone, because the loop's reference does not last
            // until a click.
            const QUuid id = block.id;
            connect(card, &QAbstractButton::clicked, m_model, [this, id] { m_model->editBlock(id); });
            m_listParts << card;
        }
    }
    for (int i = 0; i < m_listParts.size(); ++i) {
        // Each part goes to its own index, in front of the stretch that closes the layout. The
        // insertion also gives the editor its parent.
        m_listLayout->insertWidget(i, m_listParts[i]);
        // Needed because widgets added while the drawer is already visible do not show by
        // themselves at once.
        m_listParts[i]->show();
    }
}

QList<TemplateBlockCard*> TemplateDrawerView::blockCards() const
{
    QList<TemplateBlockCard*> cards;
    // Skips the open editor and the placeholder, so the result follows the order on screen but can
    // be shorter than the list of blocks.
    for (QWidget* part : m_listParts)
        if (auto* card = qobject_cast<TemplateBlockCard*>(part))
            cards << card;
    return cards;
}

QStringList TemplateDrawerView::shownContent() const
{
    // Describes the list as text, top to bottom: a card gives "card: " and its title, an open
    // editor "editor: " and the title typed so far, and a placeholder its own title.
    QStringList out;
    for (QWidget* part : m_listParts) {
        if (auto* card = qobject_cast<TemplateBlockCard*>(part))
            out << QStringLiteral("card: ") + card->block().title;
        else if (auto* editor = qobject_cast<InlineBlockEditor*>(part))
            out << QStringLiteral("editor: ") + editor->draft().title;
        else if (part->property("emptyState").isValid())
            out << part->property("emptyState").toString();
    }
    return out;
}

void TemplateDrawerView::refreshAddEditor(const std::optional<Template>& shown)
{
    const bool adding = m_model->isAddingBlock();
    // Made once when adding starts. Later passes find it in place and leave it alone, so its
    // typing survives a redraw.
    if (adding && !m_addEditor) {
        m_addEditor = makeEditor(std::nullopt);
        // The wrapper gives the editor its margins and is what gets removed again when adding
        // ends.
        auto* padded = new QWidget(m_addRow);
        auto* box = new QVBoxLayout(padded);
        box->setContentsMargins(12, 8, 12, 8);
        m_addEditor->setParent(padded);
        box->addWidget(m_addEditor);
        m_addLayout->addWidget(padded);
    } else if (!adding && m_addEditor) {
        QWidget* padded = m_addEditor->parentWidget();
        m_addLayout->removeWidget(padded);
        padded->hide();
        // Deleting the wrapper takes the editor along as its child, so the pointer is cleared
        // here. It happens later because the editor's own button may be what ended the adding.
        padded->deleteLater();
        m_addEditor = nullptr;
    }
    m_addRow->setVisible(adding);
    Q_UNUSED(shown);
}

void TemplateDrawerView::openRenamePopover()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    //: Title of the rename popover of a template
    auto* title = new QLabel(tr("Rename template"), content);
    title->setFont(fonts::system(15, QFont::Bold));
    column->addWidget(title, 0, Qt::AlignHCenter);
    // Starts with the model's draft. The text is passed in before textChanged is connected, so the
    // first filling is not reported back as an edit.
    m_renameField = new QLineEdit(m_model->renameDraft(), content);
    //: Placeholder of the template name field
    m_renameField->setPlaceholderText(tr("Template name"));
    m_renameField->setFixedWidth(200);
    // Each edit goes into the model's draft. Committing therefore needs no text from the field,
    // and Return and the Rename button can share the same method.
    connect(m_renameField, &QLineEdit::textChanged, m_model, &TemplateDrawerModel::setRenameDraft);
    connect(m_renameField, &QLineEdit::returnPressed, m_model, &TemplateDrawerModel::commitRename);
    column->addWidget(m_renameField, 0, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    //: Button of the rename popover that closes it without renaming
    auto* cancel = new QPushButton(tr("Cancel"), content);
    //: Button of the rename popover that stores the new name
    auto* rename = new QPushButton(tr("Rename"), content);
    rename->setDefault(true);
    connect(cancel, &QPushButton::clicked, m_model, &TemplateDrawerModel::cancelRename);
    connect(rename, &QPushButton::clicked, m_model, &TemplateDrawerModel::commitRename);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(rename);
    buttons->addStretch(1);
    column->addLayout(buttons);
    m_renameButton = rename;

    auto* popover = new Popover(m_menuButton, m_theme);
    popover->setContent(content);
    connect(popover, &Popover::closed, this, [this] {
        // Cleared before the model is told. If the model's answer is a refresh, refreshPopovers()
        // then finds no popover and does not dismiss one that is already closing.
        m_renamePopover = nullptr;
        m_model->renamePopoverClosed();
    });
    // Recorded before open(), so a refresh that runs meanwhile finds this popover and does not
    // open a second one.
    m_renamePopover = popover;
    popover->open();
    m_renameField->setFocus();
}

void TemplateDrawerView::openRoutinePopover()
{
    RoutineDayPicker::Dependencies r;
    // The picker works directly on the draft days in the model. A click on a day changes just that
    // draft, and saveRoutineDays() is called only from the Save button.
    r.read = [this] { return m_model->draftRoutineDays(); };
    r.write = [this](const QSet<qint64>& days) { m_model->setDraftRoutineDays(days); };
    r.theme = m_theme;
    r.onSave = [this] { m_model->saveRoutineDays(); };
    r.onCancel = [this] { m_model->cancelRoutinePicker(); };
    auto* picker = new RoutineDayPicker(r);
    // Hangs from the menu button, where the entry that asked for it was chosen, as the rename
    // popover does.
    auto* popover = new Popover(m_menuButton, m_theme);
    popover->setContent(picker);
    connect(popover, &Popover::closed, this, [this] {
        m_routinePopover = nullptr;
        m_model->routinePickerClosed();
    });
    m_routinePicker = picker;
    m_routinePopover = popover;
    popover->open();
}

void TemplateDrawerView::refreshPopovers()
{
    // Compares what the model wants with what is open and acts only on a difference, so repeated
    // refreshes neither reopen nor rebuild a popover.
    if (m_model->showsRenamePopover() && !m_renamePopover)
        openRenamePopover();
    else if (!m_model->showsRenamePopover() && m_renamePopover)
        m_renamePopover->dismiss();
    // Runs on every refresh, also right after the popover was opened above, so the button has the
    // correct state from the start.
    if (m_renameButton)
        m_renameButton->setEnabled(m_model->canCommitRename());

    if (m_model->showsRoutinePicker() && !m_routinePopover)
        openRoutinePopover();
    else if (!m_model->showsRoutinePicker() && m_routinePopover)
        m_routinePopover->dismiss();
}

void TemplateDrawerView::refreshConflictDialog()
{
    // The model no longer asks the question, so a dialog that is still open is closed without an
    // answer of its own.
    if (!m_model->showsConflictDialog()) {
        if (m_conflictDialog)
            m_conflictDialog->close();
        return;
    }
    // One dialog per question: further refreshes leave the open one as it is, including the count
    // in its title.
    if (m_conflictDialog)
        return;
    // The number fills %n and picks the plural form in a translation; 3 conflicts read "3 blocks
    // overlap existing tasks".
    const int conflicts = m_model->pendingApply() ? m_model->pendingApply()->conflicts : 0;
    auto* dialog = new QMessageBox(this);
    // The dialog frees itself when it closes; a later question gets a new one.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setIcon(QMessageBox::NoIcon);
    dialog->setTextFormat(Qt::PlainText);
    //: Confirmation dialog title before applying a routine. Placeholder is how many blocks clash with tasks already
    //: scheduled.
    const QString title
        = m_model->pendingApply() ? tr("%n blocks overlap existing tasks", nullptr, conflicts) : QString();
    dialog->setWindowTitle(title);
    // The question is repeated as the text because macOS does not show a message box's window
    // title.
    dialog->setText(title);
    //: Answer of the overlap dialog: apply only the blocks that overlap nothing
    QPushButton* skip = dialog->addButton(tr("Skip conflicting blocks"), QMessageBox::AcceptRole);
    //: Answer of the overlap dialog: apply every block
    QPushButton* add = dialog->addButton(tr("Add anyway"), QMessageBox::AcceptRole);
    //: Answer of the overlap dialog: apply nothing
    QPushButton* cancel = dialog->addButton(tr("Cancel"), QMessageBox::RejectRole);
    // Return chooses the answer that adds nothing on top of existing tasks.
    dialog->setDefaultButton(skip);
    connect(skip, &QPushButton::clicked, m_model, [this] { m_model->confirmApply(true); });
    connect(add, &QPushButton::clicked, m_model, [this] { m_model->confirmApply(false); });
    connect(cancel, &QPushButton::clicked, m_model, &TemplateDrawerModel::dismissConflictDialog);
    // Escape or the window's close button answer Cancel.
    connect(dialog, &QDialog::finished, m_model, [this] {
        if (m_model->showsConflictDialog())
            m_model->dismissConflictDialog();
    });
    m_conflictDialog = dialog;
    // open() returns at once and leaves the event loop running, so the answer comes through the
    // connections above and not from a return value.
    dialog->open();
}
