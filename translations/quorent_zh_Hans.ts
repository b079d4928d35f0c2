<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AIDelegationCardView</name>
    <message>
        <source>AI Delegation</source>
        <extracomment>Title of the settings card that switches AI delegation on</extracomment>
        <translation>AI 委派</translation>
    </message>
    <message>
        <source>Enable Task Delegation</source>
        <extracomment>Switch on the AI Delegation card</extracomment>
        <translation>启用任务委派</translation>
    </message>
    <message>
        <source>Shows a ✦ button on tasks to hand them off to an AI assistant.</source>
        <translation>在任务上显示 ✦ 按钮，以便将任务交给 AI 助手。</translation>
    </message>
    <message>
        <source>Configure Claude Code or ChatGPT in Settings first.</source>
        <translation>请先在设置中配置 Claude Code 或 ChatGPT。</translation>
    </message>
    <message>
        <source>Default Provider</source>
        <extracomment>Caption over the choice of AI assistant</extracomment>
        <translation>默认提供商</translation>
    </message>
    <message>
        <source>Anthropic&apos;s Claude — uses Claude Code CLI or Anthropic API</source>
        <extracomment>Leave Anthropic, Claude and Claude Code CLI untranslated</extracomment>
        <translation>Anthropic 的 Claude — 使用 Claude Code CLI 或 Anthropic API</translation>
    </message>
    <message>
        <source>Using Claude</source>
        <translation>正在使用 Claude</translation>
    </message>
    <message>
        <source>Using ChatGPT</source>
        <translation>正在使用 ChatGPT</translation>
    </message>
    <message>
        <source>Add ChatGPT to enable switching</source>
        <translation>添加 ChatGPT 以启用切换</translation>
    </message>
    <message>
        <source>Add Claude to enable switching</source>
        <translation>添加 Claude 以启用切换</translation>
    </message>
    <message>
        <source>You can also switch providers on the fly from the ✦ button on any task, without changing this default.</source>
        <translation>你也可以通过任意任务上的 ✦ 按钮随时切换提供商，而不会更改此默认设置。</translation>
    </message>
    <message>
        <source>OpenAI — uses Codex CLI, with the model set for Codex</source>
        <extracomment>Leave OpenAI and Codex CLI untranslated</extracomment>
        <translation>OpenAI — 使用 Codex CLI，模型沿用 Codex 的设置</translation>
    </message>
    <message>
        <source>OpenAI&apos;s %1 — uses the OpenAI API</source>
        <extracomment>Leave OpenAI untranslated. Placeholder is the model&apos;s name, e.g. gpt-6-luna</extracomment>
        <translation>OpenAI 的 %1 — 使用 OpenAI API</translation>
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
        <translation>已设置 %1 API 密钥</translation>
    </message>
    <message>
        <source>%1 API key required</source>
        <extracomment>API key status. Placeholder is the vendor name, e.g. &quot;Anthropic&quot;.</extracomment>
        <translation>需要 %1 API 密钥</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>Button: delete the stored API key</extracomment>
        <translation>清除</translation>
    </message>
    <message>
        <source>Replace</source>
        <extracomment>Button: remove the stored API key so a new one can be pasted</extracomment>
        <translation>替换</translation>
    </message>
    <message>
        <source>Get an API key from %1</source>
        <extracomment>First step of getting an API key. Placeholder is the vendor name, e.g. &quot;OpenAI&quot;.</extracomment>
        <translation>从 %1 获取 API 密钥</translation>
    </message>
    <message>
        <source>Create a new key and copy it to your clipboard:</source>
        <extracomment>Second step of getting an API key</extracomment>
        <translation>创建新密钥并将其复制到剪贴板：</translation>
    </message>
    <message>
        <source>Paste API Key</source>
        <extracomment>Button: take the API key from the clipboard</extracomment>
        <translation>粘贴 API 密钥</translation>
    </message>
    <message>
        <source>Your key is stored securely in the keyring and never leaves your device.</source>
        <extracomment>Under the API key guide</extracomment>
        <translation>你的密钥安全地存储在密钥环中，绝不会离开你的设备。</translation>
    </message>
    <message>
        <source>No %1 API key — not needed while the command-line tool is found</source>
        <extracomment>API key status while the provider&apos;s command-line tool is found and used. Placeholder is the vendor name.</extracomment>
        <translation>没有 %1 API 密钥 — 找到命令行工具时无需密钥</translation>
    </message>
</context>
<context>
    <name>Analytics</name>
    <message>
        <source>Morning</source>
        <extracomment>Time-of-day analytics bucket: 5am–12pm</extracomment>
        <translation>上午</translation>
    </message>
    <message>
        <source>Afternoon</source>
        <extracomment>Time-of-day analytics bucket: 12pm–5pm</extracomment>
        <translation>下午</translation>
    </message>
    <message>
        <source>Evening</source>
        <extracomment>Time-of-day analytics bucket: 5pm–9pm</extracomment>
        <translation>傍晚</translation>
    </message>
    <message>
        <source>Night</source>
        <extracomment>Time-of-day analytics bucket: 9pm–5am</extracomment>
        <translation>夜间</translation>
    </message>
    <message>
        <source>No template</source>
        <extracomment>Analytics bucket for blocks that did not come from a routine template</extracomment>
        <translation>无模板</translation>
    </message>
    <message>
        <source>Deleted template</source>
        <extracomment>Analytics bucket for blocks whose routine template has since been deleted</extracomment>
        <translation>已删除的模板</translation>
    </message>
    <message>
        <source>Untitled template</source>
        <extracomment>Analytics bucket name for a routine template the user left unnamed</extracomment>
        <translation>未命名模板</translation>
    </message>
    <message>
        <source>Block Lengths</source>
        <extracomment>Analytics breakdown card title: how long the user&apos;s blocks are</extracomment>
        <translation>时间块长度</translation>
    </message>
    <message>
        <source>Time of Day</source>
        <extracomment>Analytics breakdown card title: when in the day the user blocks time</extracomment>
        <translation>时段</translation>
    </message>
    <message>
        <source>By Template</source>
        <extracomment>Analytics breakdown card title: which routine template the blocks came from</extracomment>
        <translation>按模板</translation>
    </message>
    <message>
        <source>%1 Days</source>
        <extracomment>Analytics range picker option. Placeholder is the length of the window in days.</extracomment>
        <translation>%1 天</translation>
    </message>
    <message>
        <source>vs prev %1d</source>
        <extracomment>Stat card comparison suffix. The placeholder is the window length in days; d abbreviates days (vs prev 30d).</extracomment>
        <translation>较前 %1 天</translation>
    </message>
    <message>
        <source>%1h</source>
        <extracomment>Analytics hours figure, whole hours (e.g. 4h)
----------
Unit under the best month: its hours, whole (42h)
----------
Analytics row: hours with one decimal (2.0h)</extracomment>
        <translation>%1小时</translation>
    </message>
    <message>
        <source>%1h</source>
        <comment>decimal</comment>
        <extracomment>Analytics hours figure with one decimal (e.g. 4.5h); the number is already formatted</extracomment>
        <translation>%1小时</translation>
    </message>
    <message>
        <source>+%1h</source>
        <extracomment>Stat card delta: hours more than the previous period</extracomment>
        <translation>+%1 小时</translation>
    </message>
    <message>
        <source>-%1h</source>
        <extracomment>Stat card delta: hours fewer than the previous period</extracomment>
        <translation>-%1 小时</translation>
    </message>
    <message>
        <source>+%1 pp</source>
        <extracomment>Stat card delta: percentage points up on the previous period</extracomment>
        <translation>+%1 个百分点</translation>
    </message>
    <message>
        <source>-%1 pp</source>
        <extracomment>Stat card delta: percentage points down on the previous period</extracomment>
        <translation>-%1 个百分点</translation>
    </message>
    <message>
        <source>vs %1</source>
        <extracomment>Comparison suffix of the Month tab&apos;s stat cards; the placeholder is the previous month&apos;s short name</extracomment>
        <translation>较 %1</translation>
    </message>
    <message>
        <source>vs %1</source>
        <comment>year</comment>
        <extracomment>Comparison suffix of the Year tab&apos;s stat cards; the placeholder is the previous year</extracomment>
        <translation>较 %1 年</translation>
    </message>
    <message>
        <source>day</source>
        <extracomment>Unit under the streak number, for exactly one day</extracomment>
        <translation>天</translation>
    </message>
    <message>
        <source>days</source>
        <extracomment>Unit under the streak number, for any other count
----------
Unit under the goal days</extracomment>
        <translation>天</translation>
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
        <translation>趋势</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>Stat card comparison line: %1 is the change (+1.5h), %2 what it is compared with (vs prev 7d)</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Planned Hours</source>
        <extracomment>Stat card title: hours time-blocked in the range</extracomment>
        <translation>计划时长</translation>
    </message>
    <message>
        <source>hrs</source>
        <extracomment>Unit under the planned hours (hours)</extracomment>
        <translation>小时</translation>
    </message>
    <message>
        <source>Completions</source>
        <extracomment>Stat card title: completed blocks in the range</extracomment>
        <translation>完成</translation>
    </message>
    <message>
        <source>done</source>
        <extracomment>Unit under the number of completed blocks</extracomment>
        <translation>已完成</translation>
    </message>
    <message>
        <source>Follow-Through</source>
        <extracomment>Stat card title: share of planned blocks that were completed</extracomment>
        <translation>完成率</translation>
    </message>
    <message>
        <source>Active Days</source>
        <extracomment>Stat card title: days with at least one block</extracomment>
        <translation>活跃天数</translation>
    </message>
    <message>
        <source>of %1</source>
        <extracomment>Unit under the active days, as in 5 over &quot;of 30&quot;</extracomment>
        <translation>/ %1</translation>
    </message>
    <message>
        <source>Goal Days Met</source>
        <extracomment>Stat card title: days whose planned hours reached the daily goal</extracomment>
        <translation>达标天数</translation>
    </message>
    <message>
        <source>Current Streak</source>
        <extracomment>Stat card title: days in a row that reached the goal</extracomment>
        <translation>当前连续</translation>
    </message>
    <message>
        <source>Time Blocked — Last %1 Days</source>
        <extracomment>Trends chart title; %1 is 7, 30 or 90</extracomment>
        <translation>已规划时间 — 最近 %1 天</translation>
    </message>
    <message>
        <source>Goal %1%2</source>
        <extracomment>Trends chart legend: the goal line; %1 is hours (4h), %2 is &quot;/wk&quot; for weekly bars or empty</extracomment>
        <translation>目标 %1%2</translation>
    </message>
    <message>
        <source>/wk</source>
        <translation>/周</translation>
    </message>
    <message>
        <source>Weekly Breakdown</source>
        <extracomment>Trends card of one row per week
----------
Month tab chart title: hours per seven-day slice of the month</extracomment>
        <translation>每周明细</translation>
    </message>
    <message>
        <source>Daily Breakdown</source>
        <translation>每日明细</translation>
    </message>
    <message>
        <source>%1% avg</source>
        <extracomment>Timer accuracy badge: the average share of planned time the timer blocks kept</extracomment>
        <translation>平均 %1%</translation>
    </message>
    <message>
        <source>On time</source>
        <extracomment>Timer row badge: the block took exactly the planned time</extracomment>
        <translation>准时</translation>
    </message>
    <message>
        <source>Day %1 of %2 · compared with %3</source>
        <extracomment>Month tab subtitle: %1 is today&apos;s day of the month, %2 the days of the month, %3 the previous month (March 2026)</extracomment>
        <translation>第 %1 天，共 %2 天 · 对比 %3</translation>
    </message>
    <message>
        <source>Hours This Month</source>
        <extracomment>Stat card title: hours planned in this calendar month</extracomment>
        <translation>本月时长</translation>
    </message>
    <message>
        <source>Total Blocks</source>
        <extracomment>Stat card title: blocks planned in the period</extracomment>
        <translation>区块总数</translation>
    </message>
    <message>
        <source>blocks</source>
        <extracomment>Unit under the number of blocks</extracomment>
        <translation>个区块</translation>
    </message>
    <message>
        <source>Avg Hours / Day</source>
        <extracomment>Stat card title: average planned hours per day so far</extracomment>
        <translation>日均时长</translation>
    </message>
    <message>
        <source>hrs/day</source>
        <extracomment>Unit under the average hours per day</extracomment>
        <translation>小时/天</translation>
    </message>
    <message>
        <source>Avg %1</source>
        <extracomment>Month chart legend of the dashed line: %1 is the previous month&apos;s short name (Feb)
----------
Year chart legend of the dashed line: %1 is last year (2025)</extracomment>
        <translation>%1 平均</translation>
    </message>
    <message>
        <source>Top Tasks This Month</source>
        <extracomment>Month tab card of the most time-blocked tasks</extracomment>
        <translation>本月主要任务</translation>
    </message>
    <message>
        <source>No blocks yet this month</source>
        <extracomment>Month tab without any block</extracomment>
        <translation>本月还没有区块</translation>
    </message>
    <message>
        <source>Year in review · compared with %1</source>
        <extracomment>Year tab subtitle: %1 is last year (2025)</extracomment>
        <translation>年度回顾 · 对比 %1</translation>
    </message>
    <message>
        <source>Hours This Year</source>
        <extracomment>Stat card title: hours planned in this calendar year</extracomment>
        <translation>今年时长</translation>
    </message>
    <message>
        <source>Best Month</source>
        <extracomment>Stat card title: the month of this year with the most planned hours</extracomment>
        <translation>最佳月份</translation>
    </message>
    <message>
        <source>Monthly Breakdown</source>
        <extracomment>Year tab chart title: hours per month</extracomment>
        <translation>每月明细</translation>
    </message>
    <message>
        <source>Top Tasks This Year</source>
        <extracomment>Year tab card of the most time-blocked tasks</extracomment>
        <translation>今年主要任务</translation>
    </message>
    <message>
        <source>No blocks yet this year</source>
        <extracomment>Year tab without any block</extracomment>
        <translation>今年还没有区块</translation>
    </message>
    <message>
        <source>Show the last %1 days</source>
        <extracomment>Tooltip of a range option; %1 is 7, 30 or 90</extracomment>
        <translation>显示最近 %1 天</translation>
    </message>
    <message>
        <source>Range</source>
        <extracomment>Label before the 7 / 30 / 90 days switch</extracomment>
        <translation>范围</translation>
    </message>
    <message>
        <source>Daily Goal</source>
        <extracomment>Analytics goal row title</extracomment>
        <translation>每日目标</translation>
    </message>
    <message>
        <source>Hours to time-block each day</source>
        <extracomment>Analytics goal row explanation</extracomment>
        <translation>每天要规划的时长</translation>
    </message>
    <message>
        <source>%1 hrs</source>
        <extracomment>Analytics daily row: planned hours with one decimal (3.5 hrs)</extracomment>
        <translation>%1 小时</translation>
    </message>
    <message>
        <source>Planned %1</source>
        <extracomment>Timer row: the planned length (30m)</extracomment>
        <translation>计划 %1</translation>
    </message>
    <message>
        <source>Actual %1</source>
        <extracomment>Timer row: the length it really took (45m)</extracomment>
        <translation>实际 %1</translation>
    </message>
    <message numerus="yes">
        <source>+%n blocks</source>
        <extracomment>Stat card delta: blocks more than the previous period</extracomment>
        <translation>
            <numerusform>+%n 个时间块</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>-%n blocks</source>
        <extracomment>Stat card delta: blocks fewer than the previous period</extracomment>
        <translation>
            <numerusform>-%n 个时间块</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>+%n days</source>
        <extracomment>Stat card delta: days more than the previous period</extracomment>
        <translation>
            <numerusform>+%n 天</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>-%n days</source>
        <extracomment>Stat card delta: days fewer than the previous period</extracomment>
        <translation>
            <numerusform>-%n 天</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n blocks</source>
        <extracomment>Analytics row: number of blocks</extracomment>
        <translation>
            <numerusform>%n 个时间块</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>· %n done</source>
        <extracomment>Analytics daily row: how many of the day&apos;s blocks were completed</extracomment>
        <translation>
            <numerusform>· 完成 %n 个</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>· %n blocks</source>
        <extracomment>Analytics row: number of blocks after the hours</extracomment>
        <translation>
            <numerusform>· %n 个时间块</numerusform>
        </translation>
    </message>
    <message>
        <source>Analytics</source>
        <extracomment>Title of the analytics panel</extracomment>
        <translation>统计</translation>
    </message>
    <message>
        <source>Close Analytics</source>
        <extracomment>Tooltip of the analytics panel&apos;s close button</extracomment>
        <translation>关闭统计</translation>
    </message>
    <message>
        <source>Insights</source>
        <extracomment>Title of the analytics card of sentences about the range</extracomment>
        <translation>洞察</translation>
    </message>
    <message>
        <source>Top Tasks · Last %1 Days</source>
        <extracomment>Trends card of the most time-blocked tasks; %1 is 7, 30 or 90</extracomment>
        <translation>主要任务 · 过去 %1 天</translation>
    </message>
    <message>
        <source>Morning 5a–12p · Afternoon 12–5p · Evening 5–9p · Night 9p–5a</source>
        <extracomment>Legend of the time-of-day breakdown: the hours of each part of the day</extracomment>
        <translation>上午 5–12 点 · 下午 12–17 点 · 傍晚 17–21 点 · 夜间 21–5 点</translation>
    </message>
    <message>
        <source>Timer Accuracy</source>
        <extracomment>Title of the card comparing timer blocks&apos; planned and real lengths</extracomment>
        <translation>计时准确度</translation>
    </message>
    <message>
        <source>No blocks in the last %1 days</source>
        <extracomment>Trends tab without blocks; %1 is 7, 30 or 90</extracomment>
        <translation>过去 %1 天没有时间块</translation>
    </message>
    <message>
        <source>Start time-blocking to see your progress, follow-through and goal tracking here.</source>
        <extracomment>Trends tab without blocks, under the title</extracomment>
        <translation>开始安排时间块后，这里会显示你的进度、执行情况和目标达成。</translation>
    </message>
</context>
<context>
    <name>AnalyticsConsentWindow</name>
    <message>
        <source>Help Improve Quorent</source>
        <extracomment>Window title of the usage-data notice (shown by window lists, not on the window)
----------
Title of the usage-data notice shown once after the first launch</extracomment>
        <translation>帮助改进 Quorent</translation>
    </message>
    <message>
        <source>Anonymous usage data helps us understand what&apos;s working</source>
        <extracomment>Subtitle of the usage-data notice, first line</extracomment>
        <translation>匿名使用数据帮助我们了解哪些功能好用，</translation>
    </message>
    <message>
        <source>and what to build next.</source>
        <extracomment>Subtitle of the usage-data notice, second line</extracomment>
        <translation>以及下一步该开发什么。</translation>
    </message>
    <message>
        <source>Which features are used</source>
        <extracomment>Usage-data notice, something that is collected</extracomment>
        <translation>使用了哪些功能</translation>
    </message>
    <message>
        <source>Which integrations are connected</source>
        <extracomment>Usage-data notice, something that is collected</extracomment>
        <translation>连接了哪些集成</translation>
    </message>
    <message>
        <source>Crash-free session counts</source>
        <extracomment>Usage-data notice, something that is collected</extracomment>
        <translation>无崩溃会话数</translation>
    </message>
    <message>
        <source>No names, emails, or account info</source>
        <extracomment>Usage-data notice, something that is not collected</extracomment>
        <translation>不含姓名、邮箱或账户信息</translation>
    </message>
    <message>
        <source>No task titles or content you create</source>
        <extracomment>Usage-data notice, something that is not collected</extracomment>
        <translation>不含任务标题或你创建的内容</translation>
    </message>
    <message>
        <source>No location or IP address</source>
        <extracomment>Usage-data notice, something that is not collected</extracomment>
        <translation>不含位置或 IP 地址</translation>
    </message>
    <message>
        <source>Share anonymous usage data</source>
        <extracomment>Usage-data notice, label of the switch
----------
Accessible name of the usage-data switch</extracomment>
        <translation>共享匿名使用数据</translation>
    </message>
    <message>
        <source>You can change this any time in Settings → Privacy.</source>
        <extracomment>Usage-data notice, hint under the switch</extracomment>
        <translation>可随时在“设置 → 隐私”中更改。</translation>
    </message>
    <message>
        <source>Continue</source>
        <extracomment>Usage-data notice, the button that applies the choice and closes the notice</extracomment>
        <translation>继续</translation>
    </message>
    <message>
        <source>App version, Linux distribution name and version</source>
        <extracomment>Usage-data notice, something that is collected</extracomment>
        <translation>应用版本、Linux 发行版名称和版本</translation>
    </message>
</context>
<context>
    <name>AnalyticsInsights</name>
    <message>
        <source>You crushed your %1-day goal with %2 blocked. Amazing stretch!</source>
        <extracomment>Insight. %1 is the window length in days, %2 the hours blocked (e.g. 30h).</extracomment>
        <translation>你以 %2 的时间块超额完成了 %1 天目标。太棒了！</translation>
    </message>
    <message>
        <source>You&apos;ve reached %1% of your %2-day goal — %3 of %4.</source>
        <extracomment>Insight. %1 percent of the goal, %2 window length in days, %3 hours blocked, %4 goal hours.</extracomment>
        <translation>你已完成 %2 天目标的 %1% — %3 / %4。</translation>
    </message>
    <message>
        <source>You need %1 more to hit your %2-day goal of %3.</source>
        <extracomment>Insight. %1 hours still needed, %2 window length in days, %3 goal hours.</extracomment>
        <translation>距离 %2 天目标 %3 还差 %1。</translation>
    </message>
    <message>
        <source>You time-blocked on %1 of the last %2 days.</source>
        <extracomment>Insight. %1 active days, %2 window length in days.</extracomment>
        <translation>过去 %2 天中，你有 %1 天安排了时间块。</translation>
    </message>
    <message>
        <source>You time-blocked on %1 of the last %2 days, up %3 on the period before.</source>
        <extracomment>Insight. %1 active days, %2 window length in days, %3 days more than the window before.</extracomment>
        <translation>过去 %2 天中，你有 %1 天安排了时间块，比上一周期多 %3 天。</translation>
    </message>
    <message>
        <source>You time-blocked on %1 of the last %2 days, down %3 on the period before.</source>
        <extracomment>Insight. %1 active days, %2 window length in days, %3 days fewer than the window before.</extracomment>
        <translation>过去 %2 天中，你有 %1 天安排了时间块，比上一周期少 %3 天。</translation>
    </message>
    <message>
        <source>You&apos;re on a %1-day streak! Keep the momentum going.</source>
        <extracomment>Insight. %1 is the number of days in a row that reached the goal.</extracomment>
        <translation>你已连续 %1 天！保持势头。</translation>
    </message>
    <message>
        <source>Two days in a row — you&apos;re building a great habit!</source>
        <extracomment>Insight for a goal streak of exactly two days.</extracomment>
        <translation>连续两天 — 你正在养成好习惯！</translation>
    </message>
    <message>
        <source>Your best day was %1 with %2h time-blocked.</source>
        <extracomment>Insight. %1 is the day (Tuesday, or Tuesday 14 Mar), %2 its hours with one decimal.</extracomment>
        <translation>你表现最好的一天是 %1，安排了 %2 小时。</translation>
    </message>
    <message>
        <source>%1% of your blocked time lands in the morning.</source>
        <extracomment>Insight. %1 is a percentage.</extracomment>
        <translation>你安排的时间有 %1% 在上午。</translation>
    </message>
    <message>
        <source>%1% of your blocked time lands in the afternoon.</source>
        <extracomment>Insight. %1 is a percentage.</extracomment>
        <translation>你安排的时间有 %1% 在下午。</translation>
    </message>
    <message>
        <source>%1% of your blocked time lands in the evening.</source>
        <extracomment>Insight. %1 is a percentage.</extracomment>
        <translation>你安排的时间有 %1% 在傍晚。</translation>
    </message>
    <message>
        <source>%1% of your blocked time lands in the night.</source>
        <extracomment>Insight. %1 is a percentage.</extracomment>
        <translation>你安排的时间有 %1% 在夜间。</translation>
    </message>
    <message numerus="yes">
        <source>Follow-through is %1% — you completed %2 of %n planned blocks.</source>
        <extracomment>Insight. %1 percent completed, %2 completed blocks, %n planned blocks.</extracomment>
        <translation>
            <numerusform>完成率为 %1% — 你完成了 %n 个计划时间块中的 %2 个。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Follow-through is %1% (%2 of %n blocks) — up %3 points on the previous %4 days.</source>
        <extracomment>Insight. %1 percent, %2 completed, %n planned, %3 percentage points gained, %4 window length in days.</extracomment>
        <translation>
            <numerusform>完成率为 %1%（%n 个中的 %2 个）— 比前 %4 天提高 %3 个百分点。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Follow-through is %1% (%2 of %n blocks) — down %3 points on the previous %4 days.</source>
        <extracomment>Insight. %1 percent, %2 completed, %n planned, %3 percentage points lost, %4 window length in days.</extracomment>
        <translation>
            <numerusform>完成率为 %1%（%n 个中的 %2 个）— 比前 %4 天下降 %3 个百分点。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 &quot;%2&quot; is your most time-blocked task (%3h across %n blocks).</source>
        <extracomment>Insight. %1 emoji, %2 task title, %3 hours with one decimal, %n number of blocks.</extracomment>
        <translation>
            <numerusform>%1“%2”是你安排时间最多的任务（%n 个时间块，共 %3 小时）。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AppLanguage</name>
    <message>
        <source>System</source>
        <comment>language</comment>
        <extracomment>Language setting: follow the desktop&apos;s language</extracomment>
        <translation>跟随系统</translation>
    </message>
</context>
<context>
    <name>AppLanguageManager</name>
    <message>
        <source>Your data could not be saved: %1</source>
        <extracomment>Shown when the app could not restart in the new language. Placeholder is the reason.</extracomment>
        <translation>无法保存你的数据：%1</translation>
    </message>
    <message>
        <source>The app&apos;s own program file could not be found.</source>
        <extracomment>Shown when the app could not restart in the new language</extracomment>
        <translation>找不到本应用的程序文件。</translation>
    </message>
</context>
<context>
    <name>AppearanceCardView</name>
    <message>
        <source>Light</source>
        <extracomment>Colour theme name</extracomment>
        <translation>浅色</translation>
    </message>
    <message>
        <source>Dark</source>
        <extracomment>Colour theme name</extracomment>
        <translation>深色</translation>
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
        <translation>自定义</translation>
    </message>
    <message>
        <source>Appearance Settings</source>
        <extracomment>Title of the appearance card in the settings</extracomment>
        <translation>外观设置</translation>
    </message>
    <message>
        <source>Icon + Timer</source>
        <extracomment>Tray item style: the gauge icon and the countdown</extracomment>
        <translation>图标 + 计时</translation>
    </message>
    <message>
        <source>Timer Only</source>
        <extracomment>Tray item style: the countdown alone</extracomment>
        <translation>仅计时</translation>
    </message>
    <message>
        <source>Icon Badge</source>
        <extracomment>Tray item style: the icon with a small badge</extracomment>
        <translation>角标</translation>
    </message>
    <message>
        <source>Task</source>
        <extracomment>Tray icon fill: the running task&apos;s colour</extracomment>
        <translation>任务</translation>
    </message>
    <message>
        <source>Time</source>
        <extracomment>Tray icon fill: a colour that follows the time left</extracomment>
        <translation>时间</translation>
    </message>
    <message>
        <source>White</source>
        <extracomment>Tray icon fill: white</extracomment>
        <translation>白色</translation>
    </message>
    <message>
        <source>Icon Fill Color</source>
        <extracomment>Appearance setting: the tray icon&apos;s progress fill</extracomment>
        <translation>图标填充颜色</translation>
    </message>
    <message>
        <source>Color of the progress fill during an active task</source>
        <extracomment>Subtitle of the tray icon fill setting</extracomment>
        <translation>进行中任务的进度填充颜色</translation>
    </message>
    <message>
        <source>App Opacity</source>
        <extracomment>Appearance setting: the drawer window&apos;s opacity</extracomment>
        <translation>应用不透明度</translation>
    </message>
    <message>
        <source>Keep App Open</source>
        <extracomment>Appearance setting: the drawer stays open on outside clicks</extracomment>
        <translation>保持应用打开</translation>
    </message>
    <message>
        <source>Disable auto-close when clicking outside</source>
        <extracomment>Subtitle of the keep-open setting</extracomment>
        <translation>点击外部时不自动关闭</translation>
    </message>
    <message>
        <source>Detachable Timer</source>
        <extracomment>Appearance setting: the floating timer window</extracomment>
        <translation>可分离计时器</translation>
    </message>
    <message>
        <source>Keep a small floating timer on screen while a block is running and Quorent is hidden</source>
        <extracomment>Subtitle of the floating timer setting</extracomment>
        <translation>当时间块进行中且 Quorent 隐藏时，在屏幕上显示一个小的浮动计时器</translation>
    </message>
    <message>
        <source>Language</source>
        <extracomment>Appearance setting: the interface language</extracomment>
        <translation>语言</translation>
    </message>
    <message>
        <source>Quorent is translated into ten languages</source>
        <extracomment>Subtitle of the language setting</extracomment>
        <translation>Quorent 已翻译为十种语言</translation>
    </message>
    <message>
        <source>Quorent needs to relaunch to change language.</source>
        <extracomment>Shown after the interface language was changed</extracomment>
        <translation>Quorent 需要重新启动才能更改语言。</translation>
    </message>
    <message>
        <source>Relaunch</source>
        <extracomment>Button that restarts the app in the new language</extracomment>
        <translation>重新启动</translation>
    </message>
    <message>
        <source>Theme</source>
        <extracomment>Section title above the colour themes</extracomment>
        <translation>主题</translation>
    </message>
    <message>
        <source>Background</source>
        <extracomment>Custom theme colour: the window background</extracomment>
        <translation>背景</translation>
    </message>
    <message>
        <source>Card</source>
        <extracomment>Custom theme colour: the surface of cards and rows</extracomment>
        <translation>卡片</translation>
    </message>
    <message>
        <source>Accent</source>
        <extracomment>Custom theme colour: buttons and highlights</extracomment>
        <translation>强调色</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>Custom theme colour: the main text</extracomment>
        <translation>文字</translation>
    </message>
    <message>
        <source>Secondary Text</source>
        <extracomment>Custom theme colour: the dimmer text</extracomment>
        <translation>次要文字</translation>
    </message>
    <message>
        <source>Panel Item Style</source>
        <extracomment>Appearance setting: what the tray item shows</extracomment>
        <translation>面板显示样式</translation>
    </message>
    <message>
        <source>Frosted Glass</source>
        <extracomment>Appearance setting: a see-through, blurred drawer background</extracomment>
        <translation>磨砂玻璃</translation>
    </message>
    <message>
        <source>Blurred, see-through window background</source>
        <extracomment>Subtitle of the frosted-glass setting</extracomment>
        <translation>模糊的半透明窗口背景</translation>
    </message>
    <message>
        <source>System</source>
        <comment>theme</comment>
        <extracomment>Theme that follows the desktop&apos;s appearance (light or dark), not its language</extracomment>
        <translation>跟随系统</translation>
    </message>
