#include "calendars/views/OutlookAuthCard.h"

#include "calendars/microsoft/OutlookOAuthManager.h"
#include "calendars/views/CalendarListRows.h"
#include "ui/FaceWidgets.h"
#include "ui/Fonts.h"
#include "ui/PlainWidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QColor kMicrosoftBlue = QColor::fromRgbF(0.0f, 0.47f, 0.84f);

} // namespace

OutlookAuthCard::OutlookAuthCard(
    OutlookOAuthManager& manager, const AppTheme& theme, std::function<void()> onBack, QWidget* parent)
    : CalendarAccountSheet(QStringLiteral("OutlookAuthCard"), theme, std::move(onBack), parent)
    , m_manager(manager)
{
    connect(&manager, &OutlookOAuthManager::accountsChanged, this, [this] { rebuild(); });
    connect(&manager, &OutlookOAuthManager::stateChanged, this, [this] { rebuild(); });
    connect(&manager, &CalendarProvider::keyringStateChanged, this, [this] { rebuild(); });
    rebuild();
}

OutlookAuthCard::~OutlookAuthCard() { m_manager.stopSignIn(); }

void OutlookAuthCard::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        stopSignIn();
}

void OutlookAuthCard::stopSignIn() { m_manager.stopSignIn(); }

void OutlookAuthCard::rebuild()
{
    QVBoxLayout* column = renewContent(QMargins(28, 20, 28, 0));
    const AppTheme& t = theme();
    QWidget* page = content();

    auto* header = new QHBoxLayout;
    //: Returns from the Microsoft accounts sheet to the calendar sync page
    header->addWidget(makeBackButton(tr("Back"), 15, QMargins(), QStringLiteral("OutlookBack")));
    header->addStretch(1);
    //: Title of the Microsoft accounts sheet
    header->addWidget(
        plainwidgets::wrappedLabel(tr("Outlook Calendar"), fonts::rounded(20, QFont::Bold), t.foreground, page));
    header->addStretch(1);
    FaceButton::Face closeFace;
    closeFace.symbol = QStringLiteral("xmark");
    closeFace.symbolSize = 15;
    closeFace.symbolColor = systemcolor::withOpacity(t.foreground, 0.7);
    closeFace.fill = systemcolor::withOpacity(t.foreground, 0.08);
    closeFace.circle = true;
    closeFace.insets = QMargins(8, 8, 8, 8);
    auto* close = new FaceButton(closeFace, page);
    //: Closes the Microsoft accounts sheet
    close->setAccessibleName(tr("Close"));
    connect(close, &QAbstractButton::clicked, this, [this] { back(); });
    header->addWidget(close);
    column->addLayout(header);

    const QList<OutlookAccount> accounts = m_manager.accounts();
    qCDebug(lcCalendarViews).noquote() << QStringLiteral("[OutlookAuthCard] shows: %1")
                                              .arg(m_manager.isAwaitingKeyring()
                                                      ? QStringLiteral("waiting for the keyring")
                                                      : m_manager.keyringError()
                                                      ? QStringLiteral("a keyring failure")
                                                      : QStringLiteral("%1 connected account(s)").arg(accounts.size()));
    // The accounts are not signed in for all one knows until the keyring has answered.
    if (m_manager.isAwaitingKeyring())
        column->addWidget(plainwidgets::keyringWaitingLine(t, page));
    if (const std::optional<QString>& error = m_manager.keyringError()) {
        QLabel* label = plainwidgets::wrappedLabel(*error, fonts::system(12), systemcolor::red(), page);
        label->setObjectName(QStringLiteral("OutlookKeyringError"));
        column->addWidget(label);
    }
    if (!accounts.isEmpty() && !m_manager.isAwaitingKeyring()) {
        auto* list = new QVBoxLayout;
        list->setSpacing(8);
        //: Heading of the linked Microsoft accounts
        list->addWidget(plainwidgets::wrappedLabel(
            tr("Connected Accounts"), fonts::rounded(13, QFont::DemiBold), t.secondary, page));
        for (const OutlookAccount& account : accounts) {
            auto* row = new QWidget(page);
            row->setObjectName(QStringLiteral("OutlookAccountRow"));
            row->setStyleSheet(QStringLiteral("QWidget#OutlookAccountRow { background: %1; border-radius: 12px; }")
                                   .arg(systemcolor::withOpacity(t.foreground, 0.05).name(QColor::HexArgb)));
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(14, 10, 14, 10);
            line->setSpacing(10);
            QLabel* email
                = plainwidgets::wrappedLabel(account.email, fonts::rounded(14, QFont::Medium), t.foreground, row);
            email->setWordWrap(false);
            line->addWidget(email, 1);
            FaceButton::Face face;
            face.symbol = QStringLiteral("minus.circle.fill");
            face.symbolSize = 16;
            face.symbolColor = systemcolor::withOpacity(systemcolor::red(), 0.8);
            face.fill = Qt::transparent;
            auto* remove = new FaceButton(face, row);
            remove->setObjectName(QStringLiteral("OutlookRemoveAccount"));
            //: Hint of the button that removes a Microsoft account
            remove->setToolTip(tr("Disconnect"));
            remove->setAccessibleName(remove->toolTip());
            const QString id = account.id;
            connect(remove, &QAbstractButton::clicked, this, [this, id] { m_manager.disconnectAccount(id); });
            line->addWidget(remove);
            list->addWidget(row);
        }
        column->addLayout(list);
    }

    FaceButton::Face addFace = solidFace(QStringLiteral("plus.circle.fill"), 18,
        //: Starts the browser sign-in that links a Microsoft account
        tr("Add Microsoft Account"), fonts::rounded(15, QFont::DemiBold), kMicrosoftBlue, 14, QMargins(20, 12, 20, 12));
    addFace.spacing = 10;
    addFace.expands = true;
    auto* add = new FaceButton(addFace, page);
    add->setObjectName(QStringLiteral("OutlookAddAccount"));
    connect(add, &QAbstractButton::clicked, this, [this] { m_manager.startSignIn(); });
    column->addWidget(add);

    if (const std::optional<QString>& error = m_manager.signInError()) {
        QLabel* label = plainwidgets::wrappedLabel(*error, fonts::system(12), systemcolor::red(), page);
        label->setObjectName(QStringLiteral("OutlookSignInError"));
        column->addWidget(label);
    }
    if (accounts.isEmpty()) {
        //: Which Microsoft accounts the sheet signs in to
        QLabel* about = plainwidgets::wrappedLabel(
            tr("Connects to Microsoft 365, Outlook.com, Exchange, and work/school accounts."), fonts::system(12),
            t.secondary, page);
        about->setAlignment(Qt::AlignCenter);
        column->addWidget(about);

        auto* note = new QWidget(page);
        note->setObjectName(QStringLiteral("OutlookLocalNote"));
        note->setStyleSheet(
            QStringLiteral("QWidget#OutlookLocalNote { background: %1; border: 1px solid %2; border-radius: 12px; }")
                .arg(systemcolor::withOpacity(t.accent, 0.06).name(QColor::HexArgb),
                    systemcolor::withOpacity(t.accent, 0.15).name(QColor::HexArgb)));
        auto* noteColumn = new QVBoxLayout(note);
        noteColumn->setContentsMargins(14, 14, 14, 14);
        noteColumn->setSpacing(6);
        //: Heading of the note on Exchange calendars kept in the local calendar folder
        noteColumn->addWidget(plainwidgets::wrappedLabel(
            tr("Exchange & Outlook via the local calendar"), fonts::system(13, QFont::DemiBold), t.foreground, note));
        //: Note under the Microsoft sign-in: another way to see those calendars
        noteColumn->addWidget(plainwidgets::wrappedLabel(
            tr("If a sync tool (vdirsyncer, for one) already copies your Microsoft calendars "
               "into the calendar folder, they appear under Local Calendar on the Calendar Sync page."),
            fonts::system(12), t.secondary, note));
        column->addWidget(note);
    }
    column->addStretch(1);
}
