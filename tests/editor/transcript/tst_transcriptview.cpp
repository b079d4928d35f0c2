/*
 * Checks the transcript panel on a task store and a TranscriptionManager, with fakes in place of
 * the speech engine and the file chooser. PanelFixture ties them together: a test presses the
 * panel's buttons or sets the service's state, then reads the panel's text, the stored transcript
 * and what the fakes recorded. Recognized text goes from FakeRecognition through the manager to a
 * panel by way of queued events, so the helpers call settle() before a test looks. Editor text and
 * stored transcript are kept apart throughout, since only some actions write to the store. The
 * last tests run the file dialog itself and save pictures of the panel.
 */
#include "app/QuietOffscreen.h"
#include "editor/transcript/TranscriptFileChooser.h"
#include "editor/transcript/TranscriptSymbols.h"
#include "editor/transcript/TranscriptView.h"
#include "model/TaskStoreFixture.h"
#include "speech/TranscriptionStateText.h"
#include "ui/Popover.h"
#include "ui/Symbols.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using State = TranscriptionManager::TranscriptionState;

namespace {

// Lets the service's queued answers arrive.
void settle()
{
    // Delivers posted events at once without waiting for timers, so the next check sees a settled
    // state.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

// One recognition that stays open until the test calls finish(). It keeps the handler it was
// given, so the test decides when, and whether, an answer arrives.
class FakeRecognition : public SpeechRecognitionTask {
public:
    FakeRecognition(QUrl url, SpeechResultHandler handler)
        : url(std::move(url))
        , handler(std::move(handler))
    {
    }
    // Only notes the call and leaves the handler in place, so that cancelStopsTranscription can
    // still send an answer after cancelling.
    void cancel() override { cancelled = true; }
    void finish(const QString& text)
    {
        // Calls the handler directly and then settles, so on return the manager is done or a panel
        // has already taken the text.
        handler(SpeechRecognitionResult { text, true }, std::nullopt);
        settle();
    }

    QUrl url;
    SpeechResultHandler handler;
    bool cancelled = false;
};

// A speech engine that grants permission at once and keeps each recognition
// for the test to answer.
class FakeSpeech : public SpeechService {
public:
    // Hands each new recognition to the FakeSpeech that made it. It holds a plain reference to
    // that object and must not outlive it.
    class Recognizer : public SpeechRecognizer {
    public:
        explicit Recognizer(FakeSpeech& speech)
            : m_speech(speech)
        {
        }
        QString localeIdentifier() const override { return QStringLiteral("en-US"); }
        bool isAvailable() const override { return true; }
        std::shared_ptr<SpeechRecognitionTask> recognitionTask(const QUrl& url, SpeechResultHandler handler) override
        {
            // The list and the caller share ownership, so a reference a test holds stays valid
            // even after the service lets go of a cancelled recognition.
            auto task = std::make_shared<FakeRecognition>(url, std::move(handler));
            m_speech.recognitions << task;
            return task;
        }

    private:
        FakeSpeech& m_speech;
    };

    // Answers inside the call. transcribeAsksForMedia nevertheless finds requestingPermission
    // right after the click, as the service passes the answer on through the event queue.
    void requestAuthorization(SpeechAuthorizationHandler handler) override
    {
        handler(SpeechAuthorizationStatus::authorized);
    }
    std::unique_ptr<SpeechRecognizer> makeRecognizer(const QString&) override
    {
        return std::make_unique<Recognizer>(*this);
    }

    // The newest recognition. There must be one already, since QList::last() may not be called on
    // an empty list.
    FakeRecognition& last() { return *recognitions.last(); }
    QList<std::shared_ptr<FakeRecognition>> recognitions;
};

// Answers as the test says and writes down what it was asked.
class RecordingChooser : public TranscriptFileChooser {
public:
    struct Request {
        Kind kind;
        QString message;
        QWidget* parent;
    };
    // Records the request first, then runs the hook, and reads the answer last, so a hook could
    // still change the answer. The hook may also destroy the asking panel, which leaves the
    // recorded parent pointer good for comparison only.
    std::optional<QUrl> chooseFile(QWidget* parent, Kind kind, const QString& message) override
    {
        requests << Request { kind, message, parent };
        if (onChoose)
            onChoose();
        return answer;
    }
    // Empty unless a test sets it, which stands for a chooser that was cancelled.
    std::optional<QUrl> answer;
    QList<Request> requests;
    std::function<void()> onChoose;
};

// The fake engine keeps this URL and never opens it, so no such file has to exist for it.
const QUrl audioFile = QUrl::fromLocalFile(QStringLiteral("/tmp/standup.m4a"));

Task taskWith(const QString& title, std::optional<QString> transcript)
{
    Task t = makeTask(title, at(9, 0), at(10, 0));
    t.transcript = std::move(transcript);
    return t;
}

// A store holding two tasks, the transcription service over the fake
// engine, a recording chooser and a panel for the first task.
struct PanelFixture {
    // Only the first task's transcript is up to the test; the second task starts without one.
    // std::nullopt means no transcript, while an empty string counts as one.
    explicit PanelFixture(std::optional<QString> transcript = std::nullopt)
        : store({ taskWith(QStringLiteral("Standup"), std::move(transcript)), taskWith(QStringLiteral("Review"), {}) })
    {
    }

    const Task& first() const { return store.store->tasks().at(0); }
    const Task& second() const { return store.store->tasks().at(1); }
    // Looks the task up by id in the store each time, so it gives the current value even if the
    // test's own Task is older.
    std::optional<QString> stored(const Task& task) const { return store.task(task.id).transcript; }

    // Builds a panel whose close callback counts into `closes` through `this`, so the fixture must
    // outlive the panel. With `shown` false the panel exists but is not on screen, which matters
    // for taking results.
    std::unique_ptr<TranscriptView> panel(const Task& task, bool shown = true)
    {
        auto view = std::make_unique<TranscriptView>(
            task, AppTheme::system(), [this] { ++closes; }, manager, *store.store, chooser);
        if (shown)
            view->show();
        return view;
    }

    // A transcription for `task` that has reached its recognition.
    FakeRecognition& startTranscription(const Task& task)
    {
        // settle() carries the permission answer through to the engine. Without it the manager
        // would still be requesting permission and last() would not find the new recognition.
        manager.transcribe(audioFile, task.id);
        settle();
        Q_ASSERT(manager.state() == State::transcribing());
        return speech.last();
    }

    StoreFixture store;
    FakeSpeech speech;
    // Declared after `speech`, which it is built on, so it is created later and destroyed earlier.
    TranscriptionManager manager { speech };
    RecordingChooser chooser;
    int closes = 0;
};

// Asks whether the widget would be visible once its window is. That tests the panel's own choice
// to show or hide a button, even when the window itself is hidden.
bool shown(const QWidget* w) { return w->isVisibleTo(w->window()); }

// Types at the editor's current cursor position, so a caller that wants to append has to move the
// cursor first.
void typeInto(TranscriptView& view, const QString& text)
{
    view.editor()->setFocus();
    QTest::keyClicks(view.editor(), text);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

class TranscriptViewTest : public QObject {
    Q_OBJECT
private slots:
    // QTest runs init() before each test function and each data row, so the platform setup holds
    // for all of them.
    void init() { quietOffscreenPlatform(); }
    void loadsStoredTranscript_data();
    void loadsStoredTranscript();
    void saveShowsOnlyWhileUnsaved();
    void saveWrites_data();
    void saveWrites();
    void doneClosesWithoutSaving();
    void clearRemovesAndStaysOpen();
    void clearShownWithTranscript_data();
    void clearShownWithTranscript();
    void eachShowingReloads();
    void paste_data();
    void paste();
    void importTextFile_data();
    void importTextFile();
    void importFileLimit_data();
    void importFileLimit();
    void transcribeAsksForMedia();
    void transcribeChooserCancelled();
    void statusRow_data();
    void statusRow();
    void cancelStopsTranscription();
    void failureMessageNeverCut();
    void takingResult_data();
    void takingResult();
    void resultOnlyForItsOwnTask();
    void panelGoneWhileChooserRuns();
    void dialogChooserSetup_data();
    void dialogChooserSetup();
    void dialogChooserRuns();
    void screenshots();
};

void TranscriptViewTest::loadsStoredTranscript_data()
{
    QTest::addColumn<std::optional<QString>>("transcript");
    QTest::newRow("none") << std::optional<QString>();
    QTest::newRow("empty") << std::optional<QString>(QString());
    // Leading spaces and the trailing newline must come back untouched, as loading does not trim.
    QTest::newRow("text with edges") << std::optional<QString>(QStringLiteral("  We agreed.\n"));
}

void TranscriptViewTest::loadsStoredTranscript()
{
    QFETCH(std::optional<QString>, transcript);
    PanelFixture f(transcript);
    auto view = f.panel(f.first());
    QCOMPARE(view->text(), transcript.value_or(QString()));
    QVERIFY(!view->isUnsaved());
    QVERIFY(!shown(view->saveButton()));
}

// Whether there is something to save depends on comparing the text with the stored one, not on
// keys having been pressed. From "Hi", typing gives "Hi!" and shows Save, one Backspace returns to
// "Hi" and hides it, and two more leave an empty text that differs again.
void TranscriptViewTest::saveShowsOnlyWhileUnsaved()
{
    PanelFixture f(QStringLiteral("Hi"));
    auto view = f.panel(f.first());
    QVERIFY(!shown(view->saveButton()));
    view->editor()->moveCursor(QTextCursor::End);
    typeInto(*view, QStringLiteral("!"));
    QCOMPARE(view->text(), QStringLiteral("Hi!"));
    QVERIFY(shown(view->saveButton()));
    // Back to the stored text: nothing to save again.
    QTest::keyClick(view->editor(), Qt::Key_Backspace);
    QVERIFY(!shown(view->saveButton()));
    QTest::keyClick(view->editor(), Qt::Key_Backspace);
    QTest::keyClick(view->editor(), Qt::Key_Backspace);
    QCOMPARE(view->text(), QString());
    QVERIFY(shown(view->saveButton()));
}

void TranscriptViewTest::saveWrites_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<QString>>("expected");
    // Text without any visible content is saved as no transcript, so these rows expect
    // std::nullopt and not an empty string.
    QTest::newRow("empty") << QString() << std::optional<QString>();
    QTest::newRow("spaces, tabs and newlines") << QStringLiteral(" \t\n \r\n\t") << std::optional<QString>();
    // U+00A0 and U+3000 count as white space too, so a check for plain spaces and line breaks
    // alone would fail here.
    QTest::newRow("no-break and ideographic spaces") << QStringLiteral("\u00A0\u3000 ") << std::optional<QString>();
    // Trimming only serves to decide whether there is content; what gets stored keeps its outer
    // spaces and newlines.
    QTest::newRow("content keeps its edges") << QStringLiteral("\n  Ship it on Friday.  \n")
                                             << std::optional<QString>(QStringLiteral("\n  Ship it on Friday.  \n"));
}

// The task starts with "Old", so each row, the blank ones included, is a real change that the
// store has to write.
void TranscriptViewTest::saveWrites()
{
    QFETCH(QString, text);
    QFETCH(std::optional<QString>, expected);
    PanelFixture f(QStringLiteral("Old"));
    auto view = f.panel(f.first());
    view->setText(text);
    view->saveButton()->click();
    QCOMPARE(f.stored(f.first()), expected);
    QCOMPARE(f.closes, 1);
    // The store's debounced save writes it.
    f.store.settle();
    QCOMPARE(f.store.saved->count(), 1);
}

// Done closes the panel just as Save does, but drops the edit.
void TranscriptViewTest::doneClosesWithoutSaving()
{
    PanelFixture f(QStringLiteral("Old"));
    auto view = f.panel(f.first());
    view->setText(QStringLiteral("New"));
    view->doneButton()->click();
    QCOMPARE(f.closes, 1);
    QCOMPARE(f.stored(f.first()), std::optional<QString>(QStringLiteral("Old")));
    // Gives the debounced save its chance to run first; a count taken earlier would be 0 even if a
    // write were pending.
    f.store.settle();
    QCOMPARE(f.store.saved->count(), 0);
}

// Clear acts on the store at once, with no Save needed, and takes the unsaved edit with it. The
// panel stays open.
void TranscriptViewTest::clearRemovesAndStaysOpen()
{
    PanelFixture f(QStringLiteral("Old"));
    auto view = f.panel(f.first());
    view->setText(QStringLiteral("Unsaved edit"));
    QVERIFY(shown(view->clearButton()));
    view->clearButton()->click();
    QCOMPARE(f.stored(f.first()), std::optional<QString>());
    QCOMPARE(view->text(), QString());
    QCOMPARE(f.closes, 0);
    QVERIFY(view->isVisible());
    // An empty editor equals a missing transcript, so nothing is left to save.
    QVERIFY(!shown(view->saveButton()));
    // The store published the task without a transcript.
    QVERIFY(!shown(view->clearButton()));
}

void TranscriptViewTest::clearShownWithTranscript_data()
{
    QTest::addColumn<std::optional<QString>>("transcript");
    QTest::addColumn<bool>("clearShown");
    QTest::newRow("none") << std::optional<QString>() << false;
    // The button asks whether a transcript exists, not whether it has text. An empty one can
    // therefore be cleared, although the editor looks the same as without any.
    QTest::newRow("empty counts as one") << std::optional<QString>(QString()) << true;
    QTest::newRow("text") << std::optional<QString>(QStringLiteral("Notes")) << true;
}

void TranscriptViewTest::clearShownWithTranscript()
{
    QFETCH(std::optional<QString>, transcript);
    QFETCH(bool, clearShown);
    PanelFixture f(transcript);
    auto view = f.panel(f.first());
    QCOMPARE(shown(view->clearButton()), clearShown);
    // A save through another panel reaches this one through the store.
    f.store.store->setTranscript(f.first().id, clearShown ? std::nullopt : std::optional<QString>(QStringLiteral("x")));
    // The store was changed the opposite way, removing a transcript that was there or adding "x"
    // where there was none. The button must follow while the panel stays open.
    QCOMPARE(shown(view->clearButton()), !clearShown);
}

// Showing the panel again loads the stored text, so an edit left behind when it was hidden is lost
// and a change made meanwhile appears.
void TranscriptViewTest::eachShowingReloads()
{
    PanelFixture f(QStringLiteral("First"));
    auto view = f.panel(f.first());
    view->setText(QStringLiteral("Edited"));
    view->hide();
    f.store.store->setTranscript(f.first().id, QStringLiteral("Second"));
    view->show();
    QCOMPARE(view->text(), QStringLiteral("Second"));
    QVERIFY(!shown(view->saveButton()));
}

void TranscriptViewTest::paste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");
    // An empty clipboard must not wipe the draft, while the last row shows that blank text still
    // replaces it.
    QTest::newRow("empty clipboard changes nothing") << QString() << QStringLiteral("Draft");
    QTest::newRow("text replaces all") << QStringLiteral("From the call\nline two")
                                       << QStringLiteral("From the call\nline two");
    QTest::newRow("whitespace is text") << QStringLiteral("  ") << QStringLiteral("  ");
}

void TranscriptViewTest::paste()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    PanelFixture f;
    auto view = f.panel(f.first());
    view->setText(QStringLiteral("Draft"));
    QGuiApplication::clipboard()->setText(clipboard);
    view->pasteButton()->click();
    QCOMPARE(view->text(), expected);
    // Pasting changes the editor only; the task still has no transcript until Save.
    QCOMPARE(f.stored(f.first()), std::optional<QString>());
}