</context>
<context>
    <name>AppleCalendarManager</name>
    <message>
        <source>Local Calendar</source>
        <extracomment>The local calendar folder, as a calendar provider is named</extracomment>
        <translation>本地日历</translation>
    </message>
    <message>
        <source>%1 could not read %2: the folder does not exist.</source>
        <extracomment>The local calendar folder is gone. %1 names the provider (&quot;Local Calendar&quot;), %2 the folder</extracomment>
        <translation>%1 无法读取 %2：该文件夹不存在。</translation>
    </message>
    <message>
        <source>%1 could not read %2: it is not a folder.</source>
        <extracomment>A file stands where the local calendar folder should be. %1 names the provider, %2 the folder</extracomment>
        <translation>%1 无法读取 %2：它不是文件夹。</translation>
    </message>
    <message>
        <source>%1 could not read %2: %3.</source>
        <extracomment>The local calendar folder cannot be listed. %1 names the provider, %2 the folder, %3 the system&apos;s reason</extracomment>
        <translation>%1 无法读取 %2：%3。</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) larger than %1</source>
        <extracomment>Part of what a read of the local calendar folder left out. %1 is a size such as &quot;64 MiB&quot;</extracomment>
        <translation>
            <numerusform>%n 个大于 %1 的文件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the rest of %n file(s) that need more work than one read allows</source>
        <extracomment>Part of what a read of the local calendar folder left out</extracomment>
        <translation>
            <numerusform>%n 个文件的其余部分（所需处理超出单次读取的上限）</numerusform>
        </translation>
    </message>
    <message>
        <source>the to-dos due latest, past the most one calendar lists</source>
        <extracomment>Part of what a read of the local to-dos left out: the soonest due are kept</extracomment>
        <translation>超出单个日历列出上限、截止最晚的待办事项</translation>
    </message>
    <message>
        <source>the events past the most one calendar lists</source>
        <extracomment>Part of what a read of the local calendar folder left out</extracomment>
        <translation>超出单个日历列出上限的事件</translation>
    </message>
    <message numerus="yes">
        <source>the due times in %n time zone(s) it cannot use (%1)</source>
        <extracomment>Part of what a read of the local to-dos left out. %1 names the time zones</extracomment>
        <translation>
            <numerusform>%n 个无法使用的时区（%1）中的截止时间</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the events in %n time zone(s) it cannot use (%1)</source>
        <extracomment>Part of what a read of the local calendar folder left out. %1 names the time zones</extracomment>
        <translation>
            <numerusform>%n 个无法使用的时区（%1）中的事件</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n to-do(s) it could not read</source>
        <extracomment>Part of what a read of the local to-dos left out</extracomment>
        <translation>
            <numerusform>%n 个无法读取的待办事项</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n event(s) it could not read</source>
        <extracomment>Part of what a read of the local calendar folder left out</extracomment>
        <translation>
            <numerusform>%n 个无法读取的事件</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 left out part of “%2”: %3.</source>
        <extracomment>What a read left out of one calendar. %1 names the provider (&quot;Local Calendar&quot;), %2 the calendar, %3 lists what was left out</extracomment>
        <translation>%1 省略了“%2”的部分内容：%3。</translation>
    </message>
    <message>
        <source>a link is not followed</source>
        <extracomment>Why a file of the local calendar folder was not read</extracomment>
        <translation>不跟随链接</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <extracomment>Why a file of the local calendar folder was not read: a pipe or device stands there</extracomment>
        <translation>不是普通文件</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) it could not read (%1)</source>
        <extracomment>Part of what a read of the local calendar folder left out: files that could not be opened or read. %1 gives the system&apos;s reasons, such as &quot;Permission denied&quot;</extracomment>
        <translation>
            <numerusform>%n 个无法读取的文件（%1）</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <extracomment>Joins the last two parts of a list, such as &quot;a and b&quot;; %1 and %2 are the parts</extracomment>
        <translation>%1和%2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>Joins a part to the rest of a list, such as &quot;a, b and c&quot;; %1 is the part, %2 the rest</extracomment>
        <translation>%1、%2</translation>
    </message>
    <message>
        <source>%1 is still reading %2.</source>
        <extracomment>Said while a read of the local calendar folder takes a while and these calendars have nothing of the day to show yet. %1 names the provider (&quot;Local Calendar&quot;), %2 the calendars</extracomment>
        <translation>%1 仍在读取 %2。</translation>
    </message>
</context>
<context>
    <name>AsanaCardView</name>
    <message>
        <source>Connect Asana</source>
        <extracomment>Title of the Asana card&apos;s connect box; Asana is a product name</extracomment>
        <translation>连接 Asana</translation>
    </message>
    <message>
        <source>Generate a Personal Access Token at %1 → Profile Settings → Apps → Personal access tokens.</source>
        <extracomment>Where to make a token. %1 is Asana&apos;s web address; the arrows lead through Asana&apos;s own menus.</extracomment>
        <translation>在 %1 → Profile Settings → Apps → Personal access tokens 中生成 Personal Access Token。</translation>
    </message>
    <message>
        <source>Personal Access Token</source>
        <extracomment>Caption of the Asana token field; Asana&apos;s own term</extracomment>
        <translation>Personal Access Token</translation>
    </message>
    <message>
        <source>Connect with a Personal Access Token</source>
        <extracomment>How-to step of the Asana card</extracomment>
        <translation>使用 Personal Access Token 连接</translation>
    </message>
    <message>
        <source>Browse tasks assigned to you in Asana</source>
        <extracomment>How-to step of the Asana card</extracomment>
        <translation>浏览 Asana 中分配给你的任务</translation>
    </message>
    <message>
        <source>Click + to add any task to your Quorent board</source>
        <extracomment>How-to step of the Asana card; + is the add button of a task row</extracomment>
        <translation>点击 + 将任意任务添加到你的 Quorent 看板</translation>
    </message>
    <message>
        <source>Switch between workspaces if you have multiple</source>
        <extracomment>How-to step of the Asana card</extracomment>
        <translation>如果有多个工作区，可在其间切换</translation>
    </message>
    <message>
        <source>Workspace</source>
        <extracomment>Label of the Asana workspace picker</extracomment>
        <translation>工作区</translation>
    </message>
    <message>
        <source>My Open Tasks</source>
        <extracomment>Heading of the Asana card&apos;s task list</extracomment>
        <translation>我的未完成任务</translation>
    </message>
    <message>
        <source>Refresh tasks</source>
        <extracomment>Tooltip of the Asana card&apos;s refresh button</extracomment>
        <translation>刷新任务</translation>
    </message>
    <message>
        <source>No open tasks assigned to you.</source>
        <extracomment>The Asana card&apos;s task list when nothing is assigned</extracomment>
        <translation>没有分配给你的未完成任务。</translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Due date of an Asana task, as Asana writes it (e.g. 2026-12-16)</extracomment>
        <translation>截止日期 %1</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of an Asana task row</extracomment>
        <translation>添加到任务看板</translation>
    </message>
</context>
<context>
    <name>AsanaManager</name>
    <message>
        <source>Access denied</source>
        <extracomment>Asana connection error: the token lacks the required permissions</extracomment>
        <translation>访问被拒绝</translation>
    </message>
    <message>
        <source>Invalid token — check your Personal Access Token</source>
        <extracomment>Asana connection error: the token was rejected. &quot;Personal Access Token&quot; is Asana&apos;s own term for it.</extracomment>
        <translation>令牌无效——请检查你的 Personal Access Token</translation>
    </message>
    <message>
        <source>Could not connect to Asana (status %1)</source>
        <extracomment>Asana connection error. %1 is the HTTP status code (0 when the server was not reached). Asana is a product name; leave it untranslated.</extracomment>
        <translation>无法连接到 Asana（状态 %1）</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>Asana connection error: the desktop keyring did not take the token</extracomment>
        <translation>无法将令牌保存到密钥环中：%1</translation>
    </message>
</context>
<context>
    <name>AttachmentsSection</name>
    <message>
        <source>Attachments</source>
        <extracomment>Header of the task editor&apos;s list of attached files</extracomment>
        <translation>附件</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Button of the task editor that attaches files to the task</extracomment>
        <translation>添加</translation>
    </message>
    <message>
        <source>Attach files…</source>
        <extracomment>Empty state of the task editor&apos;s attachments; a click opens the file dialog</extracomment>
        <translation>附加文件…</translation>
    </message>
    <message>
        <source>Choose files to attach to this task</source>
        <extracomment>Message above the file picker used to attach files to a task</extracomment>
        <translation>选择要附加到此任务的文件</translation>
    </message>
    <message>
        <source>Attach</source>
        <extracomment>Confirm button of the attachment file picker (verb)</extracomment>
        <translation>附加</translation>
    </message>
    <message>
        <source>Click to open · %1</source>
        <extracomment>Tooltip of an attached file in the task editor; %1 is the file name</extracomment>
        <translation>点击打开 · %1</translation>
    </message>
    <message>
        <source>File not found — it may have moved</source>
        <extracomment>Under an attached file that could not be found when opened</extracomment>
        <translation>找不到文件——它可能已被移动</translation>
    </message>
    <message>
        <source>Remove</source>
        <extracomment>Tooltip of the button that removes an attached file from the task</extracomment>
        <translation>移除</translation>
    </message>
</context>
<context>
    <name>AutostartCardView</name>
    <message>
        <source>Autostart On Login</source>
        <extracomment>Title of the start-at-login card in the settings</extracomment>
        <translation>登录时自动启动</translation>
    </message>
    <message>
        <source>Start Quorent at login</source>
        <extracomment>Switch on the start-at-login card</extracomment>
        <translation>登录时启动 Quorent</translation>
    </message>
    <message>
        <source>Start at login could not be changed: %1</source>
        <extracomment>Shown under the start-at-login switch when the change failed. Placeholder: the reason</extracomment>
        <translation>无法更改登录时启动：%1</translation>
    </message>
    <message>
        <source>Enable Quorent to automatically start when you log in to this computer.</source>
        <extracomment>Explanation on the start-at-login card</extracomment>
        <translation>登录这台计算机时自动启动 Quorent。</translation>
    </message>
</context>
<context>
    <name>BlockEndAlert</name>
    <message>
        <source>Pick a time…</source>
        <extracomment>Reschedule chip on the block-end alert: open a time picker</extracomment>
        <translation>选择时间…</translation>
    </message>
    <message>
        <source>Exactly on time · %1</source>
        <extracomment>Timer summary when the task took exactly as long as planned. 1: the time spent as a short duration, such as 1h 30m.</extracomment>
        <translation>准时完成 · %1</translation>
    </message>
    <message>
        <source>+%1 over planned · %2 total</source>
        <extracomment>Timer summary when the task overran. 1: how much longer than planned, 2: total time spent.</extracomment>
        <translation>超出计划 %1 · 共 %2</translation>
    </message>
    <message>
        <source>%1 under planned · %2 total</source>
        <extracomment>Timer summary when the task finished early. 1: how much time was saved, 2: total time spent.</extracomment>
        <translation>比计划少 %1 · 共 %2</translation>
    </message>
    <message>
        <source>+15m</source>
        <comment>reschedule</comment>
        <extracomment>Reschedule chip on the block-end alert: push the block 15 minutes later</extracomment>
        <translation>+15分钟</translation>
    </message>
    <message>
        <source>+1h</source>
        <comment>reschedule</comment>
        <extracomment>Reschedule chip on the block-end alert: push the block 1 hour later</extracomment>
        <translation>+1小时</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <comment>reschedule</comment>
        <extracomment>Reschedule chip on the block-end alert: move the block to tomorrow</extracomment>
        <translation>明天</translation>
    </message>
    <message>
        <source>+15m</source>
        <comment>snooze</comment>
        <extracomment>Snooze button on the block-end alert: extend by 15 minutes</extracomment>
        <translation>+15分钟</translation>
    </message>
    <message>
        <source>+30m</source>
        <comment>snooze</comment>
        <extracomment>Snooze button on the block-end alert: extend by 30 minutes</extracomment>
        <translation>+30分钟</translation>
    </message>
    <message>
        <source>+1h</source>
        <comment>snooze</comment>
        <extracomment>Snooze button on the block-end alert: extend by 1 hour</extracomment>
        <translation>+1小时</translation>
    </message>
</context>
<context>
    <name>BlockEndAlertContent</name>
    <message>
        <source>Timer Complete!</source>
        <extracomment>Header of the block-end alert for a timer block; shown in upper case</extracomment>
        <translation>计时结束！</translation>
    </message>
    <message>
        <source>Block Complete!</source>
        <extracomment>Header of the block-end alert for an ordinary block; shown in upper case</extracomment>
        <translation>时间块结束！</translation>
    </message>
    <message>
        <source>Need more time?</source>
        <extracomment>Caption above the snooze chips of the block-end alert</extracomment>
        <translation>需要更多时间？</translation>
    </message>
    <message>
        <source>Up next</source>
        <extracomment>Caption before the next block on the block-end alert</extracomment>
        <translation>接下来</translation>
    </message>
    <message>
        <source>Reschedule</source>
        <extracomment>Caption above the reschedule chips of the block-end alert</extracomment>
        <translation>重新安排</translation>
    </message>
    <message>
        <source>Complete</source>
        <extracomment>Button on the block-end alert that marks the block done</extracomment>
        <translation>完成</translation>
    </message>
    <message>
        <source>Start Next</source>
        <extracomment>Button on the block-end alert beside Dismiss; closes the alert</extracomment>
        <translation>开始下一个</translation>
    </message>
    <message>
        <source>Dismiss (%1s)</source>
        <extracomment>Dismiss button of the block-end alert. 1: seconds until the alert closes by itself</extracomment>
        <translation>关闭（%1秒）</translation>
    </message>
</context>
<context>
    <name>BlockEndNotificationWindow</name>
    <message>
        <source>Block ended</source>
        <extracomment>Window title of the popup shown when a block ends (read by assistive tools and window lists)</extracomment>
        <translation>时间块已结束</translation>
    </message>
</context>
<context>
    <name>BulkActionBar</name>
    <message>
        <source>Complete</source>
        <extracomment>Edit-mode bar: completes every selected block</extracomment>
        <translation>标记完成</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Edit-mode bar: deletes every selected block</extracomment>
        <translation>删除</translation>
    </message>
    <message>
        <source>Done</source>
        <extracomment>Edit-mode bar: leaves edit mode</extracomment>
        <translation>完成</translation>
    </message>
    <message>
        <source>Delay by:</source>
        <extracomment>Edit-mode bar: label before the chips that move the selected blocks later</extracomment>
        <translation>推迟：</translation>
    </message>
    <message>
        <source>Select All</source>
        <extracomment>Edit-mode bar: selects every block the pane shows</extracomment>
        <translation>全选</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <extracomment>Edit-mode bar: how many blocks are selected</extracomment>
        <translation>
            <numerusform>已选择 %n 项</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ButtonHintsCardView</name>
    <message>
        <source>Button Hints</source>
        <extracomment>Title of the button hints card in the settings</extracomment>
        <translation>按钮提示</translation>
    </message>
    <message>
        <source>Show Button Hints</source>
        <extracomment>Switch: hint bubbles beside the drawer&apos;s buttons</extracomment>
        <translation>显示按钮提示</translation>
    </message>
    <message>
        <source>Show Calendar Event Hints</source>
        <extracomment>Switch: hints on calendar events</extracomment>
        <translation>显示日历事件提示</translation>
    </message>
    <message>
        <source>Control contextual hints for Quorent&apos;s buttons and calendar events. These hints help you learn what each feature does.</source>
        <extracomment>Explanation on the button hints card</extracomment>
        <translation>控制 Quorent 按钮和日历事件的上下文提示。这些提示可帮助你了解每项功能的作用。</translation>
    </message>
</context>
<context>
    <name>CLIConfigSection</name>
    <message>
        <source>%1 found</source>
        <extracomment>CLI status: the tool&apos;s executable was located. Placeholder is the tool name, e.g. &quot;Claude Code&quot;.</extracomment>
        <translation>已找到 %1</translation>
    </message>
    <message>
        <source>%1 not found</source>
        <extracomment>CLI status: the tool&apos;s executable could not be located. Placeholder is the tool name, e.g. &quot;Claude Code&quot;.</extracomment>
        <translation>未找到 %1</translation>
    </message>
    <message>
        <source>Re-detect</source>
        <extracomment>Tooltip: search again for a command-line tool</extracomment>
        <translation>重新检测</translation>
    </message>
    <message>
        <source>Set path manually</source>
        <extracomment>Heading over the field where a tool&apos;s path is typed</extracomment>
        <translation>手动设置路径</translation>
    </message>
    <message>
        <source>e.g. /usr/local/bin/%1</source>
        <extracomment>Placeholder of a tool&apos;s path field; the argument is the tool&apos;s name in lower case</extracomment>
        <translation>例如 /usr/local/bin/%1</translation>
    </message>
    <message>
        <source>Apply</source>
        <extracomment>Button: use the typed path of a tool</extracomment>
        <translation>应用</translation>
    </message>
</context>
<context>
    <name>CalendarConsent</name>
    <message>
        <source>Calendar Access</source>
        <extracomment>Title of the question before the app first reads the local calendars</extracomment>
        <translation>日历访问</translation>
    </message>
    <message>
        <source>Allow Quorent to read the events of the calendars in %1?</source>
        <extracomment>Question before the app first reads the local calendars; %1 is a folder</extracomment>
        <translation>允许 Quorent 读取 %1 中日历的事件吗？</translation>
    </message>
    <message>
        <source>Reminders Access</source>
        <extracomment>Title of the question before the app first reads the local to-dos</extracomment>
        <translation>提醒事项访问</translation>
    </message>
    <message>
        <source>Allow Quorent to read the open to-dos of the calendars in %1?</source>
        <extracomment>Question before the app first reads the local to-dos; %1 is a folder</extracomment>
        <translation>允许 Quorent 读取 %1 中日历的未完成待办事项吗？</translation>
    </message>
    <message>
        <source>Quorent only reads these files. You can change the folder in the settings.</source>
        <extracomment>Informative text of the calendar access question</extracomment>
        <translation>Quorent 只读取这些文件。你可以在设置中更改文件夹。</translation>
    </message>
    <message>
        <source>Allow</source>
        <extracomment>Button that gives the app access to the local calendars</extracomment>
        <translation>允许</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <extracomment>Button that refuses the app access to the local calendars</extracomment>
        <translation>不允许</translation>
    </message>
</context>
<context>
    <name>CalendarEventTaskRow</name>
    <message>
        <source>(No title)</source>
        <extracomment>Title of a calendar event that has none</extracomment>
        <translation>（无标题）</translation>
    </message>
    <message>
        <source>Unknown Calendar</source>
        <extracomment>Details card of a calendar event whose calendar has no name</extracomment>
        <translation>未知日历</translation>
    </message>
    <message>
        <source>Unknown</source>
        <extracomment>Details card of a calendar event: no connected account is known to have sent it</extracomment>
        <translation>未知</translation>
    </message>
</context>
<context>
    <name>CalendarRefresh</name>
    <message>
        <source>Refreshing calendars…</source>
        <extracomment>Status of the calendar refresh while the providers are asked</extracomment>
        <translation>正在刷新日历…</translation>
    </message>
    <message>
        <source>Calendars refreshed</source>
        <extracomment>Status of the calendar refresh once every provider answered</extracomment>
        <translation>日历已刷新</translation>
    </message>
    <message>
        <source>Calendar refresh failed: %1</source>
        <extracomment>Status of a calendar refresh that failed; %1 is the provider&apos;s message</extracomment>
        <translation>日历刷新失败：%1</translation>
    </message>
    <message>
        <source>Calendar refresh failed for %1.</source>
        <extracomment>Status of a calendar refresh in which several providers failed; %1 lists their names</extracomment>
        <translation>以下日历刷新失败：%1。</translation>
    </message>
</context>
<context>
    <name>CalendarService</name>
    <message>
        <source>%1 could not be reached. Check the connection and try again.</source>
        <translation>无法连接到 %1。请检查网络连接后重试。</translation>
    </message>
    <message>
        <source>%1 did not answer in time. Try again later.</source>
        <translation>%1 未及时响应。请稍后再试。</translation>
    </message>
    <message>
        <source>The connection to %1 broke off. Try again.</source>
        <translation>与 %1 的连接已中断。请重试。</translation>
    </message>
    <message>
        <source>%1 no longer accepts the sign-in. Connect the account again.</source>
        <translation>%1 不再接受此登录。请重新连接该账户。</translation>
    </message>
    <message>
        <source>%1 refused access to the calendar.</source>
        <translation>%1 拒绝访问该日历。</translation>
    </message>
    <message>
        <source>%1 could not find the calendar.</source>
        <translation>%1 找不到该日历。</translation>
    </message>
    <message numerus="yes">
        <source>%1 is busy. Try again in %n second(s).</source>
        <translation>
            <numerusform>%1 繁忙。请在 %n 秒后重试。</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is busy. Try again later.</source>
        <translation>%1 繁忙。请稍后再试。</translation>
    </message>
    <message>
        <source>%1 answered with error %2. Try again later.</source>
        <translation>%1 返回了错误 %2。请稍后再试。</translation>
    </message>
    <message>
        <source>%1 sent an answer that could not be read.</source>
        <translation>%1 返回了无法读取的响应。</translation>
    </message>
    <message>
        <source>%1 sent us to another address.</source>
        <translation>%1 将我们重定向到了另一个地址。</translation>
    </message>
    <message>
        <source>%1 sent an answer too large to read.</source>
        <translation>%1 发送的响应过大，无法读取。</translation>
    </message>
    <message numerus="yes">
        <source>%1 is busy. Trying again in %n second(s).</source>
        <extracomment>A calendar service asked to wait; the request is sent again by itself. %1 is the service&apos;s name.</extracomment>
        <translation>
            <numerusform>%1 繁忙。将在 %n 秒后重试。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CalendarSyncView</name>
    <message>
        <source>Choose the Calendar Folder</source>
        <extracomment>Title of the dialog that picks the folder of .ics calendars</extracomment>
        <translation>选择日历文件夹</translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>Returns from the calendar sync page</extracomment>
        <translation>返回</translation>
    </message>
    <message>
        <source>Calendar Sync</source>
        <extracomment>Title of the calendar sync page</extracomment>
        <translation>日历同步</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Closes the calendar sync page</extracomment>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Not connected</source>
        <extracomment>Status of a calendar provider without an account</extracomment>
        <translation>未连接</translation>
    </message>
    <message>
        <source>Connect</source>
        <extracomment>Button of a calendar provider without an account</extracomment>
        <translation>连接</translation>
    </message>
    <message>
        <source>Reconnect required — calendar access missing</source>
        <extracomment>Status of Google Calendar when its grant no longer covers the calendar</extracomment>
        <translation>需要重新连接——缺少日历访问权限</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <extracomment>Button of Google Calendar when a new sign-in is needed</extracomment>
        <translation>重新连接</translation>
    </message>
    <message>
        <source>Manage</source>
        <extracomment>Button that opens a calendar provider&apos;s accounts sheet</extracomment>
        <translation>管理</translation>
    </message>
    <message>
        <source>(no name)</source>
        <extracomment>A Google calendar without a name</extracomment>
        <translation>（无名称）</translation>
    </message>
    <message>
        <source>Local Calendar</source>
        <extracomment>Card of the local calendar folder (.ics files) on the calendar sync page</extracomment>
        <translation>本地日历</translation>
    </message>
    <message numerus="yes">
        <source>%n calendar(s) available</source>
        <extracomment>Status of the local calendar folder</extracomment>
        <translation>
            <numerusform>%n 个日历可用</numerusform>
        </translation>
    </message>
    <message>
        <source>Refresh</source>
        <extracomment>Reads a local calendar source again</extracomment>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <extracomment>Opens a folder chooser for the local calendar folder</extracomment>
        <translation>选择文件夹…</translation>
    </message>
    <message>
        <source>Local To-dos</source>
        <extracomment>Card of the open to-dos of the local calendar folder</extracomment>
        <translation>本地待办事项</translation>
    </message>
    <message numerus="yes">
        <source>%n incomplete reminder(s)</source>
        <extracomment>Status of the local to-dos</extracomment>
        <translation>
            <numerusform>%n 个未完成的提醒事项</numerusform>
        </translation>
    </message>
    <message>
        <source>(untitled)</source>
        <extracomment>A to-do without a title</extracomment>
        <translation>（无标题）</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Schedules a to-do as a task</extracomment>
        <translation>添加</translation>
    </message>
    <message>
        <source>Microsoft 365 / Outlook</source>
        <extracomment>Status of the Outlook card without an account</extracomment>
        <translation>Microsoft 365 / Outlook</translation>
    </message>
    <message>
        <source>Connected</source>
        <extracomment>Status of Calendly when connected without a known name or e-mail</extracomment>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Disconnects Calendly</extracomment>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>Scheduled meetings from Calendly</source>
        <extracomment>Status of Calendly when not connected</extracomment>
        <translation>来自 Calendly 的已安排会议</translation>
    </message>
    <message>
        <source>1. Go to Calendly → Integrations → API &amp; Webhooks → Personal Access Tokens</source>
        <extracomment>First step of connecting Calendly</extracomment>
        <translation>1. 前往 Calendly → Integrations → API &amp; Webhooks → Personal Access Tokens</translation>
    </message>
    <message>
        <source>2. Create a token — when prompted for scopes, select &quot;Default&quot; (or check all read scopes). Copy it, then:</source>
        <extracomment>Second step of connecting Calendly</extracomment>
        <translation>2. 创建令牌——提示选择权限范围时，选择“Default”（或勾选所有读取范围）。复制令牌，然后：</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>Paste button of the Calendly form while the token is being checked</extracomment>
        <translation>正在连接…</translation>
    </message>
    <message>
        <source>Paste Token</source>
        <translation>粘贴令牌</translation>
    </message>
    <message>
        <source>Meeting</source>
        <extracomment>A Calendly meeting without a title</extracomment>
        <translation>会议</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <extracomment>Start and end time of a Calendly meeting</extracomment>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>Folder unavailable</source>
        <extracomment>Status of the local calendar folder when it could not be read</extracomment>
        <translation>文件夹不可用</translation>
    </message>
    <message>
        <source>Request failed</source>
        <extracomment>Status of Calendly when its last request failed and no name or e-mail is known; why shows below</extracomment>
        <translation>请求失败</translation>
    </message>
    <message>
        <source>%1 (unavailable)</source>
        <extracomment>A chosen local calendar whose folder is missing (an unmounted drive, say). %1 is its name</extracomment>
        <translation>%1（不可用）</translation>
    </message>
</context>
<context>
    <name>CalendlyManager</name>
    <message>
        <source>Could not connect to Calendly. Check your token.</source>
        <translation>无法连接到 Calendly。请检查你的令牌。</translation>
    </message>
    <message>
        <source>Token is missing required scopes. Regenerate your token at Calendly → Integrations → API &amp; Webhooks and make sure to select the &quot;Default&quot; scope (or all read scopes).</source>
        <translation>令牌缺少所需的权限范围。请在 Calendly → Integrations → API &amp; Webhooks 中重新生成令牌，并务必选择“Default”范围（或所有读取范围）。</translation>
    </message>
    <message>
        <source>The token could not be kept in the keyring: %1</source>
        <translation>无法将令牌保存在密钥环中：%1</translation>
    </message>
</context>
<context>
    <name>CardHeader</name>
    <message>
        <source>Back</source>
        <extracomment>Accessible name of the back button of a settings card</extracomment>
        <translation>返回</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the close button of a settings card</extracomment>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>ChatCardView</name>
    <message>
        <source>15m</source>
        <extracomment>Duration option, 15 minutes</extracomment>
        <translation>15分钟</translation>
    </message>
    <message>
        <source>30m</source>
        <extracomment>Duration option, 30 minutes</extracomment>
        <translation>30分钟</translation>
    </message>
    <message>
        <source>1h</source>
        <extracomment>Duration option, 1 hour</extracomment>
        <translation>1小时</translation>
    </message>
    <message>
        <source>1.5h</source>
        <extracomment>Duration option, 1½ hours</extracomment>
        <translation>1.5小时</translation>
    </message>
    <message>
        <source>2h</source>
        <extracomment>Duration option, 2 hours</extracomment>
        <translation>2小时</translation>
    </message>
    <message>
        <source>30s</source>
        <extracomment>Poll interval option, 30 seconds</extracomment>
        <translation>30秒</translation>
    </message>
    <message>
        <source>1m</source>
        <extracomment>Poll interval option, 1 minute</extracomment>
        <translation>1分钟</translation>
    </message>
    <message>
        <source>2m</source>
        <extracomment>Poll interval option, 2 minutes</extracomment>
        <translation>2分钟</translation>
    </message>
    <message>
        <source>5m</source>
        <extracomment>Poll interval option, 5 minutes</extracomment>
        <translation>5分钟</translation>
    </message>
    <message>
        <source>10m</source>
        <extracomment>Poll interval option, 10 minutes</extracomment>
        <translation>10分钟</translation>
    </message>
    <message>
        <source>Not monitoring any channels.</source>
        <extracomment>Summary of the channel picker when no channel is watched</extracomment>
        <translation>未监控任何频道。</translation>
    </message>
    <message numerus="yes">
        <source>%n channels selected.</source>
        <extracomment>Summary of the channel picker; %n is the number of chosen channels</extracomment>
        <translation>
            <numerusform>已选择 %n 个频道。</numerusform>
        </translation>
    </message>
    <message>
        <source>Monitor Channels</source>
        <extracomment>Heading of a chat card&apos;s channel picker</extracomment>
        <translation>监控频道</translation>
    </message>
    <message>
        <source>Refresh channel list</source>
        <extracomment>Tooltip of the channel picker&apos;s reload button</extracomment>
        <translation>刷新频道列表</translation>
    </message>
    <message>
        <source>Search channels</source>
        <extracomment>Placeholder of the channel picker&apos;s search field</extracomment>
        <translation>搜索频道</translation>
    </message>
    <message>
        <source>Clear search</source>
        <extracomment>Button that empties the channel search</extracomment>
        <translation>清除搜索</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>全部取消选择</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>No channels match &quot;%1&quot;.</source>
        <extracomment>The channel search found nothing; %1 is the search text as typed</extracomment>
        <translation>没有与“%1”匹配的频道。</translation>
    </message>
    <message>
        <source>Commands</source>
        <extracomment>Heading of a chat card&apos;s command reference</extracomment>
        <translation>命令</translation>
    </message>
    <message>
        <source>All commands</source>
        <extracomment>Row that opens the full command reference</extracomment>
        <translation>所有命令</translation>
    </message>
    <message>
        <source>Create task</source>
        <extracomment>Command group of the chat cards</extracomment>
        <translation>创建任务</translation>
    </message>
    <message>
        <source>Query tasks</source>
        <extracomment>Command group of the chat cards</extracomment>
        <translation>查询任务</translation>
    </message>
    <message>
        <source>Default Task Duration</source>
        <extracomment>Heading of the chat cards&apos; task length choice</extracomment>
        <translation>默认任务时长</translation>
    </message>
    <message>
        <source>Poll Interval</source>
        <extracomment>Heading of the chat cards&apos; poll interval choice</extracomment>
        <translation>轮询间隔</translation>
    </message>
    <message>
        <source>React with Confirmation</source>
        <extracomment>Title of the chat cards&apos; reaction switch</extracomment>
        <translation>用表情回应确认</translation>
    </message>
    <message>
        <source>👍 when task is created · ✅ when task is completed</source>
        <extracomment>Subtitle of the chat cards&apos; reaction switch; the emoji are the reactions posted</extracomment>
        <translation>创建任务时 👍 · 完成任务时 ✅</translation>
    </message>
    <message>
        <source>Token expired</source>
        <extracomment>Status of a chat account whose session the service refused</extracomment>
        <translation>令牌已过期</translation>
    </message>
    <message>
        <source>Open the browser&apos;s developer console (Ctrl+Shift+J in Chrome, Ctrl+Shift+K in Firefox)</source>
        <extracomment>Sign-in instruction of the chat cards; the keys are the browsers&apos; own</extracomment>
        <translation>打开浏览器的开发者控制台（Chrome 中按 Ctrl+Shift+J，Firefox 中按 Ctrl+Shift+K）</translation>
    </message>
</context>
<context>
    <name>ChatCommandSection</name>
    <message>
        <source>always on</source>
        <extracomment>Label of a command group that cannot be switched off</extracomment>
        <translation>始终开启</translation>
    </message>
