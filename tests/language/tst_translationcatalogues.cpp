// The shipped catalogues: every message translated, no placeholder lost or
// invented, every plural form filled; and the compiled German catalogue loads.

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// One message element of a .ts file, cut down to what the checks read. A plain message gets its
// whole translation as a single entry in forms; a plural one gets an entry per child of its
// translation element, in file order, so forms.at(0) is the singular where a language has two
// forms.
struct Message {
    QString context;
    QString source;
    bool numerus = false;
    // Empty when the element carries no type attribute, which is how a finished translation is
    // written.
    QString type; // the translation's type attribute ("unfinished", "vanished", …)
    QStringList forms; // the translation, or its numerus forms
    // Where the reader stood after the message's start tag; it goes into fault texts so that a
    // translator can find the entry.
    qint64 line = 0;
};

// What readCatalogue() gives back. Look at error first: a parse error part of the way through
// still leaves the messages read before it in the list, so a filled list does not mean a complete
// file.
struct Catalogue {
    QString language;
    QList<Message> messages;
    QString error;
};

// Pulls the file through a stream reader in one pass. The outer loop reacts to three start tags
// and passes over the rest; a message is then read to its end by an inner loop. Failure is
// reported through the error member, either as the file's error text or as "line N: reason" from
// the parser, never by a partial result that looks complete.
Catalogue readCatalogue(const QString& path)
{
    Catalogue catalogue;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        catalogue.error = file.errorString();
        return catalogue;
    }
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("TS")) {
            catalogue.language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == QLatin1String("name")) {
            // A context names itself before its messages, so the last name read holds for the
            // messages that follow until the next context begins.
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            Message message;
            message.context = context;
            // Read before the children, because it decides below how the translation element has
            // to be taken apart.
            message.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            message.line = xml.lineNumber();
            // Stops at the end tag of this message. For that to work each branch must use up its
            // child completely; a branch that left a child half read would have its inner tags
            // mistaken for further children of the message.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    message.source = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    message.type = xml.attributes().value(QLatin1String("type")).toString();
                    if (message.numerus) {
                        // The plural forms are child elements. readElementText() on the
                        // translation itself would raise an error at the first of them, so they
                        // are walked one at a time.
                        while (xml.readNextStartElement())
                            message.forms << xml.readElementText();
                    } else {
                        message.forms << xml.readElementText();
                    }
                } else {
                    // Passes over other children, such as source locations or translator comments,
                    // together with whatever they contain.
                    xml.skipCurrentElement();
                }
            }
            catalogue.messages << message;
        }
    }
    // atEnd() is also true after a parse error, so leaving the loop does not prove that the
    // document was well formed.
    if (xml.hasError())
        catalogue.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return catalogue;
}

// Collects the distinct markers in a text, so "%1 of %n, %1" gives {%1, %n}: order and repetition
// do not count, and a translation may move or repeat a marker. "%L1" and "%1" are different
// entries. A percent sign that no digit from 1 to 9, L with such a digit, or n follows is plain
// text, as is the last one in "%1%".
QSet<QString> placeholders(const QString& text)
{
    // Static, so the pattern is compiled once and not again for each form of each catalogue.
    static const QRegularExpression pattern(QStringLiteral("%(?:L?[1-9]|n)"));
    QSet<QString> found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    return found;
}

// A QSet has no fixed iteration order; sorting gives the same fault text on every run, {%n, %1}
// always reading "%1 %n".
QString sorted(const QSet<QString>& set)
{
    QStringList list(set.cbegin(), set.cend());
    list.sort();
    return list.join(QLatin1Char(' '));
}

} // namespace