void TranscriptViewTest::importTextFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("expected");
    // Expected wherever an import is refused or cancelled: the text in the editor stays exactly as
    // it was.
    const QString draft = QStringLiteral("Draft");
    QTest::newRow("utf-8 text") << QByteArray("Grüße, 会议 ✓\nline 2") << true << true
                                << QStringLiteral("Grüße, 会议 ✓\nline 2");
    QTest::newRow("byte order mark dropped")
        << QByteArray("\xEF\xBB\xBFHello") << true << true << QStringLiteral("Hello");
    // An empty file that can be read is a valid import and clears the editor. The "missing file"
    // row has the same empty bytes but must keep the draft, and `exists` tells the two apart.
    QTest::newRow("empty file empties the editor") << QByteArray() << true << true << QString();
    // In UTF-8, 0xE9 opens a three-byte sequence, and here nothing follows it. This and the next
    // three rows expect the whole file to be refused rather than read with replacement characters.
    QTest::newRow("latin-1 is not utf-8") << QByteArray("caf\xE9") << true << true << draft;
    // 0xE2 0x82 lacks its third byte, so the error shows only when the end of the input is checked
    // as well.
    QTest::newRow("cut sequence at the end") << QByteArray("ok \xE2\x82") << true << true << draft;
    // 0xC0 0xAF spells "/" in two bytes where one is enough, which UTF-8 forbids.
    QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF") << true << true << draft;
    // These three bytes would decode to U+D800, half of a surrogate pair, which is not a character
    // of its own.
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << true << true << draft;
    QTest::newRow("missing file") << QByteArray() << true << false << draft;
    QTest::newRow("chooser cancelled") << QByteArray("Text") << false << true << draft;
}

