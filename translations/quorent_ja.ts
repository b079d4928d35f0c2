<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>AIDelegationCardView</name>
    <message>
        <source>AI Delegation</source>
        <extracomment>Title of the settings card that switches AI delegation on</extracomment>
        <translation>AIへの委任</translation>
    </message>
    <message>
        <source>Enable Task Delegation</source>
        <extracomment>Switch on the AI Delegation card</extracomment>
        <translation>タスクの委任を有効にする</translation>
    </message>
    <message>
        <source>Shows a ✦ button on tasks to hand them off to an AI assistant.</source>
        <translation>タスクに ✦ ボタンを表示し、AI アシスタントに任せられるようにします。</translation>
    </message>
    <message>
        <source>Configure Claude Code or ChatGPT in Settings first.</source>
        <translation>先に設定で Claude Code または ChatGPT を設定してください。</translation>
    </message>
    <message>
        <source>Default Provider</source>
        <extracomment>Caption over the choice of AI assistant</extracomment>
        <translation>デフォルトのプロバイダ</translation>
    </message>
    <message>
        <source>Anthropic&apos;s Claude — uses Claude Code CLI or Anthropic API</source>
        <extracomment>Leave Anthropic, Claude and Claude Code CLI untranslated</extracomment>
        <translation>Anthropic の Claude — Claude Code CLI または Anthropic API を使用</translation>
    </message>
    <message>
        <source>Using Claude</source>
        <translation>Claude を使用中</translation>
    </message>
    <message>
        <source>Using ChatGPT</source>
        <translation>ChatGPT を使用中</translation>
    </message>
    <message>
        <source>Add ChatGPT to enable switching</source>
        <translation>切り替えるには ChatGPT を追加してください</translation>
    </message>
    <message>
        <source>Add Claude to enable switching</source>
        <translation>切り替えるには Claude を追加してください</translation>
    </message>
    <message>
        <source>You can also switch providers on the fly from the ✦ button on any task, without changing this default.</source>
        <translation>各タスクの ✦ ボタンから、このデフォルトを変えずにその場でプロバイダを切り替えることもできます。</translation>
    </message>
    <message>
        <source>OpenAI — uses Codex CLI, with the model set for Codex</source>
        <extracomment>Leave OpenAI and Codex CLI untranslated</extracomment>
        <translation>OpenAI — Codex CLI を使用（モデルは Codex の設定に従います）</translation>
    </message>
    <message>
        <source>OpenAI&apos;s %1 — uses the OpenAI API</source>
        <extracomment>Leave OpenAI untranslated. Placeholder is the model&apos;s name, e.g. gpt-6-luna</extracomment>
        <translation>OpenAI の %1 — OpenAI API を使用</translation>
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
        <translation>%1 API キー設定済み</translation>
    </message>
    <message>
        <source>%1 API key required</source>
        <extracomment>API key status. Placeholder is the vendor name, e.g. &quot;Anthropic&quot;.</extracomment>
        <translation>%1 API キーが必要です</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>Button: delete the stored API key</extracomment>
        <translation>消去</translation>
    </message>
    <message>
        <source>Replace</source>
        <extracomment>Button: remove the stored API key so a new one can be pasted</extracomment>
        <translation>置き換え</translation>
    </message>
    <message>
        <source>Get an API key from %1</source>
        <extracomment>First step of getting an API key. Placeholder is the vendor name, e.g. &quot;OpenAI&quot;.</extracomment>
        <translation>%1 で API キーを取得</translation>
    </message>
    <message>
        <source>Create a new key and copy it to your clipboard:</source>
        <extracomment>Second step of getting an API key</extracomment>
        <translation>新しいキーを作成して、クリップボードにコピーします:</translation>
    </message>
    <message>
        <source>Paste API Key</source>
        <extracomment>Button: take the API key from the clipboard</extracomment>
        <translation>API キーを貼り付け</translation>
    </message>
    <message>
        <source>Your key is stored securely in the keyring and never leaves your device.</source>
        <extracomment>Under the API key guide</extracomment>
        <translation>キーはキーリングに安全に保存され、このデバイスの外に出ることはありません。</translation>
    </message>
    <message>
        <source>No %1 API key — not needed while the command-line tool is found</source>
        <extracomment>API key status while the provider&apos;s command-line tool is found and used. Placeholder is the vendor name.</extracomment>
        <translation>%1 の API キーはありません — コマンドラインツールが見つかっている間は不要です</translation>
    </message>
</context>
<context>
    <name>Analytics</name>
    <message>
        <source>Morning</source>
        <extracomment>Time-of-day analytics bucket: 5am–12pm</extracomment>
        <translation>朝</translation>
    </message>
    <message>
        <source>Afternoon</source>
        <extracomment>Time-of-day analytics bucket: 12pm–5pm</extracomment>
        <translation>午後</translation>
    </message>
    <message>
        <source>Evening</source>
        <extracomment>Time-of-day analytics bucket: 5pm–9pm</extracomment>
        <translation>夕方</translation>
    </message>
    <message>
        <source>Night</source>
        <extracomment>Time-of-day analytics bucket: 9pm–5am</extracomment>
        <translation>夜</translation>
    </message>
    <message>
        <source>No template</source>
        <extracomment>Analytics bucket for blocks that did not come from a routine template</extracomment>
        <translation>テンプレートなし</translation>
    </message>
    <message>
        <source>Deleted template</source>
        <extracomment>Analytics bucket for blocks whose routine template has since been deleted</extracomment>
        <translation>削除されたテンプレート</translation>
    </message>
    <message>
        <source>Untitled template</source>
        <extracomment>Analytics bucket name for a routine template the user left unnamed</extracomment>
        <translation>無題のテンプレート</translation>
    </message>
    <message>
        <source>Block Lengths</source>
        <extracomment>Analytics breakdown card title: how long the user&apos;s blocks are</extracomment>
        <translation>ブロックの長さ</translation>
    </message>
    <message>
        <source>Time of Day</source>
        <extracomment>Analytics breakdown card title: when in the day the user blocks time</extracomment>
        <translation>時間帯</translation>
    </message>
    <message>
        <source>By Template</source>
        <extracomment>Analytics breakdown card title: which routine template the blocks came from</extracomment>
        <translation>テンプレート別</translation>
    </message>
    <message>
        <source>%1 Days</source>
        <extracomment>Analytics range picker option. Placeholder is the length of the window in days.</extracomment>
        <translation>%1日間</translation>
    </message>
    <message>
        <source>vs prev %1d</source>
        <extracomment>Stat card comparison suffix. The placeholder is the window length in days; d abbreviates days (vs prev 30d).</extracomment>
        <translation>前%1日比</translation>
    </message>
    <message>
        <source>%1h</source>
        <extracomment>Analytics hours figure, whole hours (e.g. 4h)
----------
Unit under the best month: its hours, whole (42h)
----------
Analytics row: hours with one decimal (2.0h)</extracomment>
        <translation>%1時間</translation>
    </message>
    <message>
        <source>%1h</source>
        <comment>decimal</comment>
        <extracomment>Analytics hours figure with one decimal (e.g. 4.5h); the number is already formatted</extracomment>
        <translation>%1時間</translation>
    </message>
    <message>
        <source>+%1h</source>
        <extracomment>Stat card delta: hours more than the previous period</extracomment>
        <translation>+%1時間</translation>
    </message>
    <message>
        <source>-%1h</source>
        <extracomment>Stat card delta: hours fewer than the previous period</extracomment>
        <translation>-%1時間</translation>
    </message>
    <message>
        <source>+%1 pp</source>
        <extracomment>Stat card delta: percentage points up on the previous period</extracomment>
        <translation>+%1 pt</translation>
    </message>
    <message>
        <source>-%1 pp</source>
        <extracomment>Stat card delta: percentage points down on the previous period</extracomment>
        <translation>-%1 pt</translation>
    </message>
    <message>
        <source>vs %1</source>
        <extracomment>Comparison suffix of the Month tab&apos;s stat cards; the placeholder is the previous month&apos;s short name</extracomment>
        <translation>%1比</translation>
    </message>
    <message>
        <source>vs %1</source>
        <comment>year</comment>
        <extracomment>Comparison suffix of the Year tab&apos;s stat cards; the placeholder is the previous year</extracomment>
        <translation>%1年比</translation>
    </message>
    <message>
        <source>day</source>
        <extracomment>Unit under the streak number, for exactly one day</extracomment>
        <translation>日</translation>
    </message>
    <message>
        <source>days</source>
        <extracomment>Unit under the streak number, for any other count
----------
Unit under the goal days</extracomment>
        <translation>日</translation>
    </message>
    <message>
        <source>Month</source>
        <extracomment>Analytics tab: this calendar month</extracomment>
        <translation>月</translation>
    </message>
    <message>
        <source>Year</source>
        <extracomment>Analytics tab: this calendar year</extracomment>
        <translation>年</translation>
    </message>
    <message>
        <source>Trends</source>
        <extracomment>Analytics tab: the rolling 7/30/90-day dashboard</extracomment>
        <translation>トレンド</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>Stat card comparison line: %1 is the change (+1.5h), %2 what it is compared with (vs prev 7d)</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Planned Hours</source>
        <extracomment>Stat card title: hours time-blocked in the range</extracomment>
        <translation>計画時間</translation>
    </message>
    <message>
        <source>hrs</source>
        <extracomment>Unit under the planned hours (hours)</extracomment>
        <translation>時間</translation>
    </message>
    <message>
        <source>Completions</source>
        <extracomment>Stat card title: completed blocks in the range</extracomment>
        <translation>完了</translation>
    </message>
    <message>
        <source>done</source>
        <extracomment>Unit under the number of completed blocks</extracomment>
        <translation>完了</translation>
    </message>
    <message>
        <source>Follow-Through</source>
        <extracomment>Stat card title: share of planned blocks that were completed</extracomment>
        <translation>達成率</translation>
    </message>
    <message>
        <source>Active Days</source>
        <extracomment>Stat card title: days with at least one block</extracomment>
        <translation>活動日</translation>
    </message>
    <message>
        <source>of %1</source>
        <extracomment>Unit under the active days, as in 5 over &quot;of 30&quot;</extracomment>
        <translation>/ %1</translation>
    </message>
    <message>
        <source>Goal Days Met</source>
        <extracomment>Stat card title: days whose planned hours reached the daily goal</extracomment>
        <translation>目標達成日</translation>
    </message>
    <message>
        <source>Current Streak</source>
        <extracomment>Stat card title: days in a row that reached the goal</extracomment>
        <translation>現在の連続日数</translation>
    </message>
    <message>
        <source>Time Blocked — Last %1 Days</source>
        <extracomment>Trends chart title; %1 is 7, 30 or 90</extracomment>
        <translation>ブロック時間 — 過去%1日</translation>
    </message>
    <message>
        <source>Goal %1%2</source>
        <extracomment>Trends chart legend: the goal line; %1 is hours (4h), %2 is &quot;/wk&quot; for weekly bars or empty</extracomment>
        <translation>目標 %1%2</translation>
    </message>
    <message>
        <source>/wk</source>
        <translation>/週</translation>
    </message>
    <message>
        <source>Weekly Breakdown</source>
        <extracomment>Trends card of one row per week
----------
Month tab chart title: hours per seven-day slice of the month</extracomment>
        <translation>週ごとの内訳</translation>
    </message>
    <message>
        <source>Daily Breakdown</source>
        <translation>日ごとの内訳</translation>
    </message>
    <message>
        <source>%1% avg</source>
        <extracomment>Timer accuracy badge: the average share of planned time the timer blocks kept</extracomment>
        <translation>平均 %1%</translation>
    </message>
    <message>
        <source>On time</source>
        <extracomment>Timer row badge: the block took exactly the planned time</extracomment>
        <translation>時間どおり</translation>
    </message>
    <message>
        <source>Day %1 of %2 · compared with %3</source>
        <extracomment>Month tab subtitle: %1 is today&apos;s day of the month, %2 the days of the month, %3 the previous month (March 2026)</extracomment>
        <translation>%2日中%1日目 · %3と比較</translation>
    </message>
    <message>
        <source>Hours This Month</source>
        <extracomment>Stat card title: hours planned in this calendar month</extracomment>
        <translation>今月の時間</translation>
    </message>
    <message>
        <source>Total Blocks</source>
        <extracomment>Stat card title: blocks planned in the period</extracomment>
        <translation>ブロック合計</translation>
    </message>
    <message>
        <source>blocks</source>
        <extracomment>Unit under the number of blocks</extracomment>
        <translation>ブロック</translation>
    </message>
    <message>
        <source>Avg Hours / Day</source>
        <extracomment>Stat card title: average planned hours per day so far</extracomment>
        <translation>1日平均時間</translation>
    </message>
    <message>
        <source>hrs/day</source>
        <extracomment>Unit under the average hours per day</extracomment>
        <translation>時間/日</translation>
    </message>
    <message>
        <source>Avg %1</source>
        <extracomment>Month chart legend of the dashed line: %1 is the previous month&apos;s short name (Feb)
----------
Year chart legend of the dashed line: %1 is last year (2025)</extracomment>
        <translation>%1平均</translation>
    </message>
    <message>
        <source>Top Tasks This Month</source>
        <extracomment>Month tab card of the most time-blocked tasks</extracomment>
        <translation>今月の上位タスク</translation>
    </message>
    <message>
        <source>No blocks yet this month</source>
        <extracomment>Month tab without any block</extracomment>
        <translation>今月のブロックはまだありません</translation>
    </message>
    <message>
        <source>Year in review · compared with %1</source>
        <extracomment>Year tab subtitle: %1 is last year (2025)</extracomment>
        <translation>年間のまとめ · %1年と比較</translation>
    </message>
    <message>
        <source>Hours This Year</source>
        <extracomment>Stat card title: hours planned in this calendar year</extracomment>
        <translation>今年の時間</translation>
    </message>
    <message>
        <source>Best Month</source>
        <extracomment>Stat card title: the month of this year with the most planned hours</extracomment>
        <translation>最高の月</translation>
    </message>
    <message>
        <source>Monthly Breakdown</source>
        <extracomment>Year tab chart title: hours per month</extracomment>
        <translation>月ごとの内訳</translation>
    </message>
    <message>
        <source>Top Tasks This Year</source>
        <extracomment>Year tab card of the most time-blocked tasks</extracomment>
        <translation>今年の上位タスク</translation>
    </message>
    <message>
        <source>No blocks yet this year</source>
        <extracomment>Year tab without any block</extracomment>
        <translation>今年のブロックはまだありません</translation>
    </message>
    <message>
        <source>Show the last %1 days</source>
        <extracomment>Tooltip of a range option; %1 is 7, 30 or 90</extracomment>
        <translation>過去%1日を表示</translation>
    </message>
    <message>
        <source>Range</source>
        <extracomment>Label before the 7 / 30 / 90 days switch</extracomment>
        <translation>期間</translation>
    </message>
    <message>
        <source>Daily Goal</source>
        <extracomment>Analytics goal row title</extracomment>
        <translation>1日の目標</translation>
    </message>
    <message>
        <source>Hours to time-block each day</source>
        <extracomment>Analytics goal row explanation</extracomment>
        <translation>毎日ブロックする時間</translation>
    </message>
    <message>
        <source>%1 hrs</source>
        <extracomment>Analytics daily row: planned hours with one decimal (3.5 hrs)</extracomment>
        <translation>%1時間</translation>
    </message>
    <message>
        <source>Planned %1</source>
        <extracomment>Timer row: the planned length (30m)</extracomment>
        <translation>予定 %1</translation>
    </message>
    <message>
        <source>Actual %1</source>
        <extracomment>Timer row: the length it really took (45m)</extracomment>
        <translation>実績 %1</translation>
    </message>
    <message numerus="yes">
        <source>+%n blocks</source>
        <extracomment>Stat card delta: blocks more than the previous period</extracomment>
        <translation>
            <numerusform>+%n ブロック</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>-%n blocks</source>
        <extracomment>Stat card delta: blocks fewer than the previous period</extracomment>
        <translation>
            <numerusform>-%n ブロック</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>+%n days</source>
        <extracomment>Stat card delta: days more than the previous period</extracomment>
        <translation>
            <numerusform>+%n日</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>-%n days</source>
        <extracomment>Stat card delta: days fewer than the previous period</extracomment>
        <translation>
            <numerusform>-%n日</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n blocks</source>
        <extracomment>Analytics row: number of blocks</extracomment>
        <translation>
            <numerusform>%n ブロック</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>· %n done</source>
        <extracomment>Analytics daily row: how many of the day&apos;s blocks were completed</extracomment>
        <translation>
            <numerusform>· %n件完了</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>· %n blocks</source>
        <extracomment>Analytics row: number of blocks after the hours</extracomment>
        <translation>
            <numerusform>· %n ブロック</numerusform>
        </translation>
    </message>
    <message>
        <source>Analytics</source>
        <extracomment>Title of the analytics panel</extracomment>
        <translation>分析</translation>
    </message>
    <message>
        <source>Close Analytics</source>
        <extracomment>Tooltip of the analytics panel&apos;s close button</extracomment>
        <translation>分析を閉じる</translation>
    </message>
    <message>
        <source>Insights</source>
        <extracomment>Title of the analytics card of sentences about the range</extracomment>
        <translation>インサイト</translation>
    </message>
    <message>
        <source>Top Tasks · Last %1 Days</source>
        <extracomment>Trends card of the most time-blocked tasks; %1 is 7, 30 or 90</extracomment>
        <translation>上位のタスク · 過去 %1 日間</translation>
    </message>
    <message>
        <source>Morning 5a–12p · Afternoon 12–5p · Evening 5–9p · Night 9p–5a</source>
        <extracomment>Legend of the time-of-day breakdown: the hours of each part of the day</extracomment>
        <translation>朝 5時–12時 · 午後 12時–17時 · 夕方 17時–21時 · 夜 21時–5時</translation>
    </message>
    <message>
        <source>Timer Accuracy</source>
        <extracomment>Title of the card comparing timer blocks&apos; planned and real lengths</extracomment>
        <translation>タイマーの精度</translation>
    </message>
    <message>
        <source>No blocks in the last %1 days</source>
        <extracomment>Trends tab without blocks; %1 is 7, 30 or 90</extracomment>
        <translation>過去 %1 日間にブロックはありません</translation>
    </message>
    <message>
        <source>Start time-blocking to see your progress, follow-through and goal tracking here.</source>
        <extracomment>Trends tab without blocks, under the title</extracomment>
        <translation>タイムブロックを始めると、進捗、実行率、目標の達成状況がここに表示されます。</translation>
    </message>
</context>
<context>
    <name>AnalyticsConsentWindow</name>
    <message>
        <source>Help Improve Quorent</source>
        <extracomment>Window title of the usage-data notice (shown by window lists, not on the window)
----------
Title of the usage-data notice shown once after the first launch</extracomment>
        <translation>Quorent の改善にご協力ください</translation>
    </message>
    <message>
        <source>Anonymous usage data helps us understand what&apos;s working</source>
        <extracomment>Subtitle of the usage-data notice, first line</extracomment>
        <translation>匿名の利用データは、うまく機能している点と</translation>
    </message>
    <message>
        <source>and what to build next.</source>
        <extracomment>Subtitle of the usage-data notice, second line</extracomment>
        <translation>次に作るべきものを知る手がかりになります。</translation>
    </message>
    <message>
        <source>Which features are used</source>
        <extracomment>Usage-data notice, something that is collected</extracomment>
        <translation>使用されている機能</translation>
    </message>
    <message>
        <source>Which integrations are connected</source>
        <extracomment>Usage-data notice, something that is collected</extracomment>
        <translation>接続されている連携サービス</translation>
    </message>
    <message>
        <source>Crash-free session counts</source>
        <extracomment>Usage-data notice, something that is collected</extracomment>
        <translation>クラッシュのなかったセッション数</translation>
    </message>
    <message>
        <source>No names, emails, or account info</source>
        <extracomment>Usage-data notice, something that is not collected</extracomment>
        <translation>名前、メール、アカウント情報は含みません</translation>
    </message>
    <message>
        <source>No task titles or content you create</source>
        <extracomment>Usage-data notice, something that is not collected</extracomment>
        <translation>タスク名や作成した内容は含みません</translation>
    </message>
    <message>
        <source>No location or IP address</source>
        <extracomment>Usage-data notice, something that is not collected</extracomment>
        <translation>位置情報や IP アドレスは含みません</translation>
    </message>
    <message>
        <source>Share anonymous usage data</source>
        <extracomment>Usage-data notice, label of the switch
----------
Accessible name of the usage-data switch</extracomment>
        <translation>匿名の使用状況データを共有</translation>
    </message>
    <message>
        <source>You can change this any time in Settings → Privacy.</source>
        <extracomment>Usage-data notice, hint under the switch</extracomment>
        <translation>設定 → プライバシーでいつでも変更できます。</translation>
    </message>
    <message>
        <source>Continue</source>
        <extracomment>Usage-data notice, the button that applies the choice and closes the notice</extracomment>
        <translation>続ける</translation>
    </message>
    <message>
        <source>App version, Linux distribution name and version</source>
        <extracomment>Usage-data notice, something that is collected</extracomment>
        <translation>アプリのバージョン、Linux ディストリビューションの名前とバージョン</translation>
    </message>
</context>
<context>
    <name>AnalyticsInsights</name>
    <message>
        <source>You crushed your %1-day goal with %2 blocked. Amazing stretch!</source>
        <extracomment>Insight. %1 is the window length in days, %2 the hours blocked (e.g. 30h).</extracomment>
        <translation>%1日間の目標を %2 のブロックで達成しました。素晴らしい！</translation>
    </message>
    <message>
        <source>You&apos;ve reached %1% of your %2-day goal — %3 of %4.</source>
        <extracomment>Insight. %1 percent of the goal, %2 window length in days, %3 hours blocked, %4 goal hours.</extracomment>
        <translation>%2日間の目標の %1% に到達しました — %4 中 %3。</translation>
    </message>
    <message>
        <source>You need %1 more to hit your %2-day goal of %3.</source>
        <extracomment>Insight. %1 hours still needed, %2 window length in days, %3 goal hours.</extracomment>
        <translation>%2日間の目標 %3 まで、あと %1 です。</translation>
    </message>
    <message>
        <source>You time-blocked on %1 of the last %2 days.</source>
        <extracomment>Insight. %1 active days, %2 window length in days.</extracomment>
        <translation>過去 %2 日間のうち %1 日でタイムブロックしました。</translation>
    </message>
    <message>
        <source>You time-blocked on %1 of the last %2 days, up %3 on the period before.</source>
        <extracomment>Insight. %1 active days, %2 window length in days, %3 days more than the window before.</extracomment>
        <translation>過去 %2 日間のうち %1 日でタイムブロックしました。前の期間より %3 日増加。</translation>
    </message>
    <message>
        <source>You time-blocked on %1 of the last %2 days, down %3 on the period before.</source>
        <extracomment>Insight. %1 active days, %2 window length in days, %3 days fewer than the window before.</extracomment>
        <translation>過去 %2 日間のうち %1 日でタイムブロックしました。前の期間より %3 日減少。</translation>
    </message>
    <message>
        <source>You&apos;re on a %1-day streak! Keep the momentum going.</source>
        <extracomment>Insight. %1 is the number of days in a row that reached the goal.</extracomment>
        <translation>%1日連続です！この調子で続けましょう。</translation>
    </message>
    <message>
        <source>Two days in a row — you&apos;re building a great habit!</source>
        <extracomment>Insight for a goal streak of exactly two days.</extracomment>
        <translation>2日連続です — 素晴らしい習慣が身についてきました！</translation>
    </message>
    <message>
        <source>Your best day was %1 with %2h time-blocked.</source>
        <extracomment>Insight. %1 is the day (Tuesday, or Tuesday 14 Mar), %2 its hours with one decimal.</extracomment>
        <translation>最も良かった日は %1 で、%2 時間をブロックしました。</translation>
    </message>
    <message>
        <source>%1% of your blocked time lands in the morning.</source>
        <extracomment>Insight. %1 is a percentage.</extracomment>
        <translation>ブロックした時間の %1% は朝です。</translation>
    </message>
    <message>
        <source>%1% of your blocked time lands in the afternoon.</source>
        <extracomment>Insight. %1 is a percentage.</extracomment>
        <translation>ブロックした時間の %1% は午後です。</translation>
    </message>
    <message>
        <source>%1% of your blocked time lands in the evening.</source>
        <extracomment>Insight. %1 is a percentage.</extracomment>
        <translation>ブロックした時間の %1% は夕方です。</translation>
    </message>
    <message>
        <source>%1% of your blocked time lands in the night.</source>
        <extracomment>Insight. %1 is a percentage.</extracomment>
        <translation>ブロックした時間の %1% は夜です。</translation>
    </message>
    <message numerus="yes">
        <source>Follow-through is %1% — you completed %2 of %n planned blocks.</source>
        <extracomment>Insight. %1 percent completed, %2 completed blocks, %n planned blocks.</extracomment>
        <translation>
            <numerusform>実行率は %1% — 予定した %n ブロック中 %2 ブロックを完了しました。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Follow-through is %1% (%2 of %n blocks) — up %3 points on the previous %4 days.</source>
        <extracomment>Insight. %1 percent, %2 completed, %n planned, %3 percentage points gained, %4 window length in days.</extracomment>
        <translation>
            <numerusform>実行率は %1%（%n ブロック中 %2）— 前の %4 日間より %3 ポイント上昇。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Follow-through is %1% (%2 of %n blocks) — down %3 points on the previous %4 days.</source>
        <extracomment>Insight. %1 percent, %2 completed, %n planned, %3 percentage points lost, %4 window length in days.</extracomment>
        <translation>
            <numerusform>実行率は %1%（%n ブロック中 %2）— 前の %4 日間より %3 ポイント低下。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 &quot;%2&quot; is your most time-blocked task (%3h across %n blocks).</source>
        <extracomment>Insight. %1 emoji, %2 task title, %3 hours with one decimal, %n number of blocks.</extracomment>
        <translation>
            <numerusform>%1「%2」が最も多くブロックされたタスクです（%n ブロックで %3 時間）。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AppLanguage</name>
    <message>
        <source>System</source>
        <comment>language</comment>
        <extracomment>Language setting: follow the desktop&apos;s language</extracomment>
        <translation>システム言語</translation>
    </message>
</context>
<context>
    <name>AppLanguageManager</name>
    <message>
        <source>Your data could not be saved: %1</source>
        <extracomment>Shown when the app could not restart in the new language. Placeholder is the reason.</extracomment>
        <translation>データを保存できませんでした: %1</translation>
    </message>
    <message>
        <source>The app&apos;s own program file could not be found.</source>
        <extracomment>Shown when the app could not restart in the new language</extracomment>
        <translation>アプリのプログラムファイルが見つかりませんでした。</translation>
    </message>
</context>
<context>
    <name>AppearanceCardView</name>
    <message>
        <source>Light</source>
        <extracomment>Colour theme name</extracomment>
        <translation>ライト</translation>
    </message>
    <message>
        <source>Dark</source>
        <extracomment>Colour theme name</extracomment>
        <translation>ダーク</translation>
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
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Appearance Settings</source>
        <extracomment>Title of the appearance card in the settings</extracomment>
        <translation>外観の設定</translation>
    </message>
    <message>
        <source>Icon + Timer</source>
        <extracomment>Tray item style: the gauge icon and the countdown</extracomment>
        <translation>アイコン+タイマー</translation>
    </message>
    <message>
        <source>Timer Only</source>
        <extracomment>Tray item style: the countdown alone</extracomment>
        <translation>タイマーのみ</translation>
    </message>
    <message>
        <source>Icon Badge</source>
        <extracomment>Tray item style: the icon with a small badge</extracomment>
        <translation>バッジ</translation>
    </message>
    <message>
        <source>Task</source>
        <extracomment>Tray icon fill: the running task&apos;s colour</extracomment>
        <translation>タスク</translation>
    </message>
    <message>
        <source>Time</source>
        <extracomment>Tray icon fill: a colour that follows the time left</extracomment>
        <translation>時間</translation>
    </message>
    <message>
        <source>White</source>
        <extracomment>Tray icon fill: white</extracomment>
        <translation>白</translation>
    </message>
    <message>
        <source>Icon Fill Color</source>
        <extracomment>Appearance setting: the tray icon&apos;s progress fill</extracomment>
        <translation>アイコンの塗り色</translation>
    </message>
    <message>
        <source>Color of the progress fill during an active task</source>
        <extracomment>Subtitle of the tray icon fill setting</extracomment>
        <translation>実行中のタスクの進捗の色</translation>
    </message>
    <message>
        <source>App Opacity</source>
        <extracomment>Appearance setting: the drawer window&apos;s opacity</extracomment>
        <translation>アプリの不透明度</translation>
    </message>
    <message>
        <source>Keep App Open</source>
        <extracomment>Appearance setting: the drawer stays open on outside clicks</extracomment>
        <translation>アプリを開いたままにする</translation>
    </message>
    <message>
        <source>Disable auto-close when clicking outside</source>
        <extracomment>Subtitle of the keep-open setting</extracomment>
        <translation>外側をクリックしても閉じない</translation>
    </message>
    <message>
        <source>Detachable Timer</source>
        <extracomment>Appearance setting: the floating timer window</extracomment>
        <translation>切り離せるタイマー</translation>
    </message>
    <message>
        <source>Keep a small floating timer on screen while a block is running and Quorent is hidden</source>
        <extracomment>Subtitle of the floating timer setting</extracomment>
        <translation>ブロックの実行中にQuorentが隠れているとき、小さなフローティングタイマーを表示します</translation>
    </message>
    <message>
        <source>Language</source>
        <extracomment>Appearance setting: the interface language</extracomment>
        <translation>言語</translation>
    </message>
    <message>
        <source>Quorent is translated into ten languages</source>
        <extracomment>Subtitle of the language setting</extracomment>
        <translation>Quorentは10の言語に翻訳されています</translation>
    </message>
    <message>
        <source>Quorent needs to relaunch to change language.</source>
        <extracomment>Shown after the interface language was changed</extracomment>
        <translation>言語を変更するにはQuorentの再起動が必要です。</translation>
    </message>
    <message>
        <source>Relaunch</source>
        <extracomment>Button that restarts the app in the new language</extracomment>
        <translation>再起動</translation>
    </message>
    <message>
        <source>Theme</source>
        <extracomment>Section title above the colour themes</extracomment>
        <translation>テーマ</translation>
    </message>
    <message>
        <source>Background</source>
        <extracomment>Custom theme colour: the window background</extracomment>
        <translation>背景</translation>
    </message>
    <message>
        <source>Card</source>
        <extracomment>Custom theme colour: the surface of cards and rows</extracomment>
        <translation>カード</translation>
    </message>
    <message>
        <source>Accent</source>
        <extracomment>Custom theme colour: buttons and highlights</extracomment>
        <translation>アクセント</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>Custom theme colour: the main text</extracomment>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>Secondary Text</source>
        <extracomment>Custom theme colour: the dimmer text</extracomment>
        <translation>補助テキスト</translation>
    </message>
    <message>
        <source>Panel Item Style</source>
        <extracomment>Appearance setting: what the tray item shows</extracomment>
        <translation>パネルでの表示スタイル</translation>
    </message>
    <message>
        <source>Frosted Glass</source>
        <extracomment>Appearance setting: a see-through, blurred drawer background</extracomment>
        <translation>すりガラス</translation>
    </message>
    <message>
        <source>Blurred, see-through window background</source>
        <extracomment>Subtitle of the frosted-glass setting</extracomment>
        <translation>ぼかした半透明のウィンドウ背景</translation>
    </message>
    <message>
        <source>System</source>
        <comment>theme</comment>
        <extracomment>Theme that follows the desktop&apos;s appearance (light or dark), not its language</extracomment>
        <translation>システム</translation>
    </message>
