#include "editor/transcript/TranscriptFileChooser.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMimeDatabase>
#include <QPointer>
#include <QSet>

namespace {

bool isOfKind(const QMimeType& type, TranscriptFileChooser::Kind kind)
{
    if (kind == TranscriptFileChooser::Kind::plainText)
        return type.inherits(QStringLiteral("text/plain"));
    const QString name = type.name();
    return name.startsWith(QLatin1String("audio/")) || name.startsWith(QLatin1String("video/"));
}

QString filterTitle(TranscriptFileChooser::Kind kind)
{
    if (kind == TranscriptFileChooser::Kind::plainText)
        //: Name of the file type filter in the file picker for importing a transcript
        return QCoreApplication::translate("TranscriptFileChooser", "Text Files");
    //: Name of the file type filter in the file picker for choosing media to transcribe
    return QCoreApplication::translate("TranscriptFileChooser", "Audio and Video Files");
}

} // namespace

QStringList DialogTranscriptFileChooser::patterns(Kind kind)
{
    QSet<QString> seen;
    const QList<QMimeType> types = QMimeDatabase().allMimeTypes();
    for (const QMimeType& type : types)
        if (isOfKind(type, kind))
            for (const QString& pattern : type.globPatterns())
                seen.insert(pattern);
    QStringList sorted(seen.cbegin(), seen.cend());
    sorted.sort(Qt::CaseInsensitive);
    return sorted;
}

QFileDialog* DialogTranscriptFileChooser::makeDialog(QWidget* parent, Kind kind, const QString& message)
{
    auto* dialog = new QFileDialog(parent, message);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(
        filterTitle(kind) + QStringLiteral(" (") + patterns(kind).join(QLatin1Char(' ')) + QLatin1Char(')'));
    return dialog;
}

std::optional<QUrl> DialogTranscriptFileChooser::chooseFile(QWidget* parent, Kind kind, const QString& message)
{
    // The parent may go while the dialog runs (its popover closed under it),
    // taking the dialog with it.
    QPointer<QFileDialog> dialog = makeDialog(parent, kind, message);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return std::nullopt;
    const QList<QUrl> urls = dialog->selectedUrls();
    delete dialog;
    if (!accepted || urls.isEmpty() || urls.first().isEmpty())
        return std::nullopt;
    return urls.first();
}

DialogTranscriptFileChooser& DialogTranscriptFileChooser::shared()
{
    static DialogTranscriptFileChooser chooser;
    return chooser;
}
