/*
 * Checks the hot key manager, its bindings and the recorder's key decisions against a fake
 * backend, so no combination is grabbed from the desktop. A binding goes in through setBinding()
 * or as raw JSON in Defaults, and the outcome is read from the manager, the stored bytes and the
 * fake's table of registrations. An action's number ties these together: it is the enum value, the
 * suffix of the settings key and the id given to the backend. A pressed key runs the other way,
 * from an id to a callback and the triggered signal, and these arrive only once the event loop has
 * run.
 */
#include "hotkeys/HotKeyManager.h"
#include "hotkeys/ShortcutRecorder.h"
#include "platform/Defaults.h"
#include "platform/GlobalHotKeys.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Records registrations; refuses the keys the test names.
class FakeBackend : public GlobalHotKeyBackend {
public:
    // What the backend was asked to grab, after the manager's translation: stored key code 17
    // arrives here as the keysym 't', and the stored modifier bits as Qt modifiers.
    struct Combination {
        quint32 keysym;
        Qt::KeyboardModifiers modifiers;
    };
    // Keyed by action id, so registering an id again replaces its entry, and the size is the
    // number of actions that hold a combination.
    QHash<int, Combination> registered;
    // Maps a keysym to the reason given for refusing it. Modifiers play no part: refusing 't'
    // turns down Ctrl+Alt+T and Ctrl+Alt+Shift+T alike.
    QHash<quint32, QString> refused;
    // Counts attempts, refused ones included. It only grows, so a test that wants the calls of one
    // step sets it to 0 first.
    int registerCalls = 0;

    bool isAvailable() const override { return true; }
    QString unavailableReason() const override { return {}; }
    // A refusal returns before the insert, so a refused id gains no entry. One it already held
    // would stay until unregisterHotKey() removes it.
    Result registerHotKey(int id, quint32 keysym, Qt::KeyboardModifiers modifiers) override
    {
        ++registerCalls;
        if (refused.contains(keysym))
            return { false, refused.value(keysym) };
        registered.insert(id, { keysym, modifiers });
        return { true, {} };
    }
    void unregisterHotKey(int id) override { registered.remove(id); }
};

// The Qt form of the stored modifier value 2304, which is 256 (Ctrl) + 2048 (Alt).
const Qt::KeyboardModifiers kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;

} // namespace

// Needed by the test tables that have a HotKeyBinding column. The macro has to stand at global
// scope and ahead of the first addColumn() of that type.
Q_DECLARE_METATYPE(HotKeyBinding)

class TestHotKeys : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<HotKeyManager> m_manager;
    // The backend that m_manager was given, kept to look into what was registered. Nothing in this
    // class deletes it, and managers created inside a test get a backend of their own that this
    // pointer does not see.
    FakeBackend* m_backend = nullptr;