</context>
<context>
    <name>ChatGPTCardView</name>
    <message>
        <source>Open OpenAI Platform</source>
        <extracomment>Link to the web page where OpenAI API keys are made</extracomment>
        <translation>打开 OpenAI Platform</translation>
    </message>
    <message>
        <source>Install via: npm install -g @openai/codex</source>
        <extracomment>Install hint under the codex tool&apos;s path field</extracomment>
        <translation>安装方法：npm install -g @openai/codex</translation>
    </message>
    <message>
        <source>Settings → %1</source>
        <extracomment>The bold part of the ChatGPT card&apos;s note: the settings card where delegation is switched on and the provider chosen. Placeholder is that card&apos;s title.</extracomment>
        <translation>设置 → %1</translation>
    </message>
    <message>
        <source>To delegate tasks to ChatGPT, turn on Task Delegation in %1. With Claude set up as well, choose ChatGPT there as the default provider, or from the ✦ button on a task.</source>
        <extracomment>Placeholder is the bold &quot;Settings → AI Delegation&quot;. ✦ is the task&apos;s AI button.</extracomment>
        <translation>要将任务委派给 ChatGPT，请在 %1 中开启任务委派。如果也设置了 Claude，请在那里将 ChatGPT 选为默认提供商，或通过任务的 ✦ 按钮选择。</translation>
    </message>
    <message>
        <source>OpenAI API Model</source>
        <extracomment>Caption of the field that names the model tasks are sent to through the OpenAI API</extracomment>
        <translation>OpenAI API 模型</translation>
    </message>
    <message>
        <source>Tasks sent through the OpenAI API use this model; Codex CLI uses its own. Leave it empty for the default, %1.</source>
        <extracomment>Under the OpenAI API model field. Placeholder is the default model&apos;s name, e.g. gpt-6-luna</extracomment>
        <translation>通过 OpenAI API 发送的任务使用此模型；Codex CLI 使用自己的设置。留空则使用默认模型 %1。</translation>
    </message>
</context>
<context>
    <name>ChecklistItemRow</name>
    <message>
        <source>Step</source>
        <extracomment>Placeholder for a checklist sub-step the user left unnamed</extracomment>
        <translation>步骤</translation>
    </message>
    <message>
        <source>Delete step</source>
        <extracomment>Tooltip of the button that deletes a checklist step</extracomment>
        <translation>删除步骤</translation>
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
            <numerusform>已完成 %1/%n 个子步骤</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ChecklistView</name>
    <message>
        <source>No steps yet</source>
        <extracomment>Shown in the compact checklist of a task that has no steps</extracomment>
        <translation>还没有步骤</translation>
    </message>
    <message>
        <source>Checklist</source>
        <extracomment>Header of the checklist views</extracomment>
        <translation>清单</translation>
    </message>
    <message>
        <source>Edit all</source>
        <extracomment>Button of the compact checklist that opens the full checklist editor</extracomment>
        <translation>全部编辑</translation>
    </message>
    <message>
        <source>Open the full editor to rename, reorder or delete steps</source>
        <extracomment>Tooltip of the compact checklist&apos;s &quot;Edit all&quot; button</extracomment>
        <translation>打开完整编辑器以重命名、重新排序或删除步骤</translation>
    </message>
    <message>
        <source>Add step…</source>
        <extracomment>Placeholder of the field that adds a checklist step</extracomment>
        <translation>添加步骤…</translation>
    </message>
</context>
<context>
    <name>CkContainer</name>
    <message>
        <source>No sync folder is chosen.</source>
        <extracomment>The reason shown when no sync folder or server is chosen.</extracomment>
        <translation>未选择同步文件夹。</translation>
    </message>
</context>
<context>
    <name>CkError</name>
    <message>
        <source>The sync service reported error %1.</source>
        <extracomment>Shown after &quot;Sync error: &quot; when the sync service gave no text of its own. %1 is the error&apos;s number.</extracomment>
        <translation>同步服务报告了错误 %1。</translation>
    </message>
</context>
<context>
    <name>CkFolderBackend</name>
    <message>
        <source>The sync folder cannot be reached.</source>
        <extracomment>A sync error: the folder chosen for sync is missing or cannot be reached (e.g. a network share is down).</extracomment>
        <translation>无法访问同步文件夹。</translation>
    </message>
    <message>
        <source>The sync folder cannot be written to.</source>
        <extracomment>A sync error: the folder chosen for sync cannot be written to.</extracomment>
        <translation>无法写入同步文件夹。</translation>
    </message>
    <message>
        <source>A file in the sync folder cannot be read or written.</source>
        <extracomment>A sync error: reading or writing a file in the sync folder failed.</extracomment>
        <translation>无法读取或写入同步文件夹中的文件。</translation>
    </message>
    <message>
        <source>The sync folder&apos;s disk is full.</source>
        <extracomment>A sync error: the disk that holds the sync folder is full.</extracomment>
        <translation>同步文件夹所在的磁盘已满。</translation>
    </message>
    <message>
        <source>The app&apos;s data in the sync folder was removed.</source>
        <extracomment>A sync error: the app&apos;s folder inside the sync folder was removed (it is made again).</extracomment>
        <translation>同步文件夹中的应用数据已被删除。</translation>
    </message>
    <message>
        <source>Another computer is writing to the sync folder.</source>
        <extracomment>A sync error: another computer is writing to the sync folder (it is tried again later).</extracomment>
        <translation>另一台计算机正在写入同步文件夹。</translation>
    </message>
    <message>
        <source>An item&apos;s name cannot be used in the sync folder.</source>
        <extracomment>A sync error: an item&apos;s name cannot be used as a file name in the sync folder.</extracomment>
        <translation>某个项目的名称无法用于同步文件夹。</translation>
    </message>
    <message>
        <source>An attached file cannot be read.</source>
        <extracomment>A sync error: a file attached to a task cannot be read for upload.</extracomment>
        <translation>无法读取附件。</translation>
    </message>
    <message>
        <source>The item was changed on another computer.</source>
        <extracomment>A sync error: the item was changed on another computer first.</extracomment>
        <translation>该项目已在另一台计算机上更改。</translation>
    </message>
    <message>
        <source>The item was deleted on another computer.</source>
        <extracomment>A sync error: the item was deleted from the sync folder by another computer.</extracomment>
        <translation>该项目已在另一台计算机上删除。</translation>
    </message>
    <message>
        <source>The sync folder&apos;s account file cannot be read.</source>
        <extracomment>A sync error: the sync folder&apos;s account file is damaged or of an unknown kind.</extracomment>
        <translation>无法读取同步文件夹的账户文件。</translation>
    </message>
</context>
<context>
    <name>CkWebDavBackend</name>
    <message>
        <source>The server refused the user name or password.</source>
        <extracomment>A sync error: the WebDAV server refused the user name or the app password.</extracomment>
        <translation>服务器拒绝了用户名或密码。</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not WebDAV. Check the server address.</source>
        <extracomment>A sync error: the server answered with something else than WebDAV (a web page, nothing at all).</extracomment>
        <translation>服务器的响应不是 WebDAV。请检查服务器地址。</translation>
    </message>
    <message>
        <source>The server gives no ETags, which sync needs.</source>
        <extracomment>A sync error: the WebDAV server does not give the version tags (ETags) that sync relies on.</extracomment>
        <translation>服务器未提供同步所需的 ETag。</translation>
    </message>
    <message>
        <source>The server&apos;s storage is full.</source>
        <extracomment>A sync error: the WebDAV server has no room left for the user&apos;s data.</extracomment>
        <translation>服务器存储空间已满。</translation>
    </message>
    <message>
        <source>The server is unavailable.</source>
        <extracomment>A sync error: the WebDAV server answered with an error of its own (it is tried again later).</extracomment>
        <translation>服务器不可用。</translation>
    </message>
    <message>
        <source>The server is busy.</source>
        <extracomment>A sync error: the WebDAV server asked to slow down (it is tried again later).</extracomment>
        <translation>服务器繁忙。</translation>
    </message>
    <message>
        <source>The server cannot be reached.</source>
        <extracomment>A sync error: the WebDAV server cannot be reached (no network, wrong host name, server down).</extracomment>
        <translation>无法连接到服务器。</translation>
    </message>
    <message>
        <source>The connection to the server was lost.</source>
        <extracomment>A sync error: the connection to the WebDAV server broke off or timed out.</extracomment>
        <translation>与服务器的连接已断开。</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted.</source>
        <extracomment>A sync error: the WebDAV server&apos;s TLS certificate is not trusted.</extracomment>
        <translation>服务器的证书不受信任。</translation>
    </message>
    <message>
        <source>The server does not let this account use that folder.</source>
        <extracomment>A sync error: the WebDAV server does not let this account read or write the chosen folder.</extracomment>
        <translation>服务器不允许此帐户使用该文件夹。</translation>
    </message>
    <message>
        <source>The server sent the request elsewhere. Check the server address.</source>
        <extracomment>A sync error: the WebDAV server sent the request to another address.</extracomment>
        <translation>服务器将请求转到了别处。请检查服务器地址。</translation>
    </message>
    <message>
        <source>The server refused the request (HTTP %1).</source>
        <extracomment>A sync error: the WebDAV server refused a request. %1 is the HTTP status number.</extracomment>
        <translation>服务器拒绝了请求（HTTP %1）。</translation>
    </message>
    <message>
        <source>The app&apos;s data on the server was removed.</source>
        <extracomment>A sync error: the app&apos;s folder on the WebDAV server was removed (it is made again).</extracomment>
        <translation>服务器上的应用数据已被删除。</translation>
    </message>
    <message>
        <source>The folder of the server address does not exist.</source>
        <extracomment>A sync error: the folder in the WebDAV server address does not exist and cannot be made.</extracomment>
        <translation>服务器地址中的文件夹不存在。</translation>
    </message>
    <message>
        <source>The item was changed on another computer.</source>
        <extracomment>A sync error: the item was changed on another computer first.</extracomment>
        <translation>该项目已在另一台计算机上更改。</translation>
    </message>
    <message>
        <source>The item was deleted on another computer.</source>
        <extracomment>A sync error: the item was deleted on the server by another computer.</extracomment>
        <translation>该项目已在另一台计算机上删除。</translation>
    </message>
    <message>
        <source>The server&apos;s account file cannot be read.</source>
        <extracomment>A sync error: the account file on the WebDAV server is damaged or of an unknown kind.</extracomment>
        <translation>无法读取服务器上的帐户文件。</translation>
    </message>
    <message>
        <source>An attached file cannot be read.</source>
        <extracomment>A sync error: a file attached to a task cannot be read for upload.</extracomment>
        <translation>无法读取附件。</translation>
    </message>
    <message>
        <source>An item&apos;s name cannot be used on the server.</source>
        <extracomment>A sync error: an item&apos;s name cannot be used as a file name on the server.</extracomment>
        <translation>项目名称无法在服务器上使用。</translation>
    </message>
    <message>
        <source>The server said: “%1”</source>
        <extracomment>After &quot;The server refused the user name or password.&quot;: %1 is the server&apos;s own reason.</extracomment>
        <translation>服务器回复：“%1”</translation>
    </message>
</context>
<context>
    <name>ClaudeCodeCardView</name>
    <message>
        <source>AI Connectors</source>
        <extracomment>Title of the settings card of the local task API and the AI assistants&apos; connectors</extracomment>
        <translation>AI 连接器</translation>
    </message>
    <message>
        <source>Install via: npm install -g @anthropic-ai/claude-code</source>
        <extracomment>Install hint under the claude tool&apos;s path field</extracomment>
        <translation>安装方法：npm install -g @anthropic-ai/claude-code</translation>
    </message>
    <message>
        <source>Open Anthropic Console</source>
        <extracomment>Link to the web page where Anthropic API keys are made</extracomment>
        <translation>打开 Anthropic Console</translation>
    </message>
    <message>
        <source>Enable Local API</source>
        <extracomment>Switch of the local task API</extracomment>
        <translation>启用本地 API</translation>
    </message>
    <message>
        <source>Lets AI assistants on this computer read and manage your tasks. Nothing leaves your machine.</source>
        <translation>允许这台计算机上的 AI 助手读取和管理你的任务。任何数据都不会离开你的计算机。</translation>
    </message>
    <message>
        <source>Local API on port %1</source>
        <translation>本地 API 运行于端口 %1</translation>
    </message>
    <message>
        <source>Port</source>
        <extracomment>Label of the local task API&apos;s port field</extracomment>
        <translation>端口</translation>
    </message>
    <message>
        <source>Press ↵ to apply</source>
        <extracomment>Hint beside the port field: Return applies the typed port</extracomment>
        <translation>按 ↵ 应用</translation>
    </message>
    <message>
        <source>Connect an assistant</source>
        <extracomment>Heading over the list of AI assistants Quorent can be registered with</extracomment>
        <translation>连接助手</translation>
    </message>
    <message>
        <source>Restart the assistant after connecting so it picks up the change.</source>
        <translation>连接后请重启助手，使更改生效。</translation>
    </message>
    <message>
        <source>Set up by hand</source>
        <extracomment>Heading of the manual set-up of the connector</extracomment>
        <translation>手动设置</translation>
    </message>
    <message>
        <source>For an assistant not listed above, point it at this MCP server:</source>
        <translation>对于上面未列出的助手，请将其指向此 MCP 服务器：</translation>
    </message>
    <message>
        <source>ChatGPT is not listed: it only accepts MCP servers reachable over the internet, and Quorent&apos;s runs entirely on this computer.</source>
        <translation>ChatGPT 不在列表中：它只接受可通过互联网访问的 MCP 服务器，而 Quorent 的服务器完全在这台计算机上运行。</translation>
    </message>
    <message>
        <source>Waiting for the keyring to hand over the API token…</source>
        <extracomment>Status of the local task API while its start waits for the desktop keyring to answer</extracomment>
        <translation>正在等待密钥环交出 API 令牌…</translation>
    </message>
</context>
<context>
    <name>ClaudeDelegateManager</name>
    <message>
        <source>Claude Code CLI not found. Set the path in Settings → Claude Code, or switch to API mode.</source>
        <translation>未找到 Claude Code CLI。请在“设置 → Claude Code”中设置路径，或切换到 API 模式。</translation>
    </message>
    <message>
        <source>No Anthropic API key set. Go to Settings → Claude Code to add it.</source>
        <translation>未设置 Anthropic API 密钥。请前往“设置 → Claude Code”添加。</translation>
    </message>
    <message>
        <source>Codex CLI not found. Set the path in Settings → ChatGPT, or switch to API mode.</source>
        <translation>未找到 Codex CLI。请在“设置 → ChatGPT”中设置路径，或切换到 API 模式。</translation>
    </message>
    <message>
        <source>%1 exited with code %2.</source>
        <extracomment>An AI delegation error. 1: the tool&apos;s name (Claude or Codex). 2: the exit code.</extracomment>
        <translation>%1 已退出，退出代码为 %2。</translation>
    </message>
    <message>
        <source>Could not launch %1: %2</source>
        <extracomment>An AI delegation error. 1: the tool&apos;s name (Claude or Codex). 2: the system&apos;s reason.</extracomment>
        <translation>无法启动 %1：%2</translation>
    </message>
    <message>
        <source>The %1 address in the settings is not usable.</source>
        <extracomment>An AI delegation error. Placeholder is the vendor name, a product name.</extracomment>
        <translation>设置中的 %1 地址不可用。</translation>
    </message>
    <message>
        <source>Rate limited — try again shortly.</source>
        <extracomment>AI delegation error: the vendor&apos;s API is throttling us</extracomment>
        <translation>请求过于频繁——请稍后重试。</translation>
    </message>
    <message>
        <source>Invalid %1 API key — check Settings → Claude Code.</source>
        <extracomment>AI delegation error. Placeholder is the vendor name, a product name; Claude Code is a settings card title.</extracomment>
        <translation>%1 API 密钥无效——请检查“设置 → Claude Code”。</translation>
    </message>
    <message>
        <source>%1 API error (HTTP %2).</source>
        <extracomment>AI delegation error. 1: the vendor name, a product name. 2: the HTTP status code.</extracomment>
        <translation>%1 API 错误（HTTP %2）。</translation>
    </message>
    <message numerus="yes">
        <source>%1 sent nothing for %n second(s).</source>
        <extracomment>AI delegation error. 1: the vendor name, a product name; %n: seconds.</extracomment>
        <translation>
            <numerusform>%1 在 %n 秒内没有发送任何内容。</numerusform>
        </translation>
    </message>
    <message>
        <source>Empty response from %1. Check your API key.</source>
        <extracomment>AI delegation error. Placeholder is the vendor name, a product name.</extracomment>
        <translation>%1 返回了空响应。请检查你的 API 密钥。</translation>
    </message>
    <message>
        <source>This OpenAI key cannot use the model “%1”. Choose another model in Settings → ChatGPT, then try again.</source>
        <extracomment>AI delegation error. Placeholder is the model&apos;s name (e.g. gpt-6-luna); ChatGPT is a settings card title, where the model is chosen.</extracomment>
        <translation>此 OpenAI 密钥无法使用模型“%1”。请在“设置 → ChatGPT”中选择其他模型，然后重试。</translation>
    </message>
    <message>
        <source>%1 reached its length limit before it wrote an answer.</source>
        <extracomment>AI delegation error. Placeholder is the vendor name, a product name.</extracomment>
        <translation>%1 在写出回答之前就达到了长度上限。</translation>
    </message>
    <message>
        <source>No OpenAI API key set. Go to Settings → ChatGPT to add it.</source>
        <translation>未设置 OpenAI API 密钥。请前往“设置 → ChatGPT”添加。</translation>
    </message>
    <message>
        <source>Invalid %1 API key — check Settings → ChatGPT.</source>
        <translation>%1 API 密钥无效——请检查“设置 → ChatGPT”。</translation>
    </message>
</context>
<context>
    <name>ClaudeDelegatePopover</name>
    <message>
        <source>Delegate Task</source>
        <extracomment>Title of the AI-delegate popover</extracomment>
        <translation>委派任务</translation>
    </message>
    <message>
        <source>The AI will autonomously work on this task using all available context.</source>
        <translation>AI 将利用所有可用的上下文自主处理此任务。</translation>
    </message>
    <message>
        <source>Notes attached</source>
        <extracomment>Badge in the AI-delegate popover: the task&apos;s notes will be sent along</extracomment>
        <translation>已附加备注</translation>
    </message>
    <message>
        <source>Transcript attached</source>
        <extracomment>Badge in the AI-delegate popover: the task&apos;s transcript will be sent along</extracomment>
        <translation>已附加转录文本</translation>
    </message>
    <message>
        <source>Delegate to ChatGPT</source>
        <extracomment>Button of the AI-delegate popover</extracomment>
        <translation>交给 ChatGPT</translation>
    </message>
    <message>
        <source>Delegate to Claude</source>
        <translation>交给 Claude</translation>
    </message>
    <message>
        <source>Claude is working…</source>
        <translation>Claude 正在处理…</translation>
    </message>
    <message>
        <source>ChatGPT is working…</source>
        <translation>ChatGPT 正在处理…</translation>
    </message>
    <message>
        <source>Working…</source>
        <translation>正在处理…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button: stop the running AI delegation</extracomment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Analyzing task context and executing…</source>
        <translation>正在分析任务上下文并执行…</translation>
    </message>
    <message>
        <source>Needs Your Attention</source>
        <extracomment>Title of the AI-delegate popover when the answer asks the user for something</extracomment>
        <translation>需要你处理</translation>
    </message>
    <message>
        <source>%1 completed what it could but flagged some items that need your input.</source>
        <extracomment>Placeholder is the assistant&apos;s name, &quot;Claude&quot;, &quot;ChatGPT&quot; or &quot;AI&quot;</extracomment>
        <translation>%1 已完成能做的部分，但标出了一些需要你补充信息的事项。</translation>
    </message>
    <message>
        <source>%1 Finished</source>
        <extracomment>Title of the AI-delegate popover after a run. Placeholder is the assistant&apos;s name</extracomment>
        <translation>%1 已完成</translation>
    </message>
    <message>
        <source>Re-run</source>
        <extracomment>Button: run the AI delegation of this task again</extracomment>
        <translation>重新运行</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>Button: put the AI&apos;s answer on the clipboard</extracomment>
        <translation>复制</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <extracomment>Button: clear the AI&apos;s result from the task row</extracomment>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Could Not Start</source>
        <extracomment>Title of the AI-delegate popover when the delegation failed</extracomment>
        <translation>无法启动</translation>
    </message>
    <message>
        <source>Retry</source>
        <extracomment>Button: try the failed AI delegation again</extracomment>
        <translation>重试</translation>
    </message>
    <message>
        <source>The answer is cut short: %1 reached its length limit.</source>
        <extracomment>Under an AI answer that the service&apos;s token limit ended. Placeholder is the assistant&apos;s name</extracomment>
        <translation>回答被截断：%1 达到了长度上限。</translation>
    </message>
</context>
<context>
    <name>ClockSettingsCardView</name>
    <message>
        <source>Clock &amp; Schedule</source>
        <extracomment>Title of the clock and schedule card in the settings</extracomment>
        <translation>时钟与日程</translation>
    </message>
    <message>
        <source>24-Hour Clock</source>
        <extracomment>Clock setting</extracomment>
        <translation>24 小时制</translation>
    </message>
    <message>
        <source>Show times like 14:30 instead of 2:30 PM</source>
        <extracomment>Help text of the 24-hour clock setting</extracomment>
        <translation>将时间显示为 14:30 而不是 2:30 PM</translation>
    </message>
    <message>
        <source>Day Starts At</source>
        <extracomment>Clock setting: when the logical day begins</extracomment>
        <translation>一天开始于</translation>
    </message>
    <message>
        <source>Tasks and progress reset at this time each day</source>
        <extracomment>Help text of the day start setting</extracomment>
        <translation>任务和进度每天在此时间重置</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>Button that puts the day start back to midnight</extracomment>
        <translation>重置</translation>
    </message>
    <message>
        <source>Focus Hours</source>
        <extracomment>Clock setting: a window of the day for scheduling</extracomment>
        <translation>专注时段</translation>
    </message>
    <message>
        <source>Limit task scheduling to a specific window</source>
        <extracomment>Help text of the focus hours setting</extracomment>
        <translation>将任务安排限制在特定时段内</translation>
    </message>
    <message>
        <source>Start</source>
        <extracomment>Start of the focus hours</extracomment>
        <translation>开始</translation>
    </message>
    <message>
        <source>End</source>
        <extracomment>End of the focus hours</extracomment>
        <translation>结束</translation>
    </message>
</context>
<context>
    <name>CloudSyncEngine</name>
    <message>
        <source>Sync error: %1</source>
        <extracomment>Sync status: a sync step failed; %1 is the reason.</extracomment>
        <translation>同步错误：%1</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <extracomment>Sync status: a fetch or send is under way.</extracomment>
        <translation>正在同步…</translation>
    </message>
    <message>
        <source>Up to date</source>
        <extracomment>Sync status: the last fetch or send finished.</extracomment>
        <translation>已是最新版本</translation>
    </message>
    <message>
        <source>Offline — will sync later</source>
        <extracomment>Sync status: the sync service cannot be reached; changes wait.</extracomment>
        <translation>离线 — 稍后同步</translation>
    </message>
    <message>
        <source>Sync off</source>
        <extracomment>Sync status: cloud sync is switched off in the settings.</extracomment>
        <translation>同步已关闭</translation>
    </message>
    <message>
        <source>Not signed in to your sync folder or server</source>
        <extracomment>Sync status: no sync account (no sync folder or server chosen).</extracomment>
        <translation>未登录同步文件夹或服务器</translation>
    </message>
    <message>
        <source>Sync storage is full</source>
        <extracomment>The reason shown after &quot;Sync error: &quot; when the sync storage is full.</extracomment>
        <translation>同步存储空间已满</translation>
    </message>
    <message>
        <source>The server refused the sign-in</source>
        <extracomment>Sync status: the sync server refused the user name or password.</extracomment>
        <translation>服务器拒绝了登录</translation>
    </message>
</context>
<context>
    <name>CodeReviewBadge</name>
    <message>
        <source>Draft</source>
        <extracomment>Pull/merge-request status: still a draft</extracomment>
        <translation>草稿</translation>
    </message>
    <message>
        <source>Approved</source>
        <extracomment>Pull/merge-request status: approved</extracomment>
        <translation>已批准</translation>
    </message>
    <message>
        <source>Needs Review</source>
        <extracomment>Pull/merge-request status: waiting for YOUR review</extracomment>
        <translation>待审查</translation>
    </message>
    <message>
        <source>Changes</source>
        <extracomment>Pull-request status: a reviewer requested changes</extracomment>
        <translation>需修改</translation>
    </message>
    <message>
        <source>Awaiting</source>
        <extracomment>Pull-request status: your own PR is waiting for someone to review it</extracomment>
        <translation>等待中</translation>
    </message>
    <message>
        <source>Reviewed</source>
        <extracomment>Pull-request status: you have already reviewed it</extracomment>
        <translation>已审查</translation>
    </message>
    <message>
        <source>You Approved</source>
        <extracomment>Merge-request status: you approved it</extracomment>
        <translation>你已批准</translation>
    </message>
    <message numerus="yes">
        <source>%n left</source>
        <extracomment>Merge-request status: how many more approvals are still required. %n is the count.</extracomment>
        <translation>
            <numerusform>还差 %n 个</numerusform>
        </translation>
    </message>
    <message>
        <source>Approved ✓</source>
        <extracomment>Merge-request status: approved, with a tick. Keep the ✓.</extracomment>
        <translation>已批准 ✓</translation>
    </message>
</context>
<context>
    <name>CodeReviewCardView</name>
    <message>
        <source>Code Review</source>
        <extracomment>Title of the settings card for GitHub and GitLab</extracomment>
        <translation>代码审查</translation>
    </message>
    <message>
        <source>Connect GitHub</source>
        <extracomment>Title of the GitHub tab&apos;s connect box; GitHub is a product name
----------
Button that checks the GitHub token and connects</extracomment>
        <translation>连接 GitHub</translation>
    </message>
    <message>
        <source>Connect GitLab</source>
        <translation>连接 GitLab</translation>
    </message>
    <message>
        <source>Create a Personal Access Token at %1/settings/tokens with repo scope.</source>
        <extracomment>Where to make a GitHub token. %1 is GitHub&apos;s web host.</extracomment>
        <translation>在 %1/settings/tokens 创建具有 repo 权限范围的 Personal Access Token。</translation>
    </message>
    <message>
        <source>Create a Personal Access Token with read_api scope at GitLab → User Settings → Access Tokens.</source>
        <translation>在 GitLab → User Settings → Access Tokens 中创建具有 read_api 权限范围的 Personal Access Token。</translation>
    </message>
    <message>
        <source>Domain</source>
        <extracomment>Caption of the GitLab site field</extracomment>
        <translation>域名</translation>
    </message>
    <message>
        <source>%1 (or your self-hosted domain)</source>
        <extracomment>Placeholder of the GitLab site field. %1 is the public GitLab host.</extracomment>
        <translation>%1（或你的自托管域名）</translation>
    </message>
    <message>
        <source>Personal Access Token</source>
        <extracomment>Caption of the code review token field; the services&apos; own term</extracomment>
        <translation>Personal Access Token</translation>
    </message>
    <message>
        <source>Verifying…</source>
        <extracomment>Connect button while the token is being checked</extracomment>
        <translation>正在验证…</translation>
    </message>
    <message>
        <source>Create a token with repo or public_repo scope</source>
        <extracomment>How-to step of the GitHub tab</extracomment>
        <translation>创建具有 repo 或 public_repo 权限范围的令牌</translation>
    </message>
    <message>
        <source>See all your open PRs and review requests</source>
        <extracomment>How-to step of the GitHub tab</extracomment>
        <translation>查看你所有未关闭的 PR 和审查请求</translation>
    </message>
    <message>
        <source>Click any PR to open it in the browser</source>
        <extracomment>How-to step of the GitHub tab</extracomment>
        <translation>点击任意 PR 即可在浏览器中打开</translation>
    </message>
    <message>
        <source>Click + to add a PR as a Quorent task</source>
        <extracomment>How-to step of the GitHub tab; + is the add button of a row</extracomment>
        <translation>点击 + 将 PR 添加为 Quorent 任务</translation>
    </message>
    <message>
        <source>Supports %1 and self-hosted instances</source>
        <extracomment>How-to step of the GitLab tab. %1 is the public GitLab host.</extracomment>
        <translation>支持 %1 和自托管实例</translation>
    </message>
    <message>
        <source>Create a token with read_api scope</source>
        <extracomment>How-to step of the GitLab tab</extracomment>
        <translation>创建具有 read_api 权限范围的令牌</translation>
    </message>
    <message>
        <source>See your authored MRs and ones needing your review</source>
        <extracomment>How-to step of the GitLab tab</extracomment>
        <translation>查看你创建的 MR 和需要你审查的 MR</translation>
    </message>
    <message>
        <source>Click any MR to open it, or + to add as a task</source>
        <extracomment>How-to step of the GitLab tab; + is the add button of a row</extracomment>
        <translation>点击任意 MR 即可打开，点击 + 可添加为任务</translation>
    </message>
    <message>
        <source>Refresh</source>
        <extracomment>Tooltip of the code review card&apos;s refresh button</extracomment>
        <translation>刷新</translation>
    </message>
    <message>
        <source>No open PRs assigned to you or awaiting your review.</source>
        <extracomment>The GitHub tab when there is nothing to show</extracomment>
        <translation>没有分配给你或等待你审查的未关闭 PR。</translation>
    </message>
    <message>
        <source>No open MRs assigned to you or awaiting your review.</source>
        <translation>没有分配给你或等待你审查的未关闭 MR。</translation>
    </message>
    <message>
        <source>Your Pull Requests</source>
        <extracomment>Heading of the user&apos;s own pull or merge requests</extracomment>
        <translation>你的拉取请求</translation>
    </message>
    <message>
        <source>Your Merge Requests</source>
        <translation>你的合并请求</translation>
    </message>
    <message>
        <source>Review Requested</source>
        <extracomment>Heading of the requests awaiting the user&apos;s review</extracomment>
        <translation>请求审查</translation>
    </message>
    <message>
        <source>Open in browser</source>
        <extracomment>Tooltip of a code review row&apos;s open button</extracomment>
        <translation>在浏览器中打开</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of a code review row</extracomment>
        <translation>添加到任务看板</translation>
    </message>
</context>
<context>
    <name>ColorSwatch</name>
    <message>
        <source>Colour %1</source>
        <extracomment>Accessible name of a colour choice in the list editor. %1: its position, 1 to 5</extracomment>
        <translation>颜色 %1</translation>
    </message>
</context>
<context>
    <name>CompactStepButton</name>
    <message>
        <source>Untitled step</source>
        <extracomment>Placeholder for a checklist sub-step the user left unnamed</extracomment>
        <translation>未命名步骤</translation>
    </message>
</context>
<context>
    <name>ConnectorConfig</name>
    <message>
        <source>%1 could not be changed without touching more than the Quorent entry, so it was left as it is.</source>
        <translation>无法在只改动 Quorent 条目的情况下修改 %1，因此保持原样。</translation>
    </message>
    <message>
        <source>%1 does not hold a JSON object, so it was left as it is.</source>
        <translation>%1 不包含 JSON 对象，因此保持原样。</translation>
    </message>
    <message>
        <source>%1 is not UTF-8 text, so it was left as it is.</source>
        <translation>%1 不是 UTF-8 文本，因此保持原样。</translation>
    </message>
    <message>
        <source>%1 is not valid TOML (line %2: %3), so it was left as it is.</source>
        <translation>%1 不是有效的 TOML（第 %2 行：%3），因此保持原样。</translation>
    </message>
    <message>
        <source>%1 holds an &quot;mcpServers&quot; entry that is not an object, so it was left as it is.</source>
        <translation>%1 中的“mcpServers”条目不是对象，因此保持原样。</translation>
    </message>
    <message>
        <source>%1 holds an &quot;mcp_servers&quot; entry that is not a table, so it was left as it is.</source>
        <translation>%1 中的“mcp_servers”条目不是表，因此保持原样。</translation>
    </message>