</context>
<context>
    <name>AppleCalendarManager</name>
    <message>
        <source>Local Calendar</source>
        <extracomment>The local calendar folder, as a calendar provider is named</extracomment>
        <translation>ローカルカレンダー</translation>
    </message>
    <message>
        <source>%1 could not read %2: the folder does not exist.</source>
        <extracomment>The local calendar folder is gone. %1 names the provider (&quot;Local Calendar&quot;), %2 the folder</extracomment>
        <translation>%1 は %2 を読み込めませんでした: フォルダが存在しません。</translation>
    </message>
    <message>
        <source>%1 could not read %2: it is not a folder.</source>
        <extracomment>A file stands where the local calendar folder should be. %1 names the provider, %2 the folder</extracomment>
        <translation>%1 は %2 を読み込めませんでした: フォルダではありません。</translation>
    </message>
    <message>
        <source>%1 could not read %2: %3.</source>
        <extracomment>The local calendar folder cannot be listed. %1 names the provider, %2 the folder, %3 the system&apos;s reason</extracomment>
        <translation>%1 は %2 を読み込めませんでした: %3。</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) larger than %1</source>
        <extracomment>Part of what a read of the local calendar folder left out. %1 is a size such as &quot;64 MiB&quot;</extracomment>
        <translation>
            <numerusform>%1 を超えるファイル %n 件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the rest of %n file(s) that need more work than one read allows</source>
        <extracomment>Part of what a read of the local calendar folder left out</extracomment>
        <translation>
            <numerusform>1 回の読み込みで許される以上の処理が必要なファイル %n 件の残り</numerusform>
        </translation>
    </message>
    <message>
        <source>the to-dos due latest, past the most one calendar lists</source>
        <extracomment>Part of what a read of the local to-dos left out: the soonest due are kept</extracomment>
        <translation>1 つのカレンダーで表示できる上限を超えた、期限の遅い ToDo</translation>
    </message>
    <message>
        <source>the events past the most one calendar lists</source>
        <extracomment>Part of what a read of the local calendar folder left out</extracomment>
        <translation>1 つのカレンダーで表示できる上限を超えた予定</translation>
    </message>
    <message numerus="yes">
        <source>the due times in %n time zone(s) it cannot use (%1)</source>
        <extracomment>Part of what a read of the local to-dos left out. %1 names the time zones</extracomment>
        <translation>
            <numerusform>使用できないタイムゾーン %n 件 (%1) の期限</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the events in %n time zone(s) it cannot use (%1)</source>
        <extracomment>Part of what a read of the local calendar folder left out. %1 names the time zones</extracomment>
        <translation>
            <numerusform>使用できないタイムゾーン %n 件 (%1) の予定</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n to-do(s) it could not read</source>
        <extracomment>Part of what a read of the local to-dos left out</extracomment>
        <translation>
            <numerusform>読み込めなかった ToDo %n 件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n event(s) it could not read</source>
        <extracomment>Part of what a read of the local calendar folder left out</extracomment>
        <translation>
            <numerusform>読み込めなかった予定 %n 件</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 left out part of “%2”: %3.</source>
        <extracomment>What a read left out of one calendar. %1 names the provider (&quot;Local Calendar&quot;), %2 the calendar, %3 lists what was left out</extracomment>
        <translation>%1 は「%2」の一部を省略しました: %3。</translation>
    </message>
    <message>
        <source>a link is not followed</source>
        <extracomment>Why a file of the local calendar folder was not read</extracomment>
        <translation>リンクはたどりません</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <extracomment>Why a file of the local calendar folder was not read: a pipe or device stands there</extracomment>
        <translation>通常のファイルではありません</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) it could not read (%1)</source>
        <extracomment>Part of what a read of the local calendar folder left out: files that could not be opened or read. %1 gives the system&apos;s reasons, such as &quot;Permission denied&quot;</extracomment>
        <translation>
            <numerusform>読み込めなかったファイル %n 件（%1）</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <extracomment>Joins the last two parts of a list, such as &quot;a and b&quot;; %1 and %2 are the parts</extracomment>
        <translation>%1、%2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>Joins a part to the rest of a list, such as &quot;a, b and c&quot;; %1 is the part, %2 the rest</extracomment>
        <translation>%1、%2</translation>
    </message>
    <message>
        <source>%1 is still reading %2.</source>
        <extracomment>Said while a read of the local calendar folder takes a while and these calendars have nothing of the day to show yet. %1 names the provider (&quot;Local Calendar&quot;), %2 the calendars</extracomment>
        <translation>%1 は %2 をまだ読み込んでいます。</translation>
    </message>
</context>
<context>
    <name>AsanaCardView</name>
    <message>
        <source>Connect Asana</source>
        <extracomment>Title of the Asana card&apos;s connect box; Asana is a product name</extracomment>
        <translation>Asana に接続</translation>
    </message>
    <message>
        <source>Generate a Personal Access Token at %1 → Profile Settings → Apps → Personal access tokens.</source>
        <extracomment>Where to make a token. %1 is Asana&apos;s web address; the arrows lead through Asana&apos;s own menus.</extracomment>
        <translation>%1 → Profile Settings → Apps → Personal access tokens で Personal Access Token を生成します。</translation>
    </message>
    <message>
        <source>Personal Access Token</source>
        <extracomment>Caption of the Asana token field; Asana&apos;s own term</extracomment>
        <translation>Personal Access Token</translation>
    </message>
    <message>
        <source>Connect with a Personal Access Token</source>
        <extracomment>How-to step of the Asana card</extracomment>
        <translation>Personal Access Token で接続</translation>
    </message>
    <message>
        <source>Browse tasks assigned to you in Asana</source>
        <extracomment>How-to step of the Asana card</extracomment>
        <translation>Asana で自分に割り当てられたタスクを表示</translation>
    </message>
    <message>
        <source>Click + to add any task to your Quorent board</source>
        <extracomment>How-to step of the Asana card; + is the add button of a task row</extracomment>
        <translation>+ をクリックして、タスクを Quorent のボードに追加</translation>
    </message>
    <message>
        <source>Switch between workspaces if you have multiple</source>
        <extracomment>How-to step of the Asana card</extracomment>
        <translation>複数ある場合はワークスペースを切り替え</translation>
    </message>
    <message>
        <source>Workspace</source>
        <extracomment>Label of the Asana workspace picker</extracomment>
        <translation>ワークスペース</translation>
    </message>
    <message>
        <source>My Open Tasks</source>
        <extracomment>Heading of the Asana card&apos;s task list</extracomment>
        <translation>自分の未完了タスク</translation>
    </message>
    <message>
        <source>Refresh tasks</source>
        <extracomment>Tooltip of the Asana card&apos;s refresh button</extracomment>
        <translation>タスクを更新</translation>
    </message>
    <message>
        <source>No open tasks assigned to you.</source>
        <extracomment>The Asana card&apos;s task list when nothing is assigned</extracomment>
        <translation>自分に割り当てられた未完了のタスクはありません。</translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Due date of an Asana task, as Asana writes it (e.g. 2026-12-16)</extracomment>
        <translation>期限 %1</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of an Asana task row</extracomment>
        <translation>タスクボードに追加</translation>
    </message>
</context>
<context>
    <name>AsanaManager</name>
    <message>
        <source>Access denied</source>
        <extracomment>Asana connection error: the token lacks the required permissions</extracomment>
        <translation>アクセスが拒否されました</translation>
    </message>
    <message>
        <source>Invalid token — check your Personal Access Token</source>
        <extracomment>Asana connection error: the token was rejected. &quot;Personal Access Token&quot; is Asana&apos;s own term for it.</extracomment>
        <translation>トークンが無効です — Personal Access Token を確認してください</translation>
    </message>
    <message>
        <source>Could not connect to Asana (status %1)</source>
        <extracomment>Asana connection error. %1 is the HTTP status code (0 when the server was not reached). Asana is a product name; leave it untranslated.</extracomment>
        <translation>Asana に接続できませんでした（ステータス %1）</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>Asana connection error: the desktop keyring did not take the token</extracomment>
        <translation>トークンをキーリングに保存できませんでした: %1</translation>
    </message>
</context>
<context>
    <name>AttachmentsSection</name>
    <message>
        <source>Attachments</source>
        <extracomment>Header of the task editor&apos;s list of attached files</extracomment>
        <translation>添付ファイル</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Button of the task editor that attaches files to the task</extracomment>
        <translation>追加</translation>
    </message>
    <message>
        <source>Attach files…</source>
        <extracomment>Empty state of the task editor&apos;s attachments; a click opens the file dialog</extracomment>
        <translation>ファイルを添付…</translation>
    </message>
    <message>
        <source>Choose files to attach to this task</source>
        <extracomment>Message above the file picker used to attach files to a task</extracomment>
        <translation>このタスクに添付するファイルを選択</translation>
    </message>
    <message>
        <source>Attach</source>
        <extracomment>Confirm button of the attachment file picker (verb)</extracomment>
        <translation>添付</translation>
    </message>
    <message>
        <source>Click to open · %1</source>
        <extracomment>Tooltip of an attached file in the task editor; %1 is the file name</extracomment>
        <translation>クリックして開く · %1</translation>
    </message>
    <message>
        <source>File not found — it may have moved</source>
        <extracomment>Under an attached file that could not be found when opened</extracomment>
        <translation>ファイルが見つかりません — 移動された可能性があります</translation>
    </message>
    <message>
        <source>Remove</source>
        <extracomment>Tooltip of the button that removes an attached file from the task</extracomment>
        <translation>削除</translation>
    </message>
</context>
<context>
    <name>AutostartCardView</name>
    <message>
        <source>Autostart On Login</source>
        <extracomment>Title of the start-at-login card in the settings</extracomment>
        <translation>ログイン時に自動起動</translation>
    </message>
    <message>
        <source>Start Quorent at login</source>
        <extracomment>Switch on the start-at-login card</extracomment>
        <translation>ログイン時に Quorent を起動</translation>
    </message>
    <message>
        <source>Start at login could not be changed: %1</source>
        <extracomment>Shown under the start-at-login switch when the change failed. Placeholder: the reason</extracomment>
        <translation>ログイン時の起動を変更できませんでした: %1</translation>
    </message>
    <message>
        <source>Enable Quorent to automatically start when you log in to this computer.</source>
        <extracomment>Explanation on the start-at-login card</extracomment>
        <translation>このコンピュータにログインしたときに Quorent を自動的に起動します。</translation>
    </message>
</context>
<context>
    <name>BlockEndAlert</name>
    <message>
        <source>Pick a time…</source>
        <extracomment>Reschedule chip on the block-end alert: open a time picker</extracomment>
        <translation>時刻を選択…</translation>
    </message>
    <message>
        <source>Exactly on time · %1</source>
        <extracomment>Timer summary when the task took exactly as long as planned. 1: the time spent as a short duration, such as 1h 30m.</extracomment>
        <translation>予定どおり · %1</translation>
    </message>
    <message>
        <source>+%1 over planned · %2 total</source>
        <extracomment>Timer summary when the task overran. 1: how much longer than planned, 2: total time spent.</extracomment>
        <translation>予定より +%1 · 合計 %2</translation>
    </message>
    <message>
        <source>%1 under planned · %2 total</source>
        <extracomment>Timer summary when the task finished early. 1: how much time was saved, 2: total time spent.</extracomment>
        <translation>予定より %1 短縮 · 合計 %2</translation>
    </message>
    <message>
        <source>+15m</source>
        <comment>reschedule</comment>
        <extracomment>Reschedule chip on the block-end alert: push the block 15 minutes later</extracomment>
        <translation>+15分</translation>
    </message>
    <message>
        <source>+1h</source>
        <comment>reschedule</comment>
        <extracomment>Reschedule chip on the block-end alert: push the block 1 hour later</extracomment>
        <translation>+1時間</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <comment>reschedule</comment>
        <extracomment>Reschedule chip on the block-end alert: move the block to tomorrow</extracomment>
        <translation>明日</translation>
    </message>
    <message>
        <source>+15m</source>
        <comment>snooze</comment>
        <extracomment>Snooze button on the block-end alert: extend by 15 minutes</extracomment>
        <translation>+15分</translation>
    </message>
    <message>
        <source>+30m</source>
        <comment>snooze</comment>
        <extracomment>Snooze button on the block-end alert: extend by 30 minutes</extracomment>
        <translation>+30分</translation>
    </message>
    <message>
        <source>+1h</source>
        <comment>snooze</comment>
        <extracomment>Snooze button on the block-end alert: extend by 1 hour</extracomment>
        <translation>+1時間</translation>
    </message>
</context>
<context>
    <name>BlockEndAlertContent</name>
    <message>
        <source>Timer Complete!</source>
        <extracomment>Header of the block-end alert for a timer block; shown in upper case</extracomment>
        <translation>タイマー終了！</translation>
    </message>
    <message>
        <source>Block Complete!</source>
        <extracomment>Header of the block-end alert for an ordinary block; shown in upper case</extracomment>
        <translation>ブロック終了！</translation>
    </message>
    <message>
        <source>Need more time?</source>
        <extracomment>Caption above the snooze chips of the block-end alert</extracomment>
        <translation>もう少し時間が必要ですか？</translation>
    </message>
    <message>
        <source>Up next</source>
        <extracomment>Caption before the next block on the block-end alert</extracomment>
        <translation>次の予定</translation>
    </message>
    <message>
        <source>Reschedule</source>
        <extracomment>Caption above the reschedule chips of the block-end alert</extracomment>
        <translation>予定を変更</translation>
    </message>
    <message>
        <source>Complete</source>
        <extracomment>Button on the block-end alert that marks the block done</extracomment>
        <translation>完了</translation>
    </message>
    <message>
        <source>Start Next</source>
        <extracomment>Button on the block-end alert beside Dismiss; closes the alert</extracomment>
        <translation>次を開始</translation>
    </message>
    <message>
        <source>Dismiss (%1s)</source>
        <extracomment>Dismiss button of the block-end alert. 1: seconds until the alert closes by itself</extracomment>
        <translation>閉じる（%1秒）</translation>
    </message>
</context>
<context>
    <name>BlockEndNotificationWindow</name>
    <message>
        <source>Block ended</source>
        <extracomment>Window title of the popup shown when a block ends (read by assistive tools and window lists)</extracomment>
        <translation>ブロック終了</translation>
    </message>
</context>
<context>
    <name>BulkActionBar</name>
    <message>
        <source>Complete</source>
        <extracomment>Edit-mode bar: completes every selected block</extracomment>
        <translation>完了にする</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Edit-mode bar: deletes every selected block</extracomment>
        <translation>削除</translation>
    </message>
    <message>
        <source>Done</source>
        <extracomment>Edit-mode bar: leaves edit mode</extracomment>
        <translation>完了</translation>
    </message>
    <message>
        <source>Delay by:</source>
        <extracomment>Edit-mode bar: label before the chips that move the selected blocks later</extracomment>
        <translation>後ろにずらす:</translation>
    </message>
    <message>
        <source>Select All</source>
        <extracomment>Edit-mode bar: selects every block the pane shows</extracomment>
        <translation>すべてを選択</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <extracomment>Edit-mode bar: how many blocks are selected</extracomment>
        <translation>
            <numerusform>%n件選択中</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ButtonHintsCardView</name>
    <message>
        <source>Button Hints</source>
        <extracomment>Title of the button hints card in the settings</extracomment>
        <translation>ボタンのヒント</translation>
    </message>
    <message>
        <source>Show Button Hints</source>
        <extracomment>Switch: hint bubbles beside the drawer&apos;s buttons</extracomment>
        <translation>ボタンのヒントを表示</translation>
    </message>
    <message>
        <source>Show Calendar Event Hints</source>
        <extracomment>Switch: hints on calendar events</extracomment>
        <translation>カレンダーイベントのヒントを表示</translation>
    </message>
    <message>
        <source>Control contextual hints for Quorent&apos;s buttons and calendar events. These hints help you learn what each feature does.</source>
        <extracomment>Explanation on the button hints card</extracomment>
        <translation>Quorent のボタンとカレンダーイベントに表示されるヒントを設定します。各機能の役割を知るのに役立ちます。</translation>
    </message>
</context>
<context>
    <name>CLIConfigSection</name>
    <message>
        <source>%1 found</source>
        <extracomment>CLI status: the tool&apos;s executable was located. Placeholder is the tool name, e.g. &quot;Claude Code&quot;.</extracomment>
        <translation>%1 が見つかりました</translation>
    </message>
    <message>
        <source>%1 not found</source>
        <extracomment>CLI status: the tool&apos;s executable could not be located. Placeholder is the tool name, e.g. &quot;Claude Code&quot;.</extracomment>
        <translation>%1 が見つかりません</translation>
    </message>
    <message>
        <source>Re-detect</source>
        <extracomment>Tooltip: search again for a command-line tool</extracomment>
        <translation>再検出</translation>
    </message>
    <message>
        <source>Set path manually</source>
        <extracomment>Heading over the field where a tool&apos;s path is typed</extracomment>
        <translation>パスを手動で設定</translation>
    </message>
    <message>
        <source>e.g. /usr/local/bin/%1</source>
        <extracomment>Placeholder of a tool&apos;s path field; the argument is the tool&apos;s name in lower case</extracomment>
        <translation>例: /usr/local/bin/%1</translation>
    </message>
    <message>
        <source>Apply</source>
        <extracomment>Button: use the typed path of a tool</extracomment>
        <translation>適用</translation>
    </message>
</context>
<context>
    <name>CalendarConsent</name>
    <message>
        <source>Calendar Access</source>
        <extracomment>Title of the question before the app first reads the local calendars</extracomment>
        <translation>カレンダーへのアクセス</translation>
    </message>
    <message>
        <source>Allow Quorent to read the events of the calendars in %1?</source>
        <extracomment>Question before the app first reads the local calendars; %1 is a folder</extracomment>
        <translation>%1 にあるカレンダーの予定の読み取りを Quorent に許可しますか?</translation>
    </message>
    <message>
        <source>Reminders Access</source>
        <extracomment>Title of the question before the app first reads the local to-dos</extracomment>
        <translation>リマインダーへのアクセス</translation>
    </message>
    <message>
        <source>Allow Quorent to read the open to-dos of the calendars in %1?</source>
        <extracomment>Question before the app first reads the local to-dos; %1 is a folder</extracomment>
        <translation>%1 にあるカレンダーの未完了のToDoの読み取りを Quorent に許可しますか?</translation>
    </message>
    <message>
        <source>Quorent only reads these files. You can change the folder in the settings.</source>
        <extracomment>Informative text of the calendar access question</extracomment>
        <translation>Quorent はこれらのファイルを読み取るだけです。フォルダは設定で変更できます。</translation>
    </message>
    <message>
        <source>Allow</source>
        <extracomment>Button that gives the app access to the local calendars</extracomment>
        <translation>許可</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <extracomment>Button that refuses the app access to the local calendars</extracomment>
        <translation>許可しない</translation>
    </message>
</context>
<context>
    <name>CalendarEventTaskRow</name>
    <message>
        <source>(No title)</source>
        <extracomment>Title of a calendar event that has none</extracomment>
        <translation>（タイトルなし）</translation>
    </message>
    <message>
        <source>Unknown Calendar</source>
        <extracomment>Details card of a calendar event whose calendar has no name</extracomment>
        <translation>不明なカレンダー</translation>
    </message>
    <message>
        <source>Unknown</source>
        <extracomment>Details card of a calendar event: no connected account is known to have sent it</extracomment>
        <translation>不明</translation>
    </message>
</context>
<context>
    <name>CalendarRefresh</name>
    <message>
        <source>Refreshing calendars…</source>
        <extracomment>Status of the calendar refresh while the providers are asked</extracomment>
        <translation>カレンダーを更新中…</translation>
    </message>
    <message>
        <source>Calendars refreshed</source>
        <extracomment>Status of the calendar refresh once every provider answered</extracomment>
        <translation>カレンダーを更新しました</translation>
    </message>
    <message>
        <source>Calendar refresh failed: %1</source>
        <extracomment>Status of a calendar refresh that failed; %1 is the provider&apos;s message</extracomment>
        <translation>カレンダーの更新に失敗しました: %1</translation>
    </message>
    <message>
        <source>Calendar refresh failed for %1.</source>
        <extracomment>Status of a calendar refresh in which several providers failed; %1 lists their names</extracomment>
        <translation>%1 のカレンダーの更新に失敗しました。</translation>
    </message>
</context>
<context>
    <name>CalendarService</name>
    <message>
        <source>%1 could not be reached. Check the connection and try again.</source>
        <translation>%1 に接続できませんでした。接続を確認して、もう一度お試しください。</translation>
    </message>
    <message>
        <source>%1 did not answer in time. Try again later.</source>
        <translation>%1 から時間内に応答がありませんでした。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>The connection to %1 broke off. Try again.</source>
        <translation>%1 との接続が途切れました。もう一度お試しください。</translation>
    </message>
    <message>
        <source>%1 no longer accepts the sign-in. Connect the account again.</source>
        <translation>%1 でサインインが使えなくなりました。アカウントをもう一度接続してください。</translation>
    </message>
    <message>
        <source>%1 refused access to the calendar.</source>
        <translation>%1 がカレンダーへのアクセスを拒否しました。</translation>
    </message>
    <message>
        <source>%1 could not find the calendar.</source>
        <translation>%1 でカレンダーが見つかりませんでした。</translation>
    </message>
    <message numerus="yes">
        <source>%1 is busy. Try again in %n second(s).</source>
        <translation>
            <numerusform>%1 が混み合っています。%n 秒後にもう一度お試しください。</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is busy. Try again later.</source>
        <translation>%1 が混み合っています。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>%1 answered with error %2. Try again later.</source>
        <translation>%1 がエラー %2 を返しました。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>%1 sent an answer that could not be read.</source>
        <translation>%1 から読み取れない応答が返されました。</translation>
    </message>
    <message>
        <source>%1 sent us to another address.</source>
        <translation>%1 から別のアドレスに転送されました。</translation>
    </message>
    <message>
        <source>%1 sent an answer too large to read.</source>
        <translation>%1 から大きすぎて読み込めない応答が届きました。</translation>
    </message>
    <message numerus="yes">
        <source>%1 is busy. Trying again in %n second(s).</source>
        <extracomment>A calendar service asked to wait; the request is sent again by itself. %1 is the service&apos;s name.</extracomment>
        <translation>
            <numerusform>%1 が混み合っています。%n 秒後にもう一度試します。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CalendarSyncView</name>
    <message>
        <source>Choose the Calendar Folder</source>
        <extracomment>Title of the dialog that picks the folder of .ics calendars</extracomment>
        <translation>カレンダーフォルダを選択</translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>Returns from the calendar sync page</extracomment>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Calendar Sync</source>
        <extracomment>Title of the calendar sync page</extracomment>
        <translation>カレンダー同期</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Closes the calendar sync page</extracomment>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Not connected</source>
        <extracomment>Status of a calendar provider without an account</extracomment>
        <translation>未接続</translation>
    </message>
    <message>
        <source>Connect</source>
        <extracomment>Button of a calendar provider without an account</extracomment>
        <translation>接続</translation>
    </message>
    <message>
        <source>Reconnect required — calendar access missing</source>
        <extracomment>Status of Google Calendar when its grant no longer covers the calendar</extracomment>
        <translation>再接続が必要です — カレンダーへのアクセス権がありません</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <extracomment>Button of Google Calendar when a new sign-in is needed</extracomment>
        <translation>再接続</translation>
    </message>
    <message>
        <source>Manage</source>
        <extracomment>Button that opens a calendar provider&apos;s accounts sheet</extracomment>
        <translation>管理</translation>
    </message>
    <message>
        <source>(no name)</source>
        <extracomment>A Google calendar without a name</extracomment>
        <translation>（名前なし）</translation>
    </message>
    <message>
        <source>Local Calendar</source>
        <extracomment>Card of the local calendar folder (.ics files) on the calendar sync page</extracomment>
        <translation>ローカルカレンダー</translation>
    </message>
    <message numerus="yes">
        <source>%n calendar(s) available</source>
        <extracomment>Status of the local calendar folder</extracomment>
        <translation>
            <numerusform>利用できるカレンダー: %n 件</numerusform>
        </translation>
    </message>
    <message>
        <source>Refresh</source>
        <extracomment>Reads a local calendar source again</extracomment>
        <translation>更新</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <extracomment>Opens a folder chooser for the local calendar folder</extracomment>
        <translation>フォルダを選択…</translation>
    </message>
    <message>
        <source>Local To-dos</source>
        <extracomment>Card of the open to-dos of the local calendar folder</extracomment>
        <translation>ローカルの ToDo</translation>
    </message>
    <message numerus="yes">
        <source>%n incomplete reminder(s)</source>
        <extracomment>Status of the local to-dos</extracomment>
        <translation>
            <numerusform>未完了のリマインダー %n 件</numerusform>
        </translation>
    </message>
    <message>
        <source>(untitled)</source>
        <extracomment>A to-do without a title</extracomment>
        <translation>（無題）</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Schedules a to-do as a task</extracomment>
        <translation>追加</translation>
    </message>
    <message>
        <source>Microsoft 365 / Outlook</source>
        <extracomment>Status of the Outlook card without an account</extracomment>
        <translation>Microsoft 365 / Outlook</translation>
    </message>
    <message>
        <source>Connected</source>
        <extracomment>Status of Calendly when connected without a known name or e-mail</extracomment>
        <translation>接続済み</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Disconnects Calendly</extracomment>
        <translation>接続解除</translation>
    </message>
    <message>
        <source>Scheduled meetings from Calendly</source>
        <extracomment>Status of Calendly when not connected</extracomment>
        <translation>Calendly で予約されたミーティング</translation>
    </message>
    <message>
        <source>1. Go to Calendly → Integrations → API &amp; Webhooks → Personal Access Tokens</source>
        <extracomment>First step of connecting Calendly</extracomment>
        <translation>1. Calendly → Integrations → API &amp; Webhooks → Personal Access Tokens を開きます</translation>
    </message>
    <message>
        <source>2. Create a token — when prompted for scopes, select &quot;Default&quot; (or check all read scopes). Copy it, then:</source>
        <extracomment>Second step of connecting Calendly</extracomment>
        <translation>2. トークンを作成します — スコープを尋ねられたら「Default」を選択します（またはすべての読み取りスコープにチェックを入れます）。コピーしたら:</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>Paste button of the Calendly form while the token is being checked</extracomment>
        <translation>接続中…</translation>
    </message>
    <message>
        <source>Paste Token</source>
        <translation>トークンを貼り付け</translation>
    </message>
    <message>
        <source>Meeting</source>
        <extracomment>A Calendly meeting without a title</extracomment>
        <translation>ミーティング</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <extracomment>Start and end time of a Calendly meeting</extracomment>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>Folder unavailable</source>
        <extracomment>Status of the local calendar folder when it could not be read</extracomment>
        <translation>フォルダを利用できません</translation>
    </message>
    <message>
        <source>Request failed</source>
        <extracomment>Status of Calendly when its last request failed and no name or e-mail is known; why shows below</extracomment>
        <translation>リクエスト失敗</translation>
    </message>
    <message>
        <source>%1 (unavailable)</source>
        <extracomment>A chosen local calendar whose folder is missing (an unmounted drive, say). %1 is its name</extracomment>
        <translation>%1（利用できません）</translation>
    </message>
</context>
<context>
    <name>CalendlyManager</name>
    <message>
        <source>Could not connect to Calendly. Check your token.</source>
        <translation>Calendly に接続できませんでした。トークンを確認してください。</translation>
    </message>
    <message>
        <source>Token is missing required scopes. Regenerate your token at Calendly → Integrations → API &amp; Webhooks and make sure to select the &quot;Default&quot; scope (or all read scopes).</source>
        <translation>トークンに必要なスコープがありません。Calendly → Integrations → API &amp; Webhooks でトークンを再生成し、必ず「Default」スコープ（またはすべての読み取りスコープ）を選択してください。</translation>
    </message>
    <message>
        <source>The token could not be kept in the keyring: %1</source>
        <translation>トークンをキーリングに保存できませんでした: %1</translation>
    </message>
</context>
<context>
    <name>CardHeader</name>
    <message>
        <source>Back</source>
        <extracomment>Accessible name of the back button of a settings card</extracomment>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the close button of a settings card</extracomment>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>ChatCardView</name>
    <message>
        <source>15m</source>
        <extracomment>Duration option, 15 minutes</extracomment>
        <translation>15分</translation>
    </message>
    <message>
        <source>30m</source>
        <extracomment>Duration option, 30 minutes</extracomment>
        <translation>30分</translation>
    </message>
    <message>
        <source>1h</source>
        <extracomment>Duration option, 1 hour</extracomment>
        <translation>1時間</translation>
    </message>
    <message>
        <source>1.5h</source>
        <extracomment>Duration option, 1½ hours</extracomment>
        <translation>1.5時間</translation>
    </message>
    <message>
        <source>2h</source>
        <extracomment>Duration option, 2 hours</extracomment>
        <translation>2時間</translation>
    </message>
    <message>
        <source>30s</source>
        <extracomment>Poll interval option, 30 seconds</extracomment>
        <translation>30秒</translation>
    </message>
    <message>
        <source>1m</source>
        <extracomment>Poll interval option, 1 minute</extracomment>
        <translation>1分</translation>
    </message>
    <message>
        <source>2m</source>
        <extracomment>Poll interval option, 2 minutes</extracomment>
        <translation>2分</translation>
    </message>
    <message>
        <source>5m</source>
        <extracomment>Poll interval option, 5 minutes</extracomment>
        <translation>5分</translation>
    </message>
    <message>
        <source>10m</source>
        <extracomment>Poll interval option, 10 minutes</extracomment>
        <translation>10分</translation>
    </message>
    <message>
        <source>Not monitoring any channels.</source>
        <extracomment>Summary of the channel picker when no channel is watched</extracomment>
        <translation>監視中のチャンネルはありません。</translation>
    </message>
    <message numerus="yes">
        <source>%n channels selected.</source>
        <extracomment>Summary of the channel picker; %n is the number of chosen channels</extracomment>
        <translation>
            <numerusform>%n 件のチャンネルを選択中。</numerusform>
        </translation>
    </message>
    <message>
        <source>Monitor Channels</source>
        <extracomment>Heading of a chat card&apos;s channel picker</extracomment>
        <translation>監視するチャンネル</translation>
    </message>
    <message>
        <source>Refresh channel list</source>
        <extracomment>Tooltip of the channel picker&apos;s reload button</extracomment>
        <translation>チャンネル一覧を更新</translation>
    </message>
    <message>
        <source>Search channels</source>
        <extracomment>Placeholder of the channel picker&apos;s search field</extracomment>
        <translation>チャンネルを検索</translation>
    </message>
    <message>
        <source>Clear search</source>
        <extracomment>Button that empties the channel search</extracomment>
        <translation>検索をクリア</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>すべて選択解除</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>すべてを選択</translation>
    </message>
    <message>
        <source>No channels match &quot;%1&quot;.</source>
        <extracomment>The channel search found nothing; %1 is the search text as typed</extracomment>
        <translation>「%1」に一致するチャンネルはありません。</translation>
    </message>
    <message>
        <source>Commands</source>
        <extracomment>Heading of a chat card&apos;s command reference</extracomment>
        <translation>コマンド</translation>
    </message>
    <message>
        <source>All commands</source>
        <extracomment>Row that opens the full command reference</extracomment>
        <translation>すべてのコマンド</translation>
    </message>
    <message>
        <source>Create task</source>
        <extracomment>Command group of the chat cards</extracomment>
        <translation>タスクを作成</translation>
    </message>
    <message>
        <source>Query tasks</source>
        <extracomment>Command group of the chat cards</extracomment>
        <translation>タスクを照会</translation>
    </message>
    <message>
        <source>Default Task Duration</source>
        <extracomment>Heading of the chat cards&apos; task length choice</extracomment>
        <translation>タスクの既定の長さ</translation>
    </message>
    <message>
        <source>Poll Interval</source>
        <extracomment>Heading of the chat cards&apos; poll interval choice</extracomment>
        <translation>ポーリング間隔</translation>
    </message>
    <message>
        <source>React with Confirmation</source>
        <extracomment>Title of the chat cards&apos; reaction switch</extracomment>
        <translation>リアクションで確認</translation>
    </message>
    <message>
        <source>👍 when task is created · ✅ when task is completed</source>
        <extracomment>Subtitle of the chat cards&apos; reaction switch; the emoji are the reactions posted</extracomment>
        <translation>タスク作成時に 👍 · タスク完了時に ✅</translation>
    </message>
    <message>
        <source>Token expired</source>
        <extracomment>Status of a chat account whose session the service refused</extracomment>
        <translation>トークンの有効期限切れ</translation>
    </message>
    <message>
        <source>Open the browser&apos;s developer console (Ctrl+Shift+J in Chrome, Ctrl+Shift+K in Firefox)</source>
        <extracomment>Sign-in instruction of the chat cards; the keys are the browsers&apos; own</extracomment>
        <translation>ブラウザの開発者コンソールを開きます（Chrome では Ctrl+Shift+J、Firefox では Ctrl+Shift+K）</translation>
    </message>
</context>
<context>
    <name>ChatCommandSection</name>
    <message>
        <source>always on</source>
        <extracomment>Label of a command group that cannot be switched off</extracomment>
        <translation>常にオン</translation>
    </message>
</context>
<context>
    <name>ChatGPTCardView</name>
    <message>
        <source>Open OpenAI Platform</source>
        <extracomment>Link to the web page where OpenAI API keys are made</extracomment>
        <translation>OpenAI Platform を開く</translation>
    </message>
    <message>
        <source>Install via: npm install -g @openai/codex</source>
        <extracomment>Install hint under the codex tool&apos;s path field</extracomment>
        <translation>インストール方法: npm install -g @openai/codex</translation>
    </message>
    <message>
        <source>Settings → %1</source>
        <extracomment>The bold part of the ChatGPT card&apos;s note: the settings card where delegation is switched on and the provider chosen. Placeholder is that card&apos;s title.</extracomment>
        <translation>設定 → %1</translation>
    </message>
    <message>
        <source>To delegate tasks to ChatGPT, turn on Task Delegation in %1. With Claude set up as well, choose ChatGPT there as the default provider, or from the ✦ button on a task.</source>
        <extracomment>Placeholder is the bold &quot;Settings → AI Delegation&quot;. ✦ is the task&apos;s AI button.</extracomment>
        <translation>ChatGPT にタスクを委任するには、%1 でタスクの委任を有効にしてください。Claude も設定済みの場合は、そこでデフォルトのプロバイダに ChatGPT を選ぶか、タスクの ✦ ボタンから選んでください。</translation>
    </message>
    <message>
        <source>OpenAI API Model</source>
        <extracomment>Caption of the field that names the model tasks are sent to through the OpenAI API</extracomment>
        <translation>OpenAI API のモデル</translation>
    </message>
    <message>
        <source>Tasks sent through the OpenAI API use this model; Codex CLI uses its own. Leave it empty for the default, %1.</source>
        <extracomment>Under the OpenAI API model field. Placeholder is the default model&apos;s name, e.g. gpt-6-luna</extracomment>
        <translation>OpenAI API 経由で送るタスクはこのモデルを使います。Codex CLI は独自の設定を使います。空欄にするとデフォルトの %1 になります。</translation>
    </message>