class TestTranslationCatalogues : public QObject {
    Q_OBJECT

private slots:
    void everyMessageIsTranslated_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("language");
        // How many forms a plural message must have in that language: two where one is told apart
        // from many, one where a single form serves all counts.
        QTest::addColumn<int>("pluralForms");
        QTest::newRow("en") << "quorent_en.ts"
                            << "en" << 2;
        QTest::newRow("fr") << "quorent_fr.ts"
                            << "fr" << 2;
        QTest::newRow("de") << "quorent_de.ts"
                            << "de" << 2;
        QTest::newRow("es") << "quorent_es.ts"
                            << "es" << 2;
        QTest::newRow("it") << "quorent_it.ts"
                            << "it" << 2;
        QTest::newRow("pt_BR") << "quorent_pt_BR.ts"
                               << "pt_BR" << 2;
        QTest::newRow("nl") << "quorent_nl.ts"
                            << "nl" << 2;
        QTest::newRow("ja") << "quorent_ja.ts"
                            << "ja" << 1;
        QTest::newRow("ko") << "quorent_ko.ts"
                            << "ko" << 1;
        // Here the file name and the language attribute differ on purpose of the comparison: the
        // file is named by script, while its TS element must say zh_CN.
        QTest::newRow("zh_Hans") << "quorent_zh_Hans.ts"
                                 << "zh_CN" << 1;
    }
    // Checks one catalogue per row. Problems with single messages are gathered as text and
    // reported together at the end, so one run shows the whole list; an unreadable file, a wrong
    // language or too few messages ends the row at once.
    void everyMessageIsTranslated()
    {
        QFETCH(QString, file);
        QFETCH(QString, language);
        QFETCH(int, pluralForms);
        const Catalogue catalogue = readCatalogue(QStringLiteral(QUORENT_TS_DIR "/") + file);
        QVERIFY2(catalogue.error.isEmpty(), qPrintable(catalogue.error));
        QCOMPARE(catalogue.language, language);
        // Without a lower bound, a well-formed but nearly empty catalogue would pass, as the loop
        // below would find nothing to complain about.
        QVERIFY(catalogue.messages.size() > 100);

        // English falls back to the source text; only its plurals need forms.
        const bool english = language == QLatin1String("en");
        QStringList faults;
        for (const Message& message : catalogue.messages) {
            const QString where
                = QStringLiteral("line %1, %2 \"%3\": ").arg(message.line).arg(message.context, message.source);
            if (english && !message.numerus)
                continue;
            // An unfinished or vanished entry is reported once and then left, so that its likely
            // empty text does not add a second fault.
            if (!message.type.isEmpty()) {
                faults << where + QStringLiteral("marked %1").arg(message.type);
                continue;
            }
            // For example, two forms in the Japanese catalogue give "2 plural forms, expected 1".
            // The forms are not looked at further, since index 0 means the singular only when the
            // count is right.
            if (message.numerus && message.forms.size() != pluralForms) {
                faults << where
                        + QStringLiteral("%1 plural forms, expected %2").arg(message.forms.size()).arg(pluralForms);
                continue;
            }
            const QSet<QString> expected = placeholders(message.source);
            for (qsizetype i = 0; i < message.forms.size(); ++i) {
                const QString& form = message.forms.at(i);
                if (form.trimmed().isEmpty()) {
                    faults << where + QStringLiteral("empty translation");
                    continue;
                }
                QSet<QString> found = placeholders(form);
                // A singular may say "one" in words ("Tous les jours") instead of the count.
                if (message.numerus && pluralForms > 1 && i == 0 && !found.contains(QStringLiteral("%n")))
                    found.insert(QStringLiteral("%n"));
                // For "%n days" the source set is {%n}. The French singular "Tous les jours" has
                // no marker, gets %n added above and passes; its second form must really contain
                // %n. Where a language has a single form nothing is added, because that form also
                // has to show counts such as 3.
                if (found != expected)
                    faults << where
                            + QStringLiteral("placeholders [%1] in \"%2\", expected [%3]")
                                  .arg(sorted(found), form, sorted(expected));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A count of -1 is translate()'s way of saying that there is none, so no plural form is chosen
    // and %n is not replaced. Numbered markers stay in the expected texts because nothing calls
    // arg() on the result.
    void compiledGermanCatalogueTranslates_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quit menu item") << "MainMenu"
                                        << "Quit %1" << -1 << "%1 beenden";
        QTest::newRow("one task") << "ProgressDetailView"
                                  << "%n tasks" << 1 << "1 Aufgabe";
        QTest::newRow("several tasks") << "ProgressDetailView"
                                       << "%n tasks" << 3 << "3 Aufgaben";
        // Network failures reach the user in German too, not in Qt's English.
        QTest::newRow("network error") << "NetworkError"
                                       << "The server %1 refused the connection." << -1
                                       << "Der Server %1 hat die Verbindung abgelehnt.";
        QTest::newRow("short duration") << "Duration"
                                        << "%1h %2m" << -1 << "%1 h %2 min";
        QTest::newRow("repeat every day") << "RecurrenceRule"
                                          << "%n days" << 1 << "1 Tag";
    }
    // Loads the compiled file, not the .ts source, so it also covers the build step between them.
    // Each row installs a translator of its own and takes it out again.
    void compiledGermanCatalogueTranslates()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(int, count);
        QFETCH(QString, expected);
        QTranslator translator;
        QVERIFY2(translator.load(QStringLiteral(QUORENT_GERMAN_QM)), QUORENT_GERMAN_QM);
        QCOMPARE(translator.language(), QStringLiteral("de"));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // The byte arrays made here live until the whole expression ends, which is long enough:
        // translate() returns its own QString.
        const QString text
            = QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData(), nullptr, count);
        // Done before the compare, because a failing QCOMPARE leaves the function at once.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(text, expected);
    }

    // A repeat interval of one reads as French says it, not "Tous les 1 jours".
    void compiledFrenchCatalogueCountsInSingular_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        QTest::newRow("every day") << "%n days" << 1 << "Tous les jours";
        QTest::newRow("every three days") << "%n days" << 3 << "Tous les 3 jours";
        QTest::newRow("every week") << "%n weeks" << 1 << "Toutes les semaines";
        QTest::newRow("every two weeks") << "%n weeks" << 2 << "Toutes les 2 semaines";
        QTest::newRow("every month") << "%n months" << 1 << "Tous les mois";
        QTest::newRow("every year") << "%n years" << 1 << "Tous les ans";
    }
    // The context is fixed to RecurrenceRule, so rows give just the source, the count and the
    // text. The singular drops the number altogether, while a count of 2 or 3 must show it.
    void compiledFrenchCatalogueCountsInSingular()
    {
        QFETCH(QString, source);
        QFETCH(int, count);
        QFETCH(QString, expected);
        QTranslator translator;
        QVERIFY2(translator.load(QStringLiteral(QUORENT_FRENCH_QM)), QUORENT_FRENCH_QM);
        QVERIFY(QCoreApplication::installTranslator(&translator));
        const QString text = QCoreApplication::translate("RecurrenceRule", source.toUtf8().constData(), nullptr, count);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(text, expected);
    }

    // Counts read as English: the source texts carry the plural, so the
    // compiled English catalogue has to supply the singular.
    void compiledEnglishCatalogueCountsInSingular_data()
    {
        // Only %n is filled in by translate(). The texts keep %1, %2 and %3 on both sides, which
        // also shows that the catalogue did not lose them.
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        QTest::newRow("top task across one block")
            << "AnalyticsInsights"
            << "%1 \"%2\" is your most time-blocked task (%3h across %n blocks)." << 1
            << "%1 \"%2\" is your most time-blocked task (%3h across 1 block).";
        QTest::newRow("top task across three blocks")
            << "AnalyticsInsights"
            << "%1 \"%2\" is your most time-blocked task (%3h across %n blocks)." << 3
            << "%1 \"%2\" is your most time-blocked task (%3h across 3 blocks).";
        QTest::newRow("one planned block") << "AnalyticsInsights"
                                           << "Follow-through is %1% — you completed %2 of %n planned blocks." << 1
                                           << "Follow-through is %1% — you completed %2 of 1 planned block.";
        QTest::newRow("one block more") << "Analytics"
                                        << "+%n blocks" << 1 << "+1 block";
        // Zero takes the plural in English, so this row guards against a catalogue that treats 0
        // like 1.
        QTest::newRow("no block more") << "Analytics"
                                       << "+%n blocks" << 0 << "+0 blocks";
        QTest::newRow("one day fewer") << "Analytics"
                                       << "-%n days" << 1 << "-1 day";
        QTest::newRow("one computer nearby") << "LocalPeerSync"
                                             << "%n computers nearby" << 1 << "1 computer nearby";
        QTest::newRow("two computers nearby") << "LocalPeerSync"
                                              << "%n computers nearby" << 2 << "2 computers nearby";
    }
    void compiledEnglishCatalogueCountsInSingular()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(int, count);
        QFETCH(QString, expected);
        QTranslator translator;
        QVERIFY2(translator.load(QStringLiteral(QUORENT_ENGLISH_QM)), QUORENT_ENGLISH_QM);
        QVERIFY(QCoreApplication::installTranslator(&translator));
        const QString text
            = QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData(), nullptr, count);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(text, expected);
    }
};

// Runs with a QCoreApplication and no GUI, which is enough for installing translators and needs no
// display.
QTEST_GUILESS_MAIN(TestTranslationCatalogues)
#include "tst_translationcatalogues.moc"