</context>
<context>
    <name>ConnectorRow</name>
    <message>
        <source>Not installed</source>
        <extracomment>AI connector state: the assistant was not found on this computer</extracomment>
        <translation>未安装</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Button: remove Quorent from an AI assistant</extracomment>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>Connect</source>
        <extracomment>Button: register Quorent with an AI assistant</extracomment>
        <translation>连接</translation>
    </message>
    <message>
        <source>Disconnecting…</source>
        <extracomment>Button, greyed while Quorent is being removed from an AI assistant</extracomment>
        <translation>正在断开连接…</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>Button, greyed while Quorent is being registered with an AI assistant</extracomment>
        <translation>正在连接…</translation>
    </message>
</context>
<context>
    <name>CountdownCard</name>
    <message>
        <source>left</source>
        <extracomment>Countdown suffix in the drawer header: the time shown is what is left of the running block.</extracomment>
        <translation>剩余</translation>
    </message>
</context>
<context>
    <name>DayListRow</name>
    <message>
        <source>NOW</source>
        <extracomment>Mark on the day list row of the block that is running now</extracomment>
        <translation>现在</translation>
    </message>
    <message>
        <source>Notes</source>
        <extracomment>Tooltip of the notes button on a day list row</extracomment>
        <translation>备注</translation>
    </message>
    <message>
        <source>Mark as not done</source>
        <extracomment>Tooltip of the done toggle of a finished task in the day list</extracomment>
        <translation>标记为未完成</translation>
    </message>
    <message>
        <source>Mark as done</source>
        <extracomment>Tooltip of the done toggle of an open task in the day list</extracomment>
        <translation>标记为完成</translation>
    </message>
</context>
<context>
    <name>DayListView</name>
    <message>
        <source>Nothing scheduled</source>
        <extracomment>Day list with no tasks on the selected day</extracomment>
        <translation>没有安排</translation>
    </message>
    <message>
        <source>Unscheduled</source>
        <extracomment>Section header of the day list for tasks without a start time</extracomment>
        <translation>未安排</translation>
    </message>
    <message numerus="yes">
        <source>%n blocks</source>
        <extracomment>Day summary: how many blocks are scheduled. Placeholder is the count.</extracomment>
        <translation>
            <numerusform>%n 个时间块</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n done</source>
        <extracomment>Day summary: how many of the day&apos;s blocks are finished. Placeholder is the count.</extracomment>
        <translation>
            <numerusform>已完成 %n 个</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DayResetMarker</name>
    <message>
        <source>Day resets · %1</source>
        <extracomment>Marker where the logical day starts; the placeholder is a time of day.</extracomment>
        <translation>新的一天 · %1</translation>
    </message>
</context>
<context>
    <name>DayTimelineSection</name>
    <message>
        <source>No tasks during focus hours</source>
        <extracomment>Shown in the focus-hours block of the day list when nothing is planned then</extracomment>
        <translation>专注时段内没有任务</translation>
    </message>
</context>
<context>
    <name>DiscordCardView</name>
    <message>
        <source>Session expired — paste a new token to reconnect.</source>
        <extracomment>Shown while Discord refuses the stored token</extracomment>
        <translation>会话已过期——请粘贴新令牌以重新连接。</translation>
    </message>
    <message>
        <source>Get your Discord token</source>
        <extracomment>Sign-in step of the Discord card</extracomment>
        <translation>获取你的 Discord 令牌</translation>
    </message>
    <message>
        <source>Open Discord in Chrome or Firefox (discord.com/app)</source>
        <extracomment>Discord sign-in instruction; the address is Discord&apos;s web app</extracomment>
        <translation>在 Chrome 或 Firefox 中打开 Discord（discord.com/app）</translation>
    </message>
    <message>
        <source>Run this, then copy the token it prints:</source>
        <extracomment>Discord sign-in instruction</extracomment>
        <translation>运行以下代码，然后复制它输出的令牌：</translation>
    </message>
    <message>
        <source>No console access? Open the Network tab, reload, click any request to discord.com/api and copy its Authorization header instead.</source>
        <extracomment>Discord sign-in hint; Network and Authorization are the browsers&apos; own words</extracomment>
        <translation>无法使用控制台？请改为打开 Network 标签页，重新加载页面，点击任意一个发往 discord.com/api 的请求，然后复制其 Authorization 标头。</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>The Discord paste button while the token is being checked</extracomment>
        <translation>正在连接…</translation>
    </message>
    <message>
        <source>Paste Token</source>
        <extracomment>Button that takes the Discord token from the clipboard and signs in</extracomment>
        <translation>粘贴令牌</translation>
    </message>
    <message>
        <source>Nothing pasted yet</source>
        <extracomment>Status of a token field before anything was pasted</extracomment>
        <translation>尚未粘贴任何内容</translation>
    </message>
    <message>
        <source>Server</source>
        <extracomment>Heading of the Discord server picker</extracomment>
        <translation>服务器</translation>
    </message>
    <message>
        <source>Refresh server list</source>
        <extracomment>Tooltip of the Discord server picker&apos;s reload button</extracomment>
        <translation>刷新服务器列表</translation>
    </message>
    <message>
        <source>No servers found.</source>
        <extracomment>The Discord server picker when the list is empty</extracomment>
        <translation>未找到服务器。</translation>
    </message>
    <message>
        <source>No text channels found.</source>
        <extracomment>The Discord channel picker when the server has no text channel</extracomment>
        <translation>未找到文字频道。</translation>
    </message>
    <message>
        <source>Monitoring all channels in this server.</source>
        <extracomment>Summary of the Discord channel picker when every channel is watched</extracomment>
        <translation>正在监控此服务器中的所有频道。</translation>
    </message>
    <message>
        <source>Add a note (reply to task message)</source>
        <extracomment>Command group of the Discord card</extracomment>
        <translation>添加备注（回复任务消息）</translation>
    </message>
    <message>
        <source>Prefix required: &quot;create task&quot;, &quot;add task&quot;, or &quot;new task&quot;. Duration defaults to the value set below.</source>
        <extracomment>Help of the create commands; the quoted words are the commands and stay in English</extracomment>
        <translation>需要前缀：“create task”、“add task”或“new task”。时长默认为下方设置的值。</translation>
    </message>
    <message>
        <source>&quot;current&quot; shows the active task + notes. &quot;next&quot; shows the upcoming task.</source>
        <extracomment>Help of the Discord questions; the quoted words are the commands and stay in English</extracomment>
        <translation>“current”显示进行中的任务及备注。“next”显示下一个任务。</translation>
    </message>
    <message>
        <source>Reply to any Quorent-created task message with &quot;note:&quot; to attach a note. You&apos;ll get 👍📝 to confirm.</source>
        <extracomment>Help of Discord&apos;s note replies; &quot;note:&quot; stays in English</extracomment>
        <translation>用“note:”回复任意一条由 Quorent 创建的任务消息即可添加备注。你会收到 👍📝 作为确认。</translation>
    </message>
</context>
<context>
    <name>DiscordManager</name>
    <message>
        <source>Could not reach Discord. Check the connection and try again.</source>
        <extracomment>Discord card: a request got no answer. &quot;Discord&quot; is a product name.</extracomment>
        <translation>无法连接到 Discord。请检查网络连接后重试。</translation>
    </message>
    <message>
        <source>Discord no longer accepts the sign-in. Sign in again.</source>
        <extracomment>Discord card: the stored sign-in was refused while reading messages</extracomment>
        <translation>Discord 不再接受此登录。请重新登录。</translation>
    </message>
    <message>
        <source>Discord did not accept the sign-in. Sign in again if this persists.</source>
        <extracomment>Discord card: the stored sign-in was refused while loading a list</extracomment>
        <translation>Discord 未接受此登录。如果问题持续，请重新登录。</translation>
    </message>
    <message>
        <source>Discord refused access to a server or channel. Check your permissions there.</source>
        <extracomment>Discord card: the account may not read or write there</extracomment>
        <translation>Discord 拒绝访问某个服务器或频道。请检查你在其中的权限。</translation>
    </message>
    <message>
        <source>Discord could not find a server, channel or message. It may have been deleted.</source>
        <extracomment>Discord card: a server, channel or message is gone</extracomment>
        <translation>Discord 找不到某个服务器、频道或消息。它可能已被删除。</translation>
    </message>
    <message numerus="yes">
        <source>Discord asks to wait. Trying again in %n second(s).</source>
        <translation>
            <numerusform>Discord 要求稍候。将在 %n 秒后重试。</numerusform>
        </translation>
    </message>
    <message>
        <source>Discord asks to wait. Trying again shortly.</source>
        <extracomment>Discord card: too many requests, without a wait given</extracomment>
        <translation>Discord 要求稍候。即将重试。</translation>
    </message>
    <message>
        <source>Discord sent an answer that could not be read.</source>
        <extracomment>Discord card: an answer that could not be read</extracomment>
        <translation>Discord 发送了无法读取的响应。</translation>
    </message>
    <message>
        <source>Discord answered with an error (status %1). Trying again later.</source>
        <extracomment>Discord card: a request failed. %1 is the HTTP status code.</extracomment>
        <translation>Discord 返回了错误（状态 %1）。稍后将重试。</translation>
    </message>
    <message>
        <source>Invalid token — check that you copied the Authorization header correctly</source>
        <extracomment>Discord sign-in: the pasted token was refused</extracomment>
        <translation>令牌无效——请检查你是否正确复制了 Authorization 标头</translation>
    </message>
    <message>
        <source>Could not reach Discord</source>
        <extracomment>Discord sign-in: no usable answer. &quot;Discord&quot; is a product name.</extracomment>
        <translation>无法连接到 Discord</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>Discord sign-in: the desktop keyring did not take the token. %1 is the keyring&apos;s reason.</extracomment>
        <translation>无法将令牌保存到密钥环中：%1</translation>
    </message>
</context>
<context>
    <name>DrawerEditMode</name>
    <message>
        <source>+15m</source>
        <extracomment>Bulk action: push the selected blocks 15 minutes later</extracomment>
        <translation>+15分钟</translation>
    </message>
    <message>
        <source>+30m</source>
        <extracomment>Bulk action: push the selected blocks 30 minutes later</extracomment>
        <translation>+30分钟</translation>
    </message>
    <message>
        <source>+1h</source>
        <extracomment>Bulk action: push the selected blocks 1 hour later</extracomment>
        <translation>+1小时</translation>
    </message>
    <message>
        <source>+2h</source>
        <extracomment>Bulk action: push the selected blocks 2 hours later</extracomment>
        <translation>+2小时</translation>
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
        <translation>已逾期——截止日期为 %1</translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Tooltip of a due-date badge; %1 is the due date, such as &quot;Mon, Mar 3&quot;</extracomment>
        <translation>截止日期 %1</translation>
    </message>
    <message>
        <source>Today</source>
        <extracomment>Due-date badge: the block is due today</extracomment>
        <translation>今天</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <extracomment>Due-date badge: the block is due tomorrow</extracomment>
        <translation>明天</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <extracomment>Due-date badge: the block was due yesterday</extracomment>
        <translation>昨天</translation>
    </message>
</context>
<context>
    <name>DueDateSection</name>
    <message>
        <source>Due date</source>
        <extracomment>Switch in the task editor that gives the task a deadline</extracomment>
        <translation>截止日期</translation>
    </message>
    <message>
        <source>Overdue — was due %1</source>
        <extracomment>Due line of the task editor once the deadline has passed; %1 is a date such as Mon, Mar 3</extracomment>
        <translation>已逾期——截止日期为 %1</translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Due line of the task editor; %1 is a date such as Mon, Mar 3</extracomment>
        <translation>截止日期 %1</translation>
    </message>
</context>
<context>
    <name>Duration</name>
    <message>
        <source>%1m</source>
        <extracomment>Abbreviated duration, minutes only.</extracomment>
        <translation>%1分钟</translation>
    </message>
    <message>
        <source>%1h</source>
        <extracomment>Abbreviated duration, whole hours only.</extracomment>
        <translation>%1小时</translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <extracomment>Abbreviated duration, hours and minutes. 1: hours, 2: minutes.</extracomment>
        <translation>%1小时%2分钟</translation>
    </message>
</context>
<context>
    <name>EntryRow</name>
    <message>
        <source>(No title)</source>
        <extracomment>Title of a calendar event that has none.</extracomment>
        <translation>（无标题）</translation>
    </message>
    <message>
        <source>No date</source>
        <extracomment>Subtitle of a Notion to-do without a due date.</extracomment>
        <translation>无日期</translation>
    </message>
</context>
<context>
    <name>EventGridBlock</name>
    <message>
        <source>(No title)</source>
        <extracomment>Placeholder shown on a calendar event that has no title</extracomment>
        <translation>（无标题）</translation>
    </message>
</context>
<context>
    <name>EventRowText</name>
    <message>
        <source>Calendar Event</source>
        <extracomment>Name of a hidden calendar event that has no title</extracomment>
        <translation>日历事件</translation>
    </message>
    <message>
        <source>Calendar</source>
        <extracomment>Source of a hidden calendar event whose calendar has no name</extracomment>
        <translation>日历</translation>
    </message>
</context>
<context>
    <name>FloatingTimerView</name>
    <message>
        <source>Drag to move · double-click to open Quorent</source>
        <extracomment>Tooltip of the floating timer card</extracomment>
        <translation>拖移以移动 · 双击以打开 Quorent</translation>
    </message>
    <message>
        <source>Open Quorent</source>
        <extracomment>Tooltip of the floating timer&apos;s button that opens the app</extracomment>
        <translation>打开 Quorent</translation>
    </message>
    <message>
        <source>Hide Timer</source>
        <extracomment>Tooltip of the floating timer&apos;s button that hides it for the rest of the block</extracomment>
        <translation>隐藏计时器</translation>
    </message>
</context>
<context>
    <name>FloatingTimerWindow</name>
    <message>
        <source>Quorent timer</source>
        <extracomment>Window title of the floating timer (read by assistive tools and window lists)</extracomment>
        <translation>Quorent 计时器</translation>
    </message>
</context>
<context>
    <name>FocusBoundaryBar</name>
    <message>
        <source>Focus · %1</source>
        <extracomment>Marker where the focus hours begin; the placeholder is a time of day.</extracomment>
        <translation>专注 · %1</translation>
    </message>
    <message>
        <source>Focus ends · %1</source>
        <extracomment>Marker where the focus hours end; the placeholder is a time of day.</extracomment>
        <translation>专注结束 · %1</translation>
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
        <translation>打开 %1</translation>
    </message>
    <message>
        <source>Tasks</source>
        <extracomment>Bottom bar segment that shows the day&apos;s tasks</extracomment>
        <translation>任务</translation>
    </message>
    <message>
        <source>Schedule</source>
        <extracomment>Bottom bar segment that shows the schedule</extracomment>
        <translation>日程</translation>
    </message>
    <message>
        <source>More views</source>
        <extracomment>Bottom bar menu with the other views</extracomment>
        <translation>更多视图</translation>
    </message>
    <message>
        <source>Analytics</source>
        <extracomment>&quot;More views&quot; menu item that opens the analytics</extracomment>
        <translation>统计</translation>
    </message>
    <message>
        <source>History</source>
        <extracomment>&quot;More views&quot; menu item that opens the logbook of completed work</extracomment>
        <translation>历史记录</translation>
    </message>
    <message>
        <source>Todos</source>
        <extracomment>&quot;More views&quot; menu item that opens the to-do lists</extracomment>
        <translation>待办事项</translation>
    </message>
    <message>
        <source>List View</source>
        <extracomment>Bottom bar button hint: shows the day as a list again</extracomment>
        <translation>列表视图</translation>
    </message>
    <message>
        <source>Grid View</source>
        <translation>网格视图</translation>
    </message>
    <message>
        <source>Done</source>
        <extracomment>Bottom bar button hint: leaves edit mode</extracomment>
        <translation>完成</translation>
    </message>
    <message>
        <source>Select Tasks</source>
        <translation>选择任务</translation>
    </message>
    <message>
        <source>Detach Window</source>
        <translation>分离窗口</translation>
    </message>
    <message>
        <source>New Task</source>
        <extracomment>Bottom bar button hint: opens the editor for a new task</extracomment>
        <translation>新建任务</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>Bottom bar button hint: opens the settings</extracomment>
        <translation>设置</translation>
    </message>
    <message>
        <source>Dock to Tray</source>
        <extracomment>Bottom bar button hint: puts the detached window back as the drawer at the screen edge, opened from the tray</extracomment>
        <translation>停靠到托盘</translation>
    </message>
</context>
<context>
    <name>FullscreenAlertWindow</name>
    <message>
        <source>Block ended</source>
        <extracomment>Window title of the full-screen alert shown when a block ends (read by assistive tools and window lists)</extracomment>
        <translation>时间块已结束</translation>
    </message>
</context>
<context>
    <name>GitHubManager</name>
    <message>
        <source>Invalid token — check your Personal Access Token</source>
        <extracomment>GitHub connection error: the token was rejected. &quot;Personal Access Token&quot; is GitHub&apos;s own term for it.</extracomment>
        <translation>令牌无效——请检查你的 Personal Access Token</translation>
    </message>
    <message>
        <source>Could not reach GitHub</source>
        <extracomment>GitHub connection error: no answer came. GitHub is a product name.</extracomment>
        <translation>无法连接到 GitHub</translation>
    </message>
    <message>
        <source>Could not connect to GitHub (status %1)</source>
        <extracomment>GitHub connection error. %1 is the HTTP status code. GitHub is a product name.</extracomment>
        <translation>无法连接到 GitHub（状态 %1）</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>GitHub connection error: the desktop keyring did not take the token</extracomment>
        <translation>无法将令牌保存到密钥环中：%1</translation>
    </message>
    <message>
        <source>GitHub sent an answer that could not be read.</source>
        <extracomment>Code review card: GitHub&apos;s answer was no readable list. GitHub is a product name.</extracomment>
        <translation>GitHub 返回了无法读取的响应。</translation>
    </message>
</context>
<context>
    <name>GitLabManager</name>
    <message>
        <source>GitLab site not found — check your domain</source>
        <extracomment>GitLab connection error: the site&apos;s domain cannot be reached as typed
----------
GitLab connection error: no GitLab answers at the domain given</extracomment>
        <translation>找不到 GitLab 站点——请检查你的域名</translation>
    </message>
    <message>
        <source>Invalid token — check your Personal Access Token</source>
        <extracomment>GitLab connection error: the token was rejected. &quot;Personal Access Token&quot; is GitLab&apos;s own term for it.</extracomment>
        <translation>令牌无效——请检查你的 Personal Access Token</translation>
    </message>
    <message>
        <source>Access denied — token needs read_api scope</source>
        <extracomment>GitLab connection error. &quot;read_api&quot; is the name of a GitLab token scope; keep it as it is.</extracomment>
        <translation>访问被拒绝——令牌需要 read_api 权限范围</translation>
    </message>
    <message>
        <source>Could not reach GitLab at %1</source>
        <extracomment>GitLab connection error. %1 is the domain as the user typed it.</extracomment>
        <translation>无法连接到位于 %1 的 GitLab</translation>
    </message>
    <message>
        <source>Could not connect to GitLab at %1 (status %2)</source>
        <extracomment>GitLab connection error. %1 is the domain as the user typed it, %2 the HTTP status code.</extracomment>
        <translation>无法连接到位于 %1 的 GitLab（状态 %2）</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>GitLab connection error: the desktop keyring did not take the token</extracomment>
        <translation>无法将令牌保存到密钥环中：%1</translation>
    </message>
</context>
<context>
    <name>GlobalHotKeys</name>
    <message>
        <source>Global shortcuts are unavailable: there is no X11 display connection.</source>
        <extracomment>Reason shown when global keyboard shortcuts cannot be used in this session</extracomment>
        <translation>全局快捷键不可用：没有与 X11 显示的连接。</translation>
    </message>
    <message>
        <source>The key is not on this keyboard.</source>
        <extracomment>Reason a global keyboard shortcut could not be set up</extracomment>
        <translation>此键盘上没有这个按键。</translation>
    </message>
    <message>
        <source>Another application already uses this combination.</source>
        <extracomment>Reason a global keyboard shortcut could not be set up</extracomment>
        <translation>另一个应用已在使用此组合键。</translation>
    </message>
    <message>
        <source>The X server refused the combination (error %1).</source>
        <extracomment>Reason a global keyboard shortcut could not be set up. Placeholder is the X11 error code.</extracomment>
        <translation>X 服务器拒绝了此组合键（错误 %1）。</translation>
    </message>
    <message>
        <source>Global shortcuts are unavailable: this session does not use X11 (%1).</source>
        <extracomment>Reason shown when global keyboard shortcuts cannot be used. Placeholder is the windowing system&apos;s name, e.g. wayland.</extracomment>
        <translation>全局快捷键不可用：此会话未使用 X11（%1）。</translation>
    </message>
</context>
<context>
    <name>GoogleAuthCard</name>
    <message>
        <source>Are you sure you want to disconnect this Google account?
Your calendar data for this account will be removed from Quorent.</source>
        <extracomment>Confirmation before a Google account is removed from the calendar sync page</extracomment>
        <translation>确定要断开此 Google 账户吗？
此账户的日历数据将从 Quorent 中移除。</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Button of the confirmation that removes the Google account</extracomment>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>No access token found in the keyring for account %1 (%2). Please reconnect this account.</source>
        <extracomment>Shown on the Google accounts sheet; %1 is the e-mail, %2 the account id</extracomment>
        <translation>在密钥环中找不到账户 %1（%2）的访问令牌。请重新连接此账户。</translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>Returns from the Google accounts sheet to the calendar sync page</extracomment>
        <translation>返回</translation>
    </message>
    <message>
        <source>Google Accounts</source>
        <extracomment>Title of the Google accounts sheet</extracomment>
        <translation>Google 账户</translation>
    </message>
    <message>
        <source>Add Google Account</source>
        <extracomment>Starts the browser sign-in that links another Google account</extracomment>
        <translation>添加 Google 账户</translation>
    </message>
    <message>
        <source>Complete the Google sign-in in your browser...</source>
        <extracomment>Shown while the Google sign-in waits in the browser</extracomment>
        <translation>请在浏览器中完成 Google 登录...</translation>
    </message>
    <message>
        <source>Google Account</source>
        <extracomment>Label of the picker of linked Google accounts</extracomment>
        <translation>Google 账户</translation>
    </message>
    <message>
        <source>Disconnect Account</source>
        <extracomment>Removes the selected Google account (after a confirmation)</extracomment>
        <translation>断开账户</translation>
    </message>
    <message>
        <source>Choose Calendars</source>
        <extracomment>Heading of the Google calendar toggles</extracomment>
        <translation>选择日历</translation>
    </message>
    <message>
        <source>(no name)</source>
        <extracomment>A Google calendar without a name</extracomment>
        <translation>（无名称）</translation>
    </message>
    <message>
        <source>Google Calendar Connected!</source>
        <extracomment>Status on the Google accounts sheet while an account is signed in</extracomment>
        <translation>Google Calendar 已连接！</translation>
    </message>
    <message>
        <source>You can close this window.</source>
        <extracomment>Status on the Google accounts sheet while an account is signed in</extracomment>
        <translation>你可以关闭此窗口。</translation>
    </message>
    <message>
        <source>To view and sync your upcoming events, connect your Google account.</source>
        <extracomment>Status on the Google accounts sheet before a sign-in</extracomment>
        <translation>要查看并同步即将发生的事件，请连接你的 Google 账户。</translation>
    </message>
</context>
<context>
    <name>GoogleOAuthManager</name>
    <message>
        <source>The Google sign-in did not finish. Try again.</source>
        <translation>Google 登录未完成。请重试。</translation>
    </message>
    <message>
        <source>Google sign-in is not set up: no client id is configured.</source>
        <translation>尚未设置 Google 登录：未配置客户端 ID。</translation>
    </message>
    <message>
        <source>The address of the Google sign-in is not valid.</source>
        <translation>Google 登录地址无效。</translation>
    </message>
    <message>
        <source>Quorent could not wait for the Google sign-in on port %1: %2</source>
        <translation>Quorent 无法在端口 %1 上等待 Google 登录：%2</translation>
    </message>
    <message>
        <source>The web browser could not be opened for the Google sign-in.</source>
        <translation>无法打开网页浏览器进行 Google 登录。</translation>
    </message>
    <message>
        <source>Google refused the sign-in. Try again.</source>
        <translation>Google 拒绝了登录。请重试。</translation>
    </message>
    <message>
        <source>Google did not say which account signed in. Try again.</source>
        <translation>Google 未告知登录的是哪个账户。请重试。</translation>
    </message>
    <message>
        <source>The Google sign-in could not be kept in the keyring: %1</source>
        <translation>无法将 Google 登录信息保存在密钥环中：%1</translation>
    </message>
    <message>
        <source>Google needs you to sign in to %1 again to read its calendars.</source>
        <translation>Google 要求你重新登录 %1 才能读取其日历。</translation>
    </message>
</context>
<context>
    <name>GridBackdrop</name>
    <message>
        <source>Focus · %1</source>
        <extracomment>Marker where the focus hours begin; the placeholder is a time of day.</extracomment>
        <translation>专注 · %1</translation>
    </message>
    <message>
        <source>Focus ends · %1</source>
        <extracomment>Marker where the focus hours end; the placeholder is a time of day.</extracomment>
        <translation>专注结束 · %1</translation>
    </message>
    <message>
        <source>Day resets · %1</source>
        <extracomment>Marker where the logical day starts; the placeholder is a time of day.</extracomment>
        <translation>新的一天 · %1</translation>
    </message>
</context>
<context>
    <name>GridDraw</name>
    <message>
        <source>New task</source>
        <extracomment>Title of a block drawn on the time grid and confirmed without a name</extracomment>
        <translation>新任务</translation>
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
        <translation>刷新日历</translation>
    </message>
    <message>
        <source>Quick Task</source>
        <extracomment>Drawer header button that opens the quick-task dial</extracomment>
        <translation>快速任务</translation>
    </message>
</context>
<context>
    <name>HiddenItemsCardView</name>
    <message>
        <source>Unhide</source>
        <extracomment>Button of a hidden item that shows it on the timeline again</extracomment>
        <translation>取消隐藏</translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>Tooltip of the back button of a settings card</extracomment>
        <translation>返回</translation>
    </message>
    <message>
        <source>Hidden Items</source>
        <extracomment>Title of the settings card listing hidden calendar events and Notion to-dos</extracomment>
        <translation>隐藏的项目</translation>
    </message>
    <message>
        <source>Unhide All</source>
        <extracomment>Button that shows every hidden item on the timeline again</extracomment>
        <translation>全部取消隐藏</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the close button of a settings card</extracomment>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Nothing hidden</source>
        <extracomment>Empty state of the Hidden Items card</extracomment>
        <translation>没有隐藏的项目</translation>
    </message>
    <message>
        <source>Hover over a calendar event or Notion item and click Hide to remove it from your timeline.</source>
        <extracomment>Explanation in the empty Hidden Items card</extracomment>
        <translation>将指针悬停在日历事件或 Notion 项目上，然后点击“隐藏”即可将其从时间线中移除。</translation>
    </message>
</context>
<context>
    <name>HideButton</name>
    <message>
        <source>Hide</source>
        <extracomment>Label of the button that hides a calendar event or Notion to-do from the timeline</extracomment>
        <translation>隐藏</translation>
    </message>
    <message>
        <source>Hide this item</source>
        <extracomment>Tooltip of the Hide button on a timeline row</extracomment>
        <translation>隐藏此项</translation>
    </message>
</context>
<context>
    <name>HotKeyManager</name>
    <message>
        <source>This key cannot be used for a global shortcut.</source>
        <extracomment>Reason a global keyboard shortcut could not be set up</extracomment>
        <translation>此按键无法用作全局快捷键。</translation>
    </message>
</context>
<context>
    <name>InlineBlockEditor</name>
    <message>
        <source>Block title</source>
        <extracomment>Placeholder of the title field of a template block editor</extracomment>
        <translation>时间块标题</translation>
    </message>
</context>
<context>
    <name>InlineTaskEditPopover</name>
    <message>
        <source>Task name</source>
        <extracomment>Placeholder of the title field in a grid block&apos;s quick-edit popover</extracomment>
        <translation>任务名称</translation>
    </message>
    <message>
        <source>Notes</source>
        <extracomment>Placeholder of the notes field in a grid block&apos;s quick-edit popover</extracomment>
        <translation>备注</translation>
    </message>
    <message>
        <source>Reschedule</source>
        <extracomment>Help text of the quick-edit popover&apos;s reschedule menu</extracomment>
        <translation>重新安排</translation>
    </message>
    <message>
        <source>Move to tomorrow</source>
        <extracomment>Reschedule menu item of a grid block&apos;s quick-edit popover</extracomment>
        <translation>移到明天</translation>
    </message>
    <message>
        <source>−15 min</source>
        <extracomment>Reschedule menu item: fifteen minutes earlier (the minus sign is U+2212)</extracomment>
        <translation>−15分钟</translation>
    </message>
    <message>
        <source>+15 min</source>
        <extracomment>Reschedule menu item: fifteen minutes later</extracomment>
        <translation>+15分钟</translation>
    </message>
    <message>
        <source>+30 min</source>
        <extracomment>Reschedule menu item: thirty minutes later</extracomment>
        <translation>+30分钟</translation>
    </message>
    <message>
        <source>+1 hour</source>
        <extracomment>Reschedule menu item: one hour later</extracomment>
        <translation>+1小时</translation>
    </message>
    <message>
        <source>Attachments</source>
        <extracomment>Help text of the quick-edit popover&apos;s attachments button</extracomment>
        <translation>附件</translation>
    </message>
    <message>
        <source>Repeat</source>
        <extracomment>Help text of the quick-edit popover&apos;s repeat menu</extracomment>
        <translation>重复</translation>
    </message>
    <message>
        <source>Does not repeat</source>
        <extracomment>Repeat menu item that removes a block&apos;s repeat rule</extracomment>
        <translation>不重复</translation>
    </message>
    <message>
        <source>Full editor</source>
        <extracomment>Help text of the quick-edit popover&apos;s button that opens the full task editor</extracomment>
        <translation>完整编辑器</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Help text of the quick-edit popover&apos;s delete button</extracomment>
        <translation>删除</translation>
    </message>
    <message>
        <source>· %1</source>
        <extracomment>Repeat rule after the time range in a grid block&apos;s quick-edit popover. 1: the rule, such as Every week</extracomment>
        <translation>· %1</translation>
    </message>
    <message>
        <source>Hide checklist</source>
        <extracomment>Help text of the quick-edit popover&apos;s checklist button while the checklist shows</extracomment>
        <translation>隐藏清单</translation>
    </message>
    <message>
        <source>Checklist</source>
        <extracomment>Help text of the quick-edit popover&apos;s checklist button</extracomment>
        <translation>清单</translation>
    </message>
</context>
<context>
    <name>InlineTaskEditor</name>
    <message>
        <source>Task name</source>
        <extracomment>Placeholder of the title field of a block just drawn on the time grid</extracomment>
        <translation>任务名称</translation>
    </message>