void TranscriptViewTest::importTextFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, chosen);
    QFETCH(bool, exists);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    if (exists)
        writeFile(path, bytes);
    PanelFixture f(QStringLiteral("Stored"));
    auto view = f.panel(f.first());
    view->setText(QStringLiteral("Draft"));
    if (chosen)
        f.chooser.answer = QUrl::fromLocalFile(path);
    view->importButton()->click();

    QCOMPARE(f.chooser.requests.size(), 1);
    QCOMPARE(f.chooser.requests[0].kind, TranscriptFileChooser::Kind::plainText);
    QCOMPARE(f.chooser.requests[0].message, QStringLiteral("Select a text file to import as transcript"));
    // The panel passes itself as parent, which lets a dialog be placed over it.
    QCOMPARE(f.chooser.requests[0].parent, static_cast<QWidget*>(view.get()));
    QCOMPARE(view->text(), expected);
    // Even a successful import leaves the store alone; the file's text waits in the editor for
    // Save.
    QCOMPARE(f.stored(f.first()), std::optional<QString>(QStringLiteral("Stored")));
}

void TranscriptViewTest::importFileLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("imported");
    // The limit itself is still allowed, and one byte above it is refused.
    QTest::newRow("exactly 10 MiB") << TranscriptView::maxImportBytes << true;
    QTest::newRow("one byte more") << TranscriptView::maxImportBytes + 1 << false;
}

