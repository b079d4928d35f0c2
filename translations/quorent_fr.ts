<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AIDelegationCardView</name>
    <message>
        <source>AI Delegation</source>
        <extracomment>Title of the settings card that switches AI delegation on</extracomment>
        <translation>Délégation à l&apos;IA</translation>
    </message>
    <message>
        <source>Enable Task Delegation</source>
        <extracomment>Switch on the AI Delegation card</extracomment>
        <translation>Activer la délégation des tâches</translation>
    </message>
    <message>
        <source>Shows a ✦ button on tasks to hand them off to an AI assistant.</source>
        <translation>Affiche un bouton ✦ sur les tâches pour les confier à un assistant IA.</translation>
    </message>
    <message>
        <source>Configure Claude Code or ChatGPT in Settings first.</source>
        <translation>Configurez d&apos;abord Claude Code ou ChatGPT dans les Paramètres.</translation>
    </message>
    <message>
        <source>Default Provider</source>
        <extracomment>Caption over the choice of AI assistant</extracomment>
        <translation>Fournisseur par défaut</translation>
    </message>
    <message>
        <source>Anthropic&apos;s Claude — uses Claude Code CLI or Anthropic API</source>
        <extracomment>Leave Anthropic, Claude and Claude Code CLI untranslated</extracomment>
        <translation>Claude d&apos;Anthropic — utilise Claude Code CLI ou l&apos;API Anthropic</translation>
    </message>
    <message>
        <source>Using Claude</source>
        <translation>Claude est utilisé</translation>
    </message>
    <message>
        <source>Using ChatGPT</source>
        <translation>ChatGPT est utilisé</translation>
    </message>
    <message>
        <source>Add ChatGPT to enable switching</source>
        <translation>Ajoutez ChatGPT pour pouvoir basculer</translation>
    </message>
    <message>
        <source>Add Claude to enable switching</source>
        <translation>Ajoutez Claude pour pouvoir basculer</translation>
    </message>
    <message>
        <source>You can also switch providers on the fly from the ✦ button on any task, without changing this default.</source>
        <translation>Vous pouvez aussi changer de fournisseur à la volée avec le bouton ✦ de n&apos;importe quelle tâche, sans modifier ce choix par défaut.</translation>
    </message>
    <message>
        <source>OpenAI — uses Codex CLI, with the model set for Codex</source>
        <extracomment>Leave OpenAI and Codex CLI untranslated</extracomment>
        <translation>OpenAI — utilise Codex CLI, avec le modèle réglé pour Codex</translation>
    </message>
    <message>
        <source>OpenAI&apos;s %1 — uses the OpenAI API</source>
        <extracomment>Leave OpenAI untranslated. Placeholder is the model&apos;s name, e.g. gpt-6-luna</extracomment>
        <translation>%1 d&apos;OpenAI — utilise l&apos;API OpenAI</translation>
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
        <translation>Clé API %1 enregistrée</translation>
    </message>
    <message>
        <source>%1 API key required</source>
        <extracomment>API key status. Placeholder is the vendor name, e.g. &quot;Anthropic&quot;.</extracomment>
        <translation>Clé API %1 requise</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>Button: delete the stored API key</extracomment>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Replace</source>
        <extracomment>Button: remove the stored API key so a new one can be pasted</extracomment>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Get an API key from %1</source>
        <extracomment>First step of getting an API key. Placeholder is the vendor name, e.g. &quot;OpenAI&quot;.</extracomment>
        <translation>Obtenez une clé API auprès de %1</translation>
    </message>
    <message>
        <source>Create a new key and copy it to your clipboard:</source>
        <extracomment>Second step of getting an API key</extracomment>
        <translation>Créez une nouvelle clé et copiez-la dans le presse-papiers :</translation>
    </message>
    <message>
        <source>Paste API Key</source>
        <extracomment>Button: take the API key from the clipboard</extracomment>
        <translation>Coller la clé API</translation>
    </message>
    <message>
        <source>Your key is stored securely in the keyring and never leaves your device.</source>
        <extracomment>Under the API key guide</extracomment>
        <translation>Votre clé est conservée en sécurité dans le trousseau et ne quitte jamais votre appareil.</translation>
    </message>
    <message>
        <source>No %1 API key — not needed while the command-line tool is found</source>
        <extracomment>API key status while the provider&apos;s command-line tool is found and used. Placeholder is the vendor name.</extracomment>
        <translation>Aucune clé API %1 — inutile tant que l’outil en ligne de commande est trouvé</translation>
    </message>
</context>
<context>
    <name>Analytics</name>
    <message>
        <source>Morning</source>
        <extracomment>Time-of-day analytics bucket: 5am–12pm</extracomment>
        <translation>Matin</translation>
    </message>
    <message>
        <source>Afternoon</source>
        <extracomment>Time-of-day analytics bucket: 12pm–5pm</extracomment>
        <translation>Après-midi</translation>
    </message>
    <message>
        <source>Evening</source>
        <extracomment>Time-of-day analytics bucket: 5pm–9pm</extracomment>
        <translation>Soir</translation>
    </message>
    <message>
        <source>Night</source>
        <extracomment>Time-of-day analytics bucket: 9pm–5am</extracomment>
        <translation>Nuit</translation>
    </message>
    <message>
        <source>No template</source>
        <extracomment>Analytics bucket for blocks that did not come from a routine template</extracomment>
        <translation>Aucun modèle</translation>
    </message>
    <message>
        <source>Deleted template</source>
        <extracomment>Analytics bucket for blocks whose routine template has since been deleted</extracomment>
        <translation>Modèle supprimé</translation>
    </message>
    <message>
        <source>Untitled template</source>
        <extracomment>Analytics bucket name for a routine template the user left unnamed</extracomment>
        <translation>Modèle sans titre</translation>
    </message>
    <message>
        <source>Block Lengths</source>
        <extracomment>Analytics breakdown card title: how long the user&apos;s blocks are</extracomment>
        <translation>Durée des blocs</translation>
    </message>
    <message>
        <source>Time of Day</source>
        <extracomment>Analytics breakdown card title: when in the day the user blocks time</extracomment>
        <translation>Moment de la journée</translation>
    </message>
    <message>
        <source>By Template</source>
        <extracomment>Analytics breakdown card title: which routine template the blocks came from</extracomment>
        <translation>Par modèle</translation>
    </message>
    <message>
        <source>%1 Days</source>
        <extracomment>Analytics range picker option. Placeholder is the length of the window in days.</extracomment>
        <translation>%1 jours</translation>
    </message>
    <message>
        <source>vs prev %1d</source>
        <extracomment>Stat card comparison suffix. The placeholder is the window length in days; d abbreviates days (vs prev 30d).</extracomment>
        <translation>vs %1 j préc.</translation>
    </message>
    <message>
        <source>%1h</source>
        <extracomment>Analytics hours figure, whole hours (e.g. 4h)
----------
Unit under the best month: its hours, whole (42h)
----------
Analytics row: hours with one decimal (2.0h)</extracomment>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1h</source>
        <comment>decimal</comment>
        <extracomment>Analytics hours figure with one decimal (e.g. 4.5h); the number is already formatted</extracomment>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>+%1h</source>
        <extracomment>Stat card delta: hours more than the previous period</extracomment>
        <translation>+%1 h</translation>
    </message>
    <message>
        <source>-%1h</source>
        <extracomment>Stat card delta: hours fewer than the previous period</extracomment>
        <translation>-%1 h</translation>
    </message>
    <message>
        <source>+%1 pp</source>
        <extracomment>Stat card delta: percentage points up on the previous period</extracomment>
        <translation>+%1 pts</translation>
    </message>
    <message>
        <source>-%1 pp</source>
        <extracomment>Stat card delta: percentage points down on the previous period</extracomment>
        <translation>-%1 pts</translation>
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
        <translation>jour</translation>
    </message>
    <message>
        <source>days</source>
        <extracomment>Unit under the streak number, for any other count
----------
Unit under the goal days</extracomment>
        <translation>jours</translation>
    </message>
    <message>
        <source>Month</source>
        <extracomment>Analytics tab: this calendar month</extracomment>
        <translation>Mois</translation>
    </message>
    <message>
        <source>Year</source>
        <extracomment>Analytics tab: this calendar year</extracomment>
        <translation>Année</translation>
    </message>
    <message>
        <source>Trends</source>
        <extracomment>Analytics tab: the rolling 7/30/90-day dashboard</extracomment>
        <translation>Tendances</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>Stat card comparison line: %1 is the change (+1.5h), %2 what it is compared with (vs prev 7d)</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Planned Hours</source>
        <extracomment>Stat card title: hours time-blocked in the range</extracomment>
        <translation>Heures planifiées</translation>
    </message>
    <message>
        <source>hrs</source>
        <extracomment>Unit under the planned hours (hours)</extracomment>
        <translation>h</translation>
    </message>
    <message>
        <source>Completions</source>
        <extracomment>Stat card title: completed blocks in the range</extracomment>
        <translation>Terminés</translation>
    </message>
    <message>
        <source>done</source>
        <extracomment>Unit under the number of completed blocks</extracomment>
        <translation>fait</translation>
    </message>
    <message>
        <source>Follow-Through</source>
        <extracomment>Stat card title: share of planned blocks that were completed</extracomment>
        <translation>Réalisation</translation>
    </message>
    <message>
        <source>Active Days</source>
        <extracomment>Stat card title: days with at least one block</extracomment>
        <translation>Jours actifs</translation>
    </message>
    <message>
        <source>of %1</source>
        <extracomment>Unit under the active days, as in 5 over &quot;of 30&quot;</extracomment>
        <translation>sur %1</translation>
    </message>
    <message>
        <source>Goal Days Met</source>
        <extracomment>Stat card title: days whose planned hours reached the daily goal</extracomment>
        <translation>Jours d’objectif atteints</translation>
    </message>
    <message>
        <source>Current Streak</source>
        <extracomment>Stat card title: days in a row that reached the goal</extracomment>
        <translation>Série en cours</translation>
    </message>
    <message>
        <source>Time Blocked — Last %1 Days</source>
        <extracomment>Trends chart title; %1 is 7, 30 or 90</extracomment>
        <translation>Temps planifié — %1 derniers jours</translation>
    </message>
    <message>
        <source>Goal %1%2</source>
        <extracomment>Trends chart legend: the goal line; %1 is hours (4h), %2 is &quot;/wk&quot; for weekly bars or empty</extracomment>
        <translation>Objectif %1%2</translation>
    </message>
    <message>
        <source>/wk</source>
        <translation>/sem.</translation>
    </message>
    <message>
        <source>Weekly Breakdown</source>
        <extracomment>Trends card of one row per week
----------
Month tab chart title: hours per seven-day slice of the month</extracomment>
        <translation>Détail par semaine</translation>
    </message>
    <message>
        <source>Daily Breakdown</source>
        <translation>Détail par jour</translation>
    </message>
    <message>
        <source>%1% avg</source>
        <extracomment>Timer accuracy badge: the average share of planned time the timer blocks kept</extracomment>
        <translation>%1 % en moy.</translation>
    </message>
    <message>
        <source>On time</source>
        <extracomment>Timer row badge: the block took exactly the planned time</extracomment>
        <translation>À l’heure</translation>
    </message>
    <message>
        <source>Day %1 of %2 · compared with %3</source>
        <extracomment>Month tab subtitle: %1 is today&apos;s day of the month, %2 the days of the month, %3 the previous month (March 2026)</extracomment>
        <translation>Jour %1 sur %2 · comparé à %3</translation>
    </message>
    <message>
        <source>Hours This Month</source>
        <extracomment>Stat card title: hours planned in this calendar month</extracomment>
        <translation>Heures ce mois-ci</translation>
    </message>
    <message>
        <source>Total Blocks</source>
        <extracomment>Stat card title: blocks planned in the period</extracomment>
        <translation>Blocs au total</translation>
    </message>
    <message>
        <source>blocks</source>
        <extracomment>Unit under the number of blocks</extracomment>
        <translation>blocs</translation>
    </message>
    <message>
        <source>Avg Hours / Day</source>
        <extracomment>Stat card title: average planned hours per day so far</extracomment>
        <translation>Moy. heures / jour</translation>
    </message>
    <message>
        <source>hrs/day</source>
        <extracomment>Unit under the average hours per day</extracomment>
        <translation>h/jour</translation>
    </message>
    <message>
        <source>Avg %1</source>
        <extracomment>Month chart legend of the dashed line: %1 is the previous month&apos;s short name (Feb)
----------
Year chart legend of the dashed line: %1 is last year (2025)</extracomment>
        <translation>Moy. %1</translation>
    </message>
    <message>
        <source>Top Tasks This Month</source>
        <extracomment>Month tab card of the most time-blocked tasks</extracomment>
        <translation>Tâches principales ce mois-ci</translation>
    </message>
    <message>
        <source>No blocks yet this month</source>
        <extracomment>Month tab without any block</extracomment>
        <translation>Aucun bloc ce mois-ci</translation>
    </message>
    <message>
        <source>Year in review · compared with %1</source>
        <extracomment>Year tab subtitle: %1 is last year (2025)</extracomment>
        <translation>Bilan de l’année · comparé à %1</translation>
    </message>
    <message>
        <source>Hours This Year</source>
        <extracomment>Stat card title: hours planned in this calendar year</extracomment>
        <translation>Heures cette année</translation>
    </message>
    <message>
        <source>Best Month</source>
        <extracomment>Stat card title: the month of this year with the most planned hours</extracomment>
        <translation>Meilleur mois</translation>
    </message>
    <message>
        <source>Monthly Breakdown</source>
        <extracomment>Year tab chart title: hours per month</extracomment>
        <translation>Détail par mois</translation>
    </message>
    <message>
        <source>Top Tasks This Year</source>
        <extracomment>Year tab card of the most time-blocked tasks</extracomment>
        <translation>Tâches principales cette année</translation>
    </message>
    <message>
        <source>No blocks yet this year</source>
        <extracomment>Year tab without any block</extracomment>
        <translation>Aucun bloc cette année</translation>
    </message>
    <message>
        <source>Show the last %1 days</source>
        <extracomment>Tooltip of a range option; %1 is 7, 30 or 90</extracomment>
        <translation>Afficher les %1 derniers jours</translation>
    </message>
    <message>
        <source>Range</source>
        <extracomment>Label before the 7 / 30 / 90 days switch</extracomment>
        <translation>Période</translation>
    </message>
    <message>
        <source>Daily Goal</source>
        <extracomment>Analytics goal row title</extracomment>
        <translation>Objectif quotidien</translation>
    </message>
    <message>
        <source>Hours to time-block each day</source>
        <extracomment>Analytics goal row explanation</extracomment>
        <translation>Heures à planifier chaque jour</translation>
    </message>
    <message>
        <source>%1 hrs</source>
        <extracomment>Analytics daily row: planned hours with one decimal (3.5 hrs)</extracomment>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>Planned %1</source>
        <extracomment>Timer row: the planned length (30m)</extracomment>
        <translation>Prévu %1</translation>
    </message>
    <message>
        <source>Actual %1</source>
        <extracomment>Timer row: the length it really took (45m)</extracomment>
        <translation>Réel %1</translation>
    </message>
    <message numerus="yes">
        <source>+%n blocks</source>
        <extracomment>Stat card delta: blocks more than the previous period</extracomment>
        <translation>
            <numerusform>+%n bloc</numerusform>
            <numerusform>+%n blocs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>-%n blocks</source>
        <extracomment>Stat card delta: blocks fewer than the previous period</extracomment>
        <translation>
            <numerusform>-%n bloc</numerusform>
            <numerusform>-%n blocs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>+%n days</source>
        <extracomment>Stat card delta: days more than the previous period</extracomment>
        <translation>
            <numerusform>+%n jour</numerusform>
            <numerusform>+%n jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>-%n days</source>
        <extracomment>Stat card delta: days fewer than the previous period</extracomment>
        <translation>
            <numerusform>-%n jour</numerusform>
            <numerusform>-%n jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n blocks</source>
        <extracomment>Analytics row: number of blocks</extracomment>
        <translation>
            <numerusform>%n bloc</numerusform>
            <numerusform>%n blocs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>· %n done</source>
        <extracomment>Analytics daily row: how many of the day&apos;s blocks were completed</extracomment>
        <translation>
            <numerusform>· %n terminé</numerusform>
            <numerusform>· %n terminés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>· %n blocks</source>
        <extracomment>Analytics row: number of blocks after the hours</extracomment>
        <translation>
            <numerusform>· %n bloc</numerusform>
            <numerusform>· %n blocs</numerusform>
        </translation>
    </message>
    <message>
        <source>Analytics</source>
        <extracomment>Title of the analytics panel</extracomment>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Close Analytics</source>
        <extracomment>Tooltip of the analytics panel&apos;s close button</extracomment>
        <translation>Fermer les statistiques</translation>
    </message>
    <message>
        <source>Insights</source>
        <extracomment>Title of the analytics card of sentences about the range</extracomment>
        <translation>Observations</translation>
    </message>
    <message>
        <source>Top Tasks · Last %1 Days</source>
        <extracomment>Trends card of the most time-blocked tasks; %1 is 7, 30 or 90</extracomment>
        <translation>Tâches principales · %1 derniers jours</translation>
    </message>
    <message>
        <source>Morning 5a–12p · Afternoon 12–5p · Evening 5–9p · Night 9p–5a</source>
        <extracomment>Legend of the time-of-day breakdown: the hours of each part of the day</extracomment>
        <translation>Matin 5 h–12 h · Après-midi 12 h–17 h · Soir 17 h–21 h · Nuit 21 h–5 h</translation>
    </message>
    <message>
        <source>Timer Accuracy</source>
        <extracomment>Title of the card comparing timer blocks&apos; planned and real lengths</extracomment>
        <translation>Précision du minuteur</translation>
    </message>
    <message>
        <source>No blocks in the last %1 days</source>
        <extracomment>Trends tab without blocks; %1 is 7, 30 or 90</extracomment>
        <translation>Aucun bloc ces %1 derniers jours</translation>
    </message>
    <message>
        <source>Start time-blocking to see your progress, follow-through and goal tracking here.</source>
        <extracomment>Trends tab without blocks, under the title</extracomment>
        <translation>Planifiez vos tâches en blocs pour voir ici vos progrès, votre suivi et vos objectifs.</translation>
    </message>
</context>
<context>
    <name>AnalyticsConsentWindow</name>
    <message>
        <source>Help Improve Quorent</source>
        <extracomment>Window title of the usage-data notice (shown by window lists, not on the window)
----------
Title of the usage-data notice shown once after the first launch</extracomment>
        <translation>Aidez à améliorer Quorent</translation>
    </message>
    <message>
        <source>Anonymous usage data helps us understand what&apos;s working</source>
        <extracomment>Subtitle of the usage-data notice, first line</extracomment>
        <translation>Des données d&apos;utilisation anonymes nous montrent ce qui fonctionne</translation>
    </message>
    <message>
        <source>and what to build next.</source>
        <extracomment>Subtitle of the usage-data notice, second line</extracomment>
        <translation>et ce qu&apos;il faut construire ensuite.</translation>
    </message>
    <message>
        <source>Which features are used</source>
        <extracomment>Usage-data notice, something that is collected</extracomment>
        <translation>Les fonctionnalités utilisées</translation>
    </message>
    <message>
        <source>Which integrations are connected</source>
        <extracomment>Usage-data notice, something that is collected</extracomment>
        <translation>Les intégrations connectées</translation>
    </message>
    <message>
        <source>Crash-free session counts</source>
        <extracomment>Usage-data notice, something that is collected</extracomment>
        <translation>Nombre de sessions sans plantage</translation>
    </message>
    <message>
        <source>No names, emails, or account info</source>
        <extracomment>Usage-data notice, something that is not collected</extracomment>
        <translation>Aucun nom, e-mail ni info de compte</translation>
    </message>
    <message>
        <source>No task titles or content you create</source>
        <extracomment>Usage-data notice, something that is not collected</extracomment>
        <translation>Aucun titre de tâche ni contenu créé</translation>
    </message>
    <message>
        <source>No location or IP address</source>
        <extracomment>Usage-data notice, something that is not collected</extracomment>
        <translation>Aucune position ni adresse IP</translation>
    </message>
    <message>
        <source>Share anonymous usage data</source>
        <extracomment>Usage-data notice, label of the switch
----------
Accessible name of the usage-data switch</extracomment>
        <translation>Partager des données d&apos;utilisation anonymes</translation>
    </message>
    <message>
        <source>You can change this any time in Settings → Privacy.</source>
        <extracomment>Usage-data notice, hint under the switch</extracomment>
        <translation>Modifiable à tout moment dans Paramètres → Confidentialité.</translation>
    </message>
    <message>
        <source>Continue</source>
        <extracomment>Usage-data notice, the button that applies the choice and closes the notice</extracomment>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>App version, Linux distribution name and version</source>
        <extracomment>Usage-data notice, something that is collected</extracomment>
        <translation>Version de l’app, nom et version de la distribution Linux</translation>
    </message>
</context>
<context>
    <name>AnalyticsInsights</name>
    <message>
        <source>You crushed your %1-day goal with %2 blocked. Amazing stretch!</source>
        <extracomment>Insight. %1 is the window length in days, %2 the hours blocked (e.g. 30h).</extracomment>
        <translation>Objectif sur %1 jours pulvérisé avec %2 planifiées. Belle période !</translation>
    </message>
    <message>
        <source>You&apos;ve reached %1% of your %2-day goal — %3 of %4.</source>
        <extracomment>Insight. %1 percent of the goal, %2 window length in days, %3 hours blocked, %4 goal hours.</extracomment>
        <translation>Vous avez atteint %1 % de votre objectif sur %2 jours — %3 sur %4.</translation>
    </message>
    <message>
        <source>You need %1 more to hit your %2-day goal of %3.</source>
        <extracomment>Insight. %1 hours still needed, %2 window length in days, %3 goal hours.</extracomment>
        <translation>Il vous manque %1 pour atteindre votre objectif de %3 sur %2 jours.</translation>
    </message>
    <message>
        <source>You time-blocked on %1 of the last %2 days.</source>
        <extracomment>Insight. %1 active days, %2 window length in days.</extracomment>
        <translation>Vous avez planifié %1 des %2 derniers jours.</translation>
    </message>
    <message>
        <source>You time-blocked on %1 of the last %2 days, up %3 on the period before.</source>
        <extracomment>Insight. %1 active days, %2 window length in days, %3 days more than the window before.</extracomment>
        <translation>Vous avez planifié %1 des %2 derniers jours, %3 de plus que la période précédente.</translation>
    </message>
    <message>
        <source>You time-blocked on %1 of the last %2 days, down %3 on the period before.</source>
        <extracomment>Insight. %1 active days, %2 window length in days, %3 days fewer than the window before.</extracomment>
        <translation>Vous avez planifié %1 des %2 derniers jours, %3 de moins que la période précédente.</translation>
    </message>
    <message>
        <source>You&apos;re on a %1-day streak! Keep the momentum going.</source>
        <extracomment>Insight. %1 is the number of days in a row that reached the goal.</extracomment>
        <translation>Vous êtes sur une série de %1 jours ! Continuez sur cette lancée.</translation>
    </message>
    <message>
        <source>Two days in a row — you&apos;re building a great habit!</source>
        <extracomment>Insight for a goal streak of exactly two days.</extracomment>
        <translation>Deux jours d&apos;affilée — vous prenez une excellente habitude !</translation>
    </message>
    <message>
        <source>Your best day was %1 with %2h time-blocked.</source>
        <extracomment>Insight. %1 is the day (Tuesday, or Tuesday 14 Mar), %2 its hours with one decimal.</extracomment>
        <translation>Votre meilleure journée : %1, avec %2 h planifiées.</translation>
    </message>
    <message>
        <source>%1% of your blocked time lands in the morning.</source>
        <extracomment>Insight. %1 is a percentage.</extracomment>
        <translation>%1 % de votre temps planifié tombe le matin.</translation>
    </message>
    <message>
        <source>%1% of your blocked time lands in the afternoon.</source>
        <extracomment>Insight. %1 is a percentage.</extracomment>
        <translation>%1 % de votre temps planifié tombe l&apos;après-midi.</translation>
    </message>
    <message>
        <source>%1% of your blocked time lands in the evening.</source>
        <extracomment>Insight. %1 is a percentage.</extracomment>
        <translation>%1 % de votre temps planifié tombe le soir.</translation>
    </message>
    <message>
        <source>%1% of your blocked time lands in the night.</source>
        <extracomment>Insight. %1 is a percentage.</extracomment>
        <translation>%1 % de votre temps planifié tombe la nuit.</translation>
    </message>
    <message numerus="yes">
        <source>Follow-through is %1% — you completed %2 of %n planned blocks.</source>
        <extracomment>Insight. %1 percent completed, %2 completed blocks, %n planned blocks.</extracomment>
        <translation>
            <numerusform>Taux de réalisation : %1 % — %2 terminé sur %n bloc prévu.</numerusform>
            <numerusform>Taux de réalisation : %1 % — %2 terminés sur %n blocs prévus.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Follow-through is %1% (%2 of %n blocks) — up %3 points on the previous %4 days.</source>
        <extracomment>Insight. %1 percent, %2 completed, %n planned, %3 percentage points gained, %4 window length in days.</extracomment>
        <translation>
            <numerusform>Taux de réalisation : %1 % (%2 sur %n bloc) — en hausse de %3 points sur les %4 jours précédents.</numerusform>
            <numerusform>Taux de réalisation : %1 % (%2 sur %n blocs) — en hausse de %3 points sur les %4 jours précédents.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Follow-through is %1% (%2 of %n blocks) — down %3 points on the previous %4 days.</source>
        <extracomment>Insight. %1 percent, %2 completed, %n planned, %3 percentage points lost, %4 window length in days.</extracomment>
        <translation>
            <numerusform>Taux de réalisation : %1 % (%2 sur %n bloc) — en baisse de %3 points sur les %4 jours précédents.</numerusform>
            <numerusform>Taux de réalisation : %1 % (%2 sur %n blocs) — en baisse de %3 points sur les %4 jours précédents.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 &quot;%2&quot; is your most time-blocked task (%3h across %n blocks).</source>
        <extracomment>Insight. %1 emoji, %2 task title, %3 hours with one decimal, %n number of blocks.</extracomment>
        <translation>
            <numerusform>%1 « %2 » est votre tâche la plus planifiée (%3 h sur %n bloc).</numerusform>
            <numerusform>%1 « %2 » est votre tâche la plus planifiée (%3 h sur %n blocs).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AppLanguage</name>
    <message>
        <source>System</source>
        <comment>language</comment>
        <extracomment>Language setting: follow the desktop&apos;s language</extracomment>
        <translation>Langue du système</translation>
    </message>
</context>
<context>
    <name>AppLanguageManager</name>
    <message>
        <source>Your data could not be saved: %1</source>
        <extracomment>Shown when the app could not restart in the new language. Placeholder is the reason.</extracomment>
        <translation>Impossible d’enregistrer vos données : %1</translation>
    </message>
    <message>
        <source>The app&apos;s own program file could not be found.</source>
        <extracomment>Shown when the app could not restart in the new language</extracomment>
        <translation>Le fichier exécutable de l’app est introuvable.</translation>
    </message>
</context>
<context>
    <name>AppearanceCardView</name>
    <message>
        <source>Light</source>
        <extracomment>Colour theme name</extracomment>
        <translation>Clair</translation>
    </message>
    <message>
        <source>Dark</source>
        <extracomment>Colour theme name</extracomment>
        <translation>Sombre</translation>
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
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Appearance Settings</source>
        <extracomment>Title of the appearance card in the settings</extracomment>
        <translation>Paramètres d&apos;apparence</translation>
    </message>
    <message>
        <source>Icon + Timer</source>
        <extracomment>Tray item style: the gauge icon and the countdown</extracomment>
        <translation>Icône + minuteur</translation>
    </message>
    <message>
        <source>Timer Only</source>
        <extracomment>Tray item style: the countdown alone</extracomment>
        <translation>Minuteur seul</translation>
    </message>
    <message>
        <source>Icon Badge</source>
        <extracomment>Tray item style: the icon with a small badge</extracomment>
        <translation>Pastille</translation>
    </message>
    <message>
        <source>Task</source>
        <extracomment>Tray icon fill: the running task&apos;s colour</extracomment>
        <translation>Tâche</translation>
    </message>
    <message>
        <source>Time</source>
        <extracomment>Tray icon fill: a colour that follows the time left</extracomment>
        <translation>Temps</translation>
    </message>
    <message>
        <source>White</source>
        <extracomment>Tray icon fill: white</extracomment>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Icon Fill Color</source>
        <extracomment>Appearance setting: the tray icon&apos;s progress fill</extracomment>
        <translation>Couleur de remplissage</translation>
    </message>
    <message>
        <source>Color of the progress fill during an active task</source>
        <extracomment>Subtitle of the tray icon fill setting</extracomment>
        <translation>Couleur de la progression pendant une tâche en cours</translation>
    </message>
    <message>
        <source>App Opacity</source>
        <extracomment>Appearance setting: the drawer window&apos;s opacity</extracomment>
        <translation>Opacité de l&apos;app</translation>
    </message>
    <message>
        <source>Keep App Open</source>
        <extracomment>Appearance setting: the drawer stays open on outside clicks</extracomment>
        <translation>Garder l&apos;app ouverte</translation>
    </message>
    <message>
        <source>Disable auto-close when clicking outside</source>
        <extracomment>Subtitle of the keep-open setting</extracomment>
        <translation>Ne pas fermer en cliquant à l&apos;extérieur</translation>
    </message>
    <message>
        <source>Detachable Timer</source>
        <extracomment>Appearance setting: the floating timer window</extracomment>
        <translation>Minuteur détachable</translation>
    </message>
    <message>
        <source>Keep a small floating timer on screen while a block is running and Quorent is hidden</source>
        <extracomment>Subtitle of the floating timer setting</extracomment>
        <translation>Afficher un petit minuteur flottant pendant qu&apos;un bloc est en cours et que Quorent est masqué</translation>
    </message>
    <message>
        <source>Language</source>
        <extracomment>Appearance setting: the interface language</extracomment>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Quorent is translated into ten languages</source>
        <extracomment>Subtitle of the language setting</extracomment>
        <translation>Quorent est traduit en dix langues</translation>
    </message>
    <message>
        <source>Quorent needs to relaunch to change language.</source>
        <extracomment>Shown after the interface language was changed</extracomment>
        <translation>Quorent doit redémarrer pour changer de langue.</translation>
    </message>
    <message>
        <source>Relaunch</source>
        <extracomment>Button that restarts the app in the new language</extracomment>
        <translation>Redémarrer</translation>
    </message>
    <message>
        <source>Theme</source>
        <extracomment>Section title above the colour themes</extracomment>
        <translation>Thème</translation>
    </message>
    <message>
        <source>Background</source>
        <extracomment>Custom theme colour: the window background</extracomment>
        <translation>Arrière-plan</translation>
    </message>
    <message>
        <source>Card</source>
        <extracomment>Custom theme colour: the surface of cards and rows</extracomment>
        <translation>Carte</translation>
    </message>
    <message>
        <source>Accent</source>
        <extracomment>Custom theme colour: buttons and highlights</extracomment>
        <translation>Accent</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>Custom theme colour: the main text</extracomment>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Secondary Text</source>
        <extracomment>Custom theme colour: the dimmer text</extracomment>
        <translation>Texte secondaire</translation>
    </message>
    <message>
        <source>Panel Item Style</source>
        <extracomment>Appearance setting: what the tray item shows</extracomment>
        <translation>Style dans le panneau</translation>
    </message>
    <message>
        <source>Frosted Glass</source>
        <extracomment>Appearance setting: a see-through, blurred drawer background</extracomment>
        <translation>Verre dépoli</translation>
    </message>
    <message>
        <source>Blurred, see-through window background</source>
        <extracomment>Subtitle of the frosted-glass setting</extracomment>
        <translation>Arrière-plan de fenêtre flou et translucide</translation>
    </message>
    <message>
        <source>System</source>
        <comment>theme</comment>
        <extracomment>Theme that follows the desktop&apos;s appearance (light or dark), not its language</extracomment>
        <translation>Système</translation>
    </message>