</context>
<context>
    <name>IntegrationAnswer</name>
    <message>
        <source>Could not reach %1. Check the connection and try again.</source>
        <extracomment>Integration card: a list request got no answer. %1 is the service&apos;s product name.</extracomment>
        <translation>无法连接到 %1。请检查网络连接后重试。</translation>
    </message>
    <message>
        <source>%1 no longer accepts the token. Sign out and connect again.</source>
        <extracomment>Integration card: the stored token no longer works. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 不再接受该令牌。请退出登录后重新连接。</translation>
    </message>
    <message>
        <source>%1 asks to wait. Try again in a moment.</source>
        <extracomment>Integration card: too many requests, without a wait given. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 要求稍候。请稍后重试。</translation>
    </message>
    <message>
        <source>%1 sent an answer that could not be read.</source>
        <extracomment>Integration card: an answer that was no list of items. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 发送了无法读取的响应。</translation>
    </message>
    <message>
        <source>Could not load from %1 (status %2).</source>
        <extracomment>Integration card: a list request failed. %1 is the service&apos;s product name, %2 the HTTP status code.</extracomment>
        <translation>无法从 %1 加载（状态 %2）。</translation>
    </message>
    <message>
        <source>%1 sent us to another address.</source>
        <extracomment>A service answered with a redirect to another host, which is not followed. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 将我们重定向到了另一个地址。</translation>
    </message>
    <message>
        <source>%1 sent an answer too large to read.</source>
        <extracomment>A service&apos;s answer was larger than the app reads. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 发送的响应过大，无法读取。</translation>
    </message>
    <message>
        <source>%1 redirected too many times.</source>
        <extracomment>Integration card: the service sent the request from address to address without end. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 重定向次数过多。</translation>
    </message>
    <message>
        <source>The connection closed before the answer came. The request may have been received.</source>
        <extracomment>A request that changes something (a message posted, a task sent to an AI) went out, and its connection closed before the answer came.</extracomment>
        <translation>连接在收到响应前已关闭。请求可能已被接收。</translation>
    </message>
    <message>
        <source>The connection to %1 closed before the answer came. %1 may have received the request.</source>
        <extracomment>A request that changes something (a message posted, a task sent to an AI) went out, and its connection closed before the answer came. %1 is the service&apos;s product name.</extracomment>
        <translation>与 %1 的连接在收到响应前已关闭。%1 可能已收到该请求。</translation>
    </message>
    <message>
        <source>The proxy refused the connection to %1 (407: it asks for a password).</source>
        <extracomment>The proxy set for this computer (https_proxy) refused to carry a request: it asks for a user name and password. %1 is the service&apos;s product name.</extracomment>
        <translation>代理服务器拒绝了与 %1 的连接（407：需要密码）。</translation>
    </message>
    <message>
        <source>The proxy refused the connection to %1 (403: it blocks this address).</source>
        <extracomment>The proxy set for this computer (https_proxy) refused to carry a request: its rules block the service&apos;s address. %1 is the service&apos;s product name.</extracomment>
        <translation>代理服务器拒绝了与 %1 的连接（403：已屏蔽此地址）。</translation>
    </message>
    <message>
        <source>The proxy refused the connection to %1 (status %2).</source>
        <extracomment>The proxy set for this computer (https_proxy) refused to carry a request. %1 is the service&apos;s product name, %2 the HTTP status code the proxy answered with.</extracomment>
        <translation>代理服务器拒绝了与 %1 的连接（状态 %2）。</translation>
    </message>
    <message>
        <source>The proxy refused the connection to %1.</source>
        <extracomment>The proxy set for this computer (a SOCKS proxy in all_proxy) refused to carry a request. %1 is the service&apos;s product name.</extracomment>
        <translation>代理服务器拒绝了与 %1 的连接。</translation>
    </message>
    <message>
        <source>%1 did not answer in time. %1 may have received the request.</source>
        <extracomment>A request that changes something (a message posted, a task sent to an AI) went out whole, and its answer did not come, or stopped coming, in time. %1 is the service&apos;s product name.</extracomment>
        <translation>%1 未及时响应。%1 可能已收到该请求。</translation>
    </message>
</context>
<context>
    <name>IntegrationCard</name>
    <message>
        <source>Connected</source>
        <extracomment>Badge of an integration&apos;s account row</extracomment>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <extracomment>Button of an integration card that forgets the account</extracomment>
        <translation>退出登录</translation>
    </message>
    <message>
        <source>How it works</source>
        <extracomment>Heading of the how-to box of an integration card</extracomment>
        <translation>使用方法</translation>
    </message>
    <message>
        <source>Sign-in refused</source>
        <extracomment>Badge of an integration&apos;s account row: the service refused the stored token or login</extracomment>
        <translation>登录被拒绝</translation>
    </message>
    <message>
        <source>Request failed</source>
        <extracomment>Badge of an integration&apos;s account row: the last request to the service failed; why shows below</extracomment>
        <translation>请求失败</translation>
    </message>
</context>
<context>
    <name>IntegrationCardView</name>
    <message>
        <source>Connect</source>
        <extracomment>Button that checks what was entered in an integration card and connects</extracomment>
        <translation>连接</translation>
    </message>
    <message>
        <source>Verifying…</source>
        <extracomment>Connect button of an integration card while what was entered is being checked</extracomment>
        <translation>正在验证…</translation>
    </message>
    <message>
        <source>Connected</source>
        <extracomment>Integration account row: shown when the account name is unknown but the link works</extracomment>
        <translation>已连接</translation>
    </message>
</context>
<context>
    <name>IntegrationPasteField</name>
    <message>
        <source>Paste</source>
        <extracomment>Button that fills a token field from the clipboard</extracomment>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Nothing pasted yet</source>
        <extracomment>Status of a token field before anything was pasted</extracomment>
        <translation>尚未粘贴任何内容</translation>
    </message>
</context>
<context>
    <name>JiraCardView</name>
    <message>
        <source>Connect Jira Cloud</source>
        <extracomment>Title of the Jira card&apos;s connect box; Jira Cloud is a product name</extracomment>
        <translation>连接 Jira Cloud</translation>
    </message>
    <message>
        <source>Generate an API token at %1 → Security → API tokens.</source>
        <extracomment>Where to make an API token. %1 is Atlassian&apos;s account site; the arrows lead through its menus.</extracomment>
        <translation>在 %1 → Security → API tokens 中生成 API 令牌。</translation>
    </message>
    <message>
        <source>Domain</source>
        <extracomment>Caption of the Jira site field</extracomment>
        <translation>域名</translation>
    </message>
    <message>
        <source>Email</source>
        <extracomment>Caption of the Jira e-mail address field</extracomment>
        <translation>邮箱</translation>
    </message>
    <message>
        <source>API Token</source>
        <extracomment>Caption of the Jira API token field</extracomment>
        <translation>API 令牌</translation>
    </message>
    <message>
        <source>Connect your Jira account with an API token</source>
        <extracomment>How-to step of the Jira card</extracomment>
        <translation>使用 API 令牌连接你的 Jira 账户</translation>
    </message>
    <message>
        <source>Browse your open tickets assigned to you</source>
        <extracomment>How-to step of the Jira card</extracomment>
        <translation>浏览分配给你的未关闭工单</translation>
    </message>
    <message>
        <source>Click + to instantly add any ticket as a Quorent task</source>
        <extracomment>How-to step of the Jira card; + is the add button of an issue row</extracomment>
        <translation>点击 + 即可将任意工单添加为 Quorent 任务</translation>
    </message>
    <message>
        <source>Filter by project to focus on what matters today</source>
        <extracomment>How-to step of the Jira card</extracomment>
        <translation>按项目筛选，专注于今天的要事</translation>
    </message>
    <message>
        <source>My Open Tickets</source>
        <extracomment>Heading of the Jira card&apos;s issue list</extracomment>
        <translation>我的未关闭工单</translation>
    </message>
    <message>
        <source>Refresh issues</source>
        <extracomment>Tooltip of the Jira card&apos;s refresh button</extracomment>
        <translation>刷新问题</translation>
    </message>
    <message>
        <source>No open issues assigned to you.</source>
        <extracomment>The Jira card&apos;s issue list when nothing is assigned</extracomment>
        <translation>没有分配给你的未关闭问题。</translation>
    </message>
    <message>
        <source>Filter by Project</source>
        <extracomment>The Jira card&apos;s project filter button</extracomment>
        <translation>按项目筛选</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <extracomment>Count badge of the Jira project filter</extracomment>
        <translation>
            <numerusform>已选择 %n 项</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Showing %n project(s).</source>
        <translation>
            <numerusform>正在显示 %n 个项目。</numerusform>
        </translation>
    </message>
    <message>
        <source>Showing all projects.</source>
        <translation>正在显示所有项目。</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of a Jira issue row</extracomment>
        <translation>添加到任务看板</translation>
    </message>
</context>
<context>
    <name>JiraManager</name>
    <message>
        <source>Invalid credentials — check your email and API token</source>
        <extracomment>Jira connection error</extracomment>
        <translation>凭据无效——请检查你的邮箱和 API 令牌</translation>
    </message>
    <message>
        <source>Access denied — ensure the token has project read permissions</source>
        <extracomment>Jira connection error</extracomment>
        <translation>访问被拒绝——请确保令牌具有项目读取权限</translation>
    </message>
    <message>
        <source>Jira site not found — check your domain</source>
        <extracomment>Jira connection error. &quot;Jira&quot; is a product name; leave it untranslated.</extracomment>
        <translation>找不到 Jira 站点——请检查你的域名</translation>
    </message>
    <message>
        <source>Could not reach Jira at %1</source>
        <extracomment>Jira connection error. %1 is the site&apos;s name as the user typed it.</extracomment>
        <translation>无法连接到位于 %1 的 Jira</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>Jira connection error: the desktop keyring did not take the token</extracomment>
        <translation>无法将令牌保存到密钥环中：%1</translation>
    </message>
    <message>
        <source>Jira no longer accepts the API token. Sign out and connect again.</source>
        <extracomment>Jira card: the stored e-mail address and token no longer work</extracomment>
        <translation>Jira 不再接受该 API 令牌。请退出登录后重新连接。</translation>
    </message>
</context>
<context>
    <name>KeyRecorderButton</name>
    <message>
        <source>Type shortcut…</source>
        <extracomment>Shown in a shortcut&apos;s key field while it waits for a key press</extracomment>
        <translation>输入快捷键…</translation>
    </message>
</context>
<context>
    <name>KeychainStore</name>
    <message>
        <source>The keyring can only be used from the main thread.</source>
        <extracomment>Internal error: the app asked the keyring from a background thread.</extracomment>
        <translation>只能从主线程使用密钥环。</translation>
    </message>
    <message>
        <source>The keyring did not answer in time.</source>
        <extracomment>Error shown when the desktop keyring (Secret Service) did not respond.</extracomment>
        <translation>密钥环未及时响应。</translation>
    </message>
    <message>
        <source>No keyring service is available.</source>
        <extracomment>Error shown when no desktop keyring (Secret Service) can be reached.</extracomment>
        <translation>没有可用的密钥环服务。</translation>
    </message>
    <message>
        <source>The stored value is not text.</source>
        <extracomment>Error shown when a stored secret cannot be read as text.</extracomment>
        <translation>存储的值不是文本。</translation>
    </message>
    <message>
        <source>The keyring holds this item as text; remove it before storing data.</source>
        <extracomment>Error shown when a secret stored as text would be replaced by binary data.</extracomment>
        <translation>钥匙环将此项目存储为文本；请先将其删除，再存储数据。</translation>
    </message>
    <message>
        <source>Waiting for the keyring…</source>
        <extracomment>Status line of a service card while the desktop keyring has not yet handed over the stored sign-in</extracomment>
        <translation>正在等待密钥环…</translation>
    </message>
    <message>
        <source>The keyring could not be read: %1</source>
        <extracomment>Shown on a service card when the stored sign-in could not be read; %1 is the keyring&apos;s reason</extracomment>
        <translation>无法读取密钥环：%1</translation>
    </message>
</context>
<context>
    <name>ListEditor</name>
    <message>
        <source>Emoji</source>
        <extracomment>Accessible name of the emoji field in the list editor</extracomment>
        <translation>表情符号</translation>
    </message>
    <message>
        <source>List name</source>
        <extracomment>Placeholder of the name field in the list editor</extracomment>
        <translation>列表名称</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button that closes the list editor without saving</extracomment>
        <translation>取消</translation>
    </message>
    <message>
        <source>New list</source>
        <extracomment>Title of the list editor when it creates a list</extracomment>
        <translation>新建列表</translation>
    </message>
    <message>
        <source>Create</source>
        <extracomment>Button of the list editor that creates the list</extracomment>
        <translation>创建</translation>
    </message>
    <message>
        <source>Edit list</source>
        <extracomment>Title of the list editor when it edits a list</extracomment>
        <translation>编辑列表</translation>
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
        <translation>局域网同步已关闭</translation>
    </message>
    <message>
        <source>Starting…</source>
        <extracomment>Sync status card: local network sync is starting.</extracomment>
        <translation>正在启动…</translation>
    </message>
    <message>
        <source>No other computers found</source>
        <extracomment>Sync status card: local network sync runs but found no other machine of the account.</extracomment>
        <translation>未找到其他计算机</translation>
    </message>
    <message numerus="yes">
        <source>%n computers nearby</source>
        <extracomment>Sync status card: how many other machines of the account are connected on the local network.</extracomment>
        <translation>
            <numerusform>附近有 %n 台计算机</numerusform>
        </translation>
    </message>
    <message>
        <source>Choose a sync folder or server to use local network sync</source>
        <extracomment>Sync status card: local network sync needs a sync account first.</extracomment>
        <translation>请选择同步文件夹或服务器以使用局域网同步</translation>
    </message>
    <message>
        <source>Local network sync unavailable</source>
        <extracomment>Sync status card: local network sync could not start.</extracomment>
        <translation>局域网同步不可用</translation>
    </message>
    <message>
        <source>Local network access denied — syncing through your folder or server only</source>
        <extracomment>Sync status card: the local network cannot be used; the sync folder or server still works.</extracomment>
        <translation>局域网访问被拒绝 — 仅通过同步文件夹或服务器同步</translation>
    </message>
    <message>
        <source>Unnamed computer</source>
        <extracomment>Listed among the nearby computers for one that gave no name</extracomment>
        <translation>未命名的电脑</translation>
    </message>
</context>
<context>
    <name>Logbook</name>
    <message>
        <source>Logbook</source>
        <extracomment>Title of the panel that lists completed blocks and to-do items</extracomment>
        <translation>日志簿</translation>
    </message>
    <message>
        <source>Show less</source>
        <extracomment>Folds a long logbook text back to its preview</extracomment>
        <translation>收起</translation>
    </message>
    <message>
        <source>Show more</source>
        <extracomment>Shows the whole of a long logbook text</extracomment>
        <translation>显示更多</translation>
    </message>
    <message>
        <source>Links</source>
        <extracomment>Logbook: heading over the outside items a completed block is linked to</extracomment>
        <translation>链接</translation>
    </message>
    <message>
        <source>Timer</source>
        <extracomment>Logbook chip: only blocks run with a timer</extracomment>
        <translation>计时器</translation>
    </message>
    <message>
        <source>Scheduled</source>
        <extracomment>Logbook chip: only blocks planned at a time of day</extracomment>
        <translation>已安排</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>Logbook chip: every completed block</extracomment>
        <translation>全部</translation>
    </message>
    <message>
        <source>Lists</source>
        <extracomment>Logbook switch: ticked-off items of the to-do lists</extracomment>
        <translation>列表</translation>
    </message>
    <message>
        <source>Tasks</source>
        <extracomment>Logbook switch: completed time blocks</extracomment>
        <translation>任务</translation>
    </message>
    <message numerus="yes">
        <source>%n completed items</source>
        <extracomment>Logbook header under the title: how many ticked-off to-do items are listed</extracomment>
        <translation>
            <numerusform>%n 个已完成项目</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n completed tasks</source>
        <extracomment>Logbook header under the title: how many completed blocks are listed</extracomment>
        <translation>
            <numerusform>%n 个已完成任务</numerusform>
        </translation>
    </message>
    <message>
        <source>No matches for &quot;%1&quot;</source>
        <extracomment>Logbook, nothing found; %1 is the search text as typed</extracomment>
        <translation>没有与“%1”匹配的结果</translation>
    </message>
    <message>
        <source>No completed list items yet</source>
        <extracomment>Logbook, Lists source with no ticked-off item</extracomment>
        <translation>还没有已完成的列表项</translation>
    </message>
    <message>
        <source>No completed tasks yet</source>
        <extracomment>Logbook, Tasks source with no completed block</extracomment>
        <translation>还没有已完成的任务</translation>
    </message>
    <message>
        <source>Search items, lists…</source>
        <extracomment>Placeholder of the logbook&apos;s search field over to-do items</extracomment>
        <translation>搜索项目、列表…</translation>
    </message>
    <message>
        <source>Search tasks, notes, logs…</source>
        <extracomment>Placeholder of the logbook&apos;s search field over completed blocks</extracomment>
        <translation>搜索任务、备注、日志…</translation>
    </message>
    <message>
        <source>Today</source>
        <extracomment>Logbook row: finished today</extracomment>
        <translation>今天</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <extracomment>Logbook row: finished yesterday</extracomment>
        <translation>昨天</translation>
    </message>
    <message>
        <source>%1d ago</source>
        <extracomment>Logbook row: finished this many days ago (d = days)</extracomment>
        <translation>%1天前</translation>
    </message>
    <message>
        <source>%1w ago</source>
        <extracomment>Logbook row: finished this many weeks ago (w = weeks)</extracomment>
        <translation>%1周前</translation>
    </message>
</context>
<context>
    <name>LoginItem</name>
    <message>
        <source>The location of Quorent cannot be used to start it at login.</source>
        <extracomment>Start-at-login failed: the app&apos;s own path cannot be used</extracomment>
        <translation>无法使用 Quorent 的位置在登录时启动它。</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <extracomment>Start-at-login failed. Placeholders: a file path, the system&apos;s reason</extracomment>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>%1 cannot be removed: %2</source>
        <extracomment>Start-at-login failed. Placeholders: a file path, the system&apos;s reason</extracomment>
        <translation>无法移除 %1：%2</translation>
    </message>
</context>
<context>
    <name>LoopbackSignIn</name>
    <message>
        <source>You can close this window and return to Quorent.</source>
        <translation>你可以关闭此窗口并返回 Quorent。</translation>
    </message>
    <message>
        <source>This request is too large.</source>
        <translation>此请求过大。</translation>
    </message>
    <message>
        <source>This request is not understood.</source>
        <translation>无法理解此请求。</translation>
    </message>
    <message>
        <source>Nothing is here.</source>
        <translation>这里什么也没有。</translation>
    </message>
    <message>
        <source>This sign-in link is no longer valid. Start the sign-in again in Quorent.</source>
        <translation>此登录链接已失效。请在 Quorent 中重新开始登录。</translation>
    </message>
    <message>
        <source>The sign-in did not finish. You can close this window and return to Quorent.</source>
        <translation>登录未完成。你可以关闭此窗口并返回 Quorent。</translation>
    </message>
</context>
<context>
    <name>MCPConnectorManager</name>
    <message>
        <source>The Claude app</source>
        <extracomment>AI connector subtitle for Claude Desktop</extracomment>
        <translation>Claude 应用</translation>
    </message>
    <message>
        <source>Anthropic&apos;s terminal agent</source>
        <extracomment>AI connector subtitle for Claude Code</extracomment>
        <translation>Anthropic 的终端智能体</translation>
    </message>
    <message>
        <source>OpenAI&apos;s terminal agent</source>
        <extracomment>AI connector subtitle for Codex</extracomment>
        <translation>OpenAI 的终端智能体</translation>
    </message>
    <message>
        <source>The Cursor editor</source>
        <extracomment>AI connector subtitle for Cursor</extracomment>
        <translation>Cursor 编辑器</translation>
    </message>
    <message>
        <source>The connector script could not be written: %1</source>
        <translation>无法写入连接器脚本：%1</translation>
    </message>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>无法创建文件夹 %1。</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>%1 could not be removed: %2</source>
        <translation>无法删除 %1：%2</translation>
    </message>
    <message>
        <source>A copy of %1 could not be kept, so it was left as it is: %2</source>
        <translation>无法保留 %1 的副本，因此保持原样：%2</translation>
    </message>
    <message>
        <source>%1 is read-only, so it was left as it is.</source>
        <extracomment>An AI client&apos;s configuration file whose owner took away its write permission; %1 is its path.</extracomment>
        <translation>%1 是只读的，因此保持原样。</translation>
    </message>
</context>
<context>
    <name>MainDrawerView</name>
    <message>
        <source>Templates</source>
        <extracomment>Stand-in for the templates pane where it is not available</extracomment>
        <translation>模板</translation>
    </message>
    <message>
        <source>Tasks</source>
        <extracomment>Stand-in for one task list where it is not available</extracomment>
        <translation>任务</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>About %1</source>
        <extracomment>Application menu item. Placeholder is the product name.</extracomment>
        <translation>关于 %1</translation>
    </message>
    <message>
        <source>Settings…</source>
        <extracomment>Application menu item that opens the settings panel</extracomment>
        <translation>设置…</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <extracomment>Application menu item. Placeholder is the product name.</extracomment>
        <translation>退出 %1</translation>
    </message>
    <message>
        <source>Edit</source>
        <extracomment>Title of the Edit menu</extracomment>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Undo</source>
        <extracomment>Edit menu item</extracomment>
        <translation>撤消</translation>
    </message>
    <message>
        <source>Redo</source>
        <extracomment>Edit menu item</extracomment>
        <translation>重做</translation>
    </message>
    <message>
        <source>Cut</source>
        <extracomment>Edit menu item</extracomment>
        <translation>剪切</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>Edit menu item</extracomment>
        <translation>复制</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>Edit menu item</extracomment>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Select All</source>
        <extracomment>Edit menu item</extracomment>
        <translation>全选</translation>
    </message>
    <message>
        <source>View</source>
        <extracomment>Title of the View menu</extracomment>
        <translation>查看</translation>
    </message>
    <message>
        <source>Detach Window</source>
        <translation>分离窗口</translation>
    </message>
    <message>
        <source>Enter Full Screen</source>
        <extracomment>View menu item that shows the window full screen</extracomment>
        <translation>进入全屏幕</translation>
    </message>
    <message>
        <source>Window</source>
        <extracomment>Title of the Window menu</extracomment>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Minimize</source>
        <extracomment>Window menu item</extracomment>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Window menu item</extracomment>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Exit Full Screen</source>
        <translation>退出全屏幕</translation>
    </message>
    <message>
        <source>Hide</source>
        <extracomment>Application menu item that hides the app&apos;s windows; the app stays in the tray.</extracomment>
        <translation>隐藏</translation>
    </message>
    <message>
        <source>Maximize</source>
        <extracomment>Window menu item that maximizes the window</extracomment>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Dock to Tray</source>
        <extracomment>View menu item that puts the detached window back as the drawer at the screen edge, opened from the tray</extracomment>
        <translation>停靠到托盘</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
</context>
<context>
    <name>MainMenuController</name>
    <message>
        <source>About %1</source>
        <extracomment>Title of the About window. Placeholder is the product name.</extracomment>
        <translation>关于 %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <extracomment>Line of the About window. Placeholder is the app&apos;s version, e.g. 1.4.2.</extracomment>
        <translation>版本 %1</translation>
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
        <translation>移到</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the close button of the move-to card</extracomment>
        <translation>关闭</translation>
    </message>
    <message>
        <source>No available slots</source>
        <extracomment>Shown in the move-to card when the selected day has no free time for the block</extracomment>
        <translation>没有空闲时段</translation>
    </message>
    <message>
        <source>Today</source>
        <extracomment>Day tab in the &quot;move block to a free slot&quot; picker</extracomment>
        <translation>今天</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <extracomment>Day tab in the &quot;move block to a free slot&quot; picker</extracomment>
        <translation>明天</translation>
    </message>
</context>
<context>
    <name>NetworkError</name>
    <message>
        <source>The server %1 could not be found.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name, e.g. updates.example.com.</extracomment>
        <translation>找不到服务器 %1。</translation>
    </message>
    <message>
        <source>The server %1 refused the connection.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>服务器 %1 拒绝了连接。</translation>
    </message>
    <message>
        <source>The server %1 closed the connection.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>服务器 %1 关闭了连接。</translation>
    </message>
    <message>
        <source>The server %1 did not answer in time.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>服务器 %1 未及时响应。</translation>
    </message>
    <message>
        <source>No secure connection to %1 could be made.</source>
        <extracomment>Network error shown to the user: the TLS connection failed (for example an untrusted certificate). Placeholder is a server&apos;s name.</extracomment>
        <translation>无法与 %1 建立安全连接。</translation>
    </message>
    <message>
        <source>The network is not available.</source>
        <extracomment>Network error shown to the user when the computer is offline.</extracomment>
        <translation>网络不可用。</translation>
    </message>
    <message>
        <source>The proxy server did not pass the request on.</source>
        <extracomment>Network error shown to the user when the configured proxy server fails.</extracomment>
        <translation>代理服务器未转发该请求。</translation>
    </message>
    <message>
        <source>The server %1 refused access.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>服务器 %1 拒绝了访问。</translation>
    </message>
    <message>
        <source>The server %1 does not have what was asked for.</source>
        <extracomment>Network error shown to the user: the file or page asked for does not exist. Placeholder is a server&apos;s name.</extracomment>
        <translation>服务器 %1 上没有所请求的内容。</translation>
    </message>
    <message>
        <source>The server %1 has a problem. Try again later.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>服务器 %1 出现问题。请稍后再试。</translation>
    </message>
    <message>
        <source>The server %1 gave an answer that could not be used.</source>
        <extracomment>Network error shown to the user: the server&apos;s answer made no sense. Placeholder is a server&apos;s name.</extracomment>
        <translation>服务器 %1 返回了无法使用的响应。</translation>
    </message>
    <message>
        <source>A network error occurred.</source>
        <extracomment>Network error shown to the user when nothing more precise is known.</extracomment>
        <translation>发生网络错误。</translation>
    </message>
</context>
<context>
    <name>NotesSection</name>
    <message>
        <source>Notes</source>
        <extracomment>Header of the notes box in the task editor</extracomment>
        <translation>备注</translation>
    </message>
    <message>
        <source>Add notes…</source>
        <extracomment>Placeholder of the notes box in the task editor</extracomment>
        <translation>添加备注…</translation>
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
        <translation>显示弹出窗口</translation>
    </message>
    <message>
        <source>Fullscreen Alerts</source>
        <extracomment>Switch on the notifications card: a full-screen alert when a block ends</extracomment>
        <translation>全屏提醒</translation>
    </message>
    <message>
        <source>Hard to miss overlay when a block ends</source>
        <extracomment>Subtitle of the full-screen alert switch</extracomment>
        <translation>时间块结束时醒目的全屏覆盖</translation>
    </message>
    <message>
        <source>Countdown</source>
        <extracomment>Timer display: time left</extracomment>
        <translation>倒计时</translation>
    </message>
    <message>
        <source>Stopwatch</source>
        <extracomment>Timer display: time elapsed</extracomment>
        <translation>秒表</translation>
    </message>
    <message>
        <source>Timer Display</source>
        <extracomment>Setting on the notifications card: how running timers count</extracomment>
        <translation>计时器显示</translation>
    </message>
    <message>
        <source>Countdown shows time left; Stopwatch counts up</source>
        <extracomment>Subtitle of the timer display setting</extracomment>
        <translation>倒计时显示剩余时间；秒表向上计时</translation>
    </message>
    <message>
        <source>Enable Desktop Notifications</source>
        <extracomment>Switch on the notifications card</extracomment>
        <translation>启用桌面通知</translation>
    </message>
</context>
<context>
    <name>NotionCalendarManager</name>
    <message>
        <source>Notion could not find the database. Share it with the integration or choose another.</source>
        <extracomment>Notion card: the chosen database is gone or no longer shared with the integration</extracomment>
        <translation>Notion 找不到该数据库。请将其与集成共享，或选择其他数据库。</translation>
    </message>
    <message>
        <source>Could not connect to Notion. Make sure the token starts with &quot;secret_&quot; or &quot;ntn_&quot;.</source>
        <extracomment>Notion card: the token check failed. &quot;secret_&quot; and &quot;ntn_&quot; are how Notion tokens begin; keep them.</extracomment>
        <translation>无法连接到 Notion。请确保令牌以“secret_”或“ntn_”开头。</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring.</source>
        <extracomment>Notion card: the desktop keyring did not take the token</extracomment>
        <translation>无法将令牌保存到密钥环中。</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <extracomment>The Notion status line after the integration is unlinked</extracomment>
        <translation>已断开连接</translation>
    </message>
    <message>
        <source>Fetching databases…</source>
        <extracomment>Notion card: a search for the databases shared with the integration is under way</extracomment>
        <translation>正在获取数据库…</translation>
    </message>
    <message>
        <source>No databases found — make sure the integration is added to your databases.</source>
        <extracomment>Notion card: the search found no database shared with the integration</extracomment>
        <translation>未找到数据库——请确保已将集成添加到你的数据库。</translation>
    </message>
    <message numerus="yes">
        <source>Found %n database(s)</source>
        <translation>
            <numerusform>找到 %n 个数据库</numerusform>
        </translation>
    </message>
    <message>
        <source>Untitled</source>
        <extracomment>Notion: a database or page without a title</extracomment>
        <translation>无标题</translation>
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
        <translation>前往 {{link}} 并创建一个 Internal integration</translation>
    </message>
    <message>
        <source>Copy the Internal Integration Secret (it starts with ntn_ or secret_)</source>
        <extracomment>Notion setup step; ntn_ and secret_ are literal token prefixes, not translated</extracomment>
        <translation>复制 Internal Integration Secret（以 ntn_ 或 secret_ 开头）</translation>
    </message>
    <message>
        <source>In each Notion database you want to sync: click ••• → Connections → add your integration</source>
        <extracomment>Notion setup step; &quot;Connections&quot; is a menu of Notion: use Notion&apos;s own word for it, or keep it in English</extracomment>
        <translation>在每个要同步的 Notion 数据库中：点击 ••• → Connections → 添加你的集成</translation>
    </message>
    <message>
        <source>Paste the token below:</source>
        <extracomment>Notion setup step, above the paste button</extracomment>
        <translation>在下方粘贴令牌：</translation>
    </message>
    <message>
        <source>Paste Token</source>
        <extracomment>Caption of the Notion token field</extracomment>
        <translation>粘贴令牌</translation>
    </message>
    <message>
        <source>Token should start with ntn_ or secret_</source>
        <extracomment>Under the Notion token field; ntn_ and secret_ are literal token prefixes, not translated</extracomment>
        <translation>令牌应以 ntn_ 或 secret_ 开头</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>Notion card&apos;s Connect button while the token is being checked</extracomment>
        <translation>正在连接…</translation>
    </message>
    <message>
        <source>Connect</source>
        <extracomment>Button that checks the pasted Notion token and connects</extracomment>
        <translation>连接</translation>
    </message>
    <message>
        <source>Notion Connected</source>
        <extracomment>Account row of the Notion card</extracomment>
        <translation>已连接 Notion</translation>
    </message>
    <message>
        <source>Internal Integration Token active</source>
        <extracomment>Account row of the Notion card, under &quot;Notion Connected&quot;</extracomment>
        <translation>Internal Integration Token 已启用</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Button of the Notion card that forgets the token and the chosen database</extracomment>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>Database</source>
        <extracomment>Heading of the Notion card&apos;s database list</extracomment>
        <translation>数据库</translation>
    </message>
    <message>
        <source>Refresh</source>
        <extracomment>Button that searches the Notion databases again</extracomment>
        <translation>刷新</translation>
    </message>
    <message>
        <source>No databases loaded. Make sure your integration is added to at least one database via ••• → Connections.</source>
        <extracomment>Notion card when no database is listed; &quot;Connections&quot; is Notion&apos;s own menu, as in the setup step</extracomment>
        <translation>尚未加载数据库。请确保已通过 ••• → Connections 将你的集成添加到至少一个数据库。</translation>
    </message>
    <message>
        <source>Load Databases</source>
        <extracomment>Button that searches the databases shared with the Notion integration</extracomment>
        <translation>加载数据库</translation>
    </message>
    <message>
        <source>Property Mapping</source>
        <extracomment>Heading of the Notion card&apos;s column choices</extracomment>
        <translation>属性映射</translation>
    </message>
    <message>
        <source>Tell Quorent which columns hold the title, date, and done state.</source>
        <extracomment>Under &quot;Property Mapping&quot; in the Notion card</extracomment>
        <translation>告诉 Quorent 哪些列包含标题、日期和完成状态。</translation>
    </message>
    <message>
        <source>Load</source>
        <extracomment>Button that loads the columns of the chosen Notion database</extracomment>
        <translation>加载</translation>
    </message>
    <message>
        <source>Loading properties…</source>
        <extracomment>While the columns of the chosen Notion database are loading</extracomment>
        <translation>正在加载属性…</translation>
    </message>
    <message>
        <source>Title</source>
        <extracomment>Notion column choice: the column read as the page title</extracomment>
        <translation>标题</translation>
    </message>
    <message>
        <source>The title / name column</source>
        <extracomment>Detail of the Notion title column choice</extracomment>
        <translation>标题 / 名称列</translation>
    </message>
    <message>
        <source>Date / Time</source>
        <extracomment>Notion column choice: the date column</extracomment>
        <translation>日期 / 时间</translation>
    </message>
    <message>
        <source>Date column for calendar display and scheduling</source>
        <extracomment>Detail of the Notion date column choice</extracomment>
        <translation>用于日历显示和日程安排的日期列</translation>
    </message>
    <message>
        <source>Completed</source>
        <extracomment>Notion column choice: the column that marks a page done</extracomment>
        <translation>已完成</translation>
    </message>
    <message>
        <source>Checkbox or Status column marking a page done</source>
        <extracomment>Detail of the Notion done column choice</extracomment>
        <translation>将页面标记为完成的复选框或状态列</translation>
    </message>
    <message>
        <source>None found</source>
        <extracomment>A Notion column choice when the database has no column of a fitting type</extracomment>
        <translation>未找到</translation>
    </message>
    <message>
        <source>Select…</source>
        <extracomment>Notion property mapping menu: nothing chosen yet</extracomment>
        <translation>选择…</translation>
    </message>
    <message>
        <source>— None —</source>
        <extracomment>Notion property mapping menu entry that clears the choice</extracomment>
        <translation>— 无 —</translation>
    </message>
    <message>
        <source>No pending todos</source>
        <extracomment>Notion card when the chosen database has no open pages</extracomment>
        <translation>没有未完成的待办事项</translation>
    </message>
    <message numerus="yes">
        <source>%n pending todos</source>
        <extracomment>Notion card: how many open pages the chosen database has</extracomment>
        <translation>
            <numerusform>%n 个未完成的待办事项</numerusform>
        </translation>
    </message>
    <message>
        <source>Refresh todos</source>
        <extracomment>Tooltip of the Notion card&apos;s button that reloads the open pages</extracomment>
        <translation>刷新待办事项</translation>
    </message>
    <message>
        <source>Write-back</source>
        <extracomment>Heading of the Notion card&apos;s list of what is written back to Notion</extracomment>
        <translation>回写</translation>
    </message>
    <message>
        <source>Task completed → page marked done</source>
        <extracomment>What is written back to Notion</extracomment>
        <translation>任务完成 → 页面标记为已完成</translation>
    </message>
    <message>
        <source>Time reschedule → date property updated</source>
        <extracomment>What is written back to Notion</extracomment>
        <translation>时间调整 → 更新日期属性</translation>
    </message>
    <message>
        <source>Notes saved → appended as paragraph block</source>
        <extracomment>What is written back to Notion</extracomment>
        <translation>保存备注 → 作为段落块追加</translation>
    </message>
    <message>
        <source>•</source>
        <extracomment>Bullet before each line of the Notion card&apos;s write-back list</extracomment>
        <translation>•</translation>
    </message>
    <message>
        <source>Todos could not be loaded</source>
        <extracomment>Notion card when the open pages could not be loaded; the reason shows in red above</extracomment>
        <translation>无法加载待办事项</translation>
    </message>
