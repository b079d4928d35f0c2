#include "hotkeys/HotKeyBinding.h"

#include "platform/JsonCoding.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <array>
#include <limits>

namespace {

struct KeyEntry {
    quint32 keyCode;
    const char16_t* name;
    quint32 keysym;
    int qtKey;
};

// Character keys: the unshifted US-layout character. Their X keysym is the
// character's own code and their Qt key its upper-case code.
constexpr std::array<std::pair<quint32, char16_t>, 47> kCharacterKeys { {
    { 0, u'A' },
    { 1, u'S' },
    { 2, u'D' },
    { 3, u'F' },
    { 4, u'H' },
    { 5, u'G' },
    { 6, u'Z' },
    { 7, u'X' },
    { 8, u'C' },
    { 9, u'V' },
    { 11, u'B' },
    { 12, u'Q' },
    { 13, u'W' },
    { 14, u'E' },
    { 15, u'R' },
    { 16, u'Y' },
    { 17, u'T' },
    { 18, u'1' },
    { 19, u'2' },
    { 20, u'3' },
    { 21, u'4' },
    { 22, u'6' },
    { 23, u'5' },
    { 24, u'=' },
    { 25, u'9' },
    { 26, u'7' },
    { 27, u'-' },
    { 28, u'8' },
    { 29, u'0' },
    { 30, u']' },
    { 31, u'O' },
    { 32, u'U' },
    { 33, u'[' },
    { 34, u'I' },
    { 35, u'P' },
    { 37, u'L' },
    { 38, u'J' },
    { 39, u'\'' },
    { 40, u'K' },
    { 41, u';' },
    { 42, u'\\' },
    { 43, u',' },
    { 44, u'/' },
    { 45, u'N' },
    { 46, u'M' },
    { 47, u'.' },
    { 50, u'`' },
} };

constexpr std::array<KeyEntry, 21> kNamedKeys { {
    { 36, u"\u21A9", 0xff0d, Qt::Key_Return },
    { 48, u"\u21E5", 0xff09, Qt::Key_Tab },
    { 49, u"Space", 0x0020, Qt::Key_Space },
    { 51, u"\u232B", 0xff08, Qt::Key_Backspace },
    { 53, u"\u238B", 0xff1b, Qt::Key_Escape },
    { 123, u"\u2190", 0xff51, Qt::Key_Left },
    { 124, u"\u2192", 0xff53, Qt::Key_Right },
    { 125, u"\u2193", 0xff54, Qt::Key_Down },
    { 126, u"\u2191", 0xff52, Qt::Key_Up },
    { 122, u"F1", 0xffbe, Qt::Key_F1 },
    { 120, u"F2", 0xffbf, Qt::Key_F2 },
    { 99, u"F3", 0xffc0, Qt::Key_F3 },
    { 118, u"F4", 0xffc1, Qt::Key_F4 },
    { 96, u"F5", 0xffc2, Qt::Key_F5 },
    { 97, u"F6", 0xffc3, Qt::Key_F6 },
    { 98, u"F7", 0xffc4, Qt::Key_F7 },
    { 100, u"F8", 0xffc5, Qt::Key_F8 },
    { 101, u"F9", 0xffc6, Qt::Key_F9 },
    { 109, u"F10", 0xffc7, Qt::Key_F10 },
    { 103, u"F11", 0xffc8, Qt::Key_F11 },
    { 111, u"F12", 0xffc9, Qt::Key_F12 },
} };

std::optional<char16_t> characterKey(quint32 keyCode)
{
    for (const auto& [code, ch] : kCharacterKeys)
        if (code == keyCode)
            return ch;
    return std::nullopt;
}

const KeyEntry* namedKey(quint32 keyCode)
{
    for (const KeyEntry& e : kNamedKeys)
        if (e.keyCode == keyCode)
            return &e;
    return nullptr;
}

// The Qt key of a stored key code (a character key's Qt key is its upper-case
// code); 0 when there is none.
int qtKeyOf(quint32 keyCode)
{
    if (const KeyEntry* e = namedKey(keyCode))
        return e->qtKey;
    if (const auto ch = characterKey(keyCode))
        return int(*ch);
    return 0;
}

bool readUInt32(const QJsonValue& value, quint32& out)
{
    qint64 n = 0;
    if (!json::readInt(value, n) || n < 0 || n > std::numeric_limits<quint32>::max())
        return false;
    out = quint32(n);
    return true;
}

} // namespace

QString HotKeyBinding::displayString() const
{
    if (!isEnabled || !hasKey)
        return QStringLiteral("\u2014");
    const Qt::KeyboardModifiers modifiers = qtModifiers(carbonModifiers);
    if (const int key = qtKeyOf(keyCode))
        return QKeySequence(QKeyCombination(modifiers, Qt::Key(key))).toString(QKeySequence::NativeText);
    // No Qt key to name: the modifiers as Qt writes them, then a mark for the key.
    QString shown = QKeySequence(QKeyCombination(modifiers, Qt::Key_A)).toString(QKeySequence::NativeText);
    shown.chop(1);
    return shown + QLatin1Char('?');
}