void TranscriptViewTest::importFileLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, imported);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.txt"));
    // Lines of 64 bytes, as a long transcript has them.
    QByteArray bytes = QByteArray(63, 'a').append('\n').repeated(int(size / 64));
    // Fills up to the exact size. 10 MiB is 10485760 bytes, or 163840 full lines, so the first row
    // adds nothing and the second adds a single "b".
    bytes.append(QByteArray(size - bytes.size(), 'b'));
    writeFile(path, bytes);
    PanelFixture f;
    auto view = f.panel(f.first());
    view->setText(QStringLiteral("Draft"));
    f.chooser.answer = QUrl::fromLocalFile(path);
    view->importButton()->click();
    // The content is plain ASCII, so characters and bytes count the same. A refused file leaves
    // "Draft", which has 5 characters.
    QCOMPARE(qint64(view->text().size()), imported ? size : qint64(5));
}

void TranscriptViewTest::transcribeAsksForMedia()
{
    PanelFixture f;
    auto view = f.panel(f.first());
    view->setText(QStringLiteral("Draft"));
    f.chooser.answer = audioFile;
    view->transcribeButton()->click();
    QCOMPARE(f.chooser.requests.size(), 1);
    QCOMPARE(f.chooser.requests[0].kind, TranscriptFileChooser::Kind::media);
    QCOMPARE(f.chooser.requests[0].message, QStringLiteral("Select an audio or video file to transcribe"));
    // Checked before settle(), while the permission answer is still queued. The owner is already
    // set at this point, which later decides whose panel may take the result.
    QCOMPARE(f.manager.state(), State::requestingPermission());
    QCOMPARE(f.manager.ownerID(), f.first().id);
    settle();
    QCOMPARE(f.speech.recognitions.size(), 1);
    QCOMPARE(f.speech.last().url, audioFile);
    QCOMPARE(view->statusRow(), TranscriptView::StatusRow::transcribing);
    // Starting a transcription leaves the draft alone; only a finished result replaces it.
    QCOMPARE(view->text(), QStringLiteral("Draft"));
}