private slots:
    // Qt Test runs this before each test function and again for each data row, so no row sees
    // bindings or registrations left by another. It does not call registerAll(): the backend's
    // table is empty until a test registers something.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // The directory is new and empty, so no binding is stored yet and the manager answers with
        // the default ones.
        m_defaults = std::make_unique<Defaults>(m_dir->filePath(QStringLiteral("defaults.json")));
        m_backend = new FakeBackend;
        m_manager = std::make_unique<HotKeyManager>(*m_defaults, m_backend);
    }

    // --- The actions and their bindings ---

    void actions_data()
    {
        // Rows follow the order of the enum, because actions() turns the id into a list position.
        // The last column is the text of the default binding.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("shown");
        QTest::newRow("toggle") << 1 << "Toggle Panel"
                                << "sidebar.right"
                                << "Ctrl+Alt+Space";
        QTest::newRow("peek") << 2 << "Peek (auto-close)"
                              << "eye"
                              << "Ctrl+Alt+P";
        QTest::newRow("quick task") << 3 << "Add Quick Task"
                                    << "plus.circle"
                                    << "Ctrl+Alt+N";
        QTest::newRow("calendar") << 4 << "Refresh Calendar"
                                  << "arrow.clockwise"
                                  << "Ctrl+Alt+R";
        QTest::newRow("opacity up") << 5 << "Opacity Up"
                                    << "circle.righthalf.filled"
                                    << "Ctrl+Alt+=";
        QTest::newRow("opacity down") << 6 << "Opacity Down"
                                      << "circle.lefthalf.filled"
                                      << "Ctrl+Alt+-";
        QTest::newRow("todos") << 7 << "Open Todo Lists"
                               << "checklist"
                               << "Ctrl+Alt+T";
        QTest::newRow("logbook") << 8 << "Open Logbook"
                                 << "book.closed"
                                 << "Ctrl+Alt+L";
        QTest::newRow("week") << 9 << "Open Week View"
                              << "calendar"
                              << "Ctrl+Alt+W";
        QTest::newRow("routines") << 10 << "Open Routines"
                                  << "rectangle.stack"
                                  << "Ctrl+Alt+E";
        // The one action without a default key. Its binding is still enabled and still carries
        // modifiers 2304, as actions() checks for each row, so the dash comes from the missing key
        // alone.
        QTest::newRow("analytics") << 11 << "Open Analytics"
                                   << "chart.bar"
                                   << "—";
    }
    void actions()
    {
        QFETCH(int, id);
        QFETCH(QString, title);
        QFETCH(QString, symbol);
        QFETCH(QString, shown);
        // Ties list order to enum value: id 3 is read from position 2 and must have the value 3.
        // The number is also part of the settings key, so renumbering an action would hand it the
        // binding stored for another.
        const ShortcutAction action = shortcut::allActions().at(id - 1);
        QCOMPARE(int(action), id);
        QCOMPARE(shortcut::title(action), title);
        QCOMPARE(shortcut::symbolName(action), symbol);
        QCOMPARE(shortcut::storageKey(action), QStringLiteral("shortcut_%1").arg(id));
        QCOMPARE(m_manager->binding(action).displayString(), shown);
        QCOMPARE(m_manager->binding(action), shortcut::defaultBinding(action));
        QCOMPARE(m_manager->binding(action).carbonModifiers, 2304u);
        QVERIFY(m_manager->binding(action).isEnabled);
    }

    void bindingJsonRoundTrip_data()
    {
        QTest::addColumn<quint32>("keyCode");
        QTest::addColumn<quint32>("modifiers");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("default of quick task") << 45u << 2304u << true;
        QTest::newRow("disabled") << 17u << 2304u << false;
        // All four modifier bits together: 256 + 512 + 2048 + 4096 = 6912.
        QTest::newRow("every modifier") << 40u << 6912u << true;
        // Zero in both numbers is a real binding, the bare A key, and must not be taken for an
        // absent one.
        QTest::newRow("the A key (code 0)") << 0u << 0u << true;
        // The top of the quint32 range. JSON numbers are read as doubles, which hold this value
        // exactly.
        QTest::newRow("largest values") << 4294967295u << 4294967295u << false;
    }
    void bindingJsonRoundTrip()
    {
        QFETCH(quint32, keyCode);
        QFETCH(quint32, modifiers);
        QFETCH(bool, enabled);
        // The fourth member, hasKey, is left at its default, which the stored JSON below shows to
        // be true.
        const HotKeyBinding binding { keyCode, modifiers, enabled };
        m_manager->setBinding(binding, ShortcutAction::openWeek);

        // openWeek is action 9, hence the key.
        const QByteArray stored = m_defaults->data(QStringLiteral("shortcut_9"));
        const QJsonObject o = QJsonDocument::fromJson(stored).object();
        QCOMPARE(o.size(), 4);
        QCOMPARE(o.value(QLatin1String("hasKey")), QJsonValue(true));
        // Compared as double because toInt() cannot hold 4294967295 and would give its fallback of
        // 0.
        QCOMPARE(o.value(QLatin1String("keyCode")).toDouble(), double(keyCode));
        QCOMPARE(o.value(QLatin1String("carbonModifiers")).toDouble(), double(modifiers));
        QCOMPARE(o.value(QLatin1String("isEnabled")).toBool(), enabled);
        // toBool() gives false for a value that is no boolean, so with enabled false the line
        // above would also pass for text or a missing field. This check rules that out.
        QVERIFY(o.value(QLatin1String("isEnabled")).isBool());

        // A fresh manager reads the same binding back.
        HotKeyManager again(*m_defaults, new FakeBackend);
        QCOMPARE(again.binding(ShortcutAction::openWeek), binding);
    }

    void unreadableBindingFallsBackToTheDefault_data()
    {
        // A QVariant column, since the last row stores a string where the others store bytes. None
        // of the objects has "hasKey", but that alone does not make a binding unreadable:
        // storedKeyPresence() reads such data.
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("key code only") << QVariant(QByteArray(R"({"keyCode": 17})"));
        QTest::newRow("flag as text") << QVariant(
            QByteArray(R"({"keyCode": 17, "carbonModifiers": 256, "isEnabled": "yes"})"));
        // Converted carelessly, -1 would wrap to 4294967295. The entry is to be rejected as a
        // whole, not adjusted.
        QTest::newRow("negative key code")
            << QVariant(QByteArray(R"({"keyCode": -1, "carbonModifiers": 256, "isEnabled": true})"));
        // Cutting 1.5 down to 1 would silently bind the S key.
        QTest::newRow("fractional key code")
            << QVariant(QByteArray(R"({"keyCode": 1.5, "carbonModifiers": 256, "isEnabled": true})"));
        // 4294967296 is one past the largest quint32 and would wrap to 0, the A key.
        QTest::newRow("key code too large")
            << QVariant(QByteArray(R"({"keyCode": 4294967296, "carbonModifiers": 256, "isEnabled": true})"));
        QTest::newRow("not JSON") << QVariant(QByteArray("shortcut"));
        QTest::newRow("JSON array") << QVariant(QByteArray("[17, 256, true]"));
        // The text is a complete, valid binding; only its type in the settings is wrong.
        QTest::newRow("text instead of data")
            << QVariant(QStringLiteral(R"({"keyCode": 17, "carbonModifiers": 256, "isEnabled": true})"));
    }
    void unreadableBindingFallsBackToTheDefault()
    {
        QFETCH(QVariant, stored);
        // Written straight into Defaults, past the manager, under the key of openTodos, action 7.
        m_defaults->set(QStringLiteral("shortcut_7"), stored);
        QCOMPARE(m_manager->binding(ShortcutAction::openTodos), shortcut::defaultBinding(ShortcutAction::openTodos));
        // Reading alone leaves the stored data as it was.
        m_manager->registerAll();
        QCOMPARE(m_defaults->value(QStringLiteral("shortcut_7")), stored);

        // The next write keeps a copy of what could not be read.
        m_manager->setBinding({ 17, 256, true }, ShortcutAction::openTodos);
        // The copy's key is the storage key, ".unreadable-" and an ending this test does not fix,
        // so it is looked up by prefix.
        QStringList asides;
        for (const QString& key : m_defaults->keys())
            if (key.startsWith(QLatin1String("shortcut_7.unreadable-")))
                asides.append(key);
        // Exactly one copy: the earlier reads and registerAll() made none, and the single write
        // made one.
        QCOMPARE(asides.size(), 1);
        QCOMPARE(m_defaults->value(asides.constFirst()), stored);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(m_manager->binding(ShortcutAction::openTodos), (HotKeyBinding { 17, 256, true }));
    }

    void displayString_data()
    {
        QTest::addColumn<quint32>("keyCode");
        QTest::addColumn<quint32>("modifiers");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("shown");
        // As Qt writes bindings on Linux: the stored command bit is Ctrl,
        // option Alt, control Meta.
        QTest::newRow("modifiers in fixed order") << 40u << 6912u << true << "Meta+Ctrl+Alt+Shift+K";
        QTest::newRow("control only") << 1u << 4096u << true << "Meta+S";
        QTest::newRow("shift function key") << 96u << 512u << true << "Shift+F5";
        // Return, Esc and Left are spelled out here, while keyName() gives ↩, ⎋ and ← for the same
        // codes 36, 53 and 123. The two texts are not interchangeable.
        QTest::newRow("command return") << 36u << 256u << true << "Ctrl+Return";
        QTest::newRow("no modifiers") << 53u << 0u << true << "Esc";
        QTest::newRow("arrow key") << 123u << 2304u << true << "Ctrl+Alt+Left";
        QTest::newRow("punctuation key") << 43u << 256u << true << "Ctrl+,";
        // Key and modifiers are both present; the cleared flag alone turns the text into a dash.
        QTest::newRow("disabled") << 17u << 2304u << false << "—";
        QTest::newRow("key code 0 is the A key") << 0u << 2304u << true << "Ctrl+Alt+A";
        // Code 200 has no name. The question mark takes the key's place and the modifiers are
        // still written.
        QTest::newRow("unknown key") << 200u << 256u << true << "Ctrl+?";
        QTest::newRow("unknown key alone") << 200u << 0u << true << "?";
        // 1024 is the caps lock bit. With it dropped, 256 is left, so the text is the same as for
        // plain Ctrl+T.
        QTest::newRow("caps lock bit ignored") << 17u << (256u | 1024u) << true << "Ctrl+T";
    }
    void displayString()
    {
        QFETCH(quint32, keyCode);
        QFETCH(quint32, modifiers);
        QFETCH(bool, enabled);
        QFETCH(QString, shown);
        QCOMPARE((HotKeyBinding { keyCode, modifiers, enabled }).displayString(), shown);
    }

    void keyNames_data()
    {
        QTest::addColumn<quint32>("keyCode");
        QTest::addColumn<QString>("name");
        // The codes follow neither the alphabet nor the digits: 22 is "6" and 23 is "5", and the
        // function keys are scattered. Codes 10, 52, 76 and 127 are included as ones without a
        // name, for which "?" is expected.
        const QList<std::pair<quint32, QString>> table {
            { 0, "A" },
            { 1, "S" },
            { 2, "D" },
            { 3, "F" },
            { 4, "H" },
            { 5, "G" },
            { 6, "Z" },
            { 7, "X" },
            { 8, "C" },
            { 9, "V" },
            { 10, "?" },
            { 11, "B" },
            { 12, "Q" },
            { 13, "W" },
            { 14, "E" },
            { 15, "R" },
            { 16, "Y" },
            { 17, "T" },
            { 18, "1" },
            { 19, "2" },
            { 20, "3" },
            { 21, "4" },
            { 22, "6" },
            { 23, "5" },
            { 24, "=" },
            { 25, "9" },
            { 26, "7" },
            { 27, "-" },
            { 28, "8" },
            { 29, "0" },
            { 30, "]" },
            { 31, "O" },
            { 32, "U" },
            { 33, "[" },
            { 34, "I" },
            { 35, "P" },
            { 36, "↩" },
            { 37, "L" },
            { 38, "J" },
            { 39, "'" },
            { 40, "K" },
            { 41, ";" },
            { 42, "\\" },
            { 43, "," },
            { 44, "/" },
            { 45, "N" },
            { 46, "M" },
            { 47, "." },
            { 48, "⇥" },
            { 49, "Space" },
            { 50, "`" },
            { 51, "⌫" },
            { 52, "?" },
            { 53, "⎋" },
            { 76, "?" },
            { 122, "F1" },
            { 120, "F2" },
            { 99, "F3" },
            { 118, "F4" },
            { 96, "F5" },
            { 97, "F6" },
            { 98, "F7" },
            { 100, "F8" },
            { 101, "F9" },
            { 109, "F10" },
            { 103, "F11" },
            { 111, "F12" },
            { 123, "←" },
            { 124, "→" },
            { 125, "↓" },
            { 126, "↑" },
            { 127, "?" },
        };
        // Names each row after its code, so a failure shows which entry is wrong.
        for (const auto& [code, name] : table)
            QTest::addRow("%u", code) << code << name;
    }
    void keyNames()
    {
        QFETCH(quint32, keyCode);
        QFETCH(QString, name);
        QCOMPARE(HotKeyBinding::keyName(keyCode), name);
        // Every named key can be grabbed, and a recorded Qt key maps back to it.
        if (name != QLatin1String("?")) {
            // A name and a keysym have to come together: a key with a name but no keysym could be
            // shown in a binding and yet never be grabbed.
            QVERIFY(HotKeyBinding::keysym(keyCode) != 0);
        } else {
            // Keysym 0 means there is none. It is not to be confused with key code 0, whose keysym
            // is 'a'.
            QCOMPARE(HotKeyBinding::keysym(keyCode), 0u);
        }
    }

    void carbonModifiersFromQt_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("qt");
        QTest::addColumn<quint32>("carbon");
        QTest::newRow("none") << Qt::KeyboardModifiers() << 0u;
        // Ctrl is 256 and Shift 512, together 768. The keypad flag has no stored bit and is
        // dropped.
        QTest::newRow("ctrl shift keypad") << (Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier) << 768u;
        // Alt is 2048 and Meta 4096, together 6144.
        QTest::newRow("alt meta") << (Qt::AltModifier | Qt::MetaModifier) << 6144u;
        QTest::newRow("all four and group switch")
            << (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier | Qt::GroupSwitchModifier)
            << 6912u;
    }
    void carbonModifiersFromQt()
    {
        QFETCH(Qt::KeyboardModifiers, qt);
        QFETCH(quint32, carbon);
        QCOMPARE(HotKeyBinding::carbonModifiersFrom(qt), carbon);
        // The way back cannot restore a flag that was never stored, so the input is cut to the
        // four stored modifiers before comparing: Ctrl+Shift+Keypad comes back as Ctrl+Shift.
        const Qt::KeyboardModifiers kept
            = qt & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
        QCOMPARE(HotKeyBinding::qtModifiers(carbon), kept);
    }

    void recordedQtKeys_data()
    {
        QTest::addColumn<int>("qtKey");
        // Signed, so that -1 can stand for "no code". Zero is taken by the A key.
        QTest::addColumn<int>("keyCode");
        QTest::newRow("letter") << int(Qt::Key_T) << 17;
        QTest::newRow("A is key code 0") << int(Qt::Key_A) << 0;
        QTest::newRow("digit") << int(Qt::Key_5) << 23;
        QTest::newRow("equal") << int(Qt::Key_Equal) << 24;
        QTest::newRow("grave") << int(Qt::Key_QuoteLeft) << 50;
        QTest::newRow("space") << int(Qt::Key_Space) << 49;
        QTest::newRow("F12") << int(Qt::Key_F12) << 111;
        QTest::newRow("up") << int(Qt::Key_Up) << 126;
        // The lookup knows keys by their unshifted character. A shifted digit can therefore only
        // be recorded through its scan code, as a row of recorderDecides_data() shows.
        QTest::newRow("shifted character has none") << int(Qt::Key_Exclam) << -1;
        QTest::newRow("F13 has none") << int(Qt::Key_F13) << -1;
    }
    void recordedQtKeys()
    {
        QFETCH(int, qtKey);
        QFETCH(int, keyCode);
        const auto code = HotKeyBinding::keyCodeFromQtKey(qtKey);
        // Tests whether a code was returned, not the code itself, which is 0 for A and would count
        // as false.
        QCOMPARE(code ? int(*code) : -1, keyCode);
    }

    // --- Registration ---

    void defaultsRegisterTenActions()
    {
        // A spy records only what is emitted after its creation, so it has to exist before
        // registerAll().
        QSignalSpy changed(m_manager.get(), &HotKeyManager::registrationsChanged);
        m_manager->registerAll();
        // One signal for the whole pass, not one for each action.
        QCOMPARE(changed.size(), 1);
        // Ten of the eleven actions: openAnalytics has no default key. Having nothing to register
        // is no error either, so its message must be empty.
        QCOMPARE(m_backend->registered.size(), 10);
        QVERIFY(!m_manager->isRegistered(ShortcutAction::openAnalytics));
        QVERIFY(m_manager->registrationError(ShortcutAction::openAnalytics).isEmpty());
        // The keysyms expected for the default bindings, by action id. Letters are lower case
        // although the display text shows capitals, and 0x20 is the space key.
        const QHash<int, quint32> keysyms { { 1, 0x20 }, { 2, 'p' }, { 3, 'n' }, { 4, 'r' }, { 5, '=' }, { 6, '-' },
            { 7, 't' }, { 8, 'l' }, { 9, 'w' }, { 10, 'e' } };
        for (auto it = keysyms.cbegin(); it != keysyms.cend(); ++it) {
            QVERIFY(m_manager->isRegistered(ShortcutAction(it.key())));
            QCOMPARE(m_backend->registered.value(it.key()).keysym, it.value());
            QCOMPARE(m_backend->registered.value(it.key()).modifiers, kCtrlAlt);
        }
    }

    void disabledBindingIsReleasedAndKept()
    {
        m_manager->registerAll();
        // Forgets the ten calls of the first pass, so that the count below covers setBinding()
        // alone.
        m_backend->registerCalls = 0;
        m_manager->setBinding({ 17, 2304, false }, ShortcutAction::openTodos);

        QVERIFY(!m_backend->registered.contains(7));
        QVERIFY(!m_manager->isRegistered(ShortcutAction::openTodos));
        QCOMPARE(m_backend->registered.size(), 9);
        QCOMPARE(m_backend->registerCalls, 9); // the others were registered again
        // Switching a binding off changes only its flag. Key code and modifiers stay in the
        // settings and are there when it is switched on again.
        const QJsonObject stored = QJsonDocument::fromJson(m_defaults->data(QStringLiteral("shortcut_7"))).object();
        QCOMPARE(stored.value(QLatin1String("keyCode")).toInt(), 17);
        QCOMPARE(stored.value(QLatin1String("carbonModifiers")).toInt(), 2304);
        // The fallback of true makes a missing or mistyped flag fail the check instead of passing
        // as false.
        QCOMPARE(stored.value(QLatin1String("isEnabled")).toBool(true), false);
        QCOMPARE(m_manager->binding(ShortcutAction::openTodos).displayString(), QStringLiteral("—"));
    }

    void unboundIsNeverRegisteredButTheAKeyIs()
    {
        // There is no registerAll() in this test: setBinding() stores the binding and brings the
        // registrations up to date by itself.
        m_manager->setBinding(HotKeyBinding::unbound(), ShortcutAction::openLogbook);
        QVERIFY(!m_backend->registered.contains(8));
        // A cleared shortcut has to read back as unbound. Falling back to the default would bring
        // Ctrl+Alt+L back.
        QCOMPARE(m_manager->binding(ShortcutAction::openLogbook), HotKeyBinding::unbound());
        QCOMPARE(m_manager->binding(ShortcutAction::openLogbook).displayString(), QStringLiteral("—"));

        // Same key code as an absent key might have, but hasKey is true by default, so this one is
        // registered, as 'a'.
        m_manager->setBinding({ 0, 256, true }, ShortcutAction::openLogbook);
        QCOMPARE(m_backend->registered.value(8).keysym, quint32('a'));
        QCOMPARE(m_manager->binding(ShortcutAction::openLogbook).displayString(), QStringLiteral("Ctrl+A"));
    }

    // What "hasKey" says, and what its absence says about earlier data.
    void storedKeyPresence_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<HotKeyBinding>("read");
        // Without "hasKey", code 0 reads as unbound while modifiers and flag are kept. The default
        // of openAnalytics serves as the expected value because it has just that content; the
        // action under test is still openTodos.
        QTest::newRow("earlier data: code 0 is no key")
            << QByteArray(R"({"keyCode": 0, "carbonModifiers": 2304, "isEnabled": true})")
            << shortcut::defaultBinding(ShortcutAction::openAnalytics);
        QTest::newRow("earlier data: another code is its key")
            << QByteArray(R"({"keyCode": 17, "carbonModifiers": 2304, "isEnabled": false})")
            << HotKeyBinding { 17, 2304, false };
        QTest::newRow("the A key") << QByteArray(
            R"({"keyCode": 0, "carbonModifiers": 256, "isEnabled": true, "hasKey": true})")
                                   << HotKeyBinding { 0, 256, true };
        QTest::newRow("unbound and switched off")
            << QByteArray(R"({"keyCode": 0, "carbonModifiers": 0, "isEnabled": false, "hasKey": false})")
            << HotKeyBinding::unbound(false);
        // "hasKey" decides over the key code. The stray 17 and its modifiers are kept in the
        // binding but do not make it a key.
        QTest::newRow("unbound with a stray code")
            << QByteArray(R"({"keyCode": 17, "carbonModifiers": 256, "isEnabled": true, "hasKey": false})")
            << HotKeyBinding { 17, 256, true, false };
        // One mistyped field rejects the whole entry, so the default of openTodos is read, not the
        // otherwise valid code 17.
        QTest::newRow("presence as text is unreadable")
            << QByteArray(R"({"keyCode": 17, "carbonModifiers": 256, "isEnabled": true, "hasKey": "no"})")
            << shortcut::defaultBinding(ShortcutAction::openTodos);
    }
    void storedKeyPresence()
    {
        QFETCH(QByteArray, stored);
        QFETCH(HotKeyBinding, read);
        m_defaults->set(QStringLiteral("shortcut_7"), stored);
        QCOMPARE(m_manager->binding(ShortcutAction::openTodos), read);
        // The unbound state survives a store and a read.
        m_manager->setBinding(read, ShortcutAction::openTodos);
        // Reads through a second manager on the same settings. That manager has its own backend,
        // so the check below still sees only what m_manager registered.
        QCOMPARE(HotKeyManager(*m_defaults, new FakeBackend).binding(ShortcutAction::openTodos), read);
        // Id 7 is held exactly when the binding has a key and is enabled; either one missing keeps
        // it out.
        QCOMPARE(m_backend->registered.contains(7), read.hasKey && read.isEnabled);
    }

    // The physical key, whatever the layout: XKB key code = evdev code + 8.
    void physicalKeys_data()
    {
        QTest::addColumn<quint32>("xkbKeycode");
        QTest::addColumn<int>("keyCode");
        // 38 - 8 gives evdev code 30, the A key, which is stored as 0.
        QTest::newRow("A is code 0") << 38u << 0;
        QTest::newRow("Q") << 24u << 12;
        QTest::newRow("Z") << 52u << 6;
        // Neighbouring XKB codes 14 and 15 map to 23 and 22, so the stored code cannot be had by
        // adding a fixed offset.
        QTest::newRow("5 and 6 swap places") << 14u << 23;
        QTest::newRow("6") << 15u << 22;
        QTest::newRow("equals") << 21u << 24;
        QTest::newRow("grave") << 49u << 50;
        QTest::newRow("space") << 65u << 49;
        QTest::newRow("escape") << 9u << 53;
        QTest::newRow("F1") << 67u << 122;
        QTest::newRow("F12") << 96u << 111;
        QTest::newRow("left arrow") << 113u << 123;
        QTest::newRow("up arrow") << 111u << 126;
        QTest::newRow("left control has none") << 37u << -1;
        // 3 is less than the offset of 8. An unsigned subtraction would wrap to a huge number, so
        // the answer has to be no code.
        QTest::newRow("below the offset") << 3u << -1;
        // Zero also means that the event brought no scan code; the recorder then goes by the Qt
        // key.
        QTest::newRow("none given") << 0u << -1;
    }
    void physicalKeys()
    {
        QFETCH(quint32, xkbKeycode);
        QFETCH(int, keyCode);
        const auto code = HotKeyBinding::keyCodeFromXkbKeycode(xkbKeycode);
        QCOMPARE(code ? int(*code) : -1, keyCode);
    }

    void recorderDecides_data()
    {
        using shortcutrecorder::Outcome;
        // The scan code is an XKB key code. The binding column counts only for captures, so the
        // other rows leave it empty.
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<HotKeyBinding>("binding");
        const int shift = int(Qt::ShiftModifier);
        const int ctrlAlt = int(Qt::ControlModifier | Qt::AltModifier);
        QTest::newRow("B alone passes on")
            << 56u << int(Qt::Key_B) << 0 << true << int(Outcome::passOn) << HotKeyBinding();
        // The keypad flag is not a modifier a shortcut can be built on, so this key press is
        // treated like a bare B.
        QTest::newRow("keypad flag alone passes on")
            << 56u << int(Qt::Key_B) << int(Qt::KeypadModifier) << true << int(Outcome::passOn) << HotKeyBinding();
        QTest::newRow("shift B is enough") << 56u << int(Qt::Key_B) << shift << true << int(Outcome::capture)
                                           << HotKeyBinding { 11, HotKeyBinding::shiftBit, true };
        QTest::newRow("the A key is a key")
            << 38u << int(Qt::Key_A) << ctrlAlt << true << int(Outcome::capture) << HotKeyBinding { 0, 2304, true };
        // XKB code 24 is the key stored as 12, while the layout calls it A. The result is 12, not
        // 0.
        QTest::newRow("physical key wins over the layout's letter")
            << 24u << int(Qt::Key_A) << ctrlAlt << true << int(Outcome::capture) << HotKeyBinding { 12, 2304, true };
        // XKB code 10 gives stored code 18, the 1 key. The Qt key alone would give nothing, since
        // the exclamation mark has no code.
        QTest::newRow("shifted digit is still the digit key")
            << 10u << int(Qt::Key_Exclam) << shift << true << int(Outcome::capture)
            << HotKeyBinding { 18, HotKeyBinding::shiftBit, true };
        QTest::newRow("every modifier, keypad flag dropped")
            << 45u << int(Qt::Key_K)
            << int(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier)
            << true << int(Outcome::capture) << HotKeyBinding { 40, 6912, true };
        // The flag is taken over from the binding being replaced, so recording a new combination
        // does not switch a disabled shortcut on.
        QTest::newRow("a disabled row stays disabled")
            << 28u << int(Qt::Key_T) << ctrlAlt << false << int(Outcome::capture) << HotKeyBinding { 17, 2304, false };
        QTest::newRow("escape cancels") << 9u << int(Qt::Key_Escape) << 0 << true << int(Outcome::cancel)
                                        << HotKeyBinding();
        // Escape cancels whatever modifiers are held, so it cannot be recorded here even though
        // code 53 has a name and a keysym.
        QTest::newRow("escape with modifiers cancels")
            << 9u << int(Qt::Key_Escape) << ctrlAlt << true << int(Outcome::cancel) << HotKeyBinding();
        QTest::newRow("a modifier key on its own passes on") << 37u << int(Qt::Key_Control) << int(Qt::ControlModifier)
                                                             << true << int(Outcome::passOn) << HotKeyBinding();
        // Unlike a bare letter, this combination is not passed on: it has modifiers enough for a
        // shortcut, but its key has no stored code.
        QTest::newRow("a key that cannot be stored is swallowed")
            << 119u << int(Qt::Key_Delete) << ctrlAlt << true << int(Outcome::ignore) << HotKeyBinding();
        // With no scan code the Qt key decides: P gives 35.
        QTest::newRow("no scan code: the Qt key")
            << 0u << int(Qt::Key_P) << ctrlAlt << true << int(Outcome::capture) << HotKeyBinding { 35, 2304, true };
        QTest::newRow("no scan code: escape")
            << 0u << int(Qt::Key_Escape) << shift << true << int(Outcome::cancel) << HotKeyBinding();
    }
    void recorderDecides()
    {
        QFETCH(quint32, scanCode);
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(bool, enabled);
        QFETCH(int, outcome);
        QFETCH(HotKeyBinding, binding);
        // The binding being replaced. Only its enabled flag may show up in a capture; its key and
        // modifiers must not leak into the result.
        const HotKeyBinding current { 17, 2304, enabled };
        const auto decision
            = shortcutrecorder::decide(scanCode, qtKey, Qt::KeyboardModifiers::fromInt(modifiers), current);
        QCOMPARE(int(decision.outcome), outcome);
        if (decision.outcome == shortcutrecorder::Outcome::capture)
            QCOMPARE(decision.binding, binding);
    }

    void rebindingMovesTheRegistration()
    {
        m_manager->registerAll();
        m_manager->setBinding(
            { 40, HotKeyBinding::controlBit | HotKeyBinding::shiftBit, true }, ShortcutAction::togglePanel);
        // Id 1 held the space key after registerAll(). The new keysym under the same id shows that
        // the old combination was replaced.
        QCOMPARE(m_backend->registered.value(1).keysym, quint32('k'));
        // The stored control bit becomes Qt's Meta; it is the command bit that becomes Ctrl.
        QCOMPARE(m_backend->registered.value(1).modifiers, Qt::MetaModifier | Qt::ShiftModifier);
    }

    void refusedCombinationIsReportedAndOthersStay()
    {
        // Set before registerAll(), so the first attempt is already refused. The manager is to
        // hand on the backend's text unchanged.
        m_backend->refused.insert('t', QStringLiteral("Another application already uses this combination."));
        m_manager->registerAll();
        QVERIFY(!m_manager->isRegistered(ShortcutAction::openTodos));
        QCOMPARE(m_manager->registrationError(ShortcutAction::openTodos),
            QStringLiteral("Another application already uses this combination."));
        QCOMPARE(m_backend->registered.size(), 9);

        // A stored binding that cannot be registered stays stored.
        m_manager->setBinding({ 17, 2304 | HotKeyBinding::shiftBit, true }, ShortcutAction::openTodos);
        QVERIFY(!m_manager->isRegistered(ShortcutAction::openTodos));
        QCOMPARE(m_manager->binding(ShortcutAction::openTodos).carbonModifiers, 2304u | HotKeyBinding::shiftBit);

        // The next registration starts clean.
        m_backend->refused.clear();
        m_manager->registerAll();
        QVERIFY(m_manager->isRegistered(ShortcutAction::openTodos));
        // A reason left over from the earlier pass would be shown beside a shortcut that now
        // works.
        QVERIFY(m_manager->registrationError(ShortcutAction::openTodos).isEmpty());
    }

    void unavailableSessionRegistersNothing()
    {
        const QString reason
            = QStringLiteral("Global shortcuts are unavailable: this session does not use X11 (wayland).");
        // A separate manager on the same settings, since the one from init() has a backend that
        // reports itself available.
        HotKeyManager manager(*m_defaults, new UnavailableHotKeyBackend(reason));
        manager.registerAll();
        QVERIFY(!manager.isAvailable());
        QCOMPARE(manager.unavailableReason(), reason);
        for (ShortcutAction action : shortcut::allActions()) {
            QVERIFY(!manager.isRegistered(action));
            // Each action with a key reports the session's reason. openAnalytics has none to
            // register, so it has no error even here.
            QCOMPARE(manager.registrationError(action), action == ShortcutAction::openAnalytics ? QString() : reason);
        }
    }

    // --- Pressed combinations ---

    void pressedCombinationFiresItsAction_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("handled");
        QTest::newRow("first") << 1 << true;
        QTest::newRow("quick task") << 3 << true;
        // Action 11 has no default key, and this test never calls registerAll(). Whether an id is
        // handled depends on its being an action's number, not on a registration.
        QTest::newRow("last") << 11 << true;
        QTest::newRow("zero") << 0 << false;
        QTest::newRow("twelve") << 12 << false;
        QTest::newRow("negative") << -1 << false;
    }
    void pressedCombinationFiresItsAction()
    {
        QFETCH(int, id);
        QFETCH(bool, handled);
        QList<ShortcutAction> called;
        // Callbacks are set for just the three actions of the valid rows, and each notes its own
        // name, so a call to the wrong one would show.
        m_manager->onTogglePanel = [&] { called.append(ShortcutAction::togglePanel); };
        m_manager->onQuickTask = [&] { called.append(ShortcutAction::quickTask); };
        m_manager->onOpenAnalytics = [&] { called.append(ShortcutAction::openAnalytics); };
        QSignalSpy triggered(m_manager.get(), &HotKeyManager::triggered);

        QCOMPARE(m_manager->handleHotKeyEvent(id), handled);
        // Never inside the key event itself.
        QVERIFY(called.isEmpty());
        // The return value is known at once, while callback and signal are put off until the event
        // loop runs. processEvents() below delivers them.
        QCOMPARE(triggered.size(), 0);
        QCoreApplication::processEvents();
        // The loop has run by now, so a rejected id is shown to have queued nothing either.
        if (!handled) {
            QVERIFY(called.isEmpty());
            QCOMPARE(triggered.size(), 0);
            return;
        }
        QCOMPARE(called, QList<ShortcutAction> { ShortcutAction(id) });
        QCOMPARE(triggered.size(), 1);
        QCOMPARE(triggered.constFirst().constFirst().value<ShortcutAction>(), ShortcutAction(id));
    }

    void backendSignalReachesTheAction()
    {
        QSignalSpy triggered(m_manager.get(), &HotKeyManager::triggered);
        // Plays the part of a key press seen by the backend. Only the constructor has run, so the
        // manager must already have connected itself to this signal there.
        emit m_backend->activated(5);
        // Delivery is deferred, so this runs the event loop until the signal arrives or the wait
        // times out.
        QTRY_COMPARE(triggered.size(), 1);
        QCOMPARE(triggered.constFirst().constFirst().value<ShortcutAction>(), ShortcutAction::opacityUp);
    }

    void actionWithoutCallbackOnlySignals()
    {
        QSignalSpy triggered(m_manager.get(), &HotKeyManager::triggered);
        // No callback is set for openWeek, and fire() has to cope with that. Called directly, it
        // signals before it returns, so no event loop is needed here.
        m_manager->fire(ShortcutAction::openWeek);
        QCOMPARE(triggered.size(), 1);
    }
};

// Runs with a QCoreApplication, so the tests need no display but still have the event loop that
// the deferred actions rely on. Only the recorder's decide() is called; a test that creates a
// widget would need another main.
QTEST_GUILESS_MAIN(TestHotKeys)
#include "tst_hotkeys.moc"