QString HotKeyBinding::keyName(quint32 keyCode)
{
    if (const KeyEntry* e = namedKey(keyCode))
        return QString::fromUtf16(e->name);
    if (const auto ch = characterKey(keyCode))
        return QString(QChar(*ch));
    return QStringLiteral("?");
}

quint32 HotKeyBinding::carbonModifiersFrom(Qt::KeyboardModifiers modifiers)
{
    quint32 out = 0;
    if (modifiers & Qt::ControlModifier)
        out |= commandBit;
    if (modifiers & Qt::ShiftModifier)
        out |= shiftBit;
    if (modifiers & Qt::AltModifier)
        out |= optionBit;
    if (modifiers & Qt::MetaModifier)
        out |= controlBit;
    return out;
}

Qt::KeyboardModifiers HotKeyBinding::qtModifiers(quint32 carbonModifiers)
{
    Qt::KeyboardModifiers out;
    if (carbonModifiers & commandBit)
        out |= Qt::ControlModifier;
    if (carbonModifiers & shiftBit)
        out |= Qt::ShiftModifier;
    if (carbonModifiers & optionBit)
        out |= Qt::AltModifier;
    if (carbonModifiers & controlBit)
        out |= Qt::MetaModifier;
    return out;
}

std::optional<quint32> HotKeyBinding::keyCodeFromQtKey(int qtKey)
{
    for (const KeyEntry& e : kNamedKeys)
        if (e.qtKey == qtKey)
            return e.keyCode;
    for (const auto& [code, ch] : kCharacterKeys)
        if (int(ch) == qtKey)
            return code;
    return std::nullopt;
}

std::optional<quint32> HotKeyBinding::keyCodeFromXkbKeycode(quint32 xkbKeycode)
{
    // Linux evdev code → the stored code of the key at the same place.
    static const QHash<quint32, quint32> table {
        { 1, 53 }, // Escape
        { 2, 18 }, { 3, 19 }, { 4, 20 }, { 5, 21 }, { 6, 23 }, { 7, 22 }, { 8, 26 }, { 9, 28 }, { 10, 25 },
        { 11, 29 }, // 0
        { 12, 27 }, { 13, 24 }, // - =
        { 14, 51 }, { 15, 48 }, // Backspace, Tab
        { 16, 12 }, { 17, 13 }, { 18, 14 }, { 19, 15 }, { 20, 17 }, { 21, 16 }, { 22, 32 }, { 23, 34 }, { 24, 31 },
        { 25, 35 }, // Q W E R T Y U I O P
        { 26, 33 }, { 27, 30 }, { 28, 36 }, // [ ] Return
        { 30, 0 }, { 31, 1 }, { 32, 2 }, { 33, 3 }, { 34, 5 }, { 35, 4 }, { 36, 38 }, { 37, 40 },
        { 38, 37 }, // A S D F G H J K L
        { 39, 41 }, { 40, 39 }, { 41, 50 }, { 43, 42 }, // ; ' ` backslash
        { 44, 6 }, { 45, 7 }, { 46, 8 }, { 47, 9 }, { 48, 11 }, { 49, 45 }, { 50, 46 }, // Z X C V B N M
        { 51, 43 }, { 52, 47 }, { 53, 44 }, // , . /
        { 57, 49 }, // Space
        { 59, 122 }, { 60, 120 }, { 61, 99 }, { 62, 118 }, { 63, 96 }, { 64, 97 }, { 65, 98 }, { 66, 100 }, { 67, 101 },
        { 68, 109 }, { 87, 103 }, { 88, 111 }, // F1 to F12
        { 103, 126 }, { 105, 123 }, { 106, 124 }, { 108, 125 }, // arrows
    };
    if (xkbKeycode < 8)
        return std::nullopt;
    const auto it = table.constFind(xkbKeycode - 8);
    if (it == table.cend())
        return std::nullopt;
    return *it;
}

quint32 HotKeyBinding::keysym(quint32 keyCode)
{
    if (const KeyEntry* e = namedKey(keyCode))
        return e->keysym;
    if (const auto ch = characterKey(keyCode))
        return QChar(*ch).toLower().unicode();
    return 0;
}