</context>
<context>
    <name>ChecklistItemRow</name>
    <message>
        <source>Step</source>
        <extracomment>Placeholder for a checklist sub-step the user left unnamed</extracomment>
        <translation>ステップ</translation>
    </message>
    <message>
        <source>Delete step</source>
        <extracomment>Tooltip of the button that deletes a checklist step</extracomment>
        <translation>ステップを削除</translation>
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
            <numerusform>%n 件中 %1 件のサブステップが完了</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ChecklistView</name>
    <message>
        <source>No steps yet</source>
        <extracomment>Shown in the compact checklist of a task that has no steps</extracomment>
        <translation>ステップはまだありません</translation>
    </message>
    <message>
        <source>Checklist</source>
        <extracomment>Header of the checklist views</extracomment>
        <translation>チェックリスト</translation>
    </message>
    <message>
        <source>Edit all</source>
        <extracomment>Button of the compact checklist that opens the full checklist editor</extracomment>
        <translation>すべて編集</translation>
    </message>
    <message>
        <source>Open the full editor to rename, reorder or delete steps</source>
        <extracomment>Tooltip of the compact checklist&apos;s &quot;Edit all&quot; button</extracomment>
        <translation>フルエディタを開いて、ステップの名前変更・並べ替え・削除を行います</translation>
    </message>
    <message>
        <source>Add step…</source>
        <extracomment>Placeholder of the field that adds a checklist step</extracomment>
        <translation>ステップを追加…</translation>
    </message>
</context>
<context>
    <name>CkContainer</name>
    <message>
        <source>No sync folder is chosen.</source>
        <extracomment>The reason shown when no sync folder or server is chosen.</extracomment>
        <translation>同期フォルダが選択されていません。</translation>
    </message>
</context>
<context>
    <name>CkError</name>
    <message>
        <source>The sync service reported error %1.</source>
        <extracomment>Shown after &quot;Sync error: &quot; when the sync service gave no text of its own. %1 is the error&apos;s number.</extracomment>
        <translation>同期サービスがエラー %1 を報告しました。</translation>
    </message>
</context>
<context>
    <name>CkFolderBackend</name>
    <message>
        <source>The sync folder cannot be reached.</source>
        <extracomment>A sync error: the folder chosen for sync is missing or cannot be reached (e.g. a network share is down).</extracomment>
        <translation>同期フォルダにアクセスできません。</translation>
    </message>
    <message>
        <source>The sync folder cannot be written to.</source>
        <extracomment>A sync error: the folder chosen for sync cannot be written to.</extracomment>
        <translation>同期フォルダに書き込めません。</translation>
    </message>
    <message>
        <source>A file in the sync folder cannot be read or written.</source>
        <extracomment>A sync error: reading or writing a file in the sync folder failed.</extracomment>
        <translation>同期フォルダ内のファイルを読み書きできません。</translation>
    </message>
    <message>
        <source>The sync folder&apos;s disk is full.</source>
        <extracomment>A sync error: the disk that holds the sync folder is full.</extracomment>
        <translation>同期フォルダのディスクがいっぱいです。</translation>
    </message>
    <message>
        <source>The app&apos;s data in the sync folder was removed.</source>
        <extracomment>A sync error: the app&apos;s folder inside the sync folder was removed (it is made again).</extracomment>
        <translation>同期フォルダ内のアプリのデータが削除されました。</translation>
    </message>
    <message>
        <source>Another computer is writing to the sync folder.</source>
        <extracomment>A sync error: another computer is writing to the sync folder (it is tried again later).</extracomment>
        <translation>別のコンピュータが同期フォルダに書き込んでいます。</translation>
    </message>
    <message>
        <source>An item&apos;s name cannot be used in the sync folder.</source>
        <extracomment>A sync error: an item&apos;s name cannot be used as a file name in the sync folder.</extracomment>
        <translation>項目の名前を同期フォルダで使用できません。</translation>
    </message>
    <message>
        <source>An attached file cannot be read.</source>
        <extracomment>A sync error: a file attached to a task cannot be read for upload.</extracomment>
        <translation>添付ファイルを読み込めません。</translation>
    </message>
    <message>
        <source>The item was changed on another computer.</source>
        <extracomment>A sync error: the item was changed on another computer first.</extracomment>
        <translation>この項目は別のコンピュータで変更されました。</translation>
    </message>
    <message>
        <source>The item was deleted on another computer.</source>
        <extracomment>A sync error: the item was deleted from the sync folder by another computer.</extracomment>
        <translation>この項目は別のコンピュータで削除されました。</translation>
    </message>
    <message>
        <source>The sync folder&apos;s account file cannot be read.</source>
        <extracomment>A sync error: the sync folder&apos;s account file is damaged or of an unknown kind.</extracomment>
        <translation>同期フォルダのアカウントファイルを読み込めません。</translation>
    </message>
</context>
<context>
    <name>CkWebDavBackend</name>
    <message>
        <source>The server refused the user name or password.</source>
        <extracomment>A sync error: the WebDAV server refused the user name or the app password.</extracomment>
        <translation>サーバーがユーザー名またはパスワードを拒否しました。</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not WebDAV. Check the server address.</source>
        <extracomment>A sync error: the server answered with something else than WebDAV (a web page, nothing at all).</extracomment>
        <translation>サーバーの応答が WebDAV ではありません。サーバーのアドレスを確認してください。</translation>
    </message>
    <message>
        <source>The server gives no ETags, which sync needs.</source>
        <extracomment>A sync error: the WebDAV server does not give the version tags (ETags) that sync relies on.</extracomment>
        <translation>サーバーが同期に必要な ETag を返しません。</translation>
    </message>
    <message>
        <source>The server&apos;s storage is full.</source>
        <extracomment>A sync error: the WebDAV server has no room left for the user&apos;s data.</extracomment>
        <translation>サーバーのストレージがいっぱいです。</translation>
    </message>
    <message>
        <source>The server is unavailable.</source>
        <extracomment>A sync error: the WebDAV server answered with an error of its own (it is tried again later).</extracomment>
        <translation>サーバーを利用できません。</translation>
    </message>
    <message>
        <source>The server is busy.</source>
        <extracomment>A sync error: the WebDAV server asked to slow down (it is tried again later).</extracomment>
        <translation>サーバーが混み合っています。</translation>
    </message>
    <message>
        <source>The server cannot be reached.</source>
        <extracomment>A sync error: the WebDAV server cannot be reached (no network, wrong host name, server down).</extracomment>
        <translation>サーバーに接続できません。</translation>
    </message>
    <message>
        <source>The connection to the server was lost.</source>
        <extracomment>A sync error: the connection to the WebDAV server broke off or timed out.</extracomment>
        <translation>サーバーとの接続が切れました。</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted.</source>
        <extracomment>A sync error: the WebDAV server&apos;s TLS certificate is not trusted.</extracomment>
        <translation>サーバーの証明書は信頼されていません。</translation>
    </message>
    <message>
        <source>The server does not let this account use that folder.</source>
        <extracomment>A sync error: the WebDAV server does not let this account read or write the chosen folder.</extracomment>
        <translation>サーバーはこのアカウントにそのフォルダの使用を許可していません。</translation>
    </message>
    <message>
        <source>The server sent the request elsewhere. Check the server address.</source>
        <extracomment>A sync error: the WebDAV server sent the request to another address.</extracomment>
        <translation>サーバーが要求を別の場所へ送りました。サーバーのアドレスを確認してください。</translation>
    </message>
    <message>
        <source>The server refused the request (HTTP %1).</source>
        <extracomment>A sync error: the WebDAV server refused a request. %1 is the HTTP status number.</extracomment>
        <translation>サーバーが要求を拒否しました（HTTP %1）。</translation>
    </message>
    <message>
        <source>The app&apos;s data on the server was removed.</source>
        <extracomment>A sync error: the app&apos;s folder on the WebDAV server was removed (it is made again).</extracomment>
        <translation>サーバー上のアプリのデータが削除されました。</translation>
    </message>
    <message>
        <source>The folder of the server address does not exist.</source>
        <extracomment>A sync error: the folder in the WebDAV server address does not exist and cannot be made.</extracomment>
        <translation>サーバーのアドレスのフォルダが存在しません。</translation>
    </message>
    <message>
        <source>The item was changed on another computer.</source>
        <extracomment>A sync error: the item was changed on another computer first.</extracomment>
        <translation>この項目は別のコンピュータで変更されました。</translation>
    </message>
    <message>
        <source>The item was deleted on another computer.</source>
        <extracomment>A sync error: the item was deleted on the server by another computer.</extracomment>
        <translation>この項目は別のコンピュータで削除されました。</translation>
    </message>
    <message>
        <source>The server&apos;s account file cannot be read.</source>
        <extracomment>A sync error: the account file on the WebDAV server is damaged or of an unknown kind.</extracomment>
        <translation>サーバー上のアカウントファイルを読み取れません。</translation>
    </message>
    <message>
        <source>An attached file cannot be read.</source>
        <extracomment>A sync error: a file attached to a task cannot be read for upload.</extracomment>
        <translation>添付ファイルを読み込めません。</translation>
    </message>
    <message>
        <source>An item&apos;s name cannot be used on the server.</source>
        <extracomment>A sync error: an item&apos;s name cannot be used as a file name on the server.</extracomment>
        <translation>項目の名前をサーバーで使用できません。</translation>
    </message>
    <message>
        <source>The server said: “%1”</source>
        <extracomment>After &quot;The server refused the user name or password.&quot;: %1 is the server&apos;s own reason.</extracomment>
        <translation>サーバーの応答:「%1」</translation>
    </message>
</context>
<context>
    <name>ClaudeCodeCardView</name>
    <message>
        <source>AI Connectors</source>
        <extracomment>Title of the settings card of the local task API and the AI assistants&apos; connectors</extracomment>
        <translation>AI コネクタ</translation>
    </message>
    <message>
        <source>Install via: npm install -g @anthropic-ai/claude-code</source>
        <extracomment>Install hint under the claude tool&apos;s path field</extracomment>
        <translation>インストール方法: npm install -g @anthropic-ai/claude-code</translation>
    </message>
    <message>
        <source>Open Anthropic Console</source>
        <extracomment>Link to the web page where Anthropic API keys are made</extracomment>
        <translation>Anthropic Console を開く</translation>
    </message>
    <message>
        <source>Enable Local API</source>
        <extracomment>Switch of the local task API</extracomment>
        <translation>ローカル API を有効にする</translation>
    </message>
    <message>
        <source>Lets AI assistants on this computer read and manage your tasks. Nothing leaves your machine.</source>
        <translation>このコンピュータ上の AI アシスタントがタスクを読み取り、管理できるようにします。データがこのコンピュータの外に出ることはありません。</translation>
    </message>
    <message>
        <source>Local API on port %1</source>
        <translation>ローカル API（ポート %1）</translation>
    </message>
    <message>
        <source>Port</source>
        <extracomment>Label of the local task API&apos;s port field</extracomment>
        <translation>ポート</translation>
    </message>
    <message>
        <source>Press ↵ to apply</source>
        <extracomment>Hint beside the port field: Return applies the typed port</extracomment>
        <translation>↵ を押して適用</translation>
    </message>
    <message>
        <source>Connect an assistant</source>
        <extracomment>Heading over the list of AI assistants Quorent can be registered with</extracomment>
        <translation>アシスタントを接続</translation>
    </message>
    <message>
        <source>Restart the assistant after connecting so it picks up the change.</source>
        <translation>接続後にアシスタントを再起動すると、変更が反映されます。</translation>
    </message>
    <message>
        <source>Set up by hand</source>
        <extracomment>Heading of the manual set-up of the connector</extracomment>
        <translation>手動で設定</translation>
    </message>
    <message>
        <source>For an assistant not listed above, point it at this MCP server:</source>
        <translation>上に表示されていないアシスタントには、この MCP サーバーを指定してください:</translation>
    </message>
    <message>
        <source>ChatGPT is not listed: it only accepts MCP servers reachable over the internet, and Quorent&apos;s runs entirely on this computer.</source>
        <translation>ChatGPT は表示されていません。ChatGPT はインターネット経由で到達できる MCP サーバーしか受け付けませんが、Quorent の MCP サーバーは完全にこのコンピュータ上で動作します。</translation>
    </message>
    <message>
        <source>Waiting for the keyring to hand over the API token…</source>
        <extracomment>Status of the local task API while its start waits for the desktop keyring to answer</extracomment>
        <translation>キーリングから API トークンが渡されるのを待っています…</translation>
    </message>
</context>
<context>
    <name>ClaudeDelegateManager</name>
    <message>
        <source>Claude Code CLI not found. Set the path in Settings → Claude Code, or switch to API mode.</source>
        <translation>Claude Code CLI が見つかりません。設定 → Claude Code でパスを設定するか、API モードに切り替えてください。</translation>
    </message>
    <message>
        <source>No Anthropic API key set. Go to Settings → Claude Code to add it.</source>
        <translation>Anthropic API キーが設定されていません。設定 → Claude Code で追加してください。</translation>
    </message>
    <message>
        <source>Codex CLI not found. Set the path in Settings → ChatGPT, or switch to API mode.</source>
        <translation>Codex CLI が見つかりません。設定 → ChatGPT でパスを設定するか、API モードに切り替えてください。</translation>
    </message>
    <message>
        <source>%1 exited with code %2.</source>
        <extracomment>An AI delegation error. 1: the tool&apos;s name (Claude or Codex). 2: the exit code.</extracomment>
        <translation>%1 がコード %2 で終了しました。</translation>
    </message>
    <message>
        <source>Could not launch %1: %2</source>
        <extracomment>An AI delegation error. 1: the tool&apos;s name (Claude or Codex). 2: the system&apos;s reason.</extracomment>
        <translation>%1 を起動できませんでした: %2</translation>
    </message>
    <message>
        <source>The %1 address in the settings is not usable.</source>
        <extracomment>An AI delegation error. Placeholder is the vendor name, a product name.</extracomment>
        <translation>設定にある %1 のアドレスは使用できません。</translation>
    </message>
    <message>
        <source>Rate limited — try again shortly.</source>
        <extracomment>AI delegation error: the vendor&apos;s API is throttling us</extracomment>
        <translation>リクエストが多すぎます — しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>Invalid %1 API key — check Settings → Claude Code.</source>
        <extracomment>AI delegation error. Placeholder is the vendor name, a product name; Claude Code is a settings card title.</extracomment>
        <translation>%1 API キーが無効です — 設定 → Claude Code を確認してください。</translation>
    </message>
    <message>
        <source>%1 API error (HTTP %2).</source>
        <extracomment>AI delegation error. 1: the vendor name, a product name. 2: the HTTP status code.</extracomment>
        <translation>%1 API エラー（HTTP %2）。</translation>
    </message>
    <message numerus="yes">
        <source>%1 sent nothing for %n second(s).</source>
        <extracomment>AI delegation error. 1: the vendor name, a product name; %n: seconds.</extracomment>
        <translation>
            <numerusform>%1 から %n 秒間何も送られてきませんでした。</numerusform>
        </translation>
    </message>
    <message>
        <source>Empty response from %1. Check your API key.</source>
        <extracomment>AI delegation error. Placeholder is the vendor name, a product name.</extracomment>
        <translation>%1 からの応答が空です。API キーを確認してください。</translation>
    </message>
    <message>
        <source>This OpenAI key cannot use the model “%1”. Choose another model in Settings → ChatGPT, then try again.</source>
        <extracomment>AI delegation error. Placeholder is the model&apos;s name (e.g. gpt-6-luna); ChatGPT is a settings card title, where the model is chosen.</extracomment>
        <translation>この OpenAI キーではモデル「%1」を使えません。設定 → ChatGPT で別のモデルを選んでから、もう一度お試しください。</translation>
    </message>
    <message>
        <source>%1 reached its length limit before it wrote an answer.</source>
        <extracomment>AI delegation error. Placeholder is the vendor name, a product name.</extracomment>
        <translation>%1 は回答を書く前に長さの上限に達しました。</translation>
    </message>
    <message>
        <source>No OpenAI API key set. Go to Settings → ChatGPT to add it.</source>
        <translation>OpenAI API キーが設定されていません。設定 → ChatGPT で追加してください。</translation>
    </message>
    <message>
        <source>Invalid %1 API key — check Settings → ChatGPT.</source>
        <translation>%1 API キーが無効です — 設定 → ChatGPT を確認してください。</translation>
    </message>
</context>
<context>
    <name>ClaudeDelegatePopover</name>
    <message>
        <source>Delegate Task</source>
        <extracomment>Title of the AI-delegate popover</extracomment>
        <translation>タスクを任せる</translation>
    </message>
    <message>
        <source>The AI will autonomously work on this task using all available context.</source>
        <translation>AI が利用できるすべてのコンテキストを使って、このタスクに自律的に取り組みます。</translation>
    </message>
    <message>
        <source>Notes attached</source>
        <extracomment>Badge in the AI-delegate popover: the task&apos;s notes will be sent along</extracomment>
        <translation>メモを添付</translation>
    </message>
    <message>
        <source>Transcript attached</source>
        <extracomment>Badge in the AI-delegate popover: the task&apos;s transcript will be sent along</extracomment>
        <translation>文字起こしを添付</translation>
    </message>
    <message>
        <source>Delegate to ChatGPT</source>
        <extracomment>Button of the AI-delegate popover</extracomment>
        <translation>ChatGPT に任せる</translation>
    </message>
    <message>
        <source>Delegate to Claude</source>
        <translation>Claude に任せる</translation>
    </message>
    <message>
        <source>Claude is working…</source>
        <translation>Claude が作業中…</translation>
    </message>
    <message>
        <source>ChatGPT is working…</source>
        <translation>ChatGPT が作業中…</translation>
    </message>
    <message>
        <source>Working…</source>
        <translation>作業中…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button: stop the running AI delegation</extracomment>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Analyzing task context and executing…</source>
        <translation>タスクのコンテキストを分析して実行中…</translation>
    </message>
    <message>
        <source>Needs Your Attention</source>
        <extracomment>Title of the AI-delegate popover when the answer asks the user for something</extracomment>
        <translation>確認が必要です</translation>
    </message>
    <message>
        <source>%1 completed what it could but flagged some items that need your input.</source>
        <extracomment>Placeholder is the assistant&apos;s name, &quot;Claude&quot;, &quot;ChatGPT&quot; or &quot;AI&quot;</extracomment>
        <translation>%1 はできる範囲で作業を終えましたが、あなたの入力が必要な項目がいくつかあります。</translation>
    </message>
    <message>
        <source>%1 Finished</source>
        <extracomment>Title of the AI-delegate popover after a run. Placeholder is the assistant&apos;s name</extracomment>
        <translation>%1 が完了しました</translation>
    </message>
    <message>
        <source>Re-run</source>
        <extracomment>Button: run the AI delegation of this task again</extracomment>
        <translation>再実行</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>Button: put the AI&apos;s answer on the clipboard</extracomment>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <extracomment>Button: clear the AI&apos;s result from the task row</extracomment>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Could Not Start</source>
        <extracomment>Title of the AI-delegate popover when the delegation failed</extracomment>
        <translation>開始できませんでした</translation>
    </message>
    <message>
        <source>Retry</source>
        <extracomment>Button: try the failed AI delegation again</extracomment>
        <translation>再試行</translation>
    </message>
    <message>
        <source>The answer is cut short: %1 reached its length limit.</source>
        <extracomment>Under an AI answer that the service&apos;s token limit ended. Placeholder is the assistant&apos;s name</extracomment>
        <translation>回答は途中で切れています：%1 が長さの上限に達しました。</translation>
    </message>
</context>
<context>
    <name>ClockSettingsCardView</name>
    <message>
        <source>Clock &amp; Schedule</source>
        <extracomment>Title of the clock and schedule card in the settings</extracomment>
        <translation>時計とスケジュール</translation>
    </message>
    <message>
        <source>24-Hour Clock</source>
        <extracomment>Clock setting</extracomment>
        <translation>24 時間表示</translation>
    </message>
    <message>
        <source>Show times like 14:30 instead of 2:30 PM</source>
        <extracomment>Help text of the 24-hour clock setting</extracomment>
        <translation>2:30 PM ではなく 14:30 のように時刻を表示</translation>
    </message>
    <message>
        <source>Day Starts At</source>
        <extracomment>Clock setting: when the logical day begins</extracomment>
        <translation>1 日の開始時刻</translation>
    </message>
    <message>
        <source>Tasks and progress reset at this time each day</source>
        <extracomment>Help text of the day start setting</extracomment>
        <translation>タスクと進捗は毎日この時刻にリセットされます</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>Button that puts the day start back to midnight</extracomment>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Focus Hours</source>
        <extracomment>Clock setting: a window of the day for scheduling</extracomment>
        <translation>集中時間</translation>
    </message>
    <message>
        <source>Limit task scheduling to a specific window</source>
        <extracomment>Help text of the focus hours setting</extracomment>
        <translation>タスクの予定を特定の時間帯に限定</translation>
    </message>
    <message>
        <source>Start</source>
        <extracomment>Start of the focus hours</extracomment>
        <translation>開始</translation>
    </message>
    <message>
        <source>End</source>
        <extracomment>End of the focus hours</extracomment>
        <translation>終了</translation>
    </message>
</context>
<context>
    <name>CloudSyncEngine</name>
    <message>
        <source>Sync error: %1</source>
        <extracomment>Sync status: a sync step failed; %1 is the reason.</extracomment>
        <translation>同期エラー: %1</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <extracomment>Sync status: a fetch or send is under way.</extracomment>
        <translation>同期中…</translation>
    </message>
    <message>
        <source>Up to date</source>
        <extracomment>Sync status: the last fetch or send finished.</extracomment>
        <translation>最新の状態です</translation>
    </message>
    <message>
        <source>Offline — will sync later</source>
        <extracomment>Sync status: the sync service cannot be reached; changes wait.</extracomment>
        <translation>オフライン — 後で同期します</translation>
    </message>
    <message>
        <source>Sync off</source>
        <extracomment>Sync status: cloud sync is switched off in the settings.</extracomment>
        <translation>同期はオフ</translation>
    </message>
    <message>
        <source>Not signed in to your sync folder or server</source>
        <extracomment>Sync status: no sync account (no sync folder or server chosen).</extracomment>
        <translation>同期フォルダまたはサーバにサインインしていません</translation>
    </message>
    <message>
        <source>Sync storage is full</source>
        <extracomment>The reason shown after &quot;Sync error: &quot; when the sync storage is full.</extracomment>
        <translation>同期先の容量がいっぱいです</translation>
    </message>
    <message>
        <source>The server refused the sign-in</source>
        <extracomment>Sync status: the sync server refused the user name or password.</extracomment>
        <translation>サーバーがサインインを拒否しました</translation>
    </message>
</context>
<context>
    <name>CodeReviewBadge</name>
    <message>
        <source>Draft</source>
        <extracomment>Pull/merge-request status: still a draft</extracomment>
        <translation>下書き</translation>
    </message>
    <message>
        <source>Approved</source>
        <extracomment>Pull/merge-request status: approved</extracomment>
        <translation>承認済み</translation>
    </message>
    <message>
        <source>Needs Review</source>
        <extracomment>Pull/merge-request status: waiting for YOUR review</extracomment>
        <translation>レビュー待ち</translation>
    </message>
    <message>
        <source>Changes</source>
        <extracomment>Pull-request status: a reviewer requested changes</extracomment>
        <translation>修正依頼</translation>
    </message>
    <message>
        <source>Awaiting</source>
        <extracomment>Pull-request status: your own PR is waiting for someone to review it</extracomment>
        <translation>待機中</translation>
    </message>
    <message>
        <source>Reviewed</source>
        <extracomment>Pull-request status: you have already reviewed it</extracomment>
        <translation>レビュー済み</translation>
    </message>
    <message>
        <source>You Approved</source>
        <extracomment>Merge-request status: you approved it</extracomment>
        <translation>承認しました</translation>
    </message>
    <message numerus="yes">
        <source>%n left</source>
        <extracomment>Merge-request status: how many more approvals are still required. %n is the count.</extracomment>
        <translation>
            <numerusform>残り %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Approved ✓</source>
        <extracomment>Merge-request status: approved, with a tick. Keep the ✓.</extracomment>
        <translation>承認済み ✓</translation>
    </message>
</context>
<context>
    <name>CodeReviewCardView</name>
    <message>
        <source>Code Review</source>
        <extracomment>Title of the settings card for GitHub and GitLab</extracomment>
        <translation>コードレビュー</translation>
    </message>
    <message>
        <source>Connect GitHub</source>
        <extracomment>Title of the GitHub tab&apos;s connect box; GitHub is a product name
----------
Button that checks the GitHub token and connects</extracomment>
        <translation>GitHub に接続</translation>
    </message>
    <message>
        <source>Connect GitLab</source>
        <translation>GitLab に接続</translation>
    </message>
    <message>
        <source>Create a Personal Access Token at %1/settings/tokens with repo scope.</source>
        <extracomment>Where to make a GitHub token. %1 is GitHub&apos;s web host.</extracomment>
        <translation>%1/settings/tokens で repo スコープ付きの Personal Access Token を作成します。</translation>
    </message>
    <message>
        <source>Create a Personal Access Token with read_api scope at GitLab → User Settings → Access Tokens.</source>
        <translation>GitLab → User Settings → Access Tokens で read_api スコープ付きの Personal Access Token を作成します。</translation>
    </message>
    <message>
        <source>Domain</source>
        <extracomment>Caption of the GitLab site field</extracomment>
        <translation>ドメイン</translation>
    </message>
    <message>
        <source>%1 (or your self-hosted domain)</source>
        <extracomment>Placeholder of the GitLab site field. %1 is the public GitLab host.</extracomment>
        <translation>%1（またはセルフホストのドメイン）</translation>
    </message>
    <message>
        <source>Personal Access Token</source>
        <extracomment>Caption of the code review token field; the services&apos; own term</extracomment>
        <translation>Personal Access Token</translation>
    </message>
    <message>
        <source>Verifying…</source>
        <extracomment>Connect button while the token is being checked</extracomment>
        <translation>確認中…</translation>
    </message>
    <message>
        <source>Create a token with repo or public_repo scope</source>
        <extracomment>How-to step of the GitHub tab</extracomment>
        <translation>repo または public_repo スコープ付きのトークンを作成</translation>
    </message>
    <message>
        <source>See all your open PRs and review requests</source>
        <extracomment>How-to step of the GitHub tab</extracomment>
        <translation>自分のオープンな PR とレビュー依頼をすべて表示</translation>
    </message>
    <message>
        <source>Click any PR to open it in the browser</source>
        <extracomment>How-to step of the GitHub tab</extracomment>
        <translation>PR をクリックするとブラウザで開きます</translation>
    </message>
    <message>
        <source>Click + to add a PR as a Quorent task</source>
        <extracomment>How-to step of the GitHub tab; + is the add button of a row</extracomment>
        <translation>+ をクリックして PR を Quorent のタスクとして追加</translation>
    </message>
    <message>
        <source>Supports %1 and self-hosted instances</source>
        <extracomment>How-to step of the GitLab tab. %1 is the public GitLab host.</extracomment>
        <translation>%1 とセルフホストのインスタンスに対応</translation>
    </message>
    <message>
        <source>Create a token with read_api scope</source>
        <extracomment>How-to step of the GitLab tab</extracomment>
        <translation>read_api スコープ付きのトークンを作成</translation>
    </message>
    <message>
        <source>See your authored MRs and ones needing your review</source>
        <extracomment>How-to step of the GitLab tab</extracomment>
        <translation>自分が作成した MR とレビューが必要な MR を表示</translation>
    </message>
    <message>
        <source>Click any MR to open it, or + to add as a task</source>
        <extracomment>How-to step of the GitLab tab; + is the add button of a row</extracomment>
        <translation>MR をクリックすると開き、+ でタスクとして追加できます</translation>
    </message>
    <message>
        <source>Refresh</source>
        <extracomment>Tooltip of the code review card&apos;s refresh button</extracomment>
        <translation>更新</translation>
    </message>
    <message>
        <source>No open PRs assigned to you or awaiting your review.</source>
        <extracomment>The GitHub tab when there is nothing to show</extracomment>
        <translation>自分に割り当てられた、またはレビュー待ちのオープンな PR はありません。</translation>
    </message>
    <message>
        <source>No open MRs assigned to you or awaiting your review.</source>
        <translation>自分に割り当てられた、またはレビュー待ちのオープンな MR はありません。</translation>
    </message>
    <message>
        <source>Your Pull Requests</source>
        <extracomment>Heading of the user&apos;s own pull or merge requests</extracomment>
        <translation>自分のプルリクエスト</translation>
    </message>
    <message>
        <source>Your Merge Requests</source>
        <translation>自分のマージリクエスト</translation>
    </message>
    <message>
        <source>Review Requested</source>
        <extracomment>Heading of the requests awaiting the user&apos;s review</extracomment>
        <translation>レビュー依頼</translation>
    </message>
    <message>
        <source>Open in browser</source>
        <extracomment>Tooltip of a code review row&apos;s open button</extracomment>
        <translation>ブラウザで開く</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of a code review row</extracomment>
        <translation>タスクボードに追加</translation>
    </message>
</context>
<context>
    <name>ColorSwatch</name>
    <message>
        <source>Colour %1</source>
        <extracomment>Accessible name of a colour choice in the list editor. %1: its position, 1 to 5</extracomment>
        <translation>カラー %1</translation>
    </message>
</context>
<context>
    <name>CompactStepButton</name>
    <message>
        <source>Untitled step</source>
        <extracomment>Placeholder for a checklist sub-step the user left unnamed</extracomment>
        <translation>無題のステップ</translation>
    </message>
</context>
<context>
    <name>ConnectorConfig</name>
    <message>
        <source>%1 could not be changed without touching more than the Quorent entry, so it was left as it is.</source>
        <translation>Quorent の項目以外にも手を加えずには %1 を変更できないため、変更しませんでした。</translation>
    </message>
    <message>
        <source>%1 does not hold a JSON object, so it was left as it is.</source>
        <translation>%1 には JSON オブジェクトが含まれていないため、変更しませんでした。</translation>
    </message>
    <message>
        <source>%1 is not UTF-8 text, so it was left as it is.</source>
        <translation>%1 は UTF-8 のテキストではないため、変更しませんでした。</translation>
    </message>
    <message>
        <source>%1 is not valid TOML (line %2: %3), so it was left as it is.</source>
        <translation>%1 は正しい TOML ではないため（%2 行目: %3）、変更しませんでした。</translation>
    </message>
    <message>
        <source>%1 holds an &quot;mcpServers&quot; entry that is not an object, so it was left as it is.</source>
        <translation>%1 の「mcpServers」項目がオブジェクトではないため、変更しませんでした。</translation>
    </message>
    <message>
        <source>%1 holds an &quot;mcp_servers&quot; entry that is not a table, so it was left as it is.</source>
        <translation>%1 の「mcp_servers」項目がテーブルではないため、変更しませんでした。</translation>
    </message>
</context>
<context>
    <name>ConnectorRow</name>
    <message>
        <source>Not installed</source>
        <extracomment>AI connector state: the assistant was not found on this computer</extracomment>
        <translation>未インストール</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Button: remove Quorent from an AI assistant</extracomment>
        <translation>接続解除</translation>
    </message>
    <message>
        <source>Connect</source>
        <extracomment>Button: register Quorent with an AI assistant</extracomment>
        <translation>接続</translation>
    </message>
    <message>
        <source>Disconnecting…</source>
        <extracomment>Button, greyed while Quorent is being removed from an AI assistant</extracomment>
        <translation>接続解除中…</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>Button, greyed while Quorent is being registered with an AI assistant</extracomment>
        <translation>接続中…</translation>
    </message>
</context>
<context>
    <name>CountdownCard</name>
    <message>
        <source>left</source>
        <extracomment>Countdown suffix in the drawer header: the time shown is what is left of the running block.</extracomment>
        <translation>残り</translation>
    </message>