void TranscriptViewTest::transcribeChooserCancelled()
{
    PanelFixture f;
    auto view = f.panel(f.first());
    view->transcribeButton()->click();
    QCOMPARE(f.chooser.requests.size(), 1);
    QCOMPARE(f.manager.state(), State::idle());
    // A request still in the queue would reach the engine here, so the empty list below proves
    // that none was made.
    settle();
    QVERIFY(f.speech.recognitions.isEmpty());
}

void TranscriptViewTest::statusRow_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<TranscriptView::StatusRow>("row");
    QTest::addColumn<bool>("transcribeEnabled");
    using Row = TranscriptView::StatusRow;
    QTest::newRow("idle") << State::idle() << Row::none << true;
    // Waiting for permission shows no status row and leaves the Transcribe button enabled; only a
    // running recognition disables it.
    QTest::newRow("requesting permission") << State::requestingPermission() << Row::none << true;
    QTest::newRow("transcribing") << State::transcribing() << Row::transcribing << false;
    QTest::newRow("failed") << State::failed(QStringLiteral("Decoder: unsupported format")) << Row::failed << true;
    // The state is set directly, without transcribe(), so the result belongs to neither panel's
    // task and no panel may take it.
    QTest::newRow("done, another task's") << State::done(QStringLiteral("text")) << Row::none << true;
}

void TranscriptViewTest::statusRow()
{
    QFETCH(State, state);
    QFETCH(TranscriptView::StatusRow, row);
    QFETCH(bool, transcribeEnabled);
    PanelFixture f;
    // This panel is open before the state changes and has to react to the change. The second one
    // finds the state already set and has to read it when it opens.
    auto changed = f.panel(f.first());
    f.manager.setState(state);
    // A panel opened while the service is in that state looks the same,
    // whichever task the state came from.
    auto opened = f.panel(f.first());
    for (TranscriptView* view : { changed.get(), opened.get() }) {
        QCOMPARE(view->statusRow(), row);
        QCOMPARE(view->transcribeButton()->isEnabled(), transcribeEnabled);
        QCOMPARE(view->failureText(), row == TranscriptView::StatusRow::failed ? state.text() : QString());
        QCOMPARE(shown(view->cancelButton()), row == TranscriptView::StatusRow::transcribing);
        // Paste and import stay usable whatever the service does.
        QVERIFY(view->pasteButton()->isEnabled());
        QVERIFY(view->importButton()->isEnabled());
    }
    // Neither showing a state nor opening a panel on it uses it up.
    QCOMPARE(f.manager.state(), state);
}

void TranscriptViewTest::cancelStopsTranscription()
{
    PanelFixture f;
    auto view = f.panel(f.first());
    // Stays valid after the cancel because the fake engine's list still owns the recognition.
    FakeRecognition& recognition = f.startTranscription(f.first());
    view->setText(QStringLiteral("Draft"));
    view->cancelButton()->click();
    QVERIFY(recognition.cancelled);
    QCOMPARE(f.manager.state(), State::idle());
    QCOMPARE(view->statusRow(), TranscriptView::StatusRow::none);
    // The cancelled recognition's late answer is dropped.
    recognition.finish(QStringLiteral("late words"));
    QCOMPARE(view->text(), QStringLiteral("Draft"));
    QCOMPARE(f.manager.state(), State::idle());
}