</context>
<context>
    <name>NotionTodoRow</name>
    <message>
        <source>No due date</source>
        <extracomment>Detail line of a Notion to-do on the timeline that has no due date</extracomment>
        <translation>无截止日期</translation>
    </message>
    <message>
        <source>Notion</source>
        <extracomment>Source badge of a Notion to-do on the timeline; Notion is a product name</extracomment>
        <translation>Notion</translation>
    </message>
    <message>
        <source>Open in Notion</source>
        <extracomment>Tooltip of the button that opens a Notion to-do&apos;s page in the browser</extracomment>
        <translation>在 Notion 中打开</translation>
    </message>
    <message>
        <source>Today %1</source>
        <extracomment>Due time of a Notion to-do, e.g. &quot;Today 9:00 AM&quot;</extracomment>
        <translation>今天 %1</translation>
    </message>
    <message>
        <source>Tomorrow %1</source>
        <extracomment>Due time of a Notion to-do, e.g. &quot;Tomorrow 9:00 AM&quot;</extracomment>
        <translation>明天 %1</translation>
    </message>
</context>
<context>
    <name>OutlookAuthCard</name>
    <message>
        <source>Back</source>
        <extracomment>Returns from the Microsoft accounts sheet to the calendar sync page</extracomment>
        <translation>返回</translation>
    </message>
    <message>
        <source>Outlook Calendar</source>
        <extracomment>Title of the Microsoft accounts sheet</extracomment>
        <translation>Outlook Calendar</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Closes the Microsoft accounts sheet</extracomment>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Connected Accounts</source>
        <extracomment>Heading of the linked Microsoft accounts</extracomment>
        <translation>已连接的账户</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Hint of the button that removes a Microsoft account</extracomment>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>Add Microsoft Account</source>
        <extracomment>Starts the browser sign-in that links a Microsoft account</extracomment>
        <translation>添加 Microsoft 账户</translation>
    </message>
    <message>
        <source>Connects to Microsoft 365, Outlook.com, Exchange, and work/school accounts.</source>
        <extracomment>Which Microsoft accounts the sheet signs in to</extracomment>
        <translation>可连接 Microsoft 365、Outlook.com、Exchange 以及工作或学校账户。</translation>
    </message>
    <message>
        <source>Exchange &amp; Outlook via the local calendar</source>
        <extracomment>Heading of the note on Exchange calendars kept in the local calendar folder</extracomment>
        <translation>通过本地日历使用 Exchange 和 Outlook</translation>
    </message>
    <message>
        <source>If a sync tool (vdirsyncer, for one) already copies your Microsoft calendars into the calendar folder, they appear under Local Calendar on the Calendar Sync page.</source>
        <extracomment>Note under the Microsoft sign-in: another way to see those calendars</extracomment>
        <translation>如果某个同步工具（例如 vdirsyncer）已将你的 Microsoft 日历复制到日历文件夹中，它们会显示在“日历同步”页面的“本地日历”下。</translation>
    </message>
</context>
<context>
    <name>OutlookOAuthManager</name>
    <message>
        <source>No Microsoft application (client) id is set, so Microsoft 365 cannot be signed in to.</source>
        <translation>未设置 Microsoft 应用程序（客户端）ID，因此无法登录 Microsoft 365。</translation>
    </message>
    <message>
        <source>The sign-in to Microsoft 365 was not completed.</source>
        <translation>Microsoft 365 登录未完成。</translation>
    </message>
    <message>
        <source>The sign-in could not listen for the browser&apos;s answer: %1</source>
        <translation>登录过程无法监听浏览器的响应：%1</translation>
    </message>
    <message>
        <source>The browser could not be opened for the Microsoft 365 sign-in.</source>
        <translation>无法打开浏览器进行 Microsoft 365 登录。</translation>
    </message>
    <message>
        <source>Microsoft 365 did not accept the sign-in. Try again.</source>
        <translation>Microsoft 365 未接受登录。请重试。</translation>
    </message>
    <message>
        <source>The sign-in could not be kept in the keyring: %1</source>
        <translation>无法将登录信息保存在密钥环中：%1</translation>
    </message>
</context>
<context>
    <name>ProgressBlockRow</name>
    <message>
        <source>Done</source>
        <extracomment>State of a block in the progress panel.</extracomment>
        <translation>已完成</translation>
    </message>
    <message>
        <source>Active</source>
        <extracomment>State of a block in the progress panel.</extracomment>
        <translation>进行中</translation>
    </message>
</context>
<context>
    <name>ProgressCardButton</name>
    <message>
        <source>0m</source>
        <extracomment>Header progress: shown when nothing is scheduled yet. Abbreviated zero minutes.</extracomment>
        <translation>0分钟</translation>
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
        <translation>今日进度</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Closes the progress panel.</extracomment>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Completed</source>
        <extracomment>Counter of the progress panel: time of blocks that are over.</extracomment>
        <translation>已完成</translation>
    </message>
    <message>
        <source>In Progress</source>
        <extracomment>Counter of the progress panel: time into the running block.</extracomment>
        <translation>进行中</translation>
    </message>
    <message>
        <source>Remaining</source>
        <extracomment>Counter of the progress panel: planned time still ahead.</extracomment>
        <translation>剩余</translation>
    </message>
    <message>
        <source>Total Today</source>
        <extracomment>Counter of the progress panel: all planned time of the day.</extracomment>
        <translation>今日总计</translation>
    </message>
    <message>
        <source>TIME BLOCKS</source>
        <extracomment>Heading of the list of the day&apos;s blocks in the progress panel.</extracomment>
        <translation>时间块</translation>
    </message>
    <message>
        <source>No tasks scheduled today</source>
        <translation>今天没有安排任务</translation>
    </message>
    <message>
        <source>Add tasks to start tracking your progress</source>
        <translation>添加任务以开始跟踪你的进度</translation>
    </message>
    <message numerus="yes">
        <source>%n tasks</source>
        <extracomment>Number of blocks in the progress panel&apos;s list.</extracomment>
        <translation>
            <numerusform>%n 个任务</numerusform>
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
        <translation>已完成</translation>
    </message>
</context>
<context>
    <name>QuickEditSession</name>
    <message>
        <source>Unscheduled</source>
        <extracomment>Shown in place of a time range for a block with no start time</extracomment>
        <translation>未安排</translation>
    </message>
</context>
<context>
    <name>QuickTaskDial</name>
    <message>
        <source>Quick Task</source>
        <extracomment>Title of the quick-task dial.</extracomment>
        <translation>快速任务</translation>
    </message>
    <message>
        <source>Start %1 Now</source>
        <extracomment>Start button of the quick-task dial; the placeholder is a length such as &quot;30m&quot; or &quot;1h 30m&quot;.</extracomment>
        <translation>立即开始 %1</translation>
    </message>
</context>
<context>
    <name>QuorentLocalServer</name>
    <message>
        <source>The connector script is missing from this build.</source>
        <translation>此版本中缺少连接器脚本。</translation>
    </message>
</context>
<context>
    <name>RecurrenceEditor</name>
    <message>
        <source>Repeat</source>
        <extracomment>Header of the task editor&apos;s repeat card</extracomment>
        <translation>重复</translation>
    </message>
    <message>
        <source>Does not repeat</source>
        <extracomment>Menu item of the task editor&apos;s repeat card that removes the repeat rule</extracomment>
        <translation>不重复</translation>
    </message>
    <message>
        <source>Every</source>
        <extracomment>Before the interval of the task editor&apos;s repeat rule, as in &quot;Every 2 weeks&quot;</extracomment>
        <translation>每</translation>
    </message>
    <message>
        <source>Fewer</source>
        <extracomment>Stepper button of the repeat interval</extracomment>
        <translation>减少</translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Stepper button of the repeat interval</extracomment>
        <translation>增加</translation>
    </message>
    <message>
        <source>End date</source>
        <extracomment>Switch of the task editor&apos;s repeat card that ends the series on a date</extracomment>
        <translation>结束日期</translation>
    </message>
    <message>
        <source>Never</source>
        <extracomment>Recurrence picker value when the task does not repeat</extracomment>
        <translation>从不</translation>
    </message>
</context>
<context>
    <name>RecurrenceRule</name>
    <message>
        <source>Daily</source>
        <extracomment>Recurrence frequency</extracomment>
        <translation>每天</translation>
    </message>
    <message>
        <source>Weekly</source>
        <extracomment>Recurrence frequency</extracomment>
        <translation>每周</translation>
    </message>
    <message>
        <source>Monthly</source>
        <extracomment>Recurrence frequency</extracomment>
        <translation>每月</translation>
    </message>
    <message>
        <source>Yearly</source>
        <extracomment>Recurrence frequency</extracomment>
        <translation>每年</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <extracomment>Recurrence interval, e.g. &quot;Every 2 days&quot;. Placeholder is the interval count.</extracomment>
        <translation>
            <numerusform>%n 天</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n weeks</source>
        <extracomment>Recurrence interval, e.g. &quot;Every 2 weeks&quot;. Placeholder is the interval count.</extracomment>
        <translation>
            <numerusform>%n 周</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n months</source>
        <extracomment>Recurrence interval, e.g. &quot;Every 2 months&quot;. Placeholder is the interval count.</extracomment>
        <translation>
            <numerusform>%n 个月</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n years</source>
        <extracomment>Recurrence interval, e.g. &quot;Every 2 years&quot;. Placeholder is the interval count.</extracomment>
        <translation>
            <numerusform>%n 年</numerusform>
        </translation>
    </message>
    <message>
        <source>Every %1</source>
        <extracomment>Recurrence summary for an interval greater than one. Placeholder is an already-pluralised span such as &quot;2 weeks&quot;.</extracomment>
        <translation>每 %1</translation>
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
        <translation>重复于</translation>
    </message>
    <message>
        <source>Template will auto-apply on selected days</source>
        <extracomment>Hint under the weekday buttons once at least one day is chosen</extracomment>
        <translation>模板将在所选日期自动应用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of the routine weekday popover that closes it without saving</extracomment>
        <translation>取消</translation>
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
        <translation>此版本暂不提供该功能。</translation>
    </message>
</context>
<context>
    <name>RunningTimerStrip</name>
    <message>
        <source>Add %1 to timer</source>
        <extracomment>Tooltip of a timer chip; the placeholder is the chip&apos;s label, such as &quot;+15m&quot;.</extracomment>
        <translation>为计时器增加 %1</translation>
    </message>
    <message>
        <source>Finish</source>
        <extracomment>Button on the running timer: stop the timer and complete the block.</extracomment>
        <translation>完成</translation>
    </message>
    <message>
        <source>Stop timer and mark complete</source>
        <translation>停止计时并标记为完成</translation>
    </message>
</context>
<context>
    <name>ScheduleExport</name>
    <message>
        <source>Exported %1 · Quorent</source>
        <extracomment>Stamp under the title of an exported schedule. %1: date and time of the export.</extracomment>
        <translation>导出于 %1 · Quorent</translation>
    </message>
    <message>
        <source>No blocks scheduled</source>
        <extracomment>Under a day of an exported schedule that has no blocks.</extracomment>
        <translation>没有安排时间块</translation>
    </message>
    <message>
        <source>✓ done</source>
        <extracomment>Tag at the right of a completed block in an exported schedule.</extracomment>
        <translation>✓ 已完成</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>A block in an exported schedule: %1 the emoji, %2 the title.</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Schedule — %1</source>
        <extracomment>Title of an exported one-day schedule PDF. Placeholder is the date.</extracomment>
        <translation>日程 — %1</translation>
    </message>
    <message>
        <source>Schedule — %1 – %2</source>
        <extracomment>Title of an exported week schedule PDF. 1: first day, 2: last day.</extracomment>
        <translation>日程 — %1 – %2</translation>
    </message>
    <message>
        <source>Schedule — %1</source>
        <comment>month</comment>
        <extracomment>Title of an exported month schedule PDF. Placeholder is the month.</extracomment>
        <translation>日程 — %1</translation>
    </message>
    <message>
        <source>The PDF could not be made.</source>
        <translation>无法生成 PDF。</translation>
    </message>
</context>
<context>
    <name>ScheduleExportActions</name>
    <message>
        <source>CSV files (*.csv)</source>
        <extracomment>File type in the save dialog of a schedule export.</extracomment>
        <translation>CSV 文件 (*.csv)</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <extracomment>File type in the save dialog of a schedule export.</extracomment>
        <translation>PDF 文件 (*.pdf)</translation>
    </message>
    <message>
        <source>Export failed</source>
        <extracomment>Title of the message shown when an exported schedule could not be saved.</extracomment>
        <translation>导出失败</translation>
    </message>
    <message>
        <source>Export as PDF…</source>
        <extracomment>Command of the schedule&apos;s export menu.</extracomment>
        <translation>导出为 PDF…</translation>
    </message>
    <message>
        <source>Export as CSV…</source>
        <extracomment>Command of the schedule&apos;s export menu.</extracomment>
        <translation>导出为 CSV…</translation>
    </message>
    <message>
        <source>The schedule could not be saved: %1</source>
        <extracomment>Shown when an exported schedule could not be saved. %1: the reason.</extracomment>
        <translation>无法保存日程：%1</translation>
    </message>
</context>
<context>
    <name>ScheduleHeader</name>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the schedule drawer&apos;s close button</extracomment>
        <translation>关闭</translation>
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
        <translation>列表</translation>
    </message>
    <message>
        <source>Week</source>
        <extracomment>Schedule view mode: a whole week</extracomment>
        <translation>周</translation>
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
        <translation>导出日程</translation>
    </message>
</context>
<context>
    <name>SettingsCard</name>
    <message>
        <source>Appearance</source>
        <extracomment>Settings row and card: colours, opacity, language</extracomment>
        <translation>外观</translation>
    </message>
    <message>
        <source>Autostart</source>
        <extracomment>Settings row: start the app at login</extracomment>
        <translation>自动启动</translation>
    </message>
    <message>
        <source>Button Hints</source>
        <extracomment>Settings row: hint bubbles over buttons</extracomment>
        <translation>按钮提示</translation>
    </message>
    <message>
        <source>Storage</source>
        <extracomment>Settings row: sync storage</extracomment>
        <translation>存储</translation>
    </message>
    <message>
        <source>Calendar Sync</source>
        <extracomment>Settings card of the connected calendars</extracomment>
        <translation>日历同步</translation>
    </message>
    <message>
        <source>Clock &amp; Schedule</source>
        <extracomment>Settings row: clock format, day start, focus hours</extracomment>
        <translation>时钟与日程</translation>
    </message>
    <message>
        <source>Code Review</source>
        <extracomment>Settings card for GitHub and GitLab</extracomment>
        <translation>代码审查</translation>
    </message>
    <message>
        <source>AI Delegation</source>
        <extracomment>Settings row: handing tasks to an AI assistant</extracomment>
        <translation>AI 委派</translation>
    </message>
    <message>
        <source>Hidden Items</source>
        <extracomment>Settings row: calendar items hidden from the timeline</extracomment>
        <translation>隐藏的项目</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <extracomment>Settings row: global keyboard shortcuts</extracomment>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>Integrations</source>
        <extracomment>Settings row: connected services</extracomment>
        <translation>集成</translation>
    </message>
    <message>
        <source>Notifications</source>
        <extracomment>Settings row: block-end alerts</extracomment>
        <translation>通知</translation>
    </message>
    <message>
        <source>Updates</source>
        <extracomment>Settings row: checking for a new version of the app</extracomment>
        <translation>更新</translation>
    </message>
    <message>
        <source>These settings are not available in this version.</source>
        <extracomment>Text of a settings card whose part of the app is not built yet</extracomment>
        <translation>此版本尚不提供这些设置。</translation>
    </message>
</context>
<context>
    <name>SettingsListPage</name>
    <message>
        <source>Settings</source>
        <extracomment>Title of the settings panel</extracomment>
        <translation>设置</translation>
    </message>
    <message>
        <source>Close Settings</source>
        <extracomment>Tooltip of the button that closes the settings panel</extracomment>
        <translation>关闭设置</translation>
    </message>
    <message>
        <source>Privacy</source>
        <extracomment>Title of the usage-data switch in the settings</extracomment>
        <translation>隐私</translation>
    </message>
    <message>
        <source>Share anonymous usage data</source>
        <extracomment>Subtitle of the usage-data switch in the settings</extracomment>
        <translation>共享匿名使用数据</translation>
    </message>
    <message>
        <source>How to use</source>
        <extracomment>Settings row that opens the how-to page of the web site</extracomment>
        <translation>使用方法</translation>
    </message>
    <message>
        <source>FAQs</source>
        <extracomment>Settings row that opens the frequently asked questions</extracomment>
        <translation>常见问题</translation>
    </message>
    <message>
        <source>Provide Feedback</source>
        <extracomment>Settings row that opens the feedback page of the web site</extracomment>
        <translation>提供反馈</translation>
    </message>
    <message>
        <source>Quit Quorent</source>
        <extracomment>Settings row that quits the app</extracomment>
        <translation>退出 Quorent</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>Back</source>
        <extracomment>Button that returns from the calendar sync page to the settings</extracomment>
        <translation>返回</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button that closes a side panel of the drawer</extracomment>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Tasks</source>
        <extracomment>Footer segment that shows the day&apos;s tasks</extracomment>
        <translation>任务</translation>
    </message>
    <message>
        <source>Schedule</source>
        <extracomment>Footer segment that shows the schedule</extracomment>
        <translation>日程</translation>
    </message>
    <message>
        <source>Analytics</source>
        <extracomment>Footer menu item that opens the analytics panel</extracomment>
        <translation>统计</translation>
    </message>
    <message>
        <source>History</source>
        <extracomment>Footer menu item that opens the logbook panel</extracomment>
        <translation>历史记录</translation>
    </message>
    <message>
        <source>Todos</source>
        <extracomment>Footer menu item that opens the to-do panel</extracomment>
        <translation>待办事项</translation>
    </message>
    <message>
        <source>Detach Window</source>
        <translation>分离窗口</translation>
    </message>
    <message>
        <source>New Task</source>
        <extracomment>Footer button that opens the new-task editor</extracomment>
        <translation>新建任务</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>Footer button that opens the settings</extracomment>
        <translation>设置</translation>
    </message>
    <message>
        <source>Dock to Tray</source>
        <extracomment>Footer button that docks the detached window back to the tray</extracomment>
        <translation>停靠到托盘</translation>
    </message>
</context>
<context>
    <name>ShortcutAction</name>
    <message>
        <source>Toggle Panel</source>
        <extracomment>Keyboard shortcut action: show or hide the Quorent panel</extracomment>
        <translation>显示/隐藏面板</translation>
    </message>
    <message>
        <source>Peek (auto-close)</source>
        <extracomment>Keyboard shortcut action: show the panel only while the keys are held</extracomment>
        <translation>快速查看（自动关闭）</translation>
    </message>
    <message>
        <source>Add Quick Task</source>
        <extracomment>Keyboard shortcut action: open the quick-add task field</extracomment>
        <translation>添加快速任务</translation>
    </message>
    <message>
        <source>Refresh Calendar</source>
        <extracomment>Keyboard shortcut action: re-fetch calendar events</extracomment>
        <translation>刷新日历</translation>
    </message>
    <message>
        <source>Opacity Up</source>
        <extracomment>Keyboard shortcut action: make the panel more opaque</extracomment>
        <translation>提高不透明度</translation>
    </message>
    <message>
        <source>Opacity Down</source>
        <extracomment>Keyboard shortcut action: make the panel more transparent</extracomment>
        <translation>降低不透明度</translation>
    </message>
    <message>
        <source>Open Todo Lists</source>
        <extracomment>Keyboard shortcut action: open the todo lists drawer</extracomment>
        <translation>打开待办事项列表</translation>
    </message>
    <message>
        <source>Open Logbook</source>
        <extracomment>Keyboard shortcut action: open the completed-task history</extracomment>
        <translation>打开日志簿</translation>
    </message>
    <message>
        <source>Open Week View</source>
        <extracomment>Keyboard shortcut action: open the week calendar</extracomment>
        <translation>打开周视图</translation>
    </message>
    <message>
        <source>Open Routines</source>
        <extracomment>Keyboard shortcut action: open the routine templates drawer</extracomment>
        <translation>打开日常流程</translation>
    </message>
    <message>
        <source>Open Analytics</source>
        <extracomment>Keyboard shortcut action: open the analytics dashboard</extracomment>
        <translation>打开统计</translation>
    </message>
</context>
<context>
    <name>ShortcutsCardView</name>
    <message>
        <source>Shortcuts</source>
        <extracomment>Title of the keyboard shortcuts card in the settings</extracomment>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>Peek Duration</source>
        <extracomment>Setting: how long a peek shows the panel</extracomment>
        <translation>快速查看时长</translation>
    </message>
    <message>
        <source>Seconds before panel auto-closes on peek</source>
        <extracomment>Subtitle of the peek duration setting</extracomment>
        <translation>快速查看时面板自动关闭前的秒数</translation>
    </message>
    <message>
        <source>Reset all to defaults</source>
        <extracomment>Button that puts every keyboard shortcut back to its default</extracomment>
        <translation>全部恢复默认</translation>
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
        <translation>Quorent 无法启动</translation>
    </message>
    <message>
        <source>Quorent is running already but does not answer. End it, then start Quorent again.</source>
        <extracomment>Shown when the app cannot start because a copy of it that has stopped answering is still running.</extracomment>
        <translation>Quorent 已在运行，但没有响应。请结束它，然后重新启动 Quorent。</translation>
    </message>
    <message>
        <source>Quorent holds a lock so that it never runs twice, and none could be taken:
%1
Free some space on the disk or make the folder writable, then start Quorent again.</source>
        <extracomment>Shown when the app cannot start. %1 is each lock (a file&apos;s path or a name) with the system&apos;s reason, one a line.</extracomment>
        <translation>Quorent 会持有一个锁以确保不会同时运行两次，但一个也无法获取：
%1
请释放磁盘空间或让该文件夹可写，然后重新启动 Quorent。</translation>
    </message>
    <message>
        <source>held by another user (user id %1)</source>
        <extracomment>Why the app cannot use the name it holds so that it never runs twice. %1 is a number.</extracomment>
        <translation>被其他用户占用（用户 ID %1）</translation>
    </message>
    <message>
        <source>held by a program whose user cannot be told</source>
        <extracomment>Why the app cannot use the name it holds so that it never runs twice.</extracomment>
        <translation>被无法确定其用户的程序占用</translation>
    </message>
    <message>
        <source>Quorent is running already, and this start cannot reach it:
%1
End the running Quorent, then start it again.</source>
        <extracomment>Shown when the app cannot start because a running copy of it cannot be reached. %1 is each way it was tried (a name or a file&apos;s path) with the reason, one a line.</extracomment>
        <translation>Quorent 已在运行，但本次启动无法连接到它：
%1
请结束正在运行的 Quorent，然后重新启动。</translation>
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
        <translation>第 1 步——复制你的会话令牌</translation>
    </message>
    <message>
        <source>Open Slack in Chrome or Firefox (app.slack.com)</source>
        <extracomment>Slack sign-in instruction</extracomment>
        <translation>在 Chrome 或 Firefox 中打开 Slack（app.slack.com）</translation>
    </message>
    <message>
        <source>Run this, copy the text it prints, then click Paste under Token:</source>
        <extracomment>Slack sign-in instruction; Paste and Token are the button and caption below</extracomment>
        <translation>运行以下代码，复制它输出的文本，然后点击“令牌”下方的“粘贴”：</translation>
    </message>
    <message>
        <source>Token</source>
        <extracomment>Caption of the Slack session token field</extracomment>
        <translation>令牌</translation>
    </message>
    <message>
        <source>Step 2 — Copy your session cookie</source>
        <extracomment>Second sign-in step of the Slack card</extracomment>
        <translation>第 2 步——复制你的会话 Cookie</translation>
    </message>
    <message>
        <source>In the developer tools open Application → Cookies → https://app.slack.com (in Firefox: Storage → Cookies)</source>
        <extracomment>Slack sign-in instruction; the arrows lead through the browsers&apos; developer tools</extracomment>
        <translation>在开发者工具中打开 Application → Cookies → https://app.slack.com（Firefox 中为 Storage → Cookies）</translation>
    </message>
    <message>
        <source>Find the cookie named &quot;d&quot;, copy its value, then click Paste under Cookie:</source>
        <extracomment>Slack sign-in instruction; d is the cookie&apos;s name, Paste and Cookie the button and caption below</extracomment>
        <translation>找到名为“d”的 Cookie，复制其值，然后点击“Cookie”下方的“粘贴”：</translation>
    </message>
    <message>
        <source>Cookie</source>
        <extracomment>Caption of the Slack session cookie field</extracomment>
        <translation>Cookie</translation>
    </message>
    <message>
        <source>Connect</source>
        <extracomment>Button of the Slack card that checks the pasted session</extracomment>
        <translation>连接</translation>
    </message>
    <message>
        <source>Session expired — paste a new token and cookie to reconnect.</source>
        <extracomment>Shown while Slack refuses the stored session</extracomment>
        <translation>会话已过期——请粘贴新的令牌和 Cookie 以重新连接。</translation>
    </message>
    <message>
        <source>Refresh Session</source>
        <extracomment>Button of the Slack card that signs in again with the pasted session</extracomment>
        <translation>刷新会话</translation>
    </message>
    <message>
        <source>Verifying…</source>
        <extracomment>A chat sign-in button while the session is being checked</extracomment>
        <translation>正在验证…</translation>
    </message>
    <message>
        <source>No channels found. Make sure your token has channels:read scope.</source>
        <extracomment>The Slack channel picker when the list is empty</extracomment>
        <translation>未找到频道。请确保你的令牌具有 channels:read 权限范围。</translation>
    </message>
    <message>
        <source>Monitoring all channels you&apos;re a member of.</source>
        <extracomment>Summary of the Slack channel picker when every channel is watched</extracomment>
        <translation>正在监控你加入的所有频道。</translation>
    </message>
    <message>
        <source>Add a note (reply in thread)</source>
        <extracomment>Command group of the Slack card</extracomment>
        <translation>添加备注（在话题中回复）</translation>
    </message>
    <message>
        <source>Prefix required: &quot;create task&quot;, &quot;add task&quot;, or &quot;new task&quot;. Date defaults to today. Duration defaults to the value set below.</source>
        <extracomment>Help of the create commands; the quoted words are the commands and stay in English</extracomment>
        <translation>需要前缀：“create task”、“add task”或“new task”。日期默认为今天。时长默认为下方设置的值。</translation>
    </message>
    <message>
        <source>&quot;current&quot; shows the active task + its notes. &quot;next&quot; shows the upcoming task. &quot;notes&quot; shows notes for the current task, or for a specific task by name.</source>
        <extracomment>Help of the Slack questions; the quoted words are the commands and stay in English</extracomment>
        <translation>“current”显示进行中的任务及其备注。“next”显示下一个任务。“notes”显示当前任务或按名称指定的任务的备注。</translation>
    </message>
    <message>
        <source>Reply in the thread of any Quorent-created task with &quot;note:&quot; to attach a note. You&apos;ll get 👍📝 to confirm.</source>
        <extracomment>Help of Slack&apos;s note replies; &quot;note:&quot; stays in English</extracomment>
        <translation>在任意由 Quorent 创建的任务的话题中用“note:”回复即可添加备注。你会收到 👍📝 作为确认。</translation>
    </message>