</context>
<context>
    <name>AppleCalendarManager</name>
    <message>
        <source>Local Calendar</source>
        <extracomment>The local calendar folder, as a calendar provider is named</extracomment>
        <translation>Calendrier local</translation>
    </message>
    <message>
        <source>%1 could not read %2: the folder does not exist.</source>
        <extracomment>The local calendar folder is gone. %1 names the provider (&quot;Local Calendar&quot;), %2 the folder</extracomment>
        <translation>%1 n’a pas pu lire %2 : le dossier n’existe pas.</translation>
    </message>
    <message>
        <source>%1 could not read %2: it is not a folder.</source>
        <extracomment>A file stands where the local calendar folder should be. %1 names the provider, %2 the folder</extracomment>
        <translation>%1 n’a pas pu lire %2 : ce n’est pas un dossier.</translation>
    </message>
    <message>
        <source>%1 could not read %2: %3.</source>
        <extracomment>The local calendar folder cannot be listed. %1 names the provider, %2 the folder, %3 the system&apos;s reason</extracomment>
        <translation>%1 n’a pas pu lire %2 : %3.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) larger than %1</source>
        <extracomment>Part of what a read of the local calendar folder left out. %1 is a size such as &quot;64 MiB&quot;</extracomment>
        <translation>
            <numerusform>%n fichier de plus de %1</numerusform>
            <numerusform>%n fichiers de plus de %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the rest of %n file(s) that need more work than one read allows</source>
        <extracomment>Part of what a read of the local calendar folder left out</extracomment>
        <translation>
            <numerusform>le reste de %n fichier qui demande plus de travail qu’une lecture n’en permet</numerusform>
            <numerusform>le reste de %n fichiers qui demandent plus de travail qu’une lecture n’en permet</numerusform>
        </translation>
    </message>
    <message>
        <source>the to-dos due latest, past the most one calendar lists</source>
        <extracomment>Part of what a read of the local to-dos left out: the soonest due are kept</extracomment>
        <translation>les éléments à faire les plus tardifs, au-delà du maximum qu’affiche un calendrier</translation>
    </message>
    <message>
        <source>the events past the most one calendar lists</source>
        <extracomment>Part of what a read of the local calendar folder left out</extracomment>
        <translation>les événements au-delà du maximum qu’affiche un calendrier</translation>
    </message>
    <message numerus="yes">
        <source>the due times in %n time zone(s) it cannot use (%1)</source>
        <extracomment>Part of what a read of the local to-dos left out. %1 names the time zones</extracomment>
        <translation>
            <numerusform>les échéances dans %n fuseau horaire qu’il ne peut pas utiliser (%1)</numerusform>
            <numerusform>les échéances dans %n fuseaux horaires qu’il ne peut pas utiliser (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the events in %n time zone(s) it cannot use (%1)</source>
        <extracomment>Part of what a read of the local calendar folder left out. %1 names the time zones</extracomment>
        <translation>
            <numerusform>les événements dans %n fuseau horaire qu’il ne peut pas utiliser (%1)</numerusform>
            <numerusform>les événements dans %n fuseaux horaires qu’il ne peut pas utiliser (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n to-do(s) it could not read</source>
        <extracomment>Part of what a read of the local to-dos left out</extracomment>
        <translation>
            <numerusform>%n élément à faire qu’il n’a pas pu lire</numerusform>
            <numerusform>%n éléments à faire qu’il n’a pas pu lire</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n event(s) it could not read</source>
        <extracomment>Part of what a read of the local calendar folder left out</extracomment>
        <translation>
            <numerusform>%n événement qu’il n’a pas pu lire</numerusform>
            <numerusform>%n événements qu’il n’a pas pu lire</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 left out part of “%2”: %3.</source>
        <extracomment>What a read left out of one calendar. %1 names the provider (&quot;Local Calendar&quot;), %2 the calendar, %3 lists what was left out</extracomment>
        <translation>%1 a laissé de côté une partie de « %2 » : %3.</translation>
    </message>
    <message>
        <source>a link is not followed</source>
        <extracomment>Why a file of the local calendar folder was not read</extracomment>
        <translation>un lien n’est pas suivi</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <extracomment>Why a file of the local calendar folder was not read: a pipe or device stands there</extracomment>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) it could not read (%1)</source>
        <extracomment>Part of what a read of the local calendar folder left out: files that could not be opened or read. %1 gives the system&apos;s reasons, such as &quot;Permission denied&quot;</extracomment>
        <translation>
            <numerusform>%n fichier qu’il n’a pas pu lire (%1)</numerusform>
            <numerusform>%n fichiers qu’il n’a pas pu lire (%1)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <extracomment>Joins the last two parts of a list, such as &quot;a and b&quot;; %1 and %2 are the parts</extracomment>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>Joins a part to the rest of a list, such as &quot;a, b and c&quot;; %1 is the part, %2 the rest</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 is still reading %2.</source>
        <extracomment>Said while a read of the local calendar folder takes a while and these calendars have nothing of the day to show yet. %1 names the provider (&quot;Local Calendar&quot;), %2 the calendars</extracomment>
        <translation>%1 est encore en train de lire %2.</translation>
    </message>
</context>
<context>
    <name>AsanaCardView</name>
    <message>
        <source>Connect Asana</source>
        <extracomment>Title of the Asana card&apos;s connect box; Asana is a product name</extracomment>
        <translation>Connecter Asana</translation>
    </message>
    <message>
        <source>Generate a Personal Access Token at %1 → Profile Settings → Apps → Personal access tokens.</source>
        <extracomment>Where to make a token. %1 is Asana&apos;s web address; the arrows lead through Asana&apos;s own menus.</extracomment>
        <translation>Générez un jeton d&apos;accès personnel sur %1 → Profile Settings → Apps → Personal access tokens.</translation>
    </message>
    <message>
        <source>Personal Access Token</source>
        <extracomment>Caption of the Asana token field; Asana&apos;s own term</extracomment>
        <translation>Jeton d&apos;accès personnel</translation>
    </message>
    <message>
        <source>Connect with a Personal Access Token</source>
        <extracomment>How-to step of the Asana card</extracomment>
        <translation>Connectez-vous avec un jeton d&apos;accès personnel</translation>
    </message>
    <message>
        <source>Browse tasks assigned to you in Asana</source>
        <extracomment>How-to step of the Asana card</extracomment>
        <translation>Parcourez les tâches qui vous sont assignées dans Asana</translation>
    </message>
    <message>
        <source>Click + to add any task to your Quorent board</source>
        <extracomment>How-to step of the Asana card; + is the add button of a task row</extracomment>
        <translation>Cliquez sur + pour ajouter une tâche à votre tableau Quorent</translation>
    </message>
    <message>
        <source>Switch between workspaces if you have multiple</source>
        <extracomment>How-to step of the Asana card</extracomment>
        <translation>Passez d&apos;un espace de travail à l&apos;autre si vous en avez plusieurs</translation>
    </message>
    <message>
        <source>Workspace</source>
        <extracomment>Label of the Asana workspace picker</extracomment>
        <translation>Espace de travail</translation>
    </message>
    <message>
        <source>My Open Tasks</source>
        <extracomment>Heading of the Asana card&apos;s task list</extracomment>
        <translation>Mes tâches ouvertes</translation>
    </message>
    <message>
        <source>Refresh tasks</source>
        <extracomment>Tooltip of the Asana card&apos;s refresh button</extracomment>
        <translation>Actualiser les tâches</translation>
    </message>
    <message>
        <source>No open tasks assigned to you.</source>
        <extracomment>The Asana card&apos;s task list when nothing is assigned</extracomment>
        <translation>Aucune tâche ouverte ne vous est assignée.</translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Due date of an Asana task, as Asana writes it (e.g. 2026-12-16)</extracomment>
        <translation>Échéance : %1</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of an Asana task row</extracomment>
        <translation>Ajouter au tableau des tâches</translation>
    </message>
</context>
<context>
    <name>AsanaManager</name>
    <message>
        <source>Access denied</source>
        <extracomment>Asana connection error: the token lacks the required permissions</extracomment>
        <translation>Accès refusé</translation>
    </message>
    <message>
        <source>Invalid token — check your Personal Access Token</source>
        <extracomment>Asana connection error: the token was rejected. &quot;Personal Access Token&quot; is Asana&apos;s own term for it.</extracomment>
        <translation>Jeton non valide — vérifiez votre jeton d&apos;accès personnel</translation>
    </message>
    <message>
        <source>Could not connect to Asana (status %1)</source>
        <extracomment>Asana connection error. %1 is the HTTP status code (0 when the server was not reached). Asana is a product name; leave it untranslated.</extracomment>
        <translation>Impossible de se connecter à Asana (statut %1)</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>Asana connection error: the desktop keyring did not take the token</extracomment>
        <translation>Le jeton n&apos;a pas pu être enregistré dans le trousseau : %1</translation>
    </message>
</context>
<context>
    <name>AttachmentsSection</name>
    <message>
        <source>Attachments</source>
        <extracomment>Header of the task editor&apos;s list of attached files</extracomment>
        <translation>Pièces jointes</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Button of the task editor that attaches files to the task</extracomment>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Attach files…</source>
        <extracomment>Empty state of the task editor&apos;s attachments; a click opens the file dialog</extracomment>
        <translation>Joindre des fichiers…</translation>
    </message>
    <message>
        <source>Choose files to attach to this task</source>
        <extracomment>Message above the file picker used to attach files to a task</extracomment>
        <translation>Choisissez les fichiers à joindre à cette tâche</translation>
    </message>
    <message>
        <source>Attach</source>
        <extracomment>Confirm button of the attachment file picker (verb)</extracomment>
        <translation>Joindre</translation>
    </message>
    <message>
        <source>Click to open · %1</source>
        <extracomment>Tooltip of an attached file in the task editor; %1 is the file name</extracomment>
        <translation>Cliquez pour ouvrir · %1</translation>
    </message>
    <message>
        <source>File not found — it may have moved</source>
        <extracomment>Under an attached file that could not be found when opened</extracomment>
        <translation>Fichier introuvable — il a peut-être été déplacé</translation>
    </message>
    <message>
        <source>Remove</source>
        <extracomment>Tooltip of the button that removes an attached file from the task</extracomment>
        <translation>Retirer</translation>
    </message>
</context>
<context>
    <name>AutostartCardView</name>
    <message>
        <source>Autostart On Login</source>
        <extracomment>Title of the start-at-login card in the settings</extracomment>
        <translation>Lancer à la connexion</translation>
    </message>
    <message>
        <source>Start Quorent at login</source>
        <extracomment>Switch on the start-at-login card</extracomment>
        <translation>Lancer Quorent à l’ouverture de session</translation>
    </message>
    <message>
        <source>Start at login could not be changed: %1</source>
        <extracomment>Shown under the start-at-login switch when the change failed. Placeholder: the reason</extracomment>
        <translation>Le lancement à l’ouverture de session n’a pas pu être modifié : %1</translation>
    </message>
    <message>
        <source>Enable Quorent to automatically start when you log in to this computer.</source>
        <extracomment>Explanation on the start-at-login card</extracomment>
        <translation>Permettre à Quorent de démarrer automatiquement à l’ouverture de session sur cet ordinateur.</translation>
    </message>
</context>
<context>
    <name>BlockEndAlert</name>
    <message>
        <source>Pick a time…</source>
        <extracomment>Reschedule chip on the block-end alert: open a time picker</extracomment>
        <translation>Choisir une heure…</translation>
    </message>
    <message>
        <source>Exactly on time · %1</source>
        <extracomment>Timer summary when the task took exactly as long as planned. 1: the time spent as a short duration, such as 1h 30m.</extracomment>
        <translation>Pile à l’heure · %1</translation>
    </message>
    <message>
        <source>+%1 over planned · %2 total</source>
        <extracomment>Timer summary when the task overran. 1: how much longer than planned, 2: total time spent.</extracomment>
        <translation>+%1 de plus que prévu · %2 au total</translation>
    </message>
    <message>
        <source>%1 under planned · %2 total</source>
        <extracomment>Timer summary when the task finished early. 1: how much time was saved, 2: total time spent.</extracomment>
        <translation>%1 de moins que prévu · %2 au total</translation>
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
        <translation>+1 h</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <comment>reschedule</comment>
        <extracomment>Reschedule chip on the block-end alert: move the block to tomorrow</extracomment>
        <translation>Demain</translation>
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
        <translation>+1 h</translation>
    </message>
</context>
<context>
    <name>BlockEndAlertContent</name>
    <message>
        <source>Timer Complete!</source>
        <extracomment>Header of the block-end alert for a timer block; shown in upper case</extracomment>
        <translation>Minuteur terminé !</translation>
    </message>
    <message>
        <source>Block Complete!</source>
        <extracomment>Header of the block-end alert for an ordinary block; shown in upper case</extracomment>
        <translation>Bloc terminé !</translation>
    </message>
    <message>
        <source>Need more time?</source>
        <extracomment>Caption above the snooze chips of the block-end alert</extracomment>
        <translation>Besoin de plus de temps ?</translation>
    </message>
    <message>
        <source>Up next</source>
        <extracomment>Caption before the next block on the block-end alert</extracomment>
        <translation>À suivre</translation>
    </message>
    <message>
        <source>Reschedule</source>
        <extracomment>Caption above the reschedule chips of the block-end alert</extracomment>
        <translation>Reprogrammer</translation>
    </message>
    <message>
        <source>Complete</source>
        <extracomment>Button on the block-end alert that marks the block done</extracomment>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Start Next</source>
        <extracomment>Button on the block-end alert beside Dismiss; closes the alert</extracomment>
        <translation>Lancer le suivant</translation>
    </message>
    <message>
        <source>Dismiss (%1s)</source>
        <extracomment>Dismiss button of the block-end alert. 1: seconds until the alert closes by itself</extracomment>
        <translation>Fermer (%1 s)</translation>
    </message>
</context>
<context>
    <name>BlockEndNotificationWindow</name>
    <message>
        <source>Block ended</source>
        <extracomment>Window title of the popup shown when a block ends (read by assistive tools and window lists)</extracomment>
        <translation>Bloc terminé</translation>
    </message>
</context>
<context>
    <name>BulkActionBar</name>
    <message>
        <source>Complete</source>
        <extracomment>Edit-mode bar: completes every selected block</extracomment>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Edit-mode bar: deletes every selected block</extracomment>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Done</source>
        <extracomment>Edit-mode bar: leaves edit mode</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Delay by:</source>
        <extracomment>Edit-mode bar: label before the chips that move the selected blocks later</extracomment>
        <translation>Décaler de :</translation>
    </message>
    <message>
        <source>Select All</source>
        <extracomment>Edit-mode bar: selects every block the pane shows</extracomment>
        <translation>Tout sélectionner</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <extracomment>Edit-mode bar: how many blocks are selected</extracomment>
        <translation>
            <numerusform>%n sélectionné</numerusform>
            <numerusform>%n sélectionnés</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ButtonHintsCardView</name>
    <message>
        <source>Button Hints</source>
        <extracomment>Title of the button hints card in the settings</extracomment>
        <translation>Astuces des boutons</translation>
    </message>
    <message>
        <source>Show Button Hints</source>
        <extracomment>Switch: hint bubbles beside the drawer&apos;s buttons</extracomment>
        <translation>Afficher les astuces des boutons</translation>
    </message>
    <message>
        <source>Show Calendar Event Hints</source>
        <extracomment>Switch: hints on calendar events</extracomment>
        <translation>Afficher les astuces des événements</translation>
    </message>
    <message>
        <source>Control contextual hints for Quorent&apos;s buttons and calendar events. These hints help you learn what each feature does.</source>
        <extracomment>Explanation on the button hints card</extracomment>
        <translation>Gérez les astuces contextuelles des boutons et des événements de calendrier de Quorent. Elles vous aident à comprendre à quoi sert chaque fonction.</translation>
    </message>
</context>
<context>
    <name>CLIConfigSection</name>
    <message>
        <source>%1 found</source>
        <extracomment>CLI status: the tool&apos;s executable was located. Placeholder is the tool name, e.g. &quot;Claude Code&quot;.</extracomment>
        <translation>%1 trouvé</translation>
    </message>
    <message>
        <source>%1 not found</source>
        <extracomment>CLI status: the tool&apos;s executable could not be located. Placeholder is the tool name, e.g. &quot;Claude Code&quot;.</extracomment>
        <translation>%1 introuvable</translation>
    </message>
    <message>
        <source>Re-detect</source>
        <extracomment>Tooltip: search again for a command-line tool</extracomment>
        <translation>Détecter à nouveau</translation>
    </message>
    <message>
        <source>Set path manually</source>
        <extracomment>Heading over the field where a tool&apos;s path is typed</extracomment>
        <translation>Définir le chemin manuellement</translation>
    </message>
    <message>
        <source>e.g. /usr/local/bin/%1</source>
        <extracomment>Placeholder of a tool&apos;s path field; the argument is the tool&apos;s name in lower case</extracomment>
        <translation>p. ex. /usr/local/bin/%1</translation>
    </message>
    <message>
        <source>Apply</source>
        <extracomment>Button: use the typed path of a tool</extracomment>
        <translation>Appliquer</translation>
    </message>
</context>
<context>
    <name>CalendarConsent</name>
    <message>
        <source>Calendar Access</source>
        <extracomment>Title of the question before the app first reads the local calendars</extracomment>
        <translation>Accès au calendrier</translation>
    </message>
    <message>
        <source>Allow Quorent to read the events of the calendars in %1?</source>
        <extracomment>Question before the app first reads the local calendars; %1 is a folder</extracomment>
        <translation>Autoriser Quorent à lire les événements des calendriers dans %1 ?</translation>
    </message>
    <message>
        <source>Reminders Access</source>
        <extracomment>Title of the question before the app first reads the local to-dos</extracomment>
        <translation>Accès aux rappels</translation>
    </message>
    <message>
        <source>Allow Quorent to read the open to-dos of the calendars in %1?</source>
        <extracomment>Question before the app first reads the local to-dos; %1 is a folder</extracomment>
        <translation>Autoriser Quorent à lire les éléments à faire ouverts des calendriers dans %1 ?</translation>
    </message>
    <message>
        <source>Quorent only reads these files. You can change the folder in the settings.</source>
        <extracomment>Informative text of the calendar access question</extracomment>
        <translation>Quorent lit seulement ces fichiers. Vous pouvez changer le dossier dans les paramètres.</translation>
    </message>
    <message>
        <source>Allow</source>
        <extracomment>Button that gives the app access to the local calendars</extracomment>
        <translation>Autoriser</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <extracomment>Button that refuses the app access to the local calendars</extracomment>
        <translation>Refuser</translation>
    </message>
</context>
<context>
    <name>CalendarEventTaskRow</name>
    <message>
        <source>(No title)</source>
        <extracomment>Title of a calendar event that has none</extracomment>
        <translation>(Sans titre)</translation>
    </message>
    <message>
        <source>Unknown Calendar</source>
        <extracomment>Details card of a calendar event whose calendar has no name</extracomment>
        <translation>Calendrier inconnu</translation>
    </message>
    <message>
        <source>Unknown</source>
        <extracomment>Details card of a calendar event: no connected account is known to have sent it</extracomment>
        <translation>Inconnu</translation>
    </message>
</context>
<context>
    <name>CalendarRefresh</name>
    <message>
        <source>Refreshing calendars…</source>
        <extracomment>Status of the calendar refresh while the providers are asked</extracomment>
        <translation>Actualisation des calendriers…</translation>
    </message>
    <message>
        <source>Calendars refreshed</source>
        <extracomment>Status of the calendar refresh once every provider answered</extracomment>
        <translation>Calendriers actualisés</translation>
    </message>
    <message>
        <source>Calendar refresh failed: %1</source>
        <extracomment>Status of a calendar refresh that failed; %1 is the provider&apos;s message</extracomment>
        <translation>Échec de l&apos;actualisation des calendriers : %1</translation>
    </message>
    <message>
        <source>Calendar refresh failed for %1.</source>
        <extracomment>Status of a calendar refresh in which several providers failed; %1 lists their names</extracomment>
        <translation>Échec de l’actualisation des calendriers pour %1.</translation>
    </message>
</context>
<context>
    <name>CalendarService</name>
    <message>
        <source>%1 could not be reached. Check the connection and try again.</source>
        <translation>Impossible de joindre %1. Vérifiez la connexion et réessayez.</translation>
    </message>
    <message>
        <source>%1 did not answer in time. Try again later.</source>
        <translation>%1 n&apos;a pas répondu à temps. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>The connection to %1 broke off. Try again.</source>
        <translation>La connexion à %1 a été interrompue. Réessayez.</translation>
    </message>
    <message>
        <source>%1 no longer accepts the sign-in. Connect the account again.</source>
        <translation>%1 n&apos;accepte plus la connexion. Reconnectez le compte.</translation>
    </message>
    <message>
        <source>%1 refused access to the calendar.</source>
        <translation>%1 a refusé l&apos;accès au calendrier.</translation>
    </message>
    <message>
        <source>%1 could not find the calendar.</source>
        <translation>%1 n&apos;a pas trouvé le calendrier.</translation>
    </message>
    <message numerus="yes">
        <source>%1 is busy. Try again in %n second(s).</source>
        <translation>
            <numerusform>%1 est occupé. Réessayez dans %n seconde.</numerusform>
            <numerusform>%1 est occupé. Réessayez dans %n secondes.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is busy. Try again later.</source>
        <translation>%1 est occupé. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>%1 answered with error %2. Try again later.</source>
        <translation>%1 a répondu avec l&apos;erreur %2. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>%1 sent an answer that could not be read.</source>
        <translation>%1 a envoyé une réponse illisible.</translation>
    </message>
    <message>
        <source>%1 sent us to another address.</source>
        <translation>%1 nous a renvoyés vers une autre adresse.</translation>
    </message>
    <message>
        <source>%1 sent an answer too large to read.</source>
        <translation>%1 a envoyé une réponse trop volumineuse pour être lue.</translation>
    </message>
    <message numerus="yes">
        <source>%1 is busy. Trying again in %n second(s).</source>
        <extracomment>A calendar service asked to wait; the request is sent again by itself. %1 is the service&apos;s name.</extracomment>
        <translation>
            <numerusform>%1 est occupé. Nouvel essai dans %n seconde.</numerusform>
            <numerusform>%1 est occupé. Nouvel essai dans %n secondes.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CalendarSyncView</name>
    <message>
        <source>Choose the Calendar Folder</source>
        <extracomment>Title of the dialog that picks the folder of .ics calendars</extracomment>
        <translation>Choisir le dossier des calendriers</translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>Returns from the calendar sync page</extracomment>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Calendar Sync</source>
        <extracomment>Title of the calendar sync page</extracomment>
        <translation>Synchro des calendriers</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Closes the calendar sync page</extracomment>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Not connected</source>
        <extracomment>Status of a calendar provider without an account</extracomment>
        <translation>Non connecté</translation>
    </message>
    <message>
        <source>Connect</source>
        <extracomment>Button of a calendar provider without an account</extracomment>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>Reconnect required — calendar access missing</source>
        <extracomment>Status of Google Calendar when its grant no longer covers the calendar</extracomment>
        <translation>Reconnexion requise — accès aux calendriers manquant</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <extracomment>Button of Google Calendar when a new sign-in is needed</extracomment>
        <translation>Reconnecter</translation>
    </message>
    <message>
        <source>Manage</source>
        <extracomment>Button that opens a calendar provider&apos;s accounts sheet</extracomment>
        <translation>Gérer</translation>
    </message>
    <message>
        <source>(no name)</source>
        <extracomment>A Google calendar without a name</extracomment>
        <translation>(sans nom)</translation>
    </message>
    <message>
        <source>Local Calendar</source>
        <extracomment>Card of the local calendar folder (.ics files) on the calendar sync page</extracomment>
        <translation>Calendrier local</translation>
    </message>
    <message numerus="yes">
        <source>%n calendar(s) available</source>
        <extracomment>Status of the local calendar folder</extracomment>
        <translation>
            <numerusform>%n calendrier disponible</numerusform>
            <numerusform>%n calendriers disponibles</numerusform>
        </translation>
    </message>
    <message>
        <source>Refresh</source>
        <extracomment>Reads a local calendar source again</extracomment>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <extracomment>Opens a folder chooser for the local calendar folder</extracomment>
        <translation>Choisir un dossier…</translation>
    </message>
    <message>
        <source>Local To-dos</source>
        <extracomment>Card of the open to-dos of the local calendar folder</extracomment>
        <translation>À faire locaux</translation>
    </message>
    <message numerus="yes">
        <source>%n incomplete reminder(s)</source>
        <extracomment>Status of the local to-dos</extracomment>
        <translation>
            <numerusform>%n rappel non terminé</numerusform>
            <numerusform>%n rappels non terminés</numerusform>
        </translation>
    </message>
    <message>
        <source>(untitled)</source>
        <extracomment>A to-do without a title</extracomment>
        <translation>(sans titre)</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Schedules a to-do as a task</extracomment>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Microsoft 365 / Outlook</source>
        <extracomment>Status of the Outlook card without an account</extracomment>
        <translation>Microsoft 365 / Outlook</translation>
    </message>
    <message>
        <source>Connected</source>
        <extracomment>Status of Calendly when connected without a known name or e-mail</extracomment>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Disconnects Calendly</extracomment>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <source>Scheduled meetings from Calendly</source>
        <extracomment>Status of Calendly when not connected</extracomment>
        <translation>Réunions planifiées depuis Calendly</translation>
    </message>
    <message>
        <source>1. Go to Calendly → Integrations → API &amp; Webhooks → Personal Access Tokens</source>
        <extracomment>First step of connecting Calendly</extracomment>
        <translation>1. Allez dans Calendly → Integrations → API &amp; Webhooks → Personal Access Tokens</translation>
    </message>
    <message>
        <source>2. Create a token — when prompted for scopes, select &quot;Default&quot; (or check all read scopes). Copy it, then:</source>
        <extracomment>Second step of connecting Calendly</extracomment>
        <translation>2. Créez un jeton — quand les scopes sont demandés, choisissez « Default » (ou cochez tous les scopes de lecture). Copiez-le, puis :</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>Paste button of the Calendly form while the token is being checked</extracomment>
        <translation>Connexion…</translation>
    </message>
    <message>
        <source>Paste Token</source>
        <translation>Coller le jeton</translation>
    </message>
    <message>
        <source>Meeting</source>
        <extracomment>A Calendly meeting without a title</extracomment>
        <translation>Réunion</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <extracomment>Start and end time of a Calendly meeting</extracomment>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>Folder unavailable</source>
        <extracomment>Status of the local calendar folder when it could not be read</extracomment>
        <translation>Dossier indisponible</translation>
    </message>
    <message>
        <source>Request failed</source>
        <extracomment>Status of Calendly when its last request failed and no name or e-mail is known; why shows below</extracomment>
        <translation>Échec de la requête</translation>
    </message>
    <message>
        <source>%1 (unavailable)</source>
        <extracomment>A chosen local calendar whose folder is missing (an unmounted drive, say). %1 is its name</extracomment>
        <translation>%1 (indisponible)</translation>
    </message>
</context>
<context>
    <name>CalendlyManager</name>
    <message>
        <source>Could not connect to Calendly. Check your token.</source>
        <translation>Impossible de se connecter à Calendly. Vérifiez votre jeton.</translation>
    </message>
    <message>
        <source>Token is missing required scopes. Regenerate your token at Calendly → Integrations → API &amp; Webhooks and make sure to select the &quot;Default&quot; scope (or all read scopes).</source>
        <translation>Il manque au jeton des autorisations (scopes) requises. Générez un nouveau jeton dans Calendly → Integrations → API &amp; Webhooks en sélectionnant le scope « Default » (ou tous les scopes de lecture).</translation>
    </message>
    <message>
        <source>The token could not be kept in the keyring: %1</source>
        <translation>Le jeton n&apos;a pas pu être conservé dans le trousseau : %1</translation>
    </message>
</context>
<context>
    <name>CardHeader</name>
    <message>
        <source>Back</source>
        <extracomment>Accessible name of the back button of a settings card</extracomment>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the close button of a settings card</extracomment>
        <translation>Fermer</translation>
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
        <translation>1 h</translation>
    </message>
    <message>
        <source>1.5h</source>
        <extracomment>Duration option, 1½ hours</extracomment>
        <translation>1,5 h</translation>
    </message>
    <message>
        <source>2h</source>
        <extracomment>Duration option, 2 hours</extracomment>
        <translation>2 h</translation>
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
        <translation>Aucun canal surveillé.</translation>
    </message>
    <message numerus="yes">
        <source>%n channels selected.</source>
        <extracomment>Summary of the channel picker; %n is the number of chosen channels</extracomment>
        <translation>
            <numerusform>%n canal sélectionné.</numerusform>
            <numerusform>%n canaux sélectionnés.</numerusform>
        </translation>
    </message>
    <message>
        <source>Monitor Channels</source>
        <extracomment>Heading of a chat card&apos;s channel picker</extracomment>
        <translation>Canaux à surveiller</translation>
    </message>
    <message>
        <source>Refresh channel list</source>
        <extracomment>Tooltip of the channel picker&apos;s reload button</extracomment>
        <translation>Actualiser la liste des canaux</translation>
    </message>
    <message>
        <source>Search channels</source>
        <extracomment>Placeholder of the channel picker&apos;s search field</extracomment>
        <translation>Rechercher des canaux</translation>
    </message>
    <message>
        <source>Clear search</source>
        <extracomment>Button that empties the channel search</extracomment>
        <translation>Effacer la recherche</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Tout désélectionner</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>No channels match &quot;%1&quot;.</source>
        <extracomment>The channel search found nothing; %1 is the search text as typed</extracomment>
        <translation>Aucun canal ne correspond à « %1 ».</translation>
    </message>
    <message>
        <source>Commands</source>
        <extracomment>Heading of a chat card&apos;s command reference</extracomment>
        <translation>Commandes</translation>
    </message>
    <message>
        <source>All commands</source>
        <extracomment>Row that opens the full command reference</extracomment>
        <translation>Toutes les commandes</translation>
    </message>
    <message>
        <source>Create task</source>
        <extracomment>Command group of the chat cards</extracomment>
        <translation>Créer une tâche</translation>
    </message>
    <message>
        <source>Query tasks</source>
        <extracomment>Command group of the chat cards</extracomment>
        <translation>Consulter les tâches</translation>
    </message>
    <message>
        <source>Default Task Duration</source>
        <extracomment>Heading of the chat cards&apos; task length choice</extracomment>
        <translation>Durée des tâches par défaut</translation>
    </message>
    <message>
        <source>Poll Interval</source>
        <extracomment>Heading of the chat cards&apos; poll interval choice</extracomment>
        <translation>Intervalle d&apos;interrogation</translation>
    </message>
    <message>
        <source>React with Confirmation</source>
        <extracomment>Title of the chat cards&apos; reaction switch</extracomment>
        <translation>Confirmer par une réaction</translation>
    </message>
    <message>
        <source>👍 when task is created · ✅ when task is completed</source>
        <extracomment>Subtitle of the chat cards&apos; reaction switch; the emoji are the reactions posted</extracomment>
        <translation>👍 quand la tâche est créée · ✅ quand elle est terminée</translation>
    </message>
    <message>
        <source>Token expired</source>
        <extracomment>Status of a chat account whose session the service refused</extracomment>
        <translation>Jeton expiré</translation>
    </message>
    <message>
        <source>Open the browser&apos;s developer console (Ctrl+Shift+J in Chrome, Ctrl+Shift+K in Firefox)</source>
        <extracomment>Sign-in instruction of the chat cards; the keys are the browsers&apos; own</extracomment>
        <translation>Ouvrez la console de développement du navigateur (Ctrl+Maj+J dans Chrome, Ctrl+Maj+K dans Firefox)</translation>
    </message>
</context>
<context>
    <name>ChatCommandSection</name>
    <message>
        <source>always on</source>
        <extracomment>Label of a command group that cannot be switched off</extracomment>
        <translation>toujours actif</translation>
    </message>
</context>
<context>
    <name>ChatGPTCardView</name>
    <message>
        <source>Open OpenAI Platform</source>
        <extracomment>Link to the web page where OpenAI API keys are made</extracomment>
        <translation>Ouvrir OpenAI Platform</translation>
    </message>
    <message>
        <source>Install via: npm install -g @openai/codex</source>
        <extracomment>Install hint under the codex tool&apos;s path field</extracomment>
        <translation>Installation : npm install -g @openai/codex</translation>
    </message>
    <message>
        <source>Settings → %1</source>
        <extracomment>The bold part of the ChatGPT card&apos;s note: the settings card where delegation is switched on and the provider chosen. Placeholder is that card&apos;s title.</extracomment>
        <translation>Paramètres → %1</translation>
    </message>
    <message>
        <source>To delegate tasks to ChatGPT, turn on Task Delegation in %1. With Claude set up as well, choose ChatGPT there as the default provider, or from the ✦ button on a task.</source>
        <extracomment>Placeholder is the bold &quot;Settings → AI Delegation&quot;. ✦ is the task&apos;s AI button.</extracomment>
        <translation>Pour déléguer des tâches à ChatGPT, activez la délégation des tâches dans %1. Si Claude est aussi configuré, choisissez-y ChatGPT comme fournisseur par défaut, ou depuis le bouton ✦ d&apos;une tâche.</translation>
    </message>
    <message>
        <source>OpenAI API Model</source>
        <extracomment>Caption of the field that names the model tasks are sent to through the OpenAI API</extracomment>
        <translation>Modèle de l&apos;API OpenAI</translation>
    </message>
    <message>
        <source>Tasks sent through the OpenAI API use this model; Codex CLI uses its own. Leave it empty for the default, %1.</source>
        <extracomment>Under the OpenAI API model field. Placeholder is the default model&apos;s name, e.g. gpt-6-luna</extracomment>
        <translation>Les tâches envoyées via l&apos;API OpenAI utilisent ce modèle ; Codex CLI utilise le sien. Laissez vide pour le modèle par défaut, %1.</translation>
    </message>
</context>
<context>
    <name>ChecklistItemRow</name>
    <message>
        <source>Step</source>
        <extracomment>Placeholder for a checklist sub-step the user left unnamed</extracomment>
        <translation>Étape</translation>
    </message>
    <message>
        <source>Delete step</source>
        <extracomment>Tooltip of the button that deletes a checklist step</extracomment>
        <translation>Supprimer l’étape</translation>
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
            <numerusform>Sous-étapes terminées : %1 sur %n</numerusform>
            <numerusform>Sous-étapes terminées : %1 sur %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ChecklistView</name>
    <message>
        <source>No steps yet</source>
        <extracomment>Shown in the compact checklist of a task that has no steps</extracomment>
        <translation>Aucune étape pour l’instant</translation>
    </message>
    <message>
        <source>Checklist</source>
        <extracomment>Header of the checklist views</extracomment>
        <translation>Liste de contrôle</translation>
    </message>
    <message>
        <source>Edit all</source>
        <extracomment>Button of the compact checklist that opens the full checklist editor</extracomment>
        <translation>Tout modifier</translation>
    </message>
    <message>
        <source>Open the full editor to rename, reorder or delete steps</source>
        <extracomment>Tooltip of the compact checklist&apos;s &quot;Edit all&quot; button</extracomment>
        <translation>Ouvrez l’éditeur complet pour renommer, réordonner ou supprimer des étapes</translation>
    </message>
    <message>
        <source>Add step…</source>
        <extracomment>Placeholder of the field that adds a checklist step</extracomment>
        <translation>Ajouter une étape…</translation>
    </message>
</context>
<context>
    <name>CkContainer</name>
    <message>
        <source>No sync folder is chosen.</source>
        <extracomment>The reason shown when no sync folder or server is chosen.</extracomment>
        <translation>Aucun dossier de synchronisation n’est choisi.</translation>
    </message>
</context>
<context>
    <name>CkError</name>
    <message>
        <source>The sync service reported error %1.</source>
        <extracomment>Shown after &quot;Sync error: &quot; when the sync service gave no text of its own. %1 is the error&apos;s number.</extracomment>
        <translation>Le service de synchronisation a signalé l’erreur %1.</translation>
    </message>
</context>
<context>
    <name>CkFolderBackend</name>
    <message>
        <source>The sync folder cannot be reached.</source>
        <extracomment>A sync error: the folder chosen for sync is missing or cannot be reached (e.g. a network share is down).</extracomment>
        <translation>Le dossier de synchronisation est inaccessible.</translation>
    </message>
    <message>
        <source>The sync folder cannot be written to.</source>
        <extracomment>A sync error: the folder chosen for sync cannot be written to.</extracomment>
        <translation>Impossible d’écrire dans le dossier de synchronisation.</translation>
    </message>
    <message>
        <source>A file in the sync folder cannot be read or written.</source>
        <extracomment>A sync error: reading or writing a file in the sync folder failed.</extracomment>
        <translation>Un fichier du dossier de synchronisation ne peut être ni lu ni écrit.</translation>
    </message>
    <message>
        <source>The sync folder&apos;s disk is full.</source>
        <extracomment>A sync error: the disk that holds the sync folder is full.</extracomment>
        <translation>Le disque du dossier de synchronisation est plein.</translation>
    </message>
    <message>
        <source>The app&apos;s data in the sync folder was removed.</source>
        <extracomment>A sync error: the app&apos;s folder inside the sync folder was removed (it is made again).</extracomment>
        <translation>Les données de l’app dans le dossier de synchronisation ont été supprimées.</translation>
    </message>
    <message>
        <source>Another computer is writing to the sync folder.</source>
        <extracomment>A sync error: another computer is writing to the sync folder (it is tried again later).</extracomment>
        <translation>Un autre ordinateur écrit dans le dossier de synchronisation.</translation>
    </message>
    <message>
        <source>An item&apos;s name cannot be used in the sync folder.</source>
        <extracomment>A sync error: an item&apos;s name cannot be used as a file name in the sync folder.</extracomment>
        <translation>Le nom d’un élément ne peut pas être utilisé dans le dossier de synchronisation.</translation>
    </message>
    <message>
        <source>An attached file cannot be read.</source>
        <extracomment>A sync error: a file attached to a task cannot be read for upload.</extracomment>
        <translation>Un fichier joint ne peut pas être lu.</translation>
    </message>
    <message>
        <source>The item was changed on another computer.</source>
        <extracomment>A sync error: the item was changed on another computer first.</extracomment>
        <translation>L’élément a été modifié sur un autre ordinateur.</translation>
    </message>
    <message>
        <source>The item was deleted on another computer.</source>
        <extracomment>A sync error: the item was deleted from the sync folder by another computer.</extracomment>
        <translation>L’élément a été supprimé sur un autre ordinateur.</translation>
    </message>
    <message>
        <source>The sync folder&apos;s account file cannot be read.</source>
        <extracomment>A sync error: the sync folder&apos;s account file is damaged or of an unknown kind.</extracomment>
        <translation>Le fichier de compte du dossier de synchronisation ne peut pas être lu.</translation>
    </message>
</context>
<context>
    <name>CkWebDavBackend</name>
    <message>
        <source>The server refused the user name or password.</source>
        <extracomment>A sync error: the WebDAV server refused the user name or the app password.</extracomment>
        <translation>Le serveur a refusé le nom d&apos;utilisateur ou le mot de passe.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not WebDAV. Check the server address.</source>
        <extracomment>A sync error: the server answered with something else than WebDAV (a web page, nothing at all).</extracomment>
        <translation>La réponse du serveur n&apos;est pas du WebDAV. Vérifiez l&apos;adresse du serveur.</translation>
    </message>
    <message>
        <source>The server gives no ETags, which sync needs.</source>
        <extracomment>A sync error: the WebDAV server does not give the version tags (ETags) that sync relies on.</extracomment>
        <translation>Le serveur ne fournit pas d&apos;ETag, nécessaires à la synchronisation.</translation>
    </message>
    <message>
        <source>The server&apos;s storage is full.</source>
        <extracomment>A sync error: the WebDAV server has no room left for the user&apos;s data.</extracomment>
        <translation>Le stockage du serveur est plein.</translation>
    </message>
    <message>
        <source>The server is unavailable.</source>
        <extracomment>A sync error: the WebDAV server answered with an error of its own (it is tried again later).</extracomment>
        <translation>Le serveur est indisponible.</translation>
    </message>
    <message>
        <source>The server is busy.</source>
        <extracomment>A sync error: the WebDAV server asked to slow down (it is tried again later).</extracomment>
        <translation>Le serveur est occupé.</translation>
    </message>
    <message>
        <source>The server cannot be reached.</source>
        <extracomment>A sync error: the WebDAV server cannot be reached (no network, wrong host name, server down).</extracomment>
        <translation>Le serveur est injoignable.</translation>
    </message>
    <message>
        <source>The connection to the server was lost.</source>
        <extracomment>A sync error: the connection to the WebDAV server broke off or timed out.</extracomment>
        <translation>La connexion au serveur a été perdue.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted.</source>
        <extracomment>A sync error: the WebDAV server&apos;s TLS certificate is not trusted.</extracomment>
        <translation>Le certificat du serveur n&apos;est pas fiable.</translation>
    </message>
    <message>
        <source>The server does not let this account use that folder.</source>
        <extracomment>A sync error: the WebDAV server does not let this account read or write the chosen folder.</extracomment>
        <translation>Le serveur n&apos;autorise pas ce compte à utiliser ce dossier.</translation>
    </message>
    <message>
        <source>The server sent the request elsewhere. Check the server address.</source>
        <extracomment>A sync error: the WebDAV server sent the request to another address.</extracomment>
        <translation>Le serveur a redirigé la requête ailleurs. Vérifiez l&apos;adresse du serveur.</translation>
    </message>
    <message>
        <source>The server refused the request (HTTP %1).</source>
        <extracomment>A sync error: the WebDAV server refused a request. %1 is the HTTP status number.</extracomment>
        <translation>Le serveur a refusé la requête (HTTP %1).</translation>
    </message>
    <message>
        <source>The app&apos;s data on the server was removed.</source>
        <extracomment>A sync error: the app&apos;s folder on the WebDAV server was removed (it is made again).</extracomment>
        <translation>Les données de l&apos;app sur le serveur ont été supprimées.</translation>
    </message>
    <message>
        <source>The folder of the server address does not exist.</source>
        <extracomment>A sync error: the folder in the WebDAV server address does not exist and cannot be made.</extracomment>
        <translation>Le dossier de l&apos;adresse du serveur n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The item was changed on another computer.</source>
        <extracomment>A sync error: the item was changed on another computer first.</extracomment>
        <translation>L’élément a été modifié sur un autre ordinateur.</translation>
    </message>
    <message>
        <source>The item was deleted on another computer.</source>
        <extracomment>A sync error: the item was deleted on the server by another computer.</extracomment>
        <translation>L’élément a été supprimé sur un autre ordinateur.</translation>
    </message>
    <message>
        <source>The server&apos;s account file cannot be read.</source>
        <extracomment>A sync error: the account file on the WebDAV server is damaged or of an unknown kind.</extracomment>
        <translation>Le fichier de compte sur le serveur est illisible.</translation>
    </message>
    <message>
        <source>An attached file cannot be read.</source>
        <extracomment>A sync error: a file attached to a task cannot be read for upload.</extracomment>
        <translation>Un fichier joint ne peut pas être lu.</translation>
    </message>
    <message>
        <source>An item&apos;s name cannot be used on the server.</source>
        <extracomment>A sync error: an item&apos;s name cannot be used as a file name on the server.</extracomment>
        <translation>Le nom d&apos;un élément ne peut pas être utilisé sur le serveur.</translation>
    </message>
    <message>
        <source>The server said: “%1”</source>
        <extracomment>After &quot;The server refused the user name or password.&quot;: %1 is the server&apos;s own reason.</extracomment>
        <translation>Le serveur a répondu : « %1 »</translation>
    </message>
</context>
<context>
    <name>ClaudeCodeCardView</name>
    <message>
        <source>AI Connectors</source>
        <extracomment>Title of the settings card of the local task API and the AI assistants&apos; connectors</extracomment>
        <translation>Connecteurs IA</translation>
    </message>
    <message>
        <source>Install via: npm install -g @anthropic-ai/claude-code</source>
        <extracomment>Install hint under the claude tool&apos;s path field</extracomment>
        <translation>Installation : npm install -g @anthropic-ai/claude-code</translation>
    </message>
    <message>
        <source>Open Anthropic Console</source>
        <extracomment>Link to the web page where Anthropic API keys are made</extracomment>
        <translation>Ouvrir Anthropic Console</translation>
    </message>
    <message>
        <source>Enable Local API</source>
        <extracomment>Switch of the local task API</extracomment>
        <translation>Activer l&apos;API locale</translation>
    </message>
    <message>
        <source>Lets AI assistants on this computer read and manage your tasks. Nothing leaves your machine.</source>
        <translation>Permet aux assistants IA de cet ordinateur de lire et de gérer vos tâches. Rien ne quitte votre machine.</translation>
    </message>
    <message>
        <source>Local API on port %1</source>
        <translation>API locale sur le port %1</translation>
    </message>
    <message>
        <source>Port</source>
        <extracomment>Label of the local task API&apos;s port field</extracomment>
        <translation>Port</translation>
    </message>
    <message>
        <source>Press ↵ to apply</source>
        <extracomment>Hint beside the port field: Return applies the typed port</extracomment>
        <translation>Appuyez sur ↵ pour appliquer</translation>
    </message>
    <message>
        <source>Connect an assistant</source>
        <extracomment>Heading over the list of AI assistants Quorent can be registered with</extracomment>
        <translation>Connecter un assistant</translation>
    </message>
    <message>
        <source>Restart the assistant after connecting so it picks up the change.</source>
        <translation>Redémarrez l&apos;assistant après la connexion pour qu&apos;il prenne en compte la modification.</translation>
    </message>
    <message>
        <source>Set up by hand</source>
        <extracomment>Heading of the manual set-up of the connector</extracomment>
        <translation>Configuration manuelle</translation>
    </message>
    <message>
        <source>For an assistant not listed above, point it at this MCP server:</source>
        <translation>Pour un assistant absent de la liste ci-dessus, indiquez-lui ce serveur MCP :</translation>
    </message>
    <message>
        <source>ChatGPT is not listed: it only accepts MCP servers reachable over the internet, and Quorent&apos;s runs entirely on this computer.</source>
        <translation>ChatGPT n&apos;est pas dans la liste : il n&apos;accepte que les serveurs MCP accessibles par Internet, et celui de Quorent fonctionne entièrement sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Waiting for the keyring to hand over the API token…</source>
        <extracomment>Status of the local task API while its start waits for the desktop keyring to answer</extracomment>
        <translation>En attente du jeton d’API remis par le trousseau…</translation>
    </message>
</context>
<context>
    <name>ClaudeDelegateManager</name>
    <message>
        <source>Claude Code CLI not found. Set the path in Settings → Claude Code, or switch to API mode.</source>
        <translation>Claude Code CLI introuvable. Indiquez le chemin dans Paramètres → Claude Code ou passez en mode API.</translation>
    </message>
    <message>
        <source>No Anthropic API key set. Go to Settings → Claude Code to add it.</source>
        <translation>Aucune clé API Anthropic enregistrée. Ajoutez-la dans Paramètres → Claude Code.</translation>
    </message>
    <message>
        <source>Codex CLI not found. Set the path in Settings → ChatGPT, or switch to API mode.</source>
        <translation>Codex CLI introuvable. Indiquez le chemin dans Paramètres → ChatGPT ou passez en mode API.</translation>
    </message>
    <message>
        <source>%1 exited with code %2.</source>
        <extracomment>An AI delegation error. 1: the tool&apos;s name (Claude or Codex). 2: the exit code.</extracomment>
        <translation>%1 s&apos;est arrêté avec le code %2.</translation>
    </message>
    <message>
        <source>Could not launch %1: %2</source>
        <extracomment>An AI delegation error. 1: the tool&apos;s name (Claude or Codex). 2: the system&apos;s reason.</extracomment>
        <translation>Impossible de lancer %1 : %2</translation>
    </message>
    <message>
        <source>The %1 address in the settings is not usable.</source>
        <extracomment>An AI delegation error. Placeholder is the vendor name, a product name.</extracomment>
        <translation>L&apos;adresse de %1 indiquée dans les paramètres n&apos;est pas utilisable.</translation>
    </message>
    <message>
        <source>Rate limited — try again shortly.</source>
        <extracomment>AI delegation error: the vendor&apos;s API is throttling us</extracomment>
        <translation>Trop de requêtes — réessayez sous peu.</translation>
    </message>
    <message>
        <source>Invalid %1 API key — check Settings → Claude Code.</source>
        <extracomment>AI delegation error. Placeholder is the vendor name, a product name; Claude Code is a settings card title.</extracomment>
        <translation>Clé API %1 non valide — vérifiez Paramètres → Claude Code.</translation>
    </message>
    <message>
        <source>%1 API error (HTTP %2).</source>
        <extracomment>AI delegation error. 1: the vendor name, a product name. 2: the HTTP status code.</extracomment>
        <translation>Erreur de l&apos;API %1 (HTTP %2).</translation>
    </message>
    <message numerus="yes">
        <source>%1 sent nothing for %n second(s).</source>
        <extracomment>AI delegation error. 1: the vendor name, a product name; %n: seconds.</extracomment>
        <translation>
            <numerusform>%1 n&apos;a rien envoyé pendant %n seconde.</numerusform>
            <numerusform>%1 n&apos;a rien envoyé pendant %n secondes.</numerusform>
        </translation>
    </message>
    <message>
        <source>Empty response from %1. Check your API key.</source>
        <extracomment>AI delegation error. Placeholder is the vendor name, a product name.</extracomment>
        <translation>Réponse vide de %1. Vérifiez votre clé API.</translation>
    </message>
    <message>
        <source>This OpenAI key cannot use the model “%1”. Choose another model in Settings → ChatGPT, then try again.</source>
        <extracomment>AI delegation error. Placeholder is the model&apos;s name (e.g. gpt-6-luna); ChatGPT is a settings card title, where the model is chosen.</extracomment>
        <translation>Cette clé OpenAI ne peut pas utiliser le modèle « %1 ». Choisissez un autre modèle dans Paramètres → ChatGPT, puis réessayez.</translation>
    </message>
    <message>
        <source>%1 reached its length limit before it wrote an answer.</source>
        <extracomment>AI delegation error. Placeholder is the vendor name, a product name.</extracomment>
        <translation>%1 a atteint sa limite de longueur avant d&apos;écrire une réponse.</translation>
    </message>
    <message>
        <source>No OpenAI API key set. Go to Settings → ChatGPT to add it.</source>
        <translation>Aucune clé API OpenAI enregistrée. Ajoutez-la dans Paramètres → ChatGPT.</translation>
    </message>
    <message>
        <source>Invalid %1 API key — check Settings → ChatGPT.</source>
        <translation>Clé API %1 non valide — vérifiez Paramètres → ChatGPT.</translation>
    </message>
</context>
<context>
    <name>ClaudeDelegatePopover</name>
    <message>
        <source>Delegate Task</source>
        <extracomment>Title of the AI-delegate popover</extracomment>
        <translation>Déléguer la tâche</translation>
    </message>
    <message>
        <source>The AI will autonomously work on this task using all available context.</source>
        <translation>L&apos;IA travaillera de manière autonome sur cette tâche avec tout le contexte disponible.</translation>
    </message>
    <message>
        <source>Notes attached</source>
        <extracomment>Badge in the AI-delegate popover: the task&apos;s notes will be sent along</extracomment>
        <translation>Notes jointes</translation>
    </message>
    <message>
        <source>Transcript attached</source>
        <extracomment>Badge in the AI-delegate popover: the task&apos;s transcript will be sent along</extracomment>
        <translation>Transcription jointe</translation>
    </message>
    <message>
        <source>Delegate to ChatGPT</source>
        <extracomment>Button of the AI-delegate popover</extracomment>
        <translation>Déléguer à ChatGPT</translation>
    </message>
    <message>
        <source>Delegate to Claude</source>
        <translation>Déléguer à Claude</translation>
    </message>
    <message>
        <source>Claude is working…</source>
        <translation>Claude travaille…</translation>
    </message>
    <message>
        <source>ChatGPT is working…</source>
        <translation>ChatGPT travaille…</translation>
    </message>
    <message>
        <source>Working…</source>
        <translation>En cours…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button: stop the running AI delegation</extracomment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Analyzing task context and executing…</source>
        <translation>Analyse du contexte de la tâche et exécution…</translation>
    </message>
    <message>
        <source>Needs Your Attention</source>
        <extracomment>Title of the AI-delegate popover when the answer asks the user for something</extracomment>
        <translation>Votre attention est requise</translation>
    </message>
    <message>
        <source>%1 completed what it could but flagged some items that need your input.</source>
        <extracomment>Placeholder is the assistant&apos;s name, &quot;Claude&quot;, &quot;ChatGPT&quot; or &quot;AI&quot;</extracomment>
        <translation>%1 a fait ce qu&apos;il pouvait, mais a signalé des points qui demandent votre intervention.</translation>
    </message>
    <message>
        <source>%1 Finished</source>
        <extracomment>Title of the AI-delegate popover after a run. Placeholder is the assistant&apos;s name</extracomment>
        <translation>%1 a terminé</translation>
    </message>
    <message>
        <source>Re-run</source>
        <extracomment>Button: run the AI delegation of this task again</extracomment>
        <translation>Relancer</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>Button: put the AI&apos;s answer on the clipboard</extracomment>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <extracomment>Button: clear the AI&apos;s result from the task row</extracomment>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Could Not Start</source>
        <extracomment>Title of the AI-delegate popover when the delegation failed</extracomment>
        <translation>Démarrage impossible</translation>
    </message>
    <message>
        <source>Retry</source>
        <extracomment>Button: try the failed AI delegation again</extracomment>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>The answer is cut short: %1 reached its length limit.</source>
        <extracomment>Under an AI answer that the service&apos;s token limit ended. Placeholder is the assistant&apos;s name</extracomment>
        <translation>La réponse est tronquée : %1 a atteint sa limite de longueur.</translation>
    </message>
</context>
<context>
    <name>ClockSettingsCardView</name>
    <message>
        <source>Clock &amp; Schedule</source>
        <extracomment>Title of the clock and schedule card in the settings</extracomment>
        <translation>Horloge et planning</translation>
    </message>
    <message>
        <source>24-Hour Clock</source>
        <extracomment>Clock setting</extracomment>
        <translation>Format 24 heures</translation>
    </message>
    <message>
        <source>Show times like 14:30 instead of 2:30 PM</source>
        <extracomment>Help text of the 24-hour clock setting</extracomment>
        <translation>Afficher les heures comme 14:30 au lieu de 2:30 PM</translation>
    </message>
    <message>
        <source>Day Starts At</source>
        <extracomment>Clock setting: when the logical day begins</extracomment>
        <translation>La journée commence à</translation>
    </message>
    <message>
        <source>Tasks and progress reset at this time each day</source>
        <extracomment>Help text of the day start setting</extracomment>
        <translation>Les tâches et la progression sont réinitialisées à cette heure chaque jour</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>Button that puts the day start back to midnight</extracomment>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Focus Hours</source>
        <extracomment>Clock setting: a window of the day for scheduling</extracomment>
        <translation>Heures de concentration</translation>
    </message>
    <message>
        <source>Limit task scheduling to a specific window</source>
        <extracomment>Help text of the focus hours setting</extracomment>
        <translation>Limiter la planification des tâches à une plage horaire</translation>
    </message>
    <message>
        <source>Start</source>
        <extracomment>Start of the focus hours</extracomment>
        <translation>Début</translation>
    </message>
    <message>
        <source>End</source>
        <extracomment>End of the focus hours</extracomment>
        <translation>Fin</translation>
    </message>
</context>
<context>
    <name>CloudSyncEngine</name>
    <message>
        <source>Sync error: %1</source>
        <extracomment>Sync status: a sync step failed; %1 is the reason.</extracomment>
        <translation>Erreur de synchronisation : %1</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <extracomment>Sync status: a fetch or send is under way.</extracomment>
        <translation>Synchronisation…</translation>
    </message>
    <message>
        <source>Up to date</source>
        <extracomment>Sync status: the last fetch or send finished.</extracomment>
        <translation>À jour</translation>
    </message>
    <message>
        <source>Offline — will sync later</source>
        <extracomment>Sync status: the sync service cannot be reached; changes wait.</extracomment>
        <translation>Hors ligne — synchronisation plus tard</translation>
    </message>
    <message>
        <source>Sync off</source>
        <extracomment>Sync status: cloud sync is switched off in the settings.</extracomment>
        <translation>Synchronisation désactivée</translation>
    </message>
    <message>
        <source>Not signed in to your sync folder or server</source>
        <extracomment>Sync status: no sync account (no sync folder or server chosen).</extracomment>
        <translation>Non connecté à votre dossier ou serveur de synchronisation</translation>
    </message>
    <message>
        <source>Sync storage is full</source>
        <extracomment>The reason shown after &quot;Sync error: &quot; when the sync storage is full.</extracomment>
        <translation>Le stockage de synchronisation est plein</translation>
    </message>
    <message>
        <source>The server refused the sign-in</source>
        <extracomment>Sync status: the sync server refused the user name or password.</extracomment>
        <translation>Le serveur a refusé la connexion</translation>
    </message>
</context>
<context>
    <name>CodeReviewBadge</name>
    <message>
        <source>Draft</source>
        <extracomment>Pull/merge-request status: still a draft</extracomment>
        <translation>Brouillon</translation>
    </message>
    <message>
        <source>Approved</source>
        <extracomment>Pull/merge-request status: approved</extracomment>
        <translation>Approuvée</translation>
    </message>
    <message>
        <source>Needs Review</source>
        <extracomment>Pull/merge-request status: waiting for YOUR review</extracomment>
        <translation>À relire</translation>
    </message>
    <message>
        <source>Changes</source>
        <extracomment>Pull-request status: a reviewer requested changes</extracomment>
        <translation>Modifications</translation>
    </message>
    <message>
        <source>Awaiting</source>
        <extracomment>Pull-request status: your own PR is waiting for someone to review it</extracomment>
        <translation>En attente</translation>
    </message>
    <message>
        <source>Reviewed</source>
        <extracomment>Pull-request status: you have already reviewed it</extracomment>
        <translation>Relue</translation>
    </message>
    <message>
        <source>You Approved</source>
        <extracomment>Merge-request status: you approved it</extracomment>
        <translation>Approuvée par vous</translation>
    </message>
    <message numerus="yes">
        <source>%n left</source>
        <extracomment>Merge-request status: how many more approvals are still required. %n is the count.</extracomment>
        <translation>
            <numerusform>encore %n</numerusform>
            <numerusform>encore %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Approved ✓</source>
        <extracomment>Merge-request status: approved, with a tick. Keep the ✓.</extracomment>
        <translation>Approuvée ✓</translation>
    </message>
</context>
<context>
    <name>CodeReviewCardView</name>
    <message>
        <source>Code Review</source>
        <extracomment>Title of the settings card for GitHub and GitLab</extracomment>
        <translation>Revue de code</translation>
    </message>
    <message>
        <source>Connect GitHub</source>
        <extracomment>Title of the GitHub tab&apos;s connect box; GitHub is a product name
----------
Button that checks the GitHub token and connects</extracomment>
        <translation>Connecter GitHub</translation>
    </message>
    <message>
        <source>Connect GitLab</source>
        <translation>Connecter GitLab</translation>
    </message>
    <message>
        <source>Create a Personal Access Token at %1/settings/tokens with repo scope.</source>
        <extracomment>Where to make a GitHub token. %1 is GitHub&apos;s web host.</extracomment>
        <translation>Créez un jeton d&apos;accès personnel sur %1/settings/tokens avec le scope repo.</translation>
    </message>
    <message>
        <source>Create a Personal Access Token with read_api scope at GitLab → User Settings → Access Tokens.</source>
        <translation>Créez un jeton d&apos;accès personnel avec le scope read_api dans GitLab → User Settings → Access Tokens.</translation>
    </message>
    <message>
        <source>Domain</source>
        <extracomment>Caption of the GitLab site field</extracomment>
        <translation>Domaine</translation>
    </message>
    <message>
        <source>%1 (or your self-hosted domain)</source>
        <extracomment>Placeholder of the GitLab site field. %1 is the public GitLab host.</extracomment>
        <translation>%1 (ou votre domaine auto-hébergé)</translation>
    </message>
    <message>
        <source>Personal Access Token</source>
        <extracomment>Caption of the code review token field; the services&apos; own term</extracomment>
        <translation>Jeton d&apos;accès personnel</translation>
    </message>
    <message>
        <source>Verifying…</source>
        <extracomment>Connect button while the token is being checked</extracomment>
        <translation>Vérification…</translation>
    </message>
    <message>
        <source>Create a token with repo or public_repo scope</source>
        <extracomment>How-to step of the GitHub tab</extracomment>
        <translation>Créez un jeton avec le scope repo ou public_repo</translation>
    </message>
    <message>
        <source>See all your open PRs and review requests</source>
        <extracomment>How-to step of the GitHub tab</extracomment>
        <translation>Voyez toutes vos PR ouvertes et demandes de revue</translation>
    </message>
    <message>
        <source>Click any PR to open it in the browser</source>
        <extracomment>How-to step of the GitHub tab</extracomment>
        <translation>Cliquez sur une PR pour l&apos;ouvrir dans le navigateur</translation>
    </message>
    <message>
        <source>Click + to add a PR as a Quorent task</source>
        <extracomment>How-to step of the GitHub tab; + is the add button of a row</extracomment>
        <translation>Cliquez sur + pour ajouter une PR comme tâche Quorent</translation>
    </message>
    <message>
        <source>Supports %1 and self-hosted instances</source>
        <extracomment>How-to step of the GitLab tab. %1 is the public GitLab host.</extracomment>
        <translation>Prend en charge %1 et les instances auto-hébergées</translation>
    </message>
    <message>
        <source>Create a token with read_api scope</source>
        <extracomment>How-to step of the GitLab tab</extracomment>
        <translation>Créez un jeton avec le scope read_api</translation>
    </message>
    <message>
        <source>See your authored MRs and ones needing your review</source>
        <extracomment>How-to step of the GitLab tab</extracomment>
        <translation>Voyez les MR que vous avez créées et celles qui attendent votre revue</translation>
    </message>
    <message>
        <source>Click any MR to open it, or + to add as a task</source>
        <extracomment>How-to step of the GitLab tab; + is the add button of a row</extracomment>
        <translation>Cliquez sur une MR pour l&apos;ouvrir, ou sur + pour l&apos;ajouter comme tâche</translation>
    </message>
    <message>
        <source>Refresh</source>
        <extracomment>Tooltip of the code review card&apos;s refresh button</extracomment>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>No open PRs assigned to you or awaiting your review.</source>
        <extracomment>The GitHub tab when there is nothing to show</extracomment>
        <translation>Aucune PR ouverte ne vous est assignée ni n&apos;attend votre revue.</translation>
    </message>
    <message>
        <source>No open MRs assigned to you or awaiting your review.</source>
        <translation>Aucune MR ouverte ne vous est assignée ni n&apos;attend votre revue.</translation>
    </message>
    <message>
        <source>Your Pull Requests</source>
        <extracomment>Heading of the user&apos;s own pull or merge requests</extracomment>
        <translation>Vos pull requests</translation>
    </message>
    <message>
        <source>Your Merge Requests</source>
        <translation>Vos merge requests</translation>
    </message>
    <message>
        <source>Review Requested</source>
        <extracomment>Heading of the requests awaiting the user&apos;s review</extracomment>
        <translation>Revue demandée</translation>
    </message>
    <message>
        <source>Open in browser</source>
        <extracomment>Tooltip of a code review row&apos;s open button</extracomment>
        <translation>Ouvrir dans le navigateur</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of a code review row</extracomment>
        <translation>Ajouter au tableau des tâches</translation>
    </message>
</context>
<context>
    <name>ColorSwatch</name>
    <message>
        <source>Colour %1</source>
        <extracomment>Accessible name of a colour choice in the list editor. %1: its position, 1 to 5</extracomment>
        <translation>Couleur %1</translation>
    </message>
</context>
<context>
    <name>CompactStepButton</name>
    <message>
        <source>Untitled step</source>
        <extracomment>Placeholder for a checklist sub-step the user left unnamed</extracomment>
        <translation>Étape sans titre</translation>
    </message>
</context>
<context>
    <name>ConnectorConfig</name>
    <message>
        <source>%1 could not be changed without touching more than the Quorent entry, so it was left as it is.</source>
        <translation>%1 ne pouvait pas être modifié sans toucher à plus que l&apos;entrée de Quorent ; il a donc été laissé tel quel.</translation>
    </message>
    <message>
        <source>%1 does not hold a JSON object, so it was left as it is.</source>
        <translation>%1 ne contient pas d&apos;objet JSON ; il a donc été laissé tel quel.</translation>
    </message>
    <message>
        <source>%1 is not UTF-8 text, so it was left as it is.</source>
        <translation>%1 n&apos;est pas du texte UTF-8 ; il a donc été laissé tel quel.</translation>
    </message>
    <message>
        <source>%1 is not valid TOML (line %2: %3), so it was left as it is.</source>
        <translation>%1 n&apos;est pas du TOML valide (ligne %2 : %3) ; il a donc été laissé tel quel.</translation>
    </message>
    <message>
        <source>%1 holds an &quot;mcpServers&quot; entry that is not an object, so it was left as it is.</source>
        <translation>%1 contient une entrée « mcpServers » qui n&apos;est pas un objet ; il a donc été laissé tel quel.</translation>
    </message>
    <message>
        <source>%1 holds an &quot;mcp_servers&quot; entry that is not a table, so it was left as it is.</source>
        <translation>%1 contient une entrée « mcp_servers » qui n&apos;est pas une table ; il a donc été laissé tel quel.</translation>
    </message>
</context>
<context>
    <name>ConnectorRow</name>
    <message>
        <source>Not installed</source>
        <extracomment>AI connector state: the assistant was not found on this computer</extracomment>
        <translation>Non installé</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Button: remove Quorent from an AI assistant</extracomment>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <source>Connect</source>
        <extracomment>Button: register Quorent with an AI assistant</extracomment>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>Disconnecting…</source>
        <extracomment>Button, greyed while Quorent is being removed from an AI assistant</extracomment>
        <translation>Déconnexion…</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>Button, greyed while Quorent is being registered with an AI assistant</extracomment>
        <translation>Connexion…</translation>
    </message>
</context>
<context>
    <name>CountdownCard</name>
    <message>
        <source>left</source>
        <extracomment>Countdown suffix in the drawer header: the time shown is what is left of the running block.</extracomment>
        <translation>restant</translation>
    </message>
</context>
<context>
    <name>DayListRow</name>
    <message>
        <source>NOW</source>
        <extracomment>Mark on the day list row of the block that is running now</extracomment>
        <translation>MAINTENANT</translation>
    </message>
    <message>
        <source>Notes</source>
        <extracomment>Tooltip of the notes button on a day list row</extracomment>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Mark as not done</source>
        <extracomment>Tooltip of the done toggle of a finished task in the day list</extracomment>
        <translation>Marquer comme non terminé</translation>
    </message>
    <message>
        <source>Mark as done</source>
        <extracomment>Tooltip of the done toggle of an open task in the day list</extracomment>
        <translation>Marquer comme terminé</translation>
    </message>
</context>
<context>
    <name>DayListView</name>
    <message>
        <source>Nothing scheduled</source>
        <extracomment>Day list with no tasks on the selected day</extracomment>
        <translation>Rien de prévu</translation>
    </message>
    <message>
        <source>Unscheduled</source>
        <extracomment>Section header of the day list for tasks without a start time</extracomment>
        <translation>Non planifié</translation>
    </message>
    <message numerus="yes">
        <source>%n blocks</source>
        <extracomment>Day summary: how many blocks are scheduled. Placeholder is the count.</extracomment>
        <translation>
            <numerusform>%n bloc</numerusform>
            <numerusform>%n blocs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n done</source>
        <extracomment>Day summary: how many of the day&apos;s blocks are finished. Placeholder is the count.</extracomment>
        <translation>
            <numerusform>%n terminé</numerusform>
            <numerusform>%n terminés</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DayResetMarker</name>
    <message>
        <source>Day resets · %1</source>
        <extracomment>Marker where the logical day starts; the placeholder is a time of day.</extracomment>
        <translation>Nouvelle journée · %1</translation>
    </message>
</context>
<context>
    <name>DayTimelineSection</name>
    <message>
        <source>No tasks during focus hours</source>
        <extracomment>Shown in the focus-hours block of the day list when nothing is planned then</extracomment>
        <translation>Aucune tâche pendant les heures de concentration</translation>
    </message>
</context>
<context>
    <name>DiscordCardView</name>
    <message>
        <source>Session expired — paste a new token to reconnect.</source>
        <extracomment>Shown while Discord refuses the stored token</extracomment>
        <translation>Session expirée — collez un nouveau jeton pour vous reconnecter.</translation>
    </message>
    <message>
        <source>Get your Discord token</source>
        <extracomment>Sign-in step of the Discord card</extracomment>
        <translation>Obtenez votre jeton Discord</translation>
    </message>
    <message>
        <source>Open Discord in Chrome or Firefox (discord.com/app)</source>
        <extracomment>Discord sign-in instruction; the address is Discord&apos;s web app</extracomment>
        <translation>Ouvrez Discord dans Chrome ou Firefox (discord.com/app)</translation>
    </message>
    <message>
        <source>Run this, then copy the token it prints:</source>
        <extracomment>Discord sign-in instruction</extracomment>
        <translation>Exécutez ceci, puis copiez le jeton affiché :</translation>
    </message>
    <message>
        <source>No console access? Open the Network tab, reload, click any request to discord.com/api and copy its Authorization header instead.</source>
        <extracomment>Discord sign-in hint; Network and Authorization are the browsers&apos; own words</extracomment>
        <translation>Pas d&apos;accès à la console ? Ouvrez l&apos;onglet Network, rechargez la page, cliquez sur une requête vers discord.com/api et copiez plutôt son en-tête Authorization.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>The Discord paste button while the token is being checked</extracomment>
        <translation>Connexion…</translation>
    </message>
    <message>
        <source>Paste Token</source>
        <extracomment>Button that takes the Discord token from the clipboard and signs in</extracomment>
        <translation>Coller le jeton</translation>
    </message>
    <message>
        <source>Nothing pasted yet</source>
        <extracomment>Status of a token field before anything was pasted</extracomment>
        <translation>Rien n&apos;a encore été collé</translation>
    </message>
    <message>
        <source>Server</source>
        <extracomment>Heading of the Discord server picker</extracomment>
        <translation>Serveur</translation>
    </message>
    <message>
        <source>Refresh server list</source>
        <extracomment>Tooltip of the Discord server picker&apos;s reload button</extracomment>
        <translation>Actualiser la liste des serveurs</translation>
    </message>
    <message>
        <source>No servers found.</source>
        <extracomment>The Discord server picker when the list is empty</extracomment>
        <translation>Aucun serveur trouvé.</translation>
    </message>
    <message>
        <source>No text channels found.</source>
        <extracomment>The Discord channel picker when the server has no text channel</extracomment>
        <translation>Aucun canal textuel trouvé.</translation>
    </message>
    <message>
        <source>Monitoring all channels in this server.</source>
        <extracomment>Summary of the Discord channel picker when every channel is watched</extracomment>
        <translation>Tous les canaux de ce serveur sont surveillés.</translation>
    </message>
    <message>
        <source>Add a note (reply to task message)</source>
        <extracomment>Command group of the Discord card</extracomment>
        <translation>Ajouter une note (répondre au message de la tâche)</translation>
    </message>
    <message>
        <source>Prefix required: &quot;create task&quot;, &quot;add task&quot;, or &quot;new task&quot;. Duration defaults to the value set below.</source>
        <extracomment>Help of the create commands; the quoted words are the commands and stay in English</extracomment>
        <translation>Préfixe obligatoire : « create task », « add task » ou « new task ». La durée par défaut est la valeur choisie ci-dessous.</translation>
    </message>
    <message>
        <source>&quot;current&quot; shows the active task + notes. &quot;next&quot; shows the upcoming task.</source>
        <extracomment>Help of the Discord questions; the quoted words are the commands and stay in English</extracomment>
        <translation>« current » affiche la tâche en cours + ses notes. « next » affiche la tâche suivante.</translation>
    </message>
    <message>
        <source>Reply to any Quorent-created task message with &quot;note:&quot; to attach a note. You&apos;ll get 👍📝 to confirm.</source>
        <extracomment>Help of Discord&apos;s note replies; &quot;note:&quot; stays in English</extracomment>
        <translation>Répondez à un message de tâche créé par Quorent avec « note: » pour y joindre une note. Vous recevrez 👍📝 en confirmation.</translation>
    </message>
</context>
<context>
    <name>DiscordManager</name>
    <message>
        <source>Could not reach Discord. Check the connection and try again.</source>
        <extracomment>Discord card: a request got no answer. &quot;Discord&quot; is a product name.</extracomment>
        <translation>Impossible de joindre Discord. Vérifiez la connexion et réessayez.</translation>
    </message>
    <message>
        <source>Discord no longer accepts the sign-in. Sign in again.</source>
        <extracomment>Discord card: the stored sign-in was refused while reading messages</extracomment>
        <translation>Discord n&apos;accepte plus la connexion. Reconnectez-vous.</translation>
    </message>
    <message>
        <source>Discord did not accept the sign-in. Sign in again if this persists.</source>
        <extracomment>Discord card: the stored sign-in was refused while loading a list</extracomment>
        <translation>Discord n&apos;a pas accepté la connexion. Reconnectez-vous si le problème persiste.</translation>
    </message>
    <message>
        <source>Discord refused access to a server or channel. Check your permissions there.</source>
        <extracomment>Discord card: the account may not read or write there</extracomment>
        <translation>Discord a refusé l&apos;accès à un serveur ou à un canal. Vérifiez vos autorisations à cet endroit.</translation>
    </message>
    <message>
        <source>Discord could not find a server, channel or message. It may have been deleted.</source>
        <extracomment>Discord card: a server, channel or message is gone</extracomment>
        <translation>Discord n&apos;a pas trouvé un serveur, un canal ou un message. Il a peut-être été supprimé.</translation>
    </message>
    <message numerus="yes">
        <source>Discord asks to wait. Trying again in %n second(s).</source>
        <translation>
            <numerusform>Discord demande de patienter. Nouvel essai dans %n seconde.</numerusform>
            <numerusform>Discord demande de patienter. Nouvel essai dans %n secondes.</numerusform>
        </translation>
    </message>
    <message>
        <source>Discord asks to wait. Trying again shortly.</source>
        <extracomment>Discord card: too many requests, without a wait given</extracomment>
        <translation>Discord demande de patienter. Nouvel essai sous peu.</translation>
    </message>
    <message>
        <source>Discord sent an answer that could not be read.</source>
        <extracomment>Discord card: an answer that could not be read</extracomment>
        <translation>Discord a envoyé une réponse illisible.</translation>
    </message>
    <message>
        <source>Discord answered with an error (status %1). Trying again later.</source>
        <extracomment>Discord card: a request failed. %1 is the HTTP status code.</extracomment>
        <translation>Discord a répondu par une erreur (statut %1). Nouvel essai plus tard.</translation>
    </message>
    <message>
        <source>Invalid token — check that you copied the Authorization header correctly</source>
        <extracomment>Discord sign-in: the pasted token was refused</extracomment>
        <translation>Jeton non valide — vérifiez que vous avez bien copié l&apos;en-tête Authorization</translation>
    </message>
    <message>
        <source>Could not reach Discord</source>
        <extracomment>Discord sign-in: no usable answer. &quot;Discord&quot; is a product name.</extracomment>
        <translation>Impossible de joindre Discord</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>Discord sign-in: the desktop keyring did not take the token. %1 is the keyring&apos;s reason.</extracomment>
        <translation>Le jeton n&apos;a pas pu être enregistré dans le trousseau : %1</translation>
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
        <translation>+1 h</translation>
    </message>
    <message>
        <source>+2h</source>
        <extracomment>Bulk action: push the selected blocks 2 hours later</extracomment>
        <translation>+2 h</translation>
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
        <translation>En retard — échéance : %1</translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Tooltip of a due-date badge; %1 is the due date, such as &quot;Mon, Mar 3&quot;</extracomment>
        <translation>Échéance : %1</translation>
    </message>
    <message>
        <source>Today</source>
        <extracomment>Due-date badge: the block is due today</extracomment>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <extracomment>Due-date badge: the block is due tomorrow</extracomment>
        <translation>Demain</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <extracomment>Due-date badge: the block was due yesterday</extracomment>
        <translation>Hier</translation>
    </message>
</context>
<context>
    <name>DueDateSection</name>
    <message>
        <source>Due date</source>
        <extracomment>Switch in the task editor that gives the task a deadline</extracomment>
        <translation>Échéance</translation>
    </message>
    <message>
        <source>Overdue — was due %1</source>
        <extracomment>Due line of the task editor once the deadline has passed; %1 is a date such as Mon, Mar 3</extracomment>
        <translation>En retard — échéance : %1</translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Due line of the task editor; %1 is a date such as Mon, Mar 3</extracomment>
        <translation>Échéance : %1</translation>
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
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <extracomment>Abbreviated duration, hours and minutes. 1: hours, 2: minutes.</extracomment>
        <translation>%1 h %2 min</translation>
    </message>
</context>
<context>
    <name>EntryRow</name>
    <message>
        <source>(No title)</source>
        <extracomment>Title of a calendar event that has none.</extracomment>
        <translation>(Sans titre)</translation>
    </message>
    <message>
        <source>No date</source>
        <extracomment>Subtitle of a Notion to-do without a due date.</extracomment>
        <translation>Sans date</translation>
    </message>
</context>
<context>
    <name>EventGridBlock</name>
    <message>
        <source>(No title)</source>
        <extracomment>Placeholder shown on a calendar event that has no title</extracomment>
        <translation>(Sans titre)</translation>
    </message>
</context>
<context>
    <name>EventRowText</name>
    <message>
        <source>Calendar Event</source>
        <extracomment>Name of a hidden calendar event that has no title</extracomment>
        <translation>Événement de calendrier</translation>
    </message>
    <message>
        <source>Calendar</source>
        <extracomment>Source of a hidden calendar event whose calendar has no name</extracomment>
        <translation>Calendrier</translation>
    </message>
</context>
<context>
    <name>FloatingTimerView</name>
    <message>
        <source>Drag to move · double-click to open Quorent</source>
        <extracomment>Tooltip of the floating timer card</extracomment>
        <translation>Faites glisser pour déplacer · double-cliquez pour ouvrir Quorent</translation>
    </message>
    <message>
        <source>Open Quorent</source>
        <extracomment>Tooltip of the floating timer&apos;s button that opens the app</extracomment>
        <translation>Ouvrir Quorent</translation>
    </message>
    <message>
        <source>Hide Timer</source>
        <extracomment>Tooltip of the floating timer&apos;s button that hides it for the rest of the block</extracomment>
        <translation>Masquer le minuteur</translation>
    </message>
</context>
<context>
    <name>FloatingTimerWindow</name>
    <message>
        <source>Quorent timer</source>
        <extracomment>Window title of the floating timer (read by assistive tools and window lists)</extracomment>
        <translation>Minuteur Quorent</translation>
    </message>
</context>
<context>
    <name>FocusBoundaryBar</name>
    <message>
        <source>Focus · %1</source>
        <extracomment>Marker where the focus hours begin; the placeholder is a time of day.</extracomment>
        <translation>Concentration · %1</translation>
    </message>
    <message>
        <source>Focus ends · %1</source>
        <extracomment>Marker where the focus hours end; the placeholder is a time of day.</extracomment>
        <translation>Fin de la concentration · %1</translation>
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
        <translation>Ouvrir %1</translation>
    </message>
    <message>
        <source>Tasks</source>
        <extracomment>Bottom bar segment that shows the day&apos;s tasks</extracomment>
        <translation>Tâches</translation>
    </message>
    <message>
        <source>Schedule</source>
        <extracomment>Bottom bar segment that shows the schedule</extracomment>
        <translation>Planning</translation>
    </message>
    <message>
        <source>More views</source>
        <extracomment>Bottom bar menu with the other views</extracomment>
        <translation>Autres vues</translation>
    </message>
    <message>
        <source>Analytics</source>
        <extracomment>&quot;More views&quot; menu item that opens the analytics</extracomment>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>History</source>
        <extracomment>&quot;More views&quot; menu item that opens the logbook of completed work</extracomment>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Todos</source>
        <extracomment>&quot;More views&quot; menu item that opens the to-do lists</extracomment>
        <translation>À faire</translation>
    </message>
    <message>
        <source>List View</source>
        <extracomment>Bottom bar button hint: shows the day as a list again</extracomment>
        <translation>Vue en liste</translation>
    </message>
    <message>
        <source>Grid View</source>
        <translation>Vue en grille</translation>
    </message>
    <message>
        <source>Done</source>
        <extracomment>Bottom bar button hint: leaves edit mode</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Select Tasks</source>
        <translation>Sélectionner des tâches</translation>
    </message>
    <message>
        <source>Detach Window</source>
        <translation>Détacher la fenêtre</translation>
    </message>
    <message>
        <source>New Task</source>
        <extracomment>Bottom bar button hint: opens the editor for a new task</extracomment>
        <translation>Nouvelle tâche</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>Bottom bar button hint: opens the settings</extracomment>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Dock to Tray</source>
        <extracomment>Bottom bar button hint: puts the detached window back as the drawer at the screen edge, opened from the tray</extracomment>
        <translation>Ancrer dans la zone de notification</translation>
    </message>
</context>
<context>
    <name>FullscreenAlertWindow</name>
    <message>
        <source>Block ended</source>
        <extracomment>Window title of the full-screen alert shown when a block ends (read by assistive tools and window lists)</extracomment>
        <translation>Bloc terminé</translation>
    </message>
</context>
<context>
    <name>GitHubManager</name>
    <message>
        <source>Invalid token — check your Personal Access Token</source>
        <extracomment>GitHub connection error: the token was rejected. &quot;Personal Access Token&quot; is GitHub&apos;s own term for it.</extracomment>
        <translation>Jeton non valide — vérifiez votre jeton d&apos;accès personnel</translation>
    </message>
    <message>
        <source>Could not reach GitHub</source>
        <extracomment>GitHub connection error: no answer came. GitHub is a product name.</extracomment>
        <translation>Impossible de joindre GitHub</translation>
    </message>
    <message>
        <source>Could not connect to GitHub (status %1)</source>
        <extracomment>GitHub connection error. %1 is the HTTP status code. GitHub is a product name.</extracomment>
        <translation>Impossible de se connecter à GitHub (statut %1)</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>GitHub connection error: the desktop keyring did not take the token</extracomment>
        <translation>Le jeton n&apos;a pas pu être enregistré dans le trousseau : %1</translation>
    </message>
    <message>
        <source>GitHub sent an answer that could not be read.</source>
        <extracomment>Code review card: GitHub&apos;s answer was no readable list. GitHub is a product name.</extracomment>
        <translation>GitHub a envoyé une réponse illisible.</translation>
    </message>
</context>
<context>
    <name>GitLabManager</name>
    <message>
        <source>GitLab site not found — check your domain</source>
        <extracomment>GitLab connection error: the site&apos;s domain cannot be reached as typed
----------
GitLab connection error: no GitLab answers at the domain given</extracomment>
        <translation>Site GitLab introuvable — vérifiez votre domaine</translation>
    </message>
    <message>
        <source>Invalid token — check your Personal Access Token</source>
        <extracomment>GitLab connection error: the token was rejected. &quot;Personal Access Token&quot; is GitLab&apos;s own term for it.</extracomment>
        <translation>Jeton non valide — vérifiez votre jeton d&apos;accès personnel</translation>
    </message>
    <message>
        <source>Access denied — token needs read_api scope</source>
        <extracomment>GitLab connection error. &quot;read_api&quot; is the name of a GitLab token scope; keep it as it is.</extracomment>
        <translation>Accès refusé — le jeton doit avoir le scope read_api</translation>
    </message>
    <message>
        <source>Could not reach GitLab at %1</source>
        <extracomment>GitLab connection error. %1 is the domain as the user typed it.</extracomment>
        <translation>Impossible de joindre GitLab à l&apos;adresse %1</translation>
    </message>
    <message>
        <source>Could not connect to GitLab at %1 (status %2)</source>
        <extracomment>GitLab connection error. %1 is the domain as the user typed it, %2 the HTTP status code.</extracomment>
        <translation>Impossible de se connecter à GitLab à l&apos;adresse %1 (statut %2)</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>GitLab connection error: the desktop keyring did not take the token</extracomment>
        <translation>Le jeton n&apos;a pas pu être enregistré dans le trousseau : %1</translation>
    </message>
</context>
<context>
    <name>GlobalHotKeys</name>
    <message>
        <source>Global shortcuts are unavailable: there is no X11 display connection.</source>
        <extracomment>Reason shown when global keyboard shortcuts cannot be used in this session</extracomment>
        <translation>Les raccourcis globaux ne sont pas disponibles : aucune connexion à un affichage X11.</translation>
    </message>
    <message>
        <source>The key is not on this keyboard.</source>
        <extracomment>Reason a global keyboard shortcut could not be set up</extracomment>
        <translation>Cette touche n’existe pas sur ce clavier.</translation>
    </message>
    <message>
        <source>Another application already uses this combination.</source>
        <extracomment>Reason a global keyboard shortcut could not be set up</extracomment>
        <translation>Une autre app utilise déjà cette combinaison.</translation>
    </message>
    <message>
        <source>The X server refused the combination (error %1).</source>
        <extracomment>Reason a global keyboard shortcut could not be set up. Placeholder is the X11 error code.</extracomment>
        <translation>Le serveur X a refusé la combinaison (erreur %1).</translation>
    </message>
    <message>
        <source>Global shortcuts are unavailable: this session does not use X11 (%1).</source>
        <extracomment>Reason shown when global keyboard shortcuts cannot be used. Placeholder is the windowing system&apos;s name, e.g. wayland.</extracomment>
        <translation>Les raccourcis globaux ne sont pas disponibles : cette session n’utilise pas X11 (%1).</translation>
    </message>
</context>
<context>
    <name>GoogleAuthCard</name>
    <message>
        <source>Are you sure you want to disconnect this Google account?
Your calendar data for this account will be removed from Quorent.</source>
        <extracomment>Confirmation before a Google account is removed from the calendar sync page</extracomment>
        <translation>Voulez-vous vraiment déconnecter ce compte Google ?
Les données de calendrier de ce compte seront supprimées de Quorent.</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Button of the confirmation that removes the Google account</extracomment>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <source>No access token found in the keyring for account %1 (%2). Please reconnect this account.</source>
        <extracomment>Shown on the Google accounts sheet; %1 is the e-mail, %2 the account id</extracomment>
        <translation>Aucun jeton d&apos;accès trouvé dans le trousseau pour le compte %1 (%2). Reconnectez ce compte.</translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>Returns from the Google accounts sheet to the calendar sync page</extracomment>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Google Accounts</source>
        <extracomment>Title of the Google accounts sheet</extracomment>
        <translation>Comptes Google</translation>
    </message>
    <message>
        <source>Add Google Account</source>
        <extracomment>Starts the browser sign-in that links another Google account</extracomment>
        <translation>Ajouter un compte Google</translation>
    </message>
    <message>
        <source>Complete the Google sign-in in your browser...</source>
        <extracomment>Shown while the Google sign-in waits in the browser</extracomment>
        <translation>Terminez la connexion à Google dans votre navigateur…</translation>
    </message>
    <message>
        <source>Google Account</source>
        <extracomment>Label of the picker of linked Google accounts</extracomment>
        <translation>Compte Google</translation>
    </message>
    <message>
        <source>Disconnect Account</source>
        <extracomment>Removes the selected Google account (after a confirmation)</extracomment>
        <translation>Déconnecter le compte</translation>
    </message>
    <message>
        <source>Choose Calendars</source>
        <extracomment>Heading of the Google calendar toggles</extracomment>
        <translation>Choisir les calendriers</translation>
    </message>
    <message>
        <source>(no name)</source>
        <extracomment>A Google calendar without a name</extracomment>
        <translation>(sans nom)</translation>
    </message>
    <message>
        <source>Google Calendar Connected!</source>
        <extracomment>Status on the Google accounts sheet while an account is signed in</extracomment>
        <translation>Google Agenda est connecté !</translation>
    </message>
    <message>
        <source>You can close this window.</source>
        <extracomment>Status on the Google accounts sheet while an account is signed in</extracomment>
        <translation>Vous pouvez fermer cette fenêtre.</translation>
    </message>
    <message>
        <source>To view and sync your upcoming events, connect your Google account.</source>
        <extracomment>Status on the Google accounts sheet before a sign-in</extracomment>
        <translation>Pour afficher et synchroniser vos prochains événements, connectez votre compte Google.</translation>
    </message>
</context>
<context>
    <name>GoogleOAuthManager</name>
    <message>
        <source>The Google sign-in did not finish. Try again.</source>
        <translation>La connexion à Google n&apos;a pas abouti. Réessayez.</translation>
    </message>
    <message>
        <source>Google sign-in is not set up: no client id is configured.</source>
        <translation>La connexion à Google n&apos;est pas configurée : aucun identifiant client n&apos;est défini.</translation>
    </message>
    <message>
        <source>The address of the Google sign-in is not valid.</source>
        <translation>L&apos;adresse de connexion à Google n&apos;est pas valide.</translation>
    </message>
    <message>
        <source>Quorent could not wait for the Google sign-in on port %1: %2</source>
        <translation>Quorent n&apos;a pas pu attendre la connexion à Google sur le port %1 : %2</translation>
    </message>
    <message>
        <source>The web browser could not be opened for the Google sign-in.</source>
        <translation>Le navigateur web n&apos;a pas pu être ouvert pour la connexion à Google.</translation>
    </message>
    <message>
        <source>Google refused the sign-in. Try again.</source>
        <translation>Google a refusé la connexion. Réessayez.</translation>
    </message>
    <message>
        <source>Google did not say which account signed in. Try again.</source>
        <translation>Google n&apos;a pas indiqué quel compte s&apos;est connecté. Réessayez.</translation>
    </message>
    <message>
        <source>The Google sign-in could not be kept in the keyring: %1</source>
        <translation>La connexion Google n&apos;a pas pu être conservée dans le trousseau : %1</translation>
    </message>
    <message>
        <source>Google needs you to sign in to %1 again to read its calendars.</source>
        <translation>Google vous demande de vous reconnecter à %1 pour lire ses calendriers.</translation>
    </message>
</context>
<context>
    <name>GridBackdrop</name>
    <message>
        <source>Focus · %1</source>
        <extracomment>Marker where the focus hours begin; the placeholder is a time of day.</extracomment>
        <translation>Concentration · %1</translation>
    </message>
    <message>
        <source>Focus ends · %1</source>
        <extracomment>Marker where the focus hours end; the placeholder is a time of day.</extracomment>
        <translation>Fin de la concentration · %1</translation>
    </message>
    <message>
        <source>Day resets · %1</source>
        <extracomment>Marker where the logical day starts; the placeholder is a time of day.</extracomment>
        <translation>Nouvelle journée · %1</translation>
    </message>
</context>
<context>
    <name>GridDraw</name>
    <message>
        <source>New task</source>
        <extracomment>Title of a block drawn on the time grid and confirmed without a name</extracomment>
        <translation>Nouvelle tâche</translation>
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
        <translation>Actualiser le calendrier</translation>
    </message>
    <message>
        <source>Quick Task</source>
        <extracomment>Drawer header button that opens the quick-task dial</extracomment>
        <translation>Tâche rapide</translation>
    </message>
</context>
<context>
    <name>HiddenItemsCardView</name>
    <message>
        <source>Unhide</source>
        <extracomment>Button of a hidden item that shows it on the timeline again</extracomment>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>Tooltip of the back button of a settings card</extracomment>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Hidden Items</source>
        <extracomment>Title of the settings card listing hidden calendar events and Notion to-dos</extracomment>
        <translation>Éléments masqués</translation>
    </message>
    <message>
        <source>Unhide All</source>
        <extracomment>Button that shows every hidden item on the timeline again</extracomment>
        <translation>Tout afficher</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the close button of a settings card</extracomment>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Nothing hidden</source>
        <extracomment>Empty state of the Hidden Items card</extracomment>
        <translation>Rien de masqué</translation>
    </message>
    <message>
        <source>Hover over a calendar event or Notion item and click Hide to remove it from your timeline.</source>
        <extracomment>Explanation in the empty Hidden Items card</extracomment>
        <translation>Survolez un événement de calendrier ou un élément Notion et cliquez sur Masquer pour le retirer de votre chronologie.</translation>
    </message>
</context>
<context>
    <name>HideButton</name>
    <message>
        <source>Hide</source>
        <extracomment>Label of the button that hides a calendar event or Notion to-do from the timeline</extracomment>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>Hide this item</source>
        <extracomment>Tooltip of the Hide button on a timeline row</extracomment>
        <translation>Masquer cet élément</translation>
    </message>
</context>
<context>
    <name>HotKeyManager</name>
    <message>
        <source>This key cannot be used for a global shortcut.</source>
        <extracomment>Reason a global keyboard shortcut could not be set up</extracomment>
        <translation>Cette touche ne peut pas servir de raccourci global.</translation>
    </message>
</context>
<context>
    <name>InlineBlockEditor</name>
    <message>
        <source>Block title</source>
        <extracomment>Placeholder of the title field of a template block editor</extracomment>
        <translation>Titre du bloc</translation>
    </message>
</context>
<context>
    <name>InlineTaskEditPopover</name>
    <message>
        <source>Task name</source>
        <extracomment>Placeholder of the title field in a grid block&apos;s quick-edit popover</extracomment>
        <translation>Nom de la tâche</translation>
    </message>
    <message>
        <source>Notes</source>
        <extracomment>Placeholder of the notes field in a grid block&apos;s quick-edit popover</extracomment>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Reschedule</source>
        <extracomment>Help text of the quick-edit popover&apos;s reschedule menu</extracomment>
        <translation>Reprogrammer</translation>
    </message>
    <message>
        <source>Move to tomorrow</source>
        <extracomment>Reschedule menu item of a grid block&apos;s quick-edit popover</extracomment>
        <translation>Déplacer à demain</translation>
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
        <translation>+1 heure</translation>
    </message>
    <message>
        <source>Attachments</source>
        <extracomment>Help text of the quick-edit popover&apos;s attachments button</extracomment>
        <translation>Pièces jointes</translation>
    </message>
    <message>
        <source>Repeat</source>
        <extracomment>Help text of the quick-edit popover&apos;s repeat menu</extracomment>
        <translation>Répétition</translation>
    </message>
    <message>
        <source>Does not repeat</source>
        <extracomment>Repeat menu item that removes a block&apos;s repeat rule</extracomment>
        <translation>Aucune répétition</translation>
    </message>
    <message>
        <source>Full editor</source>
        <extracomment>Help text of the quick-edit popover&apos;s button that opens the full task editor</extracomment>
        <translation>Éditeur complet</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Help text of the quick-edit popover&apos;s delete button</extracomment>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>· %1</source>
        <extracomment>Repeat rule after the time range in a grid block&apos;s quick-edit popover. 1: the rule, such as Every week</extracomment>
        <translation>· %1</translation>
    </message>
    <message>
        <source>Hide checklist</source>
        <extracomment>Help text of the quick-edit popover&apos;s checklist button while the checklist shows</extracomment>
        <translation>Masquer la checklist</translation>
    </message>
    <message>
        <source>Checklist</source>
        <extracomment>Help text of the quick-edit popover&apos;s checklist button</extracomment>
        <translation>Liste de contrôle</translation>
    </message>
</context>
<context>
    <name>InlineTaskEditor</name>
    <message>
        <source>Task name</source>
        <extracomment>Placeholder of the title field of a block just drawn on the time grid</extracomment>
        <translation>Nom de la tâche</translation>
    </message>
</context>
<context>
    <name>IntegrationAnswer</name>
    <message>
        <source>Could not reach %1. Check the connection and try again.</source>
        <extracomment>Integration card: a list request got no answer. %1 is the service&apos;s product name.</extracomment>
        <translation>Impossible de joindre %1. Vérifiez la connexion et réessayez.</translation>
    </message>
    <message>
        <source>%1 no longer accepts the token. Sign out and connect again.</source>
        <extracomment>Integration card: the stored token no longer works. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 n&apos;accepte plus le jeton. Déconnectez-vous, puis reconnectez-vous.</translation>
    </message>
    <message>
        <source>%1 asks to wait. Try again in a moment.</source>
        <extracomment>Integration card: too many requests, without a wait given. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 demande de patienter. Réessayez dans un instant.</translation>
    </message>
    <message>
        <source>%1 sent an answer that could not be read.</source>
        <extracomment>Integration card: an answer that was no list of items. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 a envoyé une réponse illisible.</translation>
    </message>
    <message>
        <source>Could not load from %1 (status %2).</source>
        <extracomment>Integration card: a list request failed. %1 is the service&apos;s product name, %2 the HTTP status code.</extracomment>
        <translation>Impossible de charger depuis %1 (statut %2).</translation>
    </message>
    <message>
        <source>%1 sent us to another address.</source>
        <extracomment>A service answered with a redirect to another host, which is not followed. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 nous a renvoyés vers une autre adresse.</translation>
    </message>
    <message>
        <source>%1 sent an answer too large to read.</source>
        <extracomment>A service&apos;s answer was larger than the app reads. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 a envoyé une réponse trop volumineuse pour être lue.</translation>
    </message>
    <message>
        <source>%1 redirected too many times.</source>
        <extracomment>Integration card: the service sent the request from address to address without end. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 a redirigé trop de fois.</translation>
    </message>
    <message>
        <source>The connection closed before the answer came. The request may have been received.</source>
        <extracomment>A request that changes something (a message posted, a task sent to an AI) went out, and its connection closed before the answer came.</extracomment>
        <translation>La connexion s’est fermée avant l’arrivée de la réponse. La requête a peut-être été reçue.</translation>
    </message>
    <message>
        <source>The connection to %1 closed before the answer came. %1 may have received the request.</source>
        <extracomment>A request that changes something (a message posted, a task sent to an AI) went out, and its connection closed before the answer came. %1 is the service&apos;s product name.</extracomment>
        <translation>La connexion à %1 s’est fermée avant l’arrivée de la réponse. %1 a peut-être reçu la requête.</translation>
    </message>
    <message>
        <source>The proxy refused the connection to %1 (407: it asks for a password).</source>
        <extracomment>The proxy set for this computer (https_proxy) refused to carry a request: it asks for a user name and password. %1 is the service&apos;s product name.</extracomment>
        <translation>Le proxy a refusé la connexion à %1 (407 : il demande un mot de passe).</translation>
    </message>
    <message>
        <source>The proxy refused the connection to %1 (403: it blocks this address).</source>
        <extracomment>The proxy set for this computer (https_proxy) refused to carry a request: its rules block the service&apos;s address. %1 is the service&apos;s product name.</extracomment>
        <translation>Le proxy a refusé la connexion à %1 (403 : il bloque cette adresse).</translation>
    </message>
    <message>
        <source>The proxy refused the connection to %1 (status %2).</source>
        <extracomment>The proxy set for this computer (https_proxy) refused to carry a request. %1 is the service&apos;s product name, %2 the HTTP status code the proxy answered with.</extracomment>
        <translation>Le proxy a refusé la connexion à %1 (statut %2).</translation>
    </message>
    <message>
        <source>The proxy refused the connection to %1.</source>
        <extracomment>The proxy set for this computer (a SOCKS proxy in all_proxy) refused to carry a request. %1 is the service&apos;s product name.</extracomment>
        <translation>Le proxy a refusé la connexion à %1.</translation>
    </message>
    <message>
        <source>%1 did not answer in time. %1 may have received the request.</source>
        <extracomment>A request that changes something (a message posted, a task sent to an AI) went out whole, and its answer did not come, or stopped coming, in time. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 n’a pas répondu à temps. %1 a peut-être reçu la requête.</translation>
    </message>
</context>
<context>
    <name>IntegrationCard</name>
    <message>
        <source>Connected</source>
        <extracomment>Badge of an integration&apos;s account row</extracomment>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <extracomment>Button of an integration card that forgets the account</extracomment>
        <translation>Se déconnecter</translation>
    </message>
    <message>
        <source>How it works</source>
        <extracomment>Heading of the how-to box of an integration card</extracomment>
        <translation>Fonctionnement</translation>
    </message>
    <message>
        <source>Sign-in refused</source>
        <extracomment>Badge of an integration&apos;s account row: the service refused the stored token or login</extracomment>
        <translation>Connexion refusée</translation>
    </message>
    <message>
        <source>Request failed</source>
        <extracomment>Badge of an integration&apos;s account row: the last request to the service failed; why shows below</extracomment>
        <translation>Échec de la requête</translation>
    </message>
</context>
<context>
    <name>IntegrationCardView</name>
    <message>
        <source>Connect</source>
        <extracomment>Button that checks what was entered in an integration card and connects</extracomment>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>Verifying…</source>
        <extracomment>Connect button of an integration card while what was entered is being checked</extracomment>
        <translation>Vérification…</translation>
    </message>
    <message>
        <source>Connected</source>
        <extracomment>Integration account row: shown when the account name is unknown but the link works</extracomment>
        <translation>Connecté</translation>
    </message>
</context>
<context>
    <name>IntegrationPasteField</name>
    <message>
        <source>Paste</source>
        <extracomment>Button that fills a token field from the clipboard</extracomment>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Nothing pasted yet</source>
        <extracomment>Status of a token field before anything was pasted</extracomment>
        <translation>Rien n&apos;a encore été collé</translation>
    </message>
</context>
<context>
    <name>JiraCardView</name>
    <message>
        <source>Connect Jira Cloud</source>
        <extracomment>Title of the Jira card&apos;s connect box; Jira Cloud is a product name</extracomment>
        <translation>Connecter Jira Cloud</translation>
    </message>
    <message>
        <source>Generate an API token at %1 → Security → API tokens.</source>
        <extracomment>Where to make an API token. %1 is Atlassian&apos;s account site; the arrows lead through its menus.</extracomment>
        <translation>Générez un jeton d&apos;API sur %1 → Security → API tokens.</translation>
    </message>
    <message>
        <source>Domain</source>
        <extracomment>Caption of the Jira site field</extracomment>
        <translation>Domaine</translation>
    </message>
    <message>
        <source>Email</source>
        <extracomment>Caption of the Jira e-mail address field</extracomment>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>API Token</source>
        <extracomment>Caption of the Jira API token field</extracomment>
        <translation>Jeton d&apos;API</translation>
    </message>
    <message>
        <source>Connect your Jira account with an API token</source>
        <extracomment>How-to step of the Jira card</extracomment>
        <translation>Connectez votre compte Jira avec un jeton d&apos;API</translation>
    </message>
    <message>
        <source>Browse your open tickets assigned to you</source>
        <extracomment>How-to step of the Jira card</extracomment>
        <translation>Parcourez les tickets ouverts qui vous sont assignés</translation>
    </message>
    <message>
        <source>Click + to instantly add any ticket as a Quorent task</source>
        <extracomment>How-to step of the Jira card; + is the add button of an issue row</extracomment>
        <translation>Cliquez sur + pour ajouter aussitôt un ticket comme tâche Quorent</translation>
    </message>
    <message>
        <source>Filter by project to focus on what matters today</source>
        <extracomment>How-to step of the Jira card</extracomment>
        <translation>Filtrez par projet pour vous concentrer sur l&apos;essentiel du jour</translation>
    </message>
    <message>
        <source>My Open Tickets</source>
        <extracomment>Heading of the Jira card&apos;s issue list</extracomment>
        <translation>Mes tickets ouverts</translation>
    </message>
    <message>
        <source>Refresh issues</source>
        <extracomment>Tooltip of the Jira card&apos;s refresh button</extracomment>
        <translation>Actualiser les tickets</translation>
    </message>
    <message>
        <source>No open issues assigned to you.</source>
        <extracomment>The Jira card&apos;s issue list when nothing is assigned</extracomment>
        <translation>Aucun ticket ouvert ne vous est assigné.</translation>
    </message>
    <message>
        <source>Filter by Project</source>
        <extracomment>The Jira card&apos;s project filter button</extracomment>
        <translation>Filtrer par projet</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <extracomment>Count badge of the Jira project filter</extracomment>
        <translation>
            <numerusform>%n sélectionné</numerusform>
            <numerusform>%n sélectionnés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Showing %n project(s).</source>
        <translation>
            <numerusform>%n projet affiché.</numerusform>
            <numerusform>%n projets affichés.</numerusform>
        </translation>
    </message>
    <message>
        <source>Showing all projects.</source>
        <translation>Tous les projets sont affichés.</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of a Jira issue row</extracomment>
        <translation>Ajouter au tableau des tâches</translation>
    </message>
</context>
<context>
    <name>JiraManager</name>
    <message>
        <source>Invalid credentials — check your email and API token</source>
        <extracomment>Jira connection error</extracomment>
        <translation>Identifiants non valides — vérifiez votre e-mail et votre jeton d&apos;API</translation>
    </message>
    <message>
        <source>Access denied — ensure the token has project read permissions</source>
        <extracomment>Jira connection error</extracomment>
        <translation>Accès refusé — vérifiez que le jeton peut lire les projets</translation>
    </message>
    <message>
        <source>Jira site not found — check your domain</source>
        <extracomment>Jira connection error. &quot;Jira&quot; is a product name; leave it untranslated.</extracomment>
        <translation>Site Jira introuvable — vérifiez votre domaine</translation>
    </message>
    <message>
        <source>Could not reach Jira at %1</source>
        <extracomment>Jira connection error. %1 is the site&apos;s name as the user typed it.</extracomment>
        <translation>Impossible de joindre Jira à l&apos;adresse %1</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>Jira connection error: the desktop keyring did not take the token</extracomment>
        <translation>Le jeton n&apos;a pas pu être enregistré dans le trousseau : %1</translation>
    </message>
    <message>
        <source>Jira no longer accepts the API token. Sign out and connect again.</source>
        <extracomment>Jira card: the stored e-mail address and token no longer work</extracomment>
        <translation>Jira n&apos;accepte plus le jeton d&apos;API. Déconnectez-vous puis reconnectez-vous.</translation>
    </message>
</context>
<context>
    <name>KeyRecorderButton</name>
    <message>
        <source>Type shortcut…</source>
        <extracomment>Shown in a shortcut&apos;s key field while it waits for a key press</extracomment>
        <translation>Tapez le raccourci…</translation>
    </message>
</context>
<context>
    <name>KeychainStore</name>
    <message>
        <source>The keyring can only be used from the main thread.</source>
        <extracomment>Internal error: the app asked the keyring from a background thread.</extracomment>
        <translation>Le trousseau ne peut être utilisé que depuis le fil d’exécution principal.</translation>
    </message>
    <message>
        <source>The keyring did not answer in time.</source>
        <extracomment>Error shown when the desktop keyring (Secret Service) did not respond.</extracomment>
        <translation>Le trousseau n’a pas répondu à temps.</translation>
    </message>
    <message>
        <source>No keyring service is available.</source>
        <extracomment>Error shown when no desktop keyring (Secret Service) can be reached.</extracomment>
        <translation>Aucun service de trousseau n’est disponible.</translation>
    </message>
    <message>
        <source>The stored value is not text.</source>
        <extracomment>Error shown when a stored secret cannot be read as text.</extracomment>
        <translation>La valeur enregistrée n’est pas du texte.</translation>
    </message>
    <message>
        <source>The keyring holds this item as text; remove it before storing data.</source>
        <extracomment>Error shown when a secret stored as text would be replaced by binary data.</extracomment>
        <translation>Le trousseau conserve cet élément sous forme de texte ; supprimez-le avant d’enregistrer des données.</translation>
    </message>
    <message>
        <source>Waiting for the keyring…</source>
        <extracomment>Status line of a service card while the desktop keyring has not yet handed over the stored sign-in</extracomment>
        <translation>En attente du trousseau…</translation>
    </message>
    <message>
        <source>The keyring could not be read: %1</source>
        <extracomment>Shown on a service card when the stored sign-in could not be read; %1 is the keyring&apos;s reason</extracomment>
        <translation>Impossible de lire le trousseau : %1</translation>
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
        <translation>Nom de la liste</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button that closes the list editor without saving</extracomment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>New list</source>
        <extracomment>Title of the list editor when it creates a list</extracomment>
        <translation>Nouvelle liste</translation>
    </message>
    <message>
        <source>Create</source>
        <extracomment>Button of the list editor that creates the list</extracomment>
        <translation>Créer</translation>
    </message>
    <message>
        <source>Edit list</source>
        <extracomment>Title of the list editor when it edits a list</extracomment>
        <translation>Modifier la liste</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Button of the list editor that saves the edited list</extracomment>
        <translation>Enregistrer</translation>
    </message>
</context>
<context>
    <name>LocalPeerSync</name>
    <message>
        <source>Local network sync off</source>
        <extracomment>Sync status card: fast sync between machines on the local network is switched off.</extracomment>
        <translation>Synchronisation sur le réseau local désactivée</translation>
    </message>
    <message>
        <source>Starting…</source>
        <extracomment>Sync status card: local network sync is starting.</extracomment>
        <translation>Démarrage…</translation>
    </message>
    <message>
        <source>No other computers found</source>
        <extracomment>Sync status card: local network sync runs but found no other machine of the account.</extracomment>
        <translation>Aucun autre ordinateur trouvé</translation>
    </message>
    <message numerus="yes">
        <source>%n computers nearby</source>
        <extracomment>Sync status card: how many other machines of the account are connected on the local network.</extracomment>
        <translation>
            <numerusform>%n ordinateur à proximité</numerusform>
            <numerusform>%n ordinateurs à proximité</numerusform>
        </translation>
    </message>
    <message>
        <source>Choose a sync folder or server to use local network sync</source>
        <extracomment>Sync status card: local network sync needs a sync account first.</extracomment>
        <translation>Choisissez un dossier ou un serveur de synchronisation pour utiliser la synchronisation sur le réseau local</translation>
    </message>
    <message>
        <source>Local network sync unavailable</source>
        <extracomment>Sync status card: local network sync could not start.</extracomment>
        <translation>Synchronisation sur le réseau local indisponible</translation>
    </message>
    <message>
        <source>Local network access denied — syncing through your folder or server only</source>
        <extracomment>Sync status card: the local network cannot be used; the sync folder or server still works.</extracomment>
        <translation>Accès au réseau local refusé — synchronisation uniquement par votre dossier ou serveur</translation>
    </message>
    <message>
        <source>Unnamed computer</source>
        <extracomment>Listed among the nearby computers for one that gave no name</extracomment>
        <translation>Ordinateur sans nom</translation>
    </message>
</context>
<context>
    <name>Logbook</name>
    <message>
        <source>Logbook</source>
        <extracomment>Title of the panel that lists completed blocks and to-do items</extracomment>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Show less</source>
        <extracomment>Folds a long logbook text back to its preview</extracomment>
        <translation>Afficher moins</translation>
    </message>
    <message>
        <source>Show more</source>
        <extracomment>Shows the whole of a long logbook text</extracomment>
        <translation>Afficher plus</translation>
    </message>
    <message>
        <source>Links</source>
        <extracomment>Logbook: heading over the outside items a completed block is linked to</extracomment>
        <translation>Liens</translation>
    </message>
    <message>
        <source>Timer</source>
        <extracomment>Logbook chip: only blocks run with a timer</extracomment>
        <translation>Minuteur</translation>
    </message>
    <message>
        <source>Scheduled</source>
        <extracomment>Logbook chip: only blocks planned at a time of day</extracomment>
        <translation>Planifiés</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>Logbook chip: every completed block</extracomment>
        <translation>Tout</translation>
    </message>
    <message>
        <source>Lists</source>
        <extracomment>Logbook switch: ticked-off items of the to-do lists</extracomment>
        <translation>Listes</translation>
    </message>
    <message>
        <source>Tasks</source>
        <extracomment>Logbook switch: completed time blocks</extracomment>
        <translation>Tâches</translation>
    </message>
    <message numerus="yes">
        <source>%n completed items</source>
        <extracomment>Logbook header under the title: how many ticked-off to-do items are listed</extracomment>
        <translation>
            <numerusform>%n élément terminé</numerusform>
            <numerusform>%n éléments terminés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n completed tasks</source>
        <extracomment>Logbook header under the title: how many completed blocks are listed</extracomment>
        <translation>
            <numerusform>%n tâche terminée</numerusform>
            <numerusform>%n tâches terminées</numerusform>
        </translation>
    </message>
    <message>
        <source>No matches for &quot;%1&quot;</source>
        <extracomment>Logbook, nothing found; %1 is the search text as typed</extracomment>
        <translation>Aucun résultat pour « %1 »</translation>
    </message>
    <message>
        <source>No completed list items yet</source>
        <extracomment>Logbook, Lists source with no ticked-off item</extracomment>
        <translation>Aucun élément de liste terminé</translation>
    </message>
    <message>
        <source>No completed tasks yet</source>
        <extracomment>Logbook, Tasks source with no completed block</extracomment>
        <translation>Aucune tâche terminée</translation>
    </message>
    <message>
        <source>Search items, lists…</source>
        <extracomment>Placeholder of the logbook&apos;s search field over to-do items</extracomment>
        <translation>Rechercher éléments, listes…</translation>
    </message>
    <message>
        <source>Search tasks, notes, logs…</source>
        <extracomment>Placeholder of the logbook&apos;s search field over completed blocks</extracomment>
        <translation>Rechercher tâches, notes, journaux…</translation>
    </message>
    <message>
        <source>Today</source>
        <extracomment>Logbook row: finished today</extracomment>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <extracomment>Logbook row: finished yesterday</extracomment>
        <translation>Hier</translation>
    </message>
    <message>
        <source>%1d ago</source>
        <extracomment>Logbook row: finished this many days ago (d = days)</extracomment>
        <translation>il y a %1 j</translation>
    </message>
    <message>
        <source>%1w ago</source>
        <extracomment>Logbook row: finished this many weeks ago (w = weeks)</extracomment>
        <translation>il y a %1 sem.</translation>
    </message>
</context>
<context>
    <name>LoginItem</name>
    <message>
        <source>The location of Quorent cannot be used to start it at login.</source>
        <extracomment>Start-at-login failed: the app&apos;s own path cannot be used</extracomment>
        <translation>L’emplacement de Quorent ne permet pas de le lancer à l’ouverture de session.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <extracomment>Start-at-login failed. Placeholders: a file path, the system&apos;s reason</extracomment>
        <translation>%1 ne peut pas être écrit : %2</translation>
    </message>
    <message>
        <source>%1 cannot be removed: %2</source>
        <extracomment>Start-at-login failed. Placeholders: a file path, the system&apos;s reason</extracomment>
        <translation>%1 ne peut pas être supprimé : %2</translation>
    </message>
</context>
<context>
    <name>LoopbackSignIn</name>
    <message>
        <source>You can close this window and return to Quorent.</source>
        <translation>Vous pouvez fermer cette fenêtre et revenir à Quorent.</translation>
    </message>
    <message>
        <source>This request is too large.</source>
        <translation>Cette requête est trop volumineuse.</translation>
    </message>
    <message>
        <source>This request is not understood.</source>
        <translation>Cette requête n&apos;est pas comprise.</translation>
    </message>
    <message>
        <source>Nothing is here.</source>
        <translation>Il n&apos;y a rien ici.</translation>
    </message>
    <message>
        <source>This sign-in link is no longer valid. Start the sign-in again in Quorent.</source>
        <translation>Ce lien de connexion n&apos;est plus valide. Relancez la connexion dans Quorent.</translation>
    </message>
    <message>
        <source>The sign-in did not finish. You can close this window and return to Quorent.</source>
        <translation>La connexion n&apos;a pas abouti. Vous pouvez fermer cette fenêtre et revenir à Quorent.</translation>
    </message>
</context>
<context>
    <name>MCPConnectorManager</name>
    <message>
        <source>The Claude app</source>
        <extracomment>AI connector subtitle for Claude Desktop</extracomment>
        <translation>L&apos;app Claude</translation>
    </message>
    <message>
        <source>Anthropic&apos;s terminal agent</source>
        <extracomment>AI connector subtitle for Claude Code</extracomment>
        <translation>L&apos;agent en terminal d&apos;Anthropic</translation>
    </message>
    <message>
        <source>OpenAI&apos;s terminal agent</source>
        <extracomment>AI connector subtitle for Codex</extracomment>
        <translation>L&apos;agent en terminal d&apos;OpenAI</translation>
    </message>
    <message>
        <source>The Cursor editor</source>
        <extracomment>AI connector subtitle for Cursor</extracomment>
        <translation>L&apos;éditeur Cursor</translation>
    </message>
    <message>
        <source>The connector script could not be written: %1</source>
        <translation>Le script du connecteur n&apos;a pas pu être écrit : %1</translation>
    </message>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>Le dossier %1 n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>%1 could not be removed: %2</source>
        <translation>Impossible de supprimer %1 : %2</translation>
    </message>
    <message>
        <source>A copy of %1 could not be kept, so it was left as it is: %2</source>
        <translation>Impossible de garder une copie de %1 ; il a donc été laissé tel quel : %2</translation>
    </message>
    <message>
        <source>%1 is read-only, so it was left as it is.</source>
        <extracomment>An AI client&apos;s configuration file whose owner took away its write permission; %1 is its path.</extracomment>
        <translation>%1 est en lecture seule ; il a donc été laissé tel quel.</translation>
    </message>
</context>
<context>
    <name>MainDrawerView</name>
    <message>
        <source>Templates</source>
        <extracomment>Stand-in for the templates pane where it is not available</extracomment>
        <translation>Modèles</translation>
    </message>
    <message>
        <source>Tasks</source>
        <extracomment>Stand-in for one task list where it is not available</extracomment>
        <translation>Tâches</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>About %1</source>
        <extracomment>Application menu item. Placeholder is the product name.</extracomment>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>Settings…</source>
        <extracomment>Application menu item that opens the settings panel</extracomment>
        <translation>Paramètres…</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <extracomment>Application menu item. Placeholder is the product name.</extracomment>
        <translation>Quitter %1</translation>
    </message>
    <message>
        <source>Edit</source>
        <extracomment>Title of the Edit menu</extracomment>
        <translation>Édition</translation>
    </message>
    <message>
        <source>Undo</source>
        <extracomment>Edit menu item</extracomment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <extracomment>Edit menu item</extracomment>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Cut</source>
        <extracomment>Edit menu item</extracomment>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>Edit menu item</extracomment>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>Edit menu item</extracomment>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Select All</source>
        <extracomment>Edit menu item</extracomment>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>View</source>
        <extracomment>Title of the View menu</extracomment>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Detach Window</source>
        <translation>Détacher la fenêtre</translation>
    </message>
    <message>
        <source>Enter Full Screen</source>
        <extracomment>View menu item that shows the window full screen</extracomment>
        <translation>Passer en plein écran</translation>
    </message>
    <message>
        <source>Window</source>
        <extracomment>Title of the Window menu</extracomment>
        <translation>Fenêtre</translation>
    </message>
    <message>
        <source>Minimize</source>
        <extracomment>Window menu item</extracomment>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Window menu item</extracomment>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Exit Full Screen</source>
        <translation>Quitter le plein écran</translation>
    </message>
    <message>
        <source>Hide</source>
        <extracomment>Application menu item that hides the app&apos;s windows; the app stays in the tray.</extracomment>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>Maximize</source>
        <extracomment>Window menu item that maximizes the window</extracomment>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>Dock to Tray</source>
        <extracomment>View menu item that puts the detached window back as the drawer at the screen edge, opened from the tray</extracomment>
        <translation>Ancrer dans la zone de notification</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
</context>
<context>
    <name>MainMenuController</name>
    <message>
        <source>About %1</source>
        <extracomment>Title of the About window. Placeholder is the product name.</extracomment>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <extracomment>Line of the About window. Placeholder is the app&apos;s version, e.g. 1.4.2.</extracomment>
        <translation>Version %1</translation>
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
        <translation>Déplacer vers</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the close button of the move-to card</extracomment>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>No available slots</source>
        <extracomment>Shown in the move-to card when the selected day has no free time for the block</extracomment>
        <translation>Aucun créneau libre</translation>
    </message>
    <message>
        <source>Today</source>
        <extracomment>Day tab in the &quot;move block to a free slot&quot; picker</extracomment>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <extracomment>Day tab in the &quot;move block to a free slot&quot; picker</extracomment>
        <translation>Demain</translation>
    </message>
</context>
<context>
    <name>NetworkError</name>
    <message>
        <source>The server %1 could not be found.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name, e.g. updates.example.com.</extracomment>
        <translation>Le serveur %1 est introuvable.</translation>
    </message>
    <message>
        <source>The server %1 refused the connection.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>Le serveur %1 a refusé la connexion.</translation>
    </message>
    <message>
        <source>The server %1 closed the connection.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>Le serveur %1 a fermé la connexion.</translation>
    </message>
    <message>
        <source>The server %1 did not answer in time.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>Le serveur %1 n’a pas répondu à temps.</translation>
    </message>
    <message>
        <source>No secure connection to %1 could be made.</source>
        <extracomment>Network error shown to the user: the TLS connection failed (for example an untrusted certificate). Placeholder is a server&apos;s name.</extracomment>
        <translation>Impossible d’établir une connexion sécurisée avec %1.</translation>
    </message>
    <message>
        <source>The network is not available.</source>
        <extracomment>Network error shown to the user when the computer is offline.</extracomment>
        <translation>Le réseau n’est pas disponible.</translation>
    </message>
    <message>
        <source>The proxy server did not pass the request on.</source>
        <extracomment>Network error shown to the user when the configured proxy server fails.</extracomment>
        <translation>Le serveur proxy n’a pas transmis la requête.</translation>
    </message>
    <message>
        <source>The server %1 refused access.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>Le serveur %1 a refusé l’accès.</translation>
    </message>
    <message>
        <source>The server %1 does not have what was asked for.</source>
        <extracomment>Network error shown to the user: the file or page asked for does not exist. Placeholder is a server&apos;s name.</extracomment>
        <translation>Le serveur %1 ne dispose pas de l’élément demandé.</translation>
    </message>
    <message>
        <source>The server %1 has a problem. Try again later.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>Le serveur %1 rencontre un problème. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>The server %1 gave an answer that could not be used.</source>
        <extracomment>Network error shown to the user: the server&apos;s answer made no sense. Placeholder is a server&apos;s name.</extracomment>
        <translation>Le serveur %1 a renvoyé une réponse inutilisable.</translation>
    </message>
    <message>
        <source>A network error occurred.</source>
        <extracomment>Network error shown to the user when nothing more precise is known.</extracomment>
        <translation>Une erreur réseau s’est produite.</translation>
    </message>
</context>
<context>
    <name>NotesSection</name>
    <message>
        <source>Notes</source>
        <extracomment>Header of the notes box in the task editor</extracomment>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Add notes…</source>
        <extracomment>Placeholder of the notes box in the task editor</extracomment>
        <translation>Ajouter des notes…</translation>
    </message>
</context>
<context>
    <name>NotificationsCardView</name>
    <message>
        <source>Notifications</source>
        <extracomment>Title of the notifications card in the settings</extracomment>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Show Popup Window</source>
        <extracomment>Switch on the notifications card: a small window when a block ends</extracomment>
        <translation>Afficher une fenêtre contextuelle</translation>
    </message>
    <message>
        <source>Fullscreen Alerts</source>
        <extracomment>Switch on the notifications card: a full-screen alert when a block ends</extracomment>
        <translation>Alertes plein écran</translation>
    </message>
    <message>
        <source>Hard to miss overlay when a block ends</source>
        <extracomment>Subtitle of the full-screen alert switch</extracomment>
        <translation>Un affichage impossible à manquer à la fin d’un bloc</translation>
    </message>
    <message>
        <source>Countdown</source>
        <extracomment>Timer display: time left</extracomment>
        <translation>Compte à rebours</translation>
    </message>
    <message>
        <source>Stopwatch</source>
        <extracomment>Timer display: time elapsed</extracomment>
        <translation>Chronomètre</translation>
    </message>
    <message>
        <source>Timer Display</source>
        <extracomment>Setting on the notifications card: how running timers count</extracomment>
        <translation>Affichage du minuteur</translation>
    </message>
    <message>
        <source>Countdown shows time left; Stopwatch counts up</source>
        <extracomment>Subtitle of the timer display setting</extracomment>
        <translation>Le compte à rebours montre le temps restant ; le chronomètre compte le temps écoulé</translation>
    </message>
    <message>
        <source>Enable Desktop Notifications</source>
        <extracomment>Switch on the notifications card</extracomment>
        <translation>Activer les notifications du bureau</translation>
    </message>
</context>
<context>
    <name>NotionCalendarManager</name>
    <message>
        <source>Notion could not find the database. Share it with the integration or choose another.</source>
        <extracomment>Notion card: the chosen database is gone or no longer shared with the integration</extracomment>
        <translation>Notion ne trouve pas la base de données. Partagez-la avec l&apos;intégration ou choisissez-en une autre.</translation>
    </message>
    <message>
        <source>Could not connect to Notion. Make sure the token starts with &quot;secret_&quot; or &quot;ntn_&quot;.</source>
        <extracomment>Notion card: the token check failed. &quot;secret_&quot; and &quot;ntn_&quot; are how Notion tokens begin; keep them.</extracomment>
        <translation>Impossible de se connecter à Notion. Vérifiez que le jeton commence par « secret_ » ou « ntn_ ».</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring.</source>
        <extracomment>Notion card: the desktop keyring did not take the token</extracomment>
        <translation>Le jeton n&apos;a pas pu être enregistré dans le trousseau.</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <extracomment>The Notion status line after the integration is unlinked</extracomment>
        <translation>Déconnecté</translation>
    </message>
    <message>
        <source>Fetching databases…</source>
        <extracomment>Notion card: a search for the databases shared with the integration is under way</extracomment>
        <translation>Récupération des bases de données…</translation>
    </message>
    <message>
        <source>No databases found — make sure the integration is added to your databases.</source>
        <extracomment>Notion card: the search found no database shared with the integration</extracomment>
        <translation>Aucune base de données trouvée — vérifiez que l&apos;intégration est ajoutée à vos bases de données.</translation>
    </message>
    <message numerus="yes">
        <source>Found %n database(s)</source>
        <translation>
            <numerusform>%n base de données trouvée</numerusform>
            <numerusform>%n bases de données trouvées</numerusform>
        </translation>
    </message>
    <message>
        <source>Untitled</source>
        <extracomment>Notion: a database or page without a title</extracomment>
        <translation>Sans titre</translation>
    </message>
</context>
<context>
    <name>NotionCardView</name>
    <message>
        <source>Internal Integration Token</source>
        <extracomment>Heading of the Notion card&apos;s token form; Notion&apos;s own name for the token</extracomment>
        <translation>Jeton d&apos;intégration interne</translation>
    </message>
    <message>
        <source>Go to {{link}} and create an Internal integration</source>
        <extracomment>Notion setup step. Keep {{link}} (the address of Notion&apos;s integrations page) where the sentence needs it; &quot;Internal integration&quot; is Notion&apos;s own term.</extracomment>
        <translation>Allez sur {{link}} et créez une intégration de type « Internal »</translation>
    </message>
    <message>
        <source>Copy the Internal Integration Secret (it starts with ntn_ or secret_)</source>
        <extracomment>Notion setup step; ntn_ and secret_ are literal token prefixes, not translated</extracomment>
        <translation>Copiez le secret d&apos;intégration interne (il commence par ntn_ ou secret_)</translation>
    </message>
    <message>
        <source>In each Notion database you want to sync: click ••• → Connections → add your integration</source>
        <extracomment>Notion setup step; &quot;Connections&quot; is a menu of Notion: use Notion&apos;s own word for it, or keep it in English</extracomment>
        <translation>Dans chaque base de données Notion à synchroniser : cliquez sur ••• → Connections → ajoutez votre intégration</translation>
    </message>
    <message>
        <source>Paste the token below:</source>
        <extracomment>Notion setup step, above the paste button</extracomment>
        <translation>Collez le jeton ci-dessous :</translation>
    </message>
    <message>
        <source>Paste Token</source>
        <extracomment>Caption of the Notion token field</extracomment>
        <translation>Coller le jeton</translation>
    </message>
    <message>
        <source>Token should start with ntn_ or secret_</source>
        <extracomment>Under the Notion token field; ntn_ and secret_ are literal token prefixes, not translated</extracomment>
        <translation>Le jeton doit commencer par ntn_ ou secret_</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>Notion card&apos;s Connect button while the token is being checked</extracomment>
        <translation>Connexion…</translation>
    </message>
    <message>
        <source>Connect</source>
        <extracomment>Button that checks the pasted Notion token and connects</extracomment>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>Notion Connected</source>
        <extracomment>Account row of the Notion card</extracomment>
        <translation>Notion connecté</translation>
    </message>
    <message>
        <source>Internal Integration Token active</source>
        <extracomment>Account row of the Notion card, under &quot;Notion Connected&quot;</extracomment>
        <translation>Jeton d&apos;intégration interne actif</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Button of the Notion card that forgets the token and the chosen database</extracomment>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <source>Database</source>
        <extracomment>Heading of the Notion card&apos;s database list</extracomment>
        <translation>Base de données</translation>
    </message>
    <message>
        <source>Refresh</source>
        <extracomment>Button that searches the Notion databases again</extracomment>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>No databases loaded. Make sure your integration is added to at least one database via ••• → Connections.</source>
        <extracomment>Notion card when no database is listed; &quot;Connections&quot; is Notion&apos;s own menu, as in the setup step</extracomment>
        <translation>Aucune base de données chargée. Vérifiez que votre intégration est ajoutée à au moins une base de données via ••• → Connections.</translation>
    </message>
    <message>
        <source>Load Databases</source>
        <extracomment>Button that searches the databases shared with the Notion integration</extracomment>
        <translation>Charger les bases de données</translation>
    </message>
    <message>
        <source>Property Mapping</source>
        <extracomment>Heading of the Notion card&apos;s column choices</extracomment>
        <translation>Correspondance des propriétés</translation>
    </message>
    <message>
        <source>Tell Quorent which columns hold the title, date, and done state.</source>
        <extracomment>Under &quot;Property Mapping&quot; in the Notion card</extracomment>
        <translation>Indiquez à Quorent les colonnes qui contiennent le titre, la date et l&apos;état terminé.</translation>
    </message>
    <message>
        <source>Load</source>
        <extracomment>Button that loads the columns of the chosen Notion database</extracomment>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Loading properties…</source>
        <extracomment>While the columns of the chosen Notion database are loading</extracomment>
        <translation>Chargement des propriétés…</translation>
    </message>
    <message>
        <source>Title</source>
        <extracomment>Notion column choice: the column read as the page title</extracomment>
        <translation>Titre</translation>
    </message>
    <message>
        <source>The title / name column</source>
        <extracomment>Detail of the Notion title column choice</extracomment>
        <translation>La colonne du titre / nom</translation>
    </message>
    <message>
        <source>Date / Time</source>
        <extracomment>Notion column choice: the date column</extracomment>
        <translation>Date / heure</translation>
    </message>
    <message>
        <source>Date column for calendar display and scheduling</source>
        <extracomment>Detail of the Notion date column choice</extracomment>
        <translation>Colonne de date pour l&apos;affichage dans le calendrier et la planification</translation>
    </message>
    <message>
        <source>Completed</source>
        <extracomment>Notion column choice: the column that marks a page done</extracomment>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Checkbox or Status column marking a page done</source>
        <extracomment>Detail of the Notion done column choice</extracomment>
        <translation>Colonne Case à cocher ou Statut qui marque une page comme terminée</translation>
    </message>
    <message>
        <source>None found</source>
        <extracomment>A Notion column choice when the database has no column of a fitting type</extracomment>
        <translation>Aucune trouvée</translation>
    </message>
    <message>
        <source>Select…</source>
        <extracomment>Notion property mapping menu: nothing chosen yet</extracomment>
        <translation>Choisir…</translation>
    </message>
    <message>
        <source>— None —</source>
        <extracomment>Notion property mapping menu entry that clears the choice</extracomment>
        <translation>— Aucune —</translation>
    </message>
    <message>
        <source>No pending todos</source>
        <extracomment>Notion card when the chosen database has no open pages</extracomment>
        <translation>Aucun élément à faire en attente</translation>
    </message>
    <message numerus="yes">
        <source>%n pending todos</source>
        <extracomment>Notion card: how many open pages the chosen database has</extracomment>
        <translation>
            <numerusform>%n élément à faire en attente</numerusform>
            <numerusform>%n éléments à faire en attente</numerusform>
        </translation>
    </message>
    <message>
        <source>Refresh todos</source>
        <extracomment>Tooltip of the Notion card&apos;s button that reloads the open pages</extracomment>
        <translation>Actualiser les éléments à faire</translation>
    </message>
    <message>
        <source>Write-back</source>
        <extracomment>Heading of the Notion card&apos;s list of what is written back to Notion</extracomment>
        <translation>Retour vers Notion</translation>
    </message>
    <message>
        <source>Task completed → page marked done</source>
        <extracomment>What is written back to Notion</extracomment>
        <translation>Tâche terminée → page marquée comme terminée</translation>
    </message>
    <message>
        <source>Time reschedule → date property updated</source>
        <extracomment>What is written back to Notion</extracomment>
        <translation>Horaire reprogrammé → propriété de date mise à jour</translation>
    </message>
    <message>
        <source>Notes saved → appended as paragraph block</source>
        <extracomment>What is written back to Notion</extracomment>
        <translation>Notes enregistrées → ajoutées en bloc de paragraphe</translation>
    </message>
    <message>
        <source>•</source>
        <extracomment>Bullet before each line of the Notion card&apos;s write-back list</extracomment>
        <translation>•</translation>
    </message>
    <message>
        <source>Todos could not be loaded</source>
        <extracomment>Notion card when the open pages could not be loaded; the reason shows in red above</extracomment>
        <translation>Impossible de charger les éléments à faire</translation>
    </message>
</context>
<context>
    <name>NotionTodoRow</name>
    <message>
        <source>No due date</source>
        <extracomment>Detail line of a Notion to-do on the timeline that has no due date</extracomment>
        <translation>Sans échéance</translation>
    </message>
    <message>
        <source>Notion</source>
        <extracomment>Source badge of a Notion to-do on the timeline; Notion is a product name</extracomment>
        <translation>Notion</translation>
    </message>
    <message>
        <source>Open in Notion</source>
        <extracomment>Tooltip of the button that opens a Notion to-do&apos;s page in the browser</extracomment>
        <translation>Ouvrir dans Notion</translation>
    </message>
    <message>
        <source>Today %1</source>
        <extracomment>Due time of a Notion to-do, e.g. &quot;Today 9:00 AM&quot;</extracomment>
        <translation>Aujourd’hui %1</translation>
    </message>
    <message>
        <source>Tomorrow %1</source>
        <extracomment>Due time of a Notion to-do, e.g. &quot;Tomorrow 9:00 AM&quot;</extracomment>
        <translation>Demain %1</translation>
    </message>
</context>
<context>
    <name>OutlookAuthCard</name>
    <message>
        <source>Back</source>
        <extracomment>Returns from the Microsoft accounts sheet to the calendar sync page</extracomment>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Outlook Calendar</source>
        <extracomment>Title of the Microsoft accounts sheet</extracomment>
        <translation>Calendrier Outlook</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Closes the Microsoft accounts sheet</extracomment>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Connected Accounts</source>
        <extracomment>Heading of the linked Microsoft accounts</extracomment>
        <translation>Comptes connectés</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Hint of the button that removes a Microsoft account</extracomment>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <source>Add Microsoft Account</source>
        <extracomment>Starts the browser sign-in that links a Microsoft account</extracomment>
        <translation>Ajouter un compte Microsoft</translation>
    </message>
    <message>
        <source>Connects to Microsoft 365, Outlook.com, Exchange, and work/school accounts.</source>
        <extracomment>Which Microsoft accounts the sheet signs in to</extracomment>
        <translation>Se connecte à Microsoft 365, Outlook.com, Exchange et aux comptes professionnels ou scolaires.</translation>
    </message>
    <message>
        <source>Exchange &amp; Outlook via the local calendar</source>
        <extracomment>Heading of the note on Exchange calendars kept in the local calendar folder</extracomment>
        <translation>Exchange et Outlook via le calendrier local</translation>
    </message>
    <message>
        <source>If a sync tool (vdirsyncer, for one) already copies your Microsoft calendars into the calendar folder, they appear under Local Calendar on the Calendar Sync page.</source>
        <extracomment>Note under the Microsoft sign-in: another way to see those calendars</extracomment>
        <translation>Si un outil de synchronisation (vdirsyncer, par exemple) copie déjà vos calendriers Microsoft dans le dossier des calendriers, ils apparaissent sous Calendrier local dans la page Synchro des calendriers.</translation>
    </message>
</context>
<context>
    <name>OutlookOAuthManager</name>
    <message>
        <source>No Microsoft application (client) id is set, so Microsoft 365 cannot be signed in to.</source>
        <translation>Aucun identifiant d&apos;application (client) Microsoft n&apos;est défini : impossible de se connecter à Microsoft 365.</translation>
    </message>
    <message>
        <source>The sign-in to Microsoft 365 was not completed.</source>
        <translation>La connexion à Microsoft 365 n&apos;a pas abouti.</translation>
    </message>
    <message>
        <source>The sign-in could not listen for the browser&apos;s answer: %1</source>
        <translation>La connexion n&apos;a pas pu attendre la réponse du navigateur : %1</translation>
    </message>
    <message>
        <source>The browser could not be opened for the Microsoft 365 sign-in.</source>
        <translation>Le navigateur n&apos;a pas pu être ouvert pour la connexion à Microsoft 365.</translation>
    </message>
    <message>
        <source>Microsoft 365 did not accept the sign-in. Try again.</source>
        <translation>Microsoft 365 n&apos;a pas accepté la connexion. Réessayez.</translation>
    </message>
    <message>
        <source>The sign-in could not be kept in the keyring: %1</source>
        <translation>La connexion n&apos;a pas pu être conservée dans le trousseau : %1</translation>
    </message>
</context>
<context>
    <name>ProgressBlockRow</name>
    <message>
        <source>Done</source>
        <extracomment>State of a block in the progress panel.</extracomment>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Active</source>
        <extracomment>State of a block in the progress panel.</extracomment>
        <translation>En cours</translation>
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
        <translation>Progression du jour</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Closes the progress panel.</extracomment>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Completed</source>
        <extracomment>Counter of the progress panel: time of blocks that are over.</extracomment>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>In Progress</source>
        <extracomment>Counter of the progress panel: time into the running block.</extracomment>
        <translation>En cours</translation>
    </message>
    <message>
        <source>Remaining</source>
        <extracomment>Counter of the progress panel: planned time still ahead.</extracomment>
        <translation>Restant</translation>
    </message>
    <message>
        <source>Total Today</source>
        <extracomment>Counter of the progress panel: all planned time of the day.</extracomment>
        <translation>Total du jour</translation>
    </message>
    <message>
        <source>TIME BLOCKS</source>
        <extracomment>Heading of the list of the day&apos;s blocks in the progress panel.</extracomment>
        <translation>BLOCS DE TEMPS</translation>
    </message>
    <message>
        <source>No tasks scheduled today</source>
        <translation>Aucune tâche prévue aujourd’hui</translation>
    </message>
    <message>
        <source>Add tasks to start tracking your progress</source>
        <translation>Ajoutez des tâches pour suivre votre progression</translation>
    </message>
    <message numerus="yes">
        <source>%n tasks</source>
        <extracomment>Number of blocks in the progress panel&apos;s list.</extracomment>
        <translation>
            <numerusform>%n tâche</numerusform>
            <numerusform>%n tâches</numerusform>
        </translation>
    </message>
    <message>
        <source>%1%</source>
        <extracomment>Progress ring percentage. Placeholder is a whole number.</extracomment>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>ProgressRing</name>
    <message>
        <source>done</source>
        <extracomment>Under the percentage of the progress ring.</extracomment>
        <translation>fait</translation>
    </message>
</context>
<context>
    <name>QuickEditSession</name>
    <message>
        <source>Unscheduled</source>
        <extracomment>Shown in place of a time range for a block with no start time</extracomment>
        <translation>Non planifié</translation>
    </message>
</context>
<context>
    <name>QuickTaskDial</name>
    <message>
        <source>Quick Task</source>
        <extracomment>Title of the quick-task dial.</extracomment>
        <translation>Tâche rapide</translation>
    </message>
    <message>
        <source>Start %1 Now</source>
        <extracomment>Start button of the quick-task dial; the placeholder is a length such as &quot;30m&quot; or &quot;1h 30m&quot;.</extracomment>
        <translation>Démarrer %1</translation>
    </message>
</context>
<context>
    <name>QuorentLocalServer</name>
    <message>
        <source>The connector script is missing from this build.</source>
        <translation>Le script du connecteur est absent de cette version.</translation>
    </message>
</context>
<context>
    <name>RecurrenceEditor</name>
    <message>
        <source>Repeat</source>
        <extracomment>Header of the task editor&apos;s repeat card</extracomment>
        <translation>Répétition</translation>
    </message>
    <message>
        <source>Does not repeat</source>
        <extracomment>Menu item of the task editor&apos;s repeat card that removes the repeat rule</extracomment>
        <translation>Aucune répétition</translation>
    </message>
    <message>
        <source>Every</source>
        <extracomment>Before the interval of the task editor&apos;s repeat rule, as in &quot;Every 2 weeks&quot;</extracomment>
        <translation>Intervalle</translation>
    </message>
    <message>
        <source>Fewer</source>
        <extracomment>Stepper button of the repeat interval</extracomment>
        <translation>Moins</translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Stepper button of the repeat interval</extracomment>
        <translation>Plus</translation>
    </message>
    <message>
        <source>End date</source>
        <extracomment>Switch of the task editor&apos;s repeat card that ends the series on a date</extracomment>
        <translation>Date de fin</translation>
    </message>
    <message>
        <source>Never</source>
        <extracomment>Recurrence picker value when the task does not repeat</extracomment>
        <translation>Jamais</translation>
    </message>
</context>
<context>
    <name>RecurrenceRule</name>
    <message>
        <source>Daily</source>
        <extracomment>Recurrence frequency</extracomment>
        <translation>Tous les jours</translation>
    </message>
    <message>
        <source>Weekly</source>
        <extracomment>Recurrence frequency</extracomment>
        <translation>Toutes les semaines</translation>
    </message>
    <message>
        <source>Monthly</source>
        <extracomment>Recurrence frequency</extracomment>
        <translation>Tous les mois</translation>
    </message>
    <message>
        <source>Yearly</source>
        <extracomment>Recurrence frequency</extracomment>
        <translation>Tous les ans</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <extracomment>Recurrence interval, e.g. &quot;Every 2 days&quot;. Placeholder is the interval count.</extracomment>
        <translation>
            <numerusform>Tous les jours</numerusform>
            <numerusform>Tous les %n jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n weeks</source>
        <extracomment>Recurrence interval, e.g. &quot;Every 2 weeks&quot;. Placeholder is the interval count.</extracomment>
        <translation>
            <numerusform>Toutes les semaines</numerusform>
            <numerusform>Toutes les %n semaines</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n months</source>
        <extracomment>Recurrence interval, e.g. &quot;Every 2 months&quot;. Placeholder is the interval count.</extracomment>
        <translation>
            <numerusform>Tous les mois</numerusform>
            <numerusform>Tous les %n mois</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n years</source>
        <extracomment>Recurrence interval, e.g. &quot;Every 2 years&quot;. Placeholder is the interval count.</extracomment>
        <translation>
            <numerusform>Tous les ans</numerusform>
            <numerusform>Tous les %n ans</numerusform>
        </translation>
    </message>
    <message>
        <source>Every %1</source>
        <extracomment>Recurrence summary for an interval greater than one. Placeholder is an already-pluralised span such as &quot;2 weeks&quot;.</extracomment>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <extracomment>Recurrence summary with specific weekdays. 1: the frequency phrase (&quot;Every 2 weeks&quot;), 2: a comma-separated weekday list.</extracomment>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>RoutineDayPicker</name>
    <message>
        <source>Repeat on</source>
        <extracomment>Title of the popover that picks a routine&apos;s weekdays</extracomment>
        <translation>Répéter le</translation>
    </message>
    <message>
        <source>Template will auto-apply on selected days</source>
        <extracomment>Hint under the weekday buttons once at least one day is chosen</extracomment>
        <translation>Le modèle s’appliquera automatiquement les jours choisis</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of the routine weekday popover that closes it without saving</extracomment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Button of the routine weekday popover that stores the chosen weekdays</extracomment>
        <translation>Enregistrer</translation>
    </message>
</context>
<context>
    <name>RowPanels</name>
    <message>
        <source>Not available in this version.</source>
        <extracomment>Shown in a task&apos;s popover for a feature this build does not offer yet.</extracomment>
        <translation>Non disponible dans cette version.</translation>
    </message>
</context>
<context>
    <name>RunningTimerStrip</name>
    <message>
        <source>Add %1 to timer</source>
        <extracomment>Tooltip of a timer chip; the placeholder is the chip&apos;s label, such as &quot;+15m&quot;.</extracomment>
        <translation>Ajouter %1 au minuteur</translation>
    </message>
    <message>
        <source>Finish</source>
        <extracomment>Button on the running timer: stop the timer and complete the block.</extracomment>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Stop timer and mark complete</source>
        <translation>Arrêter le minuteur et marquer comme terminé</translation>
    </message>
</context>
<context>
    <name>ScheduleExport</name>
    <message>
        <source>Exported %1 · Quorent</source>
        <extracomment>Stamp under the title of an exported schedule. %1: date and time of the export.</extracomment>
        <translation>Exporté le %1 · Quorent</translation>
    </message>
    <message>
        <source>No blocks scheduled</source>
        <extracomment>Under a day of an exported schedule that has no blocks.</extracomment>
        <translation>Aucun bloc prévu</translation>
    </message>
    <message>
        <source>✓ done</source>
        <extracomment>Tag at the right of a completed block in an exported schedule.</extracomment>
        <translation>✓ terminé</translation>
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
        <translation>Le PDF n’a pas pu être créé.</translation>
    </message>
</context>
<context>
    <name>ScheduleExportActions</name>
    <message>
        <source>CSV files (*.csv)</source>
        <extracomment>File type in the save dialog of a schedule export.</extracomment>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <extracomment>File type in the save dialog of a schedule export.</extracomment>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Export failed</source>
        <extracomment>Title of the message shown when an exported schedule could not be saved.</extracomment>
        <translation>Échec de l’exportation</translation>
    </message>
    <message>
        <source>Export as PDF…</source>
        <extracomment>Command of the schedule&apos;s export menu.</extracomment>
        <translation>Exporter en PDF…</translation>
    </message>
    <message>
        <source>Export as CSV…</source>
        <extracomment>Command of the schedule&apos;s export menu.</extracomment>
        <translation>Exporter en CSV…</translation>
    </message>
    <message>
        <source>The schedule could not be saved: %1</source>
        <extracomment>Shown when an exported schedule could not be saved. %1: the reason.</extracomment>
        <translation>Le planning n’a pas pu être enregistré : %1</translation>
    </message>
</context>
<context>
    <name>ScheduleHeader</name>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the schedule drawer&apos;s close button</extracomment>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>ScheduleViewMode</name>
    <message>
        <source>Day</source>
        <extracomment>Schedule view mode: one day&apos;s time grid</extracomment>
        <translation>Jour</translation>
    </message>
    <message>
        <source>List</source>
        <extracomment>Schedule view mode: one day as a dense list</extracomment>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Week</source>
        <extracomment>Schedule view mode: a whole week</extracomment>
        <translation>Semaine</translation>
    </message>
    <message>
        <source>Month</source>
        <extracomment>Schedule view mode: a whole month</extracomment>
        <translation>Mois</translation>
    </message>
</context>
<context>
    <name>ScheduleWeekWiring</name>
    <message>
        <source>Export schedule</source>
        <extracomment>Tooltip of the schedule header&apos;s button that opens the export menu.</extracomment>
        <translation>Exporter le planning</translation>
    </message>
</context>
<context>
    <name>SettingsCard</name>
    <message>
        <source>Appearance</source>
        <extracomment>Settings row and card: colours, opacity, language</extracomment>
        <translation>Apparence</translation>
    </message>
    <message>
        <source>Autostart</source>
        <extracomment>Settings row: start the app at login</extracomment>
        <translation>Démarrage auto</translation>
    </message>
    <message>
        <source>Button Hints</source>
        <extracomment>Settings row: hint bubbles over buttons</extracomment>
        <translation>Astuces des boutons</translation>
    </message>
    <message>
        <source>Storage</source>
        <extracomment>Settings row: sync storage</extracomment>
        <translation>Stockage</translation>
    </message>
    <message>
        <source>Calendar Sync</source>
        <extracomment>Settings card of the connected calendars</extracomment>
        <translation>Synchro des calendriers</translation>
    </message>
    <message>
        <source>Clock &amp; Schedule</source>
        <extracomment>Settings row: clock format, day start, focus hours</extracomment>
        <translation>Horloge et planning</translation>
    </message>
    <message>
        <source>Code Review</source>
        <extracomment>Settings card for GitHub and GitLab</extracomment>
        <translation>Revue de code</translation>
    </message>
    <message>
        <source>AI Delegation</source>
        <extracomment>Settings row: handing tasks to an AI assistant</extracomment>
        <translation>Délégation à l&apos;IA</translation>
    </message>
    <message>
        <source>Hidden Items</source>
        <extracomment>Settings row: calendar items hidden from the timeline</extracomment>
        <translation>Éléments masqués</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <extracomment>Settings row: global keyboard shortcuts</extracomment>
        <translation>Raccourcis</translation>
    </message>
    <message>
        <source>Integrations</source>
        <extracomment>Settings row: connected services</extracomment>
        <translation>Intégrations</translation>
    </message>
    <message>
        <source>Notifications</source>
        <extracomment>Settings row: block-end alerts</extracomment>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Updates</source>
        <extracomment>Settings row: checking for a new version of the app</extracomment>
        <translation>Mises à jour</translation>
    </message>
    <message>
        <source>These settings are not available in this version.</source>
        <extracomment>Text of a settings card whose part of the app is not built yet</extracomment>
        <translation>Ces paramètres ne sont pas disponibles dans cette version.</translation>
    </message>
</context>
<context>
    <name>SettingsListPage</name>
    <message>
        <source>Settings</source>
        <extracomment>Title of the settings panel</extracomment>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Close Settings</source>
        <extracomment>Tooltip of the button that closes the settings panel</extracomment>
        <translation>Fermer les paramètres</translation>
    </message>
    <message>
        <source>Privacy</source>
        <extracomment>Title of the usage-data switch in the settings</extracomment>
        <translation>Confidentialité</translation>
    </message>
    <message>
        <source>Share anonymous usage data</source>
        <extracomment>Subtitle of the usage-data switch in the settings</extracomment>
        <translation>Partager des données d&apos;utilisation anonymes</translation>
    </message>
    <message>
        <source>How to use</source>
        <extracomment>Settings row that opens the how-to page of the web site</extracomment>
        <translation>Mode d&apos;emploi</translation>
    </message>
    <message>
        <source>FAQs</source>
        <extracomment>Settings row that opens the frequently asked questions</extracomment>
        <translation>FAQ</translation>
    </message>
    <message>
        <source>Provide Feedback</source>
        <extracomment>Settings row that opens the feedback page of the web site</extracomment>
        <translation>Donner votre avis</translation>
    </message>
    <message>
        <source>Quit Quorent</source>
        <extracomment>Settings row that quits the app</extracomment>
        <translation>Quitter Quorent</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>Back</source>
        <extracomment>Button that returns from the calendar sync page to the settings</extracomment>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button that closes a side panel of the drawer</extracomment>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Tasks</source>
        <extracomment>Footer segment that shows the day&apos;s tasks</extracomment>
        <translation>Tâches</translation>
    </message>
    <message>
        <source>Schedule</source>
        <extracomment>Footer segment that shows the schedule</extracomment>
        <translation>Planning</translation>
    </message>
    <message>
        <source>Analytics</source>
        <extracomment>Footer menu item that opens the analytics panel</extracomment>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>History</source>
        <extracomment>Footer menu item that opens the logbook panel</extracomment>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Todos</source>
        <extracomment>Footer menu item that opens the to-do panel</extracomment>
        <translation>À faire</translation>
    </message>
    <message>
        <source>Detach Window</source>
        <translation>Détacher la fenêtre</translation>
    </message>
    <message>
        <source>New Task</source>
        <extracomment>Footer button that opens the new-task editor</extracomment>
        <translation>Nouvelle tâche</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>Footer button that opens the settings</extracomment>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Dock to Tray</source>
        <extracomment>Footer button that docks the detached window back to the tray</extracomment>
        <translation>Ancrer dans la zone de notification</translation>
    </message>
</context>
<context>
    <name>ShortcutAction</name>
    <message>
        <source>Toggle Panel</source>
        <extracomment>Keyboard shortcut action: show or hide the Quorent panel</extracomment>
        <translation>Afficher/masquer le panneau</translation>
    </message>
    <message>
        <source>Peek (auto-close)</source>
        <extracomment>Keyboard shortcut action: show the panel only while the keys are held</extracomment>
        <translation>Coup d’œil (fermeture auto)</translation>
    </message>
    <message>
        <source>Add Quick Task</source>
        <extracomment>Keyboard shortcut action: open the quick-add task field</extracomment>
        <translation>Ajouter une tâche rapide</translation>
    </message>
    <message>
        <source>Refresh Calendar</source>
        <extracomment>Keyboard shortcut action: re-fetch calendar events</extracomment>
        <translation>Actualiser le calendrier</translation>
    </message>
    <message>
        <source>Opacity Up</source>
        <extracomment>Keyboard shortcut action: make the panel more opaque</extracomment>
        <translation>Augmenter l’opacité</translation>
    </message>
    <message>
        <source>Opacity Down</source>
        <extracomment>Keyboard shortcut action: make the panel more transparent</extracomment>
        <translation>Diminuer l’opacité</translation>
    </message>
    <message>
        <source>Open Todo Lists</source>
        <extracomment>Keyboard shortcut action: open the todo lists drawer</extracomment>
        <translation>Ouvrir les listes À faire</translation>
    </message>
    <message>
        <source>Open Logbook</source>
        <extracomment>Keyboard shortcut action: open the completed-task history</extracomment>
        <translation>Ouvrir le journal</translation>
    </message>
    <message>
        <source>Open Week View</source>
        <extracomment>Keyboard shortcut action: open the week calendar</extracomment>
        <translation>Ouvrir la vue semaine</translation>
    </message>
    <message>
        <source>Open Routines</source>
        <extracomment>Keyboard shortcut action: open the routine templates drawer</extracomment>
        <translation>Ouvrir les routines</translation>
    </message>
    <message>
        <source>Open Analytics</source>
        <extracomment>Keyboard shortcut action: open the analytics dashboard</extracomment>
        <translation>Ouvrir les statistiques</translation>
    </message>
</context>
<context>
    <name>ShortcutsCardView</name>
    <message>
        <source>Shortcuts</source>
        <extracomment>Title of the keyboard shortcuts card in the settings</extracomment>
        <translation>Raccourcis</translation>
    </message>
    <message>
        <source>Peek Duration</source>
        <extracomment>Setting: how long a peek shows the panel</extracomment>
        <translation>Durée du coup d’œil</translation>
    </message>
    <message>
        <source>Seconds before panel auto-closes on peek</source>
        <extracomment>Subtitle of the peek duration setting</extracomment>
        <translation>Secondes avant la fermeture automatique du panneau après un coup d’œil</translation>
    </message>
    <message>
        <source>Reset all to defaults</source>
        <extracomment>Button that puts every keyboard shortcut back to its default</extracomment>
        <translation>Tout réinitialiser</translation>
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
        <translation>Quorent ne peut pas démarrer</translation>
    </message>
    <message>
        <source>Quorent is running already but does not answer. End it, then start Quorent again.</source>
        <extracomment>Shown when the app cannot start because a copy of it that has stopped answering is still running.</extracomment>
        <translation>Quorent est déjà en cours d’exécution mais ne répond pas. Fermez-le, puis relancez Quorent.</translation>
    </message>
    <message>
        <source>Quorent holds a lock so that it never runs twice, and none could be taken:
%1
Free some space on the disk or make the folder writable, then start Quorent again.</source>
        <extracomment>Shown when the app cannot start. %1 is each lock (a file&apos;s path or a name) with the system&apos;s reason, one a line.</extracomment>
        <translation>Quorent tient un verrou pour ne jamais s’exécuter deux fois, et aucun n’a pu être pris :
%1
Libérez de l’espace sur le disque ou rendez le dossier accessible en écriture, puis relancez Quorent.</translation>
    </message>
    <message>
        <source>held by another user (user id %1)</source>
        <extracomment>Why the app cannot use the name it holds so that it never runs twice. %1 is a number.</extracomment>
        <translation>occupé par un autre utilisateur (identifiant d’utilisateur %1)</translation>
    </message>
    <message>
        <source>held by a program whose user cannot be told</source>
        <extracomment>Why the app cannot use the name it holds so that it never runs twice.</extracomment>
        <translation>occupé par un programme dont l’utilisateur ne peut pas être déterminé</translation>
    </message>
    <message>
        <source>Quorent is running already, and this start cannot reach it:
%1
End the running Quorent, then start it again.</source>
        <extracomment>Shown when the app cannot start because a running copy of it cannot be reached. %1 is each way it was tried (a name or a file&apos;s path) with the reason, one a line.</extracomment>
        <translation>Quorent est déjà en cours d’exécution, mais ce lancement ne peut pas l’atteindre :
%1
Fermez le Quorent en cours d’exécution, puis relancez-le.</translation>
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
        <translation>Étape 1 — Copiez votre jeton de session</translation>
    </message>
    <message>
        <source>Open Slack in Chrome or Firefox (app.slack.com)</source>
        <extracomment>Slack sign-in instruction</extracomment>
        <translation>Ouvrez Slack dans Chrome ou Firefox (app.slack.com)</translation>
    </message>
    <message>
        <source>Run this, copy the text it prints, then click Paste under Token:</source>
        <extracomment>Slack sign-in instruction; Paste and Token are the button and caption below</extracomment>
        <translation>Exécutez ceci, copiez le texte affiché, puis cliquez sur Coller sous Jeton :</translation>
    </message>
    <message>
        <source>Token</source>
        <extracomment>Caption of the Slack session token field</extracomment>
        <translation>Jeton</translation>
    </message>
    <message>
        <source>Step 2 — Copy your session cookie</source>
        <extracomment>Second sign-in step of the Slack card</extracomment>
        <translation>Étape 2 — Copiez votre cookie de session</translation>
    </message>
    <message>
        <source>In the developer tools open Application → Cookies → https://app.slack.com (in Firefox: Storage → Cookies)</source>
        <extracomment>Slack sign-in instruction; the arrows lead through the browsers&apos; developer tools</extracomment>
        <translation>Dans les outils de développement, ouvrez Application → Cookies → https://app.slack.com (dans Firefox : Storage → Cookies)</translation>
    </message>
    <message>
        <source>Find the cookie named &quot;d&quot;, copy its value, then click Paste under Cookie:</source>
        <extracomment>Slack sign-in instruction; d is the cookie&apos;s name, Paste and Cookie the button and caption below</extracomment>
        <translation>Trouvez le cookie nommé « d », copiez sa valeur, puis cliquez sur Coller sous Cookie :</translation>
    </message>
    <message>
        <source>Cookie</source>
        <extracomment>Caption of the Slack session cookie field</extracomment>
        <translation>Cookie</translation>
    </message>
    <message>
        <source>Connect</source>
        <extracomment>Button of the Slack card that checks the pasted session</extracomment>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>Session expired — paste a new token and cookie to reconnect.</source>
        <extracomment>Shown while Slack refuses the stored session</extracomment>
        <translation>Session expirée — collez un nouveau jeton et un nouveau cookie pour vous reconnecter.</translation>
    </message>
    <message>
        <source>Refresh Session</source>
        <extracomment>Button of the Slack card that signs in again with the pasted session</extracomment>
        <translation>Renouveler la session</translation>
    </message>
    <message>
        <source>Verifying…</source>
        <extracomment>A chat sign-in button while the session is being checked</extracomment>
        <translation>Vérification…</translation>
    </message>
    <message>
        <source>No channels found. Make sure your token has channels:read scope.</source>
        <extracomment>The Slack channel picker when the list is empty</extracomment>
        <translation>Aucun canal trouvé. Vérifiez que votre jeton a le scope channels:read.</translation>
    </message>
    <message>
        <source>Monitoring all channels you&apos;re a member of.</source>
        <extracomment>Summary of the Slack channel picker when every channel is watched</extracomment>
        <translation>Tous les canaux dont vous êtes membre sont surveillés.</translation>
    </message>
    <message>
        <source>Add a note (reply in thread)</source>
        <extracomment>Command group of the Slack card</extracomment>
        <translation>Ajouter une note (répondre dans le fil)</translation>
    </message>
    <message>
        <source>Prefix required: &quot;create task&quot;, &quot;add task&quot;, or &quot;new task&quot;. Date defaults to today. Duration defaults to the value set below.</source>
        <extracomment>Help of the create commands; the quoted words are the commands and stay in English</extracomment>
        <translation>Préfixe obligatoire : « create task », « add task » ou « new task ». La date par défaut est aujourd&apos;hui. La durée par défaut est la valeur choisie ci-dessous.</translation>
    </message>
    <message>
        <source>&quot;current&quot; shows the active task + its notes. &quot;next&quot; shows the upcoming task. &quot;notes&quot; shows notes for the current task, or for a specific task by name.</source>
        <extracomment>Help of the Slack questions; the quoted words are the commands and stay in English</extracomment>
        <translation>« current » affiche la tâche en cours + ses notes. « next » affiche la tâche suivante. « notes » affiche les notes de la tâche en cours, ou d&apos;une tâche précise désignée par son nom.</translation>
    </message>
    <message>
        <source>Reply in the thread of any Quorent-created task with &quot;note:&quot; to attach a note. You&apos;ll get 👍📝 to confirm.</source>
        <extracomment>Help of Slack&apos;s note replies; &quot;note:&quot; stays in English</extracomment>
        <translation>Répondez dans le fil d&apos;une tâche créée par Quorent avec « note: » pour y joindre une note. Vous recevrez 👍📝 en confirmation.</translation>
    </message>
</context>
<context>
    <name>SlackManager</name>
    <message>
        <source>Could not reach Slack</source>
        <extracomment>Slack card: the sign-in got no usable answer. &quot;Slack&quot; is the product name.</extracomment>
        <translation>Impossible de joindre Slack</translation>
    </message>
    <message>
        <source>The session could not be kept in the keyring: %1</source>
        <extracomment>Slack card: signed in, but the keyring refused to keep the session. %1 is the keyring&apos;s error.</extracomment>
        <translation>La session n&apos;a pas pu être conservée dans le trousseau : %1</translation>
    </message>
    <message>
        <source>Slack refused the request (%1).</source>
        <translation>Slack a refusé la requête (%1).</translation>
    </message>
    <message>
        <source>Slack ended the session. Sign in again.</source>
        <extracomment>Slack card: Slack no longer accepts the stored session.</extracomment>
        <translation>Slack a mis fin à la session. Reconnectez-vous.</translation>
    </message>
    <message>
        <source>Slack asks to wait. Trying again at %1.</source>
        <extracomment>Slack card: Slack asked the app to wait; %1 is the clock time of the next try.</extracomment>
        <translation>Slack demande de patienter. Nouvel essai à %1.</translation>
    </message>
</context>
<context>
    <name>SmartList</name>
    <message>
        <source>Today</source>
        <extracomment>Smart task list: blocks scheduled for today</extracomment>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <extracomment>Smart task list: blocks scheduled after today</extracomment>
        <translation>À venir</translation>
    </message>
    <message>
        <source>Overdue</source>
        <extracomment>Smart task list: blocks past their due date</extracomment>
        <translation>En retard</translation>
    </message>
    <message>
        <source>Completed</source>
        <extracomment>Smart task list: finished blocks</extracomment>
        <translation>Terminées</translation>
    </message>
    <message>
        <source>Nothing scheduled for today yet.</source>
        <extracomment>Empty state for the Today smart list</extracomment>
        <translation>Rien de prévu pour aujourd’hui pour l’instant.</translation>
    </message>
    <message>
        <source>No blocks scheduled beyond today.</source>
        <extracomment>Empty state for the Upcoming smart list</extracomment>
        <translation>Aucun bloc prévu après aujourd’hui.</translation>
    </message>
    <message>
        <source>Nothing past its due date. All clear.</source>
        <extracomment>Empty state for the Overdue smart list</extracomment>
        <translation>Rien en retard. Tout est à jour.</translation>
    </message>
    <message>
        <source>No completed tasks yet.</source>
        <extracomment>Empty state for the Completed smart list</extracomment>
        <translation>Aucune tâche terminée pour l’instant.</translation>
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
        <translation>+1 h</translation>
    </message>
</context>
<context>
    <name>StatusItem</name>
    <message>
        <source>Quorent: %1, %2 elapsed</source>
        <extracomment>Tray item tooltip and accessible description while a stopwatch task runs. 1: task title, 2: elapsed clock time (mm:ss or hh:mm:ss).</extracomment>
        <translation>Quorent : %1, %2 écoulé</translation>
    </message>
    <message>
        <source>Quorent: %1, %2 remaining</source>
        <extracomment>Tray item tooltip and accessible description while a time block counts down. 1: task title, 2: remaining clock time (mm:ss or hh:mm:ss).</extracomment>
        <translation>Quorent : %1, %2 restant</translation>
    </message>
    <message>
        <source>Quorent: next up %1 at %2</source>
        <extracomment>Tray item tooltip and accessible description when nothing is running but a later block exists. 1: task title, 2: its start time.</extracomment>
        <translation>Quorent : ensuite %1 à %2</translation>
    </message>
    <message>
        <source>Quorent: nothing scheduled</source>
        <extracomment>Tray item tooltip and accessible description when no block is running and none is upcoming.</extracomment>
        <translation>Quorent : rien de prévu</translation>
    </message>
    <message>
        <source>%1h</source>
        <extracomment>Tray icon text when the icon is too small for the whole clock: whole hours left or elapsed, e.g. &quot;2h&quot;.</extracomment>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1s</source>
        <extracomment>Tray icon text when the icon is too small for the whole clock: seconds in the last minute, e.g. &quot;45s&quot;.</extracomment>
        <translation>%1s</translation>
    </message>
    <message>
        <source>Next: %1 at %2</source>
        <extracomment>Second line of the tray tooltip while a block runs. 1: the next block&apos;s title, 2: its start time.</extracomment>
        <translation>Ensuite : %1 à %2</translation>
    </message>
</context>
<context>
    <name>StorageAlerts</name>
    <message>
        <source>Your data is opened read-only</source>
        <extracomment>Title of the message shown when the settings file cannot be fully read by this version.</extracomment>
        <translation>Vos données sont ouvertes en lecture seule</translation>
    </message>
    <message>
        <source>Quorent cannot save your data</source>
        <extracomment>Title of the message shown when saving the user&apos;s data fails.</extracomment>
        <translation>Quorent ne peut pas enregistrer vos données</translation>
    </message>
    <message>
        <source>Some tasks could not be read</source>
        <extracomment>Title of the message shown at launch when some stored tasks could not be read.</extracomment>
        <translation>Certaines tâches n’ont pas pu être lues</translation>
    </message>
    <message numerus="yes">
        <source>%n stored task(s) could not be read.</source>
        <extracomment>Shown at launch; %n is how many stored tasks could not be read.</extracomment>
        <translation>
            <numerusform>%n tâche enregistrée n’a pas pu être lue.</numerusform>
            <numerusform>%n tâches enregistrées n’ont pas pu être lues.</numerusform>
        </translation>
    </message>
    <message>
        <source>The stored task list could not be read.</source>
        <extracomment>Shown at launch when nothing of the stored task list could be read.</extracomment>
        <translation>La liste des tâches enregistrée n’a pas pu être lue.</translation>
    </message>
    <message>
        <source>They are kept unchanged in %1 and written back with every save.</source>
        <extracomment>%1 is the path of the settings file.</extracomment>
        <translation>Elles sont conservées telles quelles dans %1 et réécrites à chaque enregistrement.</translation>
    </message>
    <message>
        <source>An untouched copy of the stored list is kept in %1 under the key “%2”; adding or changing tasks does not touch it.</source>
        <extracomment>%1 is the path of the settings file, %2 the key of the copy inside it.</extracomment>
        <translation>Une copie intacte de la liste enregistrée est conservée dans %1 sous la clé « %2 » ; ajouter ou modifier des tâches n’y touche pas.</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, is missing.</source>
        <extracomment>Shown at launch; %1 is the path of the file that held the stored task list.</extracomment>
        <translation>Le fichier contenant votre liste de tâches, %1, est introuvable.</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, is cut short.</source>
        <extracomment>Shown at launch; %1 is the path of the file that holds the stored task list.</extracomment>
        <translation>Le fichier contenant votre liste de tâches, %1, est tronqué.</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, is empty.</source>
        <extracomment>Shown at launch; %1 is the path of the file that holds the stored task list.</extracomment>
        <translation>Le fichier contenant votre liste de tâches, %1, est vide.</translation>
    </message>
    <message>
        <source>Where the file holding your task list should be, %1, there is a folder.</source>
        <extracomment>Shown at launch; %1 is the path where the file holding the stored task list should be.</extracomment>
        <translation>À l’emplacement du fichier contenant votre liste de tâches, %1, se trouve un dossier.</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, could not be opened.</source>
        <extracomment>Shown at launch; %1 is the path of the file that holds the stored task list.</extracomment>
        <translation>Le fichier contenant votre liste de tâches, %1, n’a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, is damaged.</source>
        <extracomment>Shown at launch; %1 is the path of the file that holds the stored task list.</extracomment>
        <translation>Le fichier contenant votre liste de tâches, %1, est endommagé.</translation>
    </message>
    <message numerus="yes">
        <source>About %n stored task(s) could not be read.</source>
        <extracomment>Shown at launch; %n is an estimate of how many stored tasks were lost where the file was cut short.</extracomment>
        <translation>
            <numerusform>Environ %n tâche enregistrée n’a pas pu être lue.</numerusform>
            <numerusform>Environ %n tâches enregistrées n’ont pas pu être lues.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>At least %n stored task(s) could not be read.</source>
        <extracomment>Shown at launch; %n is how many stored tasks could not be read before the stored list breaks off.</extracomment>
        <translation>
            <numerusform>Au moins %n tâche enregistrée n’a pas pu être lue.</numerusform>
            <numerusform>Au moins %n tâches enregistrées n’ont pas pu être lues.</numerusform>
        </translation>
    </message>
    <message>
        <source>the disk is full</source>
        <extracomment>Why the user&apos;s data cannot be saved.</extracomment>
        <translation>le disque est plein</translation>
    </message>
    <message>
        <source>your disk quota is used up</source>
        <extracomment>Why the user&apos;s data cannot be saved.</extracomment>
        <translation>votre quota de disque est épuisé</translation>
    </message>
    <message>
        <source>the disk is mounted read-only</source>
        <extracomment>Why the user&apos;s data cannot be saved.</extracomment>
        <translation>le disque est monté en lecture seule</translation>
    </message>
    <message>
        <source>you have no permission to write there</source>
        <extracomment>Why the user&apos;s data cannot be saved.</extracomment>
        <translation>vous n’avez pas l’autorisation d’y écrire</translation>
    </message>
    <message>
        <source>there is a folder in its place</source>
        <extracomment>Why a file of the user&apos;s data cannot be saved: a folder has the file&apos;s name.</extracomment>
        <translation>un dossier se trouve à sa place</translation>
    </message>
    <message>
        <source>a file stands where one of its folders should be</source>
        <extracomment>Why the user&apos;s data cannot be saved: a file has the name of a folder on the way to it.</extracomment>
        <translation>un fichier se trouve là où l’un de ses dossiers devrait être</translation>
    </message>
    <message>
        <source>Your changes are kept while Quorent runs. Saving is tried again until you quit, and once more as Quorent quits; what cannot be saved then is lost.</source>
        <extracomment>Ends the message shown when the user&apos;s data cannot be saved.</extracomment>
        <translation>Vos modifications sont conservées tant que Quorent est ouvert. L’enregistrement est réessayé jusqu’à ce que vous quittiez, puis une dernière fois lorsque Quorent se ferme ; ce qui ne peut pas être enregistré à ce moment-là est perdu.</translation>
    </message>
    <message>
        <source>%1 was written by a newer version of Quorent.</source>
        <extracomment>%1 is the path of the file.</extracomment>
        <translation>%1 a été écrit par une version plus récente de Quorent.</translation>
    </message>
    <message>
        <source>%1 is in a form this version of Quorent does not know.</source>
        <extracomment>%1 is the path of the file.</extracomment>
        <translation>%1 a une forme que cette version de Quorent ne connaît pas.</translation>
    </message>
    <message>
        <source>Quorent cannot read your data</source>
        <extracomment>Title of the message shown when a file of the user&apos;s data cannot be read at all.</extracomment>
        <translation>Quorent ne peut pas lire vos données</translation>
    </message>
    <message>
        <source>Where %1 should be, there is a folder.</source>
        <extracomment>%1 is the path where the file should be.</extracomment>
        <translation>À l’emplacement de %1 se trouve un dossier.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <extracomment>%1 is the path of the file, %2 the system&apos;s reason (e.g. permission denied).</extracomment>
        <translation>Impossible de lire %1 : %2.</translation>
    </message>
    <message>
        <source>It is left as it is: changes you make now are kept until you quit but not saved.</source>
        <extracomment>Follows the sentence that says why a file of the user&apos;s data is left alone.</extracomment>
        <translation>Il est laissé tel quel : les modifications que vous faites maintenant sont conservées jusqu’à ce que vous quittiez, mais ne sont pas enregistrées.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2.</source>
        <extracomment>%1 is the path of the file, %2 the system&apos;s reason.</extracomment>
        <translation>Impossible d’écrire %1 : %2.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2 (%3).</source>
        <extracomment>%1 is the path of the file, %2 why in the user&apos;s words (e.g. the disk is full), %3 the system&apos;s reason.</extracomment>
        <translation>Impossible d’écrire %1 : %2 (%3).</translation>
    </message>
    <message>
        <source>Nothing can be saved in %1: %2.</source>
        <extracomment>%1 is the path of a folder, %2 the system&apos;s reason.</extracomment>
        <translation>Rien ne peut être enregistré dans %1 : %2.</translation>
    </message>
    <message>
        <source>Nothing can be saved in %1: %2 (%3).</source>
        <extracomment>%1 is the path of a folder, %2 why in the user&apos;s words (e.g. the disk is full), %3 the system&apos;s reason.</extracomment>
        <translation>Rien ne peut être enregistré dans %1 : %2 (%3).</translation>
    </message>
    <message>
        <source>Your task list was read from another file</source>
        <extracomment>Title of the message shown at launch when the task list was read from another file than the settings name.</extracomment>
        <translation>Votre liste de tâches a été lue depuis un autre fichier</translation>
    </message>
    <message>
        <source>%1 names %2 as the file holding your task list, but that file is missing. The newest task list beside it, %3 (saved %4), was read instead, and is named from the next save on. No task list file was deleted.</source>
        <extracomment>Shown at launch, e.g. after the settings file was brought back from a backup. %1 is the path of the settings file, %2 of the missing file it names, %3 of the file read instead, %4 when that one was saved.</extracomment>
        <translation>%1 indique %2 comme fichier contenant votre liste de tâches, mais ce fichier est introuvable. La liste de tâches la plus récente à côté, %3 (enregistrée le %4), a été lue à la place et sera indiquée dès le prochain enregistrement. Aucun fichier de liste de tâches n’a été supprimé.</translation>
    </message>
</context>
<context>
    <name>StorageCardView</name>
    <message>
        <source>Approximate storage used:</source>
        <extracomment>Label of the estimated size of the tasks in the sync storage</extracomment>
        <translation>Espace utilisé approximatif :</translation>
    </message>
    <message>
        <source>Sync</source>
        <extracomment>Title of the storage card in the settings</extracomment>
        <translation>Synchronisation</translation>
    </message>
    <message>
        <source>Your tasks live on this computer. With sync on, Quorent mirrors them to your own sync folder or server so your other computers stay in step — Quorent has no server and never sees your data. Turn it off to keep everything on this computer only; nothing is deleted either way.</source>
        <extracomment>Explanation on the storage card</extracomment>
        <translation>Vos tâches sont sur cet ordinateur. Avec la synchronisation activée, Quorent les copie dans votre propre dossier ou serveur de synchronisation pour que vos autres ordinateurs restent à jour — Quorent n’a aucun serveur et ne voit jamais vos données. Désactivez-la pour tout garder uniquement sur cet ordinateur ; rien n’est supprimé dans un cas comme dans l’autre.</translation>
    </message>
    <message>
        <source>Use Sync</source>
        <extracomment>Switch on the storage card: mirror the tasks to the sync storage</extracomment>
        <translation>Utiliser la synchronisation</translation>
    </message>
    <message>
        <source>Your Synced Data</source>
        <extracomment>Heading of the storage card&apos;s figures</extracomment>
        <translation>Vos données synchronisées</translation>
    </message>
    <message>
        <source>Stored in your own sync folder or on your own server, which counts against that disk&apos;s or account&apos;s space — not against any Quorent quota.</source>
        <extracomment>Note under the storage card&apos;s figures</extracomment>
        <translation>Stocké dans votre propre dossier de synchronisation ou sur votre propre serveur, ce qui compte dans l’espace de ce disque ou de ce compte — et non dans un quota Quorent.</translation>
    </message>
    <message>
        <source>Synced task records:</source>
        <extracomment>Label of the number of tasks kept in the sync storage</extracomment>
        <translation>Tâches synchronisées :</translation>
    </message>
</context>
<context>
    <name>SubDrawerView</name>
    <message>
        <source>No slots left today</source>
        <extracomment>Shown in the task editor when no block of the chosen length fits in the rest of the day</extracomment>
        <translation>Plus de créneau libre aujourd’hui</translation>
    </message>
    <message>
        <source>Schedule for tomorrow →</source>
        <extracomment>Button in the task editor&apos;s empty slot list: switch to tomorrow&apos;s slots</extracomment>
        <translation>Planifier pour demain →</translation>
    </message>
    <message>
        <source>Today</source>
        <extracomment>Day picker in the task editor: schedule for today</extracomment>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <extracomment>Day picker in the task editor: schedule for tomorrow</extracomment>
        <translation>Demain</translation>
    </message>
    <message>
        <source>Last time took %1</source>
        <extracomment>Hint under the task editor&apos;s title: how long a finished timer block with a similar title took; %1 is a duration such as 1h 30m</extracomment>
        <translation>Durée la dernière fois : %1</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>Modifier la tâche</translation>
    </message>
    <message>
        <source>New Task</source>
        <translation>Nouvelle tâche</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the task editor&apos;s close button; nothing is saved</extracomment>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Task...</source>
        <extracomment>Placeholder of the task editor&apos;s title field</extracomment>
        <translation>Tâche...</translation>
    </message>
    <message>
        <source>focus session</source>
        <extracomment>Under the duration on the task editor&apos;s timer card</extracomment>
        <translation>session de concentration</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Tooltip of the task editor&apos;s delete button</extracomment>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Move to</source>
        <extracomment>Button of the task editor that opens the free-slot picker</extracomment>
        <translation>Déplacer vers</translation>
    </message>
    <message>
        <source>Schedule</source>
        <extracomment>Mode switch of the task editor: a block in a time slot</extracomment>
        <translation>Planifier</translation>
    </message>
    <message>
        <source>Timer</source>
        <extracomment>Mode switch of the task editor: a block that starts now and runs a timer</extracomment>
        <translation>Minuteur</translation>
    </message>
    <message>
        <source>Start Timer</source>
        <extracomment>Main button of the task editor in timer mode</extracomment>
        <translation>Démarrer le minuteur</translation>
    </message>
    <message>
        <source>Update Task</source>
        <extracomment>Main button of the task editor for a stored task</extracomment>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Add Task</source>
        <translation>Ajouter la tâche</translation>
    </message>
</context>
<context>
    <name>SyncSettingsDialog</name>
    <message>
        <source>Choose the Sync Folder</source>
        <extracomment>Title of the file dialog that picks the sync folder</extracomment>
        <translation>Choisir le dossier de synchronisation</translation>
    </message>
    <message>
        <source>Sync Settings</source>
        <extracomment>Title of the dialog where the sync folder or server is chosen</extracomment>
        <translation>Paramètres de synchronisation</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <extracomment>Choice in the sync settings: sync through a folder the computers share</extracomment>
        <translation>Dossier partagé</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <extracomment>Button in the sync settings that opens a file dialog to pick the sync folder</extracomment>
        <translation>Choisir un dossier…</translation>
    </message>
    <message>
        <source>Server (WebDAV)</source>
        <extracomment>Choice in the sync settings: sync through a WebDAV server</extracomment>
        <translation>Serveur (WebDAV)</translation>
    </message>
    <message>
        <source>This folder can&apos;t be the sync folder: Quorent keeps its own data there. Choose another folder.</source>
        <extracomment>Shown in the sync settings when the chosen folder is Quorent&apos;s own data folder (or not a full path)</extracomment>
        <translation>Ce dossier ne peut pas être le dossier de synchronisation : Quorent y conserve ses propres données. Choisissez un autre dossier.</translation>
    </message>
    <message>
        <source>No folder chosen</source>
        <extracomment>In the sync settings when no sync folder is chosen yet</extracomment>
        <translation>Aucun dossier choisi</translation>
    </message>
    <message>
        <source>This folder can&apos;t be the sync folder: it is inside Quorent&apos;s cache folder, which may be emptied at any time. Choose another folder.</source>
        <extracomment>Shown in the sync settings when the chosen folder is inside Quorent&apos;s cache folder</extracomment>
        <translation>Ce dossier ne peut pas être le dossier de synchronisation : il se trouve dans le dossier de cache de Quorent, qui peut être vidé à tout moment. Choisissez un autre dossier.</translation>
    </message>
</context>
<context>
    <name>SyncStatusCard</name>
    <message>
        <source>Never</source>
        <extracomment>Last sync time when there has been no sync yet</extracomment>
        <translation>Jamais</translation>
    </message>
    <message>
        <source>Sync Now</source>
        <extracomment>Button that fetches and sends sync changes at once</extracomment>
        <translation>Synchroniser</translation>
    </message>
    <message>
        <source>This computer has no sync folder or server yet. Choose the folder your computers share, or a server — Quorent will start syncing automatically.</source>
        <extracomment>Hint on the sync card when no sync folder or server is chosen on this computer</extracomment>
        <translation>Cet ordinateur n’a pas encore de dossier ni de serveur de synchronisation. Choisissez le dossier que partagent vos ordinateurs, ou un serveur — Quorent commencera à synchroniser automatiquement.</translation>
    </message>
    <message>
        <source>Open Sync Settings</source>
        <extracomment>Button on the sync card that opens the sync settings (folder or server)</extracomment>
        <translation>Ouvrir les paramètres de synchronisation</translation>
    </message>
    <message>
        <source>Choose…</source>
        <extracomment>Button on the sync card that opens the sync settings to choose the sync folder or server</extracomment>
        <translation>Choisir…</translation>
    </message>
    <message>
        <source>Fast sync on this network</source>
        <extracomment>Switch on the sync card for the fast sync between computers on the same network</extracomment>
        <translation>Synchronisation rapide sur ce réseau</translation>
    </message>
    <message>
        <source>Last synced: %1</source>
        <extracomment>Second line of the sync card; %1 is when the last sync was (&quot;2 minutes ago&quot;, &quot;Never&quot;)</extracomment>
        <translation>Dernière synchronisation : %1</translation>
    </message>
    <message>
        <source>Sync is unavailable right now</source>
        <extracomment>Tooltip of the Sync Now button while sync is off or no sync folder or server is chosen</extracomment>
        <translation>La synchronisation est indisponible pour le moment</translation>
    </message>
    <message>
        <source>Fetch and send changes now</source>
        <extracomment>Tooltip of the Sync Now button</extracomment>
        <translation>Récupérer et envoyer les modifications maintenant</translation>
    </message>
    <message>
        <source>No sync folder chosen</source>
        <extracomment>On the sync card when this computer has no sync folder</extracomment>
        <translation>Aucun dossier de synchronisation choisi</translation>
    </message>
    <message>
        <source>Sync folder: %1</source>
        <extracomment>On the sync card, the folder this computer syncs through; %1 is its path</extracomment>
        <translation>Dossier de synchronisation : %1</translation>
    </message>
    <message>
        <source>When your computers are on the same network, changes land in a second or two instead of waiting for the next sync. They find each other through Avahi, which must be running. Only a “something changed” signal is sent — never your tasks.</source>
        <extracomment>Description of the fast sync switch on the sync card</extracomment>
        <translation>Quand vos ordinateurs sont sur le même réseau, les modifications arrivent en une ou deux secondes au lieu d’attendre la prochaine synchronisation. Ils se trouvent grâce à Avahi, qui doit être en cours d’exécution. Seul un signal « quelque chose a changé » est envoyé — jamais vos tâches.</translation>
    </message>
    <message>
        <source>%1 Your data is safe on this computer — Quorent will retry automatically.</source>
        <extracomment>Sentence under a failed sync; %1 is the error message</extracomment>
        <translation>%1 Vos données sont en sécurité sur cet ordinateur — Quorent réessaiera automatiquement.</translation>
    </message>
    <message>
        <source>Enter the Password Again…</source>
        <extracomment>Button on the sync card when the sync server refused the password: opens the sync settings</extracomment>
        <translation>Saisir à nouveau le mot de passe…</translation>
    </message>
    <message>
        <source>No sync server chosen</source>
        <extracomment>On the sync card when the sync goes through a server that is not set yet</extracomment>
        <translation>Aucun serveur de synchronisation choisi</translation>
    </message>
    <message>
        <source>Sync server: %1</source>
        <extracomment>On the sync card, the WebDAV server this computer syncs through; %1 is its address</extracomment>
        <translation>Serveur de synchronisation : %1</translation>
    </message>
    <message>
        <source>Sync server (%1): %2</source>
        <extracomment>On the sync card, the WebDAV server this computer syncs through; %1 is the user name, %2 its address</extracomment>
        <translation>Serveur de synchronisation (%1) : %2</translation>
    </message>
</context>
<context>
    <name>TaskActionsMenu</name>
    <message>
        <source>Edit Task</source>
        <translation>Modifier la tâche</translation>
    </message>
    <message>
        <source>Mark Complete</source>
        <translation>Marquer comme terminée</translation>
    </message>
    <message>
        <source>Move to Tomorrow</source>
        <translation>Reporter à demain</translation>
    </message>
    <message>
        <source>Snooze timer</source>
        <translation>Prolonger le minuteur</translation>
    </message>
    <message>
        <source>Move to list</source>
        <translation>Déplacer vers une liste</translation>
    </message>
    <message>
        <source>No lists yet — create one in Lists.</source>
        <extracomment>The dash is an em dash.</extracomment>
        <translation>Aucune liste pour l’instant — créez-en une dans Listes.</translation>
    </message>
    <message>
        <source>Remove from list</source>
        <translation>Retirer de la liste</translation>
    </message>
    <message>
        <source>Delete Task</source>
        <translation>Supprimer la tâche</translation>
    </message>
</context>
<context>
    <name>TaskListPaneState</name>
    <message>
        <source>Delete “%1”?</source>
        <extracomment>Title of the confirmation before a task list is deleted. %1: the list&apos;s name</extracomment>
        <translation>Supprimer « %1 » ?</translation>
    </message>
    <message>
        <source>Delete list?</source>
        <extracomment>Title of the confirmation before a task list is deleted, when the list is already gone</extracomment>
        <translation>Supprimer la liste ?</translation>
    </message>
</context>
<context>
    <name>TaskListPaneView</name>
    <message>
        <source>Back to Lists</source>
        <extracomment>Help text of the back button of a task list</extracomment>
        <translation>Retour aux listes</translation>
    </message>
    <message>
        <source>Updates itself</source>
        <extracomment>Caption of a smart list&apos;s header: its content follows the tasks by itself</extracomment>
        <translation>Se met à jour toute seule</translation>
    </message>
    <message>
        <source>Lists</source>
        <extracomment>Header of the overview of the user&apos;s task lists</extracomment>
        <translation>Listes</translation>
    </message>
    <message>
        <source>New List</source>
        <extracomment>Button that opens the editor for a new task list</extracomment>
        <translation>Nouvelle liste</translation>
    </message>
    <message>
        <source>This list no longer exists</source>
        <extracomment>Header of a task list that was deleted while shown</extracomment>
        <translation>Cette liste n’existe plus</translation>
    </message>
    <message>
        <source>List actions</source>
        <extracomment>Accessible name of a task list&apos;s menu button</extracomment>
        <translation>Actions de la liste</translation>
    </message>
    <message>
        <source>Edit list…</source>
        <extracomment>Task list menu: opens the list editor</extracomment>
        <translation>Modifier la liste…</translation>
    </message>
    <message>
        <source>Move earlier</source>
        <extracomment>Task list menu: moves the list one place up in the user&apos;s order</extracomment>
        <translation>Déplacer plus haut</translation>
    </message>
    <message>
        <source>Move later</source>
        <extracomment>Task list menu: moves the list one place down in the user&apos;s order</extracomment>
        <translation>Déplacer plus bas</translation>
    </message>
    <message>
        <source>Delete list</source>
        <extracomment>Task list menu: asks before the list is deleted</extracomment>
        <translation>Supprimer la liste</translation>
    </message>
    <message>
        <source>Nothing here</source>
        <extracomment>Title of an empty smart list</extracomment>
        <translation>Rien ici</translation>
    </message>
    <message>
        <source>List not found</source>
        <extracomment>Title of the empty state shown when a task list no longer exists</extracomment>
        <translation>Liste introuvable</translation>
    </message>
    <message>
        <source>This list is empty</source>
        <extracomment>Title of the empty state of a task list with no tasks</extracomment>
        <translation>Cette liste est vide</translation>
    </message>
    <message>
        <source>Open the ⋯ menu on any task and choose “Move to list” to add it here.</source>
        <extracomment>Empty state for a task list with no tasks. “Move to list” is the wording of a menu item elsewhere in the app — keep the two translations identical.</extracomment>
        <translation>Ouvrez le menu ⋯ d’une tâche et choisissez « Déplacer vers une liste » pour l’ajouter ici.</translation>
    </message>
    <message numerus="yes">
        <source>%n tasks</source>
        <extracomment>Number of tasks in a task list, under its name in the overview</extracomment>
        <translation>
            <numerusform>%n tâche</numerusform>
            <numerusform>%n tâches</numerusform>
        </translation>
    </message>
    <message>
        <source>No lists yet</source>
        <extracomment>Title of the overview of task lists when there is none</extracomment>
        <translation>Aucune liste pour l’instant</translation>
    </message>
    <message>
        <source>Lists group tasks that belong together — Work, Errands, a side project. Today, Upcoming, Overdue and Completed stay automatic.</source>
        <extracomment>Explanation in the overview of task lists when there is none</extracomment>
        <translation>Les listes regroupent les tâches qui vont ensemble — Travail, Courses, un projet perso. Aujourd’hui, À venir, En retard et Terminées restent automatiques.</translation>
    </message>
    <message>
        <source>Create your first list</source>
        <extracomment>Button in the overview of task lists when there is none</extracomment>
        <translation>Créez votre première liste</translation>
    </message>
    <message numerus="yes">
        <source>%n tasks are waiting to be filed.</source>
        <extracomment>Under the empty overview of task lists: tasks that belong to no list</extracomment>
        <translation>
            <numerusform>%n tâche attend d’être classée.</numerusform>
            <numerusform>%n tâches attendent d’être classées.</numerusform>
        </translation>
    </message>
    <message>
        <source>The tasks in this list are kept — they just stop belonging to a list.</source>
        <extracomment>Message of the confirmation before a task list is deleted</extracomment>
        <translation>Les tâches de cette liste sont conservées — elles n’appartiennent simplement plus à une liste.</translation>
    </message>
    <message>
        <source>Delete List</source>
        <extracomment>Confirmation button that deletes a task list</extracomment>
        <translation>Supprimer la liste</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button that keeps the task list</extracomment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>It may have been deleted on another computer. Its tasks are still safe.</source>
        <extracomment>Empty state shown when a task list no longer exists</extracomment>
        <translation>Elle a peut-être été supprimée sur un autre ordinateur. Ses tâches sont toujours en sécurité.</translation>
    </message>
</context>
<context>
    <name>TaskRow</name>
    <message>
        <source>Done</source>
        <extracomment>Badge of a completed block on the timeline.</extracomment>
        <translation>Terminé</translation>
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
        <translation>Modifier les notes</translation>
    </message>
    <message>
        <source>Add notes</source>
        <translation>Ajouter des notes</translation>
    </message>
    <message>
        <source>Edit Notes</source>
        <extracomment>Hint bubble over a task row&apos;s notes button</extracomment>
        <translation>Modifier les notes</translation>
    </message>
    <message>
        <source>Add Notes</source>
        <translation>Ajouter des notes</translation>
    </message>
    <message>
        <source>Edit transcript</source>
        <extracomment>Tooltip of a task row&apos;s transcript button</extracomment>
        <translation>Modifier la transcription</translation>
    </message>
    <message>
        <source>Add transcript</source>
        <translation>Ajouter une transcription</translation>
    </message>
    <message>
        <source>Edit Transcript</source>
        <extracomment>Hint bubble over a task row&apos;s transcript button</extracomment>
        <translation>Modifier la transcription</translation>
    </message>
    <message>
        <source>Add Transcript</source>
        <translation>Ajouter une transcription</translation>
    </message>
    <message>
        <source>AI Delegate</source>
        <extracomment>Tooltip and hint of a task row&apos;s button that hands the task to an AI agent</extracomment>
        <translation>Déléguer à l’IA</translation>
    </message>
    <message>
        <source>More Options</source>
        <extracomment>Tooltip and hint of a task row&apos;s button that opens its actions menu</extracomment>
        <translation>Plus d’options</translation>
    </message>
    <message>
        <source>Transcript</source>
        <extracomment>Heading of the transcript popover of a task.</extracomment>
        <translation>Transcription</translation>
    </message>
</context>
<context>
    <name>TaskSyncStore</name>
    <message>
        <source>%1 B</source>
        <extracomment>Estimated storage the synced tasks use. Placeholder is a number; &quot;B&quot; abbreviates &quot;bytes&quot;.</extracomment>
        <translation>%1 o</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <extracomment>Estimated storage the synced tasks use. Placeholder is a number; &quot;KB&quot; abbreviates &quot;kilobytes&quot;.</extracomment>
        <translation>%1 Ko</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <extracomment>Estimated storage the synced tasks use. Placeholder is a number; &quot;MB&quot; abbreviates &quot;megabytes&quot;.</extracomment>
        <translation>%1 Mo</translation>
    </message>
</context>
<context>
    <name>TasksListTypeSwitch</name>
    <message>
        <source>Tasks</source>
        <translation>Tâches</translation>
    </message>
    <message>
        <source>Lists</source>
        <translation>Listes</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Modèles</translation>
    </message>
</context>
<context>
    <name>TemplateBlockCard</name>
    <message>
        <source>Untitled block</source>
        <extracomment>Title of a template block card whose block has no title</extracomment>
        <translation>Bloc sans titre</translation>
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
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Apply to Today</source>
        <extracomment>Apply menu entry: puts the template&apos;s blocks on today</extracomment>
        <translation>Appliquer à aujourd’hui</translation>
    </message>
    <message>
        <source>Apply to Tomorrow</source>
        <extracomment>Apply menu entry: puts the template&apos;s blocks on tomorrow</extracomment>
        <translation>Appliquer à demain</translation>
    </message>
    <message>
        <source>Routine paused</source>
        <extracomment>Tooltip of the pause mark of a paused routine</extracomment>
        <translation>Routine en pause</translation>
    </message>
    <message>
        <source>Add template</source>
        <extracomment>Template menu entry that makes a new empty template</extracomment>
        <translation>Ajouter un modèle</translation>
    </message>
    <message>
        <source>Save today as template</source>
        <extracomment>Template menu entry that makes a template of today&apos;s blocks</extracomment>
        <translation>Enregistrer aujourd’hui comme modèle</translation>
    </message>
    <message>
        <source>Rename template</source>
        <extracomment>Template menu entry that opens the rename popover
----------
Title of the rename popover of a template</extracomment>
        <translation>Renommer le modèle</translation>
    </message>
    <message>
        <source>Duplicate template</source>
        <extracomment>Template menu entry that copies the shown template</extracomment>
        <translation>Dupliquer le modèle</translation>
    </message>
    <message>
        <source>Create routine</source>
        <extracomment>Template menu entry that opens the weekday picker making the template a routine</extracomment>
        <translation>Créer une routine</translation>
    </message>
    <message>
        <source>Pause routine</source>
        <extracomment>Template menu entry that stops a routine from applying itself</extracomment>
        <translation>Mettre la routine en pause</translation>
    </message>
    <message>
        <source>Resume routine</source>
        <extracomment>Template menu entry that lets a paused routine apply itself again</extracomment>
        <translation>Reprendre la routine</translation>
    </message>
    <message>
        <source>Delete template</source>
        <extracomment>Template menu entry that deletes the shown template at once</extracomment>
        <translation>Supprimer le modèle</translation>
    </message>
    <message>
        <source>No templates</source>
        <extracomment>Routine picker label when the user has not created any templates yet
----------
Empty template drawer: no template exists</extracomment>
        <translation>Aucun modèle</translation>
    </message>
    <message>
        <source>Create your first template</source>
        <extracomment>Button of the empty template drawer that makes a first template</extracomment>
        <translation>Créer votre premier modèle</translation>
    </message>
    <message>
        <source>No blocks yet</source>
        <extracomment>Empty template: title and hint</extracomment>
        <translation>Pas encore de blocs</translation>
    </message>
    <message>
        <source>Template name</source>
        <extracomment>Placeholder of the template name field</extracomment>
        <translation>Nom du modèle</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of the rename popover that closes it without renaming
----------
Answer of the overlap dialog: apply nothing</extracomment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Rename</source>
        <extracomment>Button of the rename popover that stores the new name</extracomment>
        <translation>Renommer</translation>
    </message>
    <message numerus="yes">
        <source>%n blocks overlap existing tasks</source>
        <extracomment>Confirmation dialog title before applying a routine. Placeholder is how many blocks clash with tasks already scheduled.</extracomment>
        <translation>
            <numerusform>%n bloc chevauche des tâches existantes</numerusform>
            <numerusform>%n blocs chevauchent des tâches existantes</numerusform>
        </translation>
    </message>
    <message>
        <source>Skip conflicting blocks</source>
        <extracomment>Answer of the overlap dialog: apply only the blocks that overlap nothing</extracomment>
        <translation>Ignorer les blocs en conflit</translation>
    </message>
    <message>
        <source>Add anyway</source>
        <extracomment>Answer of the overlap dialog: apply every block</extracomment>
        <translation>Ajouter quand même</translation>
    </message>
    <message>
        <source>Click + to add time blocks to this template.</source>
        <extracomment>Hint of an empty template; the + is the add row at the bottom</extracomment>
        <translation>Cliquez sur + pour ajouter des blocs de temps à ce modèle.</translation>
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
        <translation>Durée par défaut une fois déposé sur la chronologie</translation>
    </message>
    <message>
        <source>No todo lists</source>
        <extracomment>Title of the to-do panel while the user has no to-do list</extracomment>
        <translation>Aucune liste À faire</translation>
    </message>
    <message>
        <source>Create a list, add items, then drag
them onto the timeline to schedule.</source>
        <extracomment>Hint of the empty to-do panel; the line break splits it in two centred lines</extracomment>
        <translation>Créez une liste, ajoutez des éléments, puis faites-les
glisser sur la chronologie pour les planifier.</translation>
    </message>
    <message>
        <source>Create a list</source>
        <extracomment>Button of the empty to-do panel opening the new list popover</extracomment>
        <translation>Créer une liste</translation>
    </message>
    <message>
        <source>Add todo…</source>
        <extracomment>Placeholder of the field adding an item to the shown to-do list</extracomment>
        <translation>Ajouter un élément à faire…</translation>
    </message>
    <message>
        <source>No lists</source>
        <extracomment>Title of the to-do list menu while there is no list</extracomment>
        <translation>Aucune liste</translation>
    </message>
    <message>
        <source>No items yet — add one below.</source>
        <extracomment>Shown in a to-do list that has no open items</extracomment>
        <translation>Aucun élément pour l’instant — ajoutez-en un ci-dessous.</translation>
    </message>
    <message>
        <source>Scheduled</source>
        <extracomment>Divider above the to-do items already dropped on the timeline</extracomment>
        <translation>Planifiés</translation>
    </message>
    <message>
        <source>New list</source>
        <extracomment>Title of the popover creating a to-do list</extracomment>
        <translation>Nouvelle liste</translation>
    </message>
    <message>
        <source>List name</source>
        <extracomment>Placeholder of the name field in the new list popover</extracomment>
        <translation>Nom de la liste</translation>
    </message>
    <message>
        <source>New group</source>
        <extracomment>Title of the popover creating a group of to-do lists</extracomment>
        <translation>Nouveau groupe</translation>
    </message>
    <message>
        <source>Group name</source>
        <extracomment>Placeholder of the name field in the new group popover</extracomment>
        <translation>Nom du groupe</translation>
    </message>
</context>
<context>
    <name>TodoItemRow</name>
    <message>
        <source>Mark complete</source>
        <extracomment>Tooltip of the round button that ticks a to-do item off</extracomment>
        <translation>Marquer comme terminé</translation>
    </message>
</context>
<context>
    <name>TodoListMenu</name>
    <message>
        <source>Lists</source>
        <extracomment>Menu section of the to-do lists while no group exists</extracomment>
        <translation>Listes</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <extracomment>Menu section of the to-do lists that are in no group</extracomment>
        <translation>Sans groupe</translation>
    </message>
    <message>
        <source>New list…</source>
        <extracomment>Menu entry that opens the popover creating a to-do list</extracomment>
        <translation>Nouvelle liste…</translation>
    </message>
    <message>
        <source>New group…</source>
        <extracomment>Menu entry that opens the popover creating a group of to-do lists</extracomment>
        <translation>Nouveau groupe…</translation>
    </message>
    <message>
        <source>Move &quot;%1&quot; to</source>
        <extracomment>Submenu moving the shown to-do list into a group; %1 is the list&apos;s name</extracomment>
        <translation>Déplacer « %1 » vers</translation>
    </message>
    <message>
        <source>None (ungrouped)</source>
        <extracomment>Entry of the &quot;Move to&quot; submenu that takes the list out of every group</extracomment>
        <translation>Aucun (sans groupe)</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;</source>
        <extracomment>Menu entry deleting the shown to-do list at once; %1 is the list&apos;s name</extracomment>
        <translation>Supprimer « %1 »</translation>
    </message>
    <message>
        <source>Manage groups</source>
        <extracomment>Submenu listing the groups of to-do lists to delete</extracomment>
        <translation>Gérer les groupes</translation>
    </message>
    <message>
        <source>Delete group &quot;%1&quot;</source>
        <extracomment>Entry deleting a group of to-do lists (its lists stay); %1 is the group&apos;s name</extracomment>
        <translation>Supprimer le groupe « %1 »</translation>
    </message>
</context>
<context>
    <name>TodoNamePopoverContent</name>
    <message>
        <source>Cancel</source>
        <extracomment>Button closing the new list or new group popover without creating anything</extracomment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Create</source>
        <extracomment>Button creating the list or group named in the popover</extracomment>
        <translation>Créer</translation>
    </message>
</context>
<context>
    <name>TodoistCardView</name>
    <message>
        <source>Connect Todoist</source>
        <extracomment>Title of the Todoist card&apos;s connect box; Todoist is a product name</extracomment>
        <translation>Connecter Todoist</translation>
    </message>
    <message>
        <source>Find your API token at %1 → Settings → Integrations → Developer.</source>
        <extracomment>Where to find the token. %1 is Todoist&apos;s web address; the arrows lead through Todoist&apos;s own menus.</extracomment>
        <translation>Votre jeton d&apos;API se trouve sur %1 → Settings → Integrations → Developer.</translation>
    </message>
    <message>
        <source>API Token</source>
        <extracomment>Caption of the Todoist token field</extracomment>
        <translation>Jeton d&apos;API</translation>
    </message>
    <message>
        <source>Paste your Todoist API token</source>
        <extracomment>How-to step of the Todoist card</extracomment>
        <translation>Collez votre jeton d&apos;API Todoist</translation>
    </message>
    <message>
        <source>Browse all your active tasks from Todoist</source>
        <extracomment>How-to step of the Todoist card</extracomment>
        <translation>Parcourez toutes vos tâches actives de Todoist</translation>
    </message>
    <message>
        <source>Click + to time-block any task in Quorent</source>
        <extracomment>How-to step of the Todoist card; + is the add button of a task row</extracomment>
        <translation>Cliquez sur + pour planifier une tâche dans Quorent</translation>
    </message>
    <message>
        <source>Filter by project to stay focused</source>
        <extracomment>How-to step of the Todoist card</extracomment>
        <translation>Filtrez par projet pour rester concentré</translation>
    </message>
    <message>
        <source>My Active Tasks</source>
        <extracomment>Heading of the Todoist card&apos;s task list</extracomment>
        <translation>Mes tâches actives</translation>
    </message>
    <message>
        <source>Refresh tasks</source>
        <extracomment>Tooltip of the Todoist card&apos;s refresh button</extracomment>
        <translation>Actualiser les tâches</translation>
    </message>
    <message>
        <source>No active tasks found.</source>
        <extracomment>The Todoist card&apos;s task list when there is nothing open</extracomment>
        <translation>Aucune tâche active trouvée.</translation>
    </message>
    <message>
        <source>Filter by Project</source>
        <extracomment>The Todoist card&apos;s project filter button</extracomment>
        <translation>Filtrer par projet</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <extracomment>Count badge of the Todoist project filter</extracomment>
        <translation>
            <numerusform>%n sélectionné</numerusform>
            <numerusform>%n sélectionnés</numerusform>
        </translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Due date of a Todoist task. %1 is the date as the app writes dates, such as &quot;Fri, Dec 18&quot;.</extracomment>
        <translation>Échéance : %1</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of a Todoist task row</extracomment>
        <translation>Ajouter au tableau des tâches</translation>
    </message>
    <message>
        <source>Due %1, %2</source>
        <extracomment>Due date and time of a Todoist task. %1 is the date, such as &quot;Fri, Dec 18&quot;; %2 the time on the user&apos;s clock, such as &quot;9:00 AM&quot; or &quot;09:00&quot;.</extracomment>
        <translation>Échéance : %1 à %2</translation>
    </message>
    <message>
        <source>Only the first %1 open tasks are listed: Todoist has more.</source>
        <extracomment>Under the Todoist card&apos;s task list head: Todoist has more open tasks than the card reads. %1 is the number read, such as 1,000.</extracomment>
        <translation>Seules les %1 premières tâches ouvertes sont affichées : Todoist en a davantage.</translation>
    </message>
    <message>
        <source>Only the first %1 open tasks of each chosen project are listed: a project has more.</source>
        <extracomment>Under the Todoist card&apos;s task list head: a project chosen in the filter has more open tasks than the card reads of each project. %1 is the number read, such as 1,000.</extracomment>
        <translation>Seules les %1 premières tâches ouvertes de chaque projet choisi sont affichées : un projet en a davantage.</translation>
    </message>
    <message>
        <source>Only the first %1 projects are listed in the filter.</source>
        <extracomment>Under the Todoist card&apos;s task list head: Todoist has more projects than the filter lists. %1 is the number listed, such as 1,000.</extracomment>
        <translation>Seuls les %1 premiers projets figurent dans le filtre.</translation>
    </message>
</context>
<context>
    <name>TodoistManager</name>
    <message>
        <source>Invalid API token</source>
        <extracomment>A Todoist connection error: the token was rejected</extracomment>
        <translation>Jeton d&apos;API non valide</translation>
    </message>
    <message>
        <source>Todoist User</source>
        <extracomment>The name shown for a Todoist account that sent neither a name nor an address</extracomment>
        <translation>Utilisateur Todoist</translation>
    </message>
    <message>
        <source>Could not connect to Todoist (status %1)</source>
        <extracomment>A Todoist connection error. %1 is the HTTP status code (0 when the server was not reached). &quot;Todoist&quot; is a product name and stays untranslated.</extracomment>
        <translation>Impossible de se connecter à Todoist (statut %1)</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>Todoist connection error: the desktop keyring did not take the token</extracomment>
        <translation>Le jeton n&apos;a pas pu être enregistré dans le trousseau : %1</translation>
    </message>
</context>
<context>
    <name>TranscriptFileChooser</name>
    <message>
        <source>Text Files</source>
        <extracomment>Name of the file type filter in the file picker for importing a transcript</extracomment>
        <translation>Fichiers texte</translation>
    </message>
    <message>
        <source>Audio and Video Files</source>
        <extracomment>Name of the file type filter in the file picker for choosing media to transcribe</extracomment>
        <translation>Fichiers audio et vidéo</translation>
    </message>
</context>
<context>
    <name>TranscriptView</name>
    <message>
        <source>Transcript</source>
        <extracomment>Title of the panel that shows and edits a task&apos;s transcript</extracomment>
        <translation>Transcription</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Button that stores the edited transcript with the task and closes the panel</extracomment>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Done</source>
        <extracomment>Button that closes the transcript panel without saving</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <source>Transcribing audio…</source>
        <extracomment>Shown while the speech in a chosen audio or video file is being turned into text</extracomment>
        <translation>Transcription de l’audio…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Stops the running transcription</extracomment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>Replaces the transcript being edited with the text on the clipboard</extracomment>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Import File</source>
        <extracomment>Replaces the transcript being edited with the content of a text file</extracomment>
        <translation>Importer un fichier</translation>
    </message>
    <message>
        <source>Transcribe Audio</source>
        <extracomment>Turns the speech in an audio or video file into the transcript</extracomment>
        <translation>Transcrire un audio</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>Removes the transcript from the task</extracomment>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Select a text file to import as transcript</source>
        <extracomment>Message above the file picker for importing a transcript</extracomment>
        <translation>Choisissez un fichier texte à importer comme transcription</translation>
    </message>
    <message>
        <source>Select an audio or video file to transcribe</source>
        <extracomment>Message above the file picker for choosing media to transcribe</extracomment>
        <translation>Choisissez un fichier audio ou vidéo à transcrire</translation>
    </message>
</context>
<context>
    <name>TranscriptionManager</name>
    <message>
        <source>The audio in this file could not be decoded.</source>
        <extracomment>Transcription error: the chosen file has no audio that could be read</extracomment>
        <translation>Impossible de décoder l’audio de ce fichier.</translation>
    </message>
    <message>
        <source>Speech recognition permission not determined.</source>
        <extracomment>Transcription error: the speech engine has not been asked for permission yet</extracomment>
        <translation>L’autorisation de reconnaissance vocale n’a pas encore été déterminée.</translation>
    </message>
    <message>
        <source>Unknown speech recognition authorization status.</source>
        <extracomment>Transcription error: the speech engine answered with an authorization status we do not recognise</extracomment>
        <translation>État d’autorisation de la reconnaissance vocale inconnu.</translation>
    </message>
    <message>
        <source>Speech recognition is not available on this device.</source>
        <extracomment>Transcription error: this computer has no usable speech recognition</extracomment>
        <translation>La reconnaissance vocale n’est pas disponible sur cet appareil.</translation>
    </message>
    <message>
        <source>No speech detected in the audio file.</source>
        <extracomment>Transcription error: the recording contained no recognisable speech</extracomment>
        <translation>Aucune parole détectée dans le fichier audio.</translation>
    </message>
    <message>
        <source>Speech recognition is not allowed for Quorent on this computer.</source>
        <extracomment>Transcription error: the speech engine refused to transcribe for this app.</extracomment>
        <translation>La reconnaissance vocale n’est pas autorisée pour Quorent sur cet ordinateur.</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Quit Quorent</source>
        <extracomment>Tray icon menu item that quits the app.</extracomment>
        <translation>Quitter Quorent</translation>
    </message>
</context>
<context>
    <name>TrelloCardView</name>
    <message>
        <source>Connect Trello</source>
        <extracomment>Title of the Trello card&apos;s connect box; Trello is a product name</extracomment>
        <translation>Connecter Trello</translation>
    </message>
    <message>
        <source>Get your API key at %1, then generate a token with the link given there.</source>
        <extracomment>Where to get the key and token. %1 is the web address of Trello&apos;s Power-Ups admin page.</extracomment>
        <translation>Obtenez votre clé API sur %1, puis générez un jeton avec le lien indiqué sur cette page.</translation>
    </message>
    <message>
        <source>API Key</source>
        <extracomment>Caption of the Trello API key field</extracomment>
        <translation>Clé API</translation>
    </message>
    <message>
        <source>Token</source>
        <extracomment>Caption of the Trello token field</extracomment>
        <translation>Jeton</translation>
    </message>
    <message>
        <source>Get a free API Key from the Trello Power-Ups admin</source>
        <extracomment>How-to step of the Trello card</extracomment>
        <translation>Obtenez une clé API gratuite dans l&apos;administration des Power-Ups Trello</translation>
    </message>
    <message>
        <source>Generate a permanent Token for Quorent</source>
        <extracomment>How-to step of the Trello card</extracomment>
        <translation>Générez un jeton permanent pour Quorent</translation>
    </message>
    <message>
        <source>Browse cards assigned to you across all boards</source>
        <extracomment>How-to step of the Trello card</extracomment>
        <translation>Parcourez les cartes qui vous sont assignées dans tous les tableaux</translation>
    </message>
    <message>
        <source>Click + to add any card to your Quorent board</source>
        <extracomment>How-to step of the Trello card; + is the add button of a card row</extracomment>
        <translation>Cliquez sur + pour ajouter une carte à votre tableau Quorent</translation>
    </message>
    <message>
        <source>My Open Cards</source>
        <extracomment>Heading of the Trello card&apos;s list of cards</extracomment>
        <translation>Mes cartes ouvertes</translation>
    </message>
    <message>
        <source>Refresh cards</source>
        <extracomment>Tooltip of the Trello card&apos;s refresh button</extracomment>
        <translation>Actualiser les cartes</translation>
    </message>
    <message>
        <source>No open cards assigned to you.</source>
        <extracomment>The Trello card&apos;s list when no open card is assigned</extracomment>
        <translation>Aucune carte ouverte ne vous est assignée.</translation>
    </message>
    <message>
        <source>Filter by Board</source>
        <extracomment>The Trello card&apos;s board filter button</extracomment>
        <translation>Filtrer par tableau</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <extracomment>Count badge of the Trello board filter</extracomment>
        <translation>
            <numerusform>%n sélectionné</numerusform>
            <numerusform>%n sélectionnés</numerusform>
        </translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Due date of a Trello card: the date part of Trello&apos;s date and time (e.g. 2026-12-16)</extracomment>
        <translation>Échéance : %1</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of a Trello card row</extracomment>
        <translation>Ajouter au tableau des tâches</translation>
    </message>
</context>
<context>
    <name>TrelloManager</name>
    <message>
        <source>Access denied — check token permissions</source>
        <extracomment>A Trello connection error: the token lacks the required scopes</extracomment>
        <translation>Accès refusé — vérifiez les autorisations du jeton</translation>
    </message>
    <message>
        <source>Invalid API key or token</source>
        <extracomment>A Trello connection error: the credentials were rejected</extracomment>
        <translation>Clé API ou jeton non valide</translation>
    </message>
    <message>
        <source>Could not connect to Trello (status %1)</source>
        <extracomment>A Trello connection error. %1 is the HTTP status code (0 when the server was not reached). &quot;Trello&quot; is a product name and stays untranslated.</extracomment>
        <translation>Impossible de se connecter à Trello (statut %1)</translation>
    </message>
    <message>
        <source>The key and token could not be saved in the keyring: %1</source>
        <extracomment>Trello connection error: the desktop keyring did not take the key and token</extracomment>
        <translation>La clé et le jeton n&apos;ont pas pu être enregistrés dans le trousseau : %1</translation>
    </message>
    <message>
        <source>Trello no longer accepts the key and token. Sign out and connect again.</source>
        <extracomment>Trello card: the stored key and token no longer work</extracomment>
        <translation>Trello n&apos;accepte plus la clé et le jeton. Déconnectez-vous puis reconnectez-vous.</translation>
    </message>
</context>
<context>
    <name>UpdateChecker</name>
    <message>
        <source>Download failed: %1</source>
        <extracomment>Update download error. Placeholder is the reason, already translated (a network or file error).
----------
Update download error. Placeholder is the reason, already translated.</extracomment>
        <translation>Échec du téléchargement : %1</translation>
    </message>
    <message>
        <source>Checksum mismatch — the download may be corrupt. Please try again.</source>
        <extracomment>Shown in Settings when the downloaded update fails SHA-256 verification.</extracomment>
        <translation>Somme de contrôle incorrecte — le téléchargement est peut-être endommagé. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>The update server&apos;s reply is missing &quot;%1&quot;.</source>
        <extracomment>Update check error. Placeholder is the name of a field of the server&apos;s answer.</extracomment>
        <translation>La réponse du serveur de mise à jour ne contient pas « %1 ».</translation>
    </message>
    <message>
        <source>The update server&apos;s reply has an invalid &quot;%1&quot;.</source>
        <extracomment>Update check error. Placeholder is the name of a field of the server&apos;s answer.</extracomment>
        <translation>La réponse du serveur de mise à jour contient une valeur « %1 » non valide.</translation>
    </message>
    <message>
        <source>The update server&apos;s reply could not be read.</source>
        <extracomment>Update check error when the server&apos;s answer is not the expected JSON</extracomment>
        <translation>Impossible de lire la réponse du serveur de mise à jour.</translation>
    </message>
    <message>
        <source>The update service address is not a valid HTTPS address.</source>
        <extracomment>Update check error when the configured update service address is unusable</extracomment>
        <translation>L’adresse du service de mise à jour n’est pas une adresse HTTPS valide.</translation>
    </message>
    <message>
        <source>Server returned %1</source>
        <extracomment>Update check error. Placeholder is the HTTP status code.</extracomment>
        <translation>Le serveur a répondu %1</translation>
    </message>
    <message>
        <source>The update information could not be verified.</source>
        <extracomment>Update check error when a release record&apos;s signature does not verify</extracomment>
        <translation>Impossible de vérifier les informations de mise à jour.</translation>
    </message>
    <message>
        <source>Quorent %1 is available</source>
        <extracomment>Update alert title. Placeholder is the new version number, e.g. 1.4.2.</extracomment>
        <translation>Quorent %1 est disponible</translation>
    </message>
    <message>
        <source>A new version of Quorent is ready to install.</source>
        <extracomment>Update alert body shown when the release has no notes.</extracomment>
        <translation>Une nouvelle version de Quorent est prête à être installée.</translation>
    </message>
    <message>
        <source>Install Now</source>
        <extracomment>Update alert confirm button</extracomment>
        <translation>Installer</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>Update alert dismiss button</extracomment>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>The download address is not secure.</source>
        <extracomment>Update download error when the release&apos;s download address is neither https nor on this machine</extracomment>
        <translation>L’adresse de téléchargement n’est pas sécurisée.</translation>
    </message>
    <message>
        <source>Quorent %1 is ready to install</source>
        <extracomment>Post-download alert title. Placeholder is the new version number.</extracomment>
        <translation>Quorent %1 est prêt à être installé</translation>
    </message>
    <message>
        <source>Quit Quorent</source>
        <extracomment>Post-download alert confirm button</extracomment>
        <translation>Quitter Quorent</translation>
    </message>
    <message>
        <source>Install Later</source>
        <extracomment>Post-download alert dismiss button</extracomment>
        <translation>Installer plus tard</translation>
    </message>
    <message>
        <source>The new version was saved to %1. Install or run it from there to complete the update, then relaunch.</source>
        <extracomment>Post-download alert body explaining the manual install step. Placeholder is the full path of the saved installer.</extracomment>
        <translation>La nouvelle version a été enregistrée dans %1. Installez-la ou lancez-la depuis cet emplacement pour terminer la mise à jour, puis relancez l’app.</translation>
    </message>
    <message>
        <source>The update server offered version %1, which is not newer than this one.</source>
        <extracomment>Update check error. Placeholder is the version the update server offered.</extracomment>
        <translation>Le serveur de mises à jour a proposé la version %1, qui n’est pas plus récente que celle-ci.</translation>
    </message>
</context>
<context>
    <name>UpdatesSection</name>
    <message>
        <source>Checking…</source>
        <extracomment>Update row status while contacting the update server</extracomment>
        <translation>Vérification…</translation>
    </message>
    <message>
        <source>Downloading…</source>
        <extracomment>Update row status while the new build is downloading</extracomment>
        <translation>Téléchargement…</translation>
    </message>
    <message>
        <source>Ready to install</source>
        <extracomment>Update row status once the new build has finished downloading</extracomment>
        <translation>Prêt à installer</translation>
    </message>
    <message>
        <source>Version %1 available</source>
        <extracomment>Update row status when a newer build exists. Placeholder is the version number, e.g. 1.4.2.</extracomment>
        <translation>Version %1 disponible</translation>
    </message>
    <message>
        <source>Up to date</source>
        <extracomment>Update row status when this is the newest build</extracomment>
        <translation>À jour</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>Update button: reveal the downloaded installer</extracomment>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Install Now</source>
        <extracomment>Update button: download and install the newer build</extracomment>
        <translation>Installer</translation>
    </message>
    <message>
        <source>Check</source>
        <extracomment>Update button: look for a newer build</extracomment>
        <translation>Vérifier</translation>
    </message>
    <message>
        <source>Updates</source>
        <extracomment>Title of the updates section in the settings</extracomment>
        <translation>Mises à jour</translation>
    </message>
    <message>
        <source>Installer saved to Downloads</source>
        <extracomment>Settings row shown once the new build has been downloaded</extracomment>
        <translation>Installeur enregistré dans Téléchargements</translation>
    </message>
    <message>
        <source>Open Installer</source>
        <extracomment>Button that opens the downloaded installer</extracomment>
        <translation>Ouvrir l’installeur</translation>
    </message>
    <message>
        <source>Downloading… %1%</source>
        <extracomment>Download progress in the settings. Placeholder is the whole percent, e.g. 42.</extracomment>
        <translation>Téléchargement… %1 %</translation>
    </message>
    <message>
        <source>What&apos;s new in %1</source>
        <extracomment>Heading above the release notes. Placeholder is the version number, e.g. 1.4.2.</extracomment>
        <translation>Nouveautés de la version %1</translation>
    </message>
    <message>
        <source>Check failed</source>
        <extracomment>Update row status when the last check for a newer build failed; the reason is shown below it</extracomment>
        <translation>Échec de la vérification</translation>
    </message>
    <message>
        <source>Not set up</source>
        <extracomment>Update row status when no update service is configured, so nothing is ever checked</extracomment>
        <translation>Non configuré</translation>
    </message>
    <message>
        <source>Updates are not set up: no update service is configured.</source>
        <extracomment>Below the updates row when no update service is configured</extracomment>
        <translation>Les mises à jour ne sont pas configurées : aucun service de mise à jour n’est défini.</translation>
    </message>
</context>
<context>
    <name>UpdatesSettingsPanel</name>
    <message>
        <source>Settings</source>
        <extracomment>Title of the settings panel</extracomment>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button that closes the settings panel</extracomment>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>WebDavServerForm</name>
    <message>
        <source>https://cloud.example.com/remote.php/dav/files/me/Quorent/</source>
        <extracomment>Placeholder of the WebDAV server address field; the example is a Nextcloud address.</extracomment>
        <translation>https://cloud.example.com/remote.php/dav/files/moi/Quorent/</translation>
    </message>
    <message>
        <source>App password</source>
        <extracomment>Placeholder of the password field: an app password made in the server&apos;s security settings is best.</extracomment>
        <translation>Mot de passe d&apos;application</translation>
    </message>
    <message>
        <source>Test connection</source>
        <extracomment>Button that signs in to the WebDAV server once to check the address, name and password.</extracomment>
        <translation>Tester la connexion</translation>
    </message>
    <message>
        <source>Server address</source>
        <extracomment>Label of the WebDAV server address field.</extracomment>
        <translation>Adresse du serveur</translation>
    </message>
    <message>
        <source>User name</source>
        <extracomment>Label of the WebDAV user name field.</extracomment>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Password</source>
        <extracomment>Label of the WebDAV password field.</extracomment>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>The password cannot be kept in the keyring: %1</source>
        <extracomment>Shown under the WebDAV form when the desktop keyring refused to keep the password.</extracomment>
        <translation>Le mot de passe ne peut pas être conservé dans le trousseau : %1</translation>
    </message>
    <message>
        <source>The server address must start with https:// (http:// only for this computer).</source>
        <extracomment>Shown under the WebDAV form when the server address is not an https address.</extracomment>
        <translation>L&apos;adresse du serveur doit commencer par https:// (http:// seulement pour cet ordinateur).</translation>
    </message>
    <message>
        <source>Testing…</source>
        <extracomment>Shown under the WebDAV form while the connection test runs.</extracomment>
        <translation>Test en cours…</translation>
    </message>
    <message>
        <source>The server offers no place for the app&apos;s data.</source>
        <translation>Le serveur n&apos;offre pas de place pour les données de l&apos;app.</translation>
    </message>
    <message>
        <source>Connected. Sync can use this server.</source>
        <extracomment>Shown under the WebDAV form when the connection test succeeded.</extracomment>
        <translation>Connecté. La synchronisation peut utiliser ce serveur.</translation>
    </message>
</context>
<context>
    <name>WeekCalendarGridView</name>
    <message>
        <source>Previous week</source>
        <extracomment>Button of the week grid that shows the week before.</extracomment>
        <translation>Semaine précédente</translation>
    </message>
    <message>
        <source>Next week</source>
        <extracomment>Button of the week grid that shows the week after.</extracomment>
        <translation>Semaine suivante</translation>
    </message>
</context>
<context>
    <name>WeekDraftEditor</name>
    <message>
        <source>Add</source>
        <extracomment>Button of the editor of a block drawn on the week grid that adds the block.</extracomment>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of the editor of a block drawn on the week grid that drops the block.</extracomment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Block title</source>
        <extracomment>Placeholder of the title field of a block just drawn on the week grid.</extracomment>
        <translation>Titre du bloc</translation>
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
        <translation>(%1 h)</translation>
    </message>
    <message>
        <source>(%1h %2m)</source>
        <extracomment>Parenthesised block length on the week grid. 1: hours, 2: minutes.</extracomment>
        <translation>(%1 h %2 min)</translation>
    </message>
</context>
<context>
    <name>linkchain</name>
    <message>
        <source>%1 is a link that leads round in a loop</source>
        <extracomment>Why a file cannot be written or read: following the links on its way comes back round; %1 is a link&apos;s path.</extracomment>
        <translation>%1 est un lien symbolique qui tourne en boucle</translation>
    </message>
    <message>
        <source>%1 is a link to %2, which does not exist</source>
        <extracomment>Why a file cannot be written or read: %1 is a link&apos;s path, %2 what the link names (a folder that is gone).</extracomment>
        <translation>%1 est un lien symbolique vers %2, qui n’existe pas</translation>
    </message>
</context>
<context>
    <name>serviceurl</name>
    <message>
        <source>No address given.</source>
        <translation>Aucune adresse indiquée.</translation>
    </message>
    <message>
        <source>Not a web address.</source>
        <translation>Ce n’est pas une adresse web.</translation>
    </message>
    <message>
        <source>The address must not carry a user name or password.</source>
        <translation>L’adresse ne doit contenir ni nom d’utilisateur ni mot de passe.</translation>
    </message>
    <message>
        <source>The address must not carry a query or fragment.</source>
        <translation>L’adresse ne doit contenir ni requête ni fragment.</translation>
    </message>
    <message>
        <source>Plain http is allowed only to this computer; use https.</source>
        <translation>Le http simple n’est autorisé que vers cet ordinateur ; utilisez https.</translation>
    </message>
    <message>
        <source>The address must start with https://.</source>
        <translation>L’adresse doit commencer par https://.</translation>
    </message>
</context>
</TS>