</context>
<context>
    <name>DayListRow</name>
    <message>
        <source>NOW</source>
        <extracomment>Mark on the day list row of the block that is running now</extracomment>
        <translation>今</translation>
    </message>
    <message>
        <source>Notes</source>
        <extracomment>Tooltip of the notes button on a day list row</extracomment>
        <translation>メモ</translation>
    </message>
    <message>
        <source>Mark as not done</source>
        <extracomment>Tooltip of the done toggle of a finished task in the day list</extracomment>
        <translation>未完了に戻す</translation>
    </message>
    <message>
        <source>Mark as done</source>
        <extracomment>Tooltip of the done toggle of an open task in the day list</extracomment>
        <translation>完了にする</translation>
    </message>
</context>
<context>
    <name>DayListView</name>
    <message>
        <source>Nothing scheduled</source>
        <extracomment>Day list with no tasks on the selected day</extracomment>
        <translation>予定はありません</translation>
    </message>
    <message>
        <source>Unscheduled</source>
        <extracomment>Section header of the day list for tasks without a start time</extracomment>
        <translation>未スケジュール</translation>
    </message>
    <message numerus="yes">
        <source>%n blocks</source>
        <extracomment>Day summary: how many blocks are scheduled. Placeholder is the count.</extracomment>
        <translation>
            <numerusform>%n ブロック</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n done</source>
        <extracomment>Day summary: how many of the day&apos;s blocks are finished. Placeholder is the count.</extracomment>
        <translation>
            <numerusform>%n 件完了</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DayResetMarker</name>
    <message>
        <source>Day resets · %1</source>
        <extracomment>Marker where the logical day starts; the placeholder is a time of day.</extracomment>
        <translation>日付の切り替え · %1</translation>
    </message>
</context>
<context>
    <name>DayTimelineSection</name>
    <message>
        <source>No tasks during focus hours</source>
        <extracomment>Shown in the focus-hours block of the day list when nothing is planned then</extracomment>
        <translation>集中時間中のタスクはありません</translation>
    </message>
</context>
<context>
    <name>DiscordCardView</name>
    <message>
        <source>Session expired — paste a new token to reconnect.</source>
        <extracomment>Shown while Discord refuses the stored token</extracomment>
        <translation>セッションの有効期限が切れました — 新しいトークンを貼り付けて再接続してください。</translation>
    </message>
    <message>
        <source>Get your Discord token</source>
        <extracomment>Sign-in step of the Discord card</extracomment>
        <translation>Discord のトークンを取得</translation>
    </message>
    <message>
        <source>Open Discord in Chrome or Firefox (discord.com/app)</source>
        <extracomment>Discord sign-in instruction; the address is Discord&apos;s web app</extracomment>
        <translation>Chrome または Firefox で Discord を開きます（discord.com/app）</translation>
    </message>
    <message>
        <source>Run this, then copy the token it prints:</source>
        <extracomment>Discord sign-in instruction</extracomment>
        <translation>これを実行して、表示されたトークンをコピーします:</translation>
    </message>
    <message>
        <source>No console access? Open the Network tab, reload, click any request to discord.com/api and copy its Authorization header instead.</source>
        <extracomment>Discord sign-in hint; Network and Authorization are the browsers&apos; own words</extracomment>
        <translation>コンソールを使えない場合は、Network タブを開いて再読み込みし、discord.com/api へのリクエストをどれかクリックして、その Authorization ヘッダーをコピーしてください。</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>The Discord paste button while the token is being checked</extracomment>
        <translation>接続中…</translation>
    </message>
    <message>
        <source>Paste Token</source>
        <extracomment>Button that takes the Discord token from the clipboard and signs in</extracomment>
        <translation>トークンを貼り付け</translation>
    </message>
    <message>
        <source>Nothing pasted yet</source>
        <extracomment>Status of a token field before anything was pasted</extracomment>
        <translation>まだ何も貼り付けられていません</translation>
    </message>
    <message>
        <source>Server</source>
        <extracomment>Heading of the Discord server picker</extracomment>
        <translation>サーバー</translation>
    </message>
    <message>
        <source>Refresh server list</source>
        <extracomment>Tooltip of the Discord server picker&apos;s reload button</extracomment>
        <translation>サーバー一覧を更新</translation>
    </message>
    <message>
        <source>No servers found.</source>
        <extracomment>The Discord server picker when the list is empty</extracomment>
        <translation>サーバーが見つかりません。</translation>
    </message>
    <message>
        <source>No text channels found.</source>
        <extracomment>The Discord channel picker when the server has no text channel</extracomment>
        <translation>テキストチャンネルが見つかりません。</translation>
    </message>
    <message>
        <source>Monitoring all channels in this server.</source>
        <extracomment>Summary of the Discord channel picker when every channel is watched</extracomment>
        <translation>このサーバーのすべてのチャンネルを監視しています。</translation>
    </message>
    <message>
        <source>Add a note (reply to task message)</source>
        <extracomment>Command group of the Discord card</extracomment>
        <translation>メモを追加（タスクのメッセージに返信）</translation>
    </message>
    <message>
        <source>Prefix required: &quot;create task&quot;, &quot;add task&quot;, or &quot;new task&quot;. Duration defaults to the value set below.</source>
        <extracomment>Help of the create commands; the quoted words are the commands and stay in English</extracomment>
        <translation>先頭に「create task」「add task」「new task」のいずれかが必要です。長さは下で設定した値が既定になります。</translation>
    </message>
    <message>
        <source>&quot;current&quot; shows the active task + notes. &quot;next&quot; shows the upcoming task.</source>
        <extracomment>Help of the Discord questions; the quoted words are the commands and stay in English</extracomment>
        <translation>「current」で実行中のタスクとメモを表示します。「next」で次のタスクを表示します。</translation>
    </message>
    <message>
        <source>Reply to any Quorent-created task message with &quot;note:&quot; to attach a note. You&apos;ll get 👍📝 to confirm.</source>
        <extracomment>Help of Discord&apos;s note replies; &quot;note:&quot; stays in English</extracomment>
        <translation>Quorent が作成したタスクのメッセージに「note:」で返信すると、メモを追加できます。確認として 👍📝 が付きます。</translation>
    </message>
</context>
<context>
    <name>DiscordManager</name>
    <message>
        <source>Could not reach Discord. Check the connection and try again.</source>
        <extracomment>Discord card: a request got no answer. &quot;Discord&quot; is a product name.</extracomment>
        <translation>Discord に接続できませんでした。接続を確認して、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Discord no longer accepts the sign-in. Sign in again.</source>
        <extracomment>Discord card: the stored sign-in was refused while reading messages</extracomment>
        <translation>Discord でこのサインインが使えなくなりました。もう一度サインインしてください。</translation>
    </message>
    <message>
        <source>Discord did not accept the sign-in. Sign in again if this persists.</source>
        <extracomment>Discord card: the stored sign-in was refused while loading a list</extracomment>
        <translation>Discord がサインインを受け付けませんでした。この状態が続く場合は、もう一度サインインしてください。</translation>
    </message>
    <message>
        <source>Discord refused access to a server or channel. Check your permissions there.</source>
        <extracomment>Discord card: the account may not read or write there</extracomment>
        <translation>Discord がサーバーまたはチャンネルへのアクセスを拒否しました。そこでの権限を確認してください。</translation>
    </message>
    <message>
        <source>Discord could not find a server, channel or message. It may have been deleted.</source>
        <extracomment>Discord card: a server, channel or message is gone</extracomment>
        <translation>Discord でサーバー、チャンネル、またはメッセージが見つかりませんでした。削除された可能性があります。</translation>
    </message>
    <message numerus="yes">
        <source>Discord asks to wait. Trying again in %n second(s).</source>
        <translation>
            <numerusform>Discord から待つよう求められました。%n 秒後に再試行します。</numerusform>
        </translation>
    </message>
    <message>
        <source>Discord asks to wait. Trying again shortly.</source>
        <extracomment>Discord card: too many requests, without a wait given</extracomment>
        <translation>Discord から待つよう求められました。まもなく再試行します。</translation>
    </message>
    <message>
        <source>Discord sent an answer that could not be read.</source>
        <extracomment>Discord card: an answer that could not be read</extracomment>
        <translation>Discord から読み取れない応答が返されました。</translation>
    </message>
    <message>
        <source>Discord answered with an error (status %1). Trying again later.</source>
        <extracomment>Discord card: a request failed. %1 is the HTTP status code.</extracomment>
        <translation>Discord がエラーを返しました（ステータス %1）。しばらくしてから再試行します。</translation>
    </message>
    <message>
        <source>Invalid token — check that you copied the Authorization header correctly</source>
        <extracomment>Discord sign-in: the pasted token was refused</extracomment>
        <translation>トークンが無効です — Authorization ヘッダーを正しくコピーしたか確認してください</translation>
    </message>
    <message>
        <source>Could not reach Discord</source>
        <extracomment>Discord sign-in: no usable answer. &quot;Discord&quot; is a product name.</extracomment>
        <translation>Discord に接続できませんでした</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>Discord sign-in: the desktop keyring did not take the token. %1 is the keyring&apos;s reason.</extracomment>
        <translation>トークンをキーリングに保存できませんでした: %1</translation>
    </message>
</context>
<context>
    <name>DrawerEditMode</name>
    <message>
        <source>+15m</source>
        <extracomment>Bulk action: push the selected blocks 15 minutes later</extracomment>
        <translation>+15分</translation>
    </message>
    <message>
        <source>+30m</source>
        <extracomment>Bulk action: push the selected blocks 30 minutes later</extracomment>
        <translation>+30分</translation>
    </message>
    <message>
        <source>+1h</source>
        <extracomment>Bulk action: push the selected blocks 1 hour later</extracomment>
        <translation>+1時間</translation>
    </message>
    <message>
        <source>+2h</source>
        <extracomment>Bulk action: push the selected blocks 2 hours later</extracomment>
        <translation>+2時間</translation>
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
        <translation>期限切れ — 期限は %1</translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Tooltip of a due-date badge; %1 is the due date, such as &quot;Mon, Mar 3&quot;</extracomment>
        <translation>期限 %1</translation>
    </message>
    <message>
        <source>Today</source>
        <extracomment>Due-date badge: the block is due today</extracomment>
        <translation>今日</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <extracomment>Due-date badge: the block is due tomorrow</extracomment>
        <translation>明日</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <extracomment>Due-date badge: the block was due yesterday</extracomment>
        <translation>昨日</translation>
    </message>
</context>
<context>
    <name>DueDateSection</name>
    <message>
        <source>Due date</source>
        <extracomment>Switch in the task editor that gives the task a deadline</extracomment>
        <translation>期限</translation>
    </message>
    <message>
        <source>Overdue — was due %1</source>
        <extracomment>Due line of the task editor once the deadline has passed; %1 is a date such as Mon, Mar 3</extracomment>
        <translation>期限切れ — 期限は %1</translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Due line of the task editor; %1 is a date such as Mon, Mar 3</extracomment>
        <translation>期限 %1</translation>
    </message>
</context>
<context>
    <name>Duration</name>
    <message>
        <source>%1m</source>
        <extracomment>Abbreviated duration, minutes only.</extracomment>
        <translation>%1分</translation>
    </message>
    <message>
        <source>%1h</source>
        <extracomment>Abbreviated duration, whole hours only.</extracomment>
        <translation>%1時間</translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <extracomment>Abbreviated duration, hours and minutes. 1: hours, 2: minutes.</extracomment>
        <translation>%1時間%2分</translation>
    </message>
</context>
<context>
    <name>EntryRow</name>
    <message>
        <source>(No title)</source>
        <extracomment>Title of a calendar event that has none.</extracomment>
        <translation>（タイトルなし）</translation>
    </message>
    <message>
        <source>No date</source>
        <extracomment>Subtitle of a Notion to-do without a due date.</extracomment>
        <translation>日付なし</translation>
    </message>
</context>
<context>
    <name>EventGridBlock</name>
    <message>
        <source>(No title)</source>
        <extracomment>Placeholder shown on a calendar event that has no title</extracomment>
        <translation>（タイトルなし）</translation>
    </message>
</context>
<context>
    <name>EventRowText</name>
    <message>
        <source>Calendar Event</source>
        <extracomment>Name of a hidden calendar event that has no title</extracomment>
        <translation>カレンダーの予定</translation>
    </message>
    <message>
        <source>Calendar</source>
        <extracomment>Source of a hidden calendar event whose calendar has no name</extracomment>
        <translation>カレンダー</translation>
    </message>
</context>
<context>
    <name>FloatingTimerView</name>
    <message>
        <source>Drag to move · double-click to open Quorent</source>
        <extracomment>Tooltip of the floating timer card</extracomment>
        <translation>ドラッグで移動 · ダブルクリックで Quorent を開く</translation>
    </message>
    <message>
        <source>Open Quorent</source>
        <extracomment>Tooltip of the floating timer&apos;s button that opens the app</extracomment>
        <translation>Quorent を開く</translation>
    </message>
    <message>
        <source>Hide Timer</source>
        <extracomment>Tooltip of the floating timer&apos;s button that hides it for the rest of the block</extracomment>
        <translation>タイマーを隠す</translation>
    </message>
</context>
<context>
    <name>FloatingTimerWindow</name>
    <message>
        <source>Quorent timer</source>
        <extracomment>Window title of the floating timer (read by assistive tools and window lists)</extracomment>
        <translation>Quorent タイマー</translation>
    </message>
</context>
<context>
    <name>FocusBoundaryBar</name>
    <message>
        <source>Focus · %1</source>
        <extracomment>Marker where the focus hours begin; the placeholder is a time of day.</extracomment>
        <translation>集中 · %1</translation>
    </message>
    <message>
        <source>Focus ends · %1</source>
        <extracomment>Marker where the focus hours end; the placeholder is a time of day.</extracomment>
        <translation>集中終了 · %1</translation>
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
        <translation>%1 を開く</translation>
    </message>
    <message>
        <source>Tasks</source>
        <extracomment>Bottom bar segment that shows the day&apos;s tasks</extracomment>
        <translation>タスク</translation>
    </message>
    <message>
        <source>Schedule</source>
        <extracomment>Bottom bar segment that shows the schedule</extracomment>
        <translation>スケジュール</translation>
    </message>
    <message>
        <source>More views</source>
        <extracomment>Bottom bar menu with the other views</extracomment>
        <translation>その他の表示</translation>
    </message>
    <message>
        <source>Analytics</source>
        <extracomment>&quot;More views&quot; menu item that opens the analytics</extracomment>
        <translation>分析</translation>
    </message>
    <message>
        <source>History</source>
        <extracomment>&quot;More views&quot; menu item that opens the logbook of completed work</extracomment>
        <translation>履歴</translation>
    </message>
    <message>
        <source>Todos</source>
        <extracomment>&quot;More views&quot; menu item that opens the to-do lists</extracomment>
        <translation>ToDo</translation>
    </message>
    <message>
        <source>List View</source>
        <extracomment>Bottom bar button hint: shows the day as a list again</extracomment>
        <translation>リスト表示</translation>
    </message>
    <message>
        <source>Grid View</source>
        <translation>グリッド表示</translation>
    </message>
    <message>
        <source>Done</source>
        <extracomment>Bottom bar button hint: leaves edit mode</extracomment>
        <translation>完了</translation>
    </message>
    <message>
        <source>Select Tasks</source>
        <translation>タスクを選択</translation>
    </message>
    <message>
        <source>Detach Window</source>
        <translation>ウインドウを切り離す</translation>
    </message>
    <message>
        <source>New Task</source>
        <extracomment>Bottom bar button hint: opens the editor for a new task</extracomment>
        <translation>新規タスク</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>Bottom bar button hint: opens the settings</extracomment>
        <translation>設定</translation>
    </message>
    <message>
        <source>Dock to Tray</source>
        <extracomment>Bottom bar button hint: puts the detached window back as the drawer at the screen edge, opened from the tray</extracomment>
        <translation>トレイにドッキング</translation>
    </message>
</context>
<context>
    <name>FullscreenAlertWindow</name>
    <message>
        <source>Block ended</source>
        <extracomment>Window title of the full-screen alert shown when a block ends (read by assistive tools and window lists)</extracomment>
        <translation>ブロック終了</translation>
    </message>
</context>
<context>
    <name>GitHubManager</name>
    <message>
        <source>Invalid token — check your Personal Access Token</source>
        <extracomment>GitHub connection error: the token was rejected. &quot;Personal Access Token&quot; is GitHub&apos;s own term for it.</extracomment>
        <translation>トークンが無効です — Personal Access Token を確認してください</translation>
    </message>
    <message>
        <source>Could not reach GitHub</source>
        <extracomment>GitHub connection error: no answer came. GitHub is a product name.</extracomment>
        <translation>GitHub に接続できませんでした</translation>
    </message>
    <message>
        <source>Could not connect to GitHub (status %1)</source>
        <extracomment>GitHub connection error. %1 is the HTTP status code. GitHub is a product name.</extracomment>
        <translation>GitHub に接続できませんでした（ステータス %1）</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>GitHub connection error: the desktop keyring did not take the token</extracomment>
        <translation>トークンをキーリングに保存できませんでした: %1</translation>
    </message>
    <message>
        <source>GitHub sent an answer that could not be read.</source>
        <extracomment>Code review card: GitHub&apos;s answer was no readable list. GitHub is a product name.</extracomment>
        <translation>GitHub から読み取れない応答が返されました。</translation>
    </message>
</context>
<context>
    <name>GitLabManager</name>
    <message>
        <source>GitLab site not found — check your domain</source>
        <extracomment>GitLab connection error: the site&apos;s domain cannot be reached as typed
----------
GitLab connection error: no GitLab answers at the domain given</extracomment>
        <translation>GitLab サイトが見つかりません — ドメインを確認してください</translation>
    </message>
    <message>
        <source>Invalid token — check your Personal Access Token</source>
        <extracomment>GitLab connection error: the token was rejected. &quot;Personal Access Token&quot; is GitLab&apos;s own term for it.</extracomment>
        <translation>トークンが無効です — Personal Access Token を確認してください</translation>
    </message>
    <message>
        <source>Access denied — token needs read_api scope</source>
        <extracomment>GitLab connection error. &quot;read_api&quot; is the name of a GitLab token scope; keep it as it is.</extracomment>
        <translation>アクセスが拒否されました — トークンに read_api スコープが必要です</translation>
    </message>
    <message>
        <source>Could not reach GitLab at %1</source>
        <extracomment>GitLab connection error. %1 is the domain as the user typed it.</extracomment>
        <translation>%1 の GitLab に接続できませんでした</translation>
    </message>
    <message>
        <source>Could not connect to GitLab at %1 (status %2)</source>
        <extracomment>GitLab connection error. %1 is the domain as the user typed it, %2 the HTTP status code.</extracomment>
        <translation>%1 の GitLab に接続できませんでした（ステータス %2）</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>GitLab connection error: the desktop keyring did not take the token</extracomment>
        <translation>トークンをキーリングに保存できませんでした: %1</translation>
    </message>
</context>
<context>
    <name>GlobalHotKeys</name>
    <message>
        <source>Global shortcuts are unavailable: there is no X11 display connection.</source>
        <extracomment>Reason shown when global keyboard shortcuts cannot be used in this session</extracomment>
        <translation>グローバルショートカットを使用できません: X11 ディスプレイに接続されていません。</translation>
    </message>
    <message>
        <source>The key is not on this keyboard.</source>
        <extracomment>Reason a global keyboard shortcut could not be set up</extracomment>
        <translation>このキーはこのキーボードにありません。</translation>
    </message>
    <message>
        <source>Another application already uses this combination.</source>
        <extracomment>Reason a global keyboard shortcut could not be set up</extracomment>
        <translation>この組み合わせはほかのアプリで使用されています。</translation>
    </message>
    <message>
        <source>The X server refused the combination (error %1).</source>
        <extracomment>Reason a global keyboard shortcut could not be set up. Placeholder is the X11 error code.</extracomment>
        <translation>X サーバがこの組み合わせを拒否しました（エラー %1）。</translation>
    </message>
    <message>
        <source>Global shortcuts are unavailable: this session does not use X11 (%1).</source>
        <extracomment>Reason shown when global keyboard shortcuts cannot be used. Placeholder is the windowing system&apos;s name, e.g. wayland.</extracomment>
        <translation>グローバルショートカットを使用できません: このセッションは X11 を使用していません（%1）。</translation>
    </message>
</context>
<context>
    <name>GoogleAuthCard</name>
    <message>
        <source>Are you sure you want to disconnect this Google account?
Your calendar data for this account will be removed from Quorent.</source>
        <extracomment>Confirmation before a Google account is removed from the calendar sync page</extracomment>
        <translation>この Google アカウントの接続を解除しますか?
このアカウントのカレンダーデータは Quorent から削除されます。</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Button of the confirmation that removes the Google account</extracomment>
        <translation>接続解除</translation>
    </message>
    <message>
        <source>No access token found in the keyring for account %1 (%2). Please reconnect this account.</source>
        <extracomment>Shown on the Google accounts sheet; %1 is the e-mail, %2 the account id</extracomment>
        <translation>キーリングにアカウント %1（%2）のアクセストークンが見つかりません。このアカウントを再接続してください。</translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>Returns from the Google accounts sheet to the calendar sync page</extracomment>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Google Accounts</source>
        <extracomment>Title of the Google accounts sheet</extracomment>
        <translation>Google アカウント</translation>
    </message>
    <message>
        <source>Add Google Account</source>
        <extracomment>Starts the browser sign-in that links another Google account</extracomment>
        <translation>Google アカウントを追加</translation>
    </message>
    <message>
        <source>Complete the Google sign-in in your browser...</source>
        <extracomment>Shown while the Google sign-in waits in the browser</extracomment>
        <translation>ブラウザで Google へのサインインを完了してください...</translation>
    </message>
    <message>
        <source>Google Account</source>
        <extracomment>Label of the picker of linked Google accounts</extracomment>
        <translation>Google アカウント</translation>
    </message>
    <message>
        <source>Disconnect Account</source>
        <extracomment>Removes the selected Google account (after a confirmation)</extracomment>
        <translation>アカウントの接続を解除</translation>
    </message>
    <message>
        <source>Choose Calendars</source>
        <extracomment>Heading of the Google calendar toggles</extracomment>
        <translation>カレンダーを選択</translation>
    </message>
    <message>
        <source>(no name)</source>
        <extracomment>A Google calendar without a name</extracomment>
        <translation>（名前なし）</translation>
    </message>
    <message>
        <source>Google Calendar Connected!</source>
        <extracomment>Status on the Google accounts sheet while an account is signed in</extracomment>
        <translation>Google Calendar に接続しました!</translation>
    </message>
    <message>
        <source>You can close this window.</source>
        <extracomment>Status on the Google accounts sheet while an account is signed in</extracomment>
        <translation>このウインドウを閉じてかまいません。</translation>
    </message>
    <message>
        <source>To view and sync your upcoming events, connect your Google account.</source>
        <extracomment>Status on the Google accounts sheet before a sign-in</extracomment>
        <translation>今後の予定を表示して同期するには、Google アカウントを接続してください。</translation>
    </message>
</context>
<context>
    <name>GoogleOAuthManager</name>
    <message>
        <source>The Google sign-in did not finish. Try again.</source>
        <translation>Google へのサインインが完了しませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Google sign-in is not set up: no client id is configured.</source>
        <translation>Google サインインが設定されていません: クライアント ID が構成されていません。</translation>
    </message>
    <message>
        <source>The address of the Google sign-in is not valid.</source>
        <translation>Google サインインのアドレスが無効です。</translation>
    </message>
    <message>
        <source>Quorent could not wait for the Google sign-in on port %1: %2</source>
        <translation>Quorent はポート %1 で Google サインインを待機できませんでした: %2</translation>
    </message>
    <message>
        <source>The web browser could not be opened for the Google sign-in.</source>
        <translation>Google サインイン用の Web ブラウザを開けませんでした。</translation>
    </message>
    <message>
        <source>Google refused the sign-in. Try again.</source>
        <translation>Google がサインインを拒否しました。もう一度お試しください。</translation>
    </message>
    <message>
        <source>Google did not say which account signed in. Try again.</source>
        <translation>サインインしたアカウントが Google から通知されませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>The Google sign-in could not be kept in the keyring: %1</source>
        <translation>Google のサインイン情報をキーリングに保存できませんでした: %1</translation>
    </message>
    <message>
        <source>Google needs you to sign in to %1 again to read its calendars.</source>
        <translation>カレンダーを読み込むには、Google で %1 にもう一度サインインする必要があります。</translation>
    </message>
</context>
<context>
    <name>GridBackdrop</name>
    <message>
        <source>Focus · %1</source>
        <extracomment>Marker where the focus hours begin; the placeholder is a time of day.</extracomment>
        <translation>集中 · %1</translation>
    </message>
    <message>
        <source>Focus ends · %1</source>
        <extracomment>Marker where the focus hours end; the placeholder is a time of day.</extracomment>
        <translation>集中終了 · %1</translation>
    </message>
    <message>
        <source>Day resets · %1</source>
        <extracomment>Marker where the logical day starts; the placeholder is a time of day.</extracomment>
        <translation>日付の切り替え · %1</translation>
    </message>
</context>
<context>
    <name>GridDraw</name>
    <message>
        <source>New task</source>
        <extracomment>Title of a block drawn on the time grid and confirmed without a name</extracomment>
        <translation>新しいタスク</translation>
    </message>
    <message>
        <source>%1 – %2 (%3)</source>
        <extracomment>Time range with its length, on a block being dragged out on the grid. 1: start time, 2: end time, 3: the length</extracomment>
        <translation>%1 – %2（%3）</translation>
    </message>
</context>
<context>
    <name>HeaderBarSection</name>
    <message>
        <source>Refresh Calendar</source>
        <extracomment>Drawer header button that fetches today&apos;s calendar events again</extracomment>
        <translation>カレンダーを更新</translation>
    </message>
    <message>
        <source>Quick Task</source>
        <extracomment>Drawer header button that opens the quick-task dial</extracomment>
        <translation>クイックタスク</translation>
    </message>
</context>
<context>
    <name>HiddenItemsCardView</name>
    <message>
        <source>Unhide</source>
        <extracomment>Button of a hidden item that shows it on the timeline again</extracomment>
        <translation>再表示</translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>Tooltip of the back button of a settings card</extracomment>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Hidden Items</source>
        <extracomment>Title of the settings card listing hidden calendar events and Notion to-dos</extracomment>
        <translation>非表示の項目</translation>
    </message>
    <message>
        <source>Unhide All</source>
        <extracomment>Button that shows every hidden item on the timeline again</extracomment>
        <translation>すべて再表示</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the close button of a settings card</extracomment>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Nothing hidden</source>
        <extracomment>Empty state of the Hidden Items card</extracomment>
        <translation>非表示の項目はありません</translation>
    </message>
    <message>
        <source>Hover over a calendar event or Notion item and click Hide to remove it from your timeline.</source>
        <extracomment>Explanation in the empty Hidden Items card</extracomment>
        <translation>カレンダーの予定やNotionの項目にポインタを重ねて「非表示」をクリックすると、タイムラインから外せます。</translation>
    </message>
</context>
<context>
    <name>HideButton</name>
    <message>
        <source>Hide</source>
        <extracomment>Label of the button that hides a calendar event or Notion to-do from the timeline</extracomment>
        <translation>隠す</translation>
    </message>
    <message>
        <source>Hide this item</source>
        <extracomment>Tooltip of the Hide button on a timeline row</extracomment>
        <translation>この項目を非表示</translation>
    </message>
</context>
<context>
    <name>HotKeyManager</name>
    <message>
        <source>This key cannot be used for a global shortcut.</source>
        <extracomment>Reason a global keyboard shortcut could not be set up</extracomment>
        <translation>このキーはグローバルショートカットに使用できません。</translation>
    </message>
</context>
<context>
    <name>InlineBlockEditor</name>
    <message>
        <source>Block title</source>
        <extracomment>Placeholder of the title field of a template block editor</extracomment>
        <translation>ブロックのタイトル</translation>
    </message>
</context>
<context>
    <name>InlineTaskEditPopover</name>
    <message>
        <source>Task name</source>
        <extracomment>Placeholder of the title field in a grid block&apos;s quick-edit popover</extracomment>
        <translation>タスク名</translation>
    </message>
    <message>
        <source>Notes</source>
        <extracomment>Placeholder of the notes field in a grid block&apos;s quick-edit popover</extracomment>
        <translation>メモ</translation>
    </message>
    <message>
        <source>Reschedule</source>
        <extracomment>Help text of the quick-edit popover&apos;s reschedule menu</extracomment>
        <translation>予定を変更</translation>
    </message>
    <message>
        <source>Move to tomorrow</source>
        <extracomment>Reschedule menu item of a grid block&apos;s quick-edit popover</extracomment>
        <translation>明日に移動</translation>
    </message>
    <message>
        <source>−15 min</source>
        <extracomment>Reschedule menu item: fifteen minutes earlier (the minus sign is U+2212)</extracomment>
        <translation>−15分</translation>
    </message>
    <message>
        <source>+15 min</source>
        <extracomment>Reschedule menu item: fifteen minutes later</extracomment>
        <translation>+15分</translation>
    </message>
    <message>
        <source>+30 min</source>
        <extracomment>Reschedule menu item: thirty minutes later</extracomment>
        <translation>+30分</translation>
    </message>
    <message>
        <source>+1 hour</source>
        <extracomment>Reschedule menu item: one hour later</extracomment>
        <translation>+1時間</translation>
    </message>
    <message>
        <source>Attachments</source>
        <extracomment>Help text of the quick-edit popover&apos;s attachments button</extracomment>
        <translation>添付ファイル</translation>
    </message>
    <message>
        <source>Repeat</source>
        <extracomment>Help text of the quick-edit popover&apos;s repeat menu</extracomment>
        <translation>繰り返し</translation>
    </message>
    <message>
        <source>Does not repeat</source>
        <extracomment>Repeat menu item that removes a block&apos;s repeat rule</extracomment>
        <translation>繰り返さない</translation>
    </message>
    <message>
        <source>Full editor</source>
        <extracomment>Help text of the quick-edit popover&apos;s button that opens the full task editor</extracomment>
        <translation>フルエディタ</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Help text of the quick-edit popover&apos;s delete button</extracomment>
        <translation>削除</translation>
    </message>
    <message>
        <source>· %1</source>
        <extracomment>Repeat rule after the time range in a grid block&apos;s quick-edit popover. 1: the rule, such as Every week</extracomment>
        <translation>· %1</translation>
    </message>
    <message>
        <source>Hide checklist</source>
        <extracomment>Help text of the quick-edit popover&apos;s checklist button while the checklist shows</extracomment>
        <translation>チェックリストを隠す</translation>
    </message>
    <message>
        <source>Checklist</source>
        <extracomment>Help text of the quick-edit popover&apos;s checklist button</extracomment>
        <translation>チェックリスト</translation>
    </message>
</context>
<context>
    <name>InlineTaskEditor</name>
    <message>
        <source>Task name</source>
        <extracomment>Placeholder of the title field of a block just drawn on the time grid</extracomment>
        <translation>タスク名</translation>
    </message>
</context>
<context>
    <name>IntegrationAnswer</name>
    <message>
        <source>Could not reach %1. Check the connection and try again.</source>
        <extracomment>Integration card: a list request got no answer. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 に接続できませんでした。接続を確認して、もう一度お試しください。</translation>
    </message>
    <message>
        <source>%1 no longer accepts the token. Sign out and connect again.</source>
        <extracomment>Integration card: the stored token no longer works. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 でこのトークンが使えなくなりました。サインアウトしてから、もう一度接続してください。</translation>
    </message>
    <message>
        <source>%1 asks to wait. Try again in a moment.</source>
        <extracomment>Integration card: too many requests, without a wait given. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 から待つよう求められました。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>%1 sent an answer that could not be read.</source>
        <extracomment>Integration card: an answer that was no list of items. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 から読み取れない応答が返されました。</translation>
    </message>
    <message>
        <source>Could not load from %1 (status %2).</source>
        <extracomment>Integration card: a list request failed. %1 is the service&apos;s product name, %2 the HTTP status code.</extracomment>
        <translation>%1 から読み込めませんでした（ステータス %2）。</translation>
    </message>
    <message>
        <source>%1 sent us to another address.</source>
        <extracomment>A service answered with a redirect to another host, which is not followed. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 から別のアドレスに転送されました。</translation>
    </message>
    <message>
        <source>%1 sent an answer too large to read.</source>
        <extracomment>A service&apos;s answer was larger than the app reads. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 から大きすぎて読み込めない応答が届きました。</translation>
    </message>
    <message>
        <source>%1 redirected too many times.</source>
        <extracomment>Integration card: the service sent the request from address to address without end. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 のリダイレクトが多すぎます。</translation>
    </message>
    <message>
        <source>The connection closed before the answer came. The request may have been received.</source>
        <extracomment>A request that changes something (a message posted, a task sent to an AI) went out, and its connection closed before the answer came.</extracomment>
        <translation>応答が届く前に接続が閉じられました。リクエストは受信された可能性があります。</translation>
    </message>
    <message>
        <source>The connection to %1 closed before the answer came. %1 may have received the request.</source>
        <extracomment>A request that changes something (a message posted, a task sent to an AI) went out, and its connection closed before the answer came. %1 is the service&apos;s product name.</extracomment>
        <translation>応答が届く前に %1 との接続が閉じられました。%1 はリクエストを受信した可能性があります。</translation>
    </message>
    <message>
        <source>The proxy refused the connection to %1 (407: it asks for a password).</source>
        <extracomment>The proxy set for this computer (https_proxy) refused to carry a request: it asks for a user name and password. %1 is the service&apos;s product name.</extracomment>
        <translation>プロキシが %1 への接続を拒否しました（407: パスワードが必要です）。</translation>
    </message>
    <message>
        <source>The proxy refused the connection to %1 (403: it blocks this address).</source>
        <extracomment>The proxy set for this computer (https_proxy) refused to carry a request: its rules block the service&apos;s address. %1 is the service&apos;s product name.</extracomment>
        <translation>プロキシが %1 への接続を拒否しました（403: このアドレスはブロックされています）。</translation>
    </message>
    <message>
        <source>The proxy refused the connection to %1 (status %2).</source>
        <extracomment>The proxy set for this computer (https_proxy) refused to carry a request. %1 is the service&apos;s product name, %2 the HTTP status code the proxy answered with.</extracomment>
        <translation>プロキシが %1 への接続を拒否しました（ステータス %2）。</translation>
    </message>
    <message>
        <source>The proxy refused the connection to %1.</source>
        <extracomment>The proxy set for this computer (a SOCKS proxy in all_proxy) refused to carry a request. %1 is the service&apos;s product name.</extracomment>
        <translation>プロキシが %1 への接続を拒否しました。</translation>
    </message>
    <message>
        <source>%1 did not answer in time. %1 may have received the request.</source>
        <extracomment>A request that changes something (a message posted, a task sent to an AI) went out whole, and its answer did not come, or stopped coming, in time. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 から時間内に応答がありませんでした。%1 はリクエストを受信した可能性があります。</translation>
    </message>