</context>
<context>
    <name>SlackManager</name>
    <message>
        <source>Could not reach Slack</source>
        <extracomment>Slack card: the sign-in got no usable answer. &quot;Slack&quot; is the product name.</extracomment>
        <translation>无法连接到 Slack</translation>
    </message>
    <message>
        <source>The session could not be kept in the keyring: %1</source>
        <extracomment>Slack card: signed in, but the keyring refused to keep the session. %1 is the keyring&apos;s error.</extracomment>
        <translation>无法将会话保存在密钥环中：%1</translation>
    </message>
    <message>
        <source>Slack refused the request (%1).</source>
        <translation>Slack 拒绝了请求（%1）。</translation>
    </message>
    <message>
        <source>Slack ended the session. Sign in again.</source>
        <extracomment>Slack card: Slack no longer accepts the stored session.</extracomment>
        <translation>Slack 已结束会话。请重新登录。</translation>
    </message>
    <message>
        <source>Slack asks to wait. Trying again at %1.</source>
        <extracomment>Slack card: Slack asked the app to wait; %1 is the clock time of the next try.</extracomment>
        <translation>Slack 要求稍候。将于 %1 重试。</translation>
    </message>
</context>
<context>
    <name>SmartList</name>
    <message>
        <source>Today</source>
        <extracomment>Smart task list: blocks scheduled for today</extracomment>
        <translation>今天</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <extracomment>Smart task list: blocks scheduled after today</extracomment>
        <translation>即将到来</translation>
    </message>
    <message>
        <source>Overdue</source>
        <extracomment>Smart task list: blocks past their due date</extracomment>
        <translation>已逾期</translation>
    </message>
    <message>
        <source>Completed</source>
        <extracomment>Smart task list: finished blocks</extracomment>
        <translation>已完成</translation>
    </message>
    <message>
        <source>Nothing scheduled for today yet.</source>
        <extracomment>Empty state for the Today smart list</extracomment>
        <translation>今天还没有任何安排。</translation>
    </message>
    <message>
        <source>No blocks scheduled beyond today.</source>
        <extracomment>Empty state for the Upcoming smart list</extracomment>
        <translation>今天之后没有安排时间块。</translation>
    </message>
    <message>
        <source>Nothing past its due date. All clear.</source>
        <extracomment>Empty state for the Overdue smart list</extracomment>
        <translation>没有逾期事项，一切就绪。</translation>
    </message>
    <message>
        <source>No completed tasks yet.</source>
        <extracomment>Empty state for the Completed smart list</extracomment>
        <translation>还没有已完成的任务。</translation>
    </message>
</context>
<context>
    <name>Snooze</name>
    <message>
        <source>+15m</source>
        <extracomment>Snooze button on the block-end alert: extend by 15 minutes</extracomment>
        <translation>+15分钟</translation>
    </message>
    <message>
        <source>+30m</source>
        <extracomment>Snooze button on the block-end alert: extend by 30 minutes</extracomment>
        <translation>+30分钟</translation>
    </message>
    <message>
        <source>+1h</source>
        <extracomment>Snooze button on the block-end alert: extend by 1 hour</extracomment>
        <translation>+1小时</translation>
    </message>
</context>
<context>
    <name>StatusItem</name>
    <message>
        <source>Quorent: %1, %2 elapsed</source>
        <extracomment>Tray item tooltip and accessible description while a stopwatch task runs. 1: task title, 2: elapsed clock time (mm:ss or hh:mm:ss).</extracomment>
        <translation>Quorent：%1，已用时 %2</translation>
    </message>
    <message>
        <source>Quorent: %1, %2 remaining</source>
        <extracomment>Tray item tooltip and accessible description while a time block counts down. 1: task title, 2: remaining clock time (mm:ss or hh:mm:ss).</extracomment>
        <translation>Quorent：%1，剩余 %2</translation>
    </message>
    <message>
        <source>Quorent: next up %1 at %2</source>
        <extracomment>Tray item tooltip and accessible description when nothing is running but a later block exists. 1: task title, 2: its start time.</extracomment>
        <translation>Quorent：接下来是 %2 的 %1</translation>
    </message>
    <message>
        <source>Quorent: nothing scheduled</source>
        <extracomment>Tray item tooltip and accessible description when no block is running and none is upcoming.</extracomment>
        <translation>Quorent：没有安排</translation>
    </message>
    <message>
        <source>%1h</source>
        <extracomment>Tray icon text when the icon is too small for the whole clock: whole hours left or elapsed, e.g. &quot;2h&quot;.</extracomment>
        <translation>%1小时</translation>
    </message>
    <message>
        <source>%1s</source>
        <extracomment>Tray icon text when the icon is too small for the whole clock: seconds in the last minute, e.g. &quot;45s&quot;.</extracomment>
        <translation>%1秒</translation>
    </message>
    <message>
        <source>Next: %1 at %2</source>
        <extracomment>Second line of the tray tooltip while a block runs. 1: the next block&apos;s title, 2: its start time.</extracomment>
        <translation>下一个：%2 %1</translation>
    </message>
</context>
<context>
    <name>StorageAlerts</name>
    <message>
        <source>Your data is opened read-only</source>
        <extracomment>Title of the message shown when the settings file cannot be fully read by this version.</extracomment>
        <translation>你的数据以只读方式打开</translation>
    </message>
    <message>
        <source>Quorent cannot save your data</source>
        <extracomment>Title of the message shown when saving the user&apos;s data fails.</extracomment>
        <translation>Quorent 无法保存你的数据</translation>
    </message>
    <message>
        <source>Some tasks could not be read</source>
        <extracomment>Title of the message shown at launch when some stored tasks could not be read.</extracomment>
        <translation>部分任务无法读取</translation>
    </message>
    <message numerus="yes">
        <source>%n stored task(s) could not be read.</source>
        <extracomment>Shown at launch; %n is how many stored tasks could not be read.</extracomment>
        <translation>
            <numerusform>有 %n 个已保存的任务无法读取。</numerusform>
        </translation>
    </message>
    <message>
        <source>The stored task list could not be read.</source>
        <extracomment>Shown at launch when nothing of the stored task list could be read.</extracomment>
        <translation>无法读取已保存的任务列表。</translation>
    </message>
    <message>
        <source>They are kept unchanged in %1 and written back with every save.</source>
        <extracomment>%1 is the path of the settings file.</extracomment>
        <translation>它们原样保存在 %1 中，每次保存时都会写回。</translation>
    </message>
    <message>
        <source>An untouched copy of the stored list is kept in %1 under the key “%2”; adding or changing tasks does not touch it.</source>
        <extracomment>%1 is the path of the settings file, %2 the key of the copy inside it.</extracomment>
        <translation>已保存列表的一份原样副本保存在 %1 中，键为“%2”；添加或更改任务不会影响它。</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, is missing.</source>
        <extracomment>Shown at launch; %1 is the path of the file that held the stored task list.</extracomment>
        <translation>保存你的任务列表的文件 %1 不存在。</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, is cut short.</source>
        <extracomment>Shown at launch; %1 is the path of the file that holds the stored task list.</extracomment>
        <translation>保存你的任务列表的文件 %1 不完整。</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, is empty.</source>
        <extracomment>Shown at launch; %1 is the path of the file that holds the stored task list.</extracomment>
        <translation>保存你的任务列表的文件 %1 是空的。</translation>
    </message>
    <message>
        <source>Where the file holding your task list should be, %1, there is a folder.</source>
        <extracomment>Shown at launch; %1 is the path where the file holding the stored task list should be.</extracomment>
        <translation>本应是保存你的任务列表的文件的位置 %1 上是一个文件夹。</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, could not be opened.</source>
        <extracomment>Shown at launch; %1 is the path of the file that holds the stored task list.</extracomment>
        <translation>无法打开保存你的任务列表的文件 %1。</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, is damaged.</source>
        <extracomment>Shown at launch; %1 is the path of the file that holds the stored task list.</extracomment>
        <translation>保存你的任务列表的文件 %1 已损坏。</translation>
    </message>
    <message numerus="yes">
        <source>About %n stored task(s) could not be read.</source>
        <extracomment>Shown at launch; %n is an estimate of how many stored tasks were lost where the file was cut short.</extracomment>
        <translation>
            <numerusform>约有 %n 个已保存的任务无法读取。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>At least %n stored task(s) could not be read.</source>
        <extracomment>Shown at launch; %n is how many stored tasks could not be read before the stored list breaks off.</extracomment>
        <translation>
            <numerusform>至少有 %n 个已保存的任务无法读取。</numerusform>
        </translation>
    </message>
    <message>
        <source>the disk is full</source>
        <extracomment>Why the user&apos;s data cannot be saved.</extracomment>
        <translation>磁盘已满</translation>
    </message>
    <message>
        <source>your disk quota is used up</source>
        <extracomment>Why the user&apos;s data cannot be saved.</extracomment>
        <translation>你的磁盘配额已用完</translation>
    </message>
    <message>
        <source>the disk is mounted read-only</source>
        <extracomment>Why the user&apos;s data cannot be saved.</extracomment>
        <translation>磁盘以只读方式挂载</translation>
    </message>
    <message>
        <source>you have no permission to write there</source>
        <extracomment>Why the user&apos;s data cannot be saved.</extracomment>
        <translation>你没有在那里写入的权限</translation>
    </message>
    <message>
        <source>there is a folder in its place</source>
        <extracomment>Why a file of the user&apos;s data cannot be saved: a folder has the file&apos;s name.</extracomment>
        <translation>它的位置上是一个文件夹</translation>
    </message>
    <message>
        <source>a file stands where one of its folders should be</source>
        <extracomment>Why the user&apos;s data cannot be saved: a file has the name of a folder on the way to it.</extracomment>
        <translation>它的某个文件夹的位置上是一个文件</translation>
    </message>
    <message>
        <source>Your changes are kept while Quorent runs. Saving is tried again until you quit, and once more as Quorent quits; what cannot be saved then is lost.</source>
        <extracomment>Ends the message shown when the user&apos;s data cannot be saved.</extracomment>
        <translation>在 Quorent 运行期间，你的更改会被保留。保存会一直重试直到你退出，并在 Quorent 退出时再试一次；届时仍无法保存的内容将会丢失。</translation>
    </message>
    <message>
        <source>%1 was written by a newer version of Quorent.</source>
        <extracomment>%1 is the path of the file.</extracomment>
        <translation>%1 由更新版本的 Quorent 写入。</translation>
    </message>
    <message>
        <source>%1 is in a form this version of Quorent does not know.</source>
        <extracomment>%1 is the path of the file.</extracomment>
        <translation>%1 的格式是此版本的 Quorent 无法识别的。</translation>
    </message>
    <message>
        <source>Quorent cannot read your data</source>
        <extracomment>Title of the message shown when a file of the user&apos;s data cannot be read at all.</extracomment>
        <translation>Quorent 无法读取你的数据</translation>
    </message>
    <message>
        <source>Where %1 should be, there is a folder.</source>
        <extracomment>%1 is the path where the file should be.</extracomment>
        <translation>本应是 %1 的位置上是一个文件夹。</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <extracomment>%1 is the path of the file, %2 the system&apos;s reason (e.g. permission denied).</extracomment>
        <translation>无法读取 %1：%2。</translation>
    </message>
    <message>
        <source>It is left as it is: changes you make now are kept until you quit but not saved.</source>
        <extracomment>Follows the sentence that says why a file of the user&apos;s data is left alone.</extracomment>
        <translation>该文件将保持原样：你现在所做的更改会保留到退出为止，但不会被保存。</translation>
    </message>
    <message>
        <source>%1 could not be written: %2.</source>
        <extracomment>%1 is the path of the file, %2 the system&apos;s reason.</extracomment>
        <translation>无法写入 %1：%2。</translation>
    </message>
    <message>
        <source>%1 could not be written: %2 (%3).</source>
        <extracomment>%1 is the path of the file, %2 why in the user&apos;s words (e.g. the disk is full), %3 the system&apos;s reason.</extracomment>
        <translation>无法写入 %1：%2（%3）。</translation>
    </message>
    <message>
        <source>Nothing can be saved in %1: %2.</source>
        <extracomment>%1 is the path of a folder, %2 the system&apos;s reason.</extracomment>
        <translation>无法在 %1 中保存任何内容：%2。</translation>
    </message>
    <message>
        <source>Nothing can be saved in %1: %2 (%3).</source>
        <extracomment>%1 is the path of a folder, %2 why in the user&apos;s words (e.g. the disk is full), %3 the system&apos;s reason.</extracomment>
        <translation>无法在 %1 中保存任何内容：%2（%3）。</translation>
    </message>
    <message>
        <source>Your task list was read from another file</source>
        <extracomment>Title of the message shown at launch when the task list was read from another file than the settings name.</extracomment>
        <translation>你的任务列表是从另一个文件读取的</translation>
    </message>
    <message>
        <source>%1 names %2 as the file holding your task list, but that file is missing. The newest task list beside it, %3 (saved %4), was read instead, and is named from the next save on. No task list file was deleted.</source>
        <extracomment>Shown at launch, e.g. after the settings file was brought back from a backup. %1 is the path of the settings file, %2 of the missing file it names, %3 of the file read instead, %4 when that one was saved.</extracomment>
        <translation>%1 指定 %2 为保存你的任务列表的文件，但该文件不存在。已改为读取其旁边最新的任务列表 %3（保存于 %4），从下次保存起将指定该文件。没有删除任何任务列表文件。</translation>
    </message>
</context>
<context>
    <name>StorageCardView</name>
    <message>
        <source>Approximate storage used:</source>
        <extracomment>Label of the estimated size of the tasks in the sync storage</extracomment>
        <translation>大约已用空间：</translation>
    </message>
    <message>
        <source>Sync</source>
        <extracomment>Title of the storage card in the settings</extracomment>
        <translation>同步</translation>
    </message>
    <message>
        <source>Your tasks live on this computer. With sync on, Quorent mirrors them to your own sync folder or server so your other computers stay in step — Quorent has no server and never sees your data. Turn it off to keep everything on this computer only; nothing is deleted either way.</source>
        <extracomment>Explanation on the storage card</extracomment>
        <translation>你的任务保存在这台计算机上。开启同步后，Quorent 会将它们镜像到你自己的同步文件夹或服务器，让你的其他计算机保持同步 — Quorent 没有服务器，也从不查看你的数据。关闭后所有内容只保存在这台计算机上；两种情况下都不会删除任何内容。</translation>
    </message>
    <message>
        <source>Use Sync</source>
        <extracomment>Switch on the storage card: mirror the tasks to the sync storage</extracomment>
        <translation>使用同步</translation>
    </message>
    <message>
        <source>Your Synced Data</source>
        <extracomment>Heading of the storage card&apos;s figures</extracomment>
        <translation>你的同步数据</translation>
    </message>
    <message>
        <source>Stored in your own sync folder or on your own server, which counts against that disk&apos;s or account&apos;s space — not against any Quorent quota.</source>
        <extracomment>Note under the storage card&apos;s figures</extracomment>
        <translation>存储在你自己的同步文件夹或服务器中，占用该磁盘或账户的空间 — 而不是任何 Quorent 配额。</translation>
    </message>
    <message>
        <source>Synced task records:</source>
        <extracomment>Label of the number of tasks kept in the sync storage</extracomment>
        <translation>已同步的任务记录：</translation>
    </message>
</context>
<context>
    <name>SubDrawerView</name>
    <message>
        <source>No slots left today</source>
        <extracomment>Shown in the task editor when no block of the chosen length fits in the rest of the day</extracomment>
        <translation>今天已没有空闲时段</translation>
    </message>
    <message>
        <source>Schedule for tomorrow →</source>
        <extracomment>Button in the task editor&apos;s empty slot list: switch to tomorrow&apos;s slots</extracomment>
        <translation>安排到明天 →</translation>
    </message>
    <message>
        <source>Today</source>
        <extracomment>Day picker in the task editor: schedule for today</extracomment>
        <translation>今天</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <extracomment>Day picker in the task editor: schedule for tomorrow</extracomment>
        <translation>明天</translation>
    </message>
    <message>
        <source>Last time took %1</source>
        <extracomment>Hint under the task editor&apos;s title: how long a finished timer block with a similar title took; %1 is a duration such as 1h 30m</extracomment>
        <translation>上次用时 %1</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>编辑任务</translation>
    </message>
    <message>
        <source>New Task</source>
        <translation>新建任务</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the task editor&apos;s close button; nothing is saved</extracomment>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Task...</source>
        <extracomment>Placeholder of the task editor&apos;s title field</extracomment>
        <translation>任务...</translation>
    </message>
    <message>
        <source>focus session</source>
        <extracomment>Under the duration on the task editor&apos;s timer card</extracomment>
        <translation>专注时段</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Tooltip of the task editor&apos;s delete button</extracomment>
        <translation>删除</translation>
    </message>
    <message>
        <source>Move to</source>
        <extracomment>Button of the task editor that opens the free-slot picker</extracomment>
        <translation>移到</translation>
    </message>
    <message>
        <source>Schedule</source>
        <extracomment>Mode switch of the task editor: a block in a time slot</extracomment>
        <translation>安排</translation>
    </message>
    <message>
        <source>Timer</source>
        <extracomment>Mode switch of the task editor: a block that starts now and runs a timer</extracomment>
        <translation>计时器</translation>
    </message>
    <message>
        <source>Start Timer</source>
        <extracomment>Main button of the task editor in timer mode</extracomment>
        <translation>开始计时</translation>
    </message>
    <message>
        <source>Update Task</source>
        <extracomment>Main button of the task editor for a stored task</extracomment>
        <translation>更新任务</translation>
    </message>
    <message>
        <source>Add Task</source>
        <translation>添加任务</translation>
    </message>
</context>
<context>
    <name>SyncSettingsDialog</name>
    <message>
        <source>Choose the Sync Folder</source>
        <extracomment>Title of the file dialog that picks the sync folder</extracomment>
        <translation>选择同步文件夹</translation>
    </message>
    <message>
        <source>Sync Settings</source>
        <extracomment>Title of the dialog where the sync folder or server is chosen</extracomment>
        <translation>同步设置</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <extracomment>Choice in the sync settings: sync through a folder the computers share</extracomment>
        <translation>共享文件夹</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <extracomment>Button in the sync settings that opens a file dialog to pick the sync folder</extracomment>
        <translation>选择文件夹…</translation>
    </message>
    <message>
        <source>Server (WebDAV)</source>
        <extracomment>Choice in the sync settings: sync through a WebDAV server</extracomment>
        <translation>服务器（WebDAV）</translation>
    </message>
    <message>
        <source>This folder can&apos;t be the sync folder: Quorent keeps its own data there. Choose another folder.</source>
        <extracomment>Shown in the sync settings when the chosen folder is Quorent&apos;s own data folder (or not a full path)</extracomment>
        <translation>此文件夹不能作为同步文件夹：Quorent 在其中保存自己的数据。请选择其他文件夹。</translation>
    </message>
    <message>
        <source>No folder chosen</source>
        <extracomment>In the sync settings when no sync folder is chosen yet</extracomment>
        <translation>未选择文件夹</translation>
    </message>
    <message>
        <source>This folder can&apos;t be the sync folder: it is inside Quorent&apos;s cache folder, which may be emptied at any time. Choose another folder.</source>
        <extracomment>Shown in the sync settings when the chosen folder is inside Quorent&apos;s cache folder</extracomment>
        <translation>此文件夹不能作为同步文件夹：它位于 Quorent 的缓存文件夹中，该文件夹随时可能被清空。请选择其他文件夹。</translation>
    </message>
</context>
<context>
    <name>SyncStatusCard</name>
    <message>
        <source>Never</source>
        <extracomment>Last sync time when there has been no sync yet</extracomment>
        <translation>从不</translation>
    </message>
    <message>
        <source>Sync Now</source>
        <extracomment>Button that fetches and sends sync changes at once</extracomment>
        <translation>立即同步</translation>
    </message>
    <message>
        <source>This computer has no sync folder or server yet. Choose the folder your computers share, or a server — Quorent will start syncing automatically.</source>
        <extracomment>Hint on the sync card when no sync folder or server is chosen on this computer</extracomment>
        <translation>这台电脑还没有同步文件夹或服务器。请选择你的电脑共享的文件夹或一台服务器，Quorent 将自动开始同步。</translation>
    </message>
    <message>
        <source>Open Sync Settings</source>
        <extracomment>Button on the sync card that opens the sync settings (folder or server)</extracomment>
        <translation>打开同步设置</translation>
    </message>
    <message>
        <source>Choose…</source>
        <extracomment>Button on the sync card that opens the sync settings to choose the sync folder or server</extracomment>
        <translation>选择…</translation>
    </message>
    <message>
        <source>Fast sync on this network</source>
        <extracomment>Switch on the sync card for the fast sync between computers on the same network</extracomment>
        <translation>在此网络上快速同步</translation>
    </message>
    <message>
        <source>Last synced: %1</source>
        <extracomment>Second line of the sync card; %1 is when the last sync was (&quot;2 minutes ago&quot;, &quot;Never&quot;)</extracomment>
        <translation>上次同步：%1</translation>
    </message>
    <message>
        <source>Sync is unavailable right now</source>
        <extracomment>Tooltip of the Sync Now button while sync is off or no sync folder or server is chosen</extracomment>
        <translation>目前无法同步</translation>
    </message>
    <message>
        <source>Fetch and send changes now</source>
        <extracomment>Tooltip of the Sync Now button</extracomment>
        <translation>立即获取并发送更改</translation>
    </message>
    <message>
        <source>No sync folder chosen</source>
        <extracomment>On the sync card when this computer has no sync folder</extracomment>
        <translation>未选择同步文件夹</translation>
    </message>
    <message>
        <source>Sync folder: %1</source>
        <extracomment>On the sync card, the folder this computer syncs through; %1 is its path</extracomment>
        <translation>同步文件夹：%1</translation>
    </message>
    <message>
        <source>When your computers are on the same network, changes land in a second or two instead of waiting for the next sync. They find each other through Avahi, which must be running. Only a “something changed” signal is sent — never your tasks.</source>
        <extracomment>Description of the fast sync switch on the sync card</extracomment>
        <translation>当你的计算机在同一网络中时，更改会在一两秒内到达，而不必等待下一次同步。它们通过 Avahi 互相发现，因此 Avahi 必须在运行。只会发送“有内容更改”的信号，绝不会发送你的任务。</translation>
    </message>
    <message>
        <source>%1 Your data is safe on this computer — Quorent will retry automatically.</source>
        <extracomment>Sentence under a failed sync; %1 is the error message</extracomment>
        <translation>%1 你的数据在这台计算机上是安全的，Quorent 会自动重试。</translation>
    </message>
    <message>
        <source>Enter the Password Again…</source>
        <extracomment>Button on the sync card when the sync server refused the password: opens the sync settings</extracomment>
        <translation>重新输入密码…</translation>
    </message>
    <message>
        <source>No sync server chosen</source>
        <extracomment>On the sync card when the sync goes through a server that is not set yet</extracomment>
        <translation>未选择同步服务器</translation>
    </message>
    <message>
        <source>Sync server: %1</source>
        <extracomment>On the sync card, the WebDAV server this computer syncs through; %1 is its address</extracomment>
        <translation>同步服务器：%1</translation>
    </message>
    <message>
        <source>Sync server (%1): %2</source>
        <extracomment>On the sync card, the WebDAV server this computer syncs through; %1 is the user name, %2 its address</extracomment>
        <translation>同步服务器（%1）：%2</translation>
    </message>
</context>
<context>
    <name>TaskActionsMenu</name>
    <message>
        <source>Edit Task</source>
        <translation>编辑任务</translation>
    </message>
    <message>
        <source>Mark Complete</source>
        <translation>标记为完成</translation>
    </message>
    <message>
        <source>Move to Tomorrow</source>
        <translation>移到明天</translation>
    </message>
    <message>
        <source>Snooze timer</source>
        <translation>延长计时</translation>
    </message>
    <message>
        <source>Move to list</source>
        <translation>移到列表</translation>
    </message>
    <message>
        <source>No lists yet — create one in Lists.</source>
        <extracomment>The dash is an em dash.</extracomment>
        <translation>还没有列表——请在“列表”中创建。</translation>
    </message>
    <message>
        <source>Remove from list</source>
        <translation>从列表中移除</translation>
    </message>
    <message>
        <source>Delete Task</source>
        <translation>删除任务</translation>
    </message>
</context>
<context>
    <name>TaskListPaneState</name>
    <message>
        <source>Delete “%1”?</source>
        <extracomment>Title of the confirmation before a task list is deleted. %1: the list&apos;s name</extracomment>
        <translation>删除“%1”？</translation>
    </message>
    <message>
        <source>Delete list?</source>
        <extracomment>Title of the confirmation before a task list is deleted, when the list is already gone</extracomment>
        <translation>删除列表？</translation>
    </message>
</context>
<context>
    <name>TaskListPaneView</name>
    <message>
        <source>Back to Lists</source>
        <extracomment>Help text of the back button of a task list</extracomment>
        <translation>返回列表</translation>
    </message>
    <message>
        <source>Updates itself</source>
        <extracomment>Caption of a smart list&apos;s header: its content follows the tasks by itself</extracomment>
        <translation>自动更新</translation>
    </message>
    <message>
        <source>Lists</source>
        <extracomment>Header of the overview of the user&apos;s task lists</extracomment>
        <translation>列表</translation>
    </message>
    <message>
        <source>New List</source>
        <extracomment>Button that opens the editor for a new task list</extracomment>
        <translation>新建列表</translation>
    </message>
    <message>
        <source>This list no longer exists</source>
        <extracomment>Header of a task list that was deleted while shown</extracomment>
        <translation>此列表已不存在</translation>
    </message>
    <message>
        <source>List actions</source>
        <extracomment>Accessible name of a task list&apos;s menu button</extracomment>
        <translation>列表操作</translation>
    </message>
    <message>
        <source>Edit list…</source>
        <extracomment>Task list menu: opens the list editor</extracomment>
        <translation>编辑列表…</translation>
    </message>
    <message>
        <source>Move earlier</source>
        <extracomment>Task list menu: moves the list one place up in the user&apos;s order</extracomment>
        <translation>上移</translation>
    </message>
    <message>
        <source>Move later</source>
        <extracomment>Task list menu: moves the list one place down in the user&apos;s order</extracomment>
        <translation>下移</translation>
    </message>
    <message>
        <source>Delete list</source>
        <extracomment>Task list menu: asks before the list is deleted</extracomment>
        <translation>删除列表</translation>
    </message>
    <message>
        <source>Nothing here</source>
        <extracomment>Title of an empty smart list</extracomment>
        <translation>这里什么都没有</translation>
    </message>
    <message>
        <source>List not found</source>
        <extracomment>Title of the empty state shown when a task list no longer exists</extracomment>
        <translation>找不到列表</translation>
    </message>
    <message>
        <source>This list is empty</source>
        <extracomment>Title of the empty state of a task list with no tasks</extracomment>
        <translation>此列表为空</translation>
    </message>
    <message>
        <source>Open the ⋯ menu on any task and choose “Move to list” to add it here.</source>
        <extracomment>Empty state for a task list with no tasks. “Move to list” is the wording of a menu item elsewhere in the app — keep the two translations identical.</extracomment>
        <translation>打开任意任务的 ⋯ 菜单并选择“移到列表”，即可将其添加到这里。</translation>
    </message>
    <message numerus="yes">
        <source>%n tasks</source>
        <extracomment>Number of tasks in a task list, under its name in the overview</extracomment>
        <translation>
            <numerusform>%n 个任务</numerusform>
        </translation>
    </message>
    <message>
        <source>No lists yet</source>
        <extracomment>Title of the overview of task lists when there is none</extracomment>
        <translation>还没有列表</translation>
    </message>
    <message>
        <source>Lists group tasks that belong together — Work, Errands, a side project. Today, Upcoming, Overdue and Completed stay automatic.</source>
        <extracomment>Explanation in the overview of task lists when there is none</extracomment>
        <translation>列表把相关的任务归在一起——工作、杂事、业余项目。今天、即将到来、已逾期和已完成仍会自动整理。</translation>
    </message>
    <message>
        <source>Create your first list</source>
        <extracomment>Button in the overview of task lists when there is none</extracomment>
        <translation>创建你的第一个列表</translation>
    </message>
    <message numerus="yes">
        <source>%n tasks are waiting to be filed.</source>
        <extracomment>Under the empty overview of task lists: tasks that belong to no list</extracomment>
        <translation>
            <numerusform>%n 个任务等待归入列表。</numerusform>
        </translation>
    </message>
    <message>
        <source>The tasks in this list are kept — they just stop belonging to a list.</source>
        <extracomment>Message of the confirmation before a task list is deleted</extracomment>
        <translation>此列表中的任务会保留——只是不再属于任何列表。</translation>
    </message>
    <message>
        <source>Delete List</source>
        <extracomment>Confirmation button that deletes a task list</extracomment>
        <translation>删除列表</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button that keeps the task list</extracomment>
        <translation>取消</translation>
    </message>
    <message>
        <source>It may have been deleted on another computer. Its tasks are still safe.</source>
        <extracomment>Empty state shown when a task list no longer exists</extracomment>
        <translation>它可能已在另一台计算机上被删除。其中的任务仍然安全。</translation>
    </message>
</context>
<context>
    <name>TaskRow</name>
    <message>
        <source>Done</source>
        <extracomment>Badge of a completed block on the timeline.</extracomment>
        <translation>已完成</translation>
    </message>
    <message numerus="yes">
        <source>%n mins</source>
        <extracomment>Length of a block on the timeline, in whole minutes.</extracomment>
        <translation>
            <numerusform>%n 分钟</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TaskRowButtons</name>
    <message>
        <source>Edit notes</source>
        <extracomment>Tooltip of a task row&apos;s notes button</extracomment>
        <translation>编辑备注</translation>
    </message>
    <message>
        <source>Add notes</source>
        <translation>添加备注</translation>
    </message>
    <message>
        <source>Edit Notes</source>
        <extracomment>Hint bubble over a task row&apos;s notes button</extracomment>
        <translation>编辑备注</translation>
    </message>
    <message>
        <source>Add Notes</source>
        <translation>添加备注</translation>
    </message>
    <message>
        <source>Edit transcript</source>
        <extracomment>Tooltip of a task row&apos;s transcript button</extracomment>
        <translation>编辑转录文本</translation>
    </message>
    <message>
        <source>Add transcript</source>
        <translation>添加转录文本</translation>
    </message>
    <message>
        <source>Edit Transcript</source>
        <extracomment>Hint bubble over a task row&apos;s transcript button</extracomment>
        <translation>编辑转录文本</translation>
    </message>
    <message>
        <source>Add Transcript</source>
        <translation>添加转录文本</translation>
    </message>
    <message>
        <source>AI Delegate</source>
        <extracomment>Tooltip and hint of a task row&apos;s button that hands the task to an AI agent</extracomment>
        <translation>交给 AI</translation>
    </message>
    <message>
        <source>More Options</source>
        <extracomment>Tooltip and hint of a task row&apos;s button that opens its actions menu</extracomment>
        <translation>更多选项</translation>
    </message>
    <message>
        <source>Transcript</source>
        <extracomment>Heading of the transcript popover of a task.</extracomment>
        <translation>转录文本</translation>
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
        <translation>任务</translation>
    </message>
    <message>
        <source>Lists</source>
        <translation>列表</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>模板</translation>
    </message>
</context>
<context>
    <name>TemplateBlockCard</name>
    <message>
        <source>Untitled block</source>
        <extracomment>Title of a template block card whose block has no title</extracomment>
        <translation>未命名时间块</translation>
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
        <translation>应用</translation>
    </message>
    <message>
        <source>Apply to Today</source>
        <extracomment>Apply menu entry: puts the template&apos;s blocks on today</extracomment>
        <translation>应用到今天</translation>
    </message>
    <message>
        <source>Apply to Tomorrow</source>
        <extracomment>Apply menu entry: puts the template&apos;s blocks on tomorrow</extracomment>
        <translation>应用到明天</translation>
    </message>
    <message>
        <source>Routine paused</source>
        <extracomment>Tooltip of the pause mark of a paused routine</extracomment>
        <translation>例程已暂停</translation>
    </message>
    <message>
        <source>Add template</source>
        <extracomment>Template menu entry that makes a new empty template</extracomment>
        <translation>添加模板</translation>
    </message>
    <message>
        <source>Save today as template</source>
        <extracomment>Template menu entry that makes a template of today&apos;s blocks</extracomment>
        <translation>将今天存为模板</translation>
    </message>
    <message>
        <source>Rename template</source>
        <extracomment>Template menu entry that opens the rename popover