// Puts a long failure message into a real popover, because the width it is given there decides how
// many lines it needs.
void TranscriptViewTest::failureMessageNeverCut()
{
    PanelFixture f;
    QWidget anchorWindow;
    anchorWindow.resize(200, 200);
    anchorWindow.show();
    auto* popover = new Popover(&anchorWindow, AppTheme::system());
    auto view = f.panel(f.first(), false);
    // The panel goes into the popover as its content, so the unique_ptr has to let go of it or it
    // would delete it as well.
    TranscriptView* panel = view.release();
    popover->setContent(panel);
    f.manager.setState(State::failed(QStringLiteral("The audio decoder stopped: the stream ends before its header "
                                                    "says it should, so the file may be damaged or only partly "
                                                    "copied. Try the original recording.")));
    popover->open();
    QVERIFY(QTest::qWaitForWindowExposed(popover));
    QLabel* label = nullptr;
    // The label has no accessor of its own here, so it is found by the text it shows.
    for (QLabel* l : panel->findChildren<QLabel*>())
        if (l->text() == panel->failureText())
            label = l;
    QVERIFY(label);
    // Retries because the layout may settle only after the window is exposed. A height of at least
    // heightForWidth() means that all wrapped lines fit.
    QTRY_VERIFY(label->height() >= label->heightForWidth(label->width()));
    // Makes sure the message really wraps to more than two lines at this width; a short one would
    // fit anyway and prove nothing.
    QVERIFY(label->heightForWidth(label->width()) > label->fontMetrics().lineSpacing() * 2);
    popover->dismiss();
}

// A result goes to a panel of its own task that is on screen, either when it finishes or when the
// panel is next shown. A hidden panel leaves it in the service.
void TranscriptViewTest::takingResult_data()
{
    QTest::addColumn<bool>("shownWhenDone");
    QTest::addColumn<bool>("openedAfterDone");
    QTest::addColumn<bool>("taken");
    QTest::newRow("own panel on screen") << true << false << true;
    QTest::newRow("panel hidden") << false << false << false;
    // A result that waited in the service is taken when its panel opens again.
    QTest::newRow("panel opened after it finished") << false << true << true;
}

void TranscriptViewTest::takingResult()
{
    QFETCH(bool, shownWhenDone);
    QFETCH(bool, openedAfterDone);
    QFETCH(bool, taken);
    PanelFixture f(QStringLiteral("Stored"));
    FakeRecognition& recognition = f.startTranscription(f.first());
    std::unique_ptr<TranscriptView> view;
    // The panel is created either before the answer or after it. In the first case it holds an
    // unsaved edit, which a taken result replaces.
    if (!openedAfterDone) {
        view = f.panel(f.first(), shownWhenDone);
        view->setText(QStringLiteral("Unsaved edit"));
    }
    recognition.finish(QStringLiteral("the words"));
    if (openedAfterDone)
        view = f.panel(f.first());

    if (taken) {
        QCOMPARE(view->text(), QStringLiteral("the words"));
        QCOMPARE(f.manager.state(), State::idle());
        // The taken text differs from "Stored", so the panel offers to save it.
        QVERIFY(shown(view->saveButton()));
    } else {
        QCOMPARE(view->text(), openedAfterDone ? QStringLiteral("Stored") : QStringLiteral("Unsaved edit"));
        // An untaken result stays in the service with its words, ready for the next showing.
        QCOMPARE(f.manager.state(), State::done(QStringLiteral("the words")));
    }
    QCOMPARE(view->statusRow(), TranscriptView::StatusRow::none);
    // Taking a result saves nothing.
    QCOMPARE(f.stored(f.first()), std::optional<QString>(QStringLiteral("Stored")));
}

// The status row is common to all panels, but the result belongs to the task that started the
// transcription. The manager returns to idle only once a panel of that task has taken the text.
void TranscriptViewTest::resultOnlyForItsOwnTask()
{
    PanelFixture f;
    auto mine = f.panel(f.first());
    auto other = f.panel(f.second());
    other->setText(QStringLiteral("Other draft"));
    FakeRecognition& recognition = f.startTranscription(f.first());
    // Started from the first task's panel: the second one shows the progress too.
    QCOMPARE(other->statusRow(), TranscriptView::StatusRow::transcribing);
    recognition.finish(QStringLiteral("standup words"));
    QCOMPARE(mine->text(), QStringLiteral("standup words"));
    QCOMPARE(other->text(), QStringLiteral("Other draft"));
    QCOMPARE(f.manager.state(), State::idle());

    // With only the other task's panel open, the result waits in the service.
    mine.reset();
    // With the first task's panel destroyed, this result has no taker, and the open panel of the
    // second task must not stand in for it.
    FakeRecognition& second = f.startTranscription(f.first());
    second.finish(QStringLiteral("more words"));
    QCOMPARE(other->text(), QStringLiteral("Other draft"));
    QCOMPARE(f.manager.state(), State::done(QStringLiteral("more words")));
    QCOMPARE(f.stored(f.second()), std::optional<QString>());

    // Opening another task's panel leaves it waiting; opening its own takes it.
    auto otherAgain = f.panel(f.second());
    QCOMPARE(f.manager.state(), State::done(QStringLiteral("more words")));
    auto mineAgain = f.panel(f.first());
    QCOMPARE(mineAgain->text(), QStringLiteral("more words"));
    QCOMPARE(f.manager.state(), State::idle());
}

