<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl">
<context>
    <name>AIDelegationCardView</name>
    <message>
        <source>AI Delegation</source>
        <extracomment>Title of the settings card that switches AI delegation on</extracomment>
        <translation>AI-delegatie</translation>
    </message>
    <message>
        <source>Enable Task Delegation</source>
        <extracomment>Switch on the AI Delegation card</extracomment>
        <translation>Taakdelegatie inschakelen</translation>
    </message>
    <message>
        <source>Shows a ✦ button on tasks to hand them off to an AI assistant.</source>
        <translation>Toont een ✦-knop bij taken om ze aan een AI-assistent over te dragen.</translation>
    </message>
    <message>
        <source>Configure Claude Code or ChatGPT in Settings first.</source>
        <translation>Stel eerst Claude Code of ChatGPT in bij Instellingen.</translation>
    </message>
    <message>
        <source>Default Provider</source>
        <extracomment>Caption over the choice of AI assistant</extracomment>
        <translation>Standaardaanbieder</translation>
    </message>
    <message>
        <source>Anthropic&apos;s Claude — uses Claude Code CLI or Anthropic API</source>
        <extracomment>Leave Anthropic, Claude and Claude Code CLI untranslated</extracomment>
        <translation>Claude van Anthropic — gebruikt Claude Code CLI of de Anthropic API</translation>
    </message>
    <message>
        <source>Using Claude</source>
        <translation>Gebruikt Claude</translation>
    </message>
    <message>
        <source>Using ChatGPT</source>
        <translation>Gebruikt ChatGPT</translation>
    </message>
    <message>
        <source>Add ChatGPT to enable switching</source>
        <translation>Voeg ChatGPT toe om te kunnen wisselen</translation>
    </message>
    <message>
        <source>Add Claude to enable switching</source>
        <translation>Voeg Claude toe om te kunnen wisselen</translation>
    </message>
    <message>
        <source>You can also switch providers on the fly from the ✦ button on any task, without changing this default.</source>
        <translation>Je kunt ook ter plekke van aanbieder wisselen via de ✦-knop bij een taak, zonder deze standaard te wijzigen.</translation>
    </message>
    <message>
        <source>OpenAI — uses Codex CLI, with the model set for Codex</source>
        <extracomment>Leave OpenAI and Codex CLI untranslated</extracomment>
        <translation>OpenAI — gebruikt Codex CLI, met het model dat voor Codex is ingesteld</translation>
    </message>
    <message>
        <source>OpenAI&apos;s %1 — uses the OpenAI API</source>
        <extracomment>Leave OpenAI untranslated. Placeholder is the model&apos;s name, e.g. gpt-6-luna</extracomment>
        <translation>%1 van OpenAI — gebruikt de OpenAI-API</translation>
    </message>
</context>
<context>
    <name>APIKeySection</name>
    <message>
        <source>%1•••••••••••••••••••••</source>
        <extracomment>A stored API key, hidden: the vendor&apos;s key prefix, then bullets</extracomment>
        <translation>%1•••••••••••••••••••••</translation>
    </message>
    <message>
        <source>%1 API key set</source>
        <extracomment>API key status. Placeholder is the vendor name, e.g. &quot;Anthropic&quot;.</extracomment>
        <translation>%1-API-sleutel ingesteld</translation>
    </message>
    <message>
        <source>%1 API key required</source>
        <extracomment>API key status. Placeholder is the vendor name, e.g. &quot;Anthropic&quot;.</extracomment>
        <translation>%1-API-sleutel vereist</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>Button: delete the stored API key</extracomment>
        <translation>Wis</translation>
    </message>
    <message>
        <source>Replace</source>
        <extracomment>Button: remove the stored API key so a new one can be pasted</extracomment>
        <translation>Vervang</translation>
    </message>
    <message>
        <source>Get an API key from %1</source>
        <extracomment>First step of getting an API key. Placeholder is the vendor name, e.g. &quot;OpenAI&quot;.</extracomment>
        <translation>Vraag een API-sleutel aan bij %1</translation>
    </message>
    <message>
        <source>Create a new key and copy it to your clipboard:</source>
        <extracomment>Second step of getting an API key</extracomment>
        <translation>Maak een nieuwe sleutel aan en kopieer die naar je klembord:</translation>
    </message>
    <message>
        <source>Paste API Key</source>
        <extracomment>Button: take the API key from the clipboard</extracomment>
        <translation>API-sleutel plakken</translation>
    </message>
    <message>
        <source>Your key is stored securely in the keyring and never leaves your device.</source>
        <extracomment>Under the API key guide</extracomment>
        <translation>Je sleutel wordt veilig in de sleutelbos bewaard en verlaat je apparaat nooit.</translation>
    </message>
    <message>
        <source>No %1 API key — not needed while the command-line tool is found</source>
        <extracomment>API key status while the provider&apos;s command-line tool is found and used. Placeholder is the vendor name.</extracomment>
        <translation>Geen API-sleutel voor %1 — niet nodig zolang het opdrachtregelprogramma wordt gevonden</translation>
    </message>
</context>
<context>
    <name>Analytics</name>
    <message>
        <source>Morning</source>
        <extracomment>Time-of-day analytics bucket: 5am–12pm</extracomment>
        <translation>Ochtend</translation>
    </message>
    <message>
        <source>Afternoon</source>
        <extracomment>Time-of-day analytics bucket: 12pm–5pm</extracomment>
        <translation>Middag</translation>
    </message>
    <message>
        <source>Evening</source>
        <extracomment>Time-of-day analytics bucket: 5pm–9pm</extracomment>
        <translation>Avond</translation>
    </message>
    <message>
        <source>Night</source>
        <extracomment>Time-of-day analytics bucket: 9pm–5am</extracomment>
        <translation>Nacht</translation>
    </message>
    <message>
        <source>No template</source>
        <extracomment>Analytics bucket for blocks that did not come from a routine template</extracomment>
        <translation>Geen sjabloon</translation>
    </message>
    <message>
        <source>Deleted template</source>
        <extracomment>Analytics bucket for blocks whose routine template has since been deleted</extracomment>
        <translation>Verwijderd sjabloon</translation>
    </message>
    <message>
        <source>Untitled template</source>
        <extracomment>Analytics bucket name for a routine template the user left unnamed</extracomment>
        <translation>Naamloos sjabloon</translation>
    </message>
    <message>
        <source>Block Lengths</source>
        <extracomment>Analytics breakdown card title: how long the user&apos;s blocks are</extracomment>
        <translation>Bloklengtes</translation>
    </message>
    <message>
        <source>Time of Day</source>
        <extracomment>Analytics breakdown card title: when in the day the user blocks time</extracomment>
        <translation>Tijdstip</translation>
    </message>
    <message>
        <source>By Template</source>
        <extracomment>Analytics breakdown card title: which routine template the blocks came from</extracomment>
        <translation>Per sjabloon</translation>
    </message>
    <message>
        <source>%1 Days</source>
        <extracomment>Analytics range picker option. Placeholder is the length of the window in days.</extracomment>
        <translation>%1 dagen</translation>
    </message>
    <message>
        <source>vs prev %1d</source>
        <extracomment>Stat card comparison suffix. The placeholder is the window length in days; d abbreviates days (vs prev 30d).</extracomment>
        <translation>vs vorige %1 d</translation>
    </message>
    <message>
        <source>%1h</source>
        <extracomment>Analytics hours figure, whole hours (e.g. 4h)
----------
Unit under the best month: its hours, whole (42h)
----------
Analytics row: hours with one decimal (2.0h)</extracomment>
        <translation>%1 u</translation>
    </message>
    <message>
        <source>%1h</source>
        <comment>decimal</comment>
        <extracomment>Analytics hours figure with one decimal (e.g. 4.5h); the number is already formatted</extracomment>
        <translation>%1 u</translation>
    </message>
    <message>
        <source>+%1h</source>
        <extracomment>Stat card delta: hours more than the previous period</extracomment>
        <translation>+%1 u</translation>
    </message>
    <message>
        <source>-%1h</source>
        <extracomment>Stat card delta: hours fewer than the previous period</extracomment>
        <translation>-%1 u</translation>
    </message>
    <message>
        <source>+%1 pp</source>
        <extracomment>Stat card delta: percentage points up on the previous period</extracomment>
        <translation>+%1 pp</translation>
    </message>
    <message>
        <source>-%1 pp</source>
        <extracomment>Stat card delta: percentage points down on the previous period</extracomment>
        <translation>-%1 pp</translation>
    </message>
    <message>
        <source>vs %1</source>
        <extracomment>Comparison suffix of the Month tab&apos;s stat cards; the placeholder is the previous month&apos;s short name</extracomment>
        <translation>vs %1</translation>
    </message>
    <message>
        <source>vs %1</source>
        <comment>year</comment>
        <extracomment>Comparison suffix of the Year tab&apos;s stat cards; the placeholder is the previous year</extracomment>
        <translation>vs %1</translation>
    </message>
    <message>
        <source>day</source>
        <extracomment>Unit under the streak number, for exactly one day</extracomment>
        <translation>dag</translation>
    </message>
    <message>
        <source>days</source>
        <extracomment>Unit under the streak number, for any other count
----------
Unit under the goal days</extracomment>
        <translation>dagen</translation>
    </message>
    <message>
        <source>Month</source>
        <extracomment>Analytics tab: this calendar month</extracomment>
        <translation>Maand</translation>
    </message>
    <message>
        <source>Year</source>
        <extracomment>Analytics tab: this calendar year</extracomment>
        <translation>Jaar</translation>
    </message>
    <message>
        <source>Trends</source>
        <extracomment>Analytics tab: the rolling 7/30/90-day dashboard</extracomment>
        <translation>Trends</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>Stat card comparison line: %1 is the change (+1.5h), %2 what it is compared with (vs prev 7d)</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Planned Hours</source>
        <extracomment>Stat card title: hours time-blocked in the range</extracomment>
        <translation>Geplande uren</translation>
    </message>
    <message>
        <source>hrs</source>
        <extracomment>Unit under the planned hours (hours)</extracomment>
        <translation>u</translation>
    </message>
    <message>
        <source>Completions</source>
        <extracomment>Stat card title: completed blocks in the range</extracomment>
        <translation>Afgerond</translation>
    </message>
    <message>
        <source>done</source>
        <extracomment>Unit under the number of completed blocks</extracomment>
        <translation>klaar</translation>
    </message>
    <message>
        <source>Follow-Through</source>
        <extracomment>Stat card title: share of planned blocks that were completed</extracomment>
        <translation>Doorzetting</translation>
    </message>
    <message>
        <source>Active Days</source>
        <extracomment>Stat card title: days with at least one block</extracomment>
        <translation>Actieve dagen</translation>
    </message>
    <message>
        <source>of %1</source>
        <extracomment>Unit under the active days, as in 5 over &quot;of 30&quot;</extracomment>
        <translation>van %1</translation>
    </message>
    <message>
        <source>Goal Days Met</source>
        <extracomment>Stat card title: days whose planned hours reached the daily goal</extracomment>
        <translation>Doeldagen gehaald</translation>
    </message>
    <message>
        <source>Current Streak</source>
        <extracomment>Stat card title: days in a row that reached the goal</extracomment>
        <translation>Huidige reeks</translation>
    </message>
    <message>
        <source>Time Blocked — Last %1 Days</source>
        <extracomment>Trends chart title; %1 is 7, 30 or 90</extracomment>
        <translation>Geblokte tijd — laatste %1 dagen</translation>
    </message>
    <message>
        <source>Goal %1%2</source>
        <extracomment>Trends chart legend: the goal line; %1 is hours (4h), %2 is &quot;/wk&quot; for weekly bars or empty</extracomment>
        <translation>Doel %1%2</translation>
    </message>
    <message>
        <source>/wk</source>
        <translation>/wk</translation>
    </message>
    <message>
        <source>Weekly Breakdown</source>
        <extracomment>Trends card of one row per week
----------
Month tab chart title: hours per seven-day slice of the month</extracomment>
        <translation>Per week</translation>
    </message>
    <message>
        <source>Daily Breakdown</source>
        <translation>Per dag</translation>
    </message>
    <message>
        <source>%1% avg</source>
        <extracomment>Timer accuracy badge: the average share of planned time the timer blocks kept</extracomment>
        <translation>gem. %1%</translation>
    </message>
    <message>
        <source>On time</source>
        <extracomment>Timer row badge: the block took exactly the planned time</extracomment>
        <translation>Op tijd</translation>
    </message>
    <message>
        <source>Day %1 of %2 · compared with %3</source>
        <extracomment>Month tab subtitle: %1 is today&apos;s day of the month, %2 the days of the month, %3 the previous month (March 2026)</extracomment>
        <translation>Dag %1 van %2 · vergeleken met %3</translation>
    </message>
    <message>
        <source>Hours This Month</source>
        <extracomment>Stat card title: hours planned in this calendar month</extracomment>
        <translation>Uren deze maand</translation>
    </message>
    <message>
        <source>Total Blocks</source>
        <extracomment>Stat card title: blocks planned in the period</extracomment>
        <translation>Blokken totaal</translation>
    </message>
    <message>
        <source>blocks</source>
        <extracomment>Unit under the number of blocks</extracomment>
        <translation>blokken</translation>
    </message>
    <message>
        <source>Avg Hours / Day</source>
        <extracomment>Stat card title: average planned hours per day so far</extracomment>
        <translation>Gem. uren / dag</translation>
    </message>
    <message>
        <source>hrs/day</source>
        <extracomment>Unit under the average hours per day</extracomment>
        <translation>u/dag</translation>
    </message>
    <message>
        <source>Avg %1</source>
        <extracomment>Month chart legend of the dashed line: %1 is the previous month&apos;s short name (Feb)
----------
Year chart legend of the dashed line: %1 is last year (2025)</extracomment>
        <translation>Gem. %1</translation>
    </message>
    <message>
        <source>Top Tasks This Month</source>
        <extracomment>Month tab card of the most time-blocked tasks</extracomment>
        <translation>Toptaken deze maand</translation>
    </message>
    <message>
        <source>No blocks yet this month</source>
        <extracomment>Month tab without any block</extracomment>
        <translation>Nog geen blokken deze maand</translation>
    </message>
    <message>
        <source>Year in review · compared with %1</source>
        <extracomment>Year tab subtitle: %1 is last year (2025)</extracomment>
        <translation>Jaaroverzicht · vergeleken met %1</translation>
    </message>
    <message>
        <source>Hours This Year</source>
        <extracomment>Stat card title: hours planned in this calendar year</extracomment>
        <translation>Uren dit jaar</translation>
    </message>
    <message>
        <source>Best Month</source>
        <extracomment>Stat card title: the month of this year with the most planned hours</extracomment>
        <translation>Beste maand</translation>
    </message>
    <message>
        <source>Monthly Breakdown</source>
        <extracomment>Year tab chart title: hours per month</extracomment>
        <translation>Per maand</translation>
    </message>
    <message>
        <source>Top Tasks This Year</source>
        <extracomment>Year tab card of the most time-blocked tasks</extracomment>
        <translation>Toptaken dit jaar</translation>
    </message>
    <message>
        <source>No blocks yet this year</source>
        <extracomment>Year tab without any block</extracomment>
        <translation>Nog geen blokken dit jaar</translation>
    </message>
    <message>
        <source>Show the last %1 days</source>
        <extracomment>Tooltip of a range option; %1 is 7, 30 or 90</extracomment>
        <translation>De laatste %1 dagen tonen</translation>
    </message>
    <message>
        <source>Range</source>
        <extracomment>Label before the 7 / 30 / 90 days switch</extracomment>
        <translation>Periode</translation>
    </message>
    <message>
        <source>Daily Goal</source>
        <extracomment>Analytics goal row title</extracomment>
        <translation>Dagdoel</translation>
    </message>
    <message>
        <source>Hours to time-block each day</source>
        <extracomment>Analytics goal row explanation</extracomment>
        <translation>Uren om elke dag te blokken</translation>
    </message>
    <message>
        <source>%1 hrs</source>
        <extracomment>Analytics daily row: planned hours with one decimal (3.5 hrs)</extracomment>
        <translation>%1 u</translation>
    </message>
    <message>
        <source>Planned %1</source>
        <extracomment>Timer row: the planned length (30m)</extracomment>
        <translation>Gepland %1</translation>
    </message>
    <message>
        <source>Actual %1</source>
        <extracomment>Timer row: the length it really took (45m)</extracomment>
        <translation>Werkelijk %1</translation>
    </message>
    <message numerus="yes">
        <source>+%n blocks</source>
        <extracomment>Stat card delta: blocks more than the previous period</extracomment>
        <translation>
            <numerusform>+%n blok</numerusform>
            <numerusform>+%n blokken</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>-%n blocks</source>
        <extracomment>Stat card delta: blocks fewer than the previous period</extracomment>
        <translation>
            <numerusform>-%n blok</numerusform>
            <numerusform>-%n blokken</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>+%n days</source>
        <extracomment>Stat card delta: days more than the previous period</extracomment>
        <translation>
            <numerusform>+%n dag</numerusform>
            <numerusform>+%n dagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>-%n days</source>
        <extracomment>Stat card delta: days fewer than the previous period</extracomment>
        <translation>
            <numerusform>-%n dag</numerusform>
            <numerusform>-%n dagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n blocks</source>
        <extracomment>Analytics row: number of blocks</extracomment>
        <translation>
            <numerusform>%n blok</numerusform>
            <numerusform>%n blokken</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>· %n done</source>
        <extracomment>Analytics daily row: how many of the day&apos;s blocks were completed</extracomment>
        <translation>
            <numerusform>· %n klaar</numerusform>
            <numerusform>· %n klaar</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>· %n blocks</source>
        <extracomment>Analytics row: number of blocks after the hours</extracomment>
        <translation>
            <numerusform>· %n blok</numerusform>
            <numerusform>· %n blokken</numerusform>
        </translation>
    </message>
    <message>
        <source>Analytics</source>
        <extracomment>Title of the analytics panel</extracomment>
        <translation>Statistieken</translation>
    </message>
    <message>
        <source>Close Analytics</source>
        <extracomment>Tooltip of the analytics panel&apos;s close button</extracomment>
        <translation>Statistieken sluiten</translation>
    </message>
    <message>
        <source>Insights</source>
        <extracomment>Title of the analytics card of sentences about the range</extracomment>
        <translation>Inzichten</translation>
    </message>
    <message>
        <source>Top Tasks · Last %1 Days</source>
        <extracomment>Trends card of the most time-blocked tasks; %1 is 7, 30 or 90</extracomment>
        <translation>Toptaken · Afgelopen %1 dagen</translation>
    </message>
    <message>
        <source>Morning 5a–12p · Afternoon 12–5p · Evening 5–9p · Night 9p–5a</source>
        <extracomment>Legend of the time-of-day breakdown: the hours of each part of the day</extracomment>
        <translation>Ochtend 5–12 uur · Middag 12–17 uur · Avond 17–21 uur · Nacht 21–5 uur</translation>
    </message>
    <message>
        <source>Timer Accuracy</source>
        <extracomment>Title of the card comparing timer blocks&apos; planned and real lengths</extracomment>
        <translation>Timernauwkeurigheid</translation>
    </message>
    <message>
        <source>No blocks in the last %1 days</source>
        <extracomment>Trends tab without blocks; %1 is 7, 30 or 90</extracomment>
        <translation>Geen blokken in de afgelopen %1 dagen</translation>
    </message>
    <message>
        <source>Start time-blocking to see your progress, follow-through and goal tracking here.</source>
        <extracomment>Trends tab without blocks, under the title</extracomment>
        <translation>Plan je taken in blokken om hier je voortgang, je opvolging en je doelen te zien.</translation>
    </message>
</context>
<context>
    <name>AnalyticsConsentWindow</name>
    <message>
        <source>Help Improve Quorent</source>
        <extracomment>Window title of the usage-data notice (shown by window lists, not on the window)
----------
Title of the usage-data notice shown once after the first launch</extracomment>
        <translation>Help Quorent te verbeteren</translation>
    </message>
    <message>
        <source>Anonymous usage data helps us understand what&apos;s working</source>
        <extracomment>Subtitle of the usage-data notice, first line</extracomment>
        <translation>Anonieme gebruiksgegevens laten ons zien wat werkt</translation>
    </message>
    <message>
        <source>and what to build next.</source>
        <extracomment>Subtitle of the usage-data notice, second line</extracomment>
        <translation>en wat we hierna moeten bouwen.</translation>
    </message>
    <message>
        <source>Which features are used</source>
        <extracomment>Usage-data notice, something that is collected</extracomment>
        <translation>Welke functies worden gebruikt</translation>
    </message>
    <message>
        <source>Which integrations are connected</source>
        <extracomment>Usage-data notice, something that is collected</extracomment>
        <translation>Welke integraties gekoppeld zijn</translation>
    </message>
    <message>
        <source>Crash-free session counts</source>
        <extracomment>Usage-data notice, something that is collected</extracomment>
        <translation>Aantal sessies zonder crash</translation>
    </message>
    <message>
        <source>No names, emails, or account info</source>
        <extracomment>Usage-data notice, something that is not collected</extracomment>
        <translation>Geen namen, e-mails of accountgegevens</translation>
    </message>
    <message>
        <source>No task titles or content you create</source>
        <extracomment>Usage-data notice, something that is not collected</extracomment>
        <translation>Geen taaktitels of eigen inhoud</translation>
    </message>
    <message>
        <source>No location or IP address</source>
        <extracomment>Usage-data notice, something that is not collected</extracomment>
        <translation>Geen locatie of IP-adres</translation>
    </message>
    <message>
        <source>Share anonymous usage data</source>
        <extracomment>Usage-data notice, label of the switch
----------
Accessible name of the usage-data switch</extracomment>
        <translation>Anonieme gebruiksgegevens delen</translation>
    </message>
    <message>
        <source>You can change this any time in Settings → Privacy.</source>
        <extracomment>Usage-data notice, hint under the switch</extracomment>
        <translation>Altijd te wijzigen via Instellingen → Privacy.</translation>
    </message>
    <message>
        <source>Continue</source>
        <extracomment>Usage-data notice, the button that applies the choice and closes the notice</extracomment>
        <translation>Doorgaan</translation>
    </message>
    <message>
        <source>App version, Linux distribution name and version</source>
        <extracomment>Usage-data notice, something that is collected</extracomment>
        <translation>App-versie, naam en versie van de Linux-distributie</translation>
    </message>
</context>
<context>
    <name>AnalyticsInsights</name>
    <message>
        <source>You crushed your %1-day goal with %2 blocked. Amazing stretch!</source>
        <extracomment>Insight. %1 is the window length in days, %2 the hours blocked (e.g. 30h).</extracomment>
        <translation>Je hebt je %1-daagse doel verpletterd met %2 ingepland. Geweldige periode!</translation>
    </message>
    <message>
        <source>You&apos;ve reached %1% of your %2-day goal — %3 of %4.</source>
        <extracomment>Insight. %1 percent of the goal, %2 window length in days, %3 hours blocked, %4 goal hours.</extracomment>
        <translation>Je hebt %1% van je %2-daagse doel bereikt — %3 van %4.</translation>
    </message>
    <message>
        <source>You need %1 more to hit your %2-day goal of %3.</source>
        <extracomment>Insight. %1 hours still needed, %2 window length in days, %3 goal hours.</extracomment>
        <translation>Je hebt nog %1 nodig voor je %2-daagse doel van %3.</translation>
    </message>
    <message>
        <source>You time-blocked on %1 of the last %2 days.</source>
        <extracomment>Insight. %1 active days, %2 window length in days.</extracomment>
        <translation>Je hebt op %1 van de afgelopen %2 dagen tijd ingepland.</translation>
    </message>
    <message>
        <source>You time-blocked on %1 of the last %2 days, up %3 on the period before.</source>
        <extracomment>Insight. %1 active days, %2 window length in days, %3 days more than the window before.</extracomment>
        <translation>Je hebt op %1 van de afgelopen %2 dagen tijd ingepland, %3 meer dan de periode ervoor.</translation>
    </message>
    <message>
        <source>You time-blocked on %1 of the last %2 days, down %3 on the period before.</source>
        <extracomment>Insight. %1 active days, %2 window length in days, %3 days fewer than the window before.</extracomment>
        <translation>Je hebt op %1 van de afgelopen %2 dagen tijd ingepland, %3 minder dan de periode ervoor.</translation>
    </message>
    <message>
        <source>You&apos;re on a %1-day streak! Keep the momentum going.</source>
        <extracomment>Insight. %1 is the number of days in a row that reached the goal.</extracomment>
        <translation>Je zit in een reeks van %1 dagen! Houd het vol.</translation>
    </message>
    <message>
        <source>Two days in a row — you&apos;re building a great habit!</source>
        <extracomment>Insight for a goal streak of exactly two days.</extracomment>
        <translation>Twee dagen op rij — je bouwt een mooie gewoonte op!</translation>
    </message>
    <message>
        <source>Your best day was %1 with %2h time-blocked.</source>
        <extracomment>Insight. %1 is the day (Tuesday, or Tuesday 14 Mar), %2 its hours with one decimal.</extracomment>
        <translation>Je beste dag was %1 met %2 u ingepland.</translation>
    </message>
    <message>
        <source>%1% of your blocked time lands in the morning.</source>
        <extracomment>Insight. %1 is a percentage.</extracomment>
        <translation>%1% van je ingeplande tijd valt in de ochtend.</translation>
    </message>
    <message>
        <source>%1% of your blocked time lands in the afternoon.</source>
        <extracomment>Insight. %1 is a percentage.</extracomment>
        <translation>%1% van je ingeplande tijd valt in de middag.</translation>
    </message>
    <message>
        <source>%1% of your blocked time lands in the evening.</source>
        <extracomment>Insight. %1 is a percentage.</extracomment>
        <translation>%1% van je ingeplande tijd valt in de avond.</translation>
    </message>
    <message>
        <source>%1% of your blocked time lands in the night.</source>
        <extracomment>Insight. %1 is a percentage.</extracomment>
        <translation>%1% van je ingeplande tijd valt in de nacht.</translation>
    </message>
    <message numerus="yes">
        <source>Follow-through is %1% — you completed %2 of %n planned blocks.</source>
        <extracomment>Insight. %1 percent completed, %2 completed blocks, %n planned blocks.</extracomment>
        <translation>
            <numerusform>Uitvoering is %1% — je hebt %2 van %n gepland blok afgerond.</numerusform>
            <numerusform>Uitvoering is %1% — je hebt %2 van %n geplande blokken afgerond.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Follow-through is %1% (%2 of %n blocks) — up %3 points on the previous %4 days.</source>
        <extracomment>Insight. %1 percent, %2 completed, %n planned, %3 percentage points gained, %4 window length in days.</extracomment>
        <translation>
            <numerusform>Uitvoering is %1% (%2 van %n blok) — %3 punten hoger dan de vorige %4 dagen.</numerusform>
            <numerusform>Uitvoering is %1% (%2 van %n blokken) — %3 punten hoger dan de vorige %4 dagen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Follow-through is %1% (%2 of %n blocks) — down %3 points on the previous %4 days.</source>
        <extracomment>Insight. %1 percent, %2 completed, %n planned, %3 percentage points lost, %4 window length in days.</extracomment>
        <translation>
            <numerusform>Uitvoering is %1% (%2 van %n blok) — %3 punten lager dan de vorige %4 dagen.</numerusform>
            <numerusform>Uitvoering is %1% (%2 van %n blokken) — %3 punten lager dan de vorige %4 dagen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 &quot;%2&quot; is your most time-blocked task (%3h across %n blocks).</source>
        <extracomment>Insight. %1 emoji, %2 task title, %3 hours with one decimal, %n number of blocks.</extracomment>
        <translation>
            <numerusform>%1 ‘%2’ is je meest ingeplande taak (%3 u over %n blok).</numerusform>
            <numerusform>%1 ‘%2’ is je meest ingeplande taak (%3 u over %n blokken).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AppLanguage</name>
    <message>
        <source>System</source>
        <comment>language</comment>
        <extracomment>Language setting: follow the desktop&apos;s language</extracomment>
        <translation>Systeemtaal</translation>
    </message>
</context>
<context>
    <name>AppLanguageManager</name>
    <message>
        <source>Your data could not be saved: %1</source>
        <extracomment>Shown when the app could not restart in the new language. Placeholder is the reason.</extracomment>
        <translation>Je gegevens kunnen niet worden bewaard: %1</translation>
    </message>
    <message>
        <source>The app&apos;s own program file could not be found.</source>
        <extracomment>Shown when the app could not restart in the new language</extracomment>
        <translation>Het programmabestand van de app is niet gevonden.</translation>
    </message>
</context>
<context>
    <name>AppearanceCardView</name>
    <message>
        <source>Light</source>
        <extracomment>Colour theme name</extracomment>
        <translation>Licht</translation>
    </message>
    <message>
        <source>Dark</source>
        <extracomment>Colour theme name</extracomment>
        <translation>Donker</translation>
    </message>
    <message>
        <source>Dracula</source>
        <extracomment>Colour theme name (a proper name)</extracomment>
        <translation>Dracula</translation>
    </message>
    <message>
        <source>Nord</source>
        <extracomment>Colour theme name (a proper name)</extracomment>
        <translation>Nord</translation>
    </message>
    <message>
        <source>Solarized Dark</source>
        <extracomment>Colour theme name (a proper name)</extracomment>
        <translation>Solarized Dark</translation>
    </message>
    <message>
        <source>Solarized Light</source>
        <extracomment>Colour theme name (a proper name)</extracomment>
        <translation>Solarized Light</translation>
    </message>
    <message>
        <source>Custom</source>
        <extracomment>Colour theme whose five colours the user picks</extracomment>
        <translation>Aangepast</translation>
    </message>
    <message>
        <source>Appearance Settings</source>
        <extracomment>Title of the appearance card in the settings</extracomment>
        <translation>Weergave-instellingen</translation>
    </message>
    <message>
        <source>Icon + Timer</source>
        <extracomment>Tray item style: the gauge icon and the countdown</extracomment>
        <translation>Icoon + timer</translation>
    </message>
    <message>
        <source>Timer Only</source>
        <extracomment>Tray item style: the countdown alone</extracomment>
        <translation>Alleen timer</translation>
    </message>
    <message>
        <source>Icon Badge</source>
        <extracomment>Tray item style: the icon with a small badge</extracomment>
        <translation>Badge</translation>
    </message>
    <message>
        <source>Task</source>
        <extracomment>Tray icon fill: the running task&apos;s colour</extracomment>
        <translation>Taak</translation>
    </message>
    <message>
        <source>Time</source>
        <extracomment>Tray icon fill: a colour that follows the time left</extracomment>
        <translation>Tijd</translation>
    </message>
    <message>
        <source>White</source>
        <extracomment>Tray icon fill: white</extracomment>
        <translation>Wit</translation>
    </message>
    <message>
        <source>Icon Fill Color</source>
        <extracomment>Appearance setting: the tray icon&apos;s progress fill</extracomment>
        <translation>Vulkleur van het icoon</translation>
    </message>
    <message>
        <source>Color of the progress fill during an active task</source>
        <extracomment>Subtitle of the tray icon fill setting</extracomment>
        <translation>Kleur van de voortgang tijdens een actieve taak</translation>
    </message>
    <message>
        <source>App Opacity</source>
        <extracomment>Appearance setting: the drawer window&apos;s opacity</extracomment>
        <translation>Dekking van de app</translation>
    </message>
    <message>
        <source>Keep App Open</source>
        <extracomment>Appearance setting: the drawer stays open on outside clicks</extracomment>
        <translation>App open houden</translation>
    </message>
    <message>
        <source>Disable auto-close when clicking outside</source>
        <extracomment>Subtitle of the keep-open setting</extracomment>
        <translation>Niet sluiten bij klikken erbuiten</translation>
    </message>
    <message>
        <source>Detachable Timer</source>
        <extracomment>Appearance setting: the floating timer window</extracomment>
        <translation>Losse timer</translation>
    </message>
    <message>
        <source>Keep a small floating timer on screen while a block is running and Quorent is hidden</source>
        <extracomment>Subtitle of the floating timer setting</extracomment>
        <translation>Een kleine zwevende timer tonen terwijl een blok loopt en Quorent verborgen is</translation>
    </message>
    <message>
        <source>Language</source>
        <extracomment>Appearance setting: the interface language</extracomment>
        <translation>Taal</translation>
    </message>
    <message>
        <source>Quorent is translated into ten languages</source>
        <extracomment>Subtitle of the language setting</extracomment>
        <translation>Quorent is vertaald in tien talen</translation>
    </message>
    <message>
        <source>Quorent needs to relaunch to change language.</source>
        <extracomment>Shown after the interface language was changed</extracomment>
        <translation>Quorent moet opnieuw starten om van taal te wisselen.</translation>
    </message>
    <message>
        <source>Relaunch</source>
        <extracomment>Button that restarts the app in the new language</extracomment>
        <translation>Herstarten</translation>
    </message>
    <message>
        <source>Theme</source>
        <extracomment>Section title above the colour themes</extracomment>
        <translation>Thema</translation>
    </message>
    <message>
        <source>Background</source>
        <extracomment>Custom theme colour: the window background</extracomment>
        <translation>Achtergrond</translation>
    </message>
    <message>
        <source>Card</source>
        <extracomment>Custom theme colour: the surface of cards and rows</extracomment>
        <translation>Kaart</translation>
    </message>
    <message>
        <source>Accent</source>
        <extracomment>Custom theme colour: buttons and highlights</extracomment>
        <translation>Accent</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>Custom theme colour: the main text</extracomment>
        <translation>Tekst</translation>
    </message>
    <message>
        <source>Secondary Text</source>
        <extracomment>Custom theme colour: the dimmer text</extracomment>
        <translation>Secundaire tekst</translation>
    </message>
    <message>
        <source>Panel Item Style</source>
        <extracomment>Appearance setting: what the tray item shows</extracomment>
        <translation>Stijl in het paneel</translation>
    </message>
    <message>
        <source>Frosted Glass</source>
        <extracomment>Appearance setting: a see-through, blurred drawer background</extracomment>
        <translation>Matglas</translation>
    </message>
    <message>
        <source>Blurred, see-through window background</source>
        <extracomment>Subtitle of the frosted-glass setting</extracomment>
        <translation>Wazige, doorschijnende vensterachtergrond</translation>
    </message>
    <message>
        <source>System</source>
        <comment>theme</comment>
        <extracomment>Theme that follows the desktop&apos;s appearance (light or dark), not its language</extracomment>
        <translation>Systeem</translation>
    </message>