----------
Title of the rename popover of a template</extracomment>
        <translation>重命名模板</translation>
    </message>
    <message>
        <source>Duplicate template</source>
        <extracomment>Template menu entry that copies the shown template</extracomment>
        <translation>复制模板</translation>
    </message>
    <message>
        <source>Create routine</source>
        <extracomment>Template menu entry that opens the weekday picker making the template a routine</extracomment>
        <translation>创建例程</translation>
    </message>
    <message>
        <source>Pause routine</source>
        <extracomment>Template menu entry that stops a routine from applying itself</extracomment>
        <translation>暂停例程</translation>
    </message>
    <message>
        <source>Resume routine</source>
        <extracomment>Template menu entry that lets a paused routine apply itself again</extracomment>
        <translation>恢复例程</translation>
    </message>
    <message>
        <source>Delete template</source>
        <extracomment>Template menu entry that deletes the shown template at once</extracomment>
        <translation>删除模板</translation>
    </message>
    <message>
        <source>No templates</source>
        <extracomment>Routine picker label when the user has not created any templates yet
----------
Empty template drawer: no template exists</extracomment>
        <translation>没有模板</translation>
    </message>
    <message>
        <source>Create your first template</source>
        <extracomment>Button of the empty template drawer that makes a first template</extracomment>
        <translation>创建第一个模板</translation>
    </message>
    <message>
        <source>No blocks yet</source>
        <extracomment>Empty template: title and hint</extracomment>
        <translation>还没有时间块</translation>
    </message>
    <message>
        <source>Template name</source>
        <extracomment>Placeholder of the template name field</extracomment>
        <translation>模板名称</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of the rename popover that closes it without renaming
----------
Answer of the overlap dialog: apply nothing</extracomment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Rename</source>
        <extracomment>Button of the rename popover that stores the new name</extracomment>
        <translation>重命名</translation>
    </message>
    <message numerus="yes">
        <source>%n blocks overlap existing tasks</source>
        <extracomment>Confirmation dialog title before applying a routine. Placeholder is how many blocks clash with tasks already scheduled.</extracomment>
        <translation>
            <numerusform>%n 个时间块与现有任务重叠</numerusform>
        </translation>
    </message>
    <message>
        <source>Skip conflicting blocks</source>
        <extracomment>Answer of the overlap dialog: apply only the blocks that overlap nothing</extracomment>
        <translation>跳过冲突的时间块</translation>
    </message>
    <message>
        <source>Add anyway</source>
        <extracomment>Answer of the overlap dialog: apply every block</extracomment>
        <translation>仍然添加</translation>
    </message>
    <message>
        <source>Click + to add time blocks to this template.</source>
        <extracomment>Hint of an empty template; the + is the add row at the bottom</extracomment>
        <translation>点击 + 为此模板添加时间块。</translation>
    </message>
</context>
<context>
    <name>TimerStrip</name>
    <message>
        <source>+15m</source>
        <extracomment>Timer button: add 15 minutes to the running block</extracomment>
        <translation>+15分钟</translation>
    </message>
    <message>
        <source>+30m</source>
        <extracomment>Timer button: add 30 minutes to the running block</extracomment>
        <translation>+30分钟</translation>
    </message>
</context>
<context>
    <name>TodoDrawerView</name>
    <message>
        <source>%1 min</source>
        <extracomment>A to-do list&apos;s default task length; %1 is a number of minutes</extracomment>
        <translation>%1 分钟</translation>
    </message>
    <message>
        <source>Default duration when dropped on the timeline</source>
        <extracomment>Tooltip of a to-do list&apos;s default-duration menu</extracomment>
        <translation>拖到时间线上时的默认时长</translation>
    </message>
    <message>
        <source>No todo lists</source>
        <extracomment>Title of the to-do panel while the user has no to-do list</extracomment>
        <translation>没有待办清单</translation>
    </message>
    <message>
        <source>Create a list, add items, then drag
them onto the timeline to schedule.</source>
        <extracomment>Hint of the empty to-do panel; the line break splits it in two centred lines</extracomment>
        <translation>创建清单并添加事项，
然后拖到时间线上安排时间。</translation>
    </message>
    <message>
        <source>Create a list</source>
        <extracomment>Button of the empty to-do panel opening the new list popover</extracomment>
        <translation>创建清单</translation>
    </message>
    <message>
        <source>Add todo…</source>
        <extracomment>Placeholder of the field adding an item to the shown to-do list</extracomment>
        <translation>添加待办…</translation>
    </message>
    <message>
        <source>No lists</source>
        <extracomment>Title of the to-do list menu while there is no list</extracomment>
        <translation>没有清单</translation>
    </message>
    <message>
        <source>No items yet — add one below.</source>
        <extracomment>Shown in a to-do list that has no open items</extracomment>
        <translation>还没有事项，请在下方添加。</translation>
    </message>
    <message>
        <source>Scheduled</source>
        <extracomment>Divider above the to-do items already dropped on the timeline</extracomment>
        <translation>已安排</translation>
    </message>
    <message>
        <source>New list</source>
        <extracomment>Title of the popover creating a to-do list</extracomment>
        <translation>新建清单</translation>
    </message>
    <message>
        <source>List name</source>
        <extracomment>Placeholder of the name field in the new list popover</extracomment>
        <translation>清单名称</translation>
    </message>
    <message>
        <source>New group</source>
        <extracomment>Title of the popover creating a group of to-do lists</extracomment>
        <translation>新建分组</translation>
    </message>
    <message>
        <source>Group name</source>
        <extracomment>Placeholder of the name field in the new group popover</extracomment>
        <translation>分组名称</translation>
    </message>
</context>
<context>
    <name>TodoItemRow</name>
    <message>
        <source>Mark complete</source>
        <extracomment>Tooltip of the round button that ticks a to-do item off</extracomment>
        <translation>标记为完成</translation>
    </message>
</context>
<context>
    <name>TodoListMenu</name>
    <message>
        <source>Lists</source>
        <extracomment>Menu section of the to-do lists while no group exists</extracomment>
        <translation>列表</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <extracomment>Menu section of the to-do lists that are in no group</extracomment>
        <translation>未分组</translation>
    </message>
    <message>
        <source>New list…</source>
        <extracomment>Menu entry that opens the popover creating a to-do list</extracomment>
        <translation>新建列表…</translation>
    </message>
    <message>
        <source>New group…</source>
        <extracomment>Menu entry that opens the popover creating a group of to-do lists</extracomment>
        <translation>新建分组…</translation>
    </message>
    <message>
        <source>Move &quot;%1&quot; to</source>
        <extracomment>Submenu moving the shown to-do list into a group; %1 is the list&apos;s name</extracomment>
        <translation>将“%1”移到</translation>
    </message>
    <message>
        <source>None (ungrouped)</source>
        <extracomment>Entry of the &quot;Move to&quot; submenu that takes the list out of every group</extracomment>
        <translation>无（未分组）</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;</source>
        <extracomment>Menu entry deleting the shown to-do list at once; %1 is the list&apos;s name</extracomment>
        <translation>删除“%1”</translation>
    </message>
    <message>
        <source>Manage groups</source>
        <extracomment>Submenu listing the groups of to-do lists to delete</extracomment>
        <translation>管理分组</translation>
    </message>
    <message>
        <source>Delete group &quot;%1&quot;</source>
        <extracomment>Entry deleting a group of to-do lists (its lists stay); %1 is the group&apos;s name</extracomment>
        <translation>删除分组“%1”</translation>
    </message>
</context>
<context>
    <name>TodoNamePopoverContent</name>
    <message>
        <source>Cancel</source>
        <extracomment>Button closing the new list or new group popover without creating anything</extracomment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Create</source>
        <extracomment>Button creating the list or group named in the popover</extracomment>
        <translation>创建</translation>
    </message>
</context>
<context>
    <name>TodoistCardView</name>
    <message>
        <source>Connect Todoist</source>
        <extracomment>Title of the Todoist card&apos;s connect box; Todoist is a product name</extracomment>
        <translation>连接 Todoist</translation>
    </message>
    <message>
        <source>Find your API token at %1 → Settings → Integrations → Developer.</source>
        <extracomment>Where to find the token. %1 is Todoist&apos;s web address; the arrows lead through Todoist&apos;s own menus.</extracomment>
        <translation>你可以在 %1 → Settings → Integrations → Developer 中找到 API 令牌。</translation>
    </message>
    <message>
        <source>API Token</source>
        <extracomment>Caption of the Todoist token field</extracomment>
        <translation>API 令牌</translation>
    </message>
    <message>
        <source>Paste your Todoist API token</source>
        <extracomment>How-to step of the Todoist card</extracomment>
        <translation>粘贴你的 Todoist API 令牌</translation>
    </message>
    <message>
        <source>Browse all your active tasks from Todoist</source>
        <extracomment>How-to step of the Todoist card</extracomment>
        <translation>浏览 Todoist 中你所有的进行中任务</translation>
    </message>
    <message>
        <source>Click + to time-block any task in Quorent</source>
        <extracomment>How-to step of the Todoist card; + is the add button of a task row</extracomment>
        <translation>点击 + 在 Quorent 中为任意任务安排时间块</translation>
    </message>
    <message>
        <source>Filter by project to stay focused</source>
        <extracomment>How-to step of the Todoist card</extracomment>
        <translation>按项目筛选，保持专注</translation>
    </message>
    <message>
        <source>My Active Tasks</source>
        <extracomment>Heading of the Todoist card&apos;s task list</extracomment>
        <translation>我的进行中任务</translation>
    </message>
    <message>
        <source>Refresh tasks</source>
        <extracomment>Tooltip of the Todoist card&apos;s refresh button</extracomment>
        <translation>刷新任务</translation>
    </message>
    <message>
        <source>No active tasks found.</source>
        <extracomment>The Todoist card&apos;s task list when there is nothing open</extracomment>
        <translation>未找到进行中的任务。</translation>
    </message>
    <message>
        <source>Filter by Project</source>
        <extracomment>The Todoist card&apos;s project filter button</extracomment>
        <translation>按项目筛选</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <extracomment>Count badge of the Todoist project filter</extracomment>
        <translation>
            <numerusform>已选择 %n 项</numerusform>
        </translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Due date of a Todoist task. %1 is the date as the app writes dates, such as &quot;Fri, Dec 18&quot;.</extracomment>
        <translation>截止日期 %1</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of a Todoist task row</extracomment>
        <translation>添加到任务看板</translation>
    </message>
    <message>
        <source>Due %1, %2</source>
        <extracomment>Due date and time of a Todoist task. %1 is the date, such as &quot;Fri, Dec 18&quot;; %2 the time on the user&apos;s clock, such as &quot;9:00 AM&quot; or &quot;09:00&quot;.</extracomment>
        <translation>截止日期 %1 %2</translation>
    </message>
    <message>
        <source>Only the first %1 open tasks are listed: Todoist has more.</source>
        <extracomment>Under the Todoist card&apos;s task list head: Todoist has more open tasks than the card reads. %1 is the number read, such as 1,000.</extracomment>
        <translation>仅列出前 %1 个未完成任务：Todoist 中还有更多。</translation>
    </message>
    <message>
        <source>Only the first %1 open tasks of each chosen project are listed: a project has more.</source>
        <extracomment>Under the Todoist card&apos;s task list head: a project chosen in the filter has more open tasks than the card reads of each project. %1 is the number read, such as 1,000.</extracomment>
        <translation>每个所选项目仅列出前 %1 个未完成任务：有项目还有更多。</translation>
    </message>
    <message>
        <source>Only the first %1 projects are listed in the filter.</source>
        <extracomment>Under the Todoist card&apos;s task list head: Todoist has more projects than the filter lists. %1 is the number listed, such as 1,000.</extracomment>
        <translation>筛选中仅列出前 %1 个项目。</translation>
    </message>
</context>
<context>
    <name>TodoistManager</name>
    <message>
        <source>Invalid API token</source>
        <extracomment>A Todoist connection error: the token was rejected</extracomment>
        <translation>API 令牌无效</translation>
    </message>
    <message>
        <source>Todoist User</source>
        <extracomment>The name shown for a Todoist account that sent neither a name nor an address</extracomment>
        <translation>Todoist 用户</translation>
    </message>
    <message>
        <source>Could not connect to Todoist (status %1)</source>
        <extracomment>A Todoist connection error. %1 is the HTTP status code (0 when the server was not reached). &quot;Todoist&quot; is a product name and stays untranslated.</extracomment>
        <translation>无法连接到 Todoist（状态 %1）</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>Todoist connection error: the desktop keyring did not take the token</extracomment>
        <translation>无法将令牌保存到密钥环中：%1</translation>
    </message>
</context>
<context>
    <name>TranscriptFileChooser</name>
    <message>
        <source>Text Files</source>
        <extracomment>Name of the file type filter in the file picker for importing a transcript</extracomment>
        <translation>文本文件</translation>
    </message>
    <message>
        <source>Audio and Video Files</source>
        <extracomment>Name of the file type filter in the file picker for choosing media to transcribe</extracomment>
        <translation>音频和视频文件</translation>
    </message>
</context>
<context>
    <name>TranscriptView</name>
    <message>
        <source>Transcript</source>
        <extracomment>Title of the panel that shows and edits a task&apos;s transcript</extracomment>
        <translation>转录文本</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Button that stores the edited transcript with the task and closes the panel</extracomment>
        <translation>保存</translation>
    </message>
    <message>
        <source>Done</source>
        <extracomment>Button that closes the transcript panel without saving</extracomment>
        <translation>完成</translation>
    </message>
    <message>
        <source>Transcribing audio…</source>
        <extracomment>Shown while the speech in a chosen audio or video file is being turned into text</extracomment>
        <translation>正在转录音频…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Stops the running transcription</extracomment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>Replaces the transcript being edited with the text on the clipboard</extracomment>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Import File</source>
        <extracomment>Replaces the transcript being edited with the content of a text file</extracomment>
        <translation>导入文件</translation>
    </message>
    <message>
        <source>Transcribe Audio</source>
        <extracomment>Turns the speech in an audio or video file into the transcript</extracomment>
        <translation>转录音频</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>Removes the transcript from the task</extracomment>
        <translation>清除</translation>
    </message>
    <message>
        <source>Select a text file to import as transcript</source>
        <extracomment>Message above the file picker for importing a transcript</extracomment>
        <translation>选择要作为转录文本导入的文本文件</translation>
    </message>
    <message>
        <source>Select an audio or video file to transcribe</source>
        <extracomment>Message above the file picker for choosing media to transcribe</extracomment>
        <translation>选择要转录的音频或视频文件</translation>
    </message>
</context>
<context>
    <name>TranscriptionManager</name>
    <message>
        <source>The audio in this file could not be decoded.</source>
        <extracomment>Transcription error: the chosen file has no audio that could be read</extracomment>
        <translation>无法解码此文件中的音频。</translation>
    </message>
    <message>
        <source>Speech recognition permission not determined.</source>
        <extracomment>Transcription error: the speech engine has not been asked for permission yet</extracomment>
        <translation>尚未确定语音识别权限。</translation>
    </message>
    <message>
        <source>Unknown speech recognition authorization status.</source>
        <extracomment>Transcription error: the speech engine answered with an authorization status we do not recognise</extracomment>
        <translation>未知的语音识别授权状态。</translation>
    </message>
    <message>
        <source>Speech recognition is not available on this device.</source>
        <extracomment>Transcription error: this computer has no usable speech recognition</extracomment>
        <translation>此设备不支持语音识别。</translation>
    </message>
    <message>
        <source>No speech detected in the audio file.</source>
        <extracomment>Transcription error: the recording contained no recognisable speech</extracomment>
        <translation>音频文件中未检测到语音。</translation>
    </message>
    <message>
        <source>Speech recognition is not allowed for Quorent on this computer.</source>
        <extracomment>Transcription error: the speech engine refused to transcribe for this app.</extracomment>
        <translation>此电脑上不允许 Quorent 使用语音识别。</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Quit Quorent</source>
        <extracomment>Tray icon menu item that quits the app.</extracomment>
        <translation>退出 Quorent</translation>
    </message>
</context>
<context>
    <name>TrelloCardView</name>
    <message>
        <source>Connect Trello</source>
        <extracomment>Title of the Trello card&apos;s connect box; Trello is a product name</extracomment>
        <translation>连接 Trello</translation>
    </message>
    <message>
        <source>Get your API key at %1, then generate a token with the link given there.</source>
        <extracomment>Where to get the key and token. %1 is the web address of Trello&apos;s Power-Ups admin page.</extracomment>
        <translation>在 %1 获取 API 密钥，然后通过那里提供的链接生成令牌。</translation>
    </message>
    <message>
        <source>API Key</source>
        <extracomment>Caption of the Trello API key field</extracomment>
        <translation>API 密钥</translation>
    </message>
    <message>
        <source>Token</source>
        <extracomment>Caption of the Trello token field</extracomment>
        <translation>令牌</translation>
    </message>
    <message>
        <source>Get a free API Key from the Trello Power-Ups admin</source>
        <extracomment>How-to step of the Trello card</extracomment>
        <translation>从 Trello Power-Up 管理页面获取免费的 API 密钥</translation>
    </message>
    <message>
        <source>Generate a permanent Token for Quorent</source>
        <extracomment>How-to step of the Trello card</extracomment>
        <translation>为 Quorent 生成永久令牌</translation>
    </message>
    <message>
        <source>Browse cards assigned to you across all boards</source>
        <extracomment>How-to step of the Trello card</extracomment>
        <translation>浏览所有看板中分配给你的卡片</translation>
    </message>
    <message>
        <source>Click + to add any card to your Quorent board</source>
        <extracomment>How-to step of the Trello card; + is the add button of a card row</extracomment>
        <translation>点击 + 将任意卡片添加到你的 Quorent 看板</translation>
    </message>
    <message>
        <source>My Open Cards</source>
        <extracomment>Heading of the Trello card&apos;s list of cards</extracomment>
        <translation>我的未完成卡片</translation>
    </message>
    <message>
        <source>Refresh cards</source>
        <extracomment>Tooltip of the Trello card&apos;s refresh button</extracomment>
        <translation>刷新卡片</translation>
    </message>
    <message>
        <source>No open cards assigned to you.</source>
        <extracomment>The Trello card&apos;s list when no open card is assigned</extracomment>
        <translation>没有分配给你的未完成卡片。</translation>
    </message>
    <message>
        <source>Filter by Board</source>
        <extracomment>The Trello card&apos;s board filter button</extracomment>
        <translation>按看板筛选</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <extracomment>Count badge of the Trello board filter</extracomment>
        <translation>
            <numerusform>已选择 %n 项</numerusform>
        </translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Due date of a Trello card: the date part of Trello&apos;s date and time (e.g. 2026-12-16)</extracomment>
        <translation>截止日期 %1</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of a Trello card row</extracomment>
        <translation>添加到任务看板</translation>
    </message>
</context>
<context>
    <name>TrelloManager</name>
    <message>
        <source>Access denied — check token permissions</source>
        <extracomment>A Trello connection error: the token lacks the required scopes</extracomment>
        <translation>访问被拒绝——请检查令牌权限</translation>
    </message>
    <message>
        <source>Invalid API key or token</source>
        <extracomment>A Trello connection error: the credentials were rejected</extracomment>
        <translation>API 密钥或令牌无效</translation>
    </message>
    <message>
        <source>Could not connect to Trello (status %1)</source>
        <extracomment>A Trello connection error. %1 is the HTTP status code (0 when the server was not reached). &quot;Trello&quot; is a product name and stays untranslated.</extracomment>
        <translation>无法连接到 Trello（状态 %1）</translation>
    </message>
    <message>
        <source>The key and token could not be saved in the keyring: %1</source>
        <extracomment>Trello connection error: the desktop keyring did not take the key and token</extracomment>
        <translation>无法将密钥和令牌保存到密钥环中：%1</translation>
    </message>
    <message>
        <source>Trello no longer accepts the key and token. Sign out and connect again.</source>
        <extracomment>Trello card: the stored key and token no longer work</extracomment>
        <translation>Trello 不再接受该密钥和令牌。请退出登录后重新连接。</translation>
    </message>
</context>
<context>
    <name>UpdateChecker</name>
    <message>
        <source>Download failed: %1</source>
        <extracomment>Update download error. Placeholder is the reason, already translated (a network or file error).
----------
Update download error. Placeholder is the reason, already translated.</extracomment>
        <translation>下载失败：%1</translation>
    </message>
    <message>
        <source>Checksum mismatch — the download may be corrupt. Please try again.</source>
        <extracomment>Shown in Settings when the downloaded update fails SHA-256 verification.</extracomment>
        <translation>校验和不匹配——下载的文件可能已损坏。请重试。</translation>
    </message>
    <message>
        <source>The update server&apos;s reply is missing &quot;%1&quot;.</source>
        <extracomment>Update check error. Placeholder is the name of a field of the server&apos;s answer.</extracomment>
        <translation>更新服务器的响应缺少“%1”。</translation>
    </message>
    <message>
        <source>The update server&apos;s reply has an invalid &quot;%1&quot;.</source>
        <extracomment>Update check error. Placeholder is the name of a field of the server&apos;s answer.</extracomment>
        <translation>更新服务器的响应中“%1”无效。</translation>
    </message>
    <message>
        <source>The update server&apos;s reply could not be read.</source>
        <extracomment>Update check error when the server&apos;s answer is not the expected JSON</extracomment>
        <translation>无法读取更新服务器的响应。</translation>
    </message>
    <message>
        <source>The update service address is not a valid HTTPS address.</source>
        <extracomment>Update check error when the configured update service address is unusable</extracomment>
        <translation>更新服务地址不是有效的 HTTPS 地址。</translation>
    </message>
    <message>
        <source>Server returned %1</source>
        <extracomment>Update check error. Placeholder is the HTTP status code.</extracomment>
        <translation>服务器返回 %1</translation>
    </message>
    <message>
        <source>The update information could not be verified.</source>
        <extracomment>Update check error when a release record&apos;s signature does not verify</extracomment>
        <translation>无法验证更新信息。</translation>
    </message>
    <message>
        <source>Quorent %1 is available</source>
        <extracomment>Update alert title. Placeholder is the new version number, e.g. 1.4.2.</extracomment>
        <translation>Quorent %1 现已推出</translation>
    </message>
    <message>
        <source>A new version of Quorent is ready to install.</source>
        <extracomment>Update alert body shown when the release has no notes.</extracomment>
        <translation>新版 Quorent 已可安装。</translation>
    </message>
    <message>
        <source>Install Now</source>
        <extracomment>Update alert confirm button</extracomment>
        <translation>立即安装</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>Update alert dismiss button</extracomment>
        <translation>稍后</translation>
    </message>
    <message>
        <source>The download address is not secure.</source>
        <extracomment>Update download error when the release&apos;s download address is neither https nor on this machine</extracomment>
        <translation>下载地址不安全。</translation>
    </message>
    <message>
        <source>Quorent %1 is ready to install</source>
        <extracomment>Post-download alert title. Placeholder is the new version number.</extracomment>
        <translation>Quorent %1 已可安装</translation>
    </message>
    <message>
        <source>Quit Quorent</source>
        <extracomment>Post-download alert confirm button</extracomment>
        <translation>退出 Quorent</translation>
    </message>
    <message>
        <source>Install Later</source>
        <extracomment>Post-download alert dismiss button</extracomment>
        <translation>稍后安装</translation>
    </message>
    <message>
        <source>The new version was saved to %1. Install or run it from there to complete the update, then relaunch.</source>
        <extracomment>Post-download alert body explaining the manual install step. Placeholder is the full path of the saved installer.</extracomment>
        <translation>新版本已保存到 %1。请从该位置安装或运行它以完成更新，然后重新打开应用。</translation>
    </message>
    <message>
        <source>The update server offered version %1, which is not newer than this one.</source>
        <extracomment>Update check error. Placeholder is the version the update server offered.</extracomment>
        <translation>更新服务器提供的版本 %1 并不比当前版本新。</translation>
    </message>
</context>
<context>
    <name>UpdatesSection</name>
    <message>
        <source>Checking…</source>
        <extracomment>Update row status while contacting the update server</extracomment>
        <translation>正在检查…</translation>
    </message>
    <message>
        <source>Downloading…</source>
        <extracomment>Update row status while the new build is downloading</extracomment>
        <translation>正在下载…</translation>
    </message>
    <message>
        <source>Ready to install</source>
        <extracomment>Update row status once the new build has finished downloading</extracomment>
        <translation>可以安装</translation>
    </message>
    <message>
        <source>Version %1 available</source>
        <extracomment>Update row status when a newer build exists. Placeholder is the version number, e.g. 1.4.2.</extracomment>
        <translation>版本 %1 可用</translation>
    </message>
    <message>
        <source>Up to date</source>
        <extracomment>Update row status when this is the newest build</extracomment>
        <translation>已是最新版本</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>Update button: reveal the downloaded installer</extracomment>
        <translation>打开</translation>
    </message>
    <message>
        <source>Install Now</source>
        <extracomment>Update button: download and install the newer build</extracomment>
        <translation>立即安装</translation>
    </message>
    <message>
        <source>Check</source>
        <extracomment>Update button: look for a newer build</extracomment>
        <translation>检查</translation>
    </message>
    <message>
        <source>Updates</source>
        <extracomment>Title of the updates section in the settings</extracomment>
        <translation>更新</translation>
    </message>
    <message>
        <source>Installer saved to Downloads</source>
        <extracomment>Settings row shown once the new build has been downloaded</extracomment>
        <translation>安装程序已保存到“下载”</translation>
    </message>
    <message>
        <source>Open Installer</source>
        <extracomment>Button that opens the downloaded installer</extracomment>
        <translation>打开安装程序</translation>
    </message>
    <message>
        <source>Downloading… %1%</source>
        <extracomment>Download progress in the settings. Placeholder is the whole percent, e.g. 42.</extracomment>
        <translation>正在下载… %1%</translation>
    </message>
    <message>
        <source>What&apos;s new in %1</source>
        <extracomment>Heading above the release notes. Placeholder is the version number, e.g. 1.4.2.</extracomment>
        <translation>%1 新功能</translation>
    </message>
    <message>
        <source>Check failed</source>
        <extracomment>Update row status when the last check for a newer build failed; the reason is shown below it</extracomment>
        <translation>检查失败</translation>
    </message>
    <message>
        <source>Not set up</source>
        <extracomment>Update row status when no update service is configured, so nothing is ever checked</extracomment>
        <translation>未设置</translation>
    </message>
    <message>
        <source>Updates are not set up: no update service is configured.</source>
        <extracomment>Below the updates row when no update service is configured</extracomment>
        <translation>更新未设置：没有配置更新服务。</translation>
    </message>
</context>
<context>
    <name>UpdatesSettingsPanel</name>
    <message>
        <source>Settings</source>
        <extracomment>Title of the settings panel</extracomment>
        <translation>设置</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button that closes the settings panel</extracomment>
        <translation>关闭</translation>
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
        <translation>应用专用密码</translation>
    </message>
    <message>
        <source>Test connection</source>
        <extracomment>Button that signs in to the WebDAV server once to check the address, name and password.</extracomment>
        <translation>测试连接</translation>
    </message>
    <message>
        <source>Server address</source>
        <extracomment>Label of the WebDAV server address field.</extracomment>
        <translation>服务器地址</translation>
    </message>
    <message>
        <source>User name</source>
        <extracomment>Label of the WebDAV user name field.</extracomment>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Password</source>
        <extracomment>Label of the WebDAV password field.</extracomment>
        <translation>密码</translation>
    </message>
    <message>
        <source>The password cannot be kept in the keyring: %1</source>
        <extracomment>Shown under the WebDAV form when the desktop keyring refused to keep the password.</extracomment>
        <translation>无法将密码保存在密钥环中：%1</translation>
    </message>
    <message>
        <source>The server address must start with https:// (http:// only for this computer).</source>
        <extracomment>Shown under the WebDAV form when the server address is not an https address.</extracomment>
        <translation>服务器地址必须以 https:// 开头（http:// 仅限本机）。</translation>
    </message>
    <message>
        <source>Testing…</source>
        <extracomment>Shown under the WebDAV form while the connection test runs.</extracomment>
        <translation>正在测试…</translation>
    </message>
    <message>
        <source>The server offers no place for the app&apos;s data.</source>
        <translation>服务器没有存放应用数据的位置。</translation>
    </message>
    <message>
        <source>Connected. Sync can use this server.</source>
        <extracomment>Shown under the WebDAV form when the connection test succeeded.</extracomment>
        <translation>已连接。同步可以使用此服务器。</translation>
    </message>
</context>
<context>
    <name>WeekCalendarGridView</name>
    <message>
        <source>Previous week</source>
        <extracomment>Button of the week grid that shows the week before.</extracomment>
        <translation>上一周</translation>
    </message>
    <message>
        <source>Next week</source>
        <extracomment>Button of the week grid that shows the week after.</extracomment>
        <translation>下一周</translation>
    </message>
</context>
<context>
    <name>WeekDraftEditor</name>
    <message>
        <source>Add</source>
        <extracomment>Button of the editor of a block drawn on the week grid that adds the block.</extracomment>
        <translation>添加</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of the editor of a block drawn on the week grid that drops the block.</extracomment>
        <translation>取消</translation>
    </message>
    <message>
        <source>Block title</source>
        <extracomment>Placeholder of the title field of a block just drawn on the week grid.</extracomment>
        <translation>时间块标题</translation>
    </message>
</context>
<context>
    <name>WeekGrid</name>
    <message>
        <source>(%1m)</source>
        <extracomment>Parenthesised block length on the week grid, minutes only.</extracomment>
        <translation>(%1分钟)</translation>
    </message>
    <message>
        <source>(%1h)</source>
        <extracomment>Parenthesised block length on the week grid, whole hours only.</extracomment>
        <translation>(%1小时)</translation>
    </message>
    <message>
        <source>(%1h %2m)</source>
        <extracomment>Parenthesised block length on the week grid. 1: hours, 2: minutes.</extracomment>
        <translation>(%1小时%2分钟)</translation>
    </message>
</context>
<context>
    <name>linkchain</name>
    <message>
        <source>%1 is a link that leads round in a loop</source>
        <extracomment>Why a file cannot be written or read: following the links on its way comes back round; %1 is a link&apos;s path.</extracomment>
        <translation>%1 是一个循环指向的符号链接</translation>
    </message>
    <message>
        <source>%1 is a link to %2, which does not exist</source>
        <extracomment>Why a file cannot be written or read: %1 is a link&apos;s path, %2 what the link names (a folder that is gone).</extracomment>
        <translation>%1 是指向 %2 的符号链接，但 %2 不存在</translation>
    </message>
</context>
<context>
    <name>serviceurl</name>
    <message>
        <source>No address given.</source>
        <translation>未提供地址。</translation>
    </message>
    <message>
        <source>Not a web address.</source>
        <translation>不是网址。</translation>
    </message>
    <message>
        <source>The address must not carry a user name or password.</source>
        <translation>地址中不能包含用户名或密码。</translation>
    </message>
    <message>
        <source>The address must not carry a query or fragment.</source>
        <translation>地址中不能包含查询或片段。</translation>
    </message>
    <message>
        <source>Plain http is allowed only to this computer; use https.</source>
        <translation>仅允许对本机使用明文 http；请使用 https。</translation>
    </message>
    <message>
        <source>The address must start with https://.</source>
        <translation>地址必须以 https:// 开头。</translation>
    </message>
</context>
</TS>