</context>
<context>
    <name>IntegrationCard</name>
    <message>
        <source>Connected</source>
        <extracomment>Badge of an integration&apos;s account row</extracomment>
        <translation>接続済み</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <extracomment>Button of an integration card that forgets the account</extracomment>
        <translation>サインアウト</translation>
    </message>
    <message>
        <source>How it works</source>
        <extracomment>Heading of the how-to box of an integration card</extracomment>
        <translation>使い方</translation>
    </message>
    <message>
        <source>Sign-in refused</source>
        <extracomment>Badge of an integration&apos;s account row: the service refused the stored token or login</extracomment>
        <translation>サインインが拒否されました</translation>
    </message>
    <message>
        <source>Request failed</source>
        <extracomment>Badge of an integration&apos;s account row: the last request to the service failed; why shows below</extracomment>
        <translation>リクエスト失敗</translation>
    </message>
</context>
<context>
    <name>IntegrationCardView</name>
    <message>
        <source>Connect</source>
        <extracomment>Button that checks what was entered in an integration card and connects</extracomment>
        <translation>接続</translation>
    </message>
    <message>
        <source>Verifying…</source>
        <extracomment>Connect button of an integration card while what was entered is being checked</extracomment>
        <translation>確認中…</translation>
    </message>
    <message>
        <source>Connected</source>
        <extracomment>Integration account row: shown when the account name is unknown but the link works</extracomment>
        <translation>接続済み</translation>
    </message>
</context>
<context>
    <name>IntegrationPasteField</name>
    <message>
        <source>Paste</source>
        <extracomment>Button that fills a token field from the clipboard</extracomment>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Nothing pasted yet</source>
        <extracomment>Status of a token field before anything was pasted</extracomment>
        <translation>まだ何も貼り付けられていません</translation>
    </message>
</context>
<context>
    <name>JiraCardView</name>
    <message>
        <source>Connect Jira Cloud</source>
        <extracomment>Title of the Jira card&apos;s connect box; Jira Cloud is a product name</extracomment>
        <translation>Jira Cloud に接続</translation>
    </message>
    <message>
        <source>Generate an API token at %1 → Security → API tokens.</source>
        <extracomment>Where to make an API token. %1 is Atlassian&apos;s account site; the arrows lead through its menus.</extracomment>
        <translation>%1 → Security → API tokens で API トークンを生成します。</translation>
    </message>
    <message>
        <source>Domain</source>
        <extracomment>Caption of the Jira site field</extracomment>
        <translation>ドメイン</translation>
    </message>
    <message>
        <source>Email</source>
        <extracomment>Caption of the Jira e-mail address field</extracomment>
        <translation>メールアドレス</translation>
    </message>
    <message>
        <source>API Token</source>
        <extracomment>Caption of the Jira API token field</extracomment>
        <translation>API トークン</translation>
    </message>
    <message>
        <source>Connect your Jira account with an API token</source>
        <extracomment>How-to step of the Jira card</extracomment>
        <translation>API トークンで Jira アカウントに接続</translation>
    </message>
    <message>
        <source>Browse your open tickets assigned to you</source>
        <extracomment>How-to step of the Jira card</extracomment>
        <translation>自分に割り当てられたオープンなチケットを表示</translation>
    </message>
    <message>
        <source>Click + to instantly add any ticket as a Quorent task</source>
        <extracomment>How-to step of the Jira card; + is the add button of an issue row</extracomment>
        <translation>+ をクリックすると、チケットをすぐに Quorent のタスクとして追加できます</translation>
    </message>
    <message>
        <source>Filter by project to focus on what matters today</source>
        <extracomment>How-to step of the Jira card</extracomment>
        <translation>プロジェクトで絞り込んで、今日大切なことに集中</translation>
    </message>
    <message>
        <source>My Open Tickets</source>
        <extracomment>Heading of the Jira card&apos;s issue list</extracomment>
        <translation>自分のオープンなチケット</translation>
    </message>
    <message>
        <source>Refresh issues</source>
        <extracomment>Tooltip of the Jira card&apos;s refresh button</extracomment>
        <translation>課題を更新</translation>
    </message>
    <message>
        <source>No open issues assigned to you.</source>
        <extracomment>The Jira card&apos;s issue list when nothing is assigned</extracomment>
        <translation>自分に割り当てられたオープンな課題はありません。</translation>
    </message>
    <message>
        <source>Filter by Project</source>
        <extracomment>The Jira card&apos;s project filter button</extracomment>
        <translation>プロジェクトで絞り込む</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <extracomment>Count badge of the Jira project filter</extracomment>
        <translation>
            <numerusform>%n件選択中</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Showing %n project(s).</source>
        <translation>
            <numerusform>%n 件のプロジェクトを表示しています。</numerusform>
        </translation>
    </message>
    <message>
        <source>Showing all projects.</source>
        <translation>すべてのプロジェクトを表示しています。</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of a Jira issue row</extracomment>
        <translation>タスクボードに追加</translation>
    </message>
</context>
<context>
    <name>JiraManager</name>
    <message>
        <source>Invalid credentials — check your email and API token</source>
        <extracomment>Jira connection error</extracomment>
        <translation>認証情報が無効です — メールアドレスと API トークンを確認してください</translation>
    </message>
    <message>
        <source>Access denied — ensure the token has project read permissions</source>
        <extracomment>Jira connection error</extracomment>
        <translation>アクセスが拒否されました — トークンにプロジェクトの読み取り権限があることを確認してください</translation>
    </message>
    <message>
        <source>Jira site not found — check your domain</source>
        <extracomment>Jira connection error. &quot;Jira&quot; is a product name; leave it untranslated.</extracomment>
        <translation>Jira サイトが見つかりません — ドメインを確認してください</translation>
    </message>
    <message>
        <source>Could not reach Jira at %1</source>
        <extracomment>Jira connection error. %1 is the site&apos;s name as the user typed it.</extracomment>
        <translation>%1 の Jira に接続できませんでした</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>Jira connection error: the desktop keyring did not take the token</extracomment>
        <translation>トークンをキーリングに保存できませんでした: %1</translation>
    </message>
    <message>
        <source>Jira no longer accepts the API token. Sign out and connect again.</source>
        <extracomment>Jira card: the stored e-mail address and token no longer work</extracomment>
        <translation>Jira でこの API トークンが使えなくなりました。サインアウトしてから、もう一度接続してください。</translation>
    </message>
</context>
<context>
    <name>KeyRecorderButton</name>
    <message>
        <source>Type shortcut…</source>
        <extracomment>Shown in a shortcut&apos;s key field while it waits for a key press</extracomment>
        <translation>ショートカットを入力…</translation>
    </message>
</context>
<context>
    <name>KeychainStore</name>
    <message>
        <source>The keyring can only be used from the main thread.</source>
        <extracomment>Internal error: the app asked the keyring from a background thread.</extracomment>
        <translation>キーリングはメインスレッドからのみ使用できます。</translation>
    </message>
    <message>
        <source>The keyring did not answer in time.</source>
        <extracomment>Error shown when the desktop keyring (Secret Service) did not respond.</extracomment>
        <translation>キーリングが時間内に応答しませんでした。</translation>
    </message>
    <message>
        <source>No keyring service is available.</source>
        <extracomment>Error shown when no desktop keyring (Secret Service) can be reached.</extracomment>
        <translation>利用できるキーリングサービスがありません。</translation>
    </message>
    <message>
        <source>The stored value is not text.</source>
        <extracomment>Error shown when a stored secret cannot be read as text.</extracomment>
        <translation>保存されている値はテキストではありません。</translation>
    </message>
    <message>
        <source>The keyring holds this item as text; remove it before storing data.</source>
        <extracomment>Error shown when a secret stored as text would be replaced by binary data.</extracomment>
        <translation>キーリングはこの項目をテキストとして保存しています。データを保存する前に削除してください。</translation>
    </message>
    <message>
        <source>Waiting for the keyring…</source>
        <extracomment>Status line of a service card while the desktop keyring has not yet handed over the stored sign-in</extracomment>
        <translation>キーリングを待っています…</translation>
    </message>
    <message>
        <source>The keyring could not be read: %1</source>
        <extracomment>Shown on a service card when the stored sign-in could not be read; %1 is the keyring&apos;s reason</extracomment>
        <translation>キーリングを読み取れませんでした: %1</translation>
    </message>
</context>
<context>
    <name>ListEditor</name>
    <message>
        <source>Emoji</source>
        <extracomment>Accessible name of the emoji field in the list editor</extracomment>
        <translation>絵文字</translation>
    </message>
    <message>
        <source>List name</source>
        <extracomment>Placeholder of the name field in the list editor</extracomment>
        <translation>リスト名</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button that closes the list editor without saving</extracomment>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>New list</source>
        <extracomment>Title of the list editor when it creates a list</extracomment>
        <translation>新しいリスト</translation>
    </message>
    <message>
        <source>Create</source>
        <extracomment>Button of the list editor that creates the list</extracomment>
        <translation>作成</translation>
    </message>
    <message>
        <source>Edit list</source>
        <extracomment>Title of the list editor when it edits a list</extracomment>
        <translation>リストを編集</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Button of the list editor that saves the edited list</extracomment>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>LocalPeerSync</name>
    <message>
        <source>Local network sync off</source>
        <extracomment>Sync status card: fast sync between machines on the local network is switched off.</extracomment>
        <translation>ローカルネットワーク同期はオフ</translation>
    </message>
    <message>
        <source>Starting…</source>
        <extracomment>Sync status card: local network sync is starting.</extracomment>
        <translation>開始中…</translation>
    </message>
    <message>
        <source>No other computers found</source>
        <extracomment>Sync status card: local network sync runs but found no other machine of the account.</extracomment>
        <translation>ほかのコンピュータが見つかりません</translation>
    </message>
    <message numerus="yes">
        <source>%n computers nearby</source>
        <extracomment>Sync status card: how many other machines of the account are connected on the local network.</extracomment>
        <translation>
            <numerusform>近くのコンピュータ：%n台</numerusform>
        </translation>
    </message>
    <message>
        <source>Choose a sync folder or server to use local network sync</source>
        <extracomment>Sync status card: local network sync needs a sync account first.</extracomment>
        <translation>ローカルネットワーク同期を使うには、同期フォルダまたはサーバを選択してください</translation>
    </message>
    <message>
        <source>Local network sync unavailable</source>
        <extracomment>Sync status card: local network sync could not start.</extracomment>
        <translation>ローカルネットワーク同期は利用できません</translation>
    </message>
    <message>
        <source>Local network access denied — syncing through your folder or server only</source>
        <extracomment>Sync status card: the local network cannot be used; the sync folder or server still works.</extracomment>
        <translation>ローカルネットワークへのアクセスが拒否されました — 同期フォルダまたはサーバ経由でのみ同期します</translation>
    </message>
    <message>
        <source>Unnamed computer</source>
        <extracomment>Listed among the nearby computers for one that gave no name</extracomment>
        <translation>名前のないコンピュータ</translation>
    </message>
</context>
<context>
    <name>Logbook</name>
    <message>
        <source>Logbook</source>
        <extracomment>Title of the panel that lists completed blocks and to-do items</extracomment>
        <translation>ログブック</translation>
    </message>
    <message>
        <source>Show less</source>
        <extracomment>Folds a long logbook text back to its preview</extracomment>
        <translation>折りたたむ</translation>
    </message>
    <message>
        <source>Show more</source>
        <extracomment>Shows the whole of a long logbook text</extracomment>
        <translation>さらに表示</translation>
    </message>
    <message>
        <source>Links</source>
        <extracomment>Logbook: heading over the outside items a completed block is linked to</extracomment>
        <translation>リンク</translation>
    </message>
    <message>
        <source>Timer</source>
        <extracomment>Logbook chip: only blocks run with a timer</extracomment>
        <translation>タイマー</translation>
    </message>
    <message>
        <source>Scheduled</source>
        <extracomment>Logbook chip: only blocks planned at a time of day</extracomment>
        <translation>予定済み</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>Logbook chip: every completed block</extracomment>
        <translation>すべて</translation>
    </message>
    <message>
        <source>Lists</source>
        <extracomment>Logbook switch: ticked-off items of the to-do lists</extracomment>
        <translation>リスト</translation>
    </message>
    <message>
        <source>Tasks</source>
        <extracomment>Logbook switch: completed time blocks</extracomment>
        <translation>タスク</translation>
    </message>
    <message numerus="yes">
        <source>%n completed items</source>
        <extracomment>Logbook header under the title: how many ticked-off to-do items are listed</extracomment>
        <translation>
            <numerusform>完了した項目 %n 件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n completed tasks</source>
        <extracomment>Logbook header under the title: how many completed blocks are listed</extracomment>
        <translation>
            <numerusform>完了したタスク %n 件</numerusform>
        </translation>
    </message>
    <message>
        <source>No matches for &quot;%1&quot;</source>
        <extracomment>Logbook, nothing found; %1 is the search text as typed</extracomment>
        <translation>「%1」に一致する項目はありません</translation>
    </message>
    <message>
        <source>No completed list items yet</source>
        <extracomment>Logbook, Lists source with no ticked-off item</extracomment>
        <translation>完了したリスト項目はまだありません</translation>
    </message>
    <message>
        <source>No completed tasks yet</source>
        <extracomment>Logbook, Tasks source with no completed block</extracomment>
        <translation>完了したタスクはまだありません</translation>
    </message>
    <message>
        <source>Search items, lists…</source>
        <extracomment>Placeholder of the logbook&apos;s search field over to-do items</extracomment>
        <translation>項目、リストを検索…</translation>
    </message>
    <message>
        <source>Search tasks, notes, logs…</source>
        <extracomment>Placeholder of the logbook&apos;s search field over completed blocks</extracomment>
        <translation>タスク、メモ、ログを検索…</translation>
    </message>
    <message>
        <source>Today</source>
        <extracomment>Logbook row: finished today</extracomment>
        <translation>今日</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <extracomment>Logbook row: finished yesterday</extracomment>
        <translation>昨日</translation>
    </message>
    <message>
        <source>%1d ago</source>
        <extracomment>Logbook row: finished this many days ago (d = days)</extracomment>
        <translation>%1日前</translation>
    </message>
    <message>
        <source>%1w ago</source>
        <extracomment>Logbook row: finished this many weeks ago (w = weeks)</extracomment>
        <translation>%1週間前</translation>
    </message>
</context>
<context>
    <name>LoginItem</name>
    <message>
        <source>The location of Quorent cannot be used to start it at login.</source>
        <extracomment>Start-at-login failed: the app&apos;s own path cannot be used</extracomment>
        <translation>Quorent の場所はログイン時の起動に使用できません。</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <extracomment>Start-at-login failed. Placeholders: a file path, the system&apos;s reason</extracomment>
        <translation>%1 に書き込めません: %2</translation>
    </message>
    <message>
        <source>%1 cannot be removed: %2</source>
        <extracomment>Start-at-login failed. Placeholders: a file path, the system&apos;s reason</extracomment>
        <translation>%1 を削除できません: %2</translation>
    </message>
</context>
<context>
    <name>LoopbackSignIn</name>
    <message>
        <source>You can close this window and return to Quorent.</source>
        <translation>このウインドウを閉じて Quorent に戻ってください。</translation>
    </message>
    <message>
        <source>This request is too large.</source>
        <translation>このリクエストは大きすぎます。</translation>
    </message>
    <message>
        <source>This request is not understood.</source>
        <translation>このリクエストは理解できません。</translation>
    </message>
    <message>
        <source>Nothing is here.</source>
        <translation>ここには何もありません。</translation>
    </message>
    <message>
        <source>This sign-in link is no longer valid. Start the sign-in again in Quorent.</source>
        <translation>このサインインリンクは無効になりました。Quorent でもう一度サインインを開始してください。</translation>
    </message>
    <message>
        <source>The sign-in did not finish. You can close this window and return to Quorent.</source>
        <translation>サインインが完了しませんでした。このウインドウを閉じて Quorent に戻ってください。</translation>
    </message>
</context>
<context>
    <name>MCPConnectorManager</name>
    <message>
        <source>The Claude app</source>
        <extracomment>AI connector subtitle for Claude Desktop</extracomment>
        <translation>Claude アプリ</translation>
    </message>
    <message>
        <source>Anthropic&apos;s terminal agent</source>
        <extracomment>AI connector subtitle for Claude Code</extracomment>
        <translation>Anthropic のターミナルエージェント</translation>
    </message>
    <message>
        <source>OpenAI&apos;s terminal agent</source>
        <extracomment>AI connector subtitle for Codex</extracomment>
        <translation>OpenAI のターミナルエージェント</translation>
    </message>
    <message>
        <source>The Cursor editor</source>
        <extracomment>AI connector subtitle for Cursor</extracomment>
        <translation>Cursor エディタ</translation>
    </message>
    <message>
        <source>The connector script could not be written: %1</source>
        <translation>コネクタスクリプトを書き込めませんでした: %1</translation>
    </message>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>フォルダ %1 を作成できませんでした。</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 を読み込めませんでした: %2</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 に書き込めませんでした: %2</translation>
    </message>
    <message>
        <source>%1 could not be removed: %2</source>
        <translation>%1 を削除できませんでした: %2</translation>
    </message>
    <message>
        <source>A copy of %1 could not be kept, so it was left as it is: %2</source>
        <translation>%1 のコピーを保存できなかったため、変更しませんでした: %2</translation>
    </message>
    <message>
        <source>%1 is read-only, so it was left as it is.</source>
        <extracomment>An AI client&apos;s configuration file whose owner took away its write permission; %1 is its path.</extracomment>
        <translation>%1 は読み取り専用のため、変更しませんでした。</translation>
    </message>
</context>
<context>
    <name>MainDrawerView</name>
    <message>
        <source>Templates</source>
        <extracomment>Stand-in for the templates pane where it is not available</extracomment>
        <translation>テンプレート</translation>
    </message>
    <message>
        <source>Tasks</source>
        <extracomment>Stand-in for one task list where it is not available</extracomment>
        <translation>タスク</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>About %1</source>
        <extracomment>Application menu item. Placeholder is the product name.</extracomment>
        <translation>%1について</translation>
    </message>
    <message>
        <source>Settings…</source>
        <extracomment>Application menu item that opens the settings panel</extracomment>
        <translation>設定…</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <extracomment>Application menu item. Placeholder is the product name.</extracomment>
        <translation>%1を終了</translation>
    </message>
    <message>
        <source>Edit</source>
        <extracomment>Title of the Edit menu</extracomment>
        <translation>編集</translation>
    </message>
    <message>
        <source>Undo</source>
        <extracomment>Edit menu item</extracomment>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Redo</source>
        <extracomment>Edit menu item</extracomment>
        <translation>やり直す</translation>
    </message>
    <message>
        <source>Cut</source>
        <extracomment>Edit menu item</extracomment>
        <translation>切り取り</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>Edit menu item</extracomment>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>Edit menu item</extracomment>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Select All</source>
        <extracomment>Edit menu item</extracomment>
        <translation>すべてを選択</translation>
    </message>
    <message>
        <source>View</source>
        <extracomment>Title of the View menu</extracomment>
        <translation>表示</translation>
    </message>
    <message>
        <source>Detach Window</source>
        <translation>ウインドウを切り離す</translation>
    </message>
    <message>
        <source>Enter Full Screen</source>
        <extracomment>View menu item that shows the window full screen</extracomment>
        <translation>フルスクリーンにする</translation>
    </message>
    <message>
        <source>Window</source>
        <extracomment>Title of the Window menu</extracomment>
        <translation>ウインドウ</translation>
    </message>
    <message>
        <source>Minimize</source>
        <extracomment>Window menu item</extracomment>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Window menu item</extracomment>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Exit Full Screen</source>
        <translation>フルスクリーンを解除</translation>
    </message>
    <message>
        <source>Hide</source>
        <extracomment>Application menu item that hides the app&apos;s windows; the app stays in the tray.</extracomment>
        <translation>隠す</translation>
    </message>
    <message>
        <source>Maximize</source>
        <extracomment>Window menu item that maximizes the window</extracomment>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Dock to Tray</source>
        <extracomment>View menu item that puts the detached window back as the drawer at the screen edge, opened from the tray</extracomment>
        <translation>トレイにドッキング</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>元のサイズに戻す</translation>
    </message>
</context>
<context>
    <name>MainMenuController</name>
    <message>
        <source>About %1</source>
        <extracomment>Title of the About window. Placeholder is the product name.</extracomment>
        <translation>%1について</translation>
    </message>
    <message>
        <source>Version %1</source>
        <extracomment>Line of the About window. Placeholder is the app&apos;s version, e.g. 1.4.2.</extracomment>
        <translation>バージョン %1</translation>
    </message>
</context>
<context>
    <name>MonthCalendarView</name>
    <message numerus="yes">
        <source>+%n</source>
        <extracomment>Month view: how many more tasks a day has than its cell shows</extracomment>
        <translation>
            <numerusform>+%n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MoveToSlotPicker</name>
    <message>
        <source>Move to</source>
        <extracomment>Title of the card that moves a block to a free time slot</extracomment>
        <translation>移動先</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the close button of the move-to card</extracomment>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>No available slots</source>
        <extracomment>Shown in the move-to card when the selected day has no free time for the block</extracomment>
        <translation>空き時間がありません</translation>
    </message>
    <message>
        <source>Today</source>
        <extracomment>Day tab in the &quot;move block to a free slot&quot; picker</extracomment>
        <translation>今日</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <extracomment>Day tab in the &quot;move block to a free slot&quot; picker</extracomment>
        <translation>明日</translation>
    </message>
</context>
<context>
    <name>NetworkError</name>
    <message>
        <source>The server %1 could not be found.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name, e.g. updates.example.com.</extracomment>
        <translation>サーバー %1 が見つかりません。</translation>
    </message>
    <message>
        <source>The server %1 refused the connection.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>サーバー %1 が接続を拒否しました。</translation>
    </message>
    <message>
        <source>The server %1 closed the connection.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>サーバー %1 が接続を切断しました。</translation>
    </message>
    <message>
        <source>The server %1 did not answer in time.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>サーバー %1 から時間内に応答がありませんでした。</translation>
    </message>
    <message>
        <source>No secure connection to %1 could be made.</source>
        <extracomment>Network error shown to the user: the TLS connection failed (for example an untrusted certificate). Placeholder is a server&apos;s name.</extracomment>
        <translation>%1 との安全な接続を確立できませんでした。</translation>
    </message>
    <message>
        <source>The network is not available.</source>
        <extracomment>Network error shown to the user when the computer is offline.</extracomment>
        <translation>ネットワークを利用できません。</translation>
    </message>
    <message>
        <source>The proxy server did not pass the request on.</source>
        <extracomment>Network error shown to the user when the configured proxy server fails.</extracomment>
        <translation>プロキシサーバーがリクエストを転送しませんでした。</translation>
    </message>
    <message>
        <source>The server %1 refused access.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>サーバー %1 がアクセスを拒否しました。</translation>
    </message>
    <message>
        <source>The server %1 does not have what was asked for.</source>
        <extracomment>Network error shown to the user: the file or page asked for does not exist. Placeholder is a server&apos;s name.</extracomment>
        <translation>サーバー %1 に要求されたものがありません。</translation>
    </message>
    <message>
        <source>The server %1 has a problem. Try again later.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>サーバー %1 で問題が発生しています。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>The server %1 gave an answer that could not be used.</source>
        <extracomment>Network error shown to the user: the server&apos;s answer made no sense. Placeholder is a server&apos;s name.</extracomment>
        <translation>サーバー %1 から使用できない応答が返されました。</translation>
    </message>
    <message>
        <source>A network error occurred.</source>
        <extracomment>Network error shown to the user when nothing more precise is known.</extracomment>
        <translation>ネットワークエラーが発生しました。</translation>
    </message>
</context>
<context>
    <name>NotesSection</name>
    <message>
        <source>Notes</source>
        <extracomment>Header of the notes box in the task editor</extracomment>
        <translation>メモ</translation>
    </message>
    <message>
        <source>Add notes…</source>
        <extracomment>Placeholder of the notes box in the task editor</extracomment>
        <translation>メモを追加…</translation>
    </message>
</context>
<context>
    <name>NotificationsCardView</name>
    <message>
        <source>Notifications</source>
        <extracomment>Title of the notifications card in the settings</extracomment>
        <translation>通知</translation>
    </message>
    <message>
        <source>Show Popup Window</source>
        <extracomment>Switch on the notifications card: a small window when a block ends</extracomment>
        <translation>ポップアップウインドウを表示</translation>
    </message>
    <message>
        <source>Fullscreen Alerts</source>
        <extracomment>Switch on the notifications card: a full-screen alert when a block ends</extracomment>
        <translation>フルスクリーン通知</translation>
    </message>
    <message>
        <source>Hard to miss overlay when a block ends</source>
        <extracomment>Subtitle of the full-screen alert switch</extracomment>
        <translation>ブロック終了時に見逃さないオーバーレイ</translation>
    </message>
    <message>
        <source>Countdown</source>
        <extracomment>Timer display: time left</extracomment>
        <translation>カウントダウン</translation>
    </message>
    <message>
        <source>Stopwatch</source>
        <extracomment>Timer display: time elapsed</extracomment>
        <translation>ストップウォッチ</translation>
    </message>
    <message>
        <source>Timer Display</source>
        <extracomment>Setting on the notifications card: how running timers count</extracomment>
        <translation>タイマー表示</translation>
    </message>
    <message>
        <source>Countdown shows time left; Stopwatch counts up</source>
        <extracomment>Subtitle of the timer display setting</extracomment>
        <translation>カウントダウンは残り時間、ストップウォッチは経過時間を表示</translation>
    </message>
    <message>
        <source>Enable Desktop Notifications</source>
        <extracomment>Switch on the notifications card</extracomment>
        <translation>デスクトップ通知を有効にする</translation>
    </message>
</context>
<context>
    <name>NotionCalendarManager</name>
    <message>
        <source>Notion could not find the database. Share it with the integration or choose another.</source>
        <extracomment>Notion card: the chosen database is gone or no longer shared with the integration</extracomment>
        <translation>Notion でデータベースが見つかりませんでした。インテグレーションと共有するか、別のデータベースを選択してください。</translation>
    </message>
    <message>
        <source>Could not connect to Notion. Make sure the token starts with &quot;secret_&quot; or &quot;ntn_&quot;.</source>
        <extracomment>Notion card: the token check failed. &quot;secret_&quot; and &quot;ntn_&quot; are how Notion tokens begin; keep them.</extracomment>
        <translation>Notion に接続できませんでした。トークンが「secret_」または「ntn_」で始まっていることを確認してください。</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring.</source>
        <extracomment>Notion card: the desktop keyring did not take the token</extracomment>
        <translation>トークンをキーリングに保存できませんでした。</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <extracomment>The Notion status line after the integration is unlinked</extracomment>
        <translation>接続解除済み</translation>
    </message>
    <message>
        <source>Fetching databases…</source>
        <extracomment>Notion card: a search for the databases shared with the integration is under way</extracomment>
        <translation>データベースを取得中…</translation>
    </message>
    <message>
        <source>No databases found — make sure the integration is added to your databases.</source>
        <extracomment>Notion card: the search found no database shared with the integration</extracomment>
        <translation>データベースが見つかりません — インテグレーションがデータベースに追加されていることを確認してください。</translation>
    </message>
    <message numerus="yes">
        <source>Found %n database(s)</source>
        <translation>
            <numerusform>%n 件のデータベースが見つかりました</numerusform>
        </translation>
    </message>
    <message>
        <source>Untitled</source>
        <extracomment>Notion: a database or page without a title</extracomment>
        <translation>無題</translation>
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
        <translation>{{link}} で Internal integration を作成します</translation>
    </message>
    <message>
        <source>Copy the Internal Integration Secret (it starts with ntn_ or secret_)</source>
        <extracomment>Notion setup step; ntn_ and secret_ are literal token prefixes, not translated</extracomment>
        <translation>Internal Integration Secret をコピーします（ntn_ または secret_ で始まります）</translation>
    </message>
    <message>
        <source>In each Notion database you want to sync: click ••• → Connections → add your integration</source>
        <extracomment>Notion setup step; &quot;Connections&quot; is a menu of Notion: use Notion&apos;s own word for it, or keep it in English</extracomment>
        <translation>同期したい各 Notion データベースで: ••• → Connections をクリックし → インテグレーションを追加します</translation>
    </message>
    <message>
        <source>Paste the token below:</source>
        <extracomment>Notion setup step, above the paste button</extracomment>
        <translation>下にトークンを貼り付けます:</translation>
    </message>
    <message>
        <source>Paste Token</source>
        <extracomment>Caption of the Notion token field</extracomment>
        <translation>トークンを貼り付け</translation>
    </message>
    <message>
        <source>Token should start with ntn_ or secret_</source>
        <extracomment>Under the Notion token field; ntn_ and secret_ are literal token prefixes, not translated</extracomment>
        <translation>トークンは ntn_ または secret_ で始まる必要があります</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>Notion card&apos;s Connect button while the token is being checked</extracomment>
        <translation>接続中…</translation>
    </message>
    <message>
        <source>Connect</source>
        <extracomment>Button that checks the pasted Notion token and connects</extracomment>
        <translation>接続</translation>
    </message>
    <message>
        <source>Notion Connected</source>
        <extracomment>Account row of the Notion card</extracomment>
        <translation>Notion に接続済み</translation>
    </message>
    <message>
        <source>Internal Integration Token active</source>
        <extracomment>Account row of the Notion card, under &quot;Notion Connected&quot;</extracomment>
        <translation>Internal Integration Token が有効</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Button of the Notion card that forgets the token and the chosen database</extracomment>
        <translation>接続解除</translation>
    </message>
    <message>
        <source>Database</source>
        <extracomment>Heading of the Notion card&apos;s database list</extracomment>
        <translation>データベース</translation>
    </message>
    <message>
        <source>Refresh</source>
        <extracomment>Button that searches the Notion databases again</extracomment>
        <translation>更新</translation>
    </message>
    <message>
        <source>No databases loaded. Make sure your integration is added to at least one database via ••• → Connections.</source>
        <extracomment>Notion card when no database is listed; &quot;Connections&quot; is Notion&apos;s own menu, as in the setup step</extracomment>
        <translation>データベースが読み込まれていません。••• → Connections から、インテグレーションが少なくとも 1 つのデータベースに追加されていることを確認してください。</translation>
    </message>
    <message>
        <source>Load Databases</source>
        <extracomment>Button that searches the databases shared with the Notion integration</extracomment>
        <translation>データベースを読み込む</translation>
    </message>
    <message>
        <source>Property Mapping</source>
        <extracomment>Heading of the Notion card&apos;s column choices</extracomment>
        <translation>プロパティの対応付け</translation>
    </message>
    <message>
        <source>Tell Quorent which columns hold the title, date, and done state.</source>
        <extracomment>Under &quot;Property Mapping&quot; in the Notion card</extracomment>
        <translation>タイトル、日付、完了状態がどの列にあるかを Quorent に指定します。</translation>
    </message>
    <message>
        <source>Load</source>
        <extracomment>Button that loads the columns of the chosen Notion database</extracomment>
        <translation>読み込む</translation>
    </message>
    <message>
        <source>Loading properties…</source>
        <extracomment>While the columns of the chosen Notion database are loading</extracomment>
        <translation>プロパティを読み込み中…</translation>
    </message>
    <message>
        <source>Title</source>
        <extracomment>Notion column choice: the column read as the page title</extracomment>
        <translation>タイトル</translation>
    </message>
    <message>
        <source>The title / name column</source>
        <extracomment>Detail of the Notion title column choice</extracomment>
        <translation>タイトル / 名前の列</translation>
    </message>
    <message>
        <source>Date / Time</source>
        <extracomment>Notion column choice: the date column</extracomment>
        <translation>日付 / 時刻</translation>
    </message>
    <message>
        <source>Date column for calendar display and scheduling</source>
        <extracomment>Detail of the Notion date column choice</extracomment>
        <translation>カレンダー表示とスケジュールに使う日付の列</translation>
    </message>
    <message>
        <source>Completed</source>
        <extracomment>Notion column choice: the column that marks a page done</extracomment>
        <translation>完了</translation>
    </message>
    <message>
        <source>Checkbox or Status column marking a page done</source>
        <extracomment>Detail of the Notion done column choice</extracomment>
        <translation>ページの完了を示すチェックボックスまたはステータスの列</translation>
    </message>
    <message>
        <source>None found</source>
        <extracomment>A Notion column choice when the database has no column of a fitting type</extracomment>
        <translation>見つかりません</translation>
    </message>
    <message>
        <source>Select…</source>
        <extracomment>Notion property mapping menu: nothing chosen yet</extracomment>
        <translation>選択…</translation>
    </message>
    <message>
        <source>— None —</source>
        <extracomment>Notion property mapping menu entry that clears the choice</extracomment>
        <translation>— なし —</translation>
    </message>
    <message>
        <source>No pending todos</source>
        <extracomment>Notion card when the chosen database has no open pages</extracomment>
        <translation>未完了の ToDo はありません</translation>
    </message>
    <message numerus="yes">
        <source>%n pending todos</source>
        <extracomment>Notion card: how many open pages the chosen database has</extracomment>
        <translation>
            <numerusform>未完了の ToDo %n 件</numerusform>
        </translation>
    </message>
    <message>
        <source>Refresh todos</source>
        <extracomment>Tooltip of the Notion card&apos;s button that reloads the open pages</extracomment>
        <translation>ToDo を更新</translation>
    </message>
    <message>
        <source>Write-back</source>
        <extracomment>Heading of the Notion card&apos;s list of what is written back to Notion</extracomment>
        <translation>書き戻し</translation>
    </message>
    <message>
        <source>Task completed → page marked done</source>
        <extracomment>What is written back to Notion</extracomment>
        <translation>タスク完了 → ページを完了にする</translation>
    </message>
    <message>
        <source>Time reschedule → date property updated</source>
        <extracomment>What is written back to Notion</extracomment>
        <translation>時間の変更 → 日付プロパティを更新</translation>
    </message>
    <message>
        <source>Notes saved → appended as paragraph block</source>
        <extracomment>What is written back to Notion</extracomment>
        <translation>メモの保存 → 段落ブロックとして追記</translation>
    </message>
    <message>
        <source>•</source>
        <extracomment>Bullet before each line of the Notion card&apos;s write-back list</extracomment>
        <translation>•</translation>
    </message>
    <message>
        <source>Todos could not be loaded</source>
        <extracomment>Notion card when the open pages could not be loaded; the reason shows in red above</extracomment>
        <translation>ToDo を読み込めませんでした</translation>
    </message>