// A file dialog runs its own event loop, so the panel can be destroyed while its click handler
// still waits for the answer. The hook plays this out, and although a file was chosen, no
// transcription may start afterwards.
void TranscriptViewTest::panelGoneWhileChooserRuns()
{
    PanelFixture f;
    auto view = f.panel(f.first());
    // The click needs a plain pointer because `view` is emptied during it. The pointer must not be
    // used after the click.
    TranscriptView* raw = view.get();
    f.chooser.answer = audioFile;
    f.chooser.onChoose = [&view] { view.reset(); };
    raw->transcribeButton()->click();
    QVERIFY(!view);
    QCOMPARE(f.manager.state(), State::idle());
}

void TranscriptViewTest::dialogChooserSetup_data()
{
    QTest::addColumn<TranscriptFileChooser::Kind>("kind");
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QStringList>("refused");
    QTest::newRow("text") << TranscriptFileChooser::Kind::plainText
                          << QStringList { QStringLiteral("*.txt"), QStringLiteral("*.md") }
                          << QStringList { QStringLiteral("*.mp3"), QStringLiteral("*.png") };
    QTest::newRow("media") << TranscriptFileChooser::Kind::media
                           << QStringList { QStringLiteral("*.mp3"), QStringLiteral("*.wav"), QStringLiteral("*.m4a"),
                                  QStringLiteral("*.mp4"), QStringLiteral("*.mov") }
                           << QStringList { QStringLiteral("*.txt"), QStringLiteral("*.png") };
}

void TranscriptViewTest::dialogChooserSetup()
{
    QFETCH(TranscriptFileChooser::Kind, kind);
    QFETCH(QStringList, accepted);
    QFETCH(QStringList, refused);
    QWidget parent;
    // Builds the dialog without running it. It is declared after its parent and so destroyed
    // first, which keeps the parent from deleting it a second time.
    std::unique_ptr<QFileDialog> dialog(
        DialogTranscriptFileChooser::makeDialog(&parent, kind, QStringLiteral("Pick one")));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Pick one"));
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(dialog->parentWidget(), &parent);
    // A single filter means the dialog offers no wider choice, such as all files, to switch to.
    QCOMPARE(dialog->nameFilters().size(), 1);
    const QStringList patterns = DialogTranscriptFileChooser::patterns(kind);
    for (const QString& p : accepted) {
        QVERIFY2(patterns.contains(p), qPrintable(p));
        // The pattern list and the filter text shown in the dialog are checked separately, so they
        // cannot drift apart.
        QVERIFY2(dialog->nameFilters().first().contains(p), qPrintable(p));
    }
    for (const QString& p : refused)
        QVERIFY2(!patterns.contains(p), qPrintable(p));
}

void TranscriptViewTest::dialogChooserRuns()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("minutes.txt"));
    writeFile(path, "Minutes");
    QWidget parent;
    parent.show();
    // Runs the dialog once to accept a file and once to cancel, and both runs have to end without
    // leaving a dialog behind.
    for (bool accept : { true, false }) {
        bool answered = false;
        QString stray;
        // Answers the dialog while it runs modally: again on each tick while
        // it stays (its folder's listing may not have caught up), so a missed
        // answer fails the test instead of leaving it waiting.
        QTimer poll;
        // chooseFile() blocks until the dialog closes, so the test can only act from a timer that
        // fires inside the dialog's own event loop. It has to be started before the call.
        poll.setInterval(10);
        int ticks = 0;
        QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            // 500 ticks of 10 ms give the dialog about five seconds to take the answer. After that
            // it is rejected and its title goes into `stray`, which fails the test once
            // chooseFile() has returned.
            if (!dialog || ++ticks > 500) {
                // Another window it raised (a message), or no answer taken.
                stray = QString::fromLatin1(modal->metaObject()->className()) + u' ' + modal->windowTitle();
                if (auto* other = qobject_cast<QDialog*>(modal))
                    other->reject();
                else
                    modal->close();
                return;
            }
            answered = true;
            if (accept) {
                dialog->setDirectory(dir.path());
                dialog->selectFile(path);
                // accept() is protected in QFileDialog but public in QDialog. It is virtual, so
                // the call through the base class still runs the file dialog's own version.
                static_cast<QDialog*>(dialog)->accept();
            } else {
                dialog->reject();
            }
        });
        poll.start();
        const std::optional<QUrl> url = DialogTranscriptFileChooser::shared().chooseFile(
            &parent, TranscriptFileChooser::Kind::plainText, QStringLiteral("Pick a text"));
        poll.stop();
        QVERIFY2(stray.isEmpty(), qPrintable(stray));
        QVERIFY(answered);
        QCOMPARE(url, accept ? std::optional<QUrl>(QUrl::fromLocalFile(path)) : std::optional<QUrl>());
        // The dialog does not outlive its run.
        QVERIFY(parent.findChildren<QFileDialog*>().isEmpty());
    }
}