QByteArray HotKeyBinding::toJson() const
{
    const QJsonObject o {
        { QStringLiteral("keyCode"), qint64(keyCode) },
        { QStringLiteral("carbonModifiers"), qint64(carbonModifiers) },
        { QStringLiteral("isEnabled"), isEnabled },
        { QStringLiteral("hasKey"), hasKey },
    };
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<HotKeyBinding> HotKeyBinding::fromJson(const QByteArray& data)
{
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    HotKeyBinding b;
    if (!readUInt32(o.value(QLatin1String("keyCode")), b.keyCode)
        || !readUInt32(o.value(QLatin1String("carbonModifiers")), b.carbonModifiers)
        || !json::readBool(o.value(QLatin1String("isEnabled")), b.isEnabled))
        return std::nullopt;
    const QJsonValue hasKey = o.value(QLatin1String("hasKey"));
    if (hasKey.isUndefined())
        b.hasKey = b.keyCode != 0;
    else if (!json::readBool(hasKey, b.hasKey))
        return std::nullopt;
    return b;
}

namespace shortcut {

QList<ShortcutAction> allActions()
{
    QList<ShortcutAction> out;
    for (int id = 1; id <= 11; ++id)
        out.append(ShortcutAction(id));
    return out;
}

std::optional<ShortcutAction> fromId(int id)
{
    if (id < 1 || id > 11)
        return std::nullopt;
    return ShortcutAction(id);
}

QString title(ShortcutAction action)
{
    switch (action) {
    case ShortcutAction::togglePanel:
        //: Keyboard shortcut action: show or hide the Quorent panel
        return QCoreApplication::translate("ShortcutAction", "Toggle Panel");
    case ShortcutAction::peekPanel:
        //: Keyboard shortcut action: show the panel only while the keys are held
        return QCoreApplication::translate("ShortcutAction", "Peek (auto-close)");
    case ShortcutAction::quickTask:
        //: Keyboard shortcut action: open the quick-add task field
        return QCoreApplication::translate("ShortcutAction", "Add Quick Task");
    case ShortcutAction::calendarSync:
        //: Keyboard shortcut action: re-fetch calendar events
        return QCoreApplication::translate("ShortcutAction", "Refresh Calendar");
    case ShortcutAction::opacityUp:
        //: Keyboard shortcut action: make the panel more opaque
        return QCoreApplication::translate("ShortcutAction", "Opacity Up");
    case ShortcutAction::opacityDown:
        //: Keyboard shortcut action: make the panel more transparent
        return QCoreApplication::translate("ShortcutAction", "Opacity Down");
    case ShortcutAction::openTodos:
        //: Keyboard shortcut action: open the todo lists drawer
        return QCoreApplication::translate("ShortcutAction", "Open Todo Lists");
    case ShortcutAction::openLogbook:
        //: Keyboard shortcut action: open the completed-task history
        return QCoreApplication::translate("ShortcutAction", "Open Logbook");
    case ShortcutAction::openWeek:
        //: Keyboard shortcut action: open the week calendar
        return QCoreApplication::translate("ShortcutAction", "Open Week View");
    case ShortcutAction::openTemplates:
        //: Keyboard shortcut action: open the routine templates drawer
        return QCoreApplication::translate("ShortcutAction", "Open Routines");
    case ShortcutAction::openAnalytics:
        //: Keyboard shortcut action: open the analytics dashboard
        return QCoreApplication::translate("ShortcutAction", "Open Analytics");
    }
    return {};
}

QString symbolName(ShortcutAction action)
{
    switch (action) {
    case ShortcutAction::togglePanel:
        return QStringLiteral("sidebar.right");
    case ShortcutAction::peekPanel:
        return QStringLiteral("eye");
    case ShortcutAction::quickTask:
        return QStringLiteral("plus.circle");
    case ShortcutAction::calendarSync:
        return QStringLiteral("arrow.clockwise");
    case ShortcutAction::opacityUp:
        return QStringLiteral("circle.righthalf.filled");
    case ShortcutAction::opacityDown:
        return QStringLiteral("circle.lefthalf.filled");
    case ShortcutAction::openTodos:
        return QStringLiteral("checklist");
    case ShortcutAction::openLogbook:
        return QStringLiteral("book.closed");
    case ShortcutAction::openWeek:
        return QStringLiteral("calendar");
    case ShortcutAction::openTemplates:
        return QStringLiteral("rectangle.stack");
    case ShortcutAction::openAnalytics:
        return QStringLiteral("chart.bar");
    }
    return {};
}

HotKeyBinding defaultBinding(ShortcutAction action)
{
    quint32 keyCode = 0;
    switch (action) {
    case ShortcutAction::togglePanel:
        keyCode = 49;
        break;
    case ShortcutAction::peekPanel:
        keyCode = 35;
        break;
    case ShortcutAction::quickTask:
        keyCode = 45;
        break;
    case ShortcutAction::calendarSync:
        keyCode = 15;
        break;
    case ShortcutAction::opacityUp:
        keyCode = 24;
        break;
    case ShortcutAction::opacityDown:
        keyCode = 27;
        break;
    case ShortcutAction::openTodos:
        keyCode = 17;
        break;
    case ShortcutAction::openLogbook:
        keyCode = 37;
        break;
    case ShortcutAction::openWeek:
        keyCode = 13;
        break;
    case ShortcutAction::openTemplates:
        keyCode = 14;
        break;
    case ShortcutAction::openAnalytics:
        return { 0, HotKeyBinding::commandBit | HotKeyBinding::optionBit, true, false };
    }
    return { keyCode, HotKeyBinding::commandBit | HotKeyBinding::optionBit, true };
}

QString storageKey(ShortcutAction action) { return QStringLiteral("shortcut_%1").arg(int(action)); }

} // namespace shortcut