</context>
<context>
    <name>NotionTodoRow</name>
    <message>
        <source>No due date</source>
        <extracomment>Detail line of a Notion to-do on the timeline that has no due date</extracomment>
        <translation>期限なし</translation>
    </message>
    <message>
        <source>Notion</source>
        <extracomment>Source badge of a Notion to-do on the timeline; Notion is a product name</extracomment>
        <translation>Notion</translation>
    </message>
    <message>
        <source>Open in Notion</source>
        <extracomment>Tooltip of the button that opens a Notion to-do&apos;s page in the browser</extracomment>
        <translation>Notion で開く</translation>
    </message>
    <message>
        <source>Today %1</source>
        <extracomment>Due time of a Notion to-do, e.g. &quot;Today 9:00 AM&quot;</extracomment>
        <translation>今日 %1</translation>
    </message>
    <message>
        <source>Tomorrow %1</source>
        <extracomment>Due time of a Notion to-do, e.g. &quot;Tomorrow 9:00 AM&quot;</extracomment>
        <translation>明日 %1</translation>
    </message>
</context>
<context>
    <name>OutlookAuthCard</name>
    <message>
        <source>Back</source>
        <extracomment>Returns from the Microsoft accounts sheet to the calendar sync page</extracomment>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Outlook Calendar</source>
        <extracomment>Title of the Microsoft accounts sheet</extracomment>
        <translation>Outlook Calendar</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Closes the Microsoft accounts sheet</extracomment>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Connected Accounts</source>
        <extracomment>Heading of the linked Microsoft accounts</extracomment>
        <translation>接続済みのアカウント</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Hint of the button that removes a Microsoft account</extracomment>
        <translation>接続解除</translation>
    </message>
    <message>
        <source>Add Microsoft Account</source>
        <extracomment>Starts the browser sign-in that links a Microsoft account</extracomment>
        <translation>Microsoft アカウントを追加</translation>
    </message>
    <message>
        <source>Connects to Microsoft 365, Outlook.com, Exchange, and work/school accounts.</source>
        <extracomment>Which Microsoft accounts the sheet signs in to</extracomment>
        <translation>Microsoft 365、Outlook.com、Exchange、職場または学校のアカウントに接続します。</translation>
    </message>
    <message>
        <source>Exchange &amp; Outlook via the local calendar</source>
        <extracomment>Heading of the note on Exchange calendars kept in the local calendar folder</extracomment>
        <translation>ローカルカレンダー経由の Exchange と Outlook</translation>
    </message>
    <message>
        <source>If a sync tool (vdirsyncer, for one) already copies your Microsoft calendars into the calendar folder, they appear under Local Calendar on the Calendar Sync page.</source>
        <extracomment>Note under the Microsoft sign-in: another way to see those calendars</extracomment>
        <translation>同期ツール（vdirsyncer など）で Microsoft のカレンダーをすでにカレンダーフォルダにコピーしている場合、そのカレンダーは「カレンダー同期」ページの「ローカルカレンダー」に表示されます。</translation>
    </message>
</context>
<context>
    <name>OutlookOAuthManager</name>
    <message>
        <source>No Microsoft application (client) id is set, so Microsoft 365 cannot be signed in to.</source>
        <translation>Microsoft のアプリケーション（クライアント）ID が設定されていないため、Microsoft 365 にサインインできません。</translation>
    </message>
    <message>
        <source>The sign-in to Microsoft 365 was not completed.</source>
        <translation>Microsoft 365 へのサインインが完了しませんでした。</translation>
    </message>
    <message>
        <source>The sign-in could not listen for the browser&apos;s answer: %1</source>
        <translation>サインインでブラウザからの応答を待ち受けできませんでした: %1</translation>
    </message>
    <message>
        <source>The browser could not be opened for the Microsoft 365 sign-in.</source>
        <translation>Microsoft 365 サインイン用のブラウザを開けませんでした。</translation>
    </message>
    <message>
        <source>Microsoft 365 did not accept the sign-in. Try again.</source>
        <translation>Microsoft 365 でサインインが受け付けられませんでした。もう一度お試しください。</translation>
    </message>
    <message>
        <source>The sign-in could not be kept in the keyring: %1</source>
        <translation>サインイン情報をキーリングに保存できませんでした: %1</translation>
    </message>
</context>
<context>
    <name>ProgressBlockRow</name>
    <message>
        <source>Done</source>
        <extracomment>State of a block in the progress panel.</extracomment>
        <translation>完了</translation>
    </message>
    <message>
        <source>Active</source>
        <extracomment>State of a block in the progress panel.</extracomment>
        <translation>実行中</translation>
    </message>
</context>
<context>
    <name>ProgressCardButton</name>
    <message>
        <source>0m</source>
        <extracomment>Header progress: shown when nothing is scheduled yet. Abbreviated zero minutes.</extracomment>
        <translation>0分</translation>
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
        <translation>今日の進捗</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Closes the progress panel.</extracomment>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Completed</source>
        <extracomment>Counter of the progress panel: time of blocks that are over.</extracomment>
        <translation>完了</translation>
    </message>
    <message>
        <source>In Progress</source>
        <extracomment>Counter of the progress panel: time into the running block.</extracomment>
        <translation>実行中</translation>
    </message>
    <message>
        <source>Remaining</source>
        <extracomment>Counter of the progress panel: planned time still ahead.</extracomment>
        <translation>残り</translation>
    </message>
    <message>
        <source>Total Today</source>
        <extracomment>Counter of the progress panel: all planned time of the day.</extracomment>
        <translation>今日の合計</translation>
    </message>
    <message>
        <source>TIME BLOCKS</source>
        <extracomment>Heading of the list of the day&apos;s blocks in the progress panel.</extracomment>
        <translation>タイムブロック</translation>
    </message>
    <message>
        <source>No tasks scheduled today</source>
        <translation>今日の予定はありません</translation>
    </message>
    <message>
        <source>Add tasks to start tracking your progress</source>
        <translation>タスクを追加すると進捗を記録できます</translation>
    </message>
    <message numerus="yes">
        <source>%n tasks</source>
        <extracomment>Number of blocks in the progress panel&apos;s list.</extracomment>
        <translation>
            <numerusform>%n件のタスク</numerusform>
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
        <translation>完了</translation>
    </message>
</context>
<context>
    <name>QuickEditSession</name>
    <message>
        <source>Unscheduled</source>
        <extracomment>Shown in place of a time range for a block with no start time</extracomment>
        <translation>未定</translation>
    </message>
</context>
<context>
    <name>QuickTaskDial</name>
    <message>
        <source>Quick Task</source>
        <extracomment>Title of the quick-task dial.</extracomment>
        <translation>クイックタスク</translation>
    </message>
    <message>
        <source>Start %1 Now</source>
        <extracomment>Start button of the quick-task dial; the placeholder is a length such as &quot;30m&quot; or &quot;1h 30m&quot;.</extracomment>
        <translation>%1 を今すぐ開始</translation>
    </message>
</context>
<context>
    <name>QuorentLocalServer</name>
    <message>
        <source>The connector script is missing from this build.</source>
        <translation>このビルドにはコネクタスクリプトが含まれていません。</translation>
    </message>
</context>
<context>
    <name>RecurrenceEditor</name>
    <message>
        <source>Repeat</source>
        <extracomment>Header of the task editor&apos;s repeat card</extracomment>
        <translation>繰り返し</translation>
    </message>
    <message>
        <source>Does not repeat</source>
        <extracomment>Menu item of the task editor&apos;s repeat card that removes the repeat rule</extracomment>
        <translation>繰り返さない</translation>
    </message>
    <message>
        <source>Every</source>
        <extracomment>Before the interval of the task editor&apos;s repeat rule, as in &quot;Every 2 weeks&quot;</extracomment>
        <translation>間隔</translation>
    </message>
    <message>
        <source>Fewer</source>
        <extracomment>Stepper button of the repeat interval</extracomment>
        <translation>減らす</translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Stepper button of the repeat interval</extracomment>
        <translation>増やす</translation>
    </message>
    <message>
        <source>End date</source>
        <extracomment>Switch of the task editor&apos;s repeat card that ends the series on a date</extracomment>
        <translation>終了日</translation>
    </message>
    <message>
        <source>Never</source>
        <extracomment>Recurrence picker value when the task does not repeat</extracomment>
        <translation>なし</translation>
    </message>
</context>
<context>
    <name>RecurrenceRule</name>
    <message>
        <source>Daily</source>
        <extracomment>Recurrence frequency</extracomment>
        <translation>毎日</translation>
    </message>
    <message>
        <source>Weekly</source>
        <extracomment>Recurrence frequency</extracomment>
        <translation>毎週</translation>
    </message>
    <message>
        <source>Monthly</source>
        <extracomment>Recurrence frequency</extracomment>
        <translation>毎月</translation>
    </message>
    <message>
        <source>Yearly</source>
        <extracomment>Recurrence frequency</extracomment>
        <translation>毎年</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <extracomment>Recurrence interval, e.g. &quot;Every 2 days&quot;. Placeholder is the interval count.</extracomment>
        <translation>
            <numerusform>%n日</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n weeks</source>
        <extracomment>Recurrence interval, e.g. &quot;Every 2 weeks&quot;. Placeholder is the interval count.</extracomment>
        <translation>
            <numerusform>%n週間</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n months</source>
        <extracomment>Recurrence interval, e.g. &quot;Every 2 months&quot;. Placeholder is the interval count.</extracomment>
        <translation>
            <numerusform>%nか月</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n years</source>
        <extracomment>Recurrence interval, e.g. &quot;Every 2 years&quot;. Placeholder is the interval count.</extracomment>
        <translation>
            <numerusform>%n年</numerusform>
        </translation>
    </message>
    <message>
        <source>Every %1</source>
        <extracomment>Recurrence summary for an interval greater than one. Placeholder is an already-pluralised span such as &quot;2 weeks&quot;.</extracomment>
        <translation>%1ごと</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <extracomment>Recurrence summary with specific weekdays. 1: the frequency phrase (&quot;Every 2 weeks&quot;), 2: a comma-separated weekday list.</extracomment>
        <translation>%1（%2）</translation>
    </message>
</context>
<context>
    <name>RoutineDayPicker</name>
    <message>
        <source>Repeat on</source>
        <extracomment>Title of the popover that picks a routine&apos;s weekdays</extracomment>
        <translation>繰り返す曜日</translation>
    </message>
    <message>
        <source>Template will auto-apply on selected days</source>
        <extracomment>Hint under the weekday buttons once at least one day is chosen</extracomment>
        <translation>選択した曜日にテンプレートが自動で適用されます</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of the routine weekday popover that closes it without saving</extracomment>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Button of the routine weekday popover that stores the chosen weekdays</extracomment>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>RowPanels</name>
    <message>
        <source>Not available in this version.</source>
        <extracomment>Shown in a task&apos;s popover for a feature this build does not offer yet.</extracomment>
        <translation>このバージョンでは利用できません。</translation>
    </message>
</context>
<context>
    <name>RunningTimerStrip</name>
    <message>
        <source>Add %1 to timer</source>
        <extracomment>Tooltip of a timer chip; the placeholder is the chip&apos;s label, such as &quot;+15m&quot;.</extracomment>
        <translation>タイマーに%1を追加</translation>
    </message>
    <message>
        <source>Finish</source>
        <extracomment>Button on the running timer: stop the timer and complete the block.</extracomment>
        <translation>終了</translation>
    </message>
    <message>
        <source>Stop timer and mark complete</source>
        <translation>タイマーを止めて完了にする</translation>
    </message>
</context>
<context>
    <name>ScheduleExport</name>
    <message>
        <source>Exported %1 · Quorent</source>
        <extracomment>Stamp under the title of an exported schedule. %1: date and time of the export.</extracomment>
        <translation>%1 にエクスポート · Quorent</translation>
    </message>
    <message>
        <source>No blocks scheduled</source>
        <extracomment>Under a day of an exported schedule that has no blocks.</extracomment>
        <translation>予定されたブロックはありません</translation>
    </message>
    <message>
        <source>✓ done</source>
        <extracomment>Tag at the right of a completed block in an exported schedule.</extracomment>
        <translation>✓ 完了</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>A block in an exported schedule: %1 the emoji, %2 the title.</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Schedule — %1</source>
        <extracomment>Title of an exported one-day schedule PDF. Placeholder is the date.</extracomment>
        <translation>スケジュール — %1</translation>
    </message>
    <message>
        <source>Schedule — %1 – %2</source>
        <extracomment>Title of an exported week schedule PDF. 1: first day, 2: last day.</extracomment>
        <translation>スケジュール — %1 – %2</translation>
    </message>
    <message>
        <source>Schedule — %1</source>
        <comment>month</comment>
        <extracomment>Title of an exported month schedule PDF. Placeholder is the month.</extracomment>
        <translation>スケジュール — %1</translation>
    </message>
    <message>
        <source>The PDF could not be made.</source>
        <translation>PDF を作成できませんでした。</translation>
    </message>
</context>
<context>
    <name>ScheduleExportActions</name>
    <message>
        <source>CSV files (*.csv)</source>
        <extracomment>File type in the save dialog of a schedule export.</extracomment>
        <translation>CSV ファイル (*.csv)</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <extracomment>File type in the save dialog of a schedule export.</extracomment>
        <translation>PDF ファイル (*.pdf)</translation>
    </message>
    <message>
        <source>Export failed</source>
        <extracomment>Title of the message shown when an exported schedule could not be saved.</extracomment>
        <translation>書き出しに失敗しました</translation>
    </message>
    <message>
        <source>Export as PDF…</source>
        <extracomment>Command of the schedule&apos;s export menu.</extracomment>
        <translation>PDF として書き出す…</translation>
    </message>
    <message>
        <source>Export as CSV…</source>
        <extracomment>Command of the schedule&apos;s export menu.</extracomment>
        <translation>CSV として書き出す…</translation>
    </message>
    <message>
        <source>The schedule could not be saved: %1</source>
        <extracomment>Shown when an exported schedule could not be saved. %1: the reason.</extracomment>
        <translation>スケジュールを保存できませんでした: %1</translation>
    </message>
</context>
<context>
    <name>ScheduleHeader</name>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the schedule drawer&apos;s close button</extracomment>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>ScheduleViewMode</name>
    <message>
        <source>Day</source>
        <extracomment>Schedule view mode: one day&apos;s time grid</extracomment>
        <translation>日</translation>
    </message>
    <message>
        <source>List</source>
        <extracomment>Schedule view mode: one day as a dense list</extracomment>
        <translation>リスト</translation>
    </message>
    <message>
        <source>Week</source>
        <extracomment>Schedule view mode: a whole week</extracomment>
        <translation>週</translation>
    </message>
    <message>
        <source>Month</source>
        <extracomment>Schedule view mode: a whole month</extracomment>
        <translation>月</translation>
    </message>
</context>
<context>
    <name>ScheduleWeekWiring</name>
    <message>
        <source>Export schedule</source>
        <extracomment>Tooltip of the schedule header&apos;s button that opens the export menu.</extracomment>
        <translation>スケジュールを書き出す</translation>
    </message>
</context>
<context>
    <name>SettingsCard</name>
    <message>
        <source>Appearance</source>
        <extracomment>Settings row and card: colours, opacity, language</extracomment>
        <translation>外観</translation>
    </message>
    <message>
        <source>Autostart</source>
        <extracomment>Settings row: start the app at login</extracomment>
        <translation>自動起動</translation>
    </message>
    <message>
        <source>Button Hints</source>
        <extracomment>Settings row: hint bubbles over buttons</extracomment>
        <translation>ボタンのヒント</translation>
    </message>
    <message>
        <source>Storage</source>
        <extracomment>Settings row: sync storage</extracomment>
        <translation>ストレージ</translation>
    </message>
    <message>
        <source>Calendar Sync</source>
        <extracomment>Settings card of the connected calendars</extracomment>
        <translation>カレンダー同期</translation>
    </message>
    <message>
        <source>Clock &amp; Schedule</source>
        <extracomment>Settings row: clock format, day start, focus hours</extracomment>
        <translation>時計とスケジュール</translation>
    </message>
    <message>
        <source>Code Review</source>
        <extracomment>Settings card for GitHub and GitLab</extracomment>
        <translation>コードレビュー</translation>
    </message>
    <message>
        <source>AI Delegation</source>
        <extracomment>Settings row: handing tasks to an AI assistant</extracomment>
        <translation>AIへの委任</translation>
    </message>
    <message>
        <source>Hidden Items</source>
        <extracomment>Settings row: calendar items hidden from the timeline</extracomment>
        <translation>非表示の項目</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <extracomment>Settings row: global keyboard shortcuts</extracomment>
        <translation>ショートカット</translation>
    </message>
    <message>
        <source>Integrations</source>
        <extracomment>Settings row: connected services</extracomment>
        <translation>連携</translation>
    </message>
    <message>
        <source>Notifications</source>
        <extracomment>Settings row: block-end alerts</extracomment>
        <translation>通知</translation>
    </message>
    <message>
        <source>Updates</source>
        <extracomment>Settings row: checking for a new version of the app</extracomment>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>These settings are not available in this version.</source>
        <extracomment>Text of a settings card whose part of the app is not built yet</extracomment>
        <translation>この設定はこのバージョンではまだ使えません。</translation>
    </message>
</context>
<context>
    <name>SettingsListPage</name>
    <message>
        <source>Settings</source>
        <extracomment>Title of the settings panel</extracomment>
        <translation>設定</translation>
    </message>
    <message>
        <source>Close Settings</source>
        <extracomment>Tooltip of the button that closes the settings panel</extracomment>
        <translation>設定を閉じる</translation>
    </message>
    <message>
        <source>Privacy</source>
        <extracomment>Title of the usage-data switch in the settings</extracomment>
        <translation>プライバシー</translation>
    </message>
    <message>
        <source>Share anonymous usage data</source>
        <extracomment>Subtitle of the usage-data switch in the settings</extracomment>
        <translation>匿名の使用状況データを共有</translation>
    </message>
    <message>
        <source>How to use</source>
        <extracomment>Settings row that opens the how-to page of the web site</extracomment>
        <translation>使い方</translation>
    </message>
    <message>
        <source>FAQs</source>
        <extracomment>Settings row that opens the frequently asked questions</extracomment>
        <translation>よくある質問</translation>
    </message>
    <message>
        <source>Provide Feedback</source>
        <extracomment>Settings row that opens the feedback page of the web site</extracomment>
        <translation>フィードバックを送る</translation>
    </message>
    <message>
        <source>Quit Quorent</source>
        <extracomment>Settings row that quits the app</extracomment>
        <translation>Quorent を終了</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>Back</source>
        <extracomment>Button that returns from the calendar sync page to the settings</extracomment>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button that closes a side panel of the drawer</extracomment>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Tasks</source>
        <extracomment>Footer segment that shows the day&apos;s tasks</extracomment>
        <translation>タスク</translation>
    </message>
    <message>
        <source>Schedule</source>
        <extracomment>Footer segment that shows the schedule</extracomment>
        <translation>スケジュール</translation>
    </message>
    <message>
        <source>Analytics</source>
        <extracomment>Footer menu item that opens the analytics panel</extracomment>
        <translation>分析</translation>
    </message>
    <message>
        <source>History</source>
        <extracomment>Footer menu item that opens the logbook panel</extracomment>
        <translation>履歴</translation>
    </message>
    <message>
        <source>Todos</source>
        <extracomment>Footer menu item that opens the to-do panel</extracomment>
        <translation>ToDo</translation>
    </message>
    <message>
        <source>Detach Window</source>
        <translation>ウインドウを切り離す</translation>
    </message>
    <message>
        <source>New Task</source>
        <extracomment>Footer button that opens the new-task editor</extracomment>
        <translation>新規タスク</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>Footer button that opens the settings</extracomment>
        <translation>設定</translation>
    </message>
    <message>
        <source>Dock to Tray</source>
        <extracomment>Footer button that docks the detached window back to the tray</extracomment>
        <translation>トレイにドッキング</translation>
    </message>
</context>
<context>
    <name>ShortcutAction</name>
    <message>
        <source>Toggle Panel</source>
        <extracomment>Keyboard shortcut action: show or hide the Quorent panel</extracomment>
        <translation>パネルの表示/非表示</translation>
    </message>
    <message>
        <source>Peek (auto-close)</source>
        <extracomment>Keyboard shortcut action: show the panel only while the keys are held</extracomment>
        <translation>ちら見（自動で閉じる）</translation>
    </message>
    <message>
        <source>Add Quick Task</source>
        <extracomment>Keyboard shortcut action: open the quick-add task field</extracomment>
        <translation>クイックタスクを追加</translation>
    </message>
    <message>
        <source>Refresh Calendar</source>
        <extracomment>Keyboard shortcut action: re-fetch calendar events</extracomment>
        <translation>カレンダーを更新</translation>
    </message>
    <message>
        <source>Opacity Up</source>
        <extracomment>Keyboard shortcut action: make the panel more opaque</extracomment>
        <translation>不透明度を上げる</translation>
    </message>
    <message>
        <source>Opacity Down</source>
        <extracomment>Keyboard shortcut action: make the panel more transparent</extracomment>
        <translation>不透明度を下げる</translation>
    </message>
    <message>
        <source>Open Todo Lists</source>
        <extracomment>Keyboard shortcut action: open the todo lists drawer</extracomment>
        <translation>ToDoリストを開く</translation>
    </message>
    <message>
        <source>Open Logbook</source>
        <extracomment>Keyboard shortcut action: open the completed-task history</extracomment>
        <translation>ログブックを開く</translation>
    </message>
    <message>
        <source>Open Week View</source>
        <extracomment>Keyboard shortcut action: open the week calendar</extracomment>
        <translation>週表示を開く</translation>
    </message>
    <message>
        <source>Open Routines</source>
        <extracomment>Keyboard shortcut action: open the routine templates drawer</extracomment>
        <translation>ルーティンを開く</translation>
    </message>
    <message>
        <source>Open Analytics</source>
        <extracomment>Keyboard shortcut action: open the analytics dashboard</extracomment>
        <translation>分析を開く</translation>
    </message>
</context>
<context>
    <name>ShortcutsCardView</name>
    <message>
        <source>Shortcuts</source>
        <extracomment>Title of the keyboard shortcuts card in the settings</extracomment>
        <translation>ショートカット</translation>
    </message>
    <message>
        <source>Peek Duration</source>
        <extracomment>Setting: how long a peek shows the panel</extracomment>
        <translation>ちら見の長さ</translation>
    </message>
    <message>
        <source>Seconds before panel auto-closes on peek</source>
        <extracomment>Subtitle of the peek duration setting</extracomment>
        <translation>ちら見でパネルが自動で閉じるまでの秒数</translation>
    </message>
    <message>
        <source>Reset all to defaults</source>
        <extracomment>Button that puts every keyboard shortcut back to its default</extracomment>
        <translation>すべてデフォルトに戻す</translation>
    </message>
    <message>
        <source>%1s</source>
        <extracomment>Peek duration in seconds, e.g. &quot;5s&quot;</extracomment>
        <translation>%1秒</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Quorent cannot start</source>
        <extracomment>Title of the message shown when the app cannot start.</extracomment>
        <translation>Quorent を起動できません</translation>
    </message>
    <message>
        <source>Quorent is running already but does not answer. End it, then start Quorent again.</source>
        <extracomment>Shown when the app cannot start because a copy of it that has stopped answering is still running.</extracomment>
        <translation>Quorent はすでに実行中ですが、応答がありません。終了させてから、Quorent をもう一度起動してください。</translation>
    </message>
    <message>
        <source>Quorent holds a lock so that it never runs twice, and none could be taken:
%1
Free some space on the disk or make the folder writable, then start Quorent again.</source>
        <extracomment>Shown when the app cannot start. %1 is each lock (a file&apos;s path or a name) with the system&apos;s reason, one a line.</extracomment>
        <translation>Quorent は二重に起動しないようにロックを保持しますが、どれも取得できませんでした:
%1
ディスクの空き容量を増やすか、フォルダを書き込み可能にしてから、Quorent をもう一度起動してください。</translation>
    </message>
    <message>
        <source>held by another user (user id %1)</source>
        <extracomment>Why the app cannot use the name it holds so that it never runs twice. %1 is a number.</extracomment>
        <translation>別のユーザーが使用中です（ユーザー ID %1）</translation>
    </message>
    <message>
        <source>held by a program whose user cannot be told</source>
        <extracomment>Why the app cannot use the name it holds so that it never runs twice.</extracomment>
        <translation>ユーザーを特定できないプログラムが使用中です</translation>
    </message>
    <message>
        <source>Quorent is running already, and this start cannot reach it:
%1
End the running Quorent, then start it again.</source>
        <extracomment>Shown when the app cannot start because a running copy of it cannot be reached. %1 is each way it was tried (a name or a file&apos;s path) with the reason, one a line.</extracomment>
        <translation>Quorent はすでに実行中ですが、今回の起動からは接続できません:
%1
実行中の Quorent を終了してから、もう一度起動してください。</translation>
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
        <translation>ステップ 1 — セッショントークンをコピー</translation>
    </message>
    <message>
        <source>Open Slack in Chrome or Firefox (app.slack.com)</source>
        <extracomment>Slack sign-in instruction</extracomment>
        <translation>Chrome または Firefox で Slack を開きます（app.slack.com）</translation>
    </message>
    <message>
        <source>Run this, copy the text it prints, then click Paste under Token:</source>
        <extracomment>Slack sign-in instruction; Paste and Token are the button and caption below</extracomment>
        <translation>これを実行して表示されたテキストをコピーし、「トークン」の下の「貼り付け」をクリックします:</translation>
    </message>
    <message>
        <source>Token</source>
        <extracomment>Caption of the Slack session token field</extracomment>
        <translation>トークン</translation>
    </message>
    <message>
        <source>Step 2 — Copy your session cookie</source>
        <extracomment>Second sign-in step of the Slack card</extracomment>
        <translation>ステップ 2 — セッション Cookie をコピー</translation>
    </message>
    <message>
        <source>In the developer tools open Application → Cookies → https://app.slack.com (in Firefox: Storage → Cookies)</source>
        <extracomment>Slack sign-in instruction; the arrows lead through the browsers&apos; developer tools</extracomment>
        <translation>開発者ツールで Application → Cookies → https://app.slack.com を開きます（Firefox では Storage → Cookies）</translation>
    </message>
    <message>
        <source>Find the cookie named &quot;d&quot;, copy its value, then click Paste under Cookie:</source>
        <extracomment>Slack sign-in instruction; d is the cookie&apos;s name, Paste and Cookie the button and caption below</extracomment>
        <translation>「d」という名前の Cookie を探して値をコピーし、「Cookie」の下の「貼り付け」をクリックします:</translation>
    </message>
    <message>
        <source>Cookie</source>
        <extracomment>Caption of the Slack session cookie field</extracomment>
        <translation>Cookie</translation>
    </message>
    <message>
        <source>Connect</source>
        <extracomment>Button of the Slack card that checks the pasted session</extracomment>
        <translation>接続</translation>
    </message>
    <message>
        <source>Session expired — paste a new token and cookie to reconnect.</source>
        <extracomment>Shown while Slack refuses the stored session</extracomment>
        <translation>セッションの有効期限が切れました — 新しいトークンと Cookie を貼り付けて再接続してください。</translation>
    </message>
    <message>
        <source>Refresh Session</source>
        <extracomment>Button of the Slack card that signs in again with the pasted session</extracomment>
        <translation>セッションを更新</translation>
    </message>
    <message>
        <source>Verifying…</source>
        <extracomment>A chat sign-in button while the session is being checked</extracomment>
        <translation>確認中…</translation>
    </message>
    <message>
        <source>No channels found. Make sure your token has channels:read scope.</source>
        <extracomment>The Slack channel picker when the list is empty</extracomment>
        <translation>チャンネルが見つかりません。トークンに channels:read スコープがあることを確認してください。</translation>
    </message>
    <message>
        <source>Monitoring all channels you&apos;re a member of.</source>
        <extracomment>Summary of the Slack channel picker when every channel is watched</extracomment>
        <translation>参加しているすべてのチャンネルを監視しています。</translation>
    </message>
    <message>
        <source>Add a note (reply in thread)</source>
        <extracomment>Command group of the Slack card</extracomment>
        <translation>メモを追加（スレッドで返信）</translation>
    </message>
    <message>
        <source>Prefix required: &quot;create task&quot;, &quot;add task&quot;, or &quot;new task&quot;. Date defaults to today. Duration defaults to the value set below.</source>
        <extracomment>Help of the create commands; the quoted words are the commands and stay in English</extracomment>
        <translation>先頭に「create task」「add task」「new task」のいずれかが必要です。日付の既定は今日です。長さは下で設定した値が既定になります。</translation>
    </message>
    <message>
        <source>&quot;current&quot; shows the active task + its notes. &quot;next&quot; shows the upcoming task. &quot;notes&quot; shows notes for the current task, or for a specific task by name.</source>
        <extracomment>Help of the Slack questions; the quoted words are the commands and stay in English</extracomment>
        <translation>「current」で実行中のタスクとそのメモを表示します。「next」で次のタスクを表示します。「notes」で現在のタスク、または名前で指定したタスクのメモを表示します。</translation>
    </message>
    <message>
        <source>Reply in the thread of any Quorent-created task with &quot;note:&quot; to attach a note. You&apos;ll get 👍📝 to confirm.</source>
        <extracomment>Help of Slack&apos;s note replies; &quot;note:&quot; stays in English</extracomment>
        <translation>Quorent が作成したタスクのスレッドに「note:」で返信すると、メモを追加できます。確認として 👍📝 が付きます。</translation>
    </message>