</context>
<context>
    <name>AppleCalendarManager</name>
    <message>
        <source>Local Calendar</source>
        <extracomment>The local calendar folder, as a calendar provider is named</extracomment>
        <translation>Lokale agenda</translation>
    </message>
    <message>
        <source>%1 could not read %2: the folder does not exist.</source>
        <extracomment>The local calendar folder is gone. %1 names the provider (&quot;Local Calendar&quot;), %2 the folder</extracomment>
        <translation>%1 kon %2 niet lezen: de map bestaat niet.</translation>
    </message>
    <message>
        <source>%1 could not read %2: it is not a folder.</source>
        <extracomment>A file stands where the local calendar folder should be. %1 names the provider, %2 the folder</extracomment>
        <translation>%1 kon %2 niet lezen: het is geen map.</translation>
    </message>
    <message>
        <source>%1 could not read %2: %3.</source>
        <extracomment>The local calendar folder cannot be listed. %1 names the provider, %2 the folder, %3 the system&apos;s reason</extracomment>
        <translation>%1 kon %2 niet lezen: %3.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) larger than %1</source>
        <extracomment>Part of what a read of the local calendar folder left out. %1 is a size such as &quot;64 MiB&quot;</extracomment>
        <translation>
            <numerusform>%n bestand groter dan %1</numerusform>
            <numerusform>%n bestanden groter dan %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the rest of %n file(s) that need more work than one read allows</source>
        <extracomment>Part of what a read of the local calendar folder left out</extracomment>
        <translation>
            <numerusform>de rest van %n bestand dat meer werk vraagt dan één keer lezen toestaat</numerusform>
            <numerusform>de rest van %n bestanden die meer werk vragen dan één keer lezen toestaat</numerusform>
        </translation>
    </message>
    <message>
        <source>the to-dos due latest, past the most one calendar lists</source>
        <extracomment>Part of what a read of the local to-dos left out: the soonest due are kept</extracomment>
        <translation>de to-do&apos;s die het laatst vervallen, voorbij het maximum dat één agenda toont</translation>
    </message>
    <message>
        <source>the events past the most one calendar lists</source>
        <extracomment>Part of what a read of the local calendar folder left out</extracomment>
        <translation>de afspraken voorbij het maximum dat één agenda toont</translation>
    </message>
    <message numerus="yes">
        <source>the due times in %n time zone(s) it cannot use (%1)</source>
        <extracomment>Part of what a read of the local to-dos left out. %1 names the time zones</extracomment>
        <translation>
            <numerusform>de vervaltijden in %n tijdzone die het niet kan gebruiken (%1)</numerusform>
            <numerusform>de vervaltijden in %n tijdzones die het niet kan gebruiken (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the events in %n time zone(s) it cannot use (%1)</source>
        <extracomment>Part of what a read of the local calendar folder left out. %1 names the time zones</extracomment>
        <translation>
            <numerusform>de afspraken in %n tijdzone die het niet kan gebruiken (%1)</numerusform>
            <numerusform>de afspraken in %n tijdzones die het niet kan gebruiken (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n to-do(s) it could not read</source>
        <extracomment>Part of what a read of the local to-dos left out</extracomment>
        <translation>
            <numerusform>%n to-do die het niet kon lezen</numerusform>
            <numerusform>%n to-do&apos;s die het niet kon lezen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n event(s) it could not read</source>
        <extracomment>Part of what a read of the local calendar folder left out</extracomment>
        <translation>
            <numerusform>%n afspraak die het niet kon lezen</numerusform>
            <numerusform>%n afspraken die het niet kon lezen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 left out part of “%2”: %3.</source>
        <extracomment>What a read left out of one calendar. %1 names the provider (&quot;Local Calendar&quot;), %2 the calendar, %3 lists what was left out</extracomment>
        <translation>%1 heeft een deel van “%2” weggelaten: %3.</translation>
    </message>
    <message>
        <source>a link is not followed</source>
        <extracomment>Why a file of the local calendar folder was not read</extracomment>
        <translation>een link wordt niet gevolgd</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <extracomment>Why a file of the local calendar folder was not read: a pipe or device stands there</extracomment>
        <translation>geen gewoon bestand</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) it could not read (%1)</source>
        <extracomment>Part of what a read of the local calendar folder left out: files that could not be opened or read. %1 gives the system&apos;s reasons, such as &quot;Permission denied&quot;</extracomment>
        <translation>
            <numerusform>%n bestand dat het niet kon lezen (%1)</numerusform>
            <numerusform>%n bestanden die het niet kon lezen (%1)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <extracomment>Joins the last two parts of a list, such as &quot;a and b&quot;; %1 and %2 are the parts</extracomment>
        <translation>%1 en %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>Joins a part to the rest of a list, such as &quot;a, b and c&quot;; %1 is the part, %2 the rest</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 is still reading %2.</source>
        <extracomment>Said while a read of the local calendar folder takes a while and these calendars have nothing of the day to show yet. %1 names the provider (&quot;Local Calendar&quot;), %2 the calendars</extracomment>
        <translation>%1 leest %2 nog.</translation>
    </message>
</context>
<context>
    <name>AsanaCardView</name>
    <message>
        <source>Connect Asana</source>
        <extracomment>Title of the Asana card&apos;s connect box; Asana is a product name</extracomment>
        <translation>Asana verbinden</translation>
    </message>
    <message>
        <source>Generate a Personal Access Token at %1 → Profile Settings → Apps → Personal access tokens.</source>
        <extracomment>Where to make a token. %1 is Asana&apos;s web address; the arrows lead through Asana&apos;s own menus.</extracomment>
        <translation>Maak een Personal Access Token aan via %1 → Profile Settings → Apps → Personal access tokens.</translation>
    </message>
    <message>
        <source>Personal Access Token</source>
        <extracomment>Caption of the Asana token field; Asana&apos;s own term</extracomment>
        <translation>Personal Access Token</translation>
    </message>
    <message>
        <source>Connect with a Personal Access Token</source>
        <extracomment>How-to step of the Asana card</extracomment>
        <translation>Verbind met een Personal Access Token</translation>
    </message>
    <message>
        <source>Browse tasks assigned to you in Asana</source>
        <extracomment>How-to step of the Asana card</extracomment>
        <translation>Blader door de taken die in Asana aan jou zijn toegewezen</translation>
    </message>
    <message>
        <source>Click + to add any task to your Quorent board</source>
        <extracomment>How-to step of the Asana card; + is the add button of a task row</extracomment>
        <translation>Klik op + om een taak aan je Quorent-bord toe te voegen</translation>
    </message>
    <message>
        <source>Switch between workspaces if you have multiple</source>
        <extracomment>How-to step of the Asana card</extracomment>
        <translation>Wissel van werkruimte als je er meerdere hebt</translation>
    </message>
    <message>
        <source>Workspace</source>
        <extracomment>Label of the Asana workspace picker</extracomment>
        <translation>Werkruimte</translation>
    </message>
    <message>
        <source>My Open Tasks</source>
        <extracomment>Heading of the Asana card&apos;s task list</extracomment>
        <translation>Mijn open taken</translation>
    </message>
    <message>
        <source>Refresh tasks</source>
        <extracomment>Tooltip of the Asana card&apos;s refresh button</extracomment>
        <translation>Ververs taken</translation>
    </message>
    <message>
        <source>No open tasks assigned to you.</source>
        <extracomment>The Asana card&apos;s task list when nothing is assigned</extracomment>
        <translation>Er zijn geen open taken aan jou toegewezen.</translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Due date of an Asana task, as Asana writes it (e.g. 2026-12-16)</extracomment>
        <translation>Deadline %1</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of an Asana task row</extracomment>
        <translation>Aan takenbord toevoegen</translation>
    </message>
</context>
<context>
    <name>AsanaManager</name>
    <message>
        <source>Access denied</source>
        <extracomment>Asana connection error: the token lacks the required permissions</extracomment>
        <translation>Toegang geweigerd</translation>
    </message>
    <message>
        <source>Invalid token — check your Personal Access Token</source>
        <extracomment>Asana connection error: the token was rejected. &quot;Personal Access Token&quot; is Asana&apos;s own term for it.</extracomment>
        <translation>Ongeldig token — controleer je Personal Access Token</translation>
    </message>
    <message>
        <source>Could not connect to Asana (status %1)</source>
        <extracomment>Asana connection error. %1 is the HTTP status code (0 when the server was not reached). Asana is a product name; leave it untranslated.</extracomment>
        <translation>Kan geen verbinding maken met Asana (status %1)</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>Asana connection error: the desktop keyring did not take the token</extracomment>
        <translation>Het token kon niet in de sleutelbos worden opgeslagen: %1</translation>
    </message>
</context>
<context>
    <name>AttachmentsSection</name>
    <message>
        <source>Attachments</source>
        <extracomment>Header of the task editor&apos;s list of attached files</extracomment>
        <translation>Bijlagen</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Button of the task editor that attaches files to the task</extracomment>
        <translation>Voeg toe</translation>
    </message>
    <message>
        <source>Attach files…</source>
        <extracomment>Empty state of the task editor&apos;s attachments; a click opens the file dialog</extracomment>
        <translation>Voeg bestanden toe…</translation>
    </message>
    <message>
        <source>Choose files to attach to this task</source>
        <extracomment>Message above the file picker used to attach files to a task</extracomment>
        <translation>Kies bestanden om aan deze taak toe te voegen</translation>
    </message>
    <message>
        <source>Attach</source>
        <extracomment>Confirm button of the attachment file picker (verb)</extracomment>
        <translation>Voeg toe</translation>
    </message>
    <message>
        <source>Click to open · %1</source>
        <extracomment>Tooltip of an attached file in the task editor; %1 is the file name</extracomment>
        <translation>Klik om te openen · %1</translation>
    </message>
    <message>
        <source>File not found — it may have moved</source>
        <extracomment>Under an attached file that could not be found when opened</extracomment>
        <translation>Bestand niet gevonden — het is misschien verplaatst</translation>
    </message>
    <message>
        <source>Remove</source>
        <extracomment>Tooltip of the button that removes an attached file from the task</extracomment>
        <translation>Verwijder</translation>
    </message>
</context>
<context>
    <name>AutostartCardView</name>
    <message>
        <source>Autostart On Login</source>
        <extracomment>Title of the start-at-login card in the settings</extracomment>
        <translation>Starten bij inloggen</translation>
    </message>
    <message>
        <source>Start Quorent at login</source>
        <extracomment>Switch on the start-at-login card</extracomment>
        <translation>Quorent starten bij inloggen</translation>
    </message>
    <message>
        <source>Start at login could not be changed: %1</source>
        <extracomment>Shown under the start-at-login switch when the change failed. Placeholder: the reason</extracomment>
        <translation>Starten bij inloggen kon niet worden gewijzigd: %1</translation>
    </message>
    <message>
        <source>Enable Quorent to automatically start when you log in to this computer.</source>
        <extracomment>Explanation on the start-at-login card</extracomment>
        <translation>Laat Quorent automatisch starten wanneer je inlogt op deze computer.</translation>
    </message>
</context>
<context>
    <name>BlockEndAlert</name>
    <message>
        <source>Pick a time…</source>
        <extracomment>Reschedule chip on the block-end alert: open a time picker</extracomment>
        <translation>Kies een tijd…</translation>
    </message>
    <message>
        <source>Exactly on time · %1</source>
        <extracomment>Timer summary when the task took exactly as long as planned. 1: the time spent as a short duration, such as 1h 30m.</extracomment>
        <translation>Precies op tijd · %1</translation>
    </message>
    <message>
        <source>+%1 over planned · %2 total</source>
        <extracomment>Timer summary when the task overran. 1: how much longer than planned, 2: total time spent.</extracomment>
        <translation>+%1 boven planning · %2 totaal</translation>
    </message>
    <message>
        <source>%1 under planned · %2 total</source>
        <extracomment>Timer summary when the task finished early. 1: how much time was saved, 2: total time spent.</extracomment>
        <translation>%1 onder planning · %2 totaal</translation>
    </message>
    <message>
        <source>+15m</source>
        <comment>reschedule</comment>
        <extracomment>Reschedule chip on the block-end alert: push the block 15 minutes later</extracomment>
        <translation>+15 min</translation>
    </message>
    <message>
        <source>+1h</source>
        <comment>reschedule</comment>
        <extracomment>Reschedule chip on the block-end alert: push the block 1 hour later</extracomment>
        <translation>+1 u</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <comment>reschedule</comment>
        <extracomment>Reschedule chip on the block-end alert: move the block to tomorrow</extracomment>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>+15m</source>
        <comment>snooze</comment>
        <extracomment>Snooze button on the block-end alert: extend by 15 minutes</extracomment>
        <translation>+15 min</translation>
    </message>
    <message>
        <source>+30m</source>
        <comment>snooze</comment>
        <extracomment>Snooze button on the block-end alert: extend by 30 minutes</extracomment>
        <translation>+30 min</translation>
    </message>
    <message>
        <source>+1h</source>
        <comment>snooze</comment>
        <extracomment>Snooze button on the block-end alert: extend by 1 hour</extracomment>
        <translation>+1 u</translation>
    </message>
</context>
<context>
    <name>BlockEndAlertContent</name>
    <message>
        <source>Timer Complete!</source>
        <extracomment>Header of the block-end alert for a timer block; shown in upper case</extracomment>
        <translation>Timer afgelopen!</translation>
    </message>
    <message>
        <source>Block Complete!</source>
        <extracomment>Header of the block-end alert for an ordinary block; shown in upper case</extracomment>
        <translation>Blok voltooid!</translation>
    </message>
    <message>
        <source>Need more time?</source>
        <extracomment>Caption above the snooze chips of the block-end alert</extracomment>
        <translation>Meer tijd nodig?</translation>
    </message>
    <message>
        <source>Up next</source>
        <extracomment>Caption before the next block on the block-end alert</extracomment>
        <translation>Hierna</translation>
    </message>
    <message>
        <source>Reschedule</source>
        <extracomment>Caption above the reschedule chips of the block-end alert</extracomment>
        <translation>Verplaats</translation>
    </message>
    <message>
        <source>Complete</source>
        <extracomment>Button on the block-end alert that marks the block done</extracomment>
        <translation>Voltooi</translation>
    </message>
    <message>
        <source>Start Next</source>
        <extracomment>Button on the block-end alert beside Dismiss; closes the alert</extracomment>
        <translation>Start volgende</translation>
    </message>
    <message>
        <source>Dismiss (%1s)</source>
        <extracomment>Dismiss button of the block-end alert. 1: seconds until the alert closes by itself</extracomment>
        <translation>Sluit (%1 s)</translation>
    </message>
</context>
<context>
    <name>BlockEndNotificationWindow</name>
    <message>
        <source>Block ended</source>
        <extracomment>Window title of the popup shown when a block ends (read by assistive tools and window lists)</extracomment>
        <translation>Blok afgelopen</translation>
    </message>
</context>
<context>
    <name>BulkActionBar</name>
    <message>
        <source>Complete</source>
        <extracomment>Edit-mode bar: completes every selected block</extracomment>
        <translation>Voltooi</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Edit-mode bar: deletes every selected block</extracomment>
        <translation>Verwijder</translation>
    </message>
    <message>
        <source>Done</source>
        <extracomment>Edit-mode bar: leaves edit mode</extracomment>
        <translation>Gereed</translation>
    </message>
    <message>
        <source>Delay by:</source>
        <extracomment>Edit-mode bar: label before the chips that move the selected blocks later</extracomment>
        <translation>Uitstellen met:</translation>
    </message>
    <message>
        <source>Select All</source>
        <extracomment>Edit-mode bar: selects every block the pane shows</extracomment>
        <translation>Alles selecteren</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <extracomment>Edit-mode bar: how many blocks are selected</extracomment>
        <translation>
            <numerusform>%n geselecteerd</numerusform>
            <numerusform>%n geselecteerd</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ButtonHintsCardView</name>
    <message>
        <source>Button Hints</source>
        <extracomment>Title of the button hints card in the settings</extracomment>
        <translation>Knopaanwijzingen</translation>
    </message>
    <message>
        <source>Show Button Hints</source>
        <extracomment>Switch: hint bubbles beside the drawer&apos;s buttons</extracomment>
        <translation>Knoptips tonen</translation>
    </message>
    <message>
        <source>Show Calendar Event Hints</source>
        <extracomment>Switch: hints on calendar events</extracomment>
        <translation>Tips bij agenda-items tonen</translation>
    </message>
    <message>
        <source>Control contextual hints for Quorent&apos;s buttons and calendar events. These hints help you learn what each feature does.</source>
        <extracomment>Explanation on the button hints card</extracomment>
        <translation>Beheer de contextuele tips bij de knoppen en agenda-items van Quorent. Deze tips helpen je te leren wat elke functie doet.</translation>
    </message>
</context>
<context>
    <name>CLIConfigSection</name>
    <message>
        <source>%1 found</source>
        <extracomment>CLI status: the tool&apos;s executable was located. Placeholder is the tool name, e.g. &quot;Claude Code&quot;.</extracomment>
        <translation>%1 gevonden</translation>
    </message>
    <message>
        <source>%1 not found</source>
        <extracomment>CLI status: the tool&apos;s executable could not be located. Placeholder is the tool name, e.g. &quot;Claude Code&quot;.</extracomment>
        <translation>%1 niet gevonden</translation>
    </message>
    <message>
        <source>Re-detect</source>
        <extracomment>Tooltip: search again for a command-line tool</extracomment>
        <translation>Opnieuw zoeken</translation>
    </message>
    <message>
        <source>Set path manually</source>
        <extracomment>Heading over the field where a tool&apos;s path is typed</extracomment>
        <translation>Pad handmatig instellen</translation>
    </message>
    <message>
        <source>e.g. /usr/local/bin/%1</source>
        <extracomment>Placeholder of a tool&apos;s path field; the argument is the tool&apos;s name in lower case</extracomment>
        <translation>bijv. /usr/local/bin/%1</translation>
    </message>
    <message>
        <source>Apply</source>
        <extracomment>Button: use the typed path of a tool</extracomment>
        <translation>Toepassen</translation>
    </message>
</context>
<context>
    <name>CalendarConsent</name>
    <message>
        <source>Calendar Access</source>
        <extracomment>Title of the question before the app first reads the local calendars</extracomment>
        <translation>Agendatoegang</translation>
    </message>
    <message>
        <source>Allow Quorent to read the events of the calendars in %1?</source>
        <extracomment>Question before the app first reads the local calendars; %1 is a folder</extracomment>
        <translation>Quorent de afspraken van de agenda&apos;s in %1 laten lezen?</translation>
    </message>
    <message>
        <source>Reminders Access</source>
        <extracomment>Title of the question before the app first reads the local to-dos</extracomment>
        <translation>Toegang tot herinneringen</translation>
    </message>
    <message>
        <source>Allow Quorent to read the open to-dos of the calendars in %1?</source>
        <extracomment>Question before the app first reads the local to-dos; %1 is a folder</extracomment>
        <translation>Quorent de open to-do&apos;s van de agenda&apos;s in %1 laten lezen?</translation>
    </message>
    <message>
        <source>Quorent only reads these files. You can change the folder in the settings.</source>
        <extracomment>Informative text of the calendar access question</extracomment>
        <translation>Quorent leest deze bestanden alleen. Je kunt de map in de instellingen wijzigen.</translation>
    </message>
    <message>
        <source>Allow</source>
        <extracomment>Button that gives the app access to the local calendars</extracomment>
        <translation>Toestaan</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <extracomment>Button that refuses the app access to the local calendars</extracomment>
        <translation>Niet toestaan</translation>
    </message>
</context>
<context>
    <name>CalendarEventTaskRow</name>
    <message>
        <source>(No title)</source>
        <extracomment>Title of a calendar event that has none</extracomment>
        <translation>(Geen titel)</translation>
    </message>
    <message>
        <source>Unknown Calendar</source>
        <extracomment>Details card of a calendar event whose calendar has no name</extracomment>
        <translation>Onbekende agenda</translation>
    </message>
    <message>
        <source>Unknown</source>
        <extracomment>Details card of a calendar event: no connected account is known to have sent it</extracomment>
        <translation>Onbekend</translation>
    </message>
</context>
<context>
    <name>CalendarRefresh</name>
    <message>
        <source>Refreshing calendars…</source>
        <extracomment>Status of the calendar refresh while the providers are asked</extracomment>
        <translation>Agenda&apos;s verversen…</translation>
    </message>
    <message>
        <source>Calendars refreshed</source>
        <extracomment>Status of the calendar refresh once every provider answered</extracomment>
        <translation>Agenda&apos;s ververst</translation>
    </message>
    <message>
        <source>Calendar refresh failed: %1</source>
        <extracomment>Status of a calendar refresh that failed; %1 is the provider&apos;s message</extracomment>
        <translation>Verversen van agenda&apos;s mislukt: %1</translation>
    </message>
    <message>
        <source>Calendar refresh failed for %1.</source>
        <extracomment>Status of a calendar refresh in which several providers failed; %1 lists their names</extracomment>
        <translation>Verversen van agenda&apos;s mislukt voor %1.</translation>
    </message>
</context>
<context>
    <name>CalendarService</name>
    <message>
        <source>%1 could not be reached. Check the connection and try again.</source>
        <translation>%1 is niet bereikbaar. Controleer de verbinding en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>%1 did not answer in time. Try again later.</source>
        <translation>%1 reageerde niet op tijd. Probeer het later opnieuw.</translation>
    </message>
    <message>
        <source>The connection to %1 broke off. Try again.</source>
        <translation>De verbinding met %1 is verbroken. Probeer het opnieuw.</translation>
    </message>
    <message>
        <source>%1 no longer accepts the sign-in. Connect the account again.</source>
        <translation>%1 accepteert de aanmelding niet meer. Verbind het account opnieuw.</translation>
    </message>
    <message>
        <source>%1 refused access to the calendar.</source>
        <translation>%1 weigerde toegang tot de agenda.</translation>
    </message>
    <message>
        <source>%1 could not find the calendar.</source>
        <translation>%1 kon de agenda niet vinden.</translation>
    </message>
    <message numerus="yes">
        <source>%1 is busy. Try again in %n second(s).</source>
        <translation>
            <numerusform>%1 is bezet. Probeer het over %n seconde opnieuw.</numerusform>
            <numerusform>%1 is bezet. Probeer het over %n seconden opnieuw.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is busy. Try again later.</source>
        <translation>%1 is bezet. Probeer het later opnieuw.</translation>
    </message>
    <message>
        <source>%1 answered with error %2. Try again later.</source>
        <translation>%1 antwoordde met fout %2. Probeer het later opnieuw.</translation>
    </message>
    <message>
        <source>%1 sent an answer that could not be read.</source>
        <translation>%1 stuurde een antwoord dat niet kon worden gelezen.</translation>
    </message>
    <message>
        <source>%1 sent us to another address.</source>
        <translation>%1 stuurde ons door naar een ander adres.</translation>
    </message>
    <message>
        <source>%1 sent an answer too large to read.</source>
        <translation>%1 stuurde een antwoord dat te groot is om te lezen.</translation>
    </message>
    <message numerus="yes">
        <source>%1 is busy. Trying again in %n second(s).</source>
        <extracomment>A calendar service asked to wait; the request is sent again by itself. %1 is the service&apos;s name.</extracomment>
        <translation>
            <numerusform>%1 is bezet. Nieuwe poging over %n seconde.</numerusform>
            <numerusform>%1 is bezet. Nieuwe poging over %n seconden.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CalendarSyncView</name>
    <message>
        <source>Choose the Calendar Folder</source>
        <extracomment>Title of the dialog that picks the folder of .ics calendars</extracomment>
        <translation>Kies de agendamap</translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>Returns from the calendar sync page</extracomment>
        <translation>Terug</translation>
    </message>
    <message>
        <source>Calendar Sync</source>
        <extracomment>Title of the calendar sync page</extracomment>
        <translation>Agendasynchronisatie</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Closes the calendar sync page</extracomment>
        <translation>Sluit</translation>
    </message>
    <message>
        <source>Not connected</source>
        <extracomment>Status of a calendar provider without an account</extracomment>
        <translation>Niet verbonden</translation>
    </message>
    <message>
        <source>Connect</source>
        <extracomment>Button of a calendar provider without an account</extracomment>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Reconnect required — calendar access missing</source>
        <extracomment>Status of Google Calendar when its grant no longer covers the calendar</extracomment>
        <translation>Opnieuw verbinden nodig — toegang tot agenda ontbreekt</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <extracomment>Button of Google Calendar when a new sign-in is needed</extracomment>
        <translation>Opnieuw verbinden</translation>
    </message>
    <message>
        <source>Manage</source>
        <extracomment>Button that opens a calendar provider&apos;s accounts sheet</extracomment>
        <translation>Beheren</translation>
    </message>
    <message>
        <source>(no name)</source>
        <extracomment>A Google calendar without a name</extracomment>
        <translation>(geen naam)</translation>
    </message>
    <message>
        <source>Local Calendar</source>
        <extracomment>Card of the local calendar folder (.ics files) on the calendar sync page</extracomment>
        <translation>Lokale agenda</translation>
    </message>
    <message numerus="yes">
        <source>%n calendar(s) available</source>
        <extracomment>Status of the local calendar folder</extracomment>
        <translation>
            <numerusform>%n agenda beschikbaar</numerusform>
            <numerusform>%n agenda&apos;s beschikbaar</numerusform>
        </translation>
    </message>
    <message>
        <source>Refresh</source>
        <extracomment>Reads a local calendar source again</extracomment>
        <translation>Ververs</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <extracomment>Opens a folder chooser for the local calendar folder</extracomment>
        <translation>Map kiezen…</translation>
    </message>
    <message>
        <source>Local To-dos</source>
        <extracomment>Card of the open to-dos of the local calendar folder</extracomment>
        <translation>Lokale to-do&apos;s</translation>
    </message>
    <message numerus="yes">
        <source>%n incomplete reminder(s)</source>
        <extracomment>Status of the local to-dos</extracomment>
        <translation>
            <numerusform>%n open herinnering</numerusform>
            <numerusform>%n open herinneringen</numerusform>
        </translation>
    </message>
    <message>
        <source>(untitled)</source>
        <extracomment>A to-do without a title</extracomment>
        <translation>(zonder titel)</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Schedules a to-do as a task</extracomment>
        <translation>Voeg toe</translation>
    </message>
    <message>
        <source>Microsoft 365 / Outlook</source>
        <extracomment>Status of the Outlook card without an account</extracomment>
        <translation>Microsoft 365 / Outlook</translation>
    </message>
    <message>
        <source>Connected</source>
        <extracomment>Status of Calendly when connected without a known name or e-mail</extracomment>
        <translation>Verbonden</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Disconnects Calendly</extracomment>
        <translation>Ontkoppelen</translation>
    </message>
    <message>
        <source>Scheduled meetings from Calendly</source>
        <extracomment>Status of Calendly when not connected</extracomment>
        <translation>Geplande afspraken uit Calendly</translation>
    </message>
    <message>
        <source>1. Go to Calendly → Integrations → API &amp; Webhooks → Personal Access Tokens</source>
        <extracomment>First step of connecting Calendly</extracomment>
        <translation>1. Ga naar Calendly → Integrations → API &amp; Webhooks → Personal Access Tokens</translation>
    </message>
    <message>
        <source>2. Create a token — when prompted for scopes, select &quot;Default&quot; (or check all read scopes). Copy it, then:</source>
        <extracomment>Second step of connecting Calendly</extracomment>
        <translation>2. Maak een token aan — kies bij de vraag naar scopes ‘Default’ (of vink alle leesscopes aan). Kopieer het en dan:</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>Paste button of the Calendly form while the token is being checked</extracomment>
        <translation>Verbinden…</translation>
    </message>
    <message>
        <source>Paste Token</source>
        <translation>Token plakken</translation>
    </message>
    <message>
        <source>Meeting</source>
        <extracomment>A Calendly meeting without a title</extracomment>
        <translation>Afspraak</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <extracomment>Start and end time of a Calendly meeting</extracomment>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>Folder unavailable</source>
        <extracomment>Status of the local calendar folder when it could not be read</extracomment>
        <translation>Map niet beschikbaar</translation>
    </message>
    <message>
        <source>Request failed</source>
        <extracomment>Status of Calendly when its last request failed and no name or e-mail is known; why shows below</extracomment>
        <translation>Verzoek mislukt</translation>
    </message>
    <message>
        <source>%1 (unavailable)</source>
        <extracomment>A chosen local calendar whose folder is missing (an unmounted drive, say). %1 is its name</extracomment>
        <translation>%1 (niet beschikbaar)</translation>
    </message>
</context>
<context>
    <name>CalendlyManager</name>
    <message>
        <source>Could not connect to Calendly. Check your token.</source>
        <translation>Kan geen verbinding maken met Calendly. Controleer je token.</translation>
    </message>
    <message>
        <source>Token is missing required scopes. Regenerate your token at Calendly → Integrations → API &amp; Webhooks and make sure to select the &quot;Default&quot; scope (or all read scopes).</source>
        <translation>Het token mist vereiste scopes. Maak een nieuw token aan via Calendly → Integrations → API &amp; Webhooks en kies daarbij de scope ‘Default’ (of alle leesscopes).</translation>
    </message>
    <message>
        <source>The token could not be kept in the keyring: %1</source>
        <translation>Het token kon niet in de sleutelbos worden bewaard: %1</translation>
    </message>
</context>
<context>
    <name>CardHeader</name>
    <message>
        <source>Back</source>
        <extracomment>Accessible name of the back button of a settings card</extracomment>
        <translation>Terug</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the close button of a settings card</extracomment>
        <translation>Sluit</translation>
    </message>
</context>
<context>
    <name>ChatCardView</name>
    <message>
        <source>15m</source>
        <extracomment>Duration option, 15 minutes</extracomment>
        <translation>15 min</translation>
    </message>
    <message>
        <source>30m</source>
        <extracomment>Duration option, 30 minutes</extracomment>
        <translation>30 min</translation>
    </message>
    <message>
        <source>1h</source>
        <extracomment>Duration option, 1 hour</extracomment>
        <translation>1 u</translation>
    </message>
    <message>
        <source>1.5h</source>
        <extracomment>Duration option, 1½ hours</extracomment>
        <translation>1,5 u</translation>
    </message>
    <message>
        <source>2h</source>
        <extracomment>Duration option, 2 hours</extracomment>
        <translation>2 u</translation>
    </message>
    <message>
        <source>30s</source>
        <extracomment>Poll interval option, 30 seconds</extracomment>
        <translation>30 s</translation>
    </message>
    <message>
        <source>1m</source>
        <extracomment>Poll interval option, 1 minute</extracomment>
        <translation>1 min</translation>
    </message>
    <message>
        <source>2m</source>
        <extracomment>Poll interval option, 2 minutes</extracomment>
        <translation>2 min</translation>
    </message>
    <message>
        <source>5m</source>
        <extracomment>Poll interval option, 5 minutes</extracomment>
        <translation>5 min</translation>
    </message>
    <message>
        <source>10m</source>
        <extracomment>Poll interval option, 10 minutes</extracomment>
        <translation>10 min</translation>
    </message>
    <message>
        <source>Not monitoring any channels.</source>
        <extracomment>Summary of the channel picker when no channel is watched</extracomment>
        <translation>Er worden geen kanalen gevolgd.</translation>
    </message>
    <message numerus="yes">
        <source>%n channels selected.</source>
        <extracomment>Summary of the channel picker; %n is the number of chosen channels</extracomment>
        <translation>
            <numerusform>%n kanaal geselecteerd.</numerusform>
            <numerusform>%n kanalen geselecteerd.</numerusform>
        </translation>
    </message>
    <message>
        <source>Monitor Channels</source>
        <extracomment>Heading of a chat card&apos;s channel picker</extracomment>
        <translation>Kanalen volgen</translation>
    </message>
    <message>
        <source>Refresh channel list</source>
        <extracomment>Tooltip of the channel picker&apos;s reload button</extracomment>
        <translation>Ververs kanalenlijst</translation>
    </message>
    <message>
        <source>Search channels</source>
        <extracomment>Placeholder of the channel picker&apos;s search field</extracomment>
        <translation>Kanalen zoeken</translation>
    </message>
    <message>
        <source>Clear search</source>
        <extracomment>Button that empties the channel search</extracomment>
        <translation>Wis zoekopdracht</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Deselecteer alles</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles selecteren</translation>
    </message>
    <message>
        <source>No channels match &quot;%1&quot;.</source>
        <extracomment>The channel search found nothing; %1 is the search text as typed</extracomment>
        <translation>Geen kanalen gevonden voor ‘%1’.</translation>
    </message>
    <message>
        <source>Commands</source>
        <extracomment>Heading of a chat card&apos;s command reference</extracomment>
        <translation>Opdrachten</translation>
    </message>
    <message>
        <source>All commands</source>
        <extracomment>Row that opens the full command reference</extracomment>
        <translation>Alle opdrachten</translation>
    </message>
    <message>
        <source>Create task</source>
        <extracomment>Command group of the chat cards</extracomment>
        <translation>Taak maken</translation>
    </message>
    <message>
        <source>Query tasks</source>
        <extracomment>Command group of the chat cards</extracomment>
        <translation>Taken opvragen</translation>
    </message>
    <message>
        <source>Default Task Duration</source>
        <extracomment>Heading of the chat cards&apos; task length choice</extracomment>
        <translation>Standaardduur van taken</translation>
    </message>
    <message>
        <source>Poll Interval</source>
        <extracomment>Heading of the chat cards&apos; poll interval choice</extracomment>
        <translation>Ophaalinterval</translation>
    </message>
    <message>
        <source>React with Confirmation</source>
        <extracomment>Title of the chat cards&apos; reaction switch</extracomment>
        <translation>Reageren met bevestiging</translation>
    </message>
    <message>
        <source>👍 when task is created · ✅ when task is completed</source>
        <extracomment>Subtitle of the chat cards&apos; reaction switch; the emoji are the reactions posted</extracomment>
        <translation>👍 als een taak is gemaakt · ✅ als een taak is voltooid</translation>
    </message>
    <message>
        <source>Token expired</source>
        <extracomment>Status of a chat account whose session the service refused</extracomment>
        <translation>Token verlopen</translation>
    </message>
    <message>
        <source>Open the browser&apos;s developer console (Ctrl+Shift+J in Chrome, Ctrl+Shift+K in Firefox)</source>
        <extracomment>Sign-in instruction of the chat cards; the keys are the browsers&apos; own</extracomment>
        <translation>Open de ontwikkelaarsconsole van de browser (Ctrl+Shift+J in Chrome, Ctrl+Shift+K in Firefox)</translation>
    </message>
</context>
<context>
    <name>ChatCommandSection</name>
    <message>
        <source>always on</source>
        <extracomment>Label of a command group that cannot be switched off</extracomment>
        <translation>altijd aan</translation>
    </message>
</context>
<context>
    <name>ChatGPTCardView</name>
    <message>
        <source>Open OpenAI Platform</source>
        <extracomment>Link to the web page where OpenAI API keys are made</extracomment>
        <translation>OpenAI Platform openen</translation>
    </message>
    <message>
        <source>Install via: npm install -g @openai/codex</source>
        <extracomment>Install hint under the codex tool&apos;s path field</extracomment>
        <translation>Installeren met: npm install -g @openai/codex</translation>
    </message>
    <message>
        <source>Settings → %1</source>
        <extracomment>The bold part of the ChatGPT card&apos;s note: the settings card where delegation is switched on and the provider chosen. Placeholder is that card&apos;s title.</extracomment>
        <translation>Instellingen → %1</translation>
    </message>
    <message>
        <source>To delegate tasks to ChatGPT, turn on Task Delegation in %1. With Claude set up as well, choose ChatGPT there as the default provider, or from the ✦ button on a task.</source>
        <extracomment>Placeholder is the bold &quot;Settings → AI Delegation&quot;. ✦ is the task&apos;s AI button.</extracomment>
        <translation>Om taken aan ChatGPT te delegeren, schakel je taakdelegatie in bij %1. Is Claude ook ingesteld, kies daar dan ChatGPT als standaardaanbieder, of via de ✦-knop van een taak.</translation>
    </message>
    <message>
        <source>OpenAI API Model</source>
        <extracomment>Caption of the field that names the model tasks are sent to through the OpenAI API</extracomment>
        <translation>Model van de OpenAI-API</translation>
    </message>
    <message>
        <source>Tasks sent through the OpenAI API use this model; Codex CLI uses its own. Leave it empty for the default, %1.</source>
        <extracomment>Under the OpenAI API model field. Placeholder is the default model&apos;s name, e.g. gpt-6-luna</extracomment>
        <translation>Taken die via de OpenAI-API gaan, gebruiken dit model; Codex CLI gebruikt zijn eigen model. Laat leeg voor de standaard, %1.</translation>
    </message>
</context>
<context>
    <name>ChecklistItemRow</name>
    <message>
        <source>Step</source>
        <extracomment>Placeholder for a checklist sub-step the user left unnamed</extracomment>
        <translation>Stap</translation>
    </message>
    <message>
        <source>Delete step</source>
        <extracomment>Tooltip of the button that deletes a checklist step</extracomment>
        <translation>Verwijder stap</translation>
    </message>
</context>
<context>
    <name>ChecklistProgressBadge</name>
    <message>
        <source>%1/%2</source>
        <extracomment>Checklist progress badge: steps done / steps in all, such as 1/3</extracomment>
        <translation>%1/%2</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n sub-steps done</source>
        <extracomment>Tooltip of the checklist progress badge; %1 is the number of steps done, %n the number of steps</extracomment>
        <translation>
            <numerusform>%1 van %n substap klaar</numerusform>
            <numerusform>%1 van %n substappen klaar</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ChecklistView</name>
    <message>
        <source>No steps yet</source>
        <extracomment>Shown in the compact checklist of a task that has no steps</extracomment>
        <translation>Nog geen stappen</translation>
    </message>
    <message>
        <source>Checklist</source>
        <extracomment>Header of the checklist views</extracomment>
        <translation>Checklist</translation>
    </message>
    <message>
        <source>Edit all</source>
        <extracomment>Button of the compact checklist that opens the full checklist editor</extracomment>
        <translation>Wijzig alles</translation>
    </message>
    <message>
        <source>Open the full editor to rename, reorder or delete steps</source>
        <extracomment>Tooltip of the compact checklist&apos;s &quot;Edit all&quot; button</extracomment>
        <translation>Open de volledige editor om stappen te hernoemen, te herschikken of te verwijderen</translation>
    </message>
    <message>
        <source>Add step…</source>
        <extracomment>Placeholder of the field that adds a checklist step</extracomment>
        <translation>Voeg stap toe…</translation>
    </message>
</context>
<context>
    <name>CkContainer</name>
    <message>
        <source>No sync folder is chosen.</source>
        <extracomment>The reason shown when no sync folder or server is chosen.</extracomment>
        <translation>Er is geen synchronisatiemap gekozen.</translation>
    </message>
</context>
<context>
    <name>CkError</name>
    <message>
        <source>The sync service reported error %1.</source>
        <extracomment>Shown after &quot;Sync error: &quot; when the sync service gave no text of its own. %1 is the error&apos;s number.</extracomment>
        <translation>De synchronisatiedienst meldde fout %1.</translation>
    </message>
</context>
<context>
    <name>CkFolderBackend</name>
    <message>
        <source>The sync folder cannot be reached.</source>
        <extracomment>A sync error: the folder chosen for sync is missing or cannot be reached (e.g. a network share is down).</extracomment>
        <translation>De synchronisatiemap is niet bereikbaar.</translation>
    </message>
    <message>
        <source>The sync folder cannot be written to.</source>
        <extracomment>A sync error: the folder chosen for sync cannot be written to.</extracomment>
        <translation>Er kan niet naar de synchronisatiemap worden geschreven.</translation>
    </message>
    <message>
        <source>A file in the sync folder cannot be read or written.</source>
        <extracomment>A sync error: reading or writing a file in the sync folder failed.</extracomment>
        <translation>Een bestand in de synchronisatiemap kan niet worden gelezen of geschreven.</translation>
    </message>
    <message>
        <source>The sync folder&apos;s disk is full.</source>
        <extracomment>A sync error: the disk that holds the sync folder is full.</extracomment>
        <translation>De schijf van de synchronisatiemap is vol.</translation>
    </message>
    <message>
        <source>The app&apos;s data in the sync folder was removed.</source>
        <extracomment>A sync error: the app&apos;s folder inside the sync folder was removed (it is made again).</extracomment>
        <translation>De gegevens van de app in de synchronisatiemap zijn verwijderd.</translation>
    </message>
    <message>
        <source>Another computer is writing to the sync folder.</source>
        <extracomment>A sync error: another computer is writing to the sync folder (it is tried again later).</extracomment>
        <translation>Een andere computer schrijft naar de synchronisatiemap.</translation>
    </message>
    <message>
        <source>An item&apos;s name cannot be used in the sync folder.</source>
        <extracomment>A sync error: an item&apos;s name cannot be used as a file name in the sync folder.</extracomment>
        <translation>De naam van een item kan niet in de synchronisatiemap worden gebruikt.</translation>
    </message>
    <message>
        <source>An attached file cannot be read.</source>
        <extracomment>A sync error: a file attached to a task cannot be read for upload.</extracomment>
        <translation>Een bijgevoegd bestand kan niet worden gelezen.</translation>
    </message>
    <message>
        <source>The item was changed on another computer.</source>
        <extracomment>A sync error: the item was changed on another computer first.</extracomment>
        <translation>Het item is op een andere computer gewijzigd.</translation>
    </message>
    <message>
        <source>The item was deleted on another computer.</source>
        <extracomment>A sync error: the item was deleted from the sync folder by another computer.</extracomment>
        <translation>Het item is op een andere computer verwijderd.</translation>
    </message>
    <message>
        <source>The sync folder&apos;s account file cannot be read.</source>
        <extracomment>A sync error: the sync folder&apos;s account file is damaged or of an unknown kind.</extracomment>
        <translation>Het accountbestand van de synchronisatiemap kan niet worden gelezen.</translation>
    </message>
</context>
<context>
    <name>CkWebDavBackend</name>
    <message>
        <source>The server refused the user name or password.</source>
        <extracomment>A sync error: the WebDAV server refused the user name or the app password.</extracomment>
        <translation>De server heeft de gebruikersnaam of het wachtwoord geweigerd.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not WebDAV. Check the server address.</source>
        <extracomment>A sync error: the server answered with something else than WebDAV (a web page, nothing at all).</extracomment>
        <translation>Het antwoord van de server is geen WebDAV. Controleer het serveradres.</translation>
    </message>
    <message>
        <source>The server gives no ETags, which sync needs.</source>
        <extracomment>A sync error: the WebDAV server does not give the version tags (ETags) that sync relies on.</extracomment>
        <translation>De server geeft geen ETags, die synchronisatie nodig heeft.</translation>
    </message>
    <message>
        <source>The server&apos;s storage is full.</source>
        <extracomment>A sync error: the WebDAV server has no room left for the user&apos;s data.</extracomment>
        <translation>De opslag van de server is vol.</translation>
    </message>
    <message>
        <source>The server is unavailable.</source>
        <extracomment>A sync error: the WebDAV server answered with an error of its own (it is tried again later).</extracomment>
        <translation>De server is niet beschikbaar.</translation>
    </message>
    <message>
        <source>The server is busy.</source>
        <extracomment>A sync error: the WebDAV server asked to slow down (it is tried again later).</extracomment>
        <translation>De server is bezet.</translation>
    </message>
    <message>
        <source>The server cannot be reached.</source>
        <extracomment>A sync error: the WebDAV server cannot be reached (no network, wrong host name, server down).</extracomment>
        <translation>De server is niet bereikbaar.</translation>
    </message>
    <message>
        <source>The connection to the server was lost.</source>
        <extracomment>A sync error: the connection to the WebDAV server broke off or timed out.</extracomment>
        <translation>De verbinding met de server is verbroken.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted.</source>
        <extracomment>A sync error: the WebDAV server&apos;s TLS certificate is not trusted.</extracomment>
        <translation>Het certificaat van de server wordt niet vertrouwd.</translation>
    </message>
    <message>
        <source>The server does not let this account use that folder.</source>
        <extracomment>A sync error: the WebDAV server does not let this account read or write the chosen folder.</extracomment>
        <translation>De server staat dit account die map niet toe.</translation>
    </message>
    <message>
        <source>The server sent the request elsewhere. Check the server address.</source>
        <extracomment>A sync error: the WebDAV server sent the request to another address.</extracomment>
        <translation>De server heeft het verzoek elders heen gestuurd. Controleer het serveradres.</translation>
    </message>
    <message>
        <source>The server refused the request (HTTP %1).</source>
        <extracomment>A sync error: the WebDAV server refused a request. %1 is the HTTP status number.</extracomment>
        <translation>De server heeft het verzoek geweigerd (HTTP %1).</translation>
    </message>
    <message>
        <source>The app&apos;s data on the server was removed.</source>
        <extracomment>A sync error: the app&apos;s folder on the WebDAV server was removed (it is made again).</extracomment>
        <translation>De gegevens van de app op de server zijn verwijderd.</translation>
    </message>
    <message>
        <source>The folder of the server address does not exist.</source>
        <extracomment>A sync error: the folder in the WebDAV server address does not exist and cannot be made.</extracomment>
        <translation>De map van het serveradres bestaat niet.</translation>
    </message>
    <message>
        <source>The item was changed on another computer.</source>
        <extracomment>A sync error: the item was changed on another computer first.</extracomment>
        <translation>Het item is op een andere computer gewijzigd.</translation>
    </message>
    <message>
        <source>The item was deleted on another computer.</source>
        <extracomment>A sync error: the item was deleted on the server by another computer.</extracomment>
        <translation>Het item is op een andere computer verwijderd.</translation>
    </message>
    <message>
        <source>The server&apos;s account file cannot be read.</source>
        <extracomment>A sync error: the account file on the WebDAV server is damaged or of an unknown kind.</extracomment>
        <translation>Het accountbestand op de server is niet leesbaar.</translation>
    </message>
    <message>
        <source>An attached file cannot be read.</source>
        <extracomment>A sync error: a file attached to a task cannot be read for upload.</extracomment>
        <translation>Een bijgevoegd bestand kan niet worden gelezen.</translation>
    </message>
    <message>
        <source>An item&apos;s name cannot be used on the server.</source>
        <extracomment>A sync error: an item&apos;s name cannot be used as a file name on the server.</extracomment>
        <translation>De naam van een item kan op de server niet worden gebruikt.</translation>
    </message>
    <message>
        <source>The server said: “%1”</source>
        <extracomment>After &quot;The server refused the user name or password.&quot;: %1 is the server&apos;s own reason.</extracomment>
        <translation>De server meldt: ‘%1’</translation>
    </message>
</context>
<context>
    <name>ClaudeCodeCardView</name>
    <message>
        <source>AI Connectors</source>
        <extracomment>Title of the settings card of the local task API and the AI assistants&apos; connectors</extracomment>
        <translation>AI-connectors</translation>
    </message>
    <message>
        <source>Install via: npm install -g @anthropic-ai/claude-code</source>
        <extracomment>Install hint under the claude tool&apos;s path field</extracomment>
        <translation>Installeren met: npm install -g @anthropic-ai/claude-code</translation>
    </message>
    <message>
        <source>Open Anthropic Console</source>
        <extracomment>Link to the web page where Anthropic API keys are made</extracomment>
        <translation>Anthropic Console openen</translation>
    </message>
    <message>
        <source>Enable Local API</source>
        <extracomment>Switch of the local task API</extracomment>
        <translation>Lokale API inschakelen</translation>
    </message>
    <message>
        <source>Lets AI assistants on this computer read and manage your tasks. Nothing leaves your machine.</source>
        <translation>Laat AI-assistenten op deze computer je taken lezen en beheren. Er gaat niets van je computer af.</translation>
    </message>
    <message>
        <source>Local API on port %1</source>
        <translation>Lokale API op poort %1</translation>
    </message>
    <message>
        <source>Port</source>
        <extracomment>Label of the local task API&apos;s port field</extracomment>
        <translation>Poort</translation>
    </message>
    <message>
        <source>Press ↵ to apply</source>
        <extracomment>Hint beside the port field: Return applies the typed port</extracomment>
        <translation>Druk op ↵ om toe te passen</translation>
    </message>
    <message>
        <source>Connect an assistant</source>
        <extracomment>Heading over the list of AI assistants Quorent can be registered with</extracomment>
        <translation>Een assistent verbinden</translation>
    </message>
    <message>
        <source>Restart the assistant after connecting so it picks up the change.</source>
        <translation>Start de assistent na het verbinden opnieuw, zodat die de wijziging oppikt.</translation>
    </message>
    <message>
        <source>Set up by hand</source>
        <extracomment>Heading of the manual set-up of the connector</extracomment>
        <translation>Handmatig instellen</translation>
    </message>
    <message>
        <source>For an assistant not listed above, point it at this MCP server:</source>
        <translation>Voor een assistent die hierboven niet staat, geef je deze MCP-server op:</translation>
    </message>
    <message>
        <source>ChatGPT is not listed: it only accepts MCP servers reachable over the internet, and Quorent&apos;s runs entirely on this computer.</source>
        <translation>ChatGPT staat er niet bij: het accepteert alleen MCP-servers die via internet bereikbaar zijn, en die van Quorent draait volledig op deze computer.</translation>
    </message>
    <message>
        <source>Waiting for the keyring to hand over the API token…</source>
        <extracomment>Status of the local task API while its start waits for the desktop keyring to answer</extracomment>
        <translation>Wachten tot de sleutelbos het API-token afgeeft…</translation>
    </message>
</context>
<context>
    <name>ClaudeDelegateManager</name>
    <message>
        <source>Claude Code CLI not found. Set the path in Settings → Claude Code, or switch to API mode.</source>
        <translation>Claude Code CLI niet gevonden. Stel het pad in bij Instellingen → Claude Code of schakel over naar de API-modus.</translation>
    </message>
    <message>
        <source>No Anthropic API key set. Go to Settings → Claude Code to add it.</source>
        <translation>Geen Anthropic-API-sleutel ingesteld. Voeg die toe via Instellingen → Claude Code.</translation>
    </message>
    <message>
        <source>Codex CLI not found. Set the path in Settings → ChatGPT, or switch to API mode.</source>
        <translation>Codex CLI niet gevonden. Stel het pad in bij Instellingen → ChatGPT of schakel over naar de API-modus.</translation>
    </message>
    <message>
        <source>%1 exited with code %2.</source>
        <extracomment>An AI delegation error. 1: the tool&apos;s name (Claude or Codex). 2: the exit code.</extracomment>
        <translation>%1 is gestopt met code %2.</translation>
    </message>
    <message>
        <source>Could not launch %1: %2</source>
        <extracomment>An AI delegation error. 1: the tool&apos;s name (Claude or Codex). 2: the system&apos;s reason.</extracomment>
        <translation>Kan %1 niet starten: %2</translation>
    </message>
    <message>
        <source>The %1 address in the settings is not usable.</source>
        <extracomment>An AI delegation error. Placeholder is the vendor name, a product name.</extracomment>
        <translation>Het %1-adres in de instellingen is niet bruikbaar.</translation>
    </message>
    <message>
        <source>Rate limited — try again shortly.</source>
        <extracomment>AI delegation error: the vendor&apos;s API is throttling us</extracomment>
        <translation>Te veel verzoeken — probeer het zo opnieuw.</translation>
    </message>
    <message>
        <source>Invalid %1 API key — check Settings → Claude Code.</source>
        <extracomment>AI delegation error. Placeholder is the vendor name, a product name; Claude Code is a settings card title.</extracomment>
        <translation>Ongeldige %1-API-sleutel — controleer Instellingen → Claude Code.</translation>
    </message>
    <message>
        <source>%1 API error (HTTP %2).</source>
        <extracomment>AI delegation error. 1: the vendor name, a product name. 2: the HTTP status code.</extracomment>
        <translation>%1-API-fout (HTTP %2).</translation>
    </message>
    <message numerus="yes">
        <source>%1 sent nothing for %n second(s).</source>
        <extracomment>AI delegation error. 1: the vendor name, a product name; %n: seconds.</extracomment>
        <translation>
            <numerusform>%1 heeft %n seconde niets gestuurd.</numerusform>
            <numerusform>%1 heeft %n seconden niets gestuurd.</numerusform>
        </translation>
    </message>
    <message>
        <source>Empty response from %1. Check your API key.</source>
        <extracomment>AI delegation error. Placeholder is the vendor name, a product name.</extracomment>
        <translation>Leeg antwoord van %1. Controleer je API-sleutel.</translation>
    </message>
    <message>
        <source>This OpenAI key cannot use the model “%1”. Choose another model in Settings → ChatGPT, then try again.</source>
        <extracomment>AI delegation error. Placeholder is the model&apos;s name (e.g. gpt-6-luna); ChatGPT is a settings card title, where the model is chosen.</extracomment>
        <translation>Deze OpenAI-sleutel kan het model ‘%1’ niet gebruiken. Kies een ander model bij Instellingen → ChatGPT en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>%1 reached its length limit before it wrote an answer.</source>
        <extracomment>AI delegation error. Placeholder is the vendor name, a product name.</extracomment>
        <translation>%1 heeft zijn lengtelimiet bereikt voordat er een antwoord was.</translation>
    </message>
    <message>
        <source>No OpenAI API key set. Go to Settings → ChatGPT to add it.</source>
        <translation>Geen OpenAI-API-sleutel ingesteld. Voeg die toe via Instellingen → ChatGPT.</translation>
    </message>
    <message>
        <source>Invalid %1 API key — check Settings → ChatGPT.</source>
        <translation>Ongeldige %1-API-sleutel — controleer Instellingen → ChatGPT.</translation>
    </message>
</context>
<context>
    <name>ClaudeDelegatePopover</name>
    <message>
        <source>Delegate Task</source>
        <extracomment>Title of the AI-delegate popover</extracomment>
        <translation>Taak delegeren</translation>
    </message>
    <message>
        <source>The AI will autonomously work on this task using all available context.</source>
        <translation>De AI werkt zelfstandig aan deze taak met alle beschikbare context.</translation>
    </message>
    <message>
        <source>Notes attached</source>
        <extracomment>Badge in the AI-delegate popover: the task&apos;s notes will be sent along</extracomment>
        <translation>Notities bijgevoegd</translation>
    </message>
    <message>
        <source>Transcript attached</source>
        <extracomment>Badge in the AI-delegate popover: the task&apos;s transcript will be sent along</extracomment>
        <translation>Transcriptie bijgevoegd</translation>
    </message>
    <message>
        <source>Delegate to ChatGPT</source>
        <extracomment>Button of the AI-delegate popover</extracomment>
        <translation>Delegeer aan ChatGPT</translation>
    </message>
    <message>
        <source>Delegate to Claude</source>
        <translation>Delegeer aan Claude</translation>
    </message>
    <message>
        <source>Claude is working…</source>
        <translation>Claude is bezig…</translation>
    </message>
    <message>
        <source>ChatGPT is working…</source>
        <translation>ChatGPT is bezig…</translation>
    </message>
    <message>
        <source>Working…</source>
        <translation>Bezig…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button: stop the running AI delegation</extracomment>
        <translation>Annuleer</translation>
    </message>
    <message>
        <source>Analyzing task context and executing…</source>
        <translation>Taakcontext analyseren en uitvoeren…</translation>
    </message>
    <message>
        <source>Needs Your Attention</source>
        <extracomment>Title of the AI-delegate popover when the answer asks the user for something</extracomment>
        <translation>Vraagt je aandacht</translation>
    </message>
    <message>
        <source>%1 completed what it could but flagged some items that need your input.</source>
        <extracomment>Placeholder is the assistant&apos;s name, &quot;Claude&quot;, &quot;ChatGPT&quot; or &quot;AI&quot;</extracomment>
        <translation>%1 heeft gedaan wat mogelijk was, maar heeft enkele punten gemarkeerd waarvoor jouw input nodig is.</translation>
    </message>
    <message>
        <source>%1 Finished</source>
        <extracomment>Title of the AI-delegate popover after a run. Placeholder is the assistant&apos;s name</extracomment>
        <translation>%1 is klaar</translation>
    </message>
    <message>
        <source>Re-run</source>
        <extracomment>Button: run the AI delegation of this task again</extracomment>
        <translation>Opnieuw uitvoeren</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>Button: put the AI&apos;s answer on the clipboard</extracomment>
        <translation>Kopiëren</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <extracomment>Button: clear the AI&apos;s result from the task row</extracomment>
        <translation>Sluit</translation>
    </message>
    <message>
        <source>Could Not Start</source>
        <extracomment>Title of the AI-delegate popover when the delegation failed</extracomment>
        <translation>Kon niet starten</translation>
    </message>
    <message>
        <source>Retry</source>
        <extracomment>Button: try the failed AI delegation again</extracomment>
        <translation>Probeer opnieuw</translation>
    </message>
    <message>
        <source>The answer is cut short: %1 reached its length limit.</source>
        <extracomment>Under an AI answer that the service&apos;s token limit ended. Placeholder is the assistant&apos;s name</extracomment>
        <translation>Het antwoord is afgekapt: %1 heeft zijn lengtelimiet bereikt.</translation>
    </message>
</context>
<context>
    <name>ClockSettingsCardView</name>
    <message>
        <source>Clock &amp; Schedule</source>
        <extracomment>Title of the clock and schedule card in the settings</extracomment>
        <translation>Klok &amp; planning</translation>
    </message>
    <message>
        <source>24-Hour Clock</source>
        <extracomment>Clock setting</extracomment>
        <translation>24-uursklok</translation>
    </message>
    <message>
        <source>Show times like 14:30 instead of 2:30 PM</source>
        <extracomment>Help text of the 24-hour clock setting</extracomment>
        <translation>Tijden tonen als 14:30 in plaats van 2:30 PM</translation>
    </message>
    <message>
        <source>Day Starts At</source>
        <extracomment>Clock setting: when the logical day begins</extracomment>
        <translation>Dag begint om</translation>
    </message>
    <message>
        <source>Tasks and progress reset at this time each day</source>
        <extracomment>Help text of the day start setting</extracomment>
        <translation>Taken en voortgang worden elke dag op dit tijdstip opnieuw ingesteld</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>Button that puts the day start back to midnight</extracomment>
        <translation>Herstel</translation>
    </message>
    <message>
        <source>Focus Hours</source>
        <extracomment>Clock setting: a window of the day for scheduling</extracomment>
        <translation>Focusuren</translation>
    </message>
    <message>
        <source>Limit task scheduling to a specific window</source>
        <extracomment>Help text of the focus hours setting</extracomment>
        <translation>Taakplanning beperken tot een bepaald tijdvenster</translation>
    </message>
    <message>
        <source>Start</source>
        <extracomment>Start of the focus hours</extracomment>
        <translation>Begin</translation>
    </message>
    <message>
        <source>End</source>
        <extracomment>End of the focus hours</extracomment>
        <translation>Einde</translation>
    </message>
</context>
<context>
    <name>CloudSyncEngine</name>
    <message>
        <source>Sync error: %1</source>
        <extracomment>Sync status: a sync step failed; %1 is the reason.</extracomment>
        <translation>Synchronisatiefout: %1</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <extracomment>Sync status: a fetch or send is under way.</extracomment>
        <translation>Synchroniseren…</translation>
    </message>
    <message>
        <source>Up to date</source>
        <extracomment>Sync status: the last fetch or send finished.</extracomment>
        <translation>Bijgewerkt</translation>
    </message>
    <message>
        <source>Offline — will sync later</source>
        <extracomment>Sync status: the sync service cannot be reached; changes wait.</extracomment>
        <translation>Offline — wordt later gesynchroniseerd</translation>
    </message>
    <message>
        <source>Sync off</source>
        <extracomment>Sync status: cloud sync is switched off in the settings.</extracomment>
        <translation>Synchronisatie uit</translation>
    </message>
    <message>
        <source>Not signed in to your sync folder or server</source>
        <extracomment>Sync status: no sync account (no sync folder or server chosen).</extracomment>
        <translation>Niet aangemeld bij je synchronisatiemap of -server</translation>
    </message>
    <message>
        <source>Sync storage is full</source>
        <extracomment>The reason shown after &quot;Sync error: &quot; when the sync storage is full.</extracomment>
        <translation>Synchronisatieopslag is vol</translation>
    </message>
    <message>
        <source>The server refused the sign-in</source>
        <extracomment>Sync status: the sync server refused the user name or password.</extracomment>
        <translation>De server heeft de aanmelding geweigerd</translation>
    </message>
</context>
<context>
    <name>CodeReviewBadge</name>
    <message>
        <source>Draft</source>
        <extracomment>Pull/merge-request status: still a draft</extracomment>
        <translation>Concept</translation>
    </message>
    <message>
        <source>Approved</source>
        <extracomment>Pull/merge-request status: approved</extracomment>
        <translation>Goedgekeurd</translation>
    </message>
    <message>
        <source>Needs Review</source>
        <extracomment>Pull/merge-request status: waiting for YOUR review</extracomment>
        <translation>Review nodig</translation>
    </message>
    <message>
        <source>Changes</source>
        <extracomment>Pull-request status: a reviewer requested changes</extracomment>
        <translation>Wijzigingen</translation>
    </message>
    <message>
        <source>Awaiting</source>
        <extracomment>Pull-request status: your own PR is waiting for someone to review it</extracomment>
        <translation>Wacht</translation>
    </message>
    <message>
        <source>Reviewed</source>
        <extracomment>Pull-request status: you have already reviewed it</extracomment>
        <translation>Beoordeeld</translation>
    </message>
    <message>
        <source>You Approved</source>
        <extracomment>Merge-request status: you approved it</extracomment>
        <translation>Door jou goedgekeurd</translation>
    </message>
    <message numerus="yes">
        <source>%n left</source>
        <extracomment>Merge-request status: how many more approvals are still required. %n is the count.</extracomment>
        <translation>
            <numerusform>nog %n</numerusform>
            <numerusform>nog %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Approved ✓</source>
        <extracomment>Merge-request status: approved, with a tick. Keep the ✓.</extracomment>
        <translation>Goedgekeurd ✓</translation>
    </message>
</context>
<context>
    <name>CodeReviewCardView</name>
    <message>
        <source>Code Review</source>
        <extracomment>Title of the settings card for GitHub and GitLab</extracomment>
        <translation>Codereview</translation>
    </message>
    <message>
        <source>Connect GitHub</source>
        <extracomment>Title of the GitHub tab&apos;s connect box; GitHub is a product name
----------
Button that checks the GitHub token and connects</extracomment>
        <translation>GitHub verbinden</translation>
    </message>
    <message>
        <source>Connect GitLab</source>
        <translation>GitLab verbinden</translation>
    </message>
    <message>
        <source>Create a Personal Access Token at %1/settings/tokens with repo scope.</source>
        <extracomment>Where to make a GitHub token. %1 is GitHub&apos;s web host.</extracomment>
        <translation>Maak een Personal Access Token aan op %1/settings/tokens met de scope repo.</translation>
    </message>
    <message>
        <source>Create a Personal Access Token with read_api scope at GitLab → User Settings → Access Tokens.</source>
        <translation>Maak een Personal Access Token aan met de scope read_api via GitLab → User Settings → Access Tokens.</translation>
    </message>
    <message>
        <source>Domain</source>
        <extracomment>Caption of the GitLab site field</extracomment>
        <translation>Domein</translation>
    </message>
    <message>
        <source>%1 (or your self-hosted domain)</source>
        <extracomment>Placeholder of the GitLab site field. %1 is the public GitLab host.</extracomment>
        <translation>%1 (of je eigen gehoste domein)</translation>
    </message>
    <message>
        <source>Personal Access Token</source>
        <extracomment>Caption of the code review token field; the services&apos; own term</extracomment>
        <translation>Personal Access Token</translation>
    </message>
    <message>
        <source>Verifying…</source>
        <extracomment>Connect button while the token is being checked</extracomment>
        <translation>Controleren…</translation>
    </message>
    <message>
        <source>Create a token with repo or public_repo scope</source>
        <extracomment>How-to step of the GitHub tab</extracomment>
        <translation>Maak een token met de scope repo of public_repo</translation>
    </message>
    <message>
        <source>See all your open PRs and review requests</source>
        <extracomment>How-to step of the GitHub tab</extracomment>
        <translation>Bekijk al je open PR&apos;s en reviewverzoeken</translation>
    </message>
    <message>
        <source>Click any PR to open it in the browser</source>
        <extracomment>How-to step of the GitHub tab</extracomment>
        <translation>Klik op een PR om die in de browser te openen</translation>
    </message>
    <message>
        <source>Click + to add a PR as a Quorent task</source>
        <extracomment>How-to step of the GitHub tab; + is the add button of a row</extracomment>
        <translation>Klik op + om een PR als Quorent-taak toe te voegen</translation>
    </message>
    <message>
        <source>Supports %1 and self-hosted instances</source>
        <extracomment>How-to step of the GitLab tab. %1 is the public GitLab host.</extracomment>
        <translation>Ondersteunt %1 en zelf gehoste installaties</translation>
    </message>
    <message>
        <source>Create a token with read_api scope</source>
        <extracomment>How-to step of the GitLab tab</extracomment>
        <translation>Maak een token met de scope read_api</translation>
    </message>
    <message>
        <source>See your authored MRs and ones needing your review</source>
        <extracomment>How-to step of the GitLab tab</extracomment>
        <translation>Bekijk je eigen MR&apos;s en die op jouw review wachten</translation>
    </message>
    <message>
        <source>Click any MR to open it, or + to add as a task</source>
        <extracomment>How-to step of the GitLab tab; + is the add button of a row</extracomment>
        <translation>Klik op een MR om die te openen, of op + om hem als taak toe te voegen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <extracomment>Tooltip of the code review card&apos;s refresh button</extracomment>
        <translation>Ververs</translation>
    </message>
    <message>
        <source>No open PRs assigned to you or awaiting your review.</source>
        <extracomment>The GitHub tab when there is nothing to show</extracomment>
        <translation>Geen open PR&apos;s die aan jou zijn toegewezen of op jouw review wachten.</translation>
    </message>
    <message>
        <source>No open MRs assigned to you or awaiting your review.</source>
        <translation>Geen open MR&apos;s die aan jou zijn toegewezen of op jouw review wachten.</translation>
    </message>
    <message>
        <source>Your Pull Requests</source>
        <extracomment>Heading of the user&apos;s own pull or merge requests</extracomment>
        <translation>Je pull requests</translation>
    </message>
    <message>
        <source>Your Merge Requests</source>
        <translation>Je merge requests</translation>
    </message>
    <message>
        <source>Review Requested</source>
        <extracomment>Heading of the requests awaiting the user&apos;s review</extracomment>
        <translation>Review gevraagd</translation>
    </message>
    <message>
        <source>Open in browser</source>
        <extracomment>Tooltip of a code review row&apos;s open button</extracomment>
        <translation>Open in browser</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of a code review row</extracomment>
        <translation>Aan takenbord toevoegen</translation>
    </message>
</context>
<context>
    <name>ColorSwatch</name>
    <message>
        <source>Colour %1</source>
        <extracomment>Accessible name of a colour choice in the list editor. %1: its position, 1 to 5</extracomment>
        <translation>Kleur %1</translation>
    </message>
</context>
<context>
    <name>CompactStepButton</name>
    <message>
        <source>Untitled step</source>
        <extracomment>Placeholder for a checklist sub-step the user left unnamed</extracomment>
        <translation>Naamloze stap</translation>
    </message>
</context>
<context>
    <name>ConnectorConfig</name>
    <message>
        <source>%1 could not be changed without touching more than the Quorent entry, so it was left as it is.</source>
        <translation>%1 kon niet worden gewijzigd zonder meer dan het Quorent-item aan te raken en is daarom ongewijzigd gelaten.</translation>
    </message>
    <message>
        <source>%1 does not hold a JSON object, so it was left as it is.</source>
        <translation>%1 bevat geen JSON-object en is daarom ongewijzigd gelaten.</translation>
    </message>
    <message>
        <source>%1 is not UTF-8 text, so it was left as it is.</source>
        <translation>%1 is geen UTF-8-tekst en is daarom ongewijzigd gelaten.</translation>
    </message>
    <message>
        <source>%1 is not valid TOML (line %2: %3), so it was left as it is.</source>
        <translation>%1 is geen geldige TOML (regel %2: %3) en is daarom ongewijzigd gelaten.</translation>
    </message>
    <message>
        <source>%1 holds an &quot;mcpServers&quot; entry that is not an object, so it was left as it is.</source>
        <translation>%1 bevat een item ‘mcpServers’ dat geen object is en is daarom ongewijzigd gelaten.</translation>
    </message>
    <message>
        <source>%1 holds an &quot;mcp_servers&quot; entry that is not a table, so it was left as it is.</source>
        <translation>%1 bevat een item ‘mcp_servers’ dat geen tabel is en is daarom ongewijzigd gelaten.</translation>
    </message>
</context>
<context>
    <name>ConnectorRow</name>
    <message>
        <source>Not installed</source>
        <extracomment>AI connector state: the assistant was not found on this computer</extracomment>
        <translation>Niet geïnstalleerd</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Button: remove Quorent from an AI assistant</extracomment>
        <translation>Ontkoppelen</translation>
    </message>
    <message>
        <source>Connect</source>
        <extracomment>Button: register Quorent with an AI assistant</extracomment>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Disconnecting…</source>
        <extracomment>Button, greyed while Quorent is being removed from an AI assistant</extracomment>
        <translation>Ontkoppelen…</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>Button, greyed while Quorent is being registered with an AI assistant</extracomment>
        <translation>Verbinden…</translation>
    </message>
</context>
<context>
    <name>CountdownCard</name>
    <message>
        <source>left</source>
        <extracomment>Countdown suffix in the drawer header: the time shown is what is left of the running block.</extracomment>
        <translation>over</translation>
    </message>
</context>
<context>
    <name>DayListRow</name>
    <message>
        <source>NOW</source>
        <extracomment>Mark on the day list row of the block that is running now</extracomment>
        <translation>NU</translation>
    </message>
    <message>
        <source>Notes</source>
        <extracomment>Tooltip of the notes button on a day list row</extracomment>
        <translation>Notities</translation>
    </message>
    <message>
        <source>Mark as not done</source>
        <extracomment>Tooltip of the done toggle of a finished task in the day list</extracomment>
        <translation>Markeren als niet klaar</translation>
    </message>
    <message>
        <source>Mark as done</source>
        <extracomment>Tooltip of the done toggle of an open task in the day list</extracomment>
        <translation>Markeren als klaar</translation>
    </message>
</context>
<context>
    <name>DayListView</name>
    <message>
        <source>Nothing scheduled</source>
        <extracomment>Day list with no tasks on the selected day</extracomment>
        <translation>Niets gepland</translation>
    </message>
    <message>
        <source>Unscheduled</source>
        <extracomment>Section header of the day list for tasks without a start time</extracomment>
        <translation>Niet ingepland</translation>
    </message>
    <message numerus="yes">
        <source>%n blocks</source>
        <extracomment>Day summary: how many blocks are scheduled. Placeholder is the count.</extracomment>
        <translation>
            <numerusform>%n blok</numerusform>
            <numerusform>%n blokken</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n done</source>
        <extracomment>Day summary: how many of the day&apos;s blocks are finished. Placeholder is the count.</extracomment>
        <translation>
            <numerusform>%n klaar</numerusform>
            <numerusform>%n klaar</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DayResetMarker</name>
    <message>
        <source>Day resets · %1</source>
        <extracomment>Marker where the logical day starts; the placeholder is a time of day.</extracomment>
        <translation>Nieuwe dag · %1</translation>
    </message>
</context>
<context>
    <name>DayTimelineSection</name>
    <message>
        <source>No tasks during focus hours</source>
        <extracomment>Shown in the focus-hours block of the day list when nothing is planned then</extracomment>
        <translation>Geen taken tijdens focusuren</translation>
    </message>
</context>
<context>
    <name>DiscordCardView</name>
    <message>
        <source>Session expired — paste a new token to reconnect.</source>
        <extracomment>Shown while Discord refuses the stored token</extracomment>
        <translation>Sessie verlopen — plak een nieuw token om opnieuw te verbinden.</translation>
    </message>
    <message>
        <source>Get your Discord token</source>
        <extracomment>Sign-in step of the Discord card</extracomment>
        <translation>Haal je Discord-token op</translation>
    </message>
    <message>
        <source>Open Discord in Chrome or Firefox (discord.com/app)</source>
        <extracomment>Discord sign-in instruction; the address is Discord&apos;s web app</extracomment>
        <translation>Open Discord in Chrome of Firefox (discord.com/app)</translation>
    </message>
    <message>
        <source>Run this, then copy the token it prints:</source>
        <extracomment>Discord sign-in instruction</extracomment>
        <translation>Voer dit uit en kopieer dan het token dat het toont:</translation>
    </message>
    <message>
        <source>No console access? Open the Network tab, reload, click any request to discord.com/api and copy its Authorization header instead.</source>
        <extracomment>Discord sign-in hint; Network and Authorization are the browsers&apos; own words</extracomment>
        <translation>Geen toegang tot de console? Open dan het tabblad Network, laad de pagina opnieuw, klik op een willekeurig verzoek naar discord.com/api en kopieer de Authorization-header ervan.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>The Discord paste button while the token is being checked</extracomment>
        <translation>Verbinden…</translation>
    </message>
    <message>
        <source>Paste Token</source>
        <extracomment>Button that takes the Discord token from the clipboard and signs in</extracomment>
        <translation>Token plakken</translation>
    </message>
    <message>
        <source>Nothing pasted yet</source>
        <extracomment>Status of a token field before anything was pasted</extracomment>
        <translation>Nog niets geplakt</translation>
    </message>
    <message>
        <source>Server</source>
        <extracomment>Heading of the Discord server picker</extracomment>
        <translation>Server</translation>
    </message>
    <message>
        <source>Refresh server list</source>
        <extracomment>Tooltip of the Discord server picker&apos;s reload button</extracomment>
        <translation>Ververs serverlijst</translation>
    </message>
    <message>
        <source>No servers found.</source>
        <extracomment>The Discord server picker when the list is empty</extracomment>
        <translation>Geen servers gevonden.</translation>
    </message>
    <message>
        <source>No text channels found.</source>
        <extracomment>The Discord channel picker when the server has no text channel</extracomment>
        <translation>Geen tekstkanalen gevonden.</translation>
    </message>
    <message>
        <source>Monitoring all channels in this server.</source>
        <extracomment>Summary of the Discord channel picker when every channel is watched</extracomment>
        <translation>Alle kanalen op deze server worden gevolgd.</translation>
    </message>
    <message>
        <source>Add a note (reply to task message)</source>
        <extracomment>Command group of the Discord card</extracomment>
        <translation>Notitie toevoegen (antwoord op taakbericht)</translation>
    </message>
    <message>
        <source>Prefix required: &quot;create task&quot;, &quot;add task&quot;, or &quot;new task&quot;. Duration defaults to the value set below.</source>
        <extracomment>Help of the create commands; the quoted words are the commands and stay in English</extracomment>
        <translation>Voorvoegsel vereist: ‘create task’, ‘add task’ of ‘new task’. De duur is standaard de waarde die hieronder is ingesteld.</translation>
    </message>
    <message>
        <source>&quot;current&quot; shows the active task + notes. &quot;next&quot; shows the upcoming task.</source>
        <extracomment>Help of the Discord questions; the quoted words are the commands and stay in English</extracomment>
        <translation>‘current’ toont de actieve taak + notities. ‘next’ toont de volgende taak.</translation>
    </message>
    <message>
        <source>Reply to any Quorent-created task message with &quot;note:&quot; to attach a note. You&apos;ll get 👍📝 to confirm.</source>
        <extracomment>Help of Discord&apos;s note replies; &quot;note:&quot; stays in English</extracomment>
        <translation>Beantwoord een taakbericht van Quorent met ‘note:’ om een notitie toe te voegen. Je krijgt 👍📝 als bevestiging.</translation>
    </message>
</context>
<context>
    <name>DiscordManager</name>
    <message>
        <source>Could not reach Discord. Check the connection and try again.</source>
        <extracomment>Discord card: a request got no answer. &quot;Discord&quot; is a product name.</extracomment>
        <translation>Discord is niet bereikbaar. Controleer de verbinding en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>Discord no longer accepts the sign-in. Sign in again.</source>
        <extracomment>Discord card: the stored sign-in was refused while reading messages</extracomment>
        <translation>Discord accepteert de aanmelding niet meer. Meld je opnieuw aan.</translation>
    </message>
    <message>
        <source>Discord did not accept the sign-in. Sign in again if this persists.</source>
        <extracomment>Discord card: the stored sign-in was refused while loading a list</extracomment>
        <translation>Discord heeft de aanmelding niet geaccepteerd. Meld je opnieuw aan als dit blijft gebeuren.</translation>
    </message>
    <message>
        <source>Discord refused access to a server or channel. Check your permissions there.</source>
        <extracomment>Discord card: the account may not read or write there</extracomment>
        <translation>Discord heeft toegang tot een server of kanaal geweigerd. Controleer daar je rechten.</translation>
    </message>
    <message>
        <source>Discord could not find a server, channel or message. It may have been deleted.</source>
        <extracomment>Discord card: a server, channel or message is gone</extracomment>
        <translation>Discord kon een server, kanaal of bericht niet vinden. Misschien is het verwijderd.</translation>
    </message>
    <message numerus="yes">
        <source>Discord asks to wait. Trying again in %n second(s).</source>
        <translation>
            <numerusform>Discord vraagt om te wachten. Nieuwe poging over %n seconde.</numerusform>
            <numerusform>Discord vraagt om te wachten. Nieuwe poging over %n seconden.</numerusform>
        </translation>
    </message>
    <message>
        <source>Discord asks to wait. Trying again shortly.</source>
        <extracomment>Discord card: too many requests, without a wait given</extracomment>
        <translation>Discord vraagt om te wachten. Zo meteen volgt een nieuwe poging.</translation>
    </message>
    <message>
        <source>Discord sent an answer that could not be read.</source>
        <extracomment>Discord card: an answer that could not be read</extracomment>
        <translation>Discord stuurde een antwoord dat niet kon worden gelezen.</translation>
    </message>
    <message>
        <source>Discord answered with an error (status %1). Trying again later.</source>
        <extracomment>Discord card: a request failed. %1 is the HTTP status code.</extracomment>
        <translation>Discord antwoordde met een fout (status %1). Later volgt een nieuwe poging.</translation>
    </message>
    <message>
        <source>Invalid token — check that you copied the Authorization header correctly</source>
        <extracomment>Discord sign-in: the pasted token was refused</extracomment>
        <translation>Ongeldig token — controleer of je de Authorization-header goed hebt gekopieerd</translation>
    </message>
    <message>
        <source>Could not reach Discord</source>
        <extracomment>Discord sign-in: no usable answer. &quot;Discord&quot; is a product name.</extracomment>
        <translation>Discord is niet bereikbaar</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>Discord sign-in: the desktop keyring did not take the token. %1 is the keyring&apos;s reason.</extracomment>
        <translation>Het token kon niet in de sleutelbos worden opgeslagen: %1</translation>
    </message>
</context>
<context>
    <name>DrawerEditMode</name>
    <message>
        <source>+15m</source>
        <extracomment>Bulk action: push the selected blocks 15 minutes later</extracomment>
        <translation>+15 min</translation>
    </message>
    <message>
        <source>+30m</source>
        <extracomment>Bulk action: push the selected blocks 30 minutes later</extracomment>
        <translation>+30 min</translation>
    </message>
    <message>
        <source>+1h</source>
        <extracomment>Bulk action: push the selected blocks 1 hour later</extracomment>
        <translation>+1 u</translation>
    </message>
    <message>
        <source>+2h</source>
        <extracomment>Bulk action: push the selected blocks 2 hours later</extracomment>
        <translation>+2 u</translation>
    </message>
</context>
<context>
    <name>DrawerWindow</name>
    <message>
        <source>Quorent</source>
        <extracomment>Title of the drawer window</extracomment>
        <translation>Quorent</translation>
    </message>
</context>
<context>
    <name>DueDateBadge</name>
    <message>
        <source>Overdue — was due %1</source>
        <extracomment>Tooltip of an overdue due-date badge; %1 is the due date, such as &quot;Mon, Mar 3&quot;</extracomment>
        <translation>Te laat — deadline was %1</translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Tooltip of a due-date badge; %1 is the due date, such as &quot;Mon, Mar 3&quot;</extracomment>
        <translation>Deadline %1</translation>
    </message>
    <message>
        <source>Today</source>
        <extracomment>Due-date badge: the block is due today</extracomment>
        <translation>Vandaag</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <extracomment>Due-date badge: the block is due tomorrow</extracomment>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <extracomment>Due-date badge: the block was due yesterday</extracomment>
        <translation>Gisteren</translation>
    </message>
</context>
<context>
    <name>DueDateSection</name>
    <message>
        <source>Due date</source>
        <extracomment>Switch in the task editor that gives the task a deadline</extracomment>
        <translation>Deadline</translation>
    </message>
    <message>
        <source>Overdue — was due %1</source>
        <extracomment>Due line of the task editor once the deadline has passed; %1 is a date such as Mon, Mar 3</extracomment>
        <translation>Te laat — deadline was %1</translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Due line of the task editor; %1 is a date such as Mon, Mar 3</extracomment>
        <translation>Deadline %1</translation>
    </message>
</context>
<context>
    <name>Duration</name>
    <message>
        <source>%1m</source>
        <extracomment>Abbreviated duration, minutes only.</extracomment>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1h</source>
        <extracomment>Abbreviated duration, whole hours only.</extracomment>
        <translation>%1 u</translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <extracomment>Abbreviated duration, hours and minutes. 1: hours, 2: minutes.</extracomment>
        <translation>%1 u %2 min</translation>
    </message>
</context>
<context>
    <name>EntryRow</name>
    <message>
        <source>(No title)</source>
        <extracomment>Title of a calendar event that has none.</extracomment>
        <translation>(Geen titel)</translation>
    </message>
    <message>
        <source>No date</source>
        <extracomment>Subtitle of a Notion to-do without a due date.</extracomment>
        <translation>Geen datum</translation>
    </message>
</context>
<context>
    <name>EventGridBlock</name>
    <message>
        <source>(No title)</source>
        <extracomment>Placeholder shown on a calendar event that has no title</extracomment>
        <translation>(Geen titel)</translation>
    </message>
</context>
<context>
    <name>EventRowText</name>
    <message>
        <source>Calendar Event</source>
        <extracomment>Name of a hidden calendar event that has no title</extracomment>
        <translation>Agenda-afspraak</translation>
    </message>
    <message>
        <source>Calendar</source>
        <extracomment>Source of a hidden calendar event whose calendar has no name</extracomment>
        <translation>Agenda</translation>
    </message>
</context>
<context>
    <name>FloatingTimerView</name>
    <message>
        <source>Drag to move · double-click to open Quorent</source>
        <extracomment>Tooltip of the floating timer card</extracomment>
        <translation>Sleep om te verplaatsen · dubbelklik om Quorent te openen</translation>
    </message>
    <message>
        <source>Open Quorent</source>
        <extracomment>Tooltip of the floating timer&apos;s button that opens the app</extracomment>
        <translation>Open Quorent</translation>
    </message>
    <message>
        <source>Hide Timer</source>
        <extracomment>Tooltip of the floating timer&apos;s button that hides it for the rest of the block</extracomment>
        <translation>Verberg timer</translation>
    </message>
</context>
<context>
    <name>FloatingTimerWindow</name>
    <message>
        <source>Quorent timer</source>
        <extracomment>Window title of the floating timer (read by assistive tools and window lists)</extracomment>
        <translation>Quorent-timer</translation>
    </message>
</context>
<context>
    <name>FocusBoundaryBar</name>
    <message>
        <source>Focus · %1</source>
        <extracomment>Marker where the focus hours begin; the placeholder is a time of day.</extracomment>
        <translation>Focus · %1</translation>
    </message>
    <message>
        <source>Focus ends · %1</source>
        <extracomment>Marker where the focus hours end; the placeholder is a time of day.</extracomment>
        <translation>Focus eindigt · %1</translation>
    </message>
</context>
<context>
    <name>FooterBarSection</name>
    <message>
        <source>Quorent</source>
        <extracomment>Product name in the drawer&apos;s bottom bar; a click opens the product&apos;s web site</extracomment>
        <translation>Quorent</translation>
    </message>
    <message>
        <source>Open %1</source>
        <extracomment>Hint of the product-name button. The placeholder is the web site&apos;s domain name.</extracomment>
        <translation>Open %1</translation>
    </message>
    <message>
        <source>Tasks</source>
        <extracomment>Bottom bar segment that shows the day&apos;s tasks</extracomment>
        <translation>Taken</translation>
    </message>
    <message>
        <source>Schedule</source>
        <extracomment>Bottom bar segment that shows the schedule</extracomment>
        <translation>Planning</translation>
    </message>
    <message>
        <source>More views</source>
        <extracomment>Bottom bar menu with the other views</extracomment>
        <translation>Meer weergaven</translation>
    </message>
    <message>
        <source>Analytics</source>
        <extracomment>&quot;More views&quot; menu item that opens the analytics</extracomment>
        <translation>Statistieken</translation>
    </message>
    <message>
        <source>History</source>
        <extracomment>&quot;More views&quot; menu item that opens the logbook of completed work</extracomment>
        <translation>Geschiedenis</translation>
    </message>
    <message>
        <source>Todos</source>
        <extracomment>&quot;More views&quot; menu item that opens the to-do lists</extracomment>
        <translation>To-do&apos;s</translation>
    </message>
    <message>
        <source>List View</source>
        <extracomment>Bottom bar button hint: shows the day as a list again</extracomment>
        <translation>Lijstweergave</translation>
    </message>
    <message>
        <source>Grid View</source>
        <translation>Rasterweergave</translation>
    </message>
    <message>
        <source>Done</source>
        <extracomment>Bottom bar button hint: leaves edit mode</extracomment>
        <translation>Gereed</translation>
    </message>
    <message>
        <source>Select Tasks</source>
        <translation>Selecteer taken</translation>
    </message>
    <message>
        <source>Detach Window</source>
        <translation>Maak venster los</translation>
    </message>
    <message>
        <source>New Task</source>
        <extracomment>Bottom bar button hint: opens the editor for a new task</extracomment>
        <translation>Nieuwe taak</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>Bottom bar button hint: opens the settings</extracomment>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Dock to Tray</source>
        <extracomment>Bottom bar button hint: puts the detached window back as the drawer at the screen edge, opened from the tray</extracomment>
        <translation>Vastzetten in systeemvak</translation>
    </message>
</context>
<context>
    <name>FullscreenAlertWindow</name>
    <message>
        <source>Block ended</source>
        <extracomment>Window title of the full-screen alert shown when a block ends (read by assistive tools and window lists)</extracomment>
        <translation>Blok afgelopen</translation>
    </message>
</context>
<context>
    <name>GitHubManager</name>
    <message>
        <source>Invalid token — check your Personal Access Token</source>
        <extracomment>GitHub connection error: the token was rejected. &quot;Personal Access Token&quot; is GitHub&apos;s own term for it.</extracomment>
        <translation>Ongeldig token — controleer je Personal Access Token</translation>
    </message>
    <message>
        <source>Could not reach GitHub</source>
        <extracomment>GitHub connection error: no answer came. GitHub is a product name.</extracomment>
        <translation>GitHub is niet bereikbaar</translation>
    </message>
    <message>
        <source>Could not connect to GitHub (status %1)</source>
        <extracomment>GitHub connection error. %1 is the HTTP status code. GitHub is a product name.</extracomment>
        <translation>Kan geen verbinding maken met GitHub (status %1)</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>GitHub connection error: the desktop keyring did not take the token</extracomment>
        <translation>Het token kon niet in de sleutelbos worden opgeslagen: %1</translation>
    </message>
    <message>
        <source>GitHub sent an answer that could not be read.</source>
        <extracomment>Code review card: GitHub&apos;s answer was no readable list. GitHub is a product name.</extracomment>
        <translation>GitHub stuurde een antwoord dat niet kon worden gelezen.</translation>
    </message>
</context>
<context>
    <name>GitLabManager</name>
    <message>
        <source>GitLab site not found — check your domain</source>
        <extracomment>GitLab connection error: the site&apos;s domain cannot be reached as typed
----------
GitLab connection error: no GitLab answers at the domain given</extracomment>
        <translation>GitLab-site niet gevonden — controleer je domein</translation>
    </message>
    <message>
        <source>Invalid token — check your Personal Access Token</source>
        <extracomment>GitLab connection error: the token was rejected. &quot;Personal Access Token&quot; is GitLab&apos;s own term for it.</extracomment>
        <translation>Ongeldig token — controleer je Personal Access Token</translation>
    </message>
    <message>
        <source>Access denied — token needs read_api scope</source>
        <extracomment>GitLab connection error. &quot;read_api&quot; is the name of a GitLab token scope; keep it as it is.</extracomment>
        <translation>Toegang geweigerd — het token heeft de scope read_api nodig</translation>
    </message>
    <message>
        <source>Could not reach GitLab at %1</source>
        <extracomment>GitLab connection error. %1 is the domain as the user typed it.</extracomment>
        <translation>GitLab op %1 is niet bereikbaar</translation>
    </message>
    <message>
        <source>Could not connect to GitLab at %1 (status %2)</source>
        <extracomment>GitLab connection error. %1 is the domain as the user typed it, %2 the HTTP status code.</extracomment>
        <translation>Kan geen verbinding maken met GitLab op %1 (status %2)</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>GitLab connection error: the desktop keyring did not take the token</extracomment>
        <translation>Het token kon niet in de sleutelbos worden opgeslagen: %1</translation>
    </message>
</context>
<context>
    <name>GlobalHotKeys</name>
    <message>
        <source>Global shortcuts are unavailable: there is no X11 display connection.</source>
        <extracomment>Reason shown when global keyboard shortcuts cannot be used in this session</extracomment>
        <translation>Globale sneltoetsen zijn niet beschikbaar: er is geen verbinding met een X11-beeldscherm.</translation>
    </message>
    <message>
        <source>The key is not on this keyboard.</source>
        <extracomment>Reason a global keyboard shortcut could not be set up</extracomment>
        <translation>Deze toets bestaat niet op dit toetsenbord.</translation>
    </message>
    <message>
        <source>Another application already uses this combination.</source>
        <extracomment>Reason a global keyboard shortcut could not be set up</extracomment>
        <translation>Een andere app gebruikt deze combinatie al.</translation>
    </message>
    <message>
        <source>The X server refused the combination (error %1).</source>
        <extracomment>Reason a global keyboard shortcut could not be set up. Placeholder is the X11 error code.</extracomment>
        <translation>De X-server heeft de combinatie geweigerd (fout %1).</translation>
    </message>
    <message>
        <source>Global shortcuts are unavailable: this session does not use X11 (%1).</source>
        <extracomment>Reason shown when global keyboard shortcuts cannot be used. Placeholder is the windowing system&apos;s name, e.g. wayland.</extracomment>
        <translation>Globale sneltoetsen zijn niet beschikbaar: deze sessie gebruikt geen X11 (%1).</translation>
    </message>
</context>
<context>
    <name>GoogleAuthCard</name>
    <message>
        <source>Are you sure you want to disconnect this Google account?
Your calendar data for this account will be removed from Quorent.</source>
        <extracomment>Confirmation before a Google account is removed from the calendar sync page</extracomment>
        <translation>Weet je zeker dat je dit Google-account wilt ontkoppelen?
De agendagegevens van dit account worden uit Quorent verwijderd.</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Button of the confirmation that removes the Google account</extracomment>
        <translation>Ontkoppelen</translation>
    </message>
    <message>
        <source>No access token found in the keyring for account %1 (%2). Please reconnect this account.</source>
        <extracomment>Shown on the Google accounts sheet; %1 is the e-mail, %2 the account id</extracomment>
        <translation>Geen toegangstoken gevonden in de sleutelbos voor account %1 (%2). Verbind dit account opnieuw.</translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>Returns from the Google accounts sheet to the calendar sync page</extracomment>
        <translation>Terug</translation>
    </message>
    <message>
        <source>Google Accounts</source>
        <extracomment>Title of the Google accounts sheet</extracomment>
        <translation>Google-accounts</translation>
    </message>
    <message>
        <source>Add Google Account</source>
        <extracomment>Starts the browser sign-in that links another Google account</extracomment>
        <translation>Google-account toevoegen</translation>
    </message>
    <message>
        <source>Complete the Google sign-in in your browser...</source>
        <extracomment>Shown while the Google sign-in waits in the browser</extracomment>
        <translation>Voltooi de aanmelding bij Google in je browser...</translation>
    </message>
    <message>
        <source>Google Account</source>
        <extracomment>Label of the picker of linked Google accounts</extracomment>
        <translation>Google-account</translation>
    </message>
    <message>
        <source>Disconnect Account</source>
        <extracomment>Removes the selected Google account (after a confirmation)</extracomment>
        <translation>Account ontkoppelen</translation>
    </message>
    <message>
        <source>Choose Calendars</source>
        <extracomment>Heading of the Google calendar toggles</extracomment>
        <translation>Kies agenda&apos;s</translation>
    </message>
    <message>
        <source>(no name)</source>
        <extracomment>A Google calendar without a name</extracomment>
        <translation>(geen naam)</translation>
    </message>
    <message>
        <source>Google Calendar Connected!</source>
        <extracomment>Status on the Google accounts sheet while an account is signed in</extracomment>
        <translation>Google Calendar verbonden!</translation>
    </message>
    <message>
        <source>You can close this window.</source>
        <extracomment>Status on the Google accounts sheet while an account is signed in</extracomment>
        <translation>Je kunt dit venster sluiten.</translation>
    </message>
    <message>
        <source>To view and sync your upcoming events, connect your Google account.</source>
        <extracomment>Status on the Google accounts sheet before a sign-in</extracomment>
        <translation>Verbind je Google-account om je komende afspraken te bekijken en te synchroniseren.</translation>
    </message>
</context>
<context>
    <name>GoogleOAuthManager</name>
    <message>
        <source>The Google sign-in did not finish. Try again.</source>
        <translation>De aanmelding bij Google is niet voltooid. Probeer het opnieuw.</translation>
    </message>
    <message>
        <source>Google sign-in is not set up: no client id is configured.</source>
        <translation>Aanmelden bij Google is niet ingesteld: er is geen client-id geconfigureerd.</translation>
    </message>
    <message>
        <source>The address of the Google sign-in is not valid.</source>
        <translation>Het adres van de aanmelding bij Google is niet geldig.</translation>
    </message>
    <message>
        <source>Quorent could not wait for the Google sign-in on port %1: %2</source>
        <translation>Quorent kon niet op poort %1 op de aanmelding bij Google wachten: %2</translation>
    </message>
    <message>
        <source>The web browser could not be opened for the Google sign-in.</source>
        <translation>De webbrowser kon niet worden geopend voor de aanmelding bij Google.</translation>
    </message>
    <message>
        <source>Google refused the sign-in. Try again.</source>
        <translation>Google heeft de aanmelding geweigerd. Probeer het opnieuw.</translation>
    </message>
    <message>
        <source>Google did not say which account signed in. Try again.</source>
        <translation>Google heeft niet gemeld met welk account is aangemeld. Probeer het opnieuw.</translation>
    </message>
    <message>
        <source>The Google sign-in could not be kept in the keyring: %1</source>
        <translation>De aanmelding bij Google kon niet in de sleutelbos worden bewaard: %1</translation>
    </message>
    <message>
        <source>Google needs you to sign in to %1 again to read its calendars.</source>
        <translation>Google vraagt je opnieuw aan te melden bij %1 om de agenda&apos;s te kunnen lezen.</translation>
    </message>
</context>
<context>
    <name>GridBackdrop</name>
    <message>
        <source>Focus · %1</source>
        <extracomment>Marker where the focus hours begin; the placeholder is a time of day.</extracomment>
        <translation>Focus · %1</translation>
    </message>
    <message>
        <source>Focus ends · %1</source>
        <extracomment>Marker where the focus hours end; the placeholder is a time of day.</extracomment>
        <translation>Focus eindigt · %1</translation>
    </message>
    <message>
        <source>Day resets · %1</source>
        <extracomment>Marker where the logical day starts; the placeholder is a time of day.</extracomment>
        <translation>Nieuwe dag · %1</translation>
    </message>
</context>
<context>
    <name>GridDraw</name>
    <message>
        <source>New task</source>
        <extracomment>Title of a block drawn on the time grid and confirmed without a name</extracomment>
        <translation>Nieuwe taak</translation>
    </message>
    <message>
        <source>%1 – %2 (%3)</source>
        <extracomment>Time range with its length, on a block being dragged out on the grid. 1: start time, 2: end time, 3: the length</extracomment>
        <translation>%1 – %2 (%3)</translation>
    </message>
</context>
<context>
    <name>HeaderBarSection</name>
    <message>
        <source>Refresh Calendar</source>
        <extracomment>Drawer header button that fetches today&apos;s calendar events again</extracomment>
        <translation>Ververs agenda</translation>
    </message>
    <message>
        <source>Quick Task</source>
        <extracomment>Drawer header button that opens the quick-task dial</extracomment>
        <translation>Snelle taak</translation>
    </message>
</context>
<context>
    <name>HiddenItemsCardView</name>
    <message>
        <source>Unhide</source>
        <extracomment>Button of a hidden item that shows it on the timeline again</extracomment>
        <translation>Tonen</translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>Tooltip of the back button of a settings card</extracomment>
        <translation>Terug</translation>
    </message>
    <message>
        <source>Hidden Items</source>
        <extracomment>Title of the settings card listing hidden calendar events and Notion to-dos</extracomment>
        <translation>Verborgen items</translation>
    </message>
    <message>
        <source>Unhide All</source>
        <extracomment>Button that shows every hidden item on the timeline again</extracomment>
        <translation>Alles tonen</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the close button of a settings card</extracomment>
        <translation>Sluit</translation>
    </message>
    <message>
        <source>Nothing hidden</source>
        <extracomment>Empty state of the Hidden Items card</extracomment>
        <translation>Niets verborgen</translation>
    </message>
    <message>
        <source>Hover over a calendar event or Notion item and click Hide to remove it from your timeline.</source>
        <extracomment>Explanation in the empty Hidden Items card</extracomment>
        <translation>Beweeg over een agenda-afspraak of Notion-item en klik op Verbergen om het uit je tijdlijn te halen.</translation>
    </message>
</context>
<context>
    <name>HideButton</name>
    <message>
        <source>Hide</source>
        <extracomment>Label of the button that hides a calendar event or Notion to-do from the timeline</extracomment>
        <translation>Verbergen</translation>
    </message>
    <message>
        <source>Hide this item</source>
        <extracomment>Tooltip of the Hide button on a timeline row</extracomment>
        <translation>Dit item verbergen</translation>
    </message>
</context>
<context>
    <name>HotKeyManager</name>
    <message>
        <source>This key cannot be used for a global shortcut.</source>
        <extracomment>Reason a global keyboard shortcut could not be set up</extracomment>
        <translation>Deze toets kan niet worden gebruikt voor een globale sneltoets.</translation>
    </message>
</context>
<context>
    <name>InlineBlockEditor</name>
    <message>
        <source>Block title</source>
        <extracomment>Placeholder of the title field of a template block editor</extracomment>
        <translation>Bloktitel</translation>
    </message>
</context>
<context>
    <name>InlineTaskEditPopover</name>
    <message>
        <source>Task name</source>
        <extracomment>Placeholder of the title field in a grid block&apos;s quick-edit popover</extracomment>
        <translation>Taaknaam</translation>
    </message>
    <message>
        <source>Notes</source>
        <extracomment>Placeholder of the notes field in a grid block&apos;s quick-edit popover</extracomment>
        <translation>Notities</translation>
    </message>
    <message>
        <source>Reschedule</source>
        <extracomment>Help text of the quick-edit popover&apos;s reschedule menu</extracomment>
        <translation>Verplaats</translation>
    </message>
    <message>
        <source>Move to tomorrow</source>
        <extracomment>Reschedule menu item of a grid block&apos;s quick-edit popover</extracomment>
        <translation>Naar morgen verplaatsen</translation>
    </message>
    <message>
        <source>−15 min</source>
        <extracomment>Reschedule menu item: fifteen minutes earlier (the minus sign is U+2212)</extracomment>
        <translation>−15 min</translation>
    </message>
    <message>
        <source>+15 min</source>
        <extracomment>Reschedule menu item: fifteen minutes later</extracomment>
        <translation>+15 min</translation>
    </message>
    <message>
        <source>+30 min</source>
        <extracomment>Reschedule menu item: thirty minutes later</extracomment>
        <translation>+30 min</translation>
    </message>
    <message>
        <source>+1 hour</source>
        <extracomment>Reschedule menu item: one hour later</extracomment>
        <translation>+1 uur</translation>
    </message>
    <message>
        <source>Attachments</source>
        <extracomment>Help text of the quick-edit popover&apos;s attachments button</extracomment>
        <translation>Bijlagen</translation>
    </message>
    <message>
        <source>Repeat</source>
        <extracomment>Help text of the quick-edit popover&apos;s repeat menu</extracomment>
        <translation>Herhaling</translation>
    </message>
    <message>
        <source>Does not repeat</source>
        <extracomment>Repeat menu item that removes a block&apos;s repeat rule</extracomment>
        <translation>Geen herhaling</translation>
    </message>
    <message>
        <source>Full editor</source>
        <extracomment>Help text of the quick-edit popover&apos;s button that opens the full task editor</extracomment>
        <translation>Volledige editor</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Help text of the quick-edit popover&apos;s delete button</extracomment>
        <translation>Verwijder</translation>
    </message>
    <message>
        <source>· %1</source>
        <extracomment>Repeat rule after the time range in a grid block&apos;s quick-edit popover. 1: the rule, such as Every week</extracomment>
        <translation>· %1</translation>
    </message>
    <message>
        <source>Hide checklist</source>
        <extracomment>Help text of the quick-edit popover&apos;s checklist button while the checklist shows</extracomment>
        <translation>Checklist verbergen</translation>
    </message>
    <message>
        <source>Checklist</source>
        <extracomment>Help text of the quick-edit popover&apos;s checklist button</extracomment>
        <translation>Checklist</translation>
    </message>
</context>
<context>
    <name>InlineTaskEditor</name>
    <message>
        <source>Task name</source>
        <extracomment>Placeholder of the title field of a block just drawn on the time grid</extracomment>
        <translation>Taaknaam</translation>
    </message>
</context>
<context>
    <name>IntegrationAnswer</name>
    <message>
        <source>Could not reach %1. Check the connection and try again.</source>
        <extracomment>Integration card: a list request got no answer. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 is niet bereikbaar. Controleer de verbinding en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>%1 no longer accepts the token. Sign out and connect again.</source>
        <extracomment>Integration card: the stored token no longer works. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 accepteert het token niet meer. Meld je af en verbind opnieuw.</translation>
    </message>
    <message>
        <source>%1 asks to wait. Try again in a moment.</source>
        <extracomment>Integration card: too many requests, without a wait given. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 vraagt om te wachten. Probeer het zo opnieuw.</translation>
    </message>
    <message>
        <source>%1 sent an answer that could not be read.</source>
        <extracomment>Integration card: an answer that was no list of items. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 stuurde een antwoord dat niet kon worden gelezen.</translation>
    </message>
    <message>
        <source>Could not load from %1 (status %2).</source>
        <extracomment>Integration card: a list request failed. %1 is the service&apos;s product name, %2 the HTTP status code.</extracomment>
        <translation>Laden uit %1 is mislukt (status %2).</translation>
    </message>
    <message>
        <source>%1 sent us to another address.</source>
        <extracomment>A service answered with a redirect to another host, which is not followed. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 stuurde ons door naar een ander adres.</translation>
    </message>
    <message>
        <source>%1 sent an answer too large to read.</source>
        <extracomment>A service&apos;s answer was larger than the app reads. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 stuurde een antwoord dat te groot is om te lezen.</translation>
    </message>
    <message>
        <source>%1 redirected too many times.</source>
        <extracomment>Integration card: the service sent the request from address to address without end. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 heeft te vaak doorgestuurd.</translation>
    </message>
    <message>
        <source>The connection closed before the answer came. The request may have been received.</source>
        <extracomment>A request that changes something (a message posted, a task sent to an AI) went out, and its connection closed before the answer came.</extracomment>
        <translation>De verbinding werd gesloten voordat het antwoord kwam. Het verzoek is mogelijk ontvangen.</translation>
    </message>
    <message>
        <source>The connection to %1 closed before the answer came. %1 may have received the request.</source>
        <extracomment>A request that changes something (a message posted, a task sent to an AI) went out, and its connection closed before the answer came. %1 is the service&apos;s product name.</extracomment>
        <translation>De verbinding met %1 werd gesloten voordat het antwoord kwam. %1 heeft het verzoek mogelijk ontvangen.</translation>
    </message>
    <message>
        <source>The proxy refused the connection to %1 (407: it asks for a password).</source>
        <extracomment>The proxy set for this computer (https_proxy) refused to carry a request: it asks for a user name and password. %1 is the service&apos;s product name.</extracomment>
        <translation>De proxy heeft de verbinding met %1 geweigerd (407: hij vraagt om een wachtwoord).</translation>
    </message>
    <message>
        <source>The proxy refused the connection to %1 (403: it blocks this address).</source>
        <extracomment>The proxy set for this computer (https_proxy) refused to carry a request: its rules block the service&apos;s address. %1 is the service&apos;s product name.</extracomment>
        <translation>De proxy heeft de verbinding met %1 geweigerd (403: hij blokkeert dit adres).</translation>
    </message>
    <message>
        <source>The proxy refused the connection to %1 (status %2).</source>
        <extracomment>The proxy set for this computer (https_proxy) refused to carry a request. %1 is the service&apos;s product name, %2 the HTTP status code the proxy answered with.</extracomment>
        <translation>De proxy heeft de verbinding met %1 geweigerd (status %2).</translation>
    </message>
    <message>
        <source>The proxy refused the connection to %1.</source>
        <extracomment>The proxy set for this computer (a SOCKS proxy in all_proxy) refused to carry a request. %1 is the service&apos;s product name.</extracomment>
        <translation>De proxy heeft de verbinding met %1 geweigerd.</translation>
    </message>
    <message>
        <source>%1 did not answer in time. %1 may have received the request.</source>
        <extracomment>A request that changes something (a message posted, a task sent to an AI) went out whole, and its answer did not come, or stopped coming, in time. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 antwoordde niet op tijd. %1 heeft het verzoek mogelijk ontvangen.</translation>
    </message>
</context>
<context>
    <name>IntegrationCard</name>
    <message>
        <source>Connected</source>
        <extracomment>Badge of an integration&apos;s account row</extracomment>
        <translation>Verbonden</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <extracomment>Button of an integration card that forgets the account</extracomment>
        <translation>Afmelden</translation>
    </message>
    <message>
        <source>How it works</source>
        <extracomment>Heading of the how-to box of an integration card</extracomment>
        <translation>Zo werkt het</translation>
    </message>
    <message>
        <source>Sign-in refused</source>
        <extracomment>Badge of an integration&apos;s account row: the service refused the stored token or login</extracomment>
        <translation>Aanmelding geweigerd</translation>
    </message>
    <message>
        <source>Request failed</source>
        <extracomment>Badge of an integration&apos;s account row: the last request to the service failed; why shows below</extracomment>
        <translation>Verzoek mislukt</translation>
    </message>
</context>
<context>
    <name>IntegrationCardView</name>
    <message>
        <source>Connect</source>
        <extracomment>Button that checks what was entered in an integration card and connects</extracomment>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Verifying…</source>
        <extracomment>Connect button of an integration card while what was entered is being checked</extracomment>
        <translation>Controleren…</translation>
    </message>
    <message>
        <source>Connected</source>
        <extracomment>Integration account row: shown when the account name is unknown but the link works</extracomment>
        <translation>Verbonden</translation>
    </message>
</context>
<context>
    <name>IntegrationPasteField</name>
    <message>
        <source>Paste</source>
        <extracomment>Button that fills a token field from the clipboard</extracomment>
        <translation>Plakken</translation>
    </message>
    <message>
        <source>Nothing pasted yet</source>
        <extracomment>Status of a token field before anything was pasted</extracomment>
        <translation>Nog niets geplakt</translation>
    </message>
</context>
<context>
    <name>JiraCardView</name>
    <message>
        <source>Connect Jira Cloud</source>
        <extracomment>Title of the Jira card&apos;s connect box; Jira Cloud is a product name</extracomment>
        <translation>Jira Cloud verbinden</translation>
    </message>
    <message>
        <source>Generate an API token at %1 → Security → API tokens.</source>
        <extracomment>Where to make an API token. %1 is Atlassian&apos;s account site; the arrows lead through its menus.</extracomment>
        <translation>Maak een API-token aan via %1 → Security → API tokens.</translation>
    </message>
    <message>
        <source>Domain</source>
        <extracomment>Caption of the Jira site field</extracomment>
        <translation>Domein</translation>
    </message>
    <message>
        <source>Email</source>
        <extracomment>Caption of the Jira e-mail address field</extracomment>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>API Token</source>
        <extracomment>Caption of the Jira API token field</extracomment>
        <translation>API-token</translation>
    </message>
    <message>
        <source>Connect your Jira account with an API token</source>
        <extracomment>How-to step of the Jira card</extracomment>
        <translation>Verbind je Jira-account met een API-token</translation>
    </message>
    <message>
        <source>Browse your open tickets assigned to you</source>
        <extracomment>How-to step of the Jira card</extracomment>
        <translation>Blader door je open tickets die aan jou zijn toegewezen</translation>
    </message>
    <message>
        <source>Click + to instantly add any ticket as a Quorent task</source>
        <extracomment>How-to step of the Jira card; + is the add button of an issue row</extracomment>
        <translation>Klik op + om een ticket direct als Quorent-taak toe te voegen</translation>
    </message>
    <message>
        <source>Filter by project to focus on what matters today</source>
        <extracomment>How-to step of the Jira card</extracomment>
        <translation>Filter op project om je te richten op wat vandaag telt</translation>
    </message>
    <message>
        <source>My Open Tickets</source>
        <extracomment>Heading of the Jira card&apos;s issue list</extracomment>
        <translation>Mijn open tickets</translation>
    </message>
    <message>
        <source>Refresh issues</source>
        <extracomment>Tooltip of the Jira card&apos;s refresh button</extracomment>
        <translation>Ververs issues</translation>
    </message>
    <message>
        <source>No open issues assigned to you.</source>
        <extracomment>The Jira card&apos;s issue list when nothing is assigned</extracomment>
        <translation>Er zijn geen open issues aan jou toegewezen.</translation>
    </message>
    <message>
        <source>Filter by Project</source>
        <extracomment>The Jira card&apos;s project filter button</extracomment>
        <translation>Filteren op project</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <extracomment>Count badge of the Jira project filter</extracomment>
        <translation>
            <numerusform>%n geselecteerd</numerusform>
            <numerusform>%n geselecteerd</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Showing %n project(s).</source>
        <translation>
            <numerusform>%n project wordt getoond.</numerusform>
            <numerusform>%n projecten worden getoond.</numerusform>
        </translation>
    </message>
    <message>
        <source>Showing all projects.</source>
        <translation>Alle projecten worden getoond.</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of a Jira issue row</extracomment>
        <translation>Aan takenbord toevoegen</translation>
    </message>
</context>
<context>
    <name>JiraManager</name>
    <message>
        <source>Invalid credentials — check your email and API token</source>
        <extracomment>Jira connection error</extracomment>
        <translation>Ongeldige inloggegevens — controleer je e-mailadres en API-token</translation>
    </message>
    <message>
        <source>Access denied — ensure the token has project read permissions</source>
        <extracomment>Jira connection error</extracomment>
        <translation>Toegang geweigerd — zorg dat het token leesrechten voor projecten heeft</translation>
    </message>
    <message>
        <source>Jira site not found — check your domain</source>
        <extracomment>Jira connection error. &quot;Jira&quot; is a product name; leave it untranslated.</extracomment>
        <translation>Jira-site niet gevonden — controleer je domein</translation>
    </message>
    <message>
        <source>Could not reach Jira at %1</source>
        <extracomment>Jira connection error. %1 is the site&apos;s name as the user typed it.</extracomment>
        <translation>Jira op %1 is niet bereikbaar</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>Jira connection error: the desktop keyring did not take the token</extracomment>
        <translation>Het token kon niet in de sleutelbos worden opgeslagen: %1</translation>
    </message>
    <message>
        <source>Jira no longer accepts the API token. Sign out and connect again.</source>
        <extracomment>Jira card: the stored e-mail address and token no longer work</extracomment>
        <translation>Jira accepteert het API-token niet meer. Meld je af en verbind opnieuw.</translation>
    </message>
</context>
<context>
    <name>KeyRecorderButton</name>
    <message>
        <source>Type shortcut…</source>
        <extracomment>Shown in a shortcut&apos;s key field while it waits for a key press</extracomment>
        <translation>Druk op de sneltoets…</translation>
    </message>
</context>
<context>
    <name>KeychainStore</name>
    <message>
        <source>The keyring can only be used from the main thread.</source>
        <extracomment>Internal error: the app asked the keyring from a background thread.</extracomment>
        <translation>De sleutelbos kan alleen vanuit de hoofdthread worden gebruikt.</translation>
    </message>
    <message>
        <source>The keyring did not answer in time.</source>
        <extracomment>Error shown when the desktop keyring (Secret Service) did not respond.</extracomment>
        <translation>De sleutelbos reageerde niet op tijd.</translation>
    </message>
    <message>
        <source>No keyring service is available.</source>
        <extracomment>Error shown when no desktop keyring (Secret Service) can be reached.</extracomment>
        <translation>Er is geen sleutelbosdienst beschikbaar.</translation>
    </message>
    <message>
        <source>The stored value is not text.</source>
        <extracomment>Error shown when a stored secret cannot be read as text.</extracomment>
        <translation>De bewaarde waarde is geen tekst.</translation>
    </message>
    <message>
        <source>The keyring holds this item as text; remove it before storing data.</source>
        <extracomment>Error shown when a secret stored as text would be replaced by binary data.</extracomment>
        <translation>De sleutelbos bewaart dit item als tekst; verwijder het voordat je gegevens opslaat.</translation>
    </message>
    <message>
        <source>Waiting for the keyring…</source>
        <extracomment>Status line of a service card while the desktop keyring has not yet handed over the stored sign-in</extracomment>
        <translation>Wachten op de sleutelbos…</translation>
    </message>
    <message>
        <source>The keyring could not be read: %1</source>
        <extracomment>Shown on a service card when the stored sign-in could not be read; %1 is the keyring&apos;s reason</extracomment>
        <translation>De sleutelbos kon niet worden gelezen: %1</translation>
    </message>
</context>
<context>
    <name>ListEditor</name>
    <message>
        <source>Emoji</source>
        <extracomment>Accessible name of the emoji field in the list editor</extracomment>
        <translation>Emoji</translation>
    </message>
    <message>
        <source>List name</source>
        <extracomment>Placeholder of the name field in the list editor</extracomment>
        <translation>Naam van de lijst</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button that closes the list editor without saving</extracomment>
        <translation>Annuleer</translation>
    </message>
    <message>
        <source>New list</source>
        <extracomment>Title of the list editor when it creates a list</extracomment>
        <translation>Nieuwe lijst</translation>
    </message>
    <message>
        <source>Create</source>
        <extracomment>Button of the list editor that creates the list</extracomment>
        <translation>Maken</translation>
    </message>
    <message>
        <source>Edit list</source>
        <extracomment>Title of the list editor when it edits a list</extracomment>
        <translation>Lijst bewerken</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Button of the list editor that saves the edited list</extracomment>
        <translation>Bewaar</translation>
    </message>
</context>
<context>
    <name>LocalPeerSync</name>
    <message>
        <source>Local network sync off</source>
        <extracomment>Sync status card: fast sync between machines on the local network is switched off.</extracomment>
        <translation>Synchronisatie via lokaal netwerk uit</translation>
    </message>
    <message>
        <source>Starting…</source>
        <extracomment>Sync status card: local network sync is starting.</extracomment>
        <translation>Starten…</translation>
    </message>
    <message>
        <source>No other computers found</source>
        <extracomment>Sync status card: local network sync runs but found no other machine of the account.</extracomment>
        <translation>Geen andere computers gevonden</translation>
    </message>
    <message numerus="yes">
        <source>%n computers nearby</source>
        <extracomment>Sync status card: how many other machines of the account are connected on the local network.</extracomment>
        <translation>
            <numerusform>%n computer in de buurt</numerusform>
            <numerusform>%n computers in de buurt</numerusform>
        </translation>
    </message>
    <message>
        <source>Choose a sync folder or server to use local network sync</source>
        <extracomment>Sync status card: local network sync needs a sync account first.</extracomment>
        <translation>Kies een synchronisatiemap of -server om via het lokale netwerk te synchroniseren</translation>
    </message>
    <message>
        <source>Local network sync unavailable</source>
        <extracomment>Sync status card: local network sync could not start.</extracomment>
        <translation>Synchronisatie via lokaal netwerk niet beschikbaar</translation>
    </message>
    <message>
        <source>Local network access denied — syncing through your folder or server only</source>
        <extracomment>Sync status card: the local network cannot be used; the sync folder or server still works.</extracomment>
        <translation>Toegang tot lokaal netwerk geweigerd — alleen synchroniseren via je map of server</translation>
    </message>
    <message>
        <source>Unnamed computer</source>
        <extracomment>Listed among the nearby computers for one that gave no name</extracomment>
        <translation>Naamloze computer</translation>
    </message>
</context>
<context>
    <name>Logbook</name>
    <message>
        <source>Logbook</source>
        <extracomment>Title of the panel that lists completed blocks and to-do items</extracomment>
        <translation>Logboek</translation>
    </message>
    <message>
        <source>Show less</source>
        <extracomment>Folds a long logbook text back to its preview</extracomment>
        <translation>Minder tonen</translation>
    </message>
    <message>
        <source>Show more</source>
        <extracomment>Shows the whole of a long logbook text</extracomment>
        <translation>Meer tonen</translation>
    </message>
    <message>
        <source>Links</source>
        <extracomment>Logbook: heading over the outside items a completed block is linked to</extracomment>
        <translation>Links</translation>
    </message>
    <message>
        <source>Timer</source>
        <extracomment>Logbook chip: only blocks run with a timer</extracomment>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Scheduled</source>
        <extracomment>Logbook chip: only blocks planned at a time of day</extracomment>
        <translation>Ingepland</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>Logbook chip: every completed block</extracomment>
        <translation>Alles</translation>
    </message>
    <message>
        <source>Lists</source>
        <extracomment>Logbook switch: ticked-off items of the to-do lists</extracomment>
        <translation>Lijsten</translation>
    </message>
    <message>
        <source>Tasks</source>
        <extracomment>Logbook switch: completed time blocks</extracomment>
        <translation>Taken</translation>
    </message>
    <message numerus="yes">
        <source>%n completed items</source>
        <extracomment>Logbook header under the title: how many ticked-off to-do items are listed</extracomment>
        <translation>
            <numerusform>%n afgerond item</numerusform>
            <numerusform>%n afgeronde items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n completed tasks</source>
        <extracomment>Logbook header under the title: how many completed blocks are listed</extracomment>
        <translation>
            <numerusform>%n afgeronde taak</numerusform>
            <numerusform>%n afgeronde taken</numerusform>
        </translation>
    </message>
    <message>
        <source>No matches for &quot;%1&quot;</source>
        <extracomment>Logbook, nothing found; %1 is the search text as typed</extracomment>
        <translation>Geen resultaten voor ‘%1’</translation>
    </message>
    <message>
        <source>No completed list items yet</source>
        <extracomment>Logbook, Lists source with no ticked-off item</extracomment>
        <translation>Nog geen afgeronde lijstitems</translation>
    </message>
    <message>
        <source>No completed tasks yet</source>
        <extracomment>Logbook, Tasks source with no completed block</extracomment>
        <translation>Nog geen afgeronde taken</translation>
    </message>
    <message>
        <source>Search items, lists…</source>
        <extracomment>Placeholder of the logbook&apos;s search field over to-do items</extracomment>
        <translation>Items, lijsten zoeken…</translation>
    </message>
    <message>
        <source>Search tasks, notes, logs…</source>
        <extracomment>Placeholder of the logbook&apos;s search field over completed blocks</extracomment>
        <translation>Taken, notities, logboeken zoeken…</translation>
    </message>
    <message>
        <source>Today</source>
        <extracomment>Logbook row: finished today</extracomment>
        <translation>Vandaag</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <extracomment>Logbook row: finished yesterday</extracomment>
        <translation>Gisteren</translation>
    </message>
    <message>
        <source>%1d ago</source>
        <extracomment>Logbook row: finished this many days ago (d = days)</extracomment>
        <translation>%1 d geleden</translation>
    </message>
    <message>
        <source>%1w ago</source>
        <extracomment>Logbook row: finished this many weeks ago (w = weeks)</extracomment>
        <translation>%1 wk geleden</translation>
    </message>
</context>
<context>
    <name>LoginItem</name>
    <message>
        <source>The location of Quorent cannot be used to start it at login.</source>
        <extracomment>Start-at-login failed: the app&apos;s own path cannot be used</extracomment>
        <translation>De locatie van Quorent kan niet worden gebruikt om het bij inloggen te starten.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <extracomment>Start-at-login failed. Placeholders: a file path, the system&apos;s reason</extracomment>
        <translation>%1 kan niet worden geschreven: %2</translation>
    </message>
    <message>
        <source>%1 cannot be removed: %2</source>
        <extracomment>Start-at-login failed. Placeholders: a file path, the system&apos;s reason</extracomment>
        <translation>%1 kan niet worden verwijderd: %2</translation>
    </message>
</context>
<context>
    <name>LoopbackSignIn</name>
    <message>
        <source>You can close this window and return to Quorent.</source>
        <translation>Je kunt dit venster sluiten en teruggaan naar Quorent.</translation>
    </message>
    <message>
        <source>This request is too large.</source>
        <translation>Dit verzoek is te groot.</translation>
    </message>
    <message>
        <source>This request is not understood.</source>
        <translation>Dit verzoek wordt niet begrepen.</translation>
    </message>
    <message>
        <source>Nothing is here.</source>
        <translation>Hier is niets.</translation>
    </message>
    <message>
        <source>This sign-in link is no longer valid. Start the sign-in again in Quorent.</source>
        <translation>Deze aanmeldlink is niet meer geldig. Begin de aanmelding opnieuw in Quorent.</translation>
    </message>
    <message>
        <source>The sign-in did not finish. You can close this window and return to Quorent.</source>
        <translation>De aanmelding is niet voltooid. Je kunt dit venster sluiten en teruggaan naar Quorent.</translation>
    </message>
</context>
<context>
    <name>MCPConnectorManager</name>
    <message>
        <source>The Claude app</source>
        <extracomment>AI connector subtitle for Claude Desktop</extracomment>
        <translation>De Claude-app</translation>
    </message>
    <message>
        <source>Anthropic&apos;s terminal agent</source>
        <extracomment>AI connector subtitle for Claude Code</extracomment>
        <translation>Terminalagent van Anthropic</translation>
    </message>
    <message>
        <source>OpenAI&apos;s terminal agent</source>
        <extracomment>AI connector subtitle for Codex</extracomment>
        <translation>Terminalagent van OpenAI</translation>
    </message>
    <message>
        <source>The Cursor editor</source>
        <extracomment>AI connector subtitle for Cursor</extracomment>
        <translation>De Cursor-editor</translation>
    </message>
    <message>
        <source>The connector script could not be written: %1</source>
        <translation>Het connectorscript kon niet worden geschreven: %1</translation>
    </message>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>De map %1 kon niet worden aangemaakt.</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 kon niet worden gelezen: %2</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 kon niet worden geschreven: %2</translation>
    </message>
    <message>
        <source>%1 could not be removed: %2</source>
        <translation>%1 kon niet worden verwijderd: %2</translation>
    </message>
    <message>
        <source>A copy of %1 could not be kept, so it was left as it is: %2</source>
        <translation>Van %1 kon geen kopie worden bewaard en het is daarom ongewijzigd gelaten: %2</translation>
    </message>
    <message>
        <source>%1 is read-only, so it was left as it is.</source>
        <extracomment>An AI client&apos;s configuration file whose owner took away its write permission; %1 is its path.</extracomment>
        <translation>%1 is alleen-lezen en is daarom ongewijzigd gelaten.</translation>
    </message>
</context>
<context>
    <name>MainDrawerView</name>
    <message>
        <source>Templates</source>
        <extracomment>Stand-in for the templates pane where it is not available</extracomment>
        <translation>Sjablonen</translation>
    </message>
    <message>
        <source>Tasks</source>
        <extracomment>Stand-in for one task list where it is not available</extracomment>
        <translation>Taken</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>About %1</source>
        <extracomment>Application menu item. Placeholder is the product name.</extracomment>
        <translation>Over %1</translation>
    </message>
    <message>
        <source>Settings…</source>
        <extracomment>Application menu item that opens the settings panel</extracomment>
        <translation>Instellingen…</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <extracomment>Application menu item. Placeholder is the product name.</extracomment>
        <translation>Stop %1</translation>
    </message>
    <message>
        <source>Edit</source>
        <extracomment>Title of the Edit menu</extracomment>
        <translation>Wijzig</translation>
    </message>
    <message>
        <source>Undo</source>
        <extracomment>Edit menu item</extracomment>
        <translation>Ongedaan maken</translation>
    </message>
    <message>
        <source>Redo</source>
        <extracomment>Edit menu item</extracomment>
        <translation>Opnieuw</translation>
    </message>
    <message>
        <source>Cut</source>
        <extracomment>Edit menu item</extracomment>
        <translation>Knippen</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>Edit menu item</extracomment>
        <translation>Kopiëren</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>Edit menu item</extracomment>
        <translation>Plakken</translation>
    </message>
    <message>
        <source>Select All</source>
        <extracomment>Edit menu item</extracomment>
        <translation>Alles selecteren</translation>
    </message>
    <message>
        <source>View</source>
        <extracomment>Title of the View menu</extracomment>
        <translation>Beeld</translation>
    </message>
    <message>
        <source>Detach Window</source>
        <translation>Maak venster los</translation>
    </message>
    <message>
        <source>Enter Full Screen</source>
        <extracomment>View menu item that shows the window full screen</extracomment>
        <translation>Schermvullende weergave</translation>
    </message>
    <message>
        <source>Window</source>
        <extracomment>Title of the Window menu</extracomment>
        <translation>Venster</translation>
    </message>
    <message>
        <source>Minimize</source>
        <extracomment>Window menu item</extracomment>
        <translation>Minimaliseer</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Window menu item</extracomment>
        <translation>Sluit</translation>
    </message>
    <message>
        <source>Exit Full Screen</source>
        <translation>Stop schermvullende weergave</translation>
    </message>
    <message>
        <source>Hide</source>
        <extracomment>Application menu item that hides the app&apos;s windows; the app stays in the tray.</extracomment>
        <translation>Verbergen</translation>
    </message>
    <message>
        <source>Maximize</source>
        <extracomment>Window menu item that maximizes the window</extracomment>
        <translation>Maximaliseren</translation>
    </message>
    <message>
        <source>Dock to Tray</source>
        <extracomment>View menu item that puts the detached window back as the drawer at the screen edge, opened from the tray</extracomment>
        <translation>Vastzetten in systeemvak</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Herstellen</translation>
    </message>
</context>
<context>
    <name>MainMenuController</name>
    <message>
        <source>About %1</source>
        <extracomment>Title of the About window. Placeholder is the product name.</extracomment>
        <translation>Over %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <extracomment>Line of the About window. Placeholder is the app&apos;s version, e.g. 1.4.2.</extracomment>
        <translation>Versie %1</translation>
    </message>
</context>
<context>
    <name>MonthCalendarView</name>
    <message numerus="yes">
        <source>+%n</source>
        <extracomment>Month view: how many more tasks a day has than its cell shows</extracomment>
        <translation>
            <numerusform>+%n</numerusform>
            <numerusform>+%n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MoveToSlotPicker</name>
    <message>
        <source>Move to</source>
        <extracomment>Title of the card that moves a block to a free time slot</extracomment>
        <translation>Verplaats naar</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the close button of the move-to card</extracomment>
        <translation>Sluit</translation>
    </message>
    <message>
        <source>No available slots</source>
        <extracomment>Shown in the move-to card when the selected day has no free time for the block</extracomment>
        <translation>Geen vrije tijdvakken</translation>
    </message>
    <message>
        <source>Today</source>
        <extracomment>Day tab in the &quot;move block to a free slot&quot; picker</extracomment>
        <translation>Vandaag</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <extracomment>Day tab in the &quot;move block to a free slot&quot; picker</extracomment>
        <translation>Morgen</translation>
    </message>
</context>
<context>
    <name>NetworkError</name>
    <message>
        <source>The server %1 could not be found.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name, e.g. updates.example.com.</extracomment>
        <translation>De server %1 is niet gevonden.</translation>
    </message>
    <message>
        <source>The server %1 refused the connection.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>De server %1 heeft de verbinding geweigerd.</translation>
    </message>
    <message>
        <source>The server %1 closed the connection.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>De server %1 heeft de verbinding verbroken.</translation>
    </message>
    <message>
        <source>The server %1 did not answer in time.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>De server %1 heeft niet op tijd geantwoord.</translation>
    </message>
    <message>
        <source>No secure connection to %1 could be made.</source>
        <extracomment>Network error shown to the user: the TLS connection failed (for example an untrusted certificate). Placeholder is a server&apos;s name.</extracomment>
        <translation>Er kon geen beveiligde verbinding met %1 worden gemaakt.</translation>
    </message>
    <message>
        <source>The network is not available.</source>
        <extracomment>Network error shown to the user when the computer is offline.</extracomment>
        <translation>Het netwerk is niet beschikbaar.</translation>
    </message>
    <message>
        <source>The proxy server did not pass the request on.</source>
        <extracomment>Network error shown to the user when the configured proxy server fails.</extracomment>
        <translation>De proxyserver heeft het verzoek niet doorgegeven.</translation>
    </message>
    <message>
        <source>The server %1 refused access.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>De server %1 heeft de toegang geweigerd.</translation>
    </message>
    <message>
        <source>The server %1 does not have what was asked for.</source>
        <extracomment>Network error shown to the user: the file or page asked for does not exist. Placeholder is a server&apos;s name.</extracomment>
        <translation>De server %1 heeft niet wat er werd gevraagd.</translation>
    </message>
    <message>
        <source>The server %1 has a problem. Try again later.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>De server %1 heeft een probleem. Probeer het later opnieuw.</translation>
    </message>
    <message>
        <source>The server %1 gave an answer that could not be used.</source>
        <extracomment>Network error shown to the user: the server&apos;s answer made no sense. Placeholder is a server&apos;s name.</extracomment>
        <translation>De server %1 gaf een antwoord dat niet bruikbaar is.</translation>
    </message>
    <message>
        <source>A network error occurred.</source>
        <extracomment>Network error shown to the user when nothing more precise is known.</extracomment>
        <translation>Er is een netwerkfout opgetreden.</translation>
    </message>
</context>
<context>
    <name>NotesSection</name>
    <message>
        <source>Notes</source>
        <extracomment>Header of the notes box in the task editor</extracomment>
        <translation>Notities</translation>
    </message>
    <message>
        <source>Add notes…</source>
        <extracomment>Placeholder of the notes box in the task editor</extracomment>
        <translation>Voeg notities toe…</translation>
    </message>
</context>
<context>
    <name>NotificationsCardView</name>
    <message>
        <source>Notifications</source>
        <extracomment>Title of the notifications card in the settings</extracomment>
        <translation>Meldingen</translation>
    </message>
    <message>
        <source>Show Popup Window</source>
        <extracomment>Switch on the notifications card: a small window when a block ends</extracomment>
        <translation>Pop-upvenster tonen</translation>
    </message>
    <message>
        <source>Fullscreen Alerts</source>
        <extracomment>Switch on the notifications card: a full-screen alert when a block ends</extracomment>
        <translation>Schermvullende meldingen</translation>
    </message>
    <message>
        <source>Hard to miss overlay when a block ends</source>
        <extracomment>Subtitle of the full-screen alert switch</extracomment>
        <translation>Een melding die je niet mist wanneer een blok eindigt</translation>
    </message>
    <message>
        <source>Countdown</source>
        <extracomment>Timer display: time left</extracomment>
        <translation>Aftellen</translation>
    </message>
    <message>
        <source>Stopwatch</source>
        <extracomment>Timer display: time elapsed</extracomment>
        <translation>Stopwatch</translation>
    </message>
    <message>
        <source>Timer Display</source>
        <extracomment>Setting on the notifications card: how running timers count</extracomment>
        <translation>Timerweergave</translation>
    </message>
    <message>
        <source>Countdown shows time left; Stopwatch counts up</source>
        <extracomment>Subtitle of the timer display setting</extracomment>
        <translation>Aftellen toont de resterende tijd; Stopwatch telt op</translation>
    </message>
    <message>
        <source>Enable Desktop Notifications</source>
        <extracomment>Switch on the notifications card</extracomment>
        <translation>Bureaubladmeldingen inschakelen</translation>
    </message>
</context>
<context>
    <name>NotionCalendarManager</name>
    <message>
        <source>Notion could not find the database. Share it with the integration or choose another.</source>
        <extracomment>Notion card: the chosen database is gone or no longer shared with the integration</extracomment>
        <translation>Notion kon de database niet vinden. Deel hem met de integratie of kies een andere.</translation>
    </message>
    <message>
        <source>Could not connect to Notion. Make sure the token starts with &quot;secret_&quot; or &quot;ntn_&quot;.</source>
        <extracomment>Notion card: the token check failed. &quot;secret_&quot; and &quot;ntn_&quot; are how Notion tokens begin; keep them.</extracomment>
        <translation>Kan geen verbinding maken met Notion. Zorg dat het token begint met ‘secret_’ of ‘ntn_’.</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring.</source>
        <extracomment>Notion card: the desktop keyring did not take the token</extracomment>
        <translation>Het token kon niet in de sleutelbos worden opgeslagen.</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <extracomment>The Notion status line after the integration is unlinked</extracomment>
        <translation>Ontkoppeld</translation>
    </message>
    <message>
        <source>Fetching databases…</source>
        <extracomment>Notion card: a search for the databases shared with the integration is under way</extracomment>
        <translation>Databases ophalen…</translation>
    </message>
    <message>
        <source>No databases found — make sure the integration is added to your databases.</source>
        <extracomment>Notion card: the search found no database shared with the integration</extracomment>
        <translation>Geen databases gevonden — zorg dat de integratie aan je databases is toegevoegd.</translation>
    </message>
    <message numerus="yes">
        <source>Found %n database(s)</source>
        <translation>
            <numerusform>%n database gevonden</numerusform>
            <numerusform>%n databases gevonden</numerusform>
        </translation>
    </message>
    <message>
        <source>Untitled</source>
        <extracomment>Notion: a database or page without a title</extracomment>
        <translation>Naamloos</translation>
    </message>
</context>
<context>
    <name>NotionCardView</name>
    <message>
        <source>Internal Integration Token</source>
        <extracomment>Heading of the Notion card&apos;s token form; Notion&apos;s own name for the token</extracomment>
        <translation>Internal Integration Token</translation>
    </message>
    <message>
        <source>Go to {{link}} and create an Internal integration</source>
        <extracomment>Notion setup step. Keep {{link}} (the address of Notion&apos;s integrations page) where the sentence needs it; &quot;Internal integration&quot; is Notion&apos;s own term.</extracomment>
        <translation>Ga naar {{link}} en maak een Internal integration aan</translation>
    </message>
    <message>
        <source>Copy the Internal Integration Secret (it starts with ntn_ or secret_)</source>
        <extracomment>Notion setup step; ntn_ and secret_ are literal token prefixes, not translated</extracomment>
        <translation>Kopieer het Internal Integration Secret (het begint met ntn_ of secret_)</translation>
    </message>
    <message>
        <source>In each Notion database you want to sync: click ••• → Connections → add your integration</source>
        <extracomment>Notion setup step; &quot;Connections&quot; is a menu of Notion: use Notion&apos;s own word for it, or keep it in English</extracomment>
        <translation>In elke Notion-database die je wilt synchroniseren: klik op ••• → Connections → voeg je integratie toe</translation>
    </message>
    <message>
        <source>Paste the token below:</source>
        <extracomment>Notion setup step, above the paste button</extracomment>
        <translation>Plak het token hieronder:</translation>
    </message>
    <message>
        <source>Paste Token</source>
        <extracomment>Caption of the Notion token field</extracomment>
        <translation>Token plakken</translation>
    </message>
    <message>
        <source>Token should start with ntn_ or secret_</source>
        <extracomment>Under the Notion token field; ntn_ and secret_ are literal token prefixes, not translated</extracomment>
        <translation>Het token moet beginnen met ntn_ of secret_</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>Notion card&apos;s Connect button while the token is being checked</extracomment>
        <translation>Verbinden…</translation>
    </message>
    <message>
        <source>Connect</source>
        <extracomment>Button that checks the pasted Notion token and connects</extracomment>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Notion Connected</source>
        <extracomment>Account row of the Notion card</extracomment>
        <translation>Notion verbonden</translation>
    </message>
    <message>
        <source>Internal Integration Token active</source>
        <extracomment>Account row of the Notion card, under &quot;Notion Connected&quot;</extracomment>
        <translation>Internal Integration Token actief</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Button of the Notion card that forgets the token and the chosen database</extracomment>
        <translation>Ontkoppelen</translation>
    </message>
    <message>
        <source>Database</source>
        <extracomment>Heading of the Notion card&apos;s database list</extracomment>
        <translation>Database</translation>
    </message>
    <message>
        <source>Refresh</source>
        <extracomment>Button that searches the Notion databases again</extracomment>
        <translation>Ververs</translation>
    </message>
    <message>
        <source>No databases loaded. Make sure your integration is added to at least one database via ••• → Connections.</source>
        <extracomment>Notion card when no database is listed; &quot;Connections&quot; is Notion&apos;s own menu, as in the setup step</extracomment>
        <translation>Geen databases geladen. Zorg dat je integratie via ••• → Connections aan minstens één database is toegevoegd.</translation>
    </message>
    <message>
        <source>Load Databases</source>
        <extracomment>Button that searches the databases shared with the Notion integration</extracomment>
        <translation>Laad databases</translation>
    </message>
    <message>
        <source>Property Mapping</source>
        <extracomment>Heading of the Notion card&apos;s column choices</extracomment>
        <translation>Eigenschappen koppelen</translation>
    </message>
    <message>
        <source>Tell Quorent which columns hold the title, date, and done state.</source>
        <extracomment>Under &quot;Property Mapping&quot; in the Notion card</extracomment>
        <translation>Geef aan in welke kolommen Quorent de titel, de datum en de voltooid-status vindt.</translation>
    </message>
    <message>
        <source>Load</source>
        <extracomment>Button that loads the columns of the chosen Notion database</extracomment>
        <translation>Laad</translation>
    </message>
    <message>
        <source>Loading properties…</source>
        <extracomment>While the columns of the chosen Notion database are loading</extracomment>
        <translation>Eigenschappen laden…</translation>
    </message>
    <message>
        <source>Title</source>
        <extracomment>Notion column choice: the column read as the page title</extracomment>
        <translation>Titel</translation>
    </message>
    <message>
        <source>The title / name column</source>
        <extracomment>Detail of the Notion title column choice</extracomment>
        <translation>De titel- of naamkolom</translation>
    </message>
    <message>
        <source>Date / Time</source>
        <extracomment>Notion column choice: the date column</extracomment>
        <translation>Datum / tijd</translation>
    </message>
    <message>
        <source>Date column for calendar display and scheduling</source>
        <extracomment>Detail of the Notion date column choice</extracomment>
        <translation>Datumkolom voor de agendaweergave en de planning</translation>
    </message>
    <message>
        <source>Completed</source>
        <extracomment>Notion column choice: the column that marks a page done</extracomment>
        <translation>Voltooid</translation>
    </message>
    <message>
        <source>Checkbox or Status column marking a page done</source>
        <extracomment>Detail of the Notion done column choice</extracomment>
        <translation>Checkbox- of Status-kolom die een pagina als voltooid markeert</translation>
    </message>
    <message>
        <source>None found</source>
        <extracomment>A Notion column choice when the database has no column of a fitting type</extracomment>
        <translation>Niets gevonden</translation>
    </message>
    <message>
        <source>Select…</source>
        <extracomment>Notion property mapping menu: nothing chosen yet</extracomment>
        <translation>Selecteer…</translation>
    </message>
    <message>
        <source>— None —</source>
        <extracomment>Notion property mapping menu entry that clears the choice</extracomment>
        <translation>— Geen —</translation>
    </message>
    <message>
        <source>No pending todos</source>
        <extracomment>Notion card when the chosen database has no open pages</extracomment>
        <translation>Geen openstaande to-do&apos;s</translation>
    </message>
    <message numerus="yes">
        <source>%n pending todos</source>
        <extracomment>Notion card: how many open pages the chosen database has</extracomment>
        <translation>
            <numerusform>%n openstaande to-do</numerusform>
            <numerusform>%n openstaande to-do&apos;s</numerusform>
        </translation>
    </message>
    <message>
        <source>Refresh todos</source>
        <extracomment>Tooltip of the Notion card&apos;s button that reloads the open pages</extracomment>
        <translation>Ververs to-do&apos;s</translation>
    </message>
    <message>
        <source>Write-back</source>
        <extracomment>Heading of the Notion card&apos;s list of what is written back to Notion</extracomment>
        <translation>Terugschrijven</translation>
    </message>
    <message>
        <source>Task completed → page marked done</source>
        <extracomment>What is written back to Notion</extracomment>
        <translation>Taak voltooid → pagina gemarkeerd als voltooid</translation>
    </message>
    <message>
        <source>Time reschedule → date property updated</source>
        <extracomment>What is written back to Notion</extracomment>
        <translation>Tijd verplaatst → datumeigenschap bijgewerkt</translation>
    </message>
    <message>
        <source>Notes saved → appended as paragraph block</source>
        <extracomment>What is written back to Notion</extracomment>
        <translation>Notities opgeslagen → toegevoegd als alineablok</translation>
    </message>
    <message>
        <source>•</source>
        <extracomment>Bullet before each line of the Notion card&apos;s write-back list</extracomment>
        <translation>•</translation>
    </message>
    <message>
        <source>Todos could not be loaded</source>
        <extracomment>Notion card when the open pages could not be loaded; the reason shows in red above</extracomment>
        <translation>To-do&apos;s konden niet worden geladen</translation>
    </message>
</context>
<context>
    <name>NotionTodoRow</name>
    <message>
        <source>No due date</source>
        <extracomment>Detail line of a Notion to-do on the timeline that has no due date</extracomment>
        <translation>Geen deadline</translation>
    </message>
    <message>
        <source>Notion</source>
        <extracomment>Source badge of a Notion to-do on the timeline; Notion is a product name</extracomment>
        <translation>Notion</translation>
    </message>
    <message>
        <source>Open in Notion</source>
        <extracomment>Tooltip of the button that opens a Notion to-do&apos;s page in the browser</extracomment>
        <translation>Open in Notion</translation>
    </message>
    <message>
        <source>Today %1</source>
        <extracomment>Due time of a Notion to-do, e.g. &quot;Today 9:00 AM&quot;</extracomment>
        <translation>Vandaag %1</translation>
    </message>
    <message>
        <source>Tomorrow %1</source>
        <extracomment>Due time of a Notion to-do, e.g. &quot;Tomorrow 9:00 AM&quot;</extracomment>
        <translation>Morgen %1</translation>
    </message>
</context>
<context>
    <name>OutlookAuthCard</name>
    <message>
        <source>Back</source>
        <extracomment>Returns from the Microsoft accounts sheet to the calendar sync page</extracomment>
        <translation>Terug</translation>
    </message>
    <message>
        <source>Outlook Calendar</source>
        <extracomment>Title of the Microsoft accounts sheet</extracomment>
        <translation>Outlook Calendar</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Closes the Microsoft accounts sheet</extracomment>
        <translation>Sluit</translation>
    </message>
    <message>
        <source>Connected Accounts</source>
        <extracomment>Heading of the linked Microsoft accounts</extracomment>
        <translation>Verbonden accounts</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Hint of the button that removes a Microsoft account</extracomment>
        <translation>Ontkoppelen</translation>
    </message>
    <message>
        <source>Add Microsoft Account</source>
        <extracomment>Starts the browser sign-in that links a Microsoft account</extracomment>
        <translation>Microsoft-account toevoegen</translation>
    </message>
    <message>
        <source>Connects to Microsoft 365, Outlook.com, Exchange, and work/school accounts.</source>
        <extracomment>Which Microsoft accounts the sheet signs in to</extracomment>
        <translation>Verbindt met Microsoft 365, Outlook.com, Exchange en werk- of schoolaccounts.</translation>
    </message>
    <message>
        <source>Exchange &amp; Outlook via the local calendar</source>
        <extracomment>Heading of the note on Exchange calendars kept in the local calendar folder</extracomment>
        <translation>Exchange en Outlook via de lokale agenda</translation>
    </message>
    <message>
        <source>If a sync tool (vdirsyncer, for one) already copies your Microsoft calendars into the calendar folder, they appear under Local Calendar on the Calendar Sync page.</source>
        <extracomment>Note under the Microsoft sign-in: another way to see those calendars</extracomment>
        <translation>Als een synchronisatieprogramma (bijvoorbeeld vdirsyncer) je Microsoft-agenda&apos;s al naar de agendamap kopieert, verschijnen ze onder Lokale agenda op de pagina Agendasynchronisatie.</translation>
    </message>
</context>
<context>
    <name>OutlookOAuthManager</name>
    <message>
        <source>No Microsoft application (client) id is set, so Microsoft 365 cannot be signed in to.</source>
        <translation>Er is geen Microsoft-toepassings-id (client-id) ingesteld, dus aanmelden bij Microsoft 365 is niet mogelijk.</translation>
    </message>
    <message>
        <source>The sign-in to Microsoft 365 was not completed.</source>
        <translation>De aanmelding bij Microsoft 365 is niet voltooid.</translation>
    </message>
    <message>
        <source>The sign-in could not listen for the browser&apos;s answer: %1</source>
        <translation>De aanmelding kon niet wachten op het antwoord van de browser: %1</translation>
    </message>
    <message>
        <source>The browser could not be opened for the Microsoft 365 sign-in.</source>
        <translation>De browser kon niet worden geopend voor de aanmelding bij Microsoft 365.</translation>
    </message>
    <message>
        <source>Microsoft 365 did not accept the sign-in. Try again.</source>
        <translation>Microsoft 365 heeft de aanmelding niet geaccepteerd. Probeer het opnieuw.</translation>
    </message>
    <message>
        <source>The sign-in could not be kept in the keyring: %1</source>
        <translation>De aanmelding kon niet in de sleutelbos worden bewaard: %1</translation>
    </message>
</context>
<context>
    <name>ProgressBlockRow</name>
    <message>
        <source>Done</source>
        <extracomment>State of a block in the progress panel.</extracomment>
        <translation>Klaar</translation>
    </message>
    <message>
        <source>Active</source>
        <extracomment>State of a block in the progress panel.</extracomment>
        <translation>Actief</translation>
    </message>
</context>
<context>
    <name>ProgressCardButton</name>
    <message>
        <source>0m</source>
        <extracomment>Header progress: shown when nothing is scheduled yet. Abbreviated zero minutes.</extracomment>
        <translation>0 min</translation>
    </message>
    <message>
        <source>%1%</source>
        <extracomment>Header progress percentage. Placeholder is a whole number.</extracomment>
        <translation>%1%</translation>
    </message>
</context>
<context>
    <name>ProgressDetailView</name>
    <message>
        <source>Today&apos;s Progress</source>
        <extracomment>Title of the day&apos;s progress panel.</extracomment>
        <translation>Voortgang vandaag</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Closes the progress panel.</extracomment>
        <translation>Sluit</translation>
    </message>
    <message>
        <source>Completed</source>
        <extracomment>Counter of the progress panel: time of blocks that are over.</extracomment>
        <translation>Voltooid</translation>
    </message>
    <message>
        <source>In Progress</source>
        <extracomment>Counter of the progress panel: time into the running block.</extracomment>
        <translation>Bezig</translation>
    </message>
    <message>
        <source>Remaining</source>
        <extracomment>Counter of the progress panel: planned time still ahead.</extracomment>
        <translation>Resterend</translation>
    </message>
    <message>
        <source>Total Today</source>
        <extracomment>Counter of the progress panel: all planned time of the day.</extracomment>
        <translation>Totaal vandaag</translation>
    </message>
    <message>
        <source>TIME BLOCKS</source>
        <extracomment>Heading of the list of the day&apos;s blocks in the progress panel.</extracomment>
        <translation>TIJDBLOKKEN</translation>
    </message>
    <message>
        <source>No tasks scheduled today</source>
        <translation>Vandaag geen taken gepland</translation>
    </message>
    <message>
        <source>Add tasks to start tracking your progress</source>
        <translation>Voeg taken toe om je voortgang bij te houden</translation>
    </message>
    <message numerus="yes">
        <source>%n tasks</source>
        <extracomment>Number of blocks in the progress panel&apos;s list.</extracomment>
        <translation>
            <numerusform>%n taak</numerusform>
            <numerusform>%n taken</numerusform>
        </translation>
    </message>
    <message>
        <source>%1%</source>
        <extracomment>Progress ring percentage. Placeholder is a whole number.</extracomment>
        <translation>%1%</translation>
    </message>
</context>
<context>
    <name>ProgressRing</name>
    <message>
        <source>done</source>
        <extracomment>Under the percentage of the progress ring.</extracomment>
        <translation>klaar</translation>
    </message>
</context>
<context>
    <name>QuickEditSession</name>
    <message>
        <source>Unscheduled</source>
        <extracomment>Shown in place of a time range for a block with no start time</extracomment>
        <translation>Niet ingepland</translation>
    </message>
</context>
<context>
    <name>QuickTaskDial</name>
    <message>
        <source>Quick Task</source>
        <extracomment>Title of the quick-task dial.</extracomment>
        <translation>Snelle taak</translation>
    </message>
    <message>
        <source>Start %1 Now</source>
        <extracomment>Start button of the quick-task dial; the placeholder is a length such as &quot;30m&quot; or &quot;1h 30m&quot;.</extracomment>
        <translation>Start %1 nu</translation>
    </message>
</context>
<context>
    <name>QuorentLocalServer</name>
    <message>
        <source>The connector script is missing from this build.</source>
        <translation>Het connectorscript ontbreekt in deze build.</translation>
    </message>
</context>
<context>
    <name>RecurrenceEditor</name>
    <message>
        <source>Repeat</source>
        <extracomment>Header of the task editor&apos;s repeat card</extracomment>
        <translation>Herhaling</translation>
    </message>
    <message>
        <source>Does not repeat</source>
        <extracomment>Menu item of the task editor&apos;s repeat card that removes the repeat rule</extracomment>
        <translation>Geen herhaling</translation>
    </message>
    <message>
        <source>Every</source>
        <extracomment>Before the interval of the task editor&apos;s repeat rule, as in &quot;Every 2 weeks&quot;</extracomment>
        <translation>Interval</translation>
    </message>
    <message>
        <source>Fewer</source>
        <extracomment>Stepper button of the repeat interval</extracomment>
        <translation>Minder</translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Stepper button of the repeat interval</extracomment>
        <translation>Meer</translation>
    </message>
    <message>
        <source>End date</source>
        <extracomment>Switch of the task editor&apos;s repeat card that ends the series on a date</extracomment>
        <translation>Einddatum</translation>
    </message>
    <message>
        <source>Never</source>
        <extracomment>Recurrence picker value when the task does not repeat</extracomment>
        <translation>Nooit</translation>
    </message>
</context>
<context>
    <name>RecurrenceRule</name>
    <message>
        <source>Daily</source>
        <extracomment>Recurrence frequency</extracomment>
        <translation>Dagelijks</translation>
    </message>
    <message>
        <source>Weekly</source>
        <extracomment>Recurrence frequency</extracomment>
        <translation>Wekelijks</translation>
    </message>
    <message>
        <source>Monthly</source>
        <extracomment>Recurrence frequency</extracomment>
        <translation>Maandelijks</translation>
    </message>
    <message>
        <source>Yearly</source>
        <extracomment>Recurrence frequency</extracomment>
        <translation>Jaarlijks</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <extracomment>Recurrence interval, e.g. &quot;Every 2 days&quot;. Placeholder is the interval count.</extracomment>
        <translation>
            <numerusform>%n dag</numerusform>
            <numerusform>%n dagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n weeks</source>
        <extracomment>Recurrence interval, e.g. &quot;Every 2 weeks&quot;. Placeholder is the interval count.</extracomment>
        <translation>
            <numerusform>%n week</numerusform>
            <numerusform>%n weken</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n months</source>
        <extracomment>Recurrence interval, e.g. &quot;Every 2 months&quot;. Placeholder is the interval count.</extracomment>
        <translation>
            <numerusform>%n maand</numerusform>
            <numerusform>%n maanden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n years</source>
        <extracomment>Recurrence interval, e.g. &quot;Every 2 years&quot;. Placeholder is the interval count.</extracomment>
        <translation>
            <numerusform>%n jaar</numerusform>
            <numerusform>%n jaar</numerusform>
        </translation>
    </message>
    <message>
        <source>Every %1</source>
        <extracomment>Recurrence summary for an interval greater than one. Placeholder is an already-pluralised span such as &quot;2 weeks&quot;.</extracomment>
        <translation>Om de %1</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <extracomment>Recurrence summary with specific weekdays. 1: the frequency phrase (&quot;Every 2 weeks&quot;), 2: a comma-separated weekday list.</extracomment>
        <translation>%1 op %2</translation>
    </message>
</context>
<context>
    <name>RoutineDayPicker</name>
    <message>
        <source>Repeat on</source>
        <extracomment>Title of the popover that picks a routine&apos;s weekdays</extracomment>
        <translation>Herhalen op</translation>
    </message>
    <message>
        <source>Template will auto-apply on selected days</source>
        <extracomment>Hint under the weekday buttons once at least one day is chosen</extracomment>
        <translation>De sjabloon wordt op de gekozen dagen automatisch toegepast</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of the routine weekday popover that closes it without saving</extracomment>
        <translation>Annuleer</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Button of the routine weekday popover that stores the chosen weekdays</extracomment>
        <translation>Bewaar</translation>
    </message>
</context>
<context>
    <name>RowPanels</name>
    <message>
        <source>Not available in this version.</source>
        <extracomment>Shown in a task&apos;s popover for a feature this build does not offer yet.</extracomment>
        <translation>Niet beschikbaar in deze versie.</translation>
    </message>
</context>
<context>
    <name>RunningTimerStrip</name>
    <message>
        <source>Add %1 to timer</source>
        <extracomment>Tooltip of a timer chip; the placeholder is the chip&apos;s label, such as &quot;+15m&quot;.</extracomment>
        <translation>Voeg %1 toe aan timer</translation>
    </message>
    <message>
        <source>Finish</source>
        <extracomment>Button on the running timer: stop the timer and complete the block.</extracomment>
        <translation>Rond af</translation>
    </message>
    <message>
        <source>Stop timer and mark complete</source>
        <translation>Stop timer en markeer als voltooid</translation>
    </message>
</context>
<context>
    <name>ScheduleExport</name>
    <message>
        <source>Exported %1 · Quorent</source>
        <extracomment>Stamp under the title of an exported schedule. %1: date and time of the export.</extracomment>
        <translation>Geëxporteerd %1 · Quorent</translation>
    </message>
    <message>
        <source>No blocks scheduled</source>
        <extracomment>Under a day of an exported schedule that has no blocks.</extracomment>
        <translation>Geen blokken gepland</translation>
    </message>
    <message>
        <source>✓ done</source>
        <extracomment>Tag at the right of a completed block in an exported schedule.</extracomment>
        <translation>✓ klaar</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>A block in an exported schedule: %1 the emoji, %2 the title.</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Schedule — %1</source>
        <extracomment>Title of an exported one-day schedule PDF. Placeholder is the date.</extracomment>
        <translation>Planning — %1</translation>
    </message>
    <message>
        <source>Schedule — %1 – %2</source>
        <extracomment>Title of an exported week schedule PDF. 1: first day, 2: last day.</extracomment>
        <translation>Planning — %1 – %2</translation>
    </message>
    <message>
        <source>Schedule — %1</source>
        <comment>month</comment>
        <extracomment>Title of an exported month schedule PDF. Placeholder is the month.</extracomment>
        <translation>Planning — %1</translation>
    </message>
    <message>
        <source>The PDF could not be made.</source>
        <translation>De pdf kon niet worden gemaakt.</translation>
    </message>
</context>
<context>
    <name>ScheduleExportActions</name>
    <message>
        <source>CSV files (*.csv)</source>
        <extracomment>File type in the save dialog of a schedule export.</extracomment>
        <translation>CSV-bestanden (*.csv)</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <extracomment>File type in the save dialog of a schedule export.</extracomment>
        <translation>PDF-bestanden (*.pdf)</translation>
    </message>
    <message>
        <source>Export failed</source>
        <extracomment>Title of the message shown when an exported schedule could not be saved.</extracomment>
        <translation>Exporteren mislukt</translation>
    </message>
    <message>
        <source>Export as PDF…</source>
        <extracomment>Command of the schedule&apos;s export menu.</extracomment>
        <translation>Exporteren als pdf…</translation>
    </message>
    <message>
        <source>Export as CSV…</source>
        <extracomment>Command of the schedule&apos;s export menu.</extracomment>
        <translation>Exporteren als CSV…</translation>
    </message>
    <message>
        <source>The schedule could not be saved: %1</source>
        <extracomment>Shown when an exported schedule could not be saved. %1: the reason.</extracomment>
        <translation>De planning kon niet worden bewaard: %1</translation>
    </message>
</context>
<context>
    <name>ScheduleHeader</name>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the schedule drawer&apos;s close button</extracomment>
        <translation>Sluit</translation>
    </message>
</context>
<context>
    <name>ScheduleViewMode</name>
    <message>
        <source>Day</source>
        <extracomment>Schedule view mode: one day&apos;s time grid</extracomment>
        <translation>Dag</translation>
    </message>
    <message>
        <source>List</source>
        <extracomment>Schedule view mode: one day as a dense list</extracomment>
        <translation>Lijst</translation>
    </message>
    <message>
        <source>Week</source>
        <extracomment>Schedule view mode: a whole week</extracomment>
        <translation>Week</translation>
    </message>
    <message>
        <source>Month</source>
        <extracomment>Schedule view mode: a whole month</extracomment>
        <translation>Maand</translation>
    </message>
</context>
<context>
    <name>ScheduleWeekWiring</name>
    <message>
        <source>Export schedule</source>
        <extracomment>Tooltip of the schedule header&apos;s button that opens the export menu.</extracomment>
        <translation>Planning exporteren</translation>
    </message>
</context>
<context>
    <name>SettingsCard</name>
    <message>
        <source>Appearance</source>
        <extracomment>Settings row and card: colours, opacity, language</extracomment>
        <translation>Weergave</translation>
    </message>
    <message>
        <source>Autostart</source>
        <extracomment>Settings row: start the app at login</extracomment>
        <translation>Automatisch starten</translation>
    </message>
    <message>
        <source>Button Hints</source>
        <extracomment>Settings row: hint bubbles over buttons</extracomment>
        <translation>Knopaanwijzingen</translation>
    </message>
    <message>
        <source>Storage</source>
        <extracomment>Settings row: sync storage</extracomment>
        <translation>Opslag</translation>
    </message>
    <message>
        <source>Calendar Sync</source>
        <extracomment>Settings card of the connected calendars</extracomment>
        <translation>Agendasynchronisatie</translation>
    </message>
    <message>
        <source>Clock &amp; Schedule</source>
        <extracomment>Settings row: clock format, day start, focus hours</extracomment>
        <translation>Klok &amp; planning</translation>
    </message>
    <message>
        <source>Code Review</source>
        <extracomment>Settings card for GitHub and GitLab</extracomment>
        <translation>Codereview</translation>
    </message>
    <message>
        <source>AI Delegation</source>
        <extracomment>Settings row: handing tasks to an AI assistant</extracomment>
        <translation>AI-delegatie</translation>
    </message>
    <message>
        <source>Hidden Items</source>
        <extracomment>Settings row: calendar items hidden from the timeline</extracomment>
        <translation>Verborgen items</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <extracomment>Settings row: global keyboard shortcuts</extracomment>
        <translation>Sneltoetsen</translation>
    </message>
    <message>
        <source>Integrations</source>
        <extracomment>Settings row: connected services</extracomment>
        <translation>Integraties</translation>
    </message>
    <message>
        <source>Notifications</source>
        <extracomment>Settings row: block-end alerts</extracomment>
        <translation>Meldingen</translation>
    </message>
    <message>
        <source>Updates</source>
        <extracomment>Settings row: checking for a new version of the app</extracomment>
        <translation>Updates</translation>
    </message>
    <message>
        <source>These settings are not available in this version.</source>
        <extracomment>Text of a settings card whose part of the app is not built yet</extracomment>
        <translation>Deze instellingen zijn in deze versie niet beschikbaar.</translation>
    </message>
</context>
<context>
    <name>SettingsListPage</name>
    <message>
        <source>Settings</source>
        <extracomment>Title of the settings panel</extracomment>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Close Settings</source>
        <extracomment>Tooltip of the button that closes the settings panel</extracomment>
        <translation>Instellingen sluiten</translation>
    </message>
    <message>
        <source>Privacy</source>
        <extracomment>Title of the usage-data switch in the settings</extracomment>
        <translation>Privacy</translation>
    </message>
    <message>
        <source>Share anonymous usage data</source>
        <extracomment>Subtitle of the usage-data switch in the settings</extracomment>
        <translation>Anonieme gebruiksgegevens delen</translation>
    </message>
    <message>
        <source>How to use</source>
        <extracomment>Settings row that opens the how-to page of the web site</extracomment>
        <translation>Hoe te gebruiken</translation>
    </message>
    <message>
        <source>FAQs</source>
        <extracomment>Settings row that opens the frequently asked questions</extracomment>
        <translation>Veelgestelde vragen</translation>
    </message>
    <message>
        <source>Provide Feedback</source>
        <extracomment>Settings row that opens the feedback page of the web site</extracomment>
        <translation>Feedback geven</translation>
    </message>
    <message>
        <source>Quit Quorent</source>
        <extracomment>Settings row that quits the app</extracomment>
        <translation>Stop Quorent</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>Back</source>
        <extracomment>Button that returns from the calendar sync page to the settings</extracomment>
        <translation>Terug</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button that closes a side panel of the drawer</extracomment>
        <translation>Sluit</translation>
    </message>
    <message>
        <source>Tasks</source>
        <extracomment>Footer segment that shows the day&apos;s tasks</extracomment>
        <translation>Taken</translation>
    </message>
    <message>
        <source>Schedule</source>
        <extracomment>Footer segment that shows the schedule</extracomment>
        <translation>Planning</translation>
    </message>
    <message>
        <source>Analytics</source>
        <extracomment>Footer menu item that opens the analytics panel</extracomment>
        <translation>Statistieken</translation>
    </message>
    <message>
        <source>History</source>
        <extracomment>Footer menu item that opens the logbook panel</extracomment>
        <translation>Geschiedenis</translation>
    </message>
    <message>
        <source>Todos</source>
        <extracomment>Footer menu item that opens the to-do panel</extracomment>
        <translation>To-do&apos;s</translation>
    </message>
    <message>
        <source>Detach Window</source>
        <translation>Maak venster los</translation>
    </message>
    <message>
        <source>New Task</source>
        <extracomment>Footer button that opens the new-task editor</extracomment>
        <translation>Nieuwe taak</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>Footer button that opens the settings</extracomment>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Dock to Tray</source>
        <extracomment>Footer button that docks the detached window back to the tray</extracomment>
        <translation>Vastzetten in systeemvak</translation>
    </message>
</context>
<context>
    <name>ShortcutAction</name>
    <message>
        <source>Toggle Panel</source>
        <extracomment>Keyboard shortcut action: show or hide the Quorent panel</extracomment>
        <translation>Toon/verberg paneel</translation>
    </message>
    <message>
        <source>Peek (auto-close)</source>
        <extracomment>Keyboard shortcut action: show the panel only while the keys are held</extracomment>
        <translation>Gluren (sluit vanzelf)</translation>
    </message>
    <message>
        <source>Add Quick Task</source>
        <extracomment>Keyboard shortcut action: open the quick-add task field</extracomment>
        <translation>Voeg snelle taak toe</translation>
    </message>
    <message>
        <source>Refresh Calendar</source>
        <extracomment>Keyboard shortcut action: re-fetch calendar events</extracomment>
        <translation>Ververs agenda</translation>
    </message>
    <message>
        <source>Opacity Up</source>
        <extracomment>Keyboard shortcut action: make the panel more opaque</extracomment>
        <translation>Meer dekking</translation>
    </message>
    <message>
        <source>Opacity Down</source>
        <extracomment>Keyboard shortcut action: make the panel more transparent</extracomment>
        <translation>Minder dekking</translation>
    </message>
    <message>
        <source>Open Todo Lists</source>
        <extracomment>Keyboard shortcut action: open the todo lists drawer</extracomment>
        <translation>Open to-dolijsten</translation>
    </message>
    <message>
        <source>Open Logbook</source>
        <extracomment>Keyboard shortcut action: open the completed-task history</extracomment>
        <translation>Open logboek</translation>
    </message>
    <message>
        <source>Open Week View</source>
        <extracomment>Keyboard shortcut action: open the week calendar</extracomment>
        <translation>Open weekweergave</translation>
    </message>
    <message>
        <source>Open Routines</source>
        <extracomment>Keyboard shortcut action: open the routine templates drawer</extracomment>
        <translation>Open routines</translation>
    </message>
    <message>
        <source>Open Analytics</source>
        <extracomment>Keyboard shortcut action: open the analytics dashboard</extracomment>
        <translation>Open statistieken</translation>
    </message>
</context>
<context>
    <name>ShortcutsCardView</name>
    <message>
        <source>Shortcuts</source>
        <extracomment>Title of the keyboard shortcuts card in the settings</extracomment>
        <translation>Sneltoetsen</translation>
    </message>
    <message>
        <source>Peek Duration</source>
        <extracomment>Setting: how long a peek shows the panel</extracomment>
        <translation>Duur van gluren</translation>
    </message>
    <message>
        <source>Seconds before panel auto-closes on peek</source>
        <extracomment>Subtitle of the peek duration setting</extracomment>
        <translation>Seconden voordat het paneel bij gluren vanzelf sluit</translation>
    </message>
    <message>
        <source>Reset all to defaults</source>
        <extracomment>Button that puts every keyboard shortcut back to its default</extracomment>
        <translation>Alles op standaard zetten</translation>
    </message>
    <message>
        <source>%1s</source>
        <extracomment>Peek duration in seconds, e.g. &quot;5s&quot;</extracomment>
        <translation>%1s</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Quorent cannot start</source>
        <extracomment>Title of the message shown when the app cannot start.</extracomment>
        <translation>Quorent kan niet starten</translation>
    </message>
    <message>
        <source>Quorent is running already but does not answer. End it, then start Quorent again.</source>
        <extracomment>Shown when the app cannot start because a copy of it that has stopped answering is still running.</extracomment>
        <translation>Quorent draait al maar reageert niet. Sluit het af en start Quorent daarna opnieuw.</translation>
    </message>
    <message>
        <source>Quorent holds a lock so that it never runs twice, and none could be taken:
%1
Free some space on the disk or make the folder writable, then start Quorent again.</source>
        <extracomment>Shown when the app cannot start. %1 is each lock (a file&apos;s path or a name) with the system&apos;s reason, one a line.</extracomment>
        <translation>Quorent houdt een vergrendeling vast zodat het nooit twee keer draait, en er kon er geen worden verkregen:
%1
Maak ruimte vrij op de schijf of maak de map beschrijfbaar en start Quorent daarna opnieuw.</translation>
    </message>
    <message>
        <source>held by another user (user id %1)</source>
        <extracomment>Why the app cannot use the name it holds so that it never runs twice. %1 is a number.</extracomment>
        <translation>in gebruik door een andere gebruiker (gebruikers-ID %1)</translation>
    </message>
    <message>
        <source>held by a program whose user cannot be told</source>
        <extracomment>Why the app cannot use the name it holds so that it never runs twice.</extracomment>
        <translation>in gebruik door een programma waarvan de gebruiker niet te bepalen is</translation>
    </message>
    <message>
        <source>Quorent is running already, and this start cannot reach it:
%1
End the running Quorent, then start it again.</source>
        <extracomment>Shown when the app cannot start because a running copy of it cannot be reached. %1 is each way it was tried (a name or a file&apos;s path) with the reason, one a line.</extracomment>
        <translation>Quorent draait al, maar deze start kan het niet bereiken:
%1
Sluit de draaiende Quorent af en start het daarna opnieuw.</translation>
    </message>
</context>
<context>
    <name>SlackCardView</name>
    <message>
        <source>@%1</source>
        <extracomment>The Slack account row: the user&apos;s name after an at sign</extracomment>
        <translation>@%1</translation>
    </message>
    <message>
        <source>Step 1 — Copy your session token</source>
        <extracomment>First sign-in step of the Slack card</extracomment>
        <translation>Stap 1 — Kopieer je sessietoken</translation>
    </message>
    <message>
        <source>Open Slack in Chrome or Firefox (app.slack.com)</source>
        <extracomment>Slack sign-in instruction</extracomment>
        <translation>Open Slack in Chrome of Firefox (app.slack.com)</translation>
    </message>
    <message>
        <source>Run this, copy the text it prints, then click Paste under Token:</source>
        <extracomment>Slack sign-in instruction; Paste and Token are the button and caption below</extracomment>
        <translation>Voer dit uit, kopieer de tekst die het toont en klik dan op Plakken onder Token:</translation>
    </message>
    <message>
        <source>Token</source>
        <extracomment>Caption of the Slack session token field</extracomment>
        <translation>Token</translation>
    </message>
    <message>
        <source>Step 2 — Copy your session cookie</source>
        <extracomment>Second sign-in step of the Slack card</extracomment>
        <translation>Stap 2 — Kopieer je sessiecookie</translation>
    </message>
    <message>
        <source>In the developer tools open Application → Cookies → https://app.slack.com (in Firefox: Storage → Cookies)</source>
        <extracomment>Slack sign-in instruction; the arrows lead through the browsers&apos; developer tools</extracomment>
        <translation>Open in de ontwikkelaarstools Application → Cookies → https://app.slack.com (in Firefox: Storage → Cookies)</translation>
    </message>
    <message>
        <source>Find the cookie named &quot;d&quot;, copy its value, then click Paste under Cookie:</source>
        <extracomment>Slack sign-in instruction; d is the cookie&apos;s name, Paste and Cookie the button and caption below</extracomment>
        <translation>Zoek de cookie met de naam ‘d’, kopieer de waarde en klik dan op Plakken onder Cookie:</translation>
    </message>
    <message>
        <source>Cookie</source>
        <extracomment>Caption of the Slack session cookie field</extracomment>
        <translation>Cookie</translation>
    </message>
    <message>
        <source>Connect</source>
        <extracomment>Button of the Slack card that checks the pasted session</extracomment>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Session expired — paste a new token and cookie to reconnect.</source>
        <extracomment>Shown while Slack refuses the stored session</extracomment>
        <translation>Sessie verlopen — plak een nieuw token en een nieuwe cookie om opnieuw te verbinden.</translation>
    </message>
    <message>
        <source>Refresh Session</source>
        <extracomment>Button of the Slack card that signs in again with the pasted session</extracomment>
        <translation>Vernieuw sessie</translation>
    </message>
    <message>
        <source>Verifying…</source>
        <extracomment>A chat sign-in button while the session is being checked</extracomment>
        <translation>Controleren…</translation>
    </message>
    <message>
        <source>No channels found. Make sure your token has channels:read scope.</source>
        <extracomment>The Slack channel picker when the list is empty</extracomment>
        <translation>Geen kanalen gevonden. Zorg dat je token de scope channels:read heeft.</translation>
    </message>
    <message>
        <source>Monitoring all channels you&apos;re a member of.</source>
        <extracomment>Summary of the Slack channel picker when every channel is watched</extracomment>
        <translation>Alle kanalen waar je lid van bent worden gevolgd.</translation>
    </message>
    <message>
        <source>Add a note (reply in thread)</source>
        <extracomment>Command group of the Slack card</extracomment>
        <translation>Notitie toevoegen (antwoord in thread)</translation>
    </message>
    <message>
        <source>Prefix required: &quot;create task&quot;, &quot;add task&quot;, or &quot;new task&quot;. Date defaults to today. Duration defaults to the value set below.</source>
        <extracomment>Help of the create commands; the quoted words are the commands and stay in English</extracomment>
        <translation>Voorvoegsel vereist: ‘create task’, ‘add task’ of ‘new task’. De datum is standaard vandaag. De duur is standaard de waarde die hieronder is ingesteld.</translation>
    </message>
    <message>
        <source>&quot;current&quot; shows the active task + its notes. &quot;next&quot; shows the upcoming task. &quot;notes&quot; shows notes for the current task, or for a specific task by name.</source>
        <extracomment>Help of the Slack questions; the quoted words are the commands and stay in English</extracomment>
        <translation>‘current’ toont de actieve taak + de notities ervan. ‘next’ toont de volgende taak. ‘notes’ toont de notities van de huidige taak, of van een bepaalde taak op naam.</translation>
    </message>
    <message>
        <source>Reply in the thread of any Quorent-created task with &quot;note:&quot; to attach a note. You&apos;ll get 👍📝 to confirm.</source>
        <extracomment>Help of Slack&apos;s note replies; &quot;note:&quot; stays in English</extracomment>
        <translation>Antwoord in de thread van een taak van Quorent met ‘note:’ om een notitie toe te voegen. Je krijgt 👍📝 als bevestiging.</translation>
    </message>
</context>
<context>
    <name>SlackManager</name>
    <message>
        <source>Could not reach Slack</source>
        <extracomment>Slack card: the sign-in got no usable answer. &quot;Slack&quot; is the product name.</extracomment>
        <translation>Slack is niet bereikbaar</translation>
    </message>
    <message>
        <source>The session could not be kept in the keyring: %1</source>
        <extracomment>Slack card: signed in, but the keyring refused to keep the session. %1 is the keyring&apos;s error.</extracomment>
        <translation>De sessie kon niet in de sleutelbos worden bewaard: %1</translation>
    </message>
    <message>
        <source>Slack refused the request (%1).</source>
        <translation>Slack heeft het verzoek geweigerd (%1).</translation>
    </message>
    <message>
        <source>Slack ended the session. Sign in again.</source>
        <extracomment>Slack card: Slack no longer accepts the stored session.</extracomment>
        <translation>Slack heeft de sessie beëindigd. Meld je opnieuw aan.</translation>
    </message>
    <message>
        <source>Slack asks to wait. Trying again at %1.</source>
        <extracomment>Slack card: Slack asked the app to wait; %1 is the clock time of the next try.</extracomment>
        <translation>Slack vraagt om te wachten. Nieuwe poging om %1.</translation>
    </message>
</context>
<context>
    <name>SmartList</name>
    <message>
        <source>Today</source>
        <extracomment>Smart task list: blocks scheduled for today</extracomment>
        <translation>Vandaag</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <extracomment>Smart task list: blocks scheduled after today</extracomment>
        <translation>Binnenkort</translation>
    </message>
    <message>
        <source>Overdue</source>
        <extracomment>Smart task list: blocks past their due date</extracomment>
        <translation>Te laat</translation>
    </message>
    <message>
        <source>Completed</source>
        <extracomment>Smart task list: finished blocks</extracomment>
        <translation>Voltooid</translation>
    </message>
    <message>
        <source>Nothing scheduled for today yet.</source>
        <extracomment>Empty state for the Today smart list</extracomment>
        <translation>Nog niets gepland voor vandaag.</translation>
    </message>
    <message>
        <source>No blocks scheduled beyond today.</source>
        <extracomment>Empty state for the Upcoming smart list</extracomment>
        <translation>Geen blokken gepland na vandaag.</translation>
    </message>
    <message>
        <source>Nothing past its due date. All clear.</source>
        <extracomment>Empty state for the Overdue smart list</extracomment>
        <translation>Niets te laat. Alles bij.</translation>
    </message>
    <message>
        <source>No completed tasks yet.</source>
        <extracomment>Empty state for the Completed smart list</extracomment>
        <translation>Nog geen voltooide taken.</translation>
    </message>
</context>
<context>
    <name>Snooze</name>
    <message>
        <source>+15m</source>
        <extracomment>Snooze button on the block-end alert: extend by 15 minutes</extracomment>
        <translation>+15 min</translation>
    </message>
    <message>
        <source>+30m</source>
        <extracomment>Snooze button on the block-end alert: extend by 30 minutes</extracomment>
        <translation>+30 min</translation>
    </message>
    <message>
        <source>+1h</source>
        <extracomment>Snooze button on the block-end alert: extend by 1 hour</extracomment>
        <translation>+1 u</translation>
    </message>
</context>
<context>
    <name>StatusItem</name>
    <message>
        <source>Quorent: %1, %2 elapsed</source>
        <extracomment>Tray item tooltip and accessible description while a stopwatch task runs. 1: task title, 2: elapsed clock time (mm:ss or hh:mm:ss).</extracomment>
        <translation>Quorent: %1, %2 verstreken</translation>
    </message>
    <message>
        <source>Quorent: %1, %2 remaining</source>
        <extracomment>Tray item tooltip and accessible description while a time block counts down. 1: task title, 2: remaining clock time (mm:ss or hh:mm:ss).</extracomment>
        <translation>Quorent: %1, nog %2</translation>
    </message>
    <message>
        <source>Quorent: next up %1 at %2</source>
        <extracomment>Tray item tooltip and accessible description when nothing is running but a later block exists. 1: task title, 2: its start time.</extracomment>
        <translation>Quorent: hierna %1 om %2</translation>
    </message>
    <message>
        <source>Quorent: nothing scheduled</source>
        <extracomment>Tray item tooltip and accessible description when no block is running and none is upcoming.</extracomment>
        <translation>Quorent: niets gepland</translation>
    </message>
    <message>
        <source>%1h</source>
        <extracomment>Tray icon text when the icon is too small for the whole clock: whole hours left or elapsed, e.g. &quot;2h&quot;.</extracomment>
        <translation>%1 u</translation>
    </message>
    <message>
        <source>%1s</source>
        <extracomment>Tray icon text when the icon is too small for the whole clock: seconds in the last minute, e.g. &quot;45s&quot;.</extracomment>
        <translation>%1s</translation>
    </message>
    <message>
        <source>Next: %1 at %2</source>
        <extracomment>Second line of the tray tooltip while a block runs. 1: the next block&apos;s title, 2: its start time.</extracomment>
        <translation>Hierna: %1 om %2</translation>
    </message>
</context>
<context>
    <name>StorageAlerts</name>
    <message>
        <source>Your data is opened read-only</source>
        <extracomment>Title of the message shown when the settings file cannot be fully read by this version.</extracomment>
        <translation>Je gegevens zijn alleen-lezen geopend</translation>
    </message>
    <message>
        <source>Quorent cannot save your data</source>
        <extracomment>Title of the message shown when saving the user&apos;s data fails.</extracomment>
        <translation>Quorent kan je gegevens niet opslaan</translation>
    </message>
    <message>
        <source>Some tasks could not be read</source>
        <extracomment>Title of the message shown at launch when some stored tasks could not be read.</extracomment>
        <translation>Sommige taken konden niet worden gelezen</translation>
    </message>
    <message numerus="yes">
        <source>%n stored task(s) could not be read.</source>
        <extracomment>Shown at launch; %n is how many stored tasks could not be read.</extracomment>
        <translation>
            <numerusform>%n opgeslagen taak kon niet worden gelezen.</numerusform>
            <numerusform>%n opgeslagen taken konden niet worden gelezen.</numerusform>
        </translation>
    </message>
    <message>
        <source>The stored task list could not be read.</source>
        <extracomment>Shown at launch when nothing of the stored task list could be read.</extracomment>
        <translation>De opgeslagen takenlijst kon niet worden gelezen.</translation>
    </message>
    <message>
        <source>They are kept unchanged in %1 and written back with every save.</source>
        <extracomment>%1 is the path of the settings file.</extracomment>
        <translation>Ze blijven ongewijzigd in %1 en worden bij elke keer opslaan teruggeschreven.</translation>
    </message>
    <message>
        <source>An untouched copy of the stored list is kept in %1 under the key “%2”; adding or changing tasks does not touch it.</source>
        <extracomment>%1 is the path of the settings file, %2 the key of the copy inside it.</extracomment>
        <translation>Een onaangeroerde kopie van de opgeslagen lijst staat in %1 onder de sleutel ‘%2’; taken toevoegen of wijzigen laat die ongemoeid.</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, is missing.</source>
        <extracomment>Shown at launch; %1 is the path of the file that held the stored task list.</extracomment>
        <translation>Het bestand met je takenlijst, %1, ontbreekt.</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, is cut short.</source>
        <extracomment>Shown at launch; %1 is the path of the file that holds the stored task list.</extracomment>
        <translation>Het bestand met je takenlijst, %1, is afgekapt.</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, is empty.</source>
        <extracomment>Shown at launch; %1 is the path of the file that holds the stored task list.</extracomment>
        <translation>Het bestand met je takenlijst, %1, is leeg.</translation>
    </message>
    <message>
        <source>Where the file holding your task list should be, %1, there is a folder.</source>
        <extracomment>Shown at launch; %1 is the path where the file holding the stored task list should be.</extracomment>
        <translation>Waar het bestand met je takenlijst hoort te staan, %1, staat een map.</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, could not be opened.</source>
        <extracomment>Shown at launch; %1 is the path of the file that holds the stored task list.</extracomment>
        <translation>Het bestand met je takenlijst, %1, kon niet worden geopend.</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, is damaged.</source>
        <extracomment>Shown at launch; %1 is the path of the file that holds the stored task list.</extracomment>
        <translation>Het bestand met je takenlijst, %1, is beschadigd.</translation>
    </message>
    <message numerus="yes">
        <source>About %n stored task(s) could not be read.</source>
        <extracomment>Shown at launch; %n is an estimate of how many stored tasks were lost where the file was cut short.</extracomment>
        <translation>
            <numerusform>Ongeveer %n opgeslagen taak kon niet worden gelezen.</numerusform>
            <numerusform>Ongeveer %n opgeslagen taken konden niet worden gelezen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>At least %n stored task(s) could not be read.</source>
        <extracomment>Shown at launch; %n is how many stored tasks could not be read before the stored list breaks off.</extracomment>
        <translation>
            <numerusform>Minstens %n opgeslagen taak kon niet worden gelezen.</numerusform>
            <numerusform>Minstens %n opgeslagen taken konden niet worden gelezen.</numerusform>
        </translation>
    </message>
    <message>
        <source>the disk is full</source>
        <extracomment>Why the user&apos;s data cannot be saved.</extracomment>
        <translation>de schijf is vol</translation>
    </message>
    <message>
        <source>your disk quota is used up</source>
        <extracomment>Why the user&apos;s data cannot be saved.</extracomment>
        <translation>je schijfquotum is op</translation>
    </message>
    <message>
        <source>the disk is mounted read-only</source>
        <extracomment>Why the user&apos;s data cannot be saved.</extracomment>
        <translation>de schijf is alleen-lezen gekoppeld</translation>
    </message>
    <message>
        <source>you have no permission to write there</source>
        <extracomment>Why the user&apos;s data cannot be saved.</extracomment>
        <translation>je hebt geen toestemming om daar te schrijven</translation>
    </message>
    <message>
        <source>there is a folder in its place</source>
        <extracomment>Why a file of the user&apos;s data cannot be saved: a folder has the file&apos;s name.</extracomment>
        <translation>er staat een map op zijn plaats</translation>
    </message>
    <message>
        <source>a file stands where one of its folders should be</source>
        <extracomment>Why the user&apos;s data cannot be saved: a file has the name of a folder on the way to it.</extracomment>
        <translation>er staat een bestand waar een van zijn mappen hoort te staan</translation>
    </message>
    <message>
        <source>Your changes are kept while Quorent runs. Saving is tried again until you quit, and once more as Quorent quits; what cannot be saved then is lost.</source>
        <extracomment>Ends the message shown when the user&apos;s data cannot be saved.</extracomment>
        <translation>Je wijzigingen blijven bewaard zolang Quorent draait. Het opslaan wordt opnieuw geprobeerd tot je stopt, en nog één keer als Quorent stopt; wat dan niet kan worden opgeslagen, gaat verloren.</translation>
    </message>
    <message>
        <source>%1 was written by a newer version of Quorent.</source>
        <extracomment>%1 is the path of the file.</extracomment>
        <translation>%1 is geschreven door een nieuwere versie van Quorent.</translation>
    </message>
    <message>
        <source>%1 is in a form this version of Quorent does not know.</source>
        <extracomment>%1 is the path of the file.</extracomment>
        <translation>%1 heeft een vorm die deze versie van Quorent niet kent.</translation>
    </message>
    <message>
        <source>Quorent cannot read your data</source>
        <extracomment>Title of the message shown when a file of the user&apos;s data cannot be read at all.</extracomment>
        <translation>Quorent kan je gegevens niet lezen</translation>
    </message>
    <message>
        <source>Where %1 should be, there is a folder.</source>
        <extracomment>%1 is the path where the file should be.</extracomment>
        <translation>Waar %1 hoort te staan, staat een map.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <extracomment>%1 is the path of the file, %2 the system&apos;s reason (e.g. permission denied).</extracomment>
        <translation>%1 kan niet worden gelezen: %2.</translation>
    </message>
    <message>
        <source>It is left as it is: changes you make now are kept until you quit but not saved.</source>
        <extracomment>Follows the sentence that says why a file of the user&apos;s data is left alone.</extracomment>
        <translation>Het blijft zoals het is: wijzigingen die je nu maakt blijven bewaard tot je stopt, maar worden niet opgeslagen.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2.</source>
        <extracomment>%1 is the path of the file, %2 the system&apos;s reason.</extracomment>
        <translation>%1 kon niet worden geschreven: %2.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2 (%3).</source>
        <extracomment>%1 is the path of the file, %2 why in the user&apos;s words (e.g. the disk is full), %3 the system&apos;s reason.</extracomment>
        <translation>%1 kon niet worden geschreven: %2 (%3).</translation>
    </message>
    <message>
        <source>Nothing can be saved in %1: %2.</source>
        <extracomment>%1 is the path of a folder, %2 the system&apos;s reason.</extracomment>
        <translation>In %1 kan niets worden opgeslagen: %2.</translation>
    </message>
    <message>
        <source>Nothing can be saved in %1: %2 (%3).</source>
        <extracomment>%1 is the path of a folder, %2 why in the user&apos;s words (e.g. the disk is full), %3 the system&apos;s reason.</extracomment>
        <translation>In %1 kan niets worden opgeslagen: %2 (%3).</translation>
    </message>
    <message>
        <source>Your task list was read from another file</source>
        <extracomment>Title of the message shown at launch when the task list was read from another file than the settings name.</extracomment>
        <translation>Je takenlijst is uit een ander bestand gelezen</translation>
    </message>
    <message>
        <source>%1 names %2 as the file holding your task list, but that file is missing. The newest task list beside it, %3 (saved %4), was read instead, and is named from the next save on. No task list file was deleted.</source>
        <extracomment>Shown at launch, e.g. after the settings file was brought back from a backup. %1 is the path of the settings file, %2 of the missing file it names, %3 of the file read instead, %4 when that one was saved.</extracomment>
        <translation>%1 noemt %2 als het bestand met je takenlijst, maar dat bestand ontbreekt. In plaats daarvan is de nieuwste takenlijst ernaast gelezen, %3 (opgeslagen %4); die wordt vanaf de volgende keer opslaan genoemd. Er is geen takenlijstbestand verwijderd.</translation>
    </message>
</context>
<context>
    <name>StorageCardView</name>
    <message>
        <source>Approximate storage used:</source>
        <extracomment>Label of the estimated size of the tasks in the sync storage</extracomment>
        <translation>Ongeveer gebruikte opslag:</translation>
    </message>
    <message>
        <source>Sync</source>
        <extracomment>Title of the storage card in the settings</extracomment>
        <translation>Synchronisatie</translation>
    </message>
    <message>
        <source>Your tasks live on this computer. With sync on, Quorent mirrors them to your own sync folder or server so your other computers stay in step — Quorent has no server and never sees your data. Turn it off to keep everything on this computer only; nothing is deleted either way.</source>
        <extracomment>Explanation on the storage card</extracomment>
        <translation>Je taken staan op deze computer. Met synchronisatie aan spiegelt Quorent ze naar je eigen synchronisatiemap of -server zodat je andere computers bijblijven — Quorent heeft geen server en ziet je gegevens nooit. Zet het uit om alles alleen op deze computer te houden; in geen van beide gevallen wordt iets verwijderd.</translation>
    </message>
    <message>
        <source>Use Sync</source>
        <extracomment>Switch on the storage card: mirror the tasks to the sync storage</extracomment>
        <translation>Synchronisatie gebruiken</translation>
    </message>
    <message>
        <source>Your Synced Data</source>
        <extracomment>Heading of the storage card&apos;s figures</extracomment>
        <translation>Je gesynchroniseerde gegevens</translation>
    </message>
    <message>
        <source>Stored in your own sync folder or on your own server, which counts against that disk&apos;s or account&apos;s space — not against any Quorent quota.</source>
        <extracomment>Note under the storage card&apos;s figures</extracomment>
        <translation>Opgeslagen in je eigen synchronisatiemap of op je eigen server, die meetelt voor de ruimte van die schijf of dat account — niet voor een Quorent-quotum.</translation>
    </message>
    <message>
        <source>Synced task records:</source>
        <extracomment>Label of the number of tasks kept in the sync storage</extracomment>
        <translation>Gesynchroniseerde taakrecords:</translation>
    </message>
</context>
<context>
    <name>SubDrawerView</name>
    <message>
        <source>No slots left today</source>
        <extracomment>Shown in the task editor when no block of the chosen length fits in the rest of the day</extracomment>
        <translation>Vandaag geen vrije tijdvakken meer</translation>
    </message>
    <message>
        <source>Schedule for tomorrow →</source>
        <extracomment>Button in the task editor&apos;s empty slot list: switch to tomorrow&apos;s slots</extracomment>
        <translation>Plan voor morgen →</translation>
    </message>
    <message>
        <source>Today</source>
        <extracomment>Day picker in the task editor: schedule for today</extracomment>
        <translation>Vandaag</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <extracomment>Day picker in the task editor: schedule for tomorrow</extracomment>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>Last time took %1</source>
        <extracomment>Hint under the task editor&apos;s title: how long a finished timer block with a similar title took; %1 is a duration such as 1h 30m</extracomment>
        <translation>Vorige keer: %1</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>Wijzig taak</translation>
    </message>
    <message>
        <source>New Task</source>
        <translation>Nieuwe taak</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the task editor&apos;s close button; nothing is saved</extracomment>
        <translation>Sluit</translation>
    </message>
    <message>
        <source>Task...</source>
        <extracomment>Placeholder of the task editor&apos;s title field</extracomment>
        <translation>Taak...</translation>
    </message>
    <message>
        <source>focus session</source>
        <extracomment>Under the duration on the task editor&apos;s timer card</extracomment>
        <translation>focussessie</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Tooltip of the task editor&apos;s delete button</extracomment>
        <translation>Verwijder</translation>
    </message>
    <message>
        <source>Move to</source>
        <extracomment>Button of the task editor that opens the free-slot picker</extracomment>
        <translation>Verplaats</translation>
    </message>
    <message>
        <source>Schedule</source>
        <extracomment>Mode switch of the task editor: a block in a time slot</extracomment>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Timer</source>
        <extracomment>Mode switch of the task editor: a block that starts now and runs a timer</extracomment>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Start Timer</source>
        <extracomment>Main button of the task editor in timer mode</extracomment>
        <translation>Start timer</translation>
    </message>
    <message>
        <source>Update Task</source>
        <extracomment>Main button of the task editor for a stored task</extracomment>
        <translation>Werk taak bij</translation>
    </message>
    <message>
        <source>Add Task</source>
        <translation>Voeg taak toe</translation>
    </message>
</context>
<context>
    <name>SyncSettingsDialog</name>
    <message>
        <source>Choose the Sync Folder</source>
        <extracomment>Title of the file dialog that picks the sync folder</extracomment>
        <translation>Synchronisatiemap kiezen</translation>
    </message>
    <message>
        <source>Sync Settings</source>
        <extracomment>Title of the dialog where the sync folder or server is chosen</extracomment>
        <translation>Synchronisatie-instellingen</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <extracomment>Choice in the sync settings: sync through a folder the computers share</extracomment>
        <translation>Gedeelde map</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <extracomment>Button in the sync settings that opens a file dialog to pick the sync folder</extracomment>
        <translation>Map kiezen…</translation>
    </message>
    <message>
        <source>Server (WebDAV)</source>
        <extracomment>Choice in the sync settings: sync through a WebDAV server</extracomment>
        <translation>Server (WebDAV)</translation>
    </message>
    <message>
        <source>This folder can&apos;t be the sync folder: Quorent keeps its own data there. Choose another folder.</source>
        <extracomment>Shown in the sync settings when the chosen folder is Quorent&apos;s own data folder (or not a full path)</extracomment>
        <translation>Deze map kan niet de synchronisatiemap zijn: Quorent bewaart er zijn eigen gegevens. Kies een andere map.</translation>
    </message>
    <message>
        <source>No folder chosen</source>
        <extracomment>In the sync settings when no sync folder is chosen yet</extracomment>
        <translation>Geen map gekozen</translation>
    </message>
    <message>
        <source>This folder can&apos;t be the sync folder: it is inside Quorent&apos;s cache folder, which may be emptied at any time. Choose another folder.</source>
        <extracomment>Shown in the sync settings when the chosen folder is inside Quorent&apos;s cache folder</extracomment>
        <translation>Deze map kan niet de synchronisatiemap zijn: hij staat in de cachemap van Quorent, die op elk moment kan worden leeggemaakt. Kies een andere map.</translation>
    </message>
</context>
<context>
    <name>SyncStatusCard</name>
    <message>
        <source>Never</source>
        <extracomment>Last sync time when there has been no sync yet</extracomment>
        <translation>Nooit</translation>
    </message>
    <message>
        <source>Sync Now</source>
        <extracomment>Button that fetches and sends sync changes at once</extracomment>
        <translation>Nu synchroniseren</translation>
    </message>
    <message>
        <source>This computer has no sync folder or server yet. Choose the folder your computers share, or a server — Quorent will start syncing automatically.</source>
        <extracomment>Hint on the sync card when no sync folder or server is chosen on this computer</extracomment>
        <translation>Deze computer heeft nog geen synchronisatiemap of server. Kies de map die je computers delen, of een server — Quorent begint dan automatisch met synchroniseren.</translation>
    </message>
    <message>
        <source>Open Sync Settings</source>
        <extracomment>Button on the sync card that opens the sync settings (folder or server)</extracomment>
        <translation>Synchronisatie-instellingen openen</translation>
    </message>
    <message>
        <source>Choose…</source>
        <extracomment>Button on the sync card that opens the sync settings to choose the sync folder or server</extracomment>
        <translation>Kiezen…</translation>
    </message>
    <message>
        <source>Fast sync on this network</source>
        <extracomment>Switch on the sync card for the fast sync between computers on the same network</extracomment>
        <translation>Snelle synchronisatie op dit netwerk</translation>
    </message>
    <message>
        <source>Last synced: %1</source>
        <extracomment>Second line of the sync card; %1 is when the last sync was (&quot;2 minutes ago&quot;, &quot;Never&quot;)</extracomment>
        <translation>Laatst gesynchroniseerd: %1</translation>
    </message>
    <message>
        <source>Sync is unavailable right now</source>
        <extracomment>Tooltip of the Sync Now button while sync is off or no sync folder or server is chosen</extracomment>
        <translation>Synchroniseren is nu niet beschikbaar</translation>
    </message>
    <message>
        <source>Fetch and send changes now</source>
        <extracomment>Tooltip of the Sync Now button</extracomment>
        <translation>Wijzigingen nu ophalen en versturen</translation>
    </message>
    <message>
        <source>No sync folder chosen</source>
        <extracomment>On the sync card when this computer has no sync folder</extracomment>
        <translation>Geen synchronisatiemap gekozen</translation>
    </message>
    <message>
        <source>Sync folder: %1</source>
        <extracomment>On the sync card, the folder this computer syncs through; %1 is its path</extracomment>
        <translation>Synchronisatiemap: %1</translation>
    </message>
    <message>
        <source>When your computers are on the same network, changes land in a second or two instead of waiting for the next sync. They find each other through Avahi, which must be running. Only a “something changed” signal is sent — never your tasks.</source>
        <extracomment>Description of the fast sync switch on the sync card</extracomment>
        <translation>Als je computers op hetzelfde netwerk zitten, komen wijzigingen binnen een seconde of twee aan in plaats van op de volgende synchronisatie te wachten. Ze vinden elkaar via Avahi, dat daarvoor moet draaien. Er wordt alleen een ‘er is iets veranderd’-signaal verstuurd — nooit je taken.</translation>
    </message>
    <message>
        <source>%1 Your data is safe on this computer — Quorent will retry automatically.</source>
        <extracomment>Sentence under a failed sync; %1 is the error message</extracomment>
        <translation>%1 Je gegevens zijn veilig op deze computer — Quorent probeert het automatisch opnieuw.</translation>
    </message>
    <message>
        <source>Enter the Password Again…</source>
        <extracomment>Button on the sync card when the sync server refused the password: opens the sync settings</extracomment>
        <translation>Wachtwoord opnieuw invoeren…</translation>
    </message>
    <message>
        <source>No sync server chosen</source>
        <extracomment>On the sync card when the sync goes through a server that is not set yet</extracomment>
        <translation>Geen synchronisatieserver gekozen</translation>
    </message>
    <message>
        <source>Sync server: %1</source>
        <extracomment>On the sync card, the WebDAV server this computer syncs through; %1 is its address</extracomment>
        <translation>Synchronisatieserver: %1</translation>
    </message>
    <message>
        <source>Sync server (%1): %2</source>
        <extracomment>On the sync card, the WebDAV server this computer syncs through; %1 is the user name, %2 its address</extracomment>
        <translation>Synchronisatieserver (%1): %2</translation>
    </message>
</context>
<context>
    <name>TaskActionsMenu</name>
    <message>
        <source>Edit Task</source>
        <translation>Wijzig taak</translation>
    </message>
    <message>
        <source>Mark Complete</source>
        <translation>Markeer als voltooid</translation>
    </message>
    <message>
        <source>Move to Tomorrow</source>
        <translation>Verplaats naar morgen</translation>
    </message>
    <message>
        <source>Snooze timer</source>
        <translation>Verleng timer</translation>
    </message>
    <message>
        <source>Move to list</source>
        <translation>Verplaats naar lijst</translation>
    </message>
    <message>
        <source>No lists yet — create one in Lists.</source>
        <extracomment>The dash is an em dash.</extracomment>
        <translation>Nog geen lijsten — maak er een aan in Lijsten.</translation>
    </message>
    <message>
        <source>Remove from list</source>
        <translation>Verwijder uit lijst</translation>
    </message>
    <message>
        <source>Delete Task</source>
        <translation>Verwijder taak</translation>
    </message>
</context>
<context>
    <name>TaskListPaneState</name>
    <message>
        <source>Delete “%1”?</source>
        <extracomment>Title of the confirmation before a task list is deleted. %1: the list&apos;s name</extracomment>
        <translation>‘%1’ verwijderen?</translation>
    </message>
    <message>
        <source>Delete list?</source>
        <extracomment>Title of the confirmation before a task list is deleted, when the list is already gone</extracomment>
        <translation>Lijst verwijderen?</translation>
    </message>
</context>
<context>
    <name>TaskListPaneView</name>
    <message>
        <source>Back to Lists</source>
        <extracomment>Help text of the back button of a task list</extracomment>
        <translation>Terug naar lijsten</translation>
    </message>
    <message>
        <source>Updates itself</source>
        <extracomment>Caption of a smart list&apos;s header: its content follows the tasks by itself</extracomment>
        <translation>Werkt zichzelf bij</translation>
    </message>
    <message>
        <source>Lists</source>
        <extracomment>Header of the overview of the user&apos;s task lists</extracomment>
        <translation>Lijsten</translation>
    </message>
    <message>
        <source>New List</source>
        <extracomment>Button that opens the editor for a new task list</extracomment>
        <translation>Nieuwe lijst</translation>
    </message>
    <message>
        <source>This list no longer exists</source>
        <extracomment>Header of a task list that was deleted while shown</extracomment>
        <translation>Deze lijst bestaat niet meer</translation>
    </message>
    <message>
        <source>List actions</source>
        <extracomment>Accessible name of a task list&apos;s menu button</extracomment>
        <translation>Lijstacties</translation>
    </message>
    <message>
        <source>Edit list…</source>
        <extracomment>Task list menu: opens the list editor</extracomment>
        <translation>Lijst bewerken…</translation>
    </message>
    <message>
        <source>Move earlier</source>
        <extracomment>Task list menu: moves the list one place up in the user&apos;s order</extracomment>
        <translation>Eerder plaatsen</translation>
    </message>
    <message>
        <source>Move later</source>
        <extracomment>Task list menu: moves the list one place down in the user&apos;s order</extracomment>
        <translation>Later plaatsen</translation>
    </message>
    <message>
        <source>Delete list</source>
        <extracomment>Task list menu: asks before the list is deleted</extracomment>
        <translation>Lijst verwijderen</translation>
    </message>
    <message>
        <source>Nothing here</source>
        <extracomment>Title of an empty smart list</extracomment>
        <translation>Hier staat niets</translation>
    </message>
    <message>
        <source>List not found</source>
        <extracomment>Title of the empty state shown when a task list no longer exists</extracomment>
        <translation>Lijst niet gevonden</translation>
    </message>
    <message>
        <source>This list is empty</source>
        <extracomment>Title of the empty state of a task list with no tasks</extracomment>
        <translation>Deze lijst is leeg</translation>
    </message>
    <message>
        <source>Open the ⋯ menu on any task and choose “Move to list” to add it here.</source>
        <extracomment>Empty state for a task list with no tasks. “Move to list” is the wording of a menu item elsewhere in the app — keep the two translations identical.</extracomment>
        <translation>Open het ⋯-menu van een taak en kies ‘Verplaats naar lijst’ om hem hier toe te voegen.</translation>
    </message>
    <message numerus="yes">
        <source>%n tasks</source>
        <extracomment>Number of tasks in a task list, under its name in the overview</extracomment>
        <translation>
            <numerusform>%n taak</numerusform>
            <numerusform>%n taken</numerusform>
        </translation>
    </message>
    <message>
        <source>No lists yet</source>
        <extracomment>Title of the overview of task lists when there is none</extracomment>
        <translation>Nog geen lijsten</translation>
    </message>
    <message>
        <source>Lists group tasks that belong together — Work, Errands, a side project. Today, Upcoming, Overdue and Completed stay automatic.</source>
        <extracomment>Explanation in the overview of task lists when there is none</extracomment>
        <translation>Lijsten groeperen taken die bij elkaar horen — Werk, Boodschappen, een zijproject. Vandaag, Binnenkort, Verlopen en Voltooid blijven automatisch.</translation>
    </message>
    <message>
        <source>Create your first list</source>
        <extracomment>Button in the overview of task lists when there is none</extracomment>
        <translation>Maak je eerste lijst</translation>
    </message>
    <message numerus="yes">
        <source>%n tasks are waiting to be filed.</source>
        <extracomment>Under the empty overview of task lists: tasks that belong to no list</extracomment>
        <translation>
            <numerusform>%n taak wacht om in een lijst te komen.</numerusform>
            <numerusform>%n taken wachten om in een lijst te komen.</numerusform>
        </translation>
    </message>
    <message>
        <source>The tasks in this list are kept — they just stop belonging to a list.</source>
        <extracomment>Message of the confirmation before a task list is deleted</extracomment>
        <translation>De taken in deze lijst blijven bewaard — ze horen alleen niet meer bij een lijst.</translation>
    </message>
    <message>
        <source>Delete List</source>
        <extracomment>Confirmation button that deletes a task list</extracomment>
        <translation>Lijst verwijderen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button that keeps the task list</extracomment>
        <translation>Annuleer</translation>
    </message>
    <message>
        <source>It may have been deleted on another computer. Its tasks are still safe.</source>
        <extracomment>Empty state shown when a task list no longer exists</extracomment>
        <translation>Misschien is hij op een andere computer verwijderd. De taken zijn nog veilig.</translation>
    </message>
</context>
<context>
    <name>TaskRow</name>
    <message>
        <source>Done</source>
        <extracomment>Badge of a completed block on the timeline.</extracomment>
        <translation>Klaar</translation>
    </message>
    <message numerus="yes">
        <source>%n mins</source>
        <extracomment>Length of a block on the timeline, in whole minutes.</extracomment>
        <translation>
            <numerusform>%n min</numerusform>
            <numerusform>%n min</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TaskRowButtons</name>
    <message>
        <source>Edit notes</source>
        <extracomment>Tooltip of a task row&apos;s notes button</extracomment>
        <translation>Wijzig notities</translation>
    </message>
    <message>
        <source>Add notes</source>
        <translation>Voeg notities toe</translation>
    </message>
    <message>
        <source>Edit Notes</source>
        <extracomment>Hint bubble over a task row&apos;s notes button</extracomment>
        <translation>Wijzig notities</translation>
    </message>
    <message>
        <source>Add Notes</source>
        <translation>Voeg notities toe</translation>
    </message>
    <message>
        <source>Edit transcript</source>
        <extracomment>Tooltip of a task row&apos;s transcript button</extracomment>
        <translation>Wijzig transcriptie</translation>
    </message>
    <message>
        <source>Add transcript</source>
        <translation>Voeg transcriptie toe</translation>
    </message>
    <message>
        <source>Edit Transcript</source>
        <extracomment>Hint bubble over a task row&apos;s transcript button</extracomment>
        <translation>Wijzig transcriptie</translation>
    </message>
    <message>
        <source>Add Transcript</source>
        <translation>Voeg transcriptie toe</translation>
    </message>
    <message>
        <source>AI Delegate</source>
        <extracomment>Tooltip and hint of a task row&apos;s button that hands the task to an AI agent</extracomment>
        <translation>Delegeer aan AI</translation>
    </message>
    <message>
        <source>More Options</source>
        <extracomment>Tooltip and hint of a task row&apos;s button that opens its actions menu</extracomment>
        <translation>Meer opties</translation>
    </message>
    <message>
        <source>Transcript</source>
        <extracomment>Heading of the transcript popover of a task.</extracomment>
        <translation>Transcriptie</translation>
    </message>
</context>
<context>
    <name>TaskSyncStore</name>
    <message>
        <source>%1 B</source>
        <extracomment>Estimated storage the synced tasks use. Placeholder is a number; &quot;B&quot; abbreviates &quot;bytes&quot;.</extracomment>
        <translation>%1 B</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <extracomment>Estimated storage the synced tasks use. Placeholder is a number; &quot;KB&quot; abbreviates &quot;kilobytes&quot;.</extracomment>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <extracomment>Estimated storage the synced tasks use. Placeholder is a number; &quot;MB&quot; abbreviates &quot;megabytes&quot;.</extracomment>
        <translation>%1 MB</translation>
    </message>
</context>
<context>
    <name>TasksListTypeSwitch</name>
    <message>
        <source>Tasks</source>
        <translation>Taken</translation>
    </message>
    <message>
        <source>Lists</source>
        <translation>Lijsten</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Sjablonen</translation>
    </message>
</context>
<context>
    <name>TemplateBlockCard</name>
    <message>
        <source>Untitled block</source>
        <extracomment>Title of a template block card whose block has no title</extracomment>
        <translation>Naamloos blok</translation>
    </message>
    <message>
        <source>%1 – %2  %3</source>
        <extracomment>Time line of a template block card: %1 start, %2 end (as stored, e.g. 9:00 AM), %3 the duration such as (1h 30m) or nothing</extracomment>
        <translation>%1 – %2  %3</translation>
    </message>
</context>
<context>
    <name>TemplateDrawerView</name>
    <message>
        <source>Apply</source>
        <extracomment>Button of the template drawer that opens the Apply to Today / Tomorrow menu</extracomment>
        <translation>Toepassen</translation>
    </message>
    <message>
        <source>Apply to Today</source>
        <extracomment>Apply menu entry: puts the template&apos;s blocks on today</extracomment>
        <translation>Toepassen op vandaag</translation>
    </message>
    <message>
        <source>Apply to Tomorrow</source>
        <extracomment>Apply menu entry: puts the template&apos;s blocks on tomorrow</extracomment>
        <translation>Toepassen op morgen</translation>
    </message>
    <message>
        <source>Routine paused</source>
        <extracomment>Tooltip of the pause mark of a paused routine</extracomment>
        <translation>Routine gepauzeerd</translation>
    </message>
    <message>
        <source>Add template</source>
        <extracomment>Template menu entry that makes a new empty template</extracomment>
        <translation>Sjabloon toevoegen</translation>
    </message>
    <message>
        <source>Save today as template</source>
        <extracomment>Template menu entry that makes a template of today&apos;s blocks</extracomment>
        <translation>Vandaag als sjabloon bewaren</translation>
    </message>
    <message>
        <source>Rename template</source>
        <extracomment>Template menu entry that opens the rename popover
----------
Title of the rename popover of a template</extracomment>
        <translation>Sjabloon hernoemen</translation>
    </message>
    <message>
        <source>Duplicate template</source>
        <extracomment>Template menu entry that copies the shown template</extracomment>
        <translation>Sjabloon dupliceren</translation>
    </message>
    <message>
        <source>Create routine</source>
        <extracomment>Template menu entry that opens the weekday picker making the template a routine</extracomment>
        <translation>Routine maken</translation>
    </message>
    <message>
        <source>Pause routine</source>
        <extracomment>Template menu entry that stops a routine from applying itself</extracomment>
        <translation>Routine pauzeren</translation>
    </message>
    <message>
        <source>Resume routine</source>
        <extracomment>Template menu entry that lets a paused routine apply itself again</extracomment>
        <translation>Routine hervatten</translation>
    </message>
    <message>
        <source>Delete template</source>
        <extracomment>Template menu entry that deletes the shown template at once</extracomment>
        <translation>Sjabloon verwijderen</translation>
    </message>
    <message>
        <source>No templates</source>
        <extracomment>Routine picker label when the user has not created any templates yet
----------
Empty template drawer: no template exists</extracomment>
        <translation>Geen sjablonen</translation>
    </message>
    <message>
        <source>Create your first template</source>
        <extracomment>Button of the empty template drawer that makes a first template</extracomment>
        <translation>Maak je eerste sjabloon</translation>
    </message>
    <message>
        <source>No blocks yet</source>
        <extracomment>Empty template: title and hint</extracomment>
        <translation>Nog geen blokken</translation>
    </message>
    <message>
        <source>Template name</source>
        <extracomment>Placeholder of the template name field</extracomment>
        <translation>Naam van de sjabloon</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of the rename popover that closes it without renaming
----------
Answer of the overlap dialog: apply nothing</extracomment>
        <translation>Annuleer</translation>
    </message>
    <message>
        <source>Rename</source>
        <extracomment>Button of the rename popover that stores the new name</extracomment>
        <translation>Hernoemen</translation>
    </message>
    <message numerus="yes">
        <source>%n blocks overlap existing tasks</source>
        <extracomment>Confirmation dialog title before applying a routine. Placeholder is how many blocks clash with tasks already scheduled.</extracomment>
        <translation>
            <numerusform>%n blok overlapt met bestaande taken</numerusform>
            <numerusform>%n blokken overlappen met bestaande taken</numerusform>
        </translation>
    </message>
    <message>
        <source>Skip conflicting blocks</source>
        <extracomment>Answer of the overlap dialog: apply only the blocks that overlap nothing</extracomment>
        <translation>Overlappende blokken overslaan</translation>
    </message>
    <message>
        <source>Add anyway</source>
        <extracomment>Answer of the overlap dialog: apply every block</extracomment>
        <translation>Toch toevoegen</translation>
    </message>
    <message>
        <source>Click + to add time blocks to this template.</source>
        <extracomment>Hint of an empty template; the + is the add row at the bottom</extracomment>
        <translation>Klik op + om tijdblokken aan deze sjabloon toe te voegen.</translation>
    </message>
</context>
<context>
    <name>TimerStrip</name>
    <message>
        <source>+15m</source>
        <extracomment>Timer button: add 15 minutes to the running block</extracomment>
        <translation>+15 min</translation>
    </message>
    <message>
        <source>+30m</source>
        <extracomment>Timer button: add 30 minutes to the running block</extracomment>
        <translation>+30 min</translation>
    </message>
</context>
<context>
    <name>TodoDrawerView</name>
    <message>
        <source>%1 min</source>
        <extracomment>A to-do list&apos;s default task length; %1 is a number of minutes</extracomment>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Default duration when dropped on the timeline</source>
        <extracomment>Tooltip of a to-do list&apos;s default-duration menu</extracomment>
        <translation>Standaardduur bij neerzetten op de tijdlijn</translation>
    </message>
    <message>
        <source>No todo lists</source>
        <extracomment>Title of the to-do panel while the user has no to-do list</extracomment>
        <translation>Geen to-do-lijsten</translation>
    </message>
    <message>
        <source>Create a list, add items, then drag
them onto the timeline to schedule.</source>
        <extracomment>Hint of the empty to-do panel; the line break splits it in two centred lines</extracomment>
        <translation>Maak een lijst, voeg items toe en sleep
ze naar de tijdlijn om ze in te plannen.</translation>
    </message>
    <message>
        <source>Create a list</source>
        <extracomment>Button of the empty to-do panel opening the new list popover</extracomment>
        <translation>Lijst maken</translation>
    </message>
    <message>
        <source>Add todo…</source>
        <extracomment>Placeholder of the field adding an item to the shown to-do list</extracomment>
        <translation>To-do toevoegen…</translation>
    </message>
    <message>
        <source>No lists</source>
        <extracomment>Title of the to-do list menu while there is no list</extracomment>
        <translation>Geen lijsten</translation>
    </message>
    <message>
        <source>No items yet — add one below.</source>
        <extracomment>Shown in a to-do list that has no open items</extracomment>
        <translation>Nog geen items — voeg er hieronder een toe.</translation>
    </message>
    <message>
        <source>Scheduled</source>
        <extracomment>Divider above the to-do items already dropped on the timeline</extracomment>
        <translation>Ingepland</translation>
    </message>
    <message>
        <source>New list</source>
        <extracomment>Title of the popover creating a to-do list</extracomment>
        <translation>Nieuwe lijst</translation>
    </message>
    <message>
        <source>List name</source>
        <extracomment>Placeholder of the name field in the new list popover</extracomment>
        <translation>Naam van de lijst</translation>
    </message>
    <message>
        <source>New group</source>
        <extracomment>Title of the popover creating a group of to-do lists</extracomment>
        <translation>Nieuwe groep</translation>
    </message>
    <message>
        <source>Group name</source>
        <extracomment>Placeholder of the name field in the new group popover</extracomment>
        <translation>Naam van de groep</translation>
    </message>
</context>
<context>
    <name>TodoItemRow</name>
    <message>
        <source>Mark complete</source>
        <extracomment>Tooltip of the round button that ticks a to-do item off</extracomment>
        <translation>Markeren als voltooid</translation>
    </message>
</context>
<context>
    <name>TodoListMenu</name>
    <message>
        <source>Lists</source>
        <extracomment>Menu section of the to-do lists while no group exists</extracomment>
        <translation>Lijsten</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <extracomment>Menu section of the to-do lists that are in no group</extracomment>
        <translation>Zonder groep</translation>
    </message>
    <message>
        <source>New list…</source>
        <extracomment>Menu entry that opens the popover creating a to-do list</extracomment>
        <translation>Nieuwe lijst…</translation>
    </message>
    <message>
        <source>New group…</source>
        <extracomment>Menu entry that opens the popover creating a group of to-do lists</extracomment>
        <translation>Nieuwe groep…</translation>
    </message>
    <message>
        <source>Move &quot;%1&quot; to</source>
        <extracomment>Submenu moving the shown to-do list into a group; %1 is the list&apos;s name</extracomment>
        <translation>‘%1’ verplaatsen naar</translation>
    </message>
    <message>
        <source>None (ungrouped)</source>
        <extracomment>Entry of the &quot;Move to&quot; submenu that takes the list out of every group</extracomment>
        <translation>Geen (zonder groep)</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;</source>
        <extracomment>Menu entry deleting the shown to-do list at once; %1 is the list&apos;s name</extracomment>
        <translation>‘%1’ verwijderen</translation>
    </message>
    <message>
        <source>Manage groups</source>
        <extracomment>Submenu listing the groups of to-do lists to delete</extracomment>
        <translation>Groepen beheren</translation>
    </message>
    <message>
        <source>Delete group &quot;%1&quot;</source>
        <extracomment>Entry deleting a group of to-do lists (its lists stay); %1 is the group&apos;s name</extracomment>
        <translation>Groep ‘%1’ verwijderen</translation>
    </message>
</context>
<context>
    <name>TodoNamePopoverContent</name>
    <message>
        <source>Cancel</source>
        <extracomment>Button closing the new list or new group popover without creating anything</extracomment>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Create</source>
        <extracomment>Button creating the list or group named in the popover</extracomment>
        <translation>Maken</translation>
    </message>
</context>
<context>
    <name>TodoistCardView</name>
    <message>
        <source>Connect Todoist</source>
        <extracomment>Title of the Todoist card&apos;s connect box; Todoist is a product name</extracomment>
        <translation>Todoist verbinden</translation>
    </message>
    <message>
        <source>Find your API token at %1 → Settings → Integrations → Developer.</source>
        <extracomment>Where to find the token. %1 is Todoist&apos;s web address; the arrows lead through Todoist&apos;s own menus.</extracomment>
        <translation>Je API-token vind je via %1 → Settings → Integrations → Developer.</translation>
    </message>
    <message>
        <source>API Token</source>
        <extracomment>Caption of the Todoist token field</extracomment>
        <translation>API-token</translation>
    </message>
    <message>
        <source>Paste your Todoist API token</source>
        <extracomment>How-to step of the Todoist card</extracomment>
        <translation>Plak je Todoist-API-token</translation>
    </message>
    <message>
        <source>Browse all your active tasks from Todoist</source>
        <extracomment>How-to step of the Todoist card</extracomment>
        <translation>Blader door al je actieve taken uit Todoist</translation>
    </message>
    <message>
        <source>Click + to time-block any task in Quorent</source>
        <extracomment>How-to step of the Todoist card; + is the add button of a task row</extracomment>
        <translation>Klik op + om een taak in Quorent in te plannen</translation>
    </message>
    <message>
        <source>Filter by project to stay focused</source>
        <extracomment>How-to step of the Todoist card</extracomment>
        <translation>Filter op project om gefocust te blijven</translation>
    </message>
    <message>
        <source>My Active Tasks</source>
        <extracomment>Heading of the Todoist card&apos;s task list</extracomment>
        <translation>Mijn actieve taken</translation>
    </message>
    <message>
        <source>Refresh tasks</source>
        <extracomment>Tooltip of the Todoist card&apos;s refresh button</extracomment>
        <translation>Ververs taken</translation>
    </message>
    <message>
        <source>No active tasks found.</source>
        <extracomment>The Todoist card&apos;s task list when there is nothing open</extracomment>
        <translation>Geen actieve taken gevonden.</translation>
    </message>
    <message>
        <source>Filter by Project</source>
        <extracomment>The Todoist card&apos;s project filter button</extracomment>
        <translation>Filteren op project</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <extracomment>Count badge of the Todoist project filter</extracomment>
        <translation>
            <numerusform>%n geselecteerd</numerusform>
            <numerusform>%n geselecteerd</numerusform>
        </translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Due date of a Todoist task. %1 is the date as the app writes dates, such as &quot;Fri, Dec 18&quot;.</extracomment>
        <translation>Deadline %1</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of a Todoist task row</extracomment>
        <translation>Aan takenbord toevoegen</translation>
    </message>
    <message>
        <source>Due %1, %2</source>
        <extracomment>Due date and time of a Todoist task. %1 is the date, such as &quot;Fri, Dec 18&quot;; %2 the time on the user&apos;s clock, such as &quot;9:00 AM&quot; or &quot;09:00&quot;.</extracomment>
        <translation>Deadline %1 om %2</translation>
    </message>
    <message>
        <source>Only the first %1 open tasks are listed: Todoist has more.</source>
        <extracomment>Under the Todoist card&apos;s task list head: Todoist has more open tasks than the card reads. %1 is the number read, such as 1,000.</extracomment>
        <translation>Alleen de eerste %1 open taken worden getoond: Todoist heeft er meer.</translation>
    </message>
    <message>
        <source>Only the first %1 open tasks of each chosen project are listed: a project has more.</source>
        <extracomment>Under the Todoist card&apos;s task list head: a project chosen in the filter has more open tasks than the card reads of each project. %1 is the number read, such as 1,000.</extracomment>
        <translation>Van elk gekozen project worden alleen de eerste %1 open taken getoond: een project heeft er meer.</translation>
    </message>
    <message>
        <source>Only the first %1 projects are listed in the filter.</source>
        <extracomment>Under the Todoist card&apos;s task list head: Todoist has more projects than the filter lists. %1 is the number listed, such as 1,000.</extracomment>
        <translation>Alleen de eerste %1 projecten staan in het filter.</translation>
    </message>
</context>
<context>
    <name>TodoistManager</name>
    <message>
        <source>Invalid API token</source>
        <extracomment>A Todoist connection error: the token was rejected</extracomment>
        <translation>Ongeldig API-token</translation>
    </message>
    <message>
        <source>Todoist User</source>
        <extracomment>The name shown for a Todoist account that sent neither a name nor an address</extracomment>
        <translation>Todoist-gebruiker</translation>
    </message>
    <message>
        <source>Could not connect to Todoist (status %1)</source>
        <extracomment>A Todoist connection error. %1 is the HTTP status code (0 when the server was not reached). &quot;Todoist&quot; is a product name and stays untranslated.</extracomment>
        <translation>Kan geen verbinding maken met Todoist (status %1)</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>Todoist connection error: the desktop keyring did not take the token</extracomment>
        <translation>Het token kon niet in de sleutelbos worden opgeslagen: %1</translation>
    </message>
</context>
<context>
    <name>TranscriptFileChooser</name>
    <message>
        <source>Text Files</source>
        <extracomment>Name of the file type filter in the file picker for importing a transcript</extracomment>
        <translation>Tekstbestanden</translation>
    </message>
    <message>
        <source>Audio and Video Files</source>
        <extracomment>Name of the file type filter in the file picker for choosing media to transcribe</extracomment>
        <translation>Audio- en videobestanden</translation>
    </message>
</context>
<context>
    <name>TranscriptView</name>
    <message>
        <source>Transcript</source>
        <extracomment>Title of the panel that shows and edits a task&apos;s transcript</extracomment>
        <translation>Transcriptie</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Button that stores the edited transcript with the task and closes the panel</extracomment>
        <translation>Bewaar</translation>
    </message>
    <message>
        <source>Done</source>
        <extracomment>Button that closes the transcript panel without saving</extracomment>
        <translation>Gereed</translation>
    </message>
    <message>
        <source>Transcribing audio…</source>
        <extracomment>Shown while the speech in a chosen audio or video file is being turned into text</extracomment>
        <translation>Audio transcriberen…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Stops the running transcription</extracomment>
        <translation>Annuleer</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>Replaces the transcript being edited with the text on the clipboard</extracomment>
        <translation>Plakken</translation>
    </message>
    <message>
        <source>Import File</source>
        <extracomment>Replaces the transcript being edited with the content of a text file</extracomment>
        <translation>Importeer bestand</translation>
    </message>
    <message>
        <source>Transcribe Audio</source>
        <extracomment>Turns the speech in an audio or video file into the transcript</extracomment>
        <translation>Transcribeer audio</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>Removes the transcript from the task</extracomment>
        <translation>Wis</translation>
    </message>
    <message>
        <source>Select a text file to import as transcript</source>
        <extracomment>Message above the file picker for importing a transcript</extracomment>
        <translation>Selecteer een tekstbestand om als transcriptie te importeren</translation>
    </message>
    <message>
        <source>Select an audio or video file to transcribe</source>
        <extracomment>Message above the file picker for choosing media to transcribe</extracomment>
        <translation>Selecteer een audio- of videobestand om te transcriberen</translation>
    </message>
</context>
<context>
    <name>TranscriptionManager</name>
    <message>
        <source>The audio in this file could not be decoded.</source>
        <extracomment>Transcription error: the chosen file has no audio that could be read</extracomment>
        <translation>De audio in dit bestand kan niet worden gedecodeerd.</translation>
    </message>
    <message>
        <source>Speech recognition permission not determined.</source>
        <extracomment>Transcription error: the speech engine has not been asked for permission yet</extracomment>
        <translation>Toestemming voor spraakherkenning is nog niet bepaald.</translation>
    </message>
    <message>
        <source>Unknown speech recognition authorization status.</source>
        <extracomment>Transcription error: the speech engine answered with an authorization status we do not recognise</extracomment>
        <translation>Onbekende toestemmingsstatus voor spraakherkenning.</translation>
    </message>
    <message>
        <source>Speech recognition is not available on this device.</source>
        <extracomment>Transcription error: this computer has no usable speech recognition</extracomment>
        <translation>Spraakherkenning is niet beschikbaar op dit apparaat.</translation>
    </message>
    <message>
        <source>No speech detected in the audio file.</source>
        <extracomment>Transcription error: the recording contained no recognisable speech</extracomment>
        <translation>Geen spraak gevonden in het audiobestand.</translation>
    </message>
    <message>
        <source>Speech recognition is not allowed for Quorent on this computer.</source>
        <extracomment>Transcription error: the speech engine refused to transcribe for this app.</extracomment>
        <translation>Spraakherkenning is voor Quorent op deze computer niet toegestaan.</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Quit Quorent</source>
        <extracomment>Tray icon menu item that quits the app.</extracomment>
        <translation>Stop Quorent</translation>
    </message>
</context>
<context>
    <name>TrelloCardView</name>
    <message>
        <source>Connect Trello</source>
        <extracomment>Title of the Trello card&apos;s connect box; Trello is a product name</extracomment>
        <translation>Trello verbinden</translation>
    </message>
    <message>
        <source>Get your API key at %1, then generate a token with the link given there.</source>
        <extracomment>Where to get the key and token. %1 is the web address of Trello&apos;s Power-Ups admin page.</extracomment>
        <translation>Haal je API-sleutel op via %1 en maak daarna een token aan met de link die daar staat.</translation>
    </message>
    <message>
        <source>API Key</source>
        <extracomment>Caption of the Trello API key field</extracomment>
        <translation>API-sleutel</translation>
    </message>
    <message>
        <source>Token</source>
        <extracomment>Caption of the Trello token field</extracomment>
        <translation>Token</translation>
    </message>
    <message>
        <source>Get a free API Key from the Trello Power-Ups admin</source>
        <extracomment>How-to step of the Trello card</extracomment>
        <translation>Haal een gratis API-sleutel op in het Power-Ups-beheer van Trello</translation>
    </message>
    <message>
        <source>Generate a permanent Token for Quorent</source>
        <extracomment>How-to step of the Trello card</extracomment>
        <translation>Maak een permanent token voor Quorent aan</translation>
    </message>
    <message>
        <source>Browse cards assigned to you across all boards</source>
        <extracomment>How-to step of the Trello card</extracomment>
        <translation>Blader door de kaarten die aan jou zijn toegewezen, op al je borden</translation>
    </message>
    <message>
        <source>Click + to add any card to your Quorent board</source>
        <extracomment>How-to step of the Trello card; + is the add button of a card row</extracomment>
        <translation>Klik op + om een kaart aan je Quorent-bord toe te voegen</translation>
    </message>
    <message>
        <source>My Open Cards</source>
        <extracomment>Heading of the Trello card&apos;s list of cards</extracomment>
        <translation>Mijn open kaarten</translation>
    </message>
    <message>
        <source>Refresh cards</source>
        <extracomment>Tooltip of the Trello card&apos;s refresh button</extracomment>
        <translation>Ververs kaarten</translation>
    </message>
    <message>
        <source>No open cards assigned to you.</source>
        <extracomment>The Trello card&apos;s list when no open card is assigned</extracomment>
        <translation>Er zijn geen open kaarten aan jou toegewezen.</translation>
    </message>
    <message>
        <source>Filter by Board</source>
        <extracomment>The Trello card&apos;s board filter button</extracomment>
        <translation>Filteren op bord</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <extracomment>Count badge of the Trello board filter</extracomment>
        <translation>
            <numerusform>%n geselecteerd</numerusform>
            <numerusform>%n geselecteerd</numerusform>
        </translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Due date of a Trello card: the date part of Trello&apos;s date and time (e.g. 2026-12-16)</extracomment>
        <translation>Deadline %1</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of a Trello card row</extracomment>
        <translation>Aan takenbord toevoegen</translation>
    </message>
</context>
<context>
    <name>TrelloManager</name>
    <message>
        <source>Access denied — check token permissions</source>
        <extracomment>A Trello connection error: the token lacks the required scopes</extracomment>
        <translation>Toegang geweigerd — controleer de rechten van het token</translation>
    </message>
    <message>
        <source>Invalid API key or token</source>
        <extracomment>A Trello connection error: the credentials were rejected</extracomment>
        <translation>Ongeldige API-sleutel of ongeldig token</translation>
    </message>
    <message>
        <source>Could not connect to Trello (status %1)</source>
        <extracomment>A Trello connection error. %1 is the HTTP status code (0 when the server was not reached). &quot;Trello&quot; is a product name and stays untranslated.</extracomment>
        <translation>Kan geen verbinding maken met Trello (status %1)</translation>
    </message>
    <message>
        <source>The key and token could not be saved in the keyring: %1</source>
        <extracomment>Trello connection error: the desktop keyring did not take the key and token</extracomment>
        <translation>De sleutel en het token konden niet in de sleutelbos worden opgeslagen: %1</translation>
    </message>
    <message>
        <source>Trello no longer accepts the key and token. Sign out and connect again.</source>
        <extracomment>Trello card: the stored key and token no longer work</extracomment>
        <translation>Trello accepteert de sleutel en het token niet meer. Meld je af en verbind opnieuw.</translation>
    </message>
</context>
<context>
    <name>UpdateChecker</name>
    <message>
        <source>Download failed: %1</source>
        <extracomment>Update download error. Placeholder is the reason, already translated (a network or file error).
----------
Update download error. Placeholder is the reason, already translated.</extracomment>
        <translation>Downloaden mislukt: %1</translation>
    </message>
    <message>
        <source>Checksum mismatch — the download may be corrupt. Please try again.</source>
        <extracomment>Shown in Settings when the downloaded update fails SHA-256 verification.</extracomment>
        <translation>Controlesom komt niet overeen — de download is mogelijk beschadigd. Probeer het opnieuw.</translation>
    </message>
    <message>
        <source>The update server&apos;s reply is missing &quot;%1&quot;.</source>
        <extracomment>Update check error. Placeholder is the name of a field of the server&apos;s answer.</extracomment>
        <translation>Het antwoord van de updateserver mist &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>The update server&apos;s reply has an invalid &quot;%1&quot;.</source>
        <extracomment>Update check error. Placeholder is the name of a field of the server&apos;s answer.</extracomment>
        <translation>Het antwoord van de updateserver bevat een ongeldige &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>The update server&apos;s reply could not be read.</source>
        <extracomment>Update check error when the server&apos;s answer is not the expected JSON</extracomment>
        <translation>Het antwoord van de updateserver kan niet worden gelezen.</translation>
    </message>
    <message>
        <source>The update service address is not a valid HTTPS address.</source>
        <extracomment>Update check error when the configured update service address is unusable</extracomment>
        <translation>Het adres van de updatedienst is geen geldig HTTPS-adres.</translation>
    </message>
    <message>
        <source>Server returned %1</source>
        <extracomment>Update check error. Placeholder is the HTTP status code.</extracomment>
        <translation>Server antwoordde %1</translation>
    </message>
    <message>
        <source>The update information could not be verified.</source>
        <extracomment>Update check error when a release record&apos;s signature does not verify</extracomment>
        <translation>De update-informatie kan niet worden geverifieerd.</translation>
    </message>
    <message>
        <source>Quorent %1 is available</source>
        <extracomment>Update alert title. Placeholder is the new version number, e.g. 1.4.2.</extracomment>
        <translation>Quorent %1 is beschikbaar</translation>
    </message>
    <message>
        <source>A new version of Quorent is ready to install.</source>
        <extracomment>Update alert body shown when the release has no notes.</extracomment>
        <translation>Er staat een nieuwe versie van Quorent klaar om te installeren.</translation>
    </message>
    <message>
        <source>Install Now</source>
        <extracomment>Update alert confirm button</extracomment>
        <translation>Installeer nu</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>Update alert dismiss button</extracomment>
        <translation>Later</translation>
    </message>
    <message>
        <source>The download address is not secure.</source>
        <extracomment>Update download error when the release&apos;s download address is neither https nor on this machine</extracomment>
        <translation>Het downloadadres is niet veilig.</translation>
    </message>
    <message>
        <source>Quorent %1 is ready to install</source>
        <extracomment>Post-download alert title. Placeholder is the new version number.</extracomment>
        <translation>Quorent %1 staat klaar om te installeren</translation>
    </message>
    <message>
        <source>Quit Quorent</source>
        <extracomment>Post-download alert confirm button</extracomment>
        <translation>Stop Quorent</translation>
    </message>
    <message>
        <source>Install Later</source>
        <extracomment>Post-download alert dismiss button</extracomment>
        <translation>Installeer later</translation>
    </message>
    <message>
        <source>The new version was saved to %1. Install or run it from there to complete the update, then relaunch.</source>
        <extracomment>Post-download alert body explaining the manual install step. Placeholder is the full path of the saved installer.</extracomment>
        <translation>De nieuwe versie is bewaard in %1. Installeer of start deze vanaf daar om de update te voltooien en open de app daarna opnieuw.</translation>
    </message>
    <message>
        <source>The update server offered version %1, which is not newer than this one.</source>
        <extracomment>Update check error. Placeholder is the version the update server offered.</extracomment>
        <translation>De updateserver bood versie %1 aan, die niet nieuwer is dan deze.</translation>
    </message>
</context>
<context>
    <name>UpdatesSection</name>
    <message>
        <source>Checking…</source>
        <extracomment>Update row status while contacting the update server</extracomment>
        <translation>Controleren…</translation>
    </message>
    <message>
        <source>Downloading…</source>
        <extracomment>Update row status while the new build is downloading</extracomment>
        <translation>Downloaden…</translation>
    </message>
    <message>
        <source>Ready to install</source>
        <extracomment>Update row status once the new build has finished downloading</extracomment>
        <translation>Klaar om te installeren</translation>
    </message>
    <message>
        <source>Version %1 available</source>
        <extracomment>Update row status when a newer build exists. Placeholder is the version number, e.g. 1.4.2.</extracomment>
        <translation>Versie %1 beschikbaar</translation>
    </message>
    <message>
        <source>Up to date</source>
        <extracomment>Update row status when this is the newest build</extracomment>
        <translation>Bijgewerkt</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>Update button: reveal the downloaded installer</extracomment>
        <translation>Open</translation>
    </message>
    <message>
        <source>Install Now</source>
        <extracomment>Update button: download and install the newer build</extracomment>
        <translation>Installeer nu</translation>
    </message>
    <message>
        <source>Check</source>
        <extracomment>Update button: look for a newer build</extracomment>
        <translation>Controleer</translation>
    </message>
    <message>
        <source>Updates</source>
        <extracomment>Title of the updates section in the settings</extracomment>
        <translation>Updates</translation>
    </message>
    <message>
        <source>Installer saved to Downloads</source>
        <extracomment>Settings row shown once the new build has been downloaded</extracomment>
        <translation>Installatieprogramma bewaard in Downloads</translation>
    </message>
    <message>
        <source>Open Installer</source>
        <extracomment>Button that opens the downloaded installer</extracomment>
        <translation>Open installatieprogramma</translation>
    </message>
    <message>
        <source>Downloading… %1%</source>
        <extracomment>Download progress in the settings. Placeholder is the whole percent, e.g. 42.</extracomment>
        <translation>Downloaden… %1%</translation>
    </message>
    <message>
        <source>What&apos;s new in %1</source>
        <extracomment>Heading above the release notes. Placeholder is the version number, e.g. 1.4.2.</extracomment>
        <translation>Nieuw in %1</translation>
    </message>
    <message>
        <source>Check failed</source>
        <extracomment>Update row status when the last check for a newer build failed; the reason is shown below it</extracomment>
        <translation>Controle mislukt</translation>
    </message>
    <message>
        <source>Not set up</source>
        <extracomment>Update row status when no update service is configured, so nothing is ever checked</extracomment>
        <translation>Niet ingesteld</translation>
    </message>
    <message>
        <source>Updates are not set up: no update service is configured.</source>
        <extracomment>Below the updates row when no update service is configured</extracomment>
        <translation>Updates zijn niet ingesteld: er is geen updatedienst opgegeven.</translation>
    </message>
</context>
<context>
    <name>UpdatesSettingsPanel</name>
    <message>
        <source>Settings</source>
        <extracomment>Title of the settings panel</extracomment>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button that closes the settings panel</extracomment>
        <translation>Sluit</translation>
    </message>
</context>
<context>
    <name>WebDavServerForm</name>
    <message>
        <source>https://cloud.example.com/remote.php/dav/files/me/Quorent/</source>
        <extracomment>Placeholder of the WebDAV server address field; the example is a Nextcloud address.</extracomment>
        <translation>https://cloud.example.com/remote.php/dav/files/ik/Quorent/</translation>
    </message>
    <message>
        <source>App password</source>
        <extracomment>Placeholder of the password field: an app password made in the server&apos;s security settings is best.</extracomment>
        <translation>App-wachtwoord</translation>
    </message>
    <message>
        <source>Test connection</source>
        <extracomment>Button that signs in to the WebDAV server once to check the address, name and password.</extracomment>
        <translation>Verbinding testen</translation>
    </message>
    <message>
        <source>Server address</source>
        <extracomment>Label of the WebDAV server address field.</extracomment>
        <translation>Serveradres</translation>
    </message>
    <message>
        <source>User name</source>
        <extracomment>Label of the WebDAV user name field.</extracomment>
        <translation>Gebruikersnaam</translation>
    </message>
    <message>
        <source>Password</source>
        <extracomment>Label of the WebDAV password field.</extracomment>
        <translation>Wachtwoord</translation>
    </message>
    <message>
        <source>The password cannot be kept in the keyring: %1</source>
        <extracomment>Shown under the WebDAV form when the desktop keyring refused to keep the password.</extracomment>
        <translation>Het wachtwoord kan niet in de sleutelhanger worden bewaard: %1</translation>
    </message>
    <message>
        <source>The server address must start with https:// (http:// only for this computer).</source>
        <extracomment>Shown under the WebDAV form when the server address is not an https address.</extracomment>
        <translation>Het serveradres moet beginnen met https:// (http:// alleen voor deze computer).</translation>
    </message>
    <message>
        <source>Testing…</source>
        <extracomment>Shown under the WebDAV form while the connection test runs.</extracomment>
        <translation>Bezig met testen…</translation>
    </message>
    <message>
        <source>The server offers no place for the app&apos;s data.</source>
        <translation>De server biedt geen plek voor de gegevens van de app.</translation>
    </message>
    <message>
        <source>Connected. Sync can use this server.</source>
        <extracomment>Shown under the WebDAV form when the connection test succeeded.</extracomment>
        <translation>Verbonden. Synchronisatie kan deze server gebruiken.</translation>
    </message>
</context>
<context>
    <name>WeekCalendarGridView</name>
    <message>
        <source>Previous week</source>
        <extracomment>Button of the week grid that shows the week before.</extracomment>
        <translation>Vorige week</translation>
    </message>
    <message>
        <source>Next week</source>
        <extracomment>Button of the week grid that shows the week after.</extracomment>
        <translation>Volgende week</translation>
    </message>
</context>
<context>
    <name>WeekDraftEditor</name>
    <message>
        <source>Add</source>
        <extracomment>Button of the editor of a block drawn on the week grid that adds the block.</extracomment>
        <translation>Voeg toe</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of the editor of a block drawn on the week grid that drops the block.</extracomment>
        <translation>Annuleer</translation>
    </message>
    <message>
        <source>Block title</source>
        <extracomment>Placeholder of the title field of a block just drawn on the week grid.</extracomment>
        <translation>Titel van het blok</translation>
    </message>
</context>
<context>
    <name>WeekGrid</name>
    <message>
        <source>(%1m)</source>
        <extracomment>Parenthesised block length on the week grid, minutes only.</extracomment>
        <translation>(%1 min)</translation>
    </message>
    <message>
        <source>(%1h)</source>
        <extracomment>Parenthesised block length on the week grid, whole hours only.</extracomment>
        <translation>(%1 u)</translation>
    </message>
    <message>
        <source>(%1h %2m)</source>
        <extracomment>Parenthesised block length on the week grid. 1: hours, 2: minutes.</extracomment>
        <translation>(%1 u %2 min)</translation>
    </message>
</context>
<context>
    <name>linkchain</name>
    <message>
        <source>%1 is a link that leads round in a loop</source>
        <extracomment>Why a file cannot be written or read: following the links on its way comes back round; %1 is a link&apos;s path.</extracomment>
        <translation>%1 is een symbolische link die in een kringetje rondgaat</translation>
    </message>
    <message>
        <source>%1 is a link to %2, which does not exist</source>
        <extracomment>Why a file cannot be written or read: %1 is a link&apos;s path, %2 what the link names (a folder that is gone).</extracomment>
        <translation>%1 is een symbolische link naar %2, dat niet bestaat</translation>
    </message>
</context>
<context>
    <name>serviceurl</name>
    <message>
        <source>No address given.</source>
        <translation>Geen adres opgegeven.</translation>
    </message>
    <message>
        <source>Not a web address.</source>
        <translation>Geen webadres.</translation>
    </message>
    <message>
        <source>The address must not carry a user name or password.</source>
        <translation>Het adres mag geen gebruikersnaam of wachtwoord bevatten.</translation>
    </message>
    <message>
        <source>The address must not carry a query or fragment.</source>
        <translation>Het adres mag geen query of fragment bevatten.</translation>
    </message>
    <message>
        <source>Plain http is allowed only to this computer; use https.</source>
        <translation>Gewoon http mag alleen naar deze computer; gebruik https.</translation>
    </message>
    <message>
        <source>The address must start with https://.</source>
        <translation>Het adres moet met https:// beginnen.</translation>
    </message>
</context>
</TS>