// Saves one picture of the panel per state and theme, plus a sheet of its symbols, for a person to
// look at. The checks only cover that the pictures can be made and saved and that the panel is not
// narrower than it should be.
void TranscriptViewTest::screenshots()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QVERIFY(QDir().mkpath(dir));
    // `stored` is what the task holds and `text` what the editor shows. Where they differ, as in
    // "unsaved", the picture includes the Save button.
    struct Shot {
        QString name;
        QString theme;
        std::optional<QString> stored;
        QString text;
        State state;
    };
    const QString minutes = QStringLiteral("Alex: the release moves to Friday.\nSam: I'll update the changelog and "
                                           "tell support before noon.\n\nAction items:\n- changelog\n- support note");
    const QList<Shot> shots {
        { QStringLiteral("empty"), QStringLiteral("System"), std::nullopt, QString(), State::idle() },
        { QStringLiteral("unsaved"), QStringLiteral("System"), QStringLiteral("Alex: Friday."), minutes,
            State::idle() },
        { QStringLiteral("transcribing"), QStringLiteral("System"), std::nullopt, QString(), State::transcribing() },
        { QStringLiteral("failed"), QStringLiteral("System"), QStringLiteral("Earlier notes"),
            QStringLiteral("Earlier notes"), State::failed(QStringLiteral("No speech detected in the audio file.")) },
        { QStringLiteral("failed-long"), QStringLiteral("Light"), std::nullopt, QString(),
            State::failed(QStringLiteral("The audio decoder stopped: the stream ends before its header says it should, "
                                         "so the file may be damaged or only partly copied.")) },
        { QStringLiteral("dark-saved"), QStringLiteral("Dracula"), minutes, minutes, State::idle() },
    };
    // The panel's own symbols, large enough to judge their drawing.
    registerTranscriptSymbols();
    // Three cells of 80 px, each with a 64 px symbol inset by 8 px on every side.
    QImage sheet(3 * 80, 80, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    {
        // The enclosing block ends the painter before the sheet is saved, so that all drawing is
        // finished by then.
        QPainter p(&sheet);
        const QStringList names { QStringLiteral("doc.on.clipboard"), QStringLiteral("doc.badge.plus"),
            QStringLiteral("mic.badge.waveform") };
        for (int i = 0; i < names.size(); ++i) {
            QVERIFY2(Symbols::has(names[i]), qPrintable(names[i]));
            p.drawPixmap(QRect(i * 80 + 8, 8, 64, 64), Symbols::pixmap(names[i], Qt::black, 64, 1.0));
        }
    }
    QVERIFY(sheet.save(dir + QStringLiteral("/transcript-symbols.png")));

    for (const Shot& shot : shots) {
        PanelFixture f(shot.stored);
        // Set before the panel exists, so the panel opens in this state.
        f.manager.setState(shot.state);
        QWidget anchorWindow;
        anchorWindow.setGeometry(600, 300, 60, 60);
        anchorWindow.show();
        const AppTheme theme = AppTheme::named(shot.theme, f.store.defaults);
        auto* popover = new Popover(&anchorWindow, theme);
        auto* view = new TranscriptView(
            f.first(), theme, [] {}, f.manager, *f.store.store, f.chooser);
        popover->setContent(view);
        popover->open();
        QVERIFY(QTest::qWaitForWindowExposed(popover));
        // Has to come after open(), because showing the panel loads the stored transcript and
        // would replace this text.
        view->setText(shot.text);
        QCoreApplication::processEvents();
        const QImage image = popover->grab().toImage();
        // The popover adds its own edge around the panel, so its picture must be wider than the
        // panel alone.
        QVERIFY(image.width() > TranscriptView::panelWidth);
        QVERIFY(image.save(dir + QStringLiteral("/transcript-%1.png").arg(shot.name)));
        popover->dismiss();
        // Carries out pending deleteLater() calls now, while the fixture and the anchor window of
        // this round still exist, since the panel refers to the fixture's store, manager and
        // chooser.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QTEST_MAIN(TranscriptViewTest)
#include "tst_transcriptview.moc"