</context>
<context>
    <name>SlackManager</name>
    <message>
        <source>Could not reach Slack</source>
        <extracomment>Slack card: the sign-in got no usable answer. &quot;Slack&quot; is the product name.</extracomment>
        <translation>Slack に接続できませんでした</translation>
    </message>
    <message>
        <source>The session could not be kept in the keyring: %1</source>
        <extracomment>Slack card: signed in, but the keyring refused to keep the session. %1 is the keyring&apos;s error.</extracomment>
        <translation>セッションをキーリングに保存できませんでした: %1</translation>
    </message>
    <message>
        <source>Slack refused the request (%1).</source>
        <translation>Slack がリクエストを拒否しました（%1）。</translation>
    </message>
    <message>
        <source>Slack ended the session. Sign in again.</source>
        <extracomment>Slack card: Slack no longer accepts the stored session.</extracomment>
        <translation>Slack がセッションを終了しました。もう一度サインインしてください。</translation>
    </message>
    <message>
        <source>Slack asks to wait. Trying again at %1.</source>
        <extracomment>Slack card: Slack asked the app to wait; %1 is the clock time of the next try.</extracomment>
        <translation>Slack から待つよう求められました。%1 に再試行します。</translation>
    </message>
</context>
<context>
    <name>SmartList</name>
    <message>
        <source>Today</source>
        <extracomment>Smart task list: blocks scheduled for today</extracomment>
        <translation>今日</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <extracomment>Smart task list: blocks scheduled after today</extracomment>
        <translation>今後</translation>
    </message>
    <message>
        <source>Overdue</source>
        <extracomment>Smart task list: blocks past their due date</extracomment>
        <translation>期限切れ</translation>
    </message>
    <message>
        <source>Completed</source>
        <extracomment>Smart task list: finished blocks</extracomment>
        <translation>完了済み</translation>
    </message>
    <message>
        <source>Nothing scheduled for today yet.</source>
        <extracomment>Empty state for the Today smart list</extracomment>
        <translation>今日の予定はまだありません。</translation>
    </message>
    <message>
        <source>No blocks scheduled beyond today.</source>
        <extracomment>Empty state for the Upcoming smart list</extracomment>
        <translation>明日以降に予定されたブロックはありません。</translation>
    </message>
    <message>
        <source>Nothing past its due date. All clear.</source>
        <extracomment>Empty state for the Overdue smart list</extracomment>
        <translation>期限切れの項目はありません。すべて順調です。</translation>
    </message>
    <message>
        <source>No completed tasks yet.</source>
        <extracomment>Empty state for the Completed smart list</extracomment>
        <translation>完了したタスクはまだありません。</translation>
    </message>
</context>
<context>
    <name>Snooze</name>
    <message>
        <source>+15m</source>
        <extracomment>Snooze button on the block-end alert: extend by 15 minutes</extracomment>
        <translation>+15分</translation>
    </message>
    <message>
        <source>+30m</source>
        <extracomment>Snooze button on the block-end alert: extend by 30 minutes</extracomment>
        <translation>+30分</translation>
    </message>
    <message>
        <source>+1h</source>
        <extracomment>Snooze button on the block-end alert: extend by 1 hour</extracomment>
        <translation>+1時間</translation>
    </message>
</context>
<context>
    <name>StatusItem</name>
    <message>
        <source>Quorent: %1, %2 elapsed</source>
        <extracomment>Tray item tooltip and accessible description while a stopwatch task runs. 1: task title, 2: elapsed clock time (mm:ss or hh:mm:ss).</extracomment>
        <translation>Quorent: %1、%2経過</translation>
    </message>
    <message>
        <source>Quorent: %1, %2 remaining</source>
        <extracomment>Tray item tooltip and accessible description while a time block counts down. 1: task title, 2: remaining clock time (mm:ss or hh:mm:ss).</extracomment>
        <translation>Quorent: %1、残り%2</translation>
    </message>
    <message>
        <source>Quorent: next up %1 at %2</source>
        <extracomment>Tray item tooltip and accessible description when nothing is running but a later block exists. 1: task title, 2: its start time.</extracomment>
        <translation>Quorent: 次は%2から%1</translation>
    </message>
    <message>
        <source>Quorent: nothing scheduled</source>
        <extracomment>Tray item tooltip and accessible description when no block is running and none is upcoming.</extracomment>
        <translation>Quorent: 予定なし</translation>
    </message>
    <message>
        <source>%1h</source>
        <extracomment>Tray icon text when the icon is too small for the whole clock: whole hours left or elapsed, e.g. &quot;2h&quot;.</extracomment>
        <translation>%1時間</translation>
    </message>
    <message>
        <source>%1s</source>
        <extracomment>Tray icon text when the icon is too small for the whole clock: seconds in the last minute, e.g. &quot;45s&quot;.</extracomment>
        <translation>%1秒</translation>
    </message>
    <message>
        <source>Next: %1 at %2</source>
        <extracomment>Second line of the tray tooltip while a block runs. 1: the next block&apos;s title, 2: its start time.</extracomment>
        <translation>次: %2 に %1</translation>
    </message>
</context>
<context>
    <name>StorageAlerts</name>
    <message>
        <source>Your data is opened read-only</source>
        <extracomment>Title of the message shown when the settings file cannot be fully read by this version.</extracomment>
        <translation>データは読み取り専用で開かれています</translation>
    </message>
    <message>
        <source>Quorent cannot save your data</source>
        <extracomment>Title of the message shown when saving the user&apos;s data fails.</extracomment>
        <translation>Quorent はデータを保存できません</translation>
    </message>
    <message>
        <source>Some tasks could not be read</source>
        <extracomment>Title of the message shown at launch when some stored tasks could not be read.</extracomment>
        <translation>一部のタスクを読み込めませんでした</translation>
    </message>
    <message numerus="yes">
        <source>%n stored task(s) could not be read.</source>
        <extracomment>Shown at launch; %n is how many stored tasks could not be read.</extracomment>
        <translation>
            <numerusform>保存されたタスク %n 件を読み込めませんでした。</numerusform>
        </translation>
    </message>
    <message>
        <source>The stored task list could not be read.</source>
        <extracomment>Shown at launch when nothing of the stored task list could be read.</extracomment>
        <translation>保存されたタスクリストを読み込めませんでした。</translation>
    </message>
    <message>
        <source>They are kept unchanged in %1 and written back with every save.</source>
        <extracomment>%1 is the path of the settings file.</extracomment>
        <translation>これらは %1 にそのまま保持され、保存のたびに書き戻されます。</translation>
    </message>
    <message>
        <source>An untouched copy of the stored list is kept in %1 under the key “%2”; adding or changing tasks does not touch it.</source>
        <extracomment>%1 is the path of the settings file, %2 the key of the copy inside it.</extracomment>
        <translation>保存されたリストの未変更のコピーが %1 のキー「%2」に保持されています。タスクを追加・変更してもこのコピーは変わりません。</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, is missing.</source>
        <extracomment>Shown at launch; %1 is the path of the file that held the stored task list.</extracomment>
        <translation>タスクリストを保存しているファイル %1 が見つかりません。</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, is cut short.</source>
        <extracomment>Shown at launch; %1 is the path of the file that holds the stored task list.</extracomment>
        <translation>タスクリストを保存しているファイル %1 が途中で切れています。</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, is empty.</source>
        <extracomment>Shown at launch; %1 is the path of the file that holds the stored task list.</extracomment>
        <translation>タスクリストを保存しているファイル %1 が空です。</translation>
    </message>
    <message>
        <source>Where the file holding your task list should be, %1, there is a folder.</source>
        <extracomment>Shown at launch; %1 is the path where the file holding the stored task list should be.</extracomment>
        <translation>タスクリストを保存しているファイルがあるべき場所 %1 にフォルダがあります。</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, could not be opened.</source>
        <extracomment>Shown at launch; %1 is the path of the file that holds the stored task list.</extracomment>
        <translation>タスクリストを保存しているファイル %1 を開けませんでした。</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, is damaged.</source>
        <extracomment>Shown at launch; %1 is the path of the file that holds the stored task list.</extracomment>
        <translation>タスクリストを保存しているファイル %1 が破損しています。</translation>
    </message>
    <message numerus="yes">
        <source>About %n stored task(s) could not be read.</source>
        <extracomment>Shown at launch; %n is an estimate of how many stored tasks were lost where the file was cut short.</extracomment>
        <translation>
            <numerusform>約 %n 件の保存されたタスクを読み込めませんでした。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>At least %n stored task(s) could not be read.</source>
        <extracomment>Shown at launch; %n is how many stored tasks could not be read before the stored list breaks off.</extracomment>
        <translation>
            <numerusform>少なくとも %n 件の保存されたタスクを読み込めませんでした。</numerusform>
        </translation>
    </message>
    <message>
        <source>the disk is full</source>
        <extracomment>Why the user&apos;s data cannot be saved.</extracomment>
        <translation>ディスクの空き容量がありません</translation>
    </message>
    <message>
        <source>your disk quota is used up</source>
        <extracomment>Why the user&apos;s data cannot be saved.</extracomment>
        <translation>ディスククォータを使い切りました</translation>
    </message>
    <message>
        <source>the disk is mounted read-only</source>
        <extracomment>Why the user&apos;s data cannot be saved.</extracomment>
        <translation>ディスクが読み取り専用でマウントされています</translation>
    </message>
    <message>
        <source>you have no permission to write there</source>
        <extracomment>Why the user&apos;s data cannot be saved.</extracomment>
        <translation>そこに書き込む権限がありません</translation>
    </message>
    <message>
        <source>there is a folder in its place</source>
        <extracomment>Why a file of the user&apos;s data cannot be saved: a folder has the file&apos;s name.</extracomment>
        <translation>その場所にフォルダがあります</translation>
    </message>
    <message>
        <source>a file stands where one of its folders should be</source>
        <extracomment>Why the user&apos;s data cannot be saved: a file has the name of a folder on the way to it.</extracomment>
        <translation>フォルダがあるべき場所にファイルがあります</translation>
    </message>
    <message>
        <source>Your changes are kept while Quorent runs. Saving is tried again until you quit, and once more as Quorent quits; what cannot be saved then is lost.</source>
        <extracomment>Ends the message shown when the user&apos;s data cannot be saved.</extracomment>
        <translation>変更は Quorent の実行中は保持されます。終了するまで保存を再試行し、Quorent の終了時にもう一度試みます。その時点で保存できないものは失われます。</translation>
    </message>
    <message>
        <source>%1 was written by a newer version of Quorent.</source>
        <extracomment>%1 is the path of the file.</extracomment>
        <translation>%1 は新しいバージョンの Quorent で書き込まれました。</translation>
    </message>
    <message>
        <source>%1 is in a form this version of Quorent does not know.</source>
        <extracomment>%1 is the path of the file.</extracomment>
        <translation>%1 はこのバージョンの Quorent が認識できない形式です。</translation>
    </message>
    <message>
        <source>Quorent cannot read your data</source>
        <extracomment>Title of the message shown when a file of the user&apos;s data cannot be read at all.</extracomment>
        <translation>Quorent はデータを読み込めません</translation>
    </message>
    <message>
        <source>Where %1 should be, there is a folder.</source>
        <extracomment>%1 is the path where the file should be.</extracomment>
        <translation>%1 があるべき場所にフォルダがあります。</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <extracomment>%1 is the path of the file, %2 the system&apos;s reason (e.g. permission denied).</extracomment>
        <translation>%1 を読み込めません: %2。</translation>
    </message>
    <message>
        <source>It is left as it is: changes you make now are kept until you quit but not saved.</source>
        <extracomment>Follows the sentence that says why a file of the user&apos;s data is left alone.</extracomment>
        <translation>ファイルはそのまま残されます。今行った変更は終了するまで保持されますが、保存はされません。</translation>
    </message>
    <message>
        <source>%1 could not be written: %2.</source>
        <extracomment>%1 is the path of the file, %2 the system&apos;s reason.</extracomment>
        <translation>%1 に書き込めませんでした: %2。</translation>
    </message>
    <message>
        <source>%1 could not be written: %2 (%3).</source>
        <extracomment>%1 is the path of the file, %2 why in the user&apos;s words (e.g. the disk is full), %3 the system&apos;s reason.</extracomment>
        <translation>%1 に書き込めませんでした: %2 (%3)。</translation>
    </message>
    <message>
        <source>Nothing can be saved in %1: %2.</source>
        <extracomment>%1 is the path of a folder, %2 the system&apos;s reason.</extracomment>
        <translation>%1 には何も保存できません: %2。</translation>
    </message>
    <message>
        <source>Nothing can be saved in %1: %2 (%3).</source>
        <extracomment>%1 is the path of a folder, %2 why in the user&apos;s words (e.g. the disk is full), %3 the system&apos;s reason.</extracomment>
        <translation>%1 には何も保存できません: %2 (%3)。</translation>
    </message>
    <message>
        <source>Your task list was read from another file</source>
        <extracomment>Title of the message shown at launch when the task list was read from another file than the settings name.</extracomment>
        <translation>タスクリストを別のファイルから読み込みました</translation>
    </message>
    <message>
        <source>%1 names %2 as the file holding your task list, but that file is missing. The newest task list beside it, %3 (saved %4), was read instead, and is named from the next save on. No task list file was deleted.</source>
        <extracomment>Shown at launch, e.g. after the settings file was brought back from a backup. %1 is the path of the settings file, %2 of the missing file it names, %3 of the file read instead, %4 when that one was saved.</extracomment>
        <translation>%1 はタスクリストを保存しているファイルとして %2 を指定していますが、そのファイルが見つかりません。代わりに、その横にある最新のタスクリスト %3（%4 に保存）を読み込みました。次回の保存からはこちらが指定されます。タスクリストのファイルは削除されていません。</translation>
    </message>
</context>
<context>
    <name>StorageCardView</name>
    <message>
        <source>Approximate storage used:</source>
        <extracomment>Label of the estimated size of the tasks in the sync storage</extracomment>
        <translation>おおよその使用容量:</translation>
    </message>
    <message>
        <source>Sync</source>
        <extracomment>Title of the storage card in the settings</extracomment>
        <translation>同期</translation>
    </message>
    <message>
        <source>Your tasks live on this computer. With sync on, Quorent mirrors them to your own sync folder or server so your other computers stay in step — Quorent has no server and never sees your data. Turn it off to keep everything on this computer only; nothing is deleted either way.</source>
        <extracomment>Explanation on the storage card</extracomment>
        <translation>タスクはこのコンピュータに保存されています。同期をオンにすると、Quorent はタスクをあなた自身の同期フォルダまたはサーバにミラーし、ほかのコンピュータも同じ状態に保ちます — Quorent はサーバを持たず、あなたのデータを見ることはありません。オフにするとすべてこのコンピュータだけに保存されます。どちらの場合も何も削除されません。</translation>
    </message>
    <message>
        <source>Use Sync</source>
        <extracomment>Switch on the storage card: mirror the tasks to the sync storage</extracomment>
        <translation>同期を使用</translation>
    </message>
    <message>
        <source>Your Synced Data</source>
        <extracomment>Heading of the storage card&apos;s figures</extracomment>
        <translation>同期されたデータ</translation>
    </message>
    <message>
        <source>Stored in your own sync folder or on your own server, which counts against that disk&apos;s or account&apos;s space — not against any Quorent quota.</source>
        <extracomment>Note under the storage card&apos;s figures</extracomment>
        <translation>あなた自身の同期フォルダまたはサーバに保存され、そのディスクやアカウントの容量を使用します — Quorent の容量制限ではありません。</translation>
    </message>
    <message>
        <source>Synced task records:</source>
        <extracomment>Label of the number of tasks kept in the sync storage</extracomment>
        <translation>同期されたタスクレコード:</translation>
    </message>
</context>
<context>
    <name>SubDrawerView</name>
    <message>
        <source>No slots left today</source>
        <extracomment>Shown in the task editor when no block of the chosen length fits in the rest of the day</extracomment>
        <translation>今日は空き時間がありません</translation>
    </message>
    <message>
        <source>Schedule for tomorrow →</source>
        <extracomment>Button in the task editor&apos;s empty slot list: switch to tomorrow&apos;s slots</extracomment>
        <translation>明日に予定する →</translation>
    </message>
    <message>
        <source>Today</source>
        <extracomment>Day picker in the task editor: schedule for today</extracomment>
        <translation>今日</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <extracomment>Day picker in the task editor: schedule for tomorrow</extracomment>
        <translation>明日</translation>
    </message>
    <message>
        <source>Last time took %1</source>
        <extracomment>Hint under the task editor&apos;s title: how long a finished timer block with a similar title took; %1 is a duration such as 1h 30m</extracomment>
        <translation>前回の所要時間: %1</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>タスクを編集</translation>
    </message>
    <message>
        <source>New Task</source>
        <translation>新規タスク</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the task editor&apos;s close button; nothing is saved</extracomment>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Task...</source>
        <extracomment>Placeholder of the task editor&apos;s title field</extracomment>
        <translation>タスク...</translation>
    </message>
    <message>
        <source>focus session</source>
        <extracomment>Under the duration on the task editor&apos;s timer card</extracomment>
        <translation>集中セッション</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Tooltip of the task editor&apos;s delete button</extracomment>
        <translation>削除</translation>
    </message>
    <message>
        <source>Move to</source>
        <extracomment>Button of the task editor that opens the free-slot picker</extracomment>
        <translation>移動</translation>
    </message>
    <message>
        <source>Schedule</source>
        <extracomment>Mode switch of the task editor: a block in a time slot</extracomment>
        <translation>予定</translation>
    </message>
    <message>
        <source>Timer</source>
        <extracomment>Mode switch of the task editor: a block that starts now and runs a timer</extracomment>
        <translation>タイマー</translation>
    </message>
    <message>
        <source>Start Timer</source>
        <extracomment>Main button of the task editor in timer mode</extracomment>
        <translation>タイマーを開始</translation>
    </message>
    <message>
        <source>Update Task</source>
        <extracomment>Main button of the task editor for a stored task</extracomment>
        <translation>タスクを更新</translation>
    </message>
    <message>
        <source>Add Task</source>
        <translation>タスクを追加</translation>
    </message>
</context>
<context>
    <name>SyncSettingsDialog</name>
    <message>
        <source>Choose the Sync Folder</source>
        <extracomment>Title of the file dialog that picks the sync folder</extracomment>
        <translation>同期フォルダを選択</translation>
    </message>
    <message>
        <source>Sync Settings</source>
        <extracomment>Title of the dialog where the sync folder or server is chosen</extracomment>
        <translation>同期設定</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <extracomment>Choice in the sync settings: sync through a folder the computers share</extracomment>
        <translation>共有フォルダ</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <extracomment>Button in the sync settings that opens a file dialog to pick the sync folder</extracomment>
        <translation>フォルダを選択…</translation>
    </message>
    <message>
        <source>Server (WebDAV)</source>
        <extracomment>Choice in the sync settings: sync through a WebDAV server</extracomment>
        <translation>サーバ（WebDAV）</translation>
    </message>
    <message>
        <source>This folder can&apos;t be the sync folder: Quorent keeps its own data there. Choose another folder.</source>
        <extracomment>Shown in the sync settings when the chosen folder is Quorent&apos;s own data folder (or not a full path)</extracomment>
        <translation>このフォルダは同期フォルダにできません。Quorent自身のデータが保存されています。別のフォルダを選んでください。</translation>
    </message>
    <message>
        <source>No folder chosen</source>
        <extracomment>In the sync settings when no sync folder is chosen yet</extracomment>
        <translation>フォルダが選択されていません</translation>
    </message>
    <message>
        <source>This folder can&apos;t be the sync folder: it is inside Quorent&apos;s cache folder, which may be emptied at any time. Choose another folder.</source>
        <extracomment>Shown in the sync settings when the chosen folder is inside Quorent&apos;s cache folder</extracomment>
        <translation>このフォルダは同期フォルダにできません。Quorent のキャッシュフォルダ内にあり、いつでも空にされる可能性があります。別のフォルダを選んでください。</translation>
    </message>
</context>
<context>
    <name>SyncStatusCard</name>
    <message>
        <source>Never</source>
        <extracomment>Last sync time when there has been no sync yet</extracomment>
        <translation>なし</translation>
    </message>
    <message>
        <source>Sync Now</source>
        <extracomment>Button that fetches and sends sync changes at once</extracomment>
        <translation>今すぐ同期</translation>
    </message>
    <message>
        <source>This computer has no sync folder or server yet. Choose the folder your computers share, or a server — Quorent will start syncing automatically.</source>
        <extracomment>Hint on the sync card when no sync folder or server is chosen on this computer</extracomment>
        <translation>このコンピュータには同期フォルダもサーバもまだありません。コンピュータ間で共有しているフォルダかサーバを選ぶと、Quorentが自動的に同期を始めます。</translation>
    </message>
    <message>
        <source>Open Sync Settings</source>
        <extracomment>Button on the sync card that opens the sync settings (folder or server)</extracomment>
        <translation>同期設定を開く</translation>
    </message>
    <message>
        <source>Choose…</source>
        <extracomment>Button on the sync card that opens the sync settings to choose the sync folder or server</extracomment>
        <translation>選択…</translation>
    </message>
    <message>
        <source>Fast sync on this network</source>
        <extracomment>Switch on the sync card for the fast sync between computers on the same network</extracomment>
        <translation>このネットワークで高速同期</translation>
    </message>
    <message>
        <source>Last synced: %1</source>
        <extracomment>Second line of the sync card; %1 is when the last sync was (&quot;2 minutes ago&quot;, &quot;Never&quot;)</extracomment>
        <translation>最終同期：%1</translation>
    </message>
    <message>
        <source>Sync is unavailable right now</source>
        <extracomment>Tooltip of the Sync Now button while sync is off or no sync folder or server is chosen</extracomment>
        <translation>現在同期は利用できません</translation>
    </message>
    <message>
        <source>Fetch and send changes now</source>
        <extracomment>Tooltip of the Sync Now button</extracomment>
        <translation>今すぐ変更を取得して送信</translation>
    </message>
    <message>
        <source>No sync folder chosen</source>
        <extracomment>On the sync card when this computer has no sync folder</extracomment>
        <translation>同期フォルダが選択されていません</translation>
    </message>
    <message>
        <source>Sync folder: %1</source>
        <extracomment>On the sync card, the folder this computer syncs through; %1 is its path</extracomment>
        <translation>同期フォルダ：%1</translation>
    </message>
    <message>
        <source>When your computers are on the same network, changes land in a second or two instead of waiting for the next sync. They find each other through Avahi, which must be running. Only a “something changed” signal is sent — never your tasks.</source>
        <extracomment>Description of the fast sync switch on the sync card</extracomment>
        <translation>コンピュータが同じネットワーク上にあれば、次の同期を待たずに変更が1～2秒で届きます。コンピュータ同士は Avahi を通じて互いを見つけるため、Avahi が動作している必要があります。送られるのは「何かが変わった」という合図だけで、タスクは送られません。</translation>
    </message>
    <message>
        <source>%1 Your data is safe on this computer — Quorent will retry automatically.</source>
        <extracomment>Sentence under a failed sync; %1 is the error message</extracomment>
        <translation>%1 データはこのコンピュータに安全に保存されています。Quorentが自動的に再試行します。</translation>
    </message>
    <message>
        <source>Enter the Password Again…</source>
        <extracomment>Button on the sync card when the sync server refused the password: opens the sync settings</extracomment>
        <translation>パスワードを再入力…</translation>
    </message>
    <message>
        <source>No sync server chosen</source>
        <extracomment>On the sync card when the sync goes through a server that is not set yet</extracomment>
        <translation>同期サーバーが選択されていません</translation>
    </message>
    <message>
        <source>Sync server: %1</source>
        <extracomment>On the sync card, the WebDAV server this computer syncs through; %1 is its address</extracomment>
        <translation>同期サーバー: %1</translation>
    </message>
    <message>
        <source>Sync server (%1): %2</source>
        <extracomment>On the sync card, the WebDAV server this computer syncs through; %1 is the user name, %2 its address</extracomment>
        <translation>同期サーバー（%1）: %2</translation>
    </message>
</context>
<context>
    <name>TaskActionsMenu</name>
    <message>
        <source>Edit Task</source>
        <translation>タスクを編集</translation>
    </message>
    <message>
        <source>Mark Complete</source>
        <translation>完了にする</translation>
    </message>
    <message>
        <source>Move to Tomorrow</source>
        <translation>明日に移動</translation>
    </message>
    <message>
        <source>Snooze timer</source>
        <translation>タイマーを延長</translation>
    </message>
    <message>
        <source>Move to list</source>
        <translation>リストに移動</translation>
    </message>
    <message>
        <source>No lists yet — create one in Lists.</source>
        <extracomment>The dash is an em dash.</extracomment>
        <translation>リストがまだありません — 「リスト」で作成してください。</translation>
    </message>
    <message>
        <source>Remove from list</source>
        <translation>リストから削除</translation>
    </message>
    <message>
        <source>Delete Task</source>
        <translation>タスクを削除</translation>
    </message>
</context>
<context>
    <name>TaskListPaneState</name>
    <message>
        <source>Delete “%1”?</source>
        <extracomment>Title of the confirmation before a task list is deleted. %1: the list&apos;s name</extracomment>
        <translation>「%1」を削除しますか？</translation>
    </message>
    <message>
        <source>Delete list?</source>
        <extracomment>Title of the confirmation before a task list is deleted, when the list is already gone</extracomment>
        <translation>リストを削除しますか？</translation>
    </message>
</context>
<context>
    <name>TaskListPaneView</name>
    <message>
        <source>Back to Lists</source>
        <extracomment>Help text of the back button of a task list</extracomment>
        <translation>リスト一覧に戻る</translation>
    </message>
    <message>
        <source>Updates itself</source>
        <extracomment>Caption of a smart list&apos;s header: its content follows the tasks by itself</extracomment>
        <translation>自動で更新</translation>
    </message>
    <message>
        <source>Lists</source>
        <extracomment>Header of the overview of the user&apos;s task lists</extracomment>
        <translation>リスト</translation>
    </message>
    <message>
        <source>New List</source>
        <extracomment>Button that opens the editor for a new task list</extracomment>
        <translation>新規リスト</translation>
    </message>
    <message>
        <source>This list no longer exists</source>
        <extracomment>Header of a task list that was deleted while shown</extracomment>
        <translation>このリストはもう存在しません</translation>
    </message>
    <message>
        <source>List actions</source>
        <extracomment>Accessible name of a task list&apos;s menu button</extracomment>
        <translation>リストの操作</translation>
    </message>
    <message>
        <source>Edit list…</source>
        <extracomment>Task list menu: opens the list editor</extracomment>
        <translation>リストを編集…</translation>
    </message>
    <message>
        <source>Move earlier</source>
        <extracomment>Task list menu: moves the list one place up in the user&apos;s order</extracomment>
        <translation>前へ移動</translation>
    </message>
    <message>
        <source>Move later</source>
        <extracomment>Task list menu: moves the list one place down in the user&apos;s order</extracomment>
        <translation>後ろへ移動</translation>
    </message>
    <message>
        <source>Delete list</source>
        <extracomment>Task list menu: asks before the list is deleted</extracomment>
        <translation>リストを削除</translation>
    </message>
    <message>
        <source>Nothing here</source>
        <extracomment>Title of an empty smart list</extracomment>
        <translation>何もありません</translation>
    </message>
    <message>
        <source>List not found</source>
        <extracomment>Title of the empty state shown when a task list no longer exists</extracomment>
        <translation>リストが見つかりません</translation>
    </message>
    <message>
        <source>This list is empty</source>
        <extracomment>Title of the empty state of a task list with no tasks</extracomment>
        <translation>このリストは空です</translation>
    </message>
    <message>
        <source>Open the ⋯ menu on any task and choose “Move to list” to add it here.</source>
        <extracomment>Empty state for a task list with no tasks. “Move to list” is the wording of a menu item elsewhere in the app — keep the two translations identical.</extracomment>
        <translation>タスクの ⋯ メニューを開き、「リストに移動」を選ぶとここに追加されます。</translation>
    </message>
    <message numerus="yes">
        <source>%n tasks</source>
        <extracomment>Number of tasks in a task list, under its name in the overview</extracomment>
        <translation>
            <numerusform>%n件のタスク</numerusform>
        </translation>
    </message>
    <message>
        <source>No lists yet</source>
        <extracomment>Title of the overview of task lists when there is none</extracomment>
        <translation>まだリストがありません</translation>
    </message>
    <message>
        <source>Lists group tasks that belong together — Work, Errands, a side project. Today, Upcoming, Overdue and Completed stay automatic.</source>
        <extracomment>Explanation in the overview of task lists when there is none</extracomment>
        <translation>リストは関連するタスクをまとめます — 仕事、用事、サイドプロジェクトなど。今日、今後、期限切れ、完了は自動のままです。</translation>
    </message>
    <message>
        <source>Create your first list</source>
        <extracomment>Button in the overview of task lists when there is none</extracomment>
        <translation>最初のリストを作成</translation>
    </message>
    <message numerus="yes">
        <source>%n tasks are waiting to be filed.</source>
        <extracomment>Under the empty overview of task lists: tasks that belong to no list</extracomment>
        <translation>
            <numerusform>%n件のタスクがリスト分けを待っています。</numerusform>
        </translation>
    </message>
    <message>
        <source>The tasks in this list are kept — they just stop belonging to a list.</source>
        <extracomment>Message of the confirmation before a task list is deleted</extracomment>
        <translation>このリストのタスクは残ります — どのリストにも属さなくなるだけです。</translation>
    </message>
    <message>
        <source>Delete List</source>
        <extracomment>Confirmation button that deletes a task list</extracomment>
        <translation>リストを削除</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button that keeps the task list</extracomment>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>It may have been deleted on another computer. Its tasks are still safe.</source>
        <extracomment>Empty state shown when a task list no longer exists</extracomment>
        <translation>別のコンピュータで削除された可能性があります。タスクは失われていません。</translation>
    </message>
</context>
<context>
    <name>TaskRow</name>
    <message>
        <source>Done</source>
        <extracomment>Badge of a completed block on the timeline.</extracomment>
        <translation>完了</translation>
    </message>
    <message numerus="yes">
        <source>%n mins</source>
        <extracomment>Length of a block on the timeline, in whole minutes.</extracomment>
        <translation>
            <numerusform>%n分</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TaskRowButtons</name>
    <message>
        <source>Edit notes</source>
        <extracomment>Tooltip of a task row&apos;s notes button</extracomment>
        <translation>メモを編集</translation>
    </message>
    <message>
        <source>Add notes</source>
        <translation>メモを追加</translation>
    </message>
    <message>
        <source>Edit Notes</source>
        <extracomment>Hint bubble over a task row&apos;s notes button</extracomment>
        <translation>メモを編集</translation>
    </message>
    <message>
        <source>Add Notes</source>
        <translation>メモを追加</translation>
    </message>
    <message>
        <source>Edit transcript</source>
        <extracomment>Tooltip of a task row&apos;s transcript button</extracomment>
        <translation>文字起こしを編集</translation>
    </message>
    <message>
        <source>Add transcript</source>
        <translation>文字起こしを追加</translation>
    </message>
    <message>
        <source>Edit Transcript</source>
        <extracomment>Hint bubble over a task row&apos;s transcript button</extracomment>
        <translation>文字起こしを編集</translation>
    </message>
    <message>
        <source>Add Transcript</source>
        <translation>文字起こしを追加</translation>
    </message>
    <message>
        <source>AI Delegate</source>
        <extracomment>Tooltip and hint of a task row&apos;s button that hands the task to an AI agent</extracomment>
        <translation>AIに任せる</translation>
    </message>
    <message>
        <source>More Options</source>
        <extracomment>Tooltip and hint of a task row&apos;s button that opens its actions menu</extracomment>
        <translation>その他のオプション</translation>
    </message>
    <message>
        <source>Transcript</source>
        <extracomment>Heading of the transcript popover of a task.</extracomment>
        <translation>文字起こし</translation>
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
        <translation>タスク</translation>
    </message>
    <message>
        <source>Lists</source>
        <translation>リスト</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>テンプレート</translation>
    </message>
</context>
<context>
    <name>TemplateBlockCard</name>
    <message>
        <source>Untitled block</source>
        <extracomment>Title of a template block card whose block has no title</extracomment>
        <translation>無題のブロック</translation>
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
        <translation>適用</translation>
    </message>
    <message>
        <source>Apply to Today</source>
        <extracomment>Apply menu entry: puts the template&apos;s blocks on today</extracomment>
        <translation>今日に適用</translation>
    </message>
    <message>
        <source>Apply to Tomorrow</source>
        <extracomment>Apply menu entry: puts the template&apos;s blocks on tomorrow</extracomment>
        <translation>明日に適用</translation>
    </message>
    <message>
        <source>Routine paused</source>
        <extracomment>Tooltip of the pause mark of a paused routine</extracomment>
        <translation>ルーティンは一時停止中</translation>
    </message>
    <message>
        <source>Add template</source>
        <extracomment>Template menu entry that makes a new empty template</extracomment>
        <translation>テンプレートを追加</translation>
    </message>
    <message>
        <source>Save today as template</source>
        <extracomment>Template menu entry that makes a template of today&apos;s blocks</extracomment>
        <translation>今日をテンプレートとして保存</translation>
    </message>
    <message>
        <source>Rename template</source>
        <extracomment>Template menu entry that opens the rename popover
----------
Title of the rename popover of a template</extracomment>
        <translation>テンプレート名を変更</translation>
    </message>
    <message>
        <source>Duplicate template</source>
        <extracomment>Template menu entry that copies the shown template</extracomment>
        <translation>テンプレートを複製</translation>
    </message>
    <message>
        <source>Create routine</source>
        <extracomment>Template menu entry that opens the weekday picker making the template a routine</extracomment>
        <translation>ルーティンを作成</translation>
    </message>
    <message>
        <source>Pause routine</source>
        <extracomment>Template menu entry that stops a routine from applying itself</extracomment>
        <translation>ルーティンを一時停止</translation>
    </message>
    <message>
        <source>Resume routine</source>
        <extracomment>Template menu entry that lets a paused routine apply itself again</extracomment>
        <translation>ルーティンを再開</translation>
    </message>
    <message>
        <source>Delete template</source>
        <extracomment>Template menu entry that deletes the shown template at once</extracomment>
        <translation>テンプレートを削除</translation>
    </message>
    <message>
        <source>No templates</source>
        <extracomment>Routine picker label when the user has not created any templates yet
----------
Empty template drawer: no template exists</extracomment>
        <translation>テンプレートなし</translation>
    </message>
    <message>
        <source>Create your first template</source>
        <extracomment>Button of the empty template drawer that makes a first template</extracomment>
        <translation>最初のテンプレートを作成</translation>
    </message>
    <message>
        <source>No blocks yet</source>
        <extracomment>Empty template: title and hint</extracomment>
        <translation>ブロックはまだありません</translation>
    </message>
    <message>
        <source>Template name</source>
        <extracomment>Placeholder of the template name field</extracomment>
        <translation>テンプレート名</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of the rename popover that closes it without renaming
----------
Answer of the overlap dialog: apply nothing</extracomment>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Rename</source>
        <extracomment>Button of the rename popover that stores the new name</extracomment>
        <translation>名前を変更</translation>
    </message>
    <message numerus="yes">
        <source>%n blocks overlap existing tasks</source>
        <extracomment>Confirmation dialog title before applying a routine. Placeholder is how many blocks clash with tasks already scheduled.</extracomment>
        <translation>
            <numerusform>%n ブロックが既存のタスクと重なっています</numerusform>
        </translation>
    </message>
    <message>
        <source>Skip conflicting blocks</source>
        <extracomment>Answer of the overlap dialog: apply only the blocks that overlap nothing</extracomment>
        <translation>重なるブロックをスキップ</translation>
    </message>
    <message>
        <source>Add anyway</source>
        <extracomment>Answer of the overlap dialog: apply every block</extracomment>
        <translation>それでも追加</translation>
    </message>
    <message>
        <source>Click + to add time blocks to this template.</source>
        <extracomment>Hint of an empty template; the + is the add row at the bottom</extracomment>
        <translation>+ をクリックしてこのテンプレートにタイムブロックを追加します。</translation>
    </message>
</context>
<context>
    <name>TimerStrip</name>
    <message>
        <source>+15m</source>
        <extracomment>Timer button: add 15 minutes to the running block</extracomment>
        <translation>+15分</translation>
    </message>
    <message>
        <source>+30m</source>
        <extracomment>Timer button: add 30 minutes to the running block</extracomment>
        <translation>+30分</translation>
    </message>
</context>
<context>
    <name>TodoDrawerView</name>
    <message>
        <source>%1 min</source>
        <extracomment>A to-do list&apos;s default task length; %1 is a number of minutes</extracomment>
        <translation>%1分</translation>
    </message>
    <message>
        <source>Default duration when dropped on the timeline</source>
        <extracomment>Tooltip of a to-do list&apos;s default-duration menu</extracomment>
        <translation>タイムラインにドロップしたときの既定の長さ</translation>
    </message>
    <message>
        <source>No todo lists</source>
        <extracomment>Title of the to-do panel while the user has no to-do list</extracomment>
        <translation>ToDoリストはありません</translation>
    </message>
    <message>
        <source>Create a list, add items, then drag
them onto the timeline to schedule.</source>
        <extracomment>Hint of the empty to-do panel; the line break splits it in two centred lines</extracomment>
        <translation>リストを作成して項目を追加し、
タイムラインにドラッグして予定に入れます。</translation>
    </message>
    <message>
        <source>Create a list</source>
        <extracomment>Button of the empty to-do panel opening the new list popover</extracomment>
        <translation>リストを作成</translation>
    </message>
    <message>
        <source>Add todo…</source>
        <extracomment>Placeholder of the field adding an item to the shown to-do list</extracomment>
        <translation>ToDoを追加…</translation>
    </message>
    <message>
        <source>No lists</source>
        <extracomment>Title of the to-do list menu while there is no list</extracomment>
        <translation>リストなし</translation>
    </message>
    <message>
        <source>No items yet — add one below.</source>
        <extracomment>Shown in a to-do list that has no open items</extracomment>
        <translation>まだ項目がありません。下で追加してください。</translation>
    </message>
    <message>
        <source>Scheduled</source>
        <extracomment>Divider above the to-do items already dropped on the timeline</extracomment>
        <translation>予定済み</translation>
    </message>
    <message>
        <source>New list</source>
        <extracomment>Title of the popover creating a to-do list</extracomment>
        <translation>新規リスト</translation>
    </message>
    <message>
        <source>List name</source>
        <extracomment>Placeholder of the name field in the new list popover</extracomment>
        <translation>リスト名</translation>
    </message>
    <message>
        <source>New group</source>
        <extracomment>Title of the popover creating a group of to-do lists</extracomment>
        <translation>新規グループ</translation>
    </message>
    <message>
        <source>Group name</source>
        <extracomment>Placeholder of the name field in the new group popover</extracomment>
        <translation>グループ名</translation>
    </message>
</context>
<context>
    <name>TodoItemRow</name>
    <message>
        <source>Mark complete</source>
        <extracomment>Tooltip of the round button that ticks a to-do item off</extracomment>
        <translation>完了にする</translation>
    </message>
</context>
<context>
    <name>TodoListMenu</name>
    <message>
        <source>Lists</source>
        <extracomment>Menu section of the to-do lists while no group exists</extracomment>
        <translation>リスト</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <extracomment>Menu section of the to-do lists that are in no group</extracomment>
        <translation>グループなし</translation>
    </message>
    <message>
        <source>New list…</source>
        <extracomment>Menu entry that opens the popover creating a to-do list</extracomment>
        <translation>新規リスト…</translation>
    </message>
    <message>
        <source>New group…</source>
        <extracomment>Menu entry that opens the popover creating a group of to-do lists</extracomment>
        <translation>新規グループ…</translation>
    </message>
    <message>
        <source>Move &quot;%1&quot; to</source>
        <extracomment>Submenu moving the shown to-do list into a group; %1 is the list&apos;s name</extracomment>
        <translation>「%1」の移動先</translation>
    </message>
    <message>
        <source>None (ungrouped)</source>
        <extracomment>Entry of the &quot;Move to&quot; submenu that takes the list out of every group</extracomment>
        <translation>なし（グループなし）</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;</source>
        <extracomment>Menu entry deleting the shown to-do list at once; %1 is the list&apos;s name</extracomment>
        <translation>「%1」を削除</translation>
    </message>
    <message>
        <source>Manage groups</source>
        <extracomment>Submenu listing the groups of to-do lists to delete</extracomment>
        <translation>グループを管理</translation>
    </message>
    <message>
        <source>Delete group &quot;%1&quot;</source>
        <extracomment>Entry deleting a group of to-do lists (its lists stay); %1 is the group&apos;s name</extracomment>
        <translation>グループ「%1」を削除</translation>
    </message>
</context>
<context>
    <name>TodoNamePopoverContent</name>
    <message>
        <source>Cancel</source>
        <extracomment>Button closing the new list or new group popover without creating anything</extracomment>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Create</source>
        <extracomment>Button creating the list or group named in the popover</extracomment>
        <translation>作成</translation>
    </message>
</context>
<context>
    <name>TodoistCardView</name>
    <message>
        <source>Connect Todoist</source>
        <extracomment>Title of the Todoist card&apos;s connect box; Todoist is a product name</extracomment>
        <translation>Todoist に接続</translation>
    </message>
    <message>
        <source>Find your API token at %1 → Settings → Integrations → Developer.</source>
        <extracomment>Where to find the token. %1 is Todoist&apos;s web address; the arrows lead through Todoist&apos;s own menus.</extracomment>
        <translation>API トークンは %1 → Settings → Integrations → Developer にあります。</translation>
    </message>
    <message>
        <source>API Token</source>
        <extracomment>Caption of the Todoist token field</extracomment>
        <translation>API トークン</translation>
    </message>
    <message>
        <source>Paste your Todoist API token</source>
        <extracomment>How-to step of the Todoist card</extracomment>
        <translation>Todoist の API トークンを貼り付け</translation>
    </message>
    <message>
        <source>Browse all your active tasks from Todoist</source>
        <extracomment>How-to step of the Todoist card</extracomment>
        <translation>Todoist のアクティブなタスクをすべて表示</translation>
    </message>
    <message>
        <source>Click + to time-block any task in Quorent</source>
        <extracomment>How-to step of the Todoist card; + is the add button of a task row</extracomment>
        <translation>+ をクリックして、タスクを Quorent でタイムブロック</translation>
    </message>
    <message>
        <source>Filter by project to stay focused</source>
        <extracomment>How-to step of the Todoist card</extracomment>
        <translation>プロジェクトで絞り込んで集中を保つ</translation>
    </message>
    <message>
        <source>My Active Tasks</source>
        <extracomment>Heading of the Todoist card&apos;s task list</extracomment>
        <translation>自分のアクティブなタスク</translation>
    </message>
    <message>
        <source>Refresh tasks</source>
        <extracomment>Tooltip of the Todoist card&apos;s refresh button</extracomment>
        <translation>タスクを更新</translation>
    </message>
    <message>
        <source>No active tasks found.</source>
        <extracomment>The Todoist card&apos;s task list when there is nothing open</extracomment>
        <translation>アクティブなタスクはありません。</translation>
    </message>
    <message>
        <source>Filter by Project</source>
        <extracomment>The Todoist card&apos;s project filter button</extracomment>
        <translation>プロジェクトで絞り込む</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <extracomment>Count badge of the Todoist project filter</extracomment>
        <translation>
            <numerusform>%n件選択中</numerusform>
        </translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Due date of a Todoist task. %1 is the date as the app writes dates, such as &quot;Fri, Dec 18&quot;.</extracomment>
        <translation>期限 %1</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of a Todoist task row</extracomment>
        <translation>タスクボードに追加</translation>
    </message>
    <message>
        <source>Due %1, %2</source>
        <extracomment>Due date and time of a Todoist task. %1 is the date, such as &quot;Fri, Dec 18&quot;; %2 the time on the user&apos;s clock, such as &quot;9:00 AM&quot; or &quot;09:00&quot;.</extracomment>
        <translation>期限 %1 %2</translation>
    </message>
    <message>
        <source>Only the first %1 open tasks are listed: Todoist has more.</source>
        <extracomment>Under the Todoist card&apos;s task list head: Todoist has more open tasks than the card reads. %1 is the number read, such as 1,000.</extracomment>
        <translation>未完了のタスクは最初の %1 件のみ表示しています。Todoist にはさらにあります。</translation>
    </message>
    <message>
        <source>Only the first %1 open tasks of each chosen project are listed: a project has more.</source>
        <extracomment>Under the Todoist card&apos;s task list head: a project chosen in the filter has more open tasks than the card reads of each project. %1 is the number read, such as 1,000.</extracomment>
        <translation>選択した各プロジェクトの未完了タスクは最初の %1 件のみ表示しています。さらにタスクのあるプロジェクトがあります。</translation>
    </message>
    <message>
        <source>Only the first %1 projects are listed in the filter.</source>
        <extracomment>Under the Todoist card&apos;s task list head: Todoist has more projects than the filter lists. %1 is the number listed, such as 1,000.</extracomment>
        <translation>絞り込みの一覧には最初の %1 件のプロジェクトのみ表示しています。</translation>
    </message>
</context>
<context>
    <name>TodoistManager</name>
    <message>
        <source>Invalid API token</source>
        <extracomment>A Todoist connection error: the token was rejected</extracomment>
        <translation>API トークンが無効です</translation>
    </message>
    <message>
        <source>Todoist User</source>
        <extracomment>The name shown for a Todoist account that sent neither a name nor an address</extracomment>
        <translation>Todoist ユーザー</translation>
    </message>
    <message>
        <source>Could not connect to Todoist (status %1)</source>
        <extracomment>A Todoist connection error. %1 is the HTTP status code (0 when the server was not reached). &quot;Todoist&quot; is a product name and stays untranslated.</extracomment>
        <translation>Todoist に接続できませんでした（ステータス %1）</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>Todoist connection error: the desktop keyring did not take the token</extracomment>
        <translation>トークンをキーリングに保存できませんでした: %1</translation>
    </message>
</context>
<context>
    <name>TranscriptFileChooser</name>
    <message>
        <source>Text Files</source>
        <extracomment>Name of the file type filter in the file picker for importing a transcript</extracomment>
        <translation>テキストファイル</translation>
    </message>
    <message>
        <source>Audio and Video Files</source>
        <extracomment>Name of the file type filter in the file picker for choosing media to transcribe</extracomment>
        <translation>オーディオ・ビデオファイル</translation>
    </message>
</context>
<context>
    <name>TranscriptView</name>
    <message>
        <source>Transcript</source>
        <extracomment>Title of the panel that shows and edits a task&apos;s transcript</extracomment>
        <translation>文字起こし</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Button that stores the edited transcript with the task and closes the panel</extracomment>
        <translation>保存</translation>
    </message>
    <message>
        <source>Done</source>
        <extracomment>Button that closes the transcript panel without saving</extracomment>
        <translation>完了</translation>
    </message>
    <message>
        <source>Transcribing audio…</source>
        <extracomment>Shown while the speech in a chosen audio or video file is being turned into text</extracomment>
        <translation>音声を文字起こし中…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Stops the running transcription</extracomment>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>Replaces the transcript being edited with the text on the clipboard</extracomment>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Import File</source>
        <extracomment>Replaces the transcript being edited with the content of a text file</extracomment>
        <translation>ファイルを読み込む</translation>
    </message>
    <message>
        <source>Transcribe Audio</source>
        <extracomment>Turns the speech in an audio or video file into the transcript</extracomment>
        <translation>音声を文字起こし</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>Removes the transcript from the task</extracomment>
        <translation>消去</translation>
    </message>
    <message>
        <source>Select a text file to import as transcript</source>
        <extracomment>Message above the file picker for importing a transcript</extracomment>
        <translation>文字起こしとして読み込むテキストファイルを選択してください</translation>
    </message>
    <message>
        <source>Select an audio or video file to transcribe</source>
        <extracomment>Message above the file picker for choosing media to transcribe</extracomment>
        <translation>文字起こしするオーディオまたはビデオファイルを選択してください</translation>
    </message>
</context>
<context>
    <name>TranscriptionManager</name>
    <message>
        <source>The audio in this file could not be decoded.</source>
        <extracomment>Transcription error: the chosen file has no audio that could be read</extracomment>
        <translation>このファイルの音声をデコードできませんでした。</translation>
    </message>
    <message>
        <source>Speech recognition permission not determined.</source>
        <extracomment>Transcription error: the speech engine has not been asked for permission yet</extracomment>
        <translation>音声認識の許可がまだ決定されていません。</translation>
    </message>
    <message>
        <source>Unknown speech recognition authorization status.</source>
        <extracomment>Transcription error: the speech engine answered with an authorization status we do not recognise</extracomment>
        <translation>音声認識の認証状態が不明です。</translation>
    </message>
    <message>
        <source>Speech recognition is not available on this device.</source>
        <extracomment>Transcription error: this computer has no usable speech recognition</extracomment>
        <translation>このデバイスでは音声認識を利用できません。</translation>
    </message>
    <message>
        <source>No speech detected in the audio file.</source>
        <extracomment>Transcription error: the recording contained no recognisable speech</extracomment>
        <translation>オーディオファイルに音声が見つかりませんでした。</translation>
    </message>
    <message>
        <source>Speech recognition is not allowed for Quorent on this computer.</source>
        <extracomment>Transcription error: the speech engine refused to transcribe for this app.</extracomment>
        <translation>このコンピュータでは Quorent の音声認識が許可されていません。</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Quit Quorent</source>
        <extracomment>Tray icon menu item that quits the app.</extracomment>
        <translation>Quorent を終了</translation>
    </message>
</context>
<context>
    <name>TrelloCardView</name>
    <message>
        <source>Connect Trello</source>
        <extracomment>Title of the Trello card&apos;s connect box; Trello is a product name</extracomment>
        <translation>Trello に接続</translation>
    </message>
    <message>
        <source>Get your API key at %1, then generate a token with the link given there.</source>
        <extracomment>Where to get the key and token. %1 is the web address of Trello&apos;s Power-Ups admin page.</extracomment>
        <translation>%1 で API キーを取得し、そこにあるリンクからトークンを生成します。</translation>
    </message>
    <message>
        <source>API Key</source>
        <extracomment>Caption of the Trello API key field</extracomment>
        <translation>API キー</translation>
    </message>
    <message>
        <source>Token</source>
        <extracomment>Caption of the Trello token field</extracomment>
        <translation>トークン</translation>
    </message>
    <message>
        <source>Get a free API Key from the Trello Power-Ups admin</source>
        <extracomment>How-to step of the Trello card</extracomment>
        <translation>Trello の Power-Up 管理画面で無料の API キーを取得</translation>
    </message>
    <message>
        <source>Generate a permanent Token for Quorent</source>
        <extracomment>How-to step of the Trello card</extracomment>
        <translation>Quorent 用の無期限のトークンを生成</translation>
    </message>
    <message>
        <source>Browse cards assigned to you across all boards</source>
        <extracomment>How-to step of the Trello card</extracomment>
        <translation>すべてのボードで自分に割り当てられたカードを表示</translation>
    </message>
    <message>
        <source>Click + to add any card to your Quorent board</source>
        <extracomment>How-to step of the Trello card; + is the add button of a card row</extracomment>
        <translation>+ をクリックして、カードを Quorent のボードに追加</translation>
    </message>
    <message>
        <source>My Open Cards</source>
        <extracomment>Heading of the Trello card&apos;s list of cards</extracomment>
        <translation>自分の未完了カード</translation>
    </message>
    <message>
        <source>Refresh cards</source>
        <extracomment>Tooltip of the Trello card&apos;s refresh button</extracomment>
        <translation>カードを更新</translation>
    </message>
    <message>
        <source>No open cards assigned to you.</source>
        <extracomment>The Trello card&apos;s list when no open card is assigned</extracomment>
        <translation>自分に割り当てられた未完了のカードはありません。</translation>
    </message>
    <message>
        <source>Filter by Board</source>
        <extracomment>The Trello card&apos;s board filter button</extracomment>
        <translation>ボードで絞り込む</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <extracomment>Count badge of the Trello board filter</extracomment>
        <translation>
            <numerusform>%n件選択中</numerusform>
        </translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Due date of a Trello card: the date part of Trello&apos;s date and time (e.g. 2026-12-16)</extracomment>
        <translation>期限 %1</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of a Trello card row</extracomment>
        <translation>タスクボードに追加</translation>
    </message>
</context>
<context>
    <name>TrelloManager</name>
    <message>
        <source>Access denied — check token permissions</source>
        <extracomment>A Trello connection error: the token lacks the required scopes</extracomment>
        <translation>アクセスが拒否されました — トークンの権限を確認してください</translation>
    </message>
    <message>
        <source>Invalid API key or token</source>
        <extracomment>A Trello connection error: the credentials were rejected</extracomment>
        <translation>API キーまたはトークンが無効です</translation>
    </message>
    <message>
        <source>Could not connect to Trello (status %1)</source>
        <extracomment>A Trello connection error. %1 is the HTTP status code (0 when the server was not reached). &quot;Trello&quot; is a product name and stays untranslated.</extracomment>
        <translation>Trello に接続できませんでした（ステータス %1）</translation>
    </message>
    <message>
        <source>The key and token could not be saved in the keyring: %1</source>
        <extracomment>Trello connection error: the desktop keyring did not take the key and token</extracomment>
        <translation>キーとトークンをキーリングに保存できませんでした: %1</translation>
    </message>
    <message>
        <source>Trello no longer accepts the key and token. Sign out and connect again.</source>
        <extracomment>Trello card: the stored key and token no longer work</extracomment>
        <translation>Trello でこのキーとトークンが使えなくなりました。サインアウトしてから、もう一度接続してください。</translation>
    </message>
</context>
<context>
    <name>UpdateChecker</name>
    <message>
        <source>Download failed: %1</source>
        <extracomment>Update download error. Placeholder is the reason, already translated (a network or file error).
----------
Update download error. Placeholder is the reason, already translated.</extracomment>
        <translation>ダウンロードに失敗しました: %1</translation>
    </message>
    <message>
        <source>Checksum mismatch — the download may be corrupt. Please try again.</source>
        <extracomment>Shown in Settings when the downloaded update fails SHA-256 verification.</extracomment>
        <translation>チェックサムが一致しません — ダウンロードしたファイルが破損している可能性があります。もう一度お試しください。</translation>
    </message>
    <message>
        <source>The update server&apos;s reply is missing &quot;%1&quot;.</source>
        <extracomment>Update check error. Placeholder is the name of a field of the server&apos;s answer.</extracomment>
        <translation>アップデートサーバの応答に“%1”がありません。</translation>
    </message>
    <message>
        <source>The update server&apos;s reply has an invalid &quot;%1&quot;.</source>
        <extracomment>Update check error. Placeholder is the name of a field of the server&apos;s answer.</extracomment>
        <translation>アップデートサーバの応答の“%1”が無効です。</translation>
    </message>
    <message>
        <source>The update server&apos;s reply could not be read.</source>
        <extracomment>Update check error when the server&apos;s answer is not the expected JSON</extracomment>
        <translation>アップデートサーバの応答を読み取れませんでした。</translation>
    </message>
    <message>
        <source>The update service address is not a valid HTTPS address.</source>
        <extracomment>Update check error when the configured update service address is unusable</extracomment>
        <translation>アップデートサービスのアドレスが有効な HTTPS アドレスではありません。</translation>
    </message>
    <message>
        <source>Server returned %1</source>
        <extracomment>Update check error. Placeholder is the HTTP status code.</extracomment>
        <translation>サーバが %1 を返しました</translation>
    </message>
    <message>
        <source>The update information could not be verified.</source>
        <extracomment>Update check error when a release record&apos;s signature does not verify</extracomment>
        <translation>アップデート情報を検証できませんでした。</translation>
    </message>
    <message>
        <source>Quorent %1 is available</source>
        <extracomment>Update alert title. Placeholder is the new version number, e.g. 1.4.2.</extracomment>
        <translation>Quorent %1 が利用可能です</translation>
    </message>
    <message>
        <source>A new version of Quorent is ready to install.</source>
        <extracomment>Update alert body shown when the release has no notes.</extracomment>
        <translation>Quorent の新しいバージョンをインストールできます。</translation>
    </message>
    <message>
        <source>Install Now</source>
        <extracomment>Update alert confirm button</extracomment>
        <translation>今すぐインストール</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>Update alert dismiss button</extracomment>
        <translation>後で</translation>
    </message>
    <message>
        <source>The download address is not secure.</source>
        <extracomment>Update download error when the release&apos;s download address is neither https nor on this machine</extracomment>
        <translation>ダウンロードアドレスが安全ではありません。</translation>
    </message>
    <message>
        <source>Quorent %1 is ready to install</source>
        <extracomment>Post-download alert title. Placeholder is the new version number.</extracomment>
        <translation>Quorent %1 をインストールする準備ができました</translation>
    </message>
    <message>
        <source>Quit Quorent</source>
        <extracomment>Post-download alert confirm button</extracomment>
        <translation>Quorent を終了</translation>
    </message>
    <message>
        <source>Install Later</source>
        <extracomment>Post-download alert dismiss button</extracomment>
        <translation>後でインストール</translation>
    </message>
    <message>
        <source>The new version was saved to %1. Install or run it from there to complete the update, then relaunch.</source>
        <extracomment>Post-download alert body explaining the manual install step. Placeholder is the full path of the saved installer.</extracomment>
        <translation>新しいバージョンを %1 に保存しました。そこからインストールまたは実行してアップデートを完了し、アプリを再起動してください。</translation>
    </message>
    <message>
        <source>The update server offered version %1, which is not newer than this one.</source>
        <extracomment>Update check error. Placeholder is the version the update server offered.</extracomment>
        <translation>アップデートサーバーが提示したバージョン %1 は、このバージョンより新しくありません。</translation>
    </message>
</context>
<context>
    <name>UpdatesSection</name>
    <message>
        <source>Checking…</source>
        <extracomment>Update row status while contacting the update server</extracomment>
        <translation>確認中…</translation>
    </message>
    <message>
        <source>Downloading…</source>
        <extracomment>Update row status while the new build is downloading</extracomment>
        <translation>ダウンロード中…</translation>
    </message>
    <message>
        <source>Ready to install</source>
        <extracomment>Update row status once the new build has finished downloading</extracomment>
        <translation>インストールの準備完了</translation>
    </message>
    <message>
        <source>Version %1 available</source>
        <extracomment>Update row status when a newer build exists. Placeholder is the version number, e.g. 1.4.2.</extracomment>
        <translation>バージョン %1 が利用可能</translation>
    </message>
    <message>
        <source>Up to date</source>
        <extracomment>Update row status when this is the newest build</extracomment>
        <translation>最新の状態です</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>Update button: reveal the downloaded installer</extracomment>
        <translation>開く</translation>
    </message>
    <message>
        <source>Install Now</source>
        <extracomment>Update button: download and install the newer build</extracomment>
        <translation>今すぐインストール</translation>
    </message>
    <message>
        <source>Check</source>
        <extracomment>Update button: look for a newer build</extracomment>
        <translation>確認</translation>
    </message>
    <message>
        <source>Updates</source>
        <extracomment>Title of the updates section in the settings</extracomment>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>Installer saved to Downloads</source>
        <extracomment>Settings row shown once the new build has been downloaded</extracomment>
        <translation>インストーラを「ダウンロード」に保存しました</translation>
    </message>
    <message>
        <source>Open Installer</source>
        <extracomment>Button that opens the downloaded installer</extracomment>
        <translation>インストーラを開く</translation>
    </message>
    <message>
        <source>Downloading… %1%</source>
        <extracomment>Download progress in the settings. Placeholder is the whole percent, e.g. 42.</extracomment>
        <translation>ダウンロード中… %1%</translation>
    </message>
    <message>
        <source>What&apos;s new in %1</source>
        <extracomment>Heading above the release notes. Placeholder is the version number, e.g. 1.4.2.</extracomment>
        <translation>%1 の新機能</translation>
    </message>
    <message>
        <source>Check failed</source>
        <extracomment>Update row status when the last check for a newer build failed; the reason is shown below it</extracomment>
        <translation>確認に失敗しました</translation>
    </message>
    <message>
        <source>Not set up</source>
        <extracomment>Update row status when no update service is configured, so nothing is ever checked</extracomment>
        <translation>未設定</translation>
    </message>
    <message>
        <source>Updates are not set up: no update service is configured.</source>
        <extracomment>Below the updates row when no update service is configured</extracomment>
        <translation>アップデートは設定されていません: アップデートサービスが指定されていません。</translation>
    </message>
</context>
<context>
    <name>UpdatesSettingsPanel</name>
    <message>
        <source>Settings</source>
        <extracomment>Title of the settings panel</extracomment>
        <translation>設定</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button that closes the settings panel</extracomment>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>WebDavServerForm</name>
    <message>
        <source>https://cloud.example.com/remote.php/dav/files/me/Quorent/</source>
        <extracomment>Placeholder of the WebDAV server address field; the example is a Nextcloud address.</extracomment>
        <translation>https://cloud.example.com/remote.php/dav/files/me/Quorent/</translation>
    </message>
    <message>
        <source>App password</source>
        <extracomment>Placeholder of the password field: an app password made in the server&apos;s security settings is best.</extracomment>
        <translation>アプリ用パスワード</translation>
    </message>
    <message>
        <source>Test connection</source>
        <extracomment>Button that signs in to the WebDAV server once to check the address, name and password.</extracomment>
        <translation>接続をテスト</translation>
    </message>
    <message>
        <source>Server address</source>
        <extracomment>Label of the WebDAV server address field.</extracomment>
        <translation>サーバーのアドレス</translation>
    </message>
    <message>
        <source>User name</source>
        <extracomment>Label of the WebDAV user name field.</extracomment>
        <translation>ユーザー名</translation>
    </message>
    <message>
        <source>Password</source>
        <extracomment>Label of the WebDAV password field.</extracomment>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>The password cannot be kept in the keyring: %1</source>
        <extracomment>Shown under the WebDAV form when the desktop keyring refused to keep the password.</extracomment>
        <translation>パスワードをキーリングに保存できません: %1</translation>
    </message>
    <message>
        <source>The server address must start with https:// (http:// only for this computer).</source>
        <extracomment>Shown under the WebDAV form when the server address is not an https address.</extracomment>
        <translation>サーバーのアドレスは https:// で始める必要があります（http:// はこのコンピュータのみ）。</translation>
    </message>
    <message>
        <source>Testing…</source>
        <extracomment>Shown under the WebDAV form while the connection test runs.</extracomment>
        <translation>テスト中…</translation>
    </message>
    <message>
        <source>The server offers no place for the app&apos;s data.</source>
        <translation>サーバーにアプリのデータを置く場所がありません。</translation>
    </message>
    <message>
        <source>Connected. Sync can use this server.</source>
        <extracomment>Shown under the WebDAV form when the connection test succeeded.</extracomment>
        <translation>接続しました。同期でこのサーバーを使用できます。</translation>
    </message>
</context>
<context>
    <name>WeekCalendarGridView</name>
    <message>
        <source>Previous week</source>
        <extracomment>Button of the week grid that shows the week before.</extracomment>
        <translation>前の週</translation>
    </message>
    <message>
        <source>Next week</source>
        <extracomment>Button of the week grid that shows the week after.</extracomment>
        <translation>次の週</translation>
    </message>
</context>
<context>
    <name>WeekDraftEditor</name>
    <message>
        <source>Add</source>
        <extracomment>Button of the editor of a block drawn on the week grid that adds the block.</extracomment>
        <translation>追加</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of the editor of a block drawn on the week grid that drops the block.</extracomment>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Block title</source>
        <extracomment>Placeholder of the title field of a block just drawn on the week grid.</extracomment>
        <translation>ブロックのタイトル</translation>
    </message>
</context>
<context>
    <name>WeekGrid</name>
    <message>
        <source>(%1m)</source>
        <extracomment>Parenthesised block length on the week grid, minutes only.</extracomment>
        <translation>(%1分)</translation>
    </message>
    <message>
        <source>(%1h)</source>
        <extracomment>Parenthesised block length on the week grid, whole hours only.</extracomment>
        <translation>(%1時間)</translation>
    </message>
    <message>
        <source>(%1h %2m)</source>
        <extracomment>Parenthesised block length on the week grid. 1: hours, 2: minutes.</extracomment>
        <translation>(%1時間%2分)</translation>
    </message>
</context>
<context>
    <name>linkchain</name>
    <message>
        <source>%1 is a link that leads round in a loop</source>
        <extracomment>Why a file cannot be written or read: following the links on its way comes back round; %1 is a link&apos;s path.</extracomment>
        <translation>%1 は循環しているシンボリックリンクです</translation>
    </message>
    <message>
        <source>%1 is a link to %2, which does not exist</source>
        <extracomment>Why a file cannot be written or read: %1 is a link&apos;s path, %2 what the link names (a folder that is gone).</extracomment>
        <translation>%1 は存在しない %2 を指すシンボリックリンクです</translation>
    </message>
</context>
<context>
    <name>serviceurl</name>
    <message>
        <source>No address given.</source>
        <translation>アドレスが入力されていません。</translation>
    </message>
    <message>
        <source>Not a web address.</source>
        <translation>Web アドレスではありません。</translation>
    </message>
    <message>
        <source>The address must not carry a user name or password.</source>
        <translation>アドレスにユーザ名やパスワードを含めることはできません。</translation>
    </message>
    <message>
        <source>The address must not carry a query or fragment.</source>
        <translation>アドレスにクエリやフラグメントを含めることはできません。</translation>
    </message>
    <message>
        <source>Plain http is allowed only to this computer; use https.</source>
        <translation>暗号化なしの http はこのコンピュータ宛てにのみ使えます。https を使ってください。</translation>
    </message>
    <message>
        <source>The address must start with https://.</source>
        <translation>アドレスは https:// で始まる必要があります。</translation>
    </message>
</context>
</TS>
