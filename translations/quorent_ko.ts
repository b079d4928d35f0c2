<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>AIDelegationCardView</name>
    <message>
        <source>AI Delegation</source>
        <extracomment>Title of the settings card that switches AI delegation on</extracomment>
        <translation>AI 위임</translation>
    </message>
    <message>
        <source>Enable Task Delegation</source>
        <extracomment>Switch on the AI Delegation card</extracomment>
        <translation>작업 위임 사용</translation>
    </message>
    <message>
        <source>Shows a ✦ button on tasks to hand them off to an AI assistant.</source>
        <translation>작업에 ✦ 버튼을 표시해 AI 어시스턴트에게 맡길 수 있게 합니다.</translation>
    </message>
    <message>
        <source>Configure Claude Code or ChatGPT in Settings first.</source>
        <translation>먼저 설정에서 Claude Code 또는 ChatGPT를 구성하세요.</translation>
    </message>
    <message>
        <source>Default Provider</source>
        <extracomment>Caption over the choice of AI assistant</extracomment>
        <translation>기본 제공자</translation>
    </message>
    <message>
        <source>Anthropic&apos;s Claude — uses Claude Code CLI or Anthropic API</source>
        <extracomment>Leave Anthropic, Claude and Claude Code CLI untranslated</extracomment>
        <translation>Anthropic의 Claude — Claude Code CLI 또는 Anthropic API 사용</translation>
    </message>
    <message>
        <source>Using Claude</source>
        <translation>Claude 사용 중</translation>
    </message>
    <message>
        <source>Using ChatGPT</source>
        <translation>ChatGPT 사용 중</translation>
    </message>
    <message>
        <source>Add ChatGPT to enable switching</source>
        <translation>전환하려면 ChatGPT를 추가하세요</translation>
    </message>
    <message>
        <source>Add Claude to enable switching</source>
        <translation>전환하려면 Claude를 추가하세요</translation>
    </message>
    <message>
        <source>You can also switch providers on the fly from the ✦ button on any task, without changing this default.</source>
        <translation>이 기본값을 바꾸지 않고도 작업의 ✦ 버튼에서 바로 제공자를 전환할 수 있습니다.</translation>
    </message>
    <message>
        <source>OpenAI — uses Codex CLI, with the model set for Codex</source>
        <extracomment>Leave OpenAI and Codex CLI untranslated</extracomment>
        <translation>OpenAI — Codex CLI 사용, 모델은 Codex 설정을 따름</translation>
    </message>
    <message>
        <source>OpenAI&apos;s %1 — uses the OpenAI API</source>
        <extracomment>Leave OpenAI untranslated. Placeholder is the model&apos;s name, e.g. gpt-6-luna</extracomment>
        <translation>OpenAI의 %1 — OpenAI API 사용</translation>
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
        <translation>%1 API 키 설정됨</translation>
    </message>
    <message>
        <source>%1 API key required</source>
        <extracomment>API key status. Placeholder is the vendor name, e.g. &quot;Anthropic&quot;.</extracomment>
        <translation>%1 API 키 필요</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>Button: delete the stored API key</extracomment>
        <translation>지우기</translation>
    </message>
    <message>
        <source>Replace</source>
        <extracomment>Button: remove the stored API key so a new one can be pasted</extracomment>
        <translation>교체</translation>
    </message>
    <message>
        <source>Get an API key from %1</source>
        <extracomment>First step of getting an API key. Placeholder is the vendor name, e.g. &quot;OpenAI&quot;.</extracomment>
        <translation>%1에서 API 키 받기</translation>
    </message>
    <message>
        <source>Create a new key and copy it to your clipboard:</source>
        <extracomment>Second step of getting an API key</extracomment>
        <translation>새 키를 만들어 클립보드에 복사하세요:</translation>
    </message>
    <message>
        <source>Paste API Key</source>
        <extracomment>Button: take the API key from the clipboard</extracomment>
        <translation>API 키 붙여넣기</translation>
    </message>
    <message>
        <source>Your key is stored securely in the keyring and never leaves your device.</source>
        <extracomment>Under the API key guide</extracomment>
        <translation>키는 키링에 안전하게 보관되며 기기 밖으로 나가지 않습니다.</translation>
    </message>
    <message>
        <source>No %1 API key — not needed while the command-line tool is found</source>
        <extracomment>API key status while the provider&apos;s command-line tool is found and used. Placeholder is the vendor name.</extracomment>
        <translation>%1 API 키 없음 — 명령줄 도구를 찾은 동안에는 필요하지 않음</translation>
    </message>
</context>
<context>
    <name>Analytics</name>
    <message>
        <source>Morning</source>
        <extracomment>Time-of-day analytics bucket: 5am–12pm</extracomment>
        <translation>오전</translation>
    </message>
    <message>
        <source>Afternoon</source>
        <extracomment>Time-of-day analytics bucket: 12pm–5pm</extracomment>
        <translation>오후</translation>
    </message>
    <message>
        <source>Evening</source>
        <extracomment>Time-of-day analytics bucket: 5pm–9pm</extracomment>
        <translation>저녁</translation>
    </message>
    <message>
        <source>Night</source>
        <extracomment>Time-of-day analytics bucket: 9pm–5am</extracomment>
        <translation>밤</translation>
    </message>
    <message>
        <source>No template</source>
        <extracomment>Analytics bucket for blocks that did not come from a routine template</extracomment>
        <translation>템플릿 없음</translation>
    </message>
    <message>
        <source>Deleted template</source>
        <extracomment>Analytics bucket for blocks whose routine template has since been deleted</extracomment>
        <translation>삭제된 템플릿</translation>
    </message>
    <message>
        <source>Untitled template</source>
        <extracomment>Analytics bucket name for a routine template the user left unnamed</extracomment>
        <translation>제목 없는 템플릿</translation>
    </message>
    <message>
        <source>Block Lengths</source>
        <extracomment>Analytics breakdown card title: how long the user&apos;s blocks are</extracomment>
        <translation>블록 길이</translation>
    </message>
    <message>
        <source>Time of Day</source>
        <extracomment>Analytics breakdown card title: when in the day the user blocks time</extracomment>
        <translation>시간대</translation>
    </message>
    <message>
        <source>By Template</source>
        <extracomment>Analytics breakdown card title: which routine template the blocks came from</extracomment>
        <translation>템플릿별</translation>
    </message>
    <message>
        <source>%1 Days</source>
        <extracomment>Analytics range picker option. Placeholder is the length of the window in days.</extracomment>
        <translation>%1일</translation>
    </message>
    <message>
        <source>vs prev %1d</source>
        <extracomment>Stat card comparison suffix. The placeholder is the window length in days; d abbreviates days (vs prev 30d).</extracomment>
        <translation>이전 %1일 대비</translation>
    </message>
    <message>
        <source>%1h</source>
        <extracomment>Analytics hours figure, whole hours (e.g. 4h)
----------
Unit under the best month: its hours, whole (42h)
----------
Analytics row: hours with one decimal (2.0h)</extracomment>
        <translation>%1시간</translation>
    </message>
    <message>
        <source>%1h</source>
        <comment>decimal</comment>
        <extracomment>Analytics hours figure with one decimal (e.g. 4.5h); the number is already formatted</extracomment>
        <translation>%1시간</translation>
    </message>
    <message>
        <source>+%1h</source>
        <extracomment>Stat card delta: hours more than the previous period</extracomment>
        <translation>+%1시간</translation>
    </message>
    <message>
        <source>-%1h</source>
        <extracomment>Stat card delta: hours fewer than the previous period</extracomment>
        <translation>-%1시간</translation>
    </message>
    <message>
        <source>+%1 pp</source>
        <extracomment>Stat card delta: percentage points up on the previous period</extracomment>
        <translation>+%1%p</translation>
    </message>
    <message>
        <source>-%1 pp</source>
        <extracomment>Stat card delta: percentage points down on the previous period</extracomment>
        <translation>-%1%p</translation>
    </message>
    <message>
        <source>vs %1</source>
        <extracomment>Comparison suffix of the Month tab&apos;s stat cards; the placeholder is the previous month&apos;s short name</extracomment>
        <translation>%1 대비</translation>
    </message>
    <message>
        <source>vs %1</source>
        <comment>year</comment>
        <extracomment>Comparison suffix of the Year tab&apos;s stat cards; the placeholder is the previous year</extracomment>
        <translation>%1년 대비</translation>
    </message>
    <message>
        <source>day</source>
        <extracomment>Unit under the streak number, for exactly one day</extracomment>
        <translation>일</translation>
    </message>
    <message>
        <source>days</source>
        <extracomment>Unit under the streak number, for any other count
----------
Unit under the goal days</extracomment>
        <translation>일</translation>
    </message>
    <message>
        <source>Month</source>
        <extracomment>Analytics tab: this calendar month</extracomment>
        <translation>월</translation>
    </message>
    <message>
        <source>Year</source>
        <extracomment>Analytics tab: this calendar year</extracomment>
        <translation>연도</translation>
    </message>
    <message>
        <source>Trends</source>
        <extracomment>Analytics tab: the rolling 7/30/90-day dashboard</extracomment>
        <translation>추세</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>Stat card comparison line: %1 is the change (+1.5h), %2 what it is compared with (vs prev 7d)</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Planned Hours</source>
        <extracomment>Stat card title: hours time-blocked in the range</extracomment>
        <translation>계획 시간</translation>
    </message>
    <message>
        <source>hrs</source>
        <extracomment>Unit under the planned hours (hours)</extracomment>
        <translation>시간</translation>
    </message>
    <message>
        <source>Completions</source>
        <extracomment>Stat card title: completed blocks in the range</extracomment>
        <translation>완료</translation>
    </message>
    <message>
        <source>done</source>
        <extracomment>Unit under the number of completed blocks</extracomment>
        <translation>완료</translation>
    </message>
    <message>
        <source>Follow-Through</source>
        <extracomment>Stat card title: share of planned blocks that were completed</extracomment>
        <translation>완수율</translation>
    </message>
    <message>
        <source>Active Days</source>
        <extracomment>Stat card title: days with at least one block</extracomment>
        <translation>활동일</translation>
    </message>
    <message>
        <source>of %1</source>
        <extracomment>Unit under the active days, as in 5 over &quot;of 30&quot;</extracomment>
        <translation>/ %1</translation>
    </message>
    <message>
        <source>Goal Days Met</source>
        <extracomment>Stat card title: days whose planned hours reached the daily goal</extracomment>
        <translation>목표 달성일</translation>
    </message>
    <message>
        <source>Current Streak</source>
        <extracomment>Stat card title: days in a row that reached the goal</extracomment>
        <translation>현재 연속</translation>
    </message>
    <message>
        <source>Time Blocked — Last %1 Days</source>
        <extracomment>Trends chart title; %1 is 7, 30 or 90</extracomment>
        <translation>블록 시간 — 최근 %1일</translation>
    </message>
    <message>
        <source>Goal %1%2</source>
        <extracomment>Trends chart legend: the goal line; %1 is hours (4h), %2 is &quot;/wk&quot; for weekly bars or empty</extracomment>
        <translation>목표 %1%2</translation>
    </message>
    <message>
        <source>/wk</source>
        <translation>/주</translation>
    </message>
    <message>
        <source>Weekly Breakdown</source>
        <extracomment>Trends card of one row per week
----------
Month tab chart title: hours per seven-day slice of the month</extracomment>
        <translation>주별 내역</translation>
    </message>
    <message>
        <source>Daily Breakdown</source>
        <translation>일별 내역</translation>
    </message>
    <message>
        <source>%1% avg</source>
        <extracomment>Timer accuracy badge: the average share of planned time the timer blocks kept</extracomment>
        <translation>평균 %1%</translation>
    </message>
    <message>
        <source>On time</source>
        <extracomment>Timer row badge: the block took exactly the planned time</extracomment>
        <translation>정시</translation>
    </message>
    <message>
        <source>Day %1 of %2 · compared with %3</source>
        <extracomment>Month tab subtitle: %1 is today&apos;s day of the month, %2 the days of the month, %3 the previous month (March 2026)</extracomment>
        <translation>%2일 중 %1일째 · %3 대비</translation>
    </message>
    <message>
        <source>Hours This Month</source>
        <extracomment>Stat card title: hours planned in this calendar month</extracomment>
        <translation>이번 달 시간</translation>
    </message>
    <message>
        <source>Total Blocks</source>
        <extracomment>Stat card title: blocks planned in the period</extracomment>
        <translation>총 블록</translation>
    </message>
    <message>
        <source>blocks</source>
        <extracomment>Unit under the number of blocks</extracomment>
        <translation>블록</translation>
    </message>
    <message>
        <source>Avg Hours / Day</source>
        <extracomment>Stat card title: average planned hours per day so far</extracomment>
        <translation>일 평균 시간</translation>
    </message>
    <message>
        <source>hrs/day</source>
        <extracomment>Unit under the average hours per day</extracomment>
        <translation>시간/일</translation>
    </message>
    <message>
        <source>Avg %1</source>
        <extracomment>Month chart legend of the dashed line: %1 is the previous month&apos;s short name (Feb)
----------
Year chart legend of the dashed line: %1 is last year (2025)</extracomment>
        <translation>%1 평균</translation>
    </message>
    <message>
        <source>Top Tasks This Month</source>
        <extracomment>Month tab card of the most time-blocked tasks</extracomment>
        <translation>이번 달 상위 작업</translation>
    </message>
    <message>
        <source>No blocks yet this month</source>
        <extracomment>Month tab without any block</extracomment>
        <translation>이번 달 블록이 아직 없습니다</translation>
    </message>
    <message>
        <source>Year in review · compared with %1</source>
        <extracomment>Year tab subtitle: %1 is last year (2025)</extracomment>
        <translation>연간 요약 · %1년 대비</translation>
    </message>
    <message>
        <source>Hours This Year</source>
        <extracomment>Stat card title: hours planned in this calendar year</extracomment>
        <translation>올해 시간</translation>
    </message>
    <message>
        <source>Best Month</source>
        <extracomment>Stat card title: the month of this year with the most planned hours</extracomment>
        <translation>최고의 달</translation>
    </message>
    <message>
        <source>Monthly Breakdown</source>
        <extracomment>Year tab chart title: hours per month</extracomment>
        <translation>월별 내역</translation>
    </message>
    <message>
        <source>Top Tasks This Year</source>
        <extracomment>Year tab card of the most time-blocked tasks</extracomment>
        <translation>올해 상위 작업</translation>
    </message>
    <message>
        <source>No blocks yet this year</source>
        <extracomment>Year tab without any block</extracomment>
        <translation>올해 블록이 아직 없습니다</translation>
    </message>
    <message>
        <source>Show the last %1 days</source>
        <extracomment>Tooltip of a range option; %1 is 7, 30 or 90</extracomment>
        <translation>최근 %1일 보기</translation>
    </message>
    <message>
        <source>Range</source>
        <extracomment>Label before the 7 / 30 / 90 days switch</extracomment>
        <translation>기간</translation>
    </message>
    <message>
        <source>Daily Goal</source>
        <extracomment>Analytics goal row title</extracomment>
        <translation>일일 목표</translation>
    </message>
    <message>
        <source>Hours to time-block each day</source>
        <extracomment>Analytics goal row explanation</extracomment>
        <translation>매일 블록할 시간</translation>
    </message>
    <message>
        <source>%1 hrs</source>
        <extracomment>Analytics daily row: planned hours with one decimal (3.5 hrs)</extracomment>
        <translation>%1시간</translation>
    </message>
    <message>
        <source>Planned %1</source>
        <extracomment>Timer row: the planned length (30m)</extracomment>
        <translation>계획 %1</translation>
    </message>
    <message>
        <source>Actual %1</source>
        <extracomment>Timer row: the length it really took (45m)</extracomment>
        <translation>실제 %1</translation>
    </message>
    <message numerus="yes">
        <source>+%n blocks</source>
        <extracomment>Stat card delta: blocks more than the previous period</extracomment>
        <translation>
            <numerusform>+%n 블록</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>-%n blocks</source>
        <extracomment>Stat card delta: blocks fewer than the previous period</extracomment>
        <translation>
            <numerusform>-%n 블록</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>+%n days</source>
        <extracomment>Stat card delta: days more than the previous period</extracomment>
        <translation>
            <numerusform>+%n일</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>-%n days</source>
        <extracomment>Stat card delta: days fewer than the previous period</extracomment>
        <translation>
            <numerusform>-%n일</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n blocks</source>
        <extracomment>Analytics row: number of blocks</extracomment>
        <translation>
            <numerusform>%n개 블록</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>· %n done</source>
        <extracomment>Analytics daily row: how many of the day&apos;s blocks were completed</extracomment>
        <translation>
            <numerusform>· %n개 완료</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>· %n blocks</source>
        <extracomment>Analytics row: number of blocks after the hours</extracomment>
        <translation>
            <numerusform>· %n개 블록</numerusform>
        </translation>
    </message>
    <message>
        <source>Analytics</source>
        <extracomment>Title of the analytics panel</extracomment>
        <translation>분석</translation>
    </message>
    <message>
        <source>Close Analytics</source>
        <extracomment>Tooltip of the analytics panel&apos;s close button</extracomment>
        <translation>분석 닫기</translation>
    </message>
    <message>
        <source>Insights</source>
        <extracomment>Title of the analytics card of sentences about the range</extracomment>
        <translation>인사이트</translation>
    </message>
    <message>
        <source>Top Tasks · Last %1 Days</source>
        <extracomment>Trends card of the most time-blocked tasks; %1 is 7, 30 or 90</extracomment>
        <translation>주요 작업 · 최근 %1일</translation>
    </message>
    <message>
        <source>Morning 5a–12p · Afternoon 12–5p · Evening 5–9p · Night 9p–5a</source>
        <extracomment>Legend of the time-of-day breakdown: the hours of each part of the day</extracomment>
        <translation>오전 5시–12시 · 오후 12시–17시 · 저녁 17시–21시 · 밤 21시–5시</translation>
    </message>
    <message>
        <source>Timer Accuracy</source>
        <extracomment>Title of the card comparing timer blocks&apos; planned and real lengths</extracomment>
        <translation>타이머 정확도</translation>
    </message>
    <message>
        <source>No blocks in the last %1 days</source>
        <extracomment>Trends tab without blocks; %1 is 7, 30 or 90</extracomment>
        <translation>최근 %1일 동안 블록이 없어요</translation>
    </message>
    <message>
        <source>Start time-blocking to see your progress, follow-through and goal tracking here.</source>
        <extracomment>Trends tab without blocks, under the title</extracomment>
        <translation>시간 블록을 계획하면 여기에서 진행 상황, 실행률, 목표 달성을 볼 수 있어요.</translation>
    </message>
</context>
<context>
    <name>AnalyticsConsentWindow</name>
    <message>
        <source>Help Improve Quorent</source>
        <extracomment>Window title of the usage-data notice (shown by window lists, not on the window)
----------
Title of the usage-data notice shown once after the first launch</extracomment>
        <translation>Quorent 개선에 참여해 주세요</translation>
    </message>
    <message>
        <source>Anonymous usage data helps us understand what&apos;s working</source>
        <extracomment>Subtitle of the usage-data notice, first line</extracomment>
        <translation>익명 사용 데이터는 잘 작동하는 기능과</translation>
    </message>
    <message>
        <source>and what to build next.</source>
        <extracomment>Subtitle of the usage-data notice, second line</extracomment>
        <translation>다음에 만들 기능을 파악하는 데 도움이 됩니다.</translation>
    </message>
    <message>
        <source>Which features are used</source>
        <extracomment>Usage-data notice, something that is collected</extracomment>
        <translation>사용되는 기능</translation>
    </message>
    <message>
        <source>Which integrations are connected</source>
        <extracomment>Usage-data notice, something that is collected</extracomment>
        <translation>연결된 통합 서비스</translation>
    </message>
    <message>
        <source>Crash-free session counts</source>
        <extracomment>Usage-data notice, something that is collected</extracomment>
        <translation>충돌 없는 세션 수</translation>
    </message>
    <message>
        <source>No names, emails, or account info</source>
        <extracomment>Usage-data notice, something that is not collected</extracomment>
        <translation>이름, 이메일, 계정 정보 없음</translation>
    </message>
    <message>
        <source>No task titles or content you create</source>
        <extracomment>Usage-data notice, something that is not collected</extracomment>
        <translation>작업 제목이나 작성한 콘텐츠 없음</translation>
    </message>
    <message>
        <source>No location or IP address</source>
        <extracomment>Usage-data notice, something that is not collected</extracomment>
        <translation>위치 또는 IP 주소 없음</translation>
    </message>
    <message>
        <source>Share anonymous usage data</source>
        <extracomment>Usage-data notice, label of the switch
----------
Accessible name of the usage-data switch</extracomment>
        <translation>익명 사용 데이터 공유</translation>
    </message>
    <message>
        <source>You can change this any time in Settings → Privacy.</source>
        <extracomment>Usage-data notice, hint under the switch</extracomment>
        <translation>설정 → 개인정보 보호에서 언제든 변경할 수 있습니다.</translation>
    </message>
    <message>
        <source>Continue</source>
        <extracomment>Usage-data notice, the button that applies the choice and closes the notice</extracomment>
        <translation>계속</translation>
    </message>
    <message>
        <source>App version, Linux distribution name and version</source>
        <extracomment>Usage-data notice, something that is collected</extracomment>
        <translation>앱 버전, Linux 배포판 이름 및 버전</translation>
    </message>
</context>
<context>
    <name>AnalyticsInsights</name>
    <message>
        <source>You crushed your %1-day goal with %2 blocked. Amazing stretch!</source>
        <extracomment>Insight. %1 is the window length in days, %2 the hours blocked (e.g. 30h).</extracomment>
        <translation>%1일 목표를 %2 블록으로 달성했어요. 대단해요!</translation>
    </message>
    <message>
        <source>You&apos;ve reached %1% of your %2-day goal — %3 of %4.</source>
        <extracomment>Insight. %1 percent of the goal, %2 window length in days, %3 hours blocked, %4 goal hours.</extracomment>
        <translation>%2일 목표의 %1%를 달성했어요 — %4 중 %3.</translation>
    </message>
    <message>
        <source>You need %1 more to hit your %2-day goal of %3.</source>
        <extracomment>Insight. %1 hours still needed, %2 window length in days, %3 goal hours.</extracomment>
        <translation>%2일 목표 %3까지 %1 남았어요.</translation>
    </message>
    <message>
        <source>You time-blocked on %1 of the last %2 days.</source>
        <extracomment>Insight. %1 active days, %2 window length in days.</extracomment>
        <translation>지난 %2일 중 %1일 동안 시간 블록을 계획했어요.</translation>
    </message>
    <message>
        <source>You time-blocked on %1 of the last %2 days, up %3 on the period before.</source>
        <extracomment>Insight. %1 active days, %2 window length in days, %3 days more than the window before.</extracomment>
        <translation>지난 %2일 중 %1일 동안 시간 블록을 계획했어요. 이전 기간보다 %3일 늘었어요.</translation>
    </message>
    <message>
        <source>You time-blocked on %1 of the last %2 days, down %3 on the period before.</source>
        <extracomment>Insight. %1 active days, %2 window length in days, %3 days fewer than the window before.</extracomment>
        <translation>지난 %2일 중 %1일 동안 시간 블록을 계획했어요. 이전 기간보다 %3일 줄었어요.</translation>
    </message>
    <message>
        <source>You&apos;re on a %1-day streak! Keep the momentum going.</source>
        <extracomment>Insight. %1 is the number of days in a row that reached the goal.</extracomment>
        <translation>%1일 연속 달성 중이에요! 계속 이어가세요.</translation>
    </message>
    <message>
        <source>Two days in a row — you&apos;re building a great habit!</source>
        <extracomment>Insight for a goal streak of exactly two days.</extracomment>
        <translation>이틀 연속이에요 — 멋진 습관을 만들고 있어요!</translation>
    </message>
    <message>
        <source>Your best day was %1 with %2h time-blocked.</source>
        <extracomment>Insight. %1 is the day (Tuesday, or Tuesday 14 Mar), %2 its hours with one decimal.</extracomment>
        <translation>가장 좋았던 날은 %1이며 %2시간을 계획했어요.</translation>
    </message>
    <message>
        <source>%1% of your blocked time lands in the morning.</source>
        <extracomment>Insight. %1 is a percentage.</extracomment>
        <translation>계획한 시간의 %1%가 오전에 있어요.</translation>
    </message>
    <message>
        <source>%1% of your blocked time lands in the afternoon.</source>
        <extracomment>Insight. %1 is a percentage.</extracomment>
        <translation>계획한 시간의 %1%가 오후에 있어요.</translation>
    </message>
    <message>
        <source>%1% of your blocked time lands in the evening.</source>
        <extracomment>Insight. %1 is a percentage.</extracomment>
        <translation>계획한 시간의 %1%가 저녁에 있어요.</translation>
    </message>
    <message>
        <source>%1% of your blocked time lands in the night.</source>
        <extracomment>Insight. %1 is a percentage.</extracomment>
        <translation>계획한 시간의 %1%가 밤에 있어요.</translation>
    </message>
    <message numerus="yes">
        <source>Follow-through is %1% — you completed %2 of %n planned blocks.</source>
        <extracomment>Insight. %1 percent completed, %2 completed blocks, %n planned blocks.</extracomment>
        <translation>
            <numerusform>실행률 %1% — 계획한 %n개 블록 중 %2개를 완료했어요.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Follow-through is %1% (%2 of %n blocks) — up %3 points on the previous %4 days.</source>
        <extracomment>Insight. %1 percent, %2 completed, %n planned, %3 percentage points gained, %4 window length in days.</extracomment>
        <translation>
            <numerusform>실행률 %1% (%n개 중 %2개 블록) — 이전 %4일보다 %3포인트 상승.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Follow-through is %1% (%2 of %n blocks) — down %3 points on the previous %4 days.</source>
        <extracomment>Insight. %1 percent, %2 completed, %n planned, %3 percentage points lost, %4 window length in days.</extracomment>
        <translation>
            <numerusform>실행률 %1% (%n개 중 %2개 블록) — 이전 %4일보다 %3포인트 하락.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 &quot;%2&quot; is your most time-blocked task (%3h across %n blocks).</source>
        <extracomment>Insight. %1 emoji, %2 task title, %3 hours with one decimal, %n number of blocks.</extracomment>
        <translation>
            <numerusform>%1 &apos;%2&apos;이(가) 가장 많이 계획한 작업이에요(%n개 블록, %3시간).</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AppLanguage</name>
    <message>
        <source>System</source>
        <comment>language</comment>
        <extracomment>Language setting: follow the desktop&apos;s language</extracomment>
        <translation>시스템 언어</translation>
    </message>
</context>
<context>
    <name>AppLanguageManager</name>
    <message>
        <source>Your data could not be saved: %1</source>
        <extracomment>Shown when the app could not restart in the new language. Placeholder is the reason.</extracomment>
        <translation>데이터를 저장할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>The app&apos;s own program file could not be found.</source>
        <extracomment>Shown when the app could not restart in the new language</extracomment>
        <translation>앱의 프로그램 파일을 찾을 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>AppearanceCardView</name>
    <message>
        <source>Light</source>
        <extracomment>Colour theme name</extracomment>
        <translation>라이트</translation>
    </message>
    <message>
        <source>Dark</source>
        <extracomment>Colour theme name</extracomment>
        <translation>다크</translation>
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
        <translation>사용자 지정</translation>
    </message>
    <message>
        <source>Appearance Settings</source>
        <extracomment>Title of the appearance card in the settings</extracomment>
        <translation>모양 설정</translation>
    </message>
    <message>
        <source>Icon + Timer</source>
        <extracomment>Tray item style: the gauge icon and the countdown</extracomment>
        <translation>아이콘 + 타이머</translation>
    </message>
    <message>
        <source>Timer Only</source>
        <extracomment>Tray item style: the countdown alone</extracomment>
        <translation>타이머만</translation>
    </message>
    <message>
        <source>Icon Badge</source>
        <extracomment>Tray item style: the icon with a small badge</extracomment>
        <translation>배지</translation>
    </message>
    <message>
        <source>Task</source>
        <extracomment>Tray icon fill: the running task&apos;s colour</extracomment>
        <translation>작업</translation>
    </message>
    <message>
        <source>Time</source>
        <extracomment>Tray icon fill: a colour that follows the time left</extracomment>
        <translation>시간</translation>
    </message>
    <message>
        <source>White</source>
        <extracomment>Tray icon fill: white</extracomment>
        <translation>흰색</translation>
    </message>
    <message>
        <source>Icon Fill Color</source>
        <extracomment>Appearance setting: the tray icon&apos;s progress fill</extracomment>
        <translation>아이콘 채우기 색상</translation>
    </message>
    <message>
        <source>Color of the progress fill during an active task</source>
        <extracomment>Subtitle of the tray icon fill setting</extracomment>
        <translation>진행 중인 작업의 진행률 채우기 색상</translation>
    </message>
    <message>
        <source>App Opacity</source>
        <extracomment>Appearance setting: the drawer window&apos;s opacity</extracomment>
        <translation>앱 불투명도</translation>
    </message>
    <message>
        <source>Keep App Open</source>
        <extracomment>Appearance setting: the drawer stays open on outside clicks</extracomment>
        <translation>앱 열어 두기</translation>
    </message>
    <message>
        <source>Disable auto-close when clicking outside</source>
        <extracomment>Subtitle of the keep-open setting</extracomment>
        <translation>바깥을 클릭해도 닫지 않음</translation>
    </message>
    <message>
        <source>Detachable Timer</source>
        <extracomment>Appearance setting: the floating timer window</extracomment>
        <translation>분리형 타이머</translation>
    </message>
    <message>
        <source>Keep a small floating timer on screen while a block is running and Quorent is hidden</source>
        <extracomment>Subtitle of the floating timer setting</extracomment>
        <translation>블록이 진행 중이고 Quorent가 숨겨져 있을 때 작은 플로팅 타이머를 표시합니다</translation>
    </message>
    <message>
        <source>Language</source>
        <extracomment>Appearance setting: the interface language</extracomment>
        <translation>언어</translation>
    </message>
    <message>
        <source>Quorent is translated into ten languages</source>
        <extracomment>Subtitle of the language setting</extracomment>
        <translation>Quorent는 10개 언어로 번역되어 있습니다</translation>
    </message>
    <message>
        <source>Quorent needs to relaunch to change language.</source>
        <extracomment>Shown after the interface language was changed</extracomment>
        <translation>언어를 바꾸려면 Quorent를 다시 시작해야 합니다.</translation>
    </message>
    <message>
        <source>Relaunch</source>
        <extracomment>Button that restarts the app in the new language</extracomment>
        <translation>다시 시작</translation>
    </message>
    <message>
        <source>Theme</source>
        <extracomment>Section title above the colour themes</extracomment>
        <translation>테마</translation>
    </message>
    <message>
        <source>Background</source>
        <extracomment>Custom theme colour: the window background</extracomment>
        <translation>배경</translation>
    </message>
    <message>
        <source>Card</source>
        <extracomment>Custom theme colour: the surface of cards and rows</extracomment>
        <translation>카드</translation>
    </message>
    <message>
        <source>Accent</source>
        <extracomment>Custom theme colour: buttons and highlights</extracomment>
        <translation>강조</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>Custom theme colour: the main text</extracomment>
        <translation>텍스트</translation>
    </message>
    <message>
        <source>Secondary Text</source>
        <extracomment>Custom theme colour: the dimmer text</extracomment>
        <translation>보조 텍스트</translation>
    </message>
    <message>
        <source>Panel Item Style</source>
        <extracomment>Appearance setting: what the tray item shows</extracomment>
        <translation>패널 표시 스타일</translation>
    </message>
    <message>
        <source>Frosted Glass</source>
        <extracomment>Appearance setting: a see-through, blurred drawer background</extracomment>
        <translation>반투명 유리</translation>
    </message>
    <message>
        <source>Blurred, see-through window background</source>
        <extracomment>Subtitle of the frosted-glass setting</extracomment>
        <translation>흐릿하고 반투명한 창 배경</translation>
    </message>
    <message>
        <source>System</source>
        <comment>theme</comment>
        <extracomment>Theme that follows the desktop&apos;s appearance (light or dark), not its language</extracomment>
        <translation>시스템</translation>
    </message>
</context>
<context>
    <name>AppleCalendarManager</name>
    <message>
        <source>Local Calendar</source>
        <extracomment>The local calendar folder, as a calendar provider is named</extracomment>
        <translation>로컬 캘린더</translation>
    </message>
    <message>
        <source>%1 could not read %2: the folder does not exist.</source>
        <extracomment>The local calendar folder is gone. %1 names the provider (&quot;Local Calendar&quot;), %2 the folder</extracomment>
        <translation>%1에서 %2을(를) 읽지 못했습니다: 폴더가 없습니다.</translation>
    </message>
    <message>
        <source>%1 could not read %2: it is not a folder.</source>
        <extracomment>A file stands where the local calendar folder should be. %1 names the provider, %2 the folder</extracomment>
        <translation>%1에서 %2을(를) 읽지 못했습니다: 폴더가 아닙니다.</translation>
    </message>
    <message>
        <source>%1 could not read %2: %3.</source>
        <extracomment>The local calendar folder cannot be listed. %1 names the provider, %2 the folder, %3 the system&apos;s reason</extracomment>
        <translation>%1에서 %2을(를) 읽지 못했습니다: %3.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) larger than %1</source>
        <extracomment>Part of what a read of the local calendar folder left out. %1 is a size such as &quot;64 MiB&quot;</extracomment>
        <translation>
            <numerusform>%1보다 큰 파일 %n개</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the rest of %n file(s) that need more work than one read allows</source>
        <extracomment>Part of what a read of the local calendar folder left out</extracomment>
        <translation>
            <numerusform>한 번의 읽기에서 허용하는 것보다 많은 작업이 필요한 파일 %n개의 나머지</numerusform>
        </translation>
    </message>
    <message>
        <source>the to-dos due latest, past the most one calendar lists</source>
        <extracomment>Part of what a read of the local to-dos left out: the soonest due are kept</extracomment>
        <translation>한 캘린더가 표시하는 최대 개수를 넘는, 마감이 가장 늦은 할 일</translation>
    </message>
    <message>
        <source>the events past the most one calendar lists</source>
        <extracomment>Part of what a read of the local calendar folder left out</extracomment>
        <translation>한 캘린더가 표시하는 최대 개수를 넘는 일정</translation>
    </message>
    <message numerus="yes">
        <source>the due times in %n time zone(s) it cannot use (%1)</source>
        <extracomment>Part of what a read of the local to-dos left out. %1 names the time zones</extracomment>
        <translation>
            <numerusform>사용할 수 없는 시간대 %n개(%1)의 마감 시간</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the events in %n time zone(s) it cannot use (%1)</source>
        <extracomment>Part of what a read of the local calendar folder left out. %1 names the time zones</extracomment>
        <translation>
            <numerusform>사용할 수 없는 시간대 %n개(%1)의 일정</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n to-do(s) it could not read</source>
        <extracomment>Part of what a read of the local to-dos left out</extracomment>
        <translation>
            <numerusform>읽지 못한 할 일 %n개</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n event(s) it could not read</source>
        <extracomment>Part of what a read of the local calendar folder left out</extracomment>
        <translation>
            <numerusform>읽지 못한 일정 %n개</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 left out part of “%2”: %3.</source>
        <extracomment>What a read left out of one calendar. %1 names the provider (&quot;Local Calendar&quot;), %2 the calendar, %3 lists what was left out</extracomment>
        <translation>%1에서 “%2”의 일부를 건너뛰었습니다: %3.</translation>
    </message>
    <message>
        <source>a link is not followed</source>
        <extracomment>Why a file of the local calendar folder was not read</extracomment>
        <translation>링크는 따라가지 않습니다</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <extracomment>Why a file of the local calendar folder was not read: a pipe or device stands there</extracomment>
        <translation>일반 파일이 아닙니다</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) it could not read (%1)</source>
        <extracomment>Part of what a read of the local calendar folder left out: files that could not be opened or read. %1 gives the system&apos;s reasons, such as &quot;Permission denied&quot;</extracomment>
        <translation>
            <numerusform>읽지 못한 파일 %n개(%1)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <extracomment>Joins the last two parts of a list, such as &quot;a and b&quot;; %1 and %2 are the parts</extracomment>
        <translation>%1 및 %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>Joins a part to the rest of a list, such as &quot;a, b and c&quot;; %1 is the part, %2 the rest</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 is still reading %2.</source>
        <extracomment>Said while a read of the local calendar folder takes a while and these calendars have nothing of the day to show yet. %1 names the provider (&quot;Local Calendar&quot;), %2 the calendars</extracomment>
        <translation>%1에서 %2을(를) 아직 읽는 중입니다.</translation>
    </message>
</context>
<context>
    <name>AsanaCardView</name>
    <message>
        <source>Connect Asana</source>
        <extracomment>Title of the Asana card&apos;s connect box; Asana is a product name</extracomment>
        <translation>Asana 연결</translation>
    </message>
    <message>
        <source>Generate a Personal Access Token at %1 → Profile Settings → Apps → Personal access tokens.</source>
        <extracomment>Where to make a token. %1 is Asana&apos;s web address; the arrows lead through Asana&apos;s own menus.</extracomment>
        <translation>%1 → Profile Settings → Apps → Personal access tokens에서 Personal Access Token을 생성하세요.</translation>
    </message>
    <message>
        <source>Personal Access Token</source>
        <extracomment>Caption of the Asana token field; Asana&apos;s own term</extracomment>
        <translation>Personal Access Token</translation>
    </message>
    <message>
        <source>Connect with a Personal Access Token</source>
        <extracomment>How-to step of the Asana card</extracomment>
        <translation>Personal Access Token으로 연결</translation>
    </message>
    <message>
        <source>Browse tasks assigned to you in Asana</source>
        <extracomment>How-to step of the Asana card</extracomment>
        <translation>Asana에서 나에게 할당된 작업 보기</translation>
    </message>
    <message>
        <source>Click + to add any task to your Quorent board</source>
        <extracomment>How-to step of the Asana card; + is the add button of a task row</extracomment>
        <translation>+를 클릭해 원하는 작업을 Quorent 보드에 추가</translation>
    </message>
    <message>
        <source>Switch between workspaces if you have multiple</source>
        <extracomment>How-to step of the Asana card</extracomment>
        <translation>워크스페이스가 여러 개라면 서로 전환</translation>
    </message>
    <message>
        <source>Workspace</source>
        <extracomment>Label of the Asana workspace picker</extracomment>
        <translation>워크스페이스</translation>
    </message>
    <message>
        <source>My Open Tasks</source>
        <extracomment>Heading of the Asana card&apos;s task list</extracomment>
        <translation>내 미완료 작업</translation>
    </message>
    <message>
        <source>Refresh tasks</source>
        <extracomment>Tooltip of the Asana card&apos;s refresh button</extracomment>
        <translation>작업 새로 고침</translation>
    </message>
    <message>
        <source>No open tasks assigned to you.</source>
        <extracomment>The Asana card&apos;s task list when nothing is assigned</extracomment>
        <translation>나에게 할당된 미완료 작업이 없습니다.</translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Due date of an Asana task, as Asana writes it (e.g. 2026-12-16)</extracomment>
        <translation>마감일 %1</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of an Asana task row</extracomment>
        <translation>작업 보드에 추가</translation>
    </message>
</context>
<context>
    <name>AsanaManager</name>
    <message>
        <source>Access denied</source>
        <extracomment>Asana connection error: the token lacks the required permissions</extracomment>
        <translation>접근이 거부됨</translation>
    </message>
    <message>
        <source>Invalid token — check your Personal Access Token</source>
        <extracomment>Asana connection error: the token was rejected. &quot;Personal Access Token&quot; is Asana&apos;s own term for it.</extracomment>
        <translation>토큰이 잘못되었습니다 — Personal Access Token을 확인하세요</translation>
    </message>
    <message>
        <source>Could not connect to Asana (status %1)</source>
        <extracomment>Asana connection error. %1 is the HTTP status code (0 when the server was not reached). Asana is a product name; leave it untranslated.</extracomment>
        <translation>Asana에 연결할 수 없습니다(상태 %1)</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>Asana connection error: the desktop keyring did not take the token</extracomment>
        <translation>토큰을 키링에 저장할 수 없습니다: %1</translation>
    </message>
</context>
<context>
    <name>AttachmentsSection</name>
    <message>
        <source>Attachments</source>
        <extracomment>Header of the task editor&apos;s list of attached files</extracomment>
        <translation>첨부 파일</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Button of the task editor that attaches files to the task</extracomment>
        <translation>추가</translation>
    </message>
    <message>
        <source>Attach files…</source>
        <extracomment>Empty state of the task editor&apos;s attachments; a click opens the file dialog</extracomment>
        <translation>파일 첨부…</translation>
    </message>
    <message>
        <source>Choose files to attach to this task</source>
        <extracomment>Message above the file picker used to attach files to a task</extracomment>
        <translation>이 작업에 첨부할 파일 선택</translation>
    </message>
    <message>
        <source>Attach</source>
        <extracomment>Confirm button of the attachment file picker (verb)</extracomment>
        <translation>첨부</translation>
    </message>
    <message>
        <source>Click to open · %1</source>
        <extracomment>Tooltip of an attached file in the task editor; %1 is the file name</extracomment>
        <translation>클릭하여 열기 · %1</translation>
    </message>
    <message>
        <source>File not found — it may have moved</source>
        <extracomment>Under an attached file that could not be found when opened</extracomment>
        <translation>파일을 찾을 수 없습니다 — 이동되었을 수 있습니다</translation>
    </message>
    <message>
        <source>Remove</source>
        <extracomment>Tooltip of the button that removes an attached file from the task</extracomment>
        <translation>제거</translation>
    </message>
</context>
<context>
    <name>AutostartCardView</name>
    <message>
        <source>Autostart On Login</source>
        <extracomment>Title of the start-at-login card in the settings</extracomment>
        <translation>로그인 시 자동 실행</translation>
    </message>
    <message>
        <source>Start Quorent at login</source>
        <extracomment>Switch on the start-at-login card</extracomment>
        <translation>로그인 시 Quorent 실행</translation>
    </message>
    <message>
        <source>Start at login could not be changed: %1</source>
        <extracomment>Shown under the start-at-login switch when the change failed. Placeholder: the reason</extracomment>
        <translation>로그인 시 실행 설정을 변경할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>Enable Quorent to automatically start when you log in to this computer.</source>
        <extracomment>Explanation on the start-at-login card</extracomment>
        <translation>이 컴퓨터에 로그인하면 Quorent가 자동으로 실행되도록 합니다.</translation>
    </message>
</context>
<context>
    <name>BlockEndAlert</name>
    <message>
        <source>Pick a time…</source>
        <extracomment>Reschedule chip on the block-end alert: open a time picker</extracomment>
        <translation>시간 선택…</translation>
    </message>
    <message>
        <source>Exactly on time · %1</source>
        <extracomment>Timer summary when the task took exactly as long as planned. 1: the time spent as a short duration, such as 1h 30m.</extracomment>
        <translation>정확히 예정대로 · %1</translation>
    </message>
    <message>
        <source>+%1 over planned · %2 total</source>
        <extracomment>Timer summary when the task overran. 1: how much longer than planned, 2: total time spent.</extracomment>
        <translation>예정보다 +%1 · 총 %2</translation>
    </message>
    <message>
        <source>%1 under planned · %2 total</source>
        <extracomment>Timer summary when the task finished early. 1: how much time was saved, 2: total time spent.</extracomment>
        <translation>예정보다 %1 단축 · 총 %2</translation>
    </message>
    <message>
        <source>+15m</source>
        <comment>reschedule</comment>
        <extracomment>Reschedule chip on the block-end alert: push the block 15 minutes later</extracomment>
        <translation>+15분</translation>
    </message>
    <message>
        <source>+1h</source>
        <comment>reschedule</comment>
        <extracomment>Reschedule chip on the block-end alert: push the block 1 hour later</extracomment>
        <translation>+1시간</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <comment>reschedule</comment>
        <extracomment>Reschedule chip on the block-end alert: move the block to tomorrow</extracomment>
        <translation>내일</translation>
    </message>
    <message>
        <source>+15m</source>
        <comment>snooze</comment>
        <extracomment>Snooze button on the block-end alert: extend by 15 minutes</extracomment>
        <translation>+15분</translation>
    </message>
    <message>
        <source>+30m</source>
        <comment>snooze</comment>
        <extracomment>Snooze button on the block-end alert: extend by 30 minutes</extracomment>
        <translation>+30분</translation>
    </message>
    <message>
        <source>+1h</source>
        <comment>snooze</comment>
        <extracomment>Snooze button on the block-end alert: extend by 1 hour</extracomment>
        <translation>+1시간</translation>
    </message>
</context>
<context>
    <name>BlockEndAlertContent</name>
    <message>
        <source>Timer Complete!</source>
        <extracomment>Header of the block-end alert for a timer block; shown in upper case</extracomment>
        <translation>타이머 종료!</translation>
    </message>
    <message>
        <source>Block Complete!</source>
        <extracomment>Header of the block-end alert for an ordinary block; shown in upper case</extracomment>
        <translation>블록 종료!</translation>
    </message>
    <message>
        <source>Need more time?</source>
        <extracomment>Caption above the snooze chips of the block-end alert</extracomment>
        <translation>시간이 더 필요하신가요?</translation>
    </message>
    <message>
        <source>Up next</source>
        <extracomment>Caption before the next block on the block-end alert</extracomment>
        <translation>다음 일정</translation>
    </message>
    <message>
        <source>Reschedule</source>
        <extracomment>Caption above the reschedule chips of the block-end alert</extracomment>
        <translation>일정 변경</translation>
    </message>
    <message>
        <source>Complete</source>
        <extracomment>Button on the block-end alert that marks the block done</extracomment>
        <translation>완료</translation>
    </message>
    <message>
        <source>Start Next</source>
        <extracomment>Button on the block-end alert beside Dismiss; closes the alert</extracomment>
        <translation>다음 시작</translation>
    </message>
    <message>
        <source>Dismiss (%1s)</source>
        <extracomment>Dismiss button of the block-end alert. 1: seconds until the alert closes by itself</extracomment>
        <translation>닫기(%1초)</translation>
    </message>
</context>
<context>
    <name>BlockEndNotificationWindow</name>
    <message>
        <source>Block ended</source>
        <extracomment>Window title of the popup shown when a block ends (read by assistive tools and window lists)</extracomment>
        <translation>블록 종료</translation>
    </message>
</context>
<context>
    <name>BulkActionBar</name>
    <message>
        <source>Complete</source>
        <extracomment>Edit-mode bar: completes every selected block</extracomment>
        <translation>완료 처리</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Edit-mode bar: deletes every selected block</extracomment>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Done</source>
        <extracomment>Edit-mode bar: leaves edit mode</extracomment>
        <translation>완료</translation>
    </message>
    <message>
        <source>Delay by:</source>
        <extracomment>Edit-mode bar: label before the chips that move the selected blocks later</extracomment>
        <translation>미루기:</translation>
    </message>
    <message>
        <source>Select All</source>
        <extracomment>Edit-mode bar: selects every block the pane shows</extracomment>
        <translation>모두 선택</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <extracomment>Edit-mode bar: how many blocks are selected</extracomment>
        <translation>
            <numerusform>%n개 선택됨</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ButtonHintsCardView</name>
    <message>
        <source>Button Hints</source>
        <extracomment>Title of the button hints card in the settings</extracomment>
        <translation>버튼 힌트</translation>
    </message>
    <message>
        <source>Show Button Hints</source>
        <extracomment>Switch: hint bubbles beside the drawer&apos;s buttons</extracomment>
        <translation>버튼 도움말 표시</translation>
    </message>
    <message>
        <source>Show Calendar Event Hints</source>
        <extracomment>Switch: hints on calendar events</extracomment>
        <translation>캘린더 이벤트 도움말 표시</translation>
    </message>
    <message>
        <source>Control contextual hints for Quorent&apos;s buttons and calendar events. These hints help you learn what each feature does.</source>
        <extracomment>Explanation on the button hints card</extracomment>
        <translation>Quorent의 버튼과 캘린더 이벤트에 표시되는 도움말을 설정합니다. 각 기능이 하는 일을 익히는 데 도움이 됩니다.</translation>
    </message>
</context>
<context>
    <name>CLIConfigSection</name>
    <message>
        <source>%1 found</source>
        <extracomment>CLI status: the tool&apos;s executable was located. Placeholder is the tool name, e.g. &quot;Claude Code&quot;.</extracomment>
        <translation>%1 찾음</translation>
    </message>
    <message>
        <source>%1 not found</source>
        <extracomment>CLI status: the tool&apos;s executable could not be located. Placeholder is the tool name, e.g. &quot;Claude Code&quot;.</extracomment>
        <translation>%1 찾을 수 없음</translation>
    </message>
    <message>
        <source>Re-detect</source>
        <extracomment>Tooltip: search again for a command-line tool</extracomment>
        <translation>다시 감지</translation>
    </message>
    <message>
        <source>Set path manually</source>
        <extracomment>Heading over the field where a tool&apos;s path is typed</extracomment>
        <translation>경로 직접 설정</translation>
    </message>
    <message>
        <source>e.g. /usr/local/bin/%1</source>
        <extracomment>Placeholder of a tool&apos;s path field; the argument is the tool&apos;s name in lower case</extracomment>
        <translation>예: /usr/local/bin/%1</translation>
    </message>
    <message>
        <source>Apply</source>
        <extracomment>Button: use the typed path of a tool</extracomment>
        <translation>적용</translation>
    </message>
</context>
<context>
    <name>CalendarConsent</name>
    <message>
        <source>Calendar Access</source>
        <extracomment>Title of the question before the app first reads the local calendars</extracomment>
        <translation>캘린더 접근</translation>
    </message>
    <message>
        <source>Allow Quorent to read the events of the calendars in %1?</source>
        <extracomment>Question before the app first reads the local calendars; %1 is a folder</extracomment>
        <translation>Quorent가 %1에 있는 캘린더의 일정을 읽도록 허용할까요?</translation>
    </message>
    <message>
        <source>Reminders Access</source>
        <extracomment>Title of the question before the app first reads the local to-dos</extracomment>
        <translation>미리 알림 접근</translation>
    </message>
    <message>
        <source>Allow Quorent to read the open to-dos of the calendars in %1?</source>
        <extracomment>Question before the app first reads the local to-dos; %1 is a folder</extracomment>
        <translation>Quorent가 %1에 있는 캘린더의 미완료 할 일을 읽도록 허용할까요?</translation>
    </message>
    <message>
        <source>Quorent only reads these files. You can change the folder in the settings.</source>
        <extracomment>Informative text of the calendar access question</extracomment>
        <translation>Quorent는 이 파일을 읽기만 합니다. 폴더는 설정에서 바꿀 수 있습니다.</translation>
    </message>
    <message>
        <source>Allow</source>
        <extracomment>Button that gives the app access to the local calendars</extracomment>
        <translation>허용</translation>
    </message>
    <message>
        <source>Don&apos;t Allow</source>
        <extracomment>Button that refuses the app access to the local calendars</extracomment>
        <translation>허용 안 함</translation>
    </message>
</context>
<context>
    <name>CalendarEventTaskRow</name>
    <message>
        <source>(No title)</source>
        <extracomment>Title of a calendar event that has none</extracomment>
        <translation>(제목 없음)</translation>
    </message>
    <message>
        <source>Unknown Calendar</source>
        <extracomment>Details card of a calendar event whose calendar has no name</extracomment>
        <translation>알 수 없는 캘린더</translation>
    </message>
    <message>
        <source>Unknown</source>
        <extracomment>Details card of a calendar event: no connected account is known to have sent it</extracomment>
        <translation>알 수 없음</translation>
    </message>
</context>
<context>
    <name>CalendarRefresh</name>
    <message>
        <source>Refreshing calendars…</source>
        <extracomment>Status of the calendar refresh while the providers are asked</extracomment>
        <translation>캘린더 새로 고치는 중…</translation>
    </message>
    <message>
        <source>Calendars refreshed</source>
        <extracomment>Status of the calendar refresh once every provider answered</extracomment>
        <translation>캘린더를 새로 고쳤습니다</translation>
    </message>
    <message>
        <source>Calendar refresh failed: %1</source>
        <extracomment>Status of a calendar refresh that failed; %1 is the provider&apos;s message</extracomment>
        <translation>캘린더 새로 고침 실패: %1</translation>
    </message>
    <message>
        <source>Calendar refresh failed for %1.</source>
        <extracomment>Status of a calendar refresh in which several providers failed; %1 lists their names</extracomment>
        <translation>%1 캘린더를 새로 고치지 못했습니다.</translation>
    </message>
</context>
<context>
    <name>CalendarService</name>
    <message>
        <source>%1 could not be reached. Check the connection and try again.</source>
        <translation>%1에 연결할 수 없습니다. 연결을 확인하고 다시 시도하세요.</translation>
    </message>
    <message>
        <source>%1 did not answer in time. Try again later.</source>
        <translation>%1이(가) 제시간에 응답하지 않았습니다. 나중에 다시 시도하세요.</translation>
    </message>
    <message>
        <source>The connection to %1 broke off. Try again.</source>
        <translation>%1과(와)의 연결이 끊어졌습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>%1 no longer accepts the sign-in. Connect the account again.</source>
        <translation>%1에서 더 이상 로그인을 받지 않습니다. 계정을 다시 연결하세요.</translation>
    </message>
    <message>
        <source>%1 refused access to the calendar.</source>
        <translation>%1에서 캘린더 접근을 거부했습니다.</translation>
    </message>
    <message>
        <source>%1 could not find the calendar.</source>
        <translation>%1에서 캘린더를 찾을 수 없습니다.</translation>
    </message>
    <message numerus="yes">
        <source>%1 is busy. Try again in %n second(s).</source>
        <translation>
            <numerusform>%1이(가) 사용 중입니다. %n초 후에 다시 시도하세요.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is busy. Try again later.</source>
        <translation>%1이(가) 사용 중입니다. 나중에 다시 시도하세요.</translation>
    </message>
    <message>
        <source>%1 answered with error %2. Try again later.</source>
        <translation>%1에서 오류 %2을(를) 반환했습니다. 나중에 다시 시도하세요.</translation>
    </message>
    <message>
        <source>%1 sent an answer that could not be read.</source>
        <translation>%1에서 읽을 수 없는 응답을 보냈습니다.</translation>
    </message>
    <message>
        <source>%1 sent us to another address.</source>
        <translation>%1에서 다른 주소로 리디렉션했습니다.</translation>
    </message>
    <message>
        <source>%1 sent an answer too large to read.</source>
        <translation>%1에서 너무 커서 읽을 수 없는 응답을 보냈습니다.</translation>
    </message>
    <message numerus="yes">
        <source>%1 is busy. Trying again in %n second(s).</source>
        <extracomment>A calendar service asked to wait; the request is sent again by itself. %1 is the service&apos;s name.</extracomment>
        <translation>
            <numerusform>%1이(가) 사용 중입니다. %n초 후에 다시 시도합니다.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CalendarSyncView</name>
    <message>
        <source>Choose the Calendar Folder</source>
        <extracomment>Title of the dialog that picks the folder of .ics calendars</extracomment>
        <translation>캘린더 폴더 선택</translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>Returns from the calendar sync page</extracomment>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Calendar Sync</source>
        <extracomment>Title of the calendar sync page</extracomment>
        <translation>캘린더 동기화</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Closes the calendar sync page</extracomment>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Not connected</source>
        <extracomment>Status of a calendar provider without an account</extracomment>
        <translation>연결되지 않음</translation>
    </message>
    <message>
        <source>Connect</source>
        <extracomment>Button of a calendar provider without an account</extracomment>
        <translation>연결</translation>
    </message>
    <message>
        <source>Reconnect required — calendar access missing</source>
        <extracomment>Status of Google Calendar when its grant no longer covers the calendar</extracomment>
        <translation>다시 연결 필요 — 캘린더 접근 권한 없음</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <extracomment>Button of Google Calendar when a new sign-in is needed</extracomment>
        <translation>다시 연결</translation>
    </message>
    <message>
        <source>Manage</source>
        <extracomment>Button that opens a calendar provider&apos;s accounts sheet</extracomment>
        <translation>관리</translation>
    </message>
    <message>
        <source>(no name)</source>
        <extracomment>A Google calendar without a name</extracomment>
        <translation>(이름 없음)</translation>
    </message>
    <message>
        <source>Local Calendar</source>
        <extracomment>Card of the local calendar folder (.ics files) on the calendar sync page</extracomment>
        <translation>로컬 캘린더</translation>
    </message>
    <message numerus="yes">
        <source>%n calendar(s) available</source>
        <extracomment>Status of the local calendar folder</extracomment>
        <translation>
            <numerusform>캘린더 %n개 사용 가능</numerusform>
        </translation>
    </message>
    <message>
        <source>Refresh</source>
        <extracomment>Reads a local calendar source again</extracomment>
        <translation>새로 고침</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <extracomment>Opens a folder chooser for the local calendar folder</extracomment>
        <translation>폴더 선택…</translation>
    </message>
    <message>
        <source>Local To-dos</source>
        <extracomment>Card of the open to-dos of the local calendar folder</extracomment>
        <translation>로컬 할 일</translation>
    </message>
    <message numerus="yes">
        <source>%n incomplete reminder(s)</source>
        <extracomment>Status of the local to-dos</extracomment>
        <translation>
            <numerusform>미완료 미리 알림 %n개</numerusform>
        </translation>
    </message>
    <message>
        <source>(untitled)</source>
        <extracomment>A to-do without a title</extracomment>
        <translation>(제목 없음)</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Schedules a to-do as a task</extracomment>
        <translation>추가</translation>
    </message>
    <message>
        <source>Microsoft 365 / Outlook</source>
        <extracomment>Status of the Outlook card without an account</extracomment>
        <translation>Microsoft 365 / Outlook</translation>
    </message>
    <message>
        <source>Connected</source>
        <extracomment>Status of Calendly when connected without a known name or e-mail</extracomment>
        <translation>연결됨</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Disconnects Calendly</extracomment>
        <translation>연결 해제</translation>
    </message>
    <message>
        <source>Scheduled meetings from Calendly</source>
        <extracomment>Status of Calendly when not connected</extracomment>
        <translation>Calendly에서 예약된 미팅</translation>
    </message>
    <message>
        <source>1. Go to Calendly → Integrations → API &amp; Webhooks → Personal Access Tokens</source>
        <extracomment>First step of connecting Calendly</extracomment>
        <translation>1. Calendly → Integrations → API &amp; Webhooks → Personal Access Tokens로 이동하세요</translation>
    </message>
    <message>
        <source>2. Create a token — when prompted for scopes, select &quot;Default&quot; (or check all read scopes). Copy it, then:</source>
        <extracomment>Second step of connecting Calendly</extracomment>
        <translation>2. 토큰을 만드세요 — 범위를 물으면 “Default”를 선택하세요(또는 모든 읽기 범위를 선택). 복사한 다음:</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>Paste button of the Calendly form while the token is being checked</extracomment>
        <translation>연결 중…</translation>
    </message>
    <message>
        <source>Paste Token</source>
        <translation>토큰 붙여넣기</translation>
    </message>
    <message>
        <source>Meeting</source>
        <extracomment>A Calendly meeting without a title</extracomment>
        <translation>미팅</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <extracomment>Start and end time of a Calendly meeting</extracomment>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>Folder unavailable</source>
        <extracomment>Status of the local calendar folder when it could not be read</extracomment>
        <translation>폴더를 사용할 수 없음</translation>
    </message>
    <message>
        <source>Request failed</source>
        <extracomment>Status of Calendly when its last request failed and no name or e-mail is known; why shows below</extracomment>
        <translation>요청 실패</translation>
    </message>
    <message>
        <source>%1 (unavailable)</source>
        <extracomment>A chosen local calendar whose folder is missing (an unmounted drive, say). %1 is its name</extracomment>
        <translation>%1(사용할 수 없음)</translation>
    </message>
</context>
<context>
    <name>CalendlyManager</name>
    <message>
        <source>Could not connect to Calendly. Check your token.</source>
        <translation>Calendly에 연결할 수 없습니다. 토큰을 확인하세요.</translation>
    </message>
    <message>
        <source>Token is missing required scopes. Regenerate your token at Calendly → Integrations → API &amp; Webhooks and make sure to select the &quot;Default&quot; scope (or all read scopes).</source>
        <translation>토큰에 필요한 범위가 없습니다. Calendly → Integrations → API &amp; Webhooks에서 토큰을 다시 생성하고 반드시 “Default” 범위(또는 모든 읽기 범위)를 선택하세요.</translation>
    </message>
    <message>
        <source>The token could not be kept in the keyring: %1</source>
        <translation>토큰을 키링에 보관할 수 없습니다: %1</translation>
    </message>
</context>
<context>
    <name>CardHeader</name>
    <message>
        <source>Back</source>
        <extracomment>Accessible name of the back button of a settings card</extracomment>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the close button of a settings card</extracomment>
        <translation>닫기</translation>
    </message>
</context>
<context>
    <name>ChatCardView</name>
    <message>
        <source>15m</source>
        <extracomment>Duration option, 15 minutes</extracomment>
        <translation>15분</translation>
    </message>
    <message>
        <source>30m</source>
        <extracomment>Duration option, 30 minutes</extracomment>
        <translation>30분</translation>
    </message>
    <message>
        <source>1h</source>
        <extracomment>Duration option, 1 hour</extracomment>
        <translation>1시간</translation>
    </message>
    <message>
        <source>1.5h</source>
        <extracomment>Duration option, 1½ hours</extracomment>
        <translation>1.5시간</translation>
    </message>
    <message>
        <source>2h</source>
        <extracomment>Duration option, 2 hours</extracomment>
        <translation>2시간</translation>
    </message>
    <message>
        <source>30s</source>
        <extracomment>Poll interval option, 30 seconds</extracomment>
        <translation>30초</translation>
    </message>
    <message>
        <source>1m</source>
        <extracomment>Poll interval option, 1 minute</extracomment>
        <translation>1분</translation>
    </message>
    <message>
        <source>2m</source>
        <extracomment>Poll interval option, 2 minutes</extracomment>
        <translation>2분</translation>
    </message>
    <message>
        <source>5m</source>
        <extracomment>Poll interval option, 5 minutes</extracomment>
        <translation>5분</translation>
    </message>
    <message>
        <source>10m</source>
        <extracomment>Poll interval option, 10 minutes</extracomment>
        <translation>10분</translation>
    </message>
    <message>
        <source>Not monitoring any channels.</source>
        <extracomment>Summary of the channel picker when no channel is watched</extracomment>
        <translation>모니터링 중인 채널이 없습니다.</translation>
    </message>
    <message numerus="yes">
        <source>%n channels selected.</source>
        <extracomment>Summary of the channel picker; %n is the number of chosen channels</extracomment>
        <translation>
            <numerusform>채널 %n개 선택됨.</numerusform>
        </translation>
    </message>
    <message>
        <source>Monitor Channels</source>
        <extracomment>Heading of a chat card&apos;s channel picker</extracomment>
        <translation>모니터링할 채널</translation>
    </message>
    <message>
        <source>Refresh channel list</source>
        <extracomment>Tooltip of the channel picker&apos;s reload button</extracomment>
        <translation>채널 목록 새로 고침</translation>
    </message>
    <message>
        <source>Search channels</source>
        <extracomment>Placeholder of the channel picker&apos;s search field</extracomment>
        <translation>채널 검색</translation>
    </message>
    <message>
        <source>Clear search</source>
        <extracomment>Button that empties the channel search</extracomment>
        <translation>검색어 지우기</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>모두 선택 해제</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>모두 선택</translation>
    </message>
    <message>
        <source>No channels match &quot;%1&quot;.</source>
        <extracomment>The channel search found nothing; %1 is the search text as typed</extracomment>
        <translation>“%1”와(과) 일치하는 채널이 없습니다.</translation>
    </message>
    <message>
        <source>Commands</source>
        <extracomment>Heading of a chat card&apos;s command reference</extracomment>
        <translation>명령</translation>
    </message>
    <message>
        <source>All commands</source>
        <extracomment>Row that opens the full command reference</extracomment>
        <translation>모든 명령</translation>
    </message>
    <message>
        <source>Create task</source>
        <extracomment>Command group of the chat cards</extracomment>
        <translation>작업 만들기</translation>
    </message>
    <message>
        <source>Query tasks</source>
        <extracomment>Command group of the chat cards</extracomment>
        <translation>작업 조회</translation>
    </message>
    <message>
        <source>Default Task Duration</source>
        <extracomment>Heading of the chat cards&apos; task length choice</extracomment>
        <translation>기본 작업 시간</translation>
    </message>
    <message>
        <source>Poll Interval</source>
        <extracomment>Heading of the chat cards&apos; poll interval choice</extracomment>
        <translation>폴링 간격</translation>
    </message>
    <message>
        <source>React with Confirmation</source>
        <extracomment>Title of the chat cards&apos; reaction switch</extracomment>
        <translation>반응으로 확인 표시</translation>
    </message>
    <message>
        <source>👍 when task is created · ✅ when task is completed</source>
        <extracomment>Subtitle of the chat cards&apos; reaction switch; the emoji are the reactions posted</extracomment>
        <translation>작업이 만들어지면 👍 · 작업이 완료되면 ✅</translation>
    </message>
    <message>
        <source>Token expired</source>
        <extracomment>Status of a chat account whose session the service refused</extracomment>
        <translation>토큰 만료됨</translation>
    </message>
    <message>
        <source>Open the browser&apos;s developer console (Ctrl+Shift+J in Chrome, Ctrl+Shift+K in Firefox)</source>
        <extracomment>Sign-in instruction of the chat cards; the keys are the browsers&apos; own</extracomment>
        <translation>브라우저의 개발자 콘솔을 여세요(Chrome에서는 Ctrl+Shift+J, Firefox에서는 Ctrl+Shift+K)</translation>
    </message>
</context>
<context>
    <name>ChatCommandSection</name>
    <message>
        <source>always on</source>
        <extracomment>Label of a command group that cannot be switched off</extracomment>
        <translation>항상 켜짐</translation>
    </message>
</context>
<context>
    <name>ChatGPTCardView</name>
    <message>
        <source>Open OpenAI Platform</source>
        <extracomment>Link to the web page where OpenAI API keys are made</extracomment>
        <translation>OpenAI Platform 열기</translation>
    </message>
    <message>
        <source>Install via: npm install -g @openai/codex</source>
        <extracomment>Install hint under the codex tool&apos;s path field</extracomment>
        <translation>설치 방법: npm install -g @openai/codex</translation>
    </message>
    <message>
        <source>Settings → %1</source>
        <extracomment>The bold part of the ChatGPT card&apos;s note: the settings card where delegation is switched on and the provider chosen. Placeholder is that card&apos;s title.</extracomment>
        <translation>설정 → %1</translation>
    </message>
    <message>
        <source>To delegate tasks to ChatGPT, turn on Task Delegation in %1. With Claude set up as well, choose ChatGPT there as the default provider, or from the ✦ button on a task.</source>
        <extracomment>Placeholder is the bold &quot;Settings → AI Delegation&quot;. ✦ is the task&apos;s AI button.</extracomment>
        <translation>ChatGPT에 작업을 위임하려면 %1에서 작업 위임을 켜세요. Claude도 설정되어 있다면 그곳에서 ChatGPT를 기본 제공자로 선택하거나, 작업의 ✦ 버튼에서 선택하세요.</translation>
    </message>
    <message>
        <source>OpenAI API Model</source>
        <extracomment>Caption of the field that names the model tasks are sent to through the OpenAI API</extracomment>
        <translation>OpenAI API 모델</translation>
    </message>
    <message>
        <source>Tasks sent through the OpenAI API use this model; Codex CLI uses its own. Leave it empty for the default, %1.</source>
        <extracomment>Under the OpenAI API model field. Placeholder is the default model&apos;s name, e.g. gpt-6-luna</extracomment>
        <translation>OpenAI API로 보내는 작업은 이 모델을 사용합니다. Codex CLI는 자체 설정을 사용합니다. 비워 두면 기본값인 %1을(를) 사용합니다.</translation>
    </message>
</context>
<context>
    <name>ChecklistItemRow</name>
    <message>
        <source>Step</source>
        <extracomment>Placeholder for a checklist sub-step the user left unnamed</extracomment>
        <translation>단계</translation>
    </message>
    <message>
        <source>Delete step</source>
        <extracomment>Tooltip of the button that deletes a checklist step</extracomment>
        <translation>단계 삭제</translation>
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
            <numerusform>하위 단계 %n개 중 %1개 완료</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ChecklistView</name>
    <message>
        <source>No steps yet</source>
        <extracomment>Shown in the compact checklist of a task that has no steps</extracomment>
        <translation>아직 단계가 없습니다</translation>
    </message>
    <message>
        <source>Checklist</source>
        <extracomment>Header of the checklist views</extracomment>
        <translation>체크리스트</translation>
    </message>
    <message>
        <source>Edit all</source>
        <extracomment>Button of the compact checklist that opens the full checklist editor</extracomment>
        <translation>모두 편집</translation>
    </message>
    <message>
        <source>Open the full editor to rename, reorder or delete steps</source>
        <extracomment>Tooltip of the compact checklist&apos;s &quot;Edit all&quot; button</extracomment>
        <translation>전체 편집기를 열어 단계의 이름을 바꾸거나 순서를 바꾸거나 삭제합니다</translation>
    </message>
    <message>
        <source>Add step…</source>
        <extracomment>Placeholder of the field that adds a checklist step</extracomment>
        <translation>단계 추가…</translation>
    </message>
</context>
<context>
    <name>CkContainer</name>
    <message>
        <source>No sync folder is chosen.</source>
        <extracomment>The reason shown when no sync folder or server is chosen.</extracomment>
        <translation>동기화 폴더가 선택되지 않았습니다.</translation>
    </message>
</context>
<context>
    <name>CkError</name>
    <message>
        <source>The sync service reported error %1.</source>
        <extracomment>Shown after &quot;Sync error: &quot; when the sync service gave no text of its own. %1 is the error&apos;s number.</extracomment>
        <translation>동기화 서비스에서 오류 %1을(를) 보고했습니다.</translation>
    </message>
</context>
<context>
    <name>CkFolderBackend</name>
    <message>
        <source>The sync folder cannot be reached.</source>
        <extracomment>A sync error: the folder chosen for sync is missing or cannot be reached (e.g. a network share is down).</extracomment>
        <translation>동기화 폴더에 연결할 수 없습니다.</translation>
    </message>
    <message>
        <source>The sync folder cannot be written to.</source>
        <extracomment>A sync error: the folder chosen for sync cannot be written to.</extracomment>
        <translation>동기화 폴더에 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>A file in the sync folder cannot be read or written.</source>
        <extracomment>A sync error: reading or writing a file in the sync folder failed.</extracomment>
        <translation>동기화 폴더의 파일을 읽거나 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>The sync folder&apos;s disk is full.</source>
        <extracomment>A sync error: the disk that holds the sync folder is full.</extracomment>
        <translation>동기화 폴더의 디스크가 가득 찼습니다.</translation>
    </message>
    <message>
        <source>The app&apos;s data in the sync folder was removed.</source>
        <extracomment>A sync error: the app&apos;s folder inside the sync folder was removed (it is made again).</extracomment>
        <translation>동기화 폴더에 있던 앱 데이터가 삭제되었습니다.</translation>
    </message>
    <message>
        <source>Another computer is writing to the sync folder.</source>
        <extracomment>A sync error: another computer is writing to the sync folder (it is tried again later).</extracomment>
        <translation>다른 컴퓨터가 동기화 폴더에 쓰는 중입니다.</translation>
    </message>
    <message>
        <source>An item&apos;s name cannot be used in the sync folder.</source>
        <extracomment>A sync error: an item&apos;s name cannot be used as a file name in the sync folder.</extracomment>
        <translation>항목 이름을 동기화 폴더에서 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>An attached file cannot be read.</source>
        <extracomment>A sync error: a file attached to a task cannot be read for upload.</extracomment>
        <translation>첨부 파일을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>The item was changed on another computer.</source>
        <extracomment>A sync error: the item was changed on another computer first.</extracomment>
        <translation>항목이 다른 컴퓨터에서 변경되었습니다.</translation>
    </message>
    <message>
        <source>The item was deleted on another computer.</source>
        <extracomment>A sync error: the item was deleted from the sync folder by another computer.</extracomment>
        <translation>항목이 다른 컴퓨터에서 삭제되었습니다.</translation>
    </message>
    <message>
        <source>The sync folder&apos;s account file cannot be read.</source>
        <extracomment>A sync error: the sync folder&apos;s account file is damaged or of an unknown kind.</extracomment>
        <translation>동기화 폴더의 계정 파일을 읽을 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>CkWebDavBackend</name>
    <message>
        <source>The server refused the user name or password.</source>
        <extracomment>A sync error: the WebDAV server refused the user name or the app password.</extracomment>
        <translation>서버가 사용자 이름 또는 암호를 거부했습니다.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not WebDAV. Check the server address.</source>
        <extracomment>A sync error: the server answered with something else than WebDAV (a web page, nothing at all).</extracomment>
        <translation>서버의 응답이 WebDAV가 아닙니다. 서버 주소를 확인하세요.</translation>
    </message>
    <message>
        <source>The server gives no ETags, which sync needs.</source>
        <extracomment>A sync error: the WebDAV server does not give the version tags (ETags) that sync relies on.</extracomment>
        <translation>서버가 동기화에 필요한 ETag를 제공하지 않습니다.</translation>
    </message>
    <message>
        <source>The server&apos;s storage is full.</source>
        <extracomment>A sync error: the WebDAV server has no room left for the user&apos;s data.</extracomment>
        <translation>서버 저장 공간이 가득 찼습니다.</translation>
    </message>
    <message>
        <source>The server is unavailable.</source>
        <extracomment>A sync error: the WebDAV server answered with an error of its own (it is tried again later).</extracomment>
        <translation>서버를 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>The server is busy.</source>
        <extracomment>A sync error: the WebDAV server asked to slow down (it is tried again later).</extracomment>
        <translation>서버가 사용 중입니다.</translation>
    </message>
    <message>
        <source>The server cannot be reached.</source>
        <extracomment>A sync error: the WebDAV server cannot be reached (no network, wrong host name, server down).</extracomment>
        <translation>서버에 연결할 수 없습니다.</translation>
    </message>
    <message>
        <source>The connection to the server was lost.</source>
        <extracomment>A sync error: the connection to the WebDAV server broke off or timed out.</extracomment>
        <translation>서버와의 연결이 끊어졌습니다.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted.</source>
        <extracomment>A sync error: the WebDAV server&apos;s TLS certificate is not trusted.</extracomment>
        <translation>서버 인증서를 신뢰할 수 없습니다.</translation>
    </message>
    <message>
        <source>The server does not let this account use that folder.</source>
        <extracomment>A sync error: the WebDAV server does not let this account read or write the chosen folder.</extracomment>
        <translation>서버가 이 계정에 해당 폴더 사용을 허용하지 않습니다.</translation>
    </message>
    <message>
        <source>The server sent the request elsewhere. Check the server address.</source>
        <extracomment>A sync error: the WebDAV server sent the request to another address.</extracomment>
        <translation>서버가 요청을 다른 곳으로 보냈습니다. 서버 주소를 확인하세요.</translation>
    </message>
    <message>
        <source>The server refused the request (HTTP %1).</source>
        <extracomment>A sync error: the WebDAV server refused a request. %1 is the HTTP status number.</extracomment>
        <translation>서버가 요청을 거부했습니다(HTTP %1).</translation>
    </message>
    <message>
        <source>The app&apos;s data on the server was removed.</source>
        <extracomment>A sync error: the app&apos;s folder on the WebDAV server was removed (it is made again).</extracomment>
        <translation>서버에 있던 앱 데이터가 삭제되었습니다.</translation>
    </message>
    <message>
        <source>The folder of the server address does not exist.</source>
        <extracomment>A sync error: the folder in the WebDAV server address does not exist and cannot be made.</extracomment>
        <translation>서버 주소의 폴더가 없습니다.</translation>
    </message>
    <message>
        <source>The item was changed on another computer.</source>
        <extracomment>A sync error: the item was changed on another computer first.</extracomment>
        <translation>항목이 다른 컴퓨터에서 변경되었습니다.</translation>
    </message>
    <message>
        <source>The item was deleted on another computer.</source>
        <extracomment>A sync error: the item was deleted on the server by another computer.</extracomment>
        <translation>항목이 다른 컴퓨터에서 삭제되었습니다.</translation>
    </message>
    <message>
        <source>The server&apos;s account file cannot be read.</source>
        <extracomment>A sync error: the account file on the WebDAV server is damaged or of an unknown kind.</extracomment>
        <translation>서버의 계정 파일을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>An attached file cannot be read.</source>
        <extracomment>A sync error: a file attached to a task cannot be read for upload.</extracomment>
        <translation>첨부 파일을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>An item&apos;s name cannot be used on the server.</source>
        <extracomment>A sync error: an item&apos;s name cannot be used as a file name on the server.</extracomment>
        <translation>항목 이름을 서버에서 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>The server said: “%1”</source>
        <extracomment>After &quot;The server refused the user name or password.&quot;: %1 is the server&apos;s own reason.</extracomment>
        <translation>서버 응답: “%1”</translation>
    </message>
</context>
<context>
    <name>ClaudeCodeCardView</name>
    <message>
        <source>AI Connectors</source>
        <extracomment>Title of the settings card of the local task API and the AI assistants&apos; connectors</extracomment>
        <translation>AI 커넥터</translation>
    </message>
    <message>
        <source>Install via: npm install -g @anthropic-ai/claude-code</source>
        <extracomment>Install hint under the claude tool&apos;s path field</extracomment>
        <translation>설치 방법: npm install -g @anthropic-ai/claude-code</translation>
    </message>
    <message>
        <source>Open Anthropic Console</source>
        <extracomment>Link to the web page where Anthropic API keys are made</extracomment>
        <translation>Anthropic Console 열기</translation>
    </message>
    <message>
        <source>Enable Local API</source>
        <extracomment>Switch of the local task API</extracomment>
        <translation>로컬 API 사용</translation>
    </message>
    <message>
        <source>Lets AI assistants on this computer read and manage your tasks. Nothing leaves your machine.</source>
        <translation>이 컴퓨터의 AI 어시스턴트가 작업을 읽고 관리할 수 있게 합니다. 어떤 데이터도 컴퓨터 밖으로 나가지 않습니다.</translation>
    </message>
    <message>
        <source>Local API on port %1</source>
        <translation>포트 %1의 로컬 API</translation>
    </message>
    <message>
        <source>Port</source>
        <extracomment>Label of the local task API&apos;s port field</extracomment>
        <translation>포트</translation>
    </message>
    <message>
        <source>Press ↵ to apply</source>
        <extracomment>Hint beside the port field: Return applies the typed port</extracomment>
        <translation>↵ 키를 눌러 적용</translation>
    </message>
    <message>
        <source>Connect an assistant</source>
        <extracomment>Heading over the list of AI assistants Quorent can be registered with</extracomment>
        <translation>어시스턴트 연결</translation>
    </message>
    <message>
        <source>Restart the assistant after connecting so it picks up the change.</source>
        <translation>연결한 후 변경 사항이 적용되도록 어시스턴트를 다시 시작하세요.</translation>
    </message>
    <message>
        <source>Set up by hand</source>
        <extracomment>Heading of the manual set-up of the connector</extracomment>
        <translation>직접 설정</translation>
    </message>
    <message>
        <source>For an assistant not listed above, point it at this MCP server:</source>
        <translation>위 목록에 없는 어시스턴트는 이 MCP 서버를 가리키도록 설정하세요:</translation>
    </message>
    <message>
        <source>ChatGPT is not listed: it only accepts MCP servers reachable over the internet, and Quorent&apos;s runs entirely on this computer.</source>
        <translation>ChatGPT는 목록에 없습니다. ChatGPT는 인터넷으로 접근할 수 있는 MCP 서버만 받는데, Quorent의 서버는 전적으로 이 컴퓨터에서 실행됩니다.</translation>
    </message>
    <message>
        <source>Waiting for the keyring to hand over the API token…</source>
        <extracomment>Status of the local task API while its start waits for the desktop keyring to answer</extracomment>
        <translation>키링이 API 토큰을 넘겨주기를 기다리는 중…</translation>
    </message>
</context>
<context>
    <name>ClaudeDelegateManager</name>
    <message>
        <source>Claude Code CLI not found. Set the path in Settings → Claude Code, or switch to API mode.</source>
        <translation>Claude Code CLI를 찾을 수 없습니다. 설정 → Claude Code에서 경로를 설정하거나 API 모드로 전환하세요.</translation>
    </message>
    <message>
        <source>No Anthropic API key set. Go to Settings → Claude Code to add it.</source>
        <translation>Anthropic API 키가 설정되지 않았습니다. 설정 → Claude Code에서 추가하세요.</translation>
    </message>
    <message>
        <source>Codex CLI not found. Set the path in Settings → ChatGPT, or switch to API mode.</source>
        <translation>Codex CLI를 찾을 수 없습니다. 설정 → ChatGPT에서 경로를 설정하거나 API 모드로 전환하세요.</translation>
    </message>
    <message>
        <source>%1 exited with code %2.</source>
        <extracomment>An AI delegation error. 1: the tool&apos;s name (Claude or Codex). 2: the exit code.</extracomment>
        <translation>%1이(가) 코드 %2(으)로 종료되었습니다.</translation>
    </message>
    <message>
        <source>Could not launch %1: %2</source>
        <extracomment>An AI delegation error. 1: the tool&apos;s name (Claude or Codex). 2: the system&apos;s reason.</extracomment>
        <translation>%1을(를) 실행할 수 없습니다: %2</translation>
    </message>
    <message>
        <source>The %1 address in the settings is not usable.</source>
        <extracomment>An AI delegation error. Placeholder is the vendor name, a product name.</extracomment>
        <translation>설정의 %1 주소를 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>Rate limited — try again shortly.</source>
        <extracomment>AI delegation error: the vendor&apos;s API is throttling us</extracomment>
        <translation>요청 한도를 초과했습니다 — 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Invalid %1 API key — check Settings → Claude Code.</source>
        <extracomment>AI delegation error. Placeholder is the vendor name, a product name; Claude Code is a settings card title.</extracomment>
        <translation>%1 API 키가 잘못되었습니다 — 설정 → Claude Code를 확인하세요.</translation>
    </message>
    <message>
        <source>%1 API error (HTTP %2).</source>
        <extracomment>AI delegation error. 1: the vendor name, a product name. 2: the HTTP status code.</extracomment>
        <translation>%1 API 오류(HTTP %2).</translation>
    </message>
    <message numerus="yes">
        <source>%1 sent nothing for %n second(s).</source>
        <extracomment>AI delegation error. 1: the vendor name, a product name; %n: seconds.</extracomment>
        <translation>
            <numerusform>%1에서 %n초 동안 아무것도 보내지 않았습니다.</numerusform>
        </translation>
    </message>
    <message>
        <source>Empty response from %1. Check your API key.</source>
        <extracomment>AI delegation error. Placeholder is the vendor name, a product name.</extracomment>
        <translation>%1의 응답이 비어 있습니다. API 키를 확인하세요.</translation>
    </message>
    <message>
        <source>This OpenAI key cannot use the model “%1”. Choose another model in Settings → ChatGPT, then try again.</source>
        <extracomment>AI delegation error. Placeholder is the model&apos;s name (e.g. gpt-6-luna); ChatGPT is a settings card title, where the model is chosen.</extracomment>
        <translation>이 OpenAI 키로는 모델 &apos;%1&apos;을(를) 사용할 수 없습니다. 설정 → ChatGPT에서 다른 모델을 선택한 다음 다시 시도하세요.</translation>
    </message>
    <message>
        <source>%1 reached its length limit before it wrote an answer.</source>
        <extracomment>AI delegation error. Placeholder is the vendor name, a product name.</extracomment>
        <translation>%1이(가) 답변을 쓰기 전에 길이 제한에 도달했습니다.</translation>
    </message>
    <message>
        <source>No OpenAI API key set. Go to Settings → ChatGPT to add it.</source>
        <translation>OpenAI API 키가 설정되지 않았습니다. 설정 → ChatGPT에서 추가하세요.</translation>
    </message>
    <message>
        <source>Invalid %1 API key — check Settings → ChatGPT.</source>
        <translation>%1 API 키가 잘못되었습니다 — 설정 → ChatGPT를 확인하세요.</translation>
    </message>
</context>
<context>
    <name>ClaudeDelegatePopover</name>
    <message>
        <source>Delegate Task</source>
        <extracomment>Title of the AI-delegate popover</extracomment>
        <translation>작업 맡기기</translation>
    </message>
    <message>
        <source>The AI will autonomously work on this task using all available context.</source>
        <translation>AI가 사용 가능한 모든 맥락을 활용해 이 작업을 자율적으로 수행합니다.</translation>
    </message>
    <message>
        <source>Notes attached</source>
        <extracomment>Badge in the AI-delegate popover: the task&apos;s notes will be sent along</extracomment>
        <translation>메모 첨부됨</translation>
    </message>
    <message>
        <source>Transcript attached</source>
        <extracomment>Badge in the AI-delegate popover: the task&apos;s transcript will be sent along</extracomment>
        <translation>전사본 첨부됨</translation>
    </message>
    <message>
        <source>Delegate to ChatGPT</source>
        <extracomment>Button of the AI-delegate popover</extracomment>
        <translation>ChatGPT에게 맡기기</translation>
    </message>
    <message>
        <source>Delegate to Claude</source>
        <translation>Claude에게 맡기기</translation>
    </message>
    <message>
        <source>Claude is working…</source>
        <translation>Claude가 작업 중…</translation>
    </message>
    <message>
        <source>ChatGPT is working…</source>
        <translation>ChatGPT가 작업 중…</translation>
    </message>
    <message>
        <source>Working…</source>
        <translation>작업 중…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button: stop the running AI delegation</extracomment>
        <translation>취소</translation>
    </message>
    <message>
        <source>Analyzing task context and executing…</source>
        <translation>작업 맥락을 분석하고 실행하는 중…</translation>
    </message>
    <message>
        <source>Needs Your Attention</source>
        <extracomment>Title of the AI-delegate popover when the answer asks the user for something</extracomment>
        <translation>확인이 필요합니다</translation>
    </message>
    <message>
        <source>%1 completed what it could but flagged some items that need your input.</source>
        <extracomment>Placeholder is the assistant&apos;s name, &quot;Claude&quot;, &quot;ChatGPT&quot; or &quot;AI&quot;</extracomment>
        <translation>%1이(가) 가능한 작업을 마쳤지만 입력이 필요한 항목을 몇 가지 표시했습니다.</translation>
    </message>
    <message>
        <source>%1 Finished</source>
        <extracomment>Title of the AI-delegate popover after a run. Placeholder is the assistant&apos;s name</extracomment>
        <translation>%1 완료</translation>
    </message>
    <message>
        <source>Re-run</source>
        <extracomment>Button: run the AI delegation of this task again</extracomment>
        <translation>다시 실행</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>Button: put the AI&apos;s answer on the clipboard</extracomment>
        <translation>복사</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <extracomment>Button: clear the AI&apos;s result from the task row</extracomment>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Could Not Start</source>
        <extracomment>Title of the AI-delegate popover when the delegation failed</extracomment>
        <translation>시작할 수 없음</translation>
    </message>
    <message>
        <source>Retry</source>
        <extracomment>Button: try the failed AI delegation again</extracomment>
        <translation>다시 시도</translation>
    </message>
    <message>
        <source>The answer is cut short: %1 reached its length limit.</source>
        <extracomment>Under an AI answer that the service&apos;s token limit ended. Placeholder is the assistant&apos;s name</extracomment>
        <translation>답변이 잘렸습니다: %1이(가) 길이 제한에 도달했습니다.</translation>
    </message>
</context>
<context>
    <name>ClockSettingsCardView</name>
    <message>
        <source>Clock &amp; Schedule</source>
        <extracomment>Title of the clock and schedule card in the settings</extracomment>
        <translation>시계 및 일정</translation>
    </message>
    <message>
        <source>24-Hour Clock</source>
        <extracomment>Clock setting</extracomment>
        <translation>24시간제</translation>
    </message>
    <message>
        <source>Show times like 14:30 instead of 2:30 PM</source>
        <extracomment>Help text of the 24-hour clock setting</extracomment>
        <translation>2:30 PM 대신 14:30처럼 시간 표시</translation>
    </message>
    <message>
        <source>Day Starts At</source>
        <extracomment>Clock setting: when the logical day begins</extracomment>
        <translation>하루 시작 시간</translation>
    </message>
    <message>
        <source>Tasks and progress reset at this time each day</source>
        <extracomment>Help text of the day start setting</extracomment>
        <translation>작업과 진행 상황이 매일 이 시간에 초기화됩니다</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>Button that puts the day start back to midnight</extracomment>
        <translation>재설정</translation>
    </message>
    <message>
        <source>Focus Hours</source>
        <extracomment>Clock setting: a window of the day for scheduling</extracomment>
        <translation>집중 시간</translation>
    </message>
    <message>
        <source>Limit task scheduling to a specific window</source>
        <extracomment>Help text of the focus hours setting</extracomment>
        <translation>작업 일정을 특정 시간대로 제한</translation>
    </message>
    <message>
        <source>Start</source>
        <extracomment>Start of the focus hours</extracomment>
        <translation>시작</translation>
    </message>
    <message>
        <source>End</source>
        <extracomment>End of the focus hours</extracomment>
        <translation>종료</translation>
    </message>
</context>
<context>
    <name>CloudSyncEngine</name>
    <message>
        <source>Sync error: %1</source>
        <extracomment>Sync status: a sync step failed; %1 is the reason.</extracomment>
        <translation>동기화 오류: %1</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <extracomment>Sync status: a fetch or send is under way.</extracomment>
        <translation>동기화 중…</translation>
    </message>
    <message>
        <source>Up to date</source>
        <extracomment>Sync status: the last fetch or send finished.</extracomment>
        <translation>최신 버전</translation>
    </message>
    <message>
        <source>Offline — will sync later</source>
        <extracomment>Sync status: the sync service cannot be reached; changes wait.</extracomment>
        <translation>오프라인 — 나중에 동기화됨</translation>
    </message>
    <message>
        <source>Sync off</source>
        <extracomment>Sync status: cloud sync is switched off in the settings.</extracomment>
        <translation>동기화 꺼짐</translation>
    </message>
    <message>
        <source>Not signed in to your sync folder or server</source>
        <extracomment>Sync status: no sync account (no sync folder or server chosen).</extracomment>
        <translation>동기화 폴더 또는 서버에 로그인되어 있지 않음</translation>
    </message>
    <message>
        <source>Sync storage is full</source>
        <extracomment>The reason shown after &quot;Sync error: &quot; when the sync storage is full.</extracomment>
        <translation>동기화 저장 공간이 가득 찼습니다</translation>
    </message>
    <message>
        <source>The server refused the sign-in</source>
        <extracomment>Sync status: the sync server refused the user name or password.</extracomment>
        <translation>서버가 로그인을 거부했습니다</translation>
    </message>
</context>
<context>
    <name>CodeReviewBadge</name>
    <message>
        <source>Draft</source>
        <extracomment>Pull/merge-request status: still a draft</extracomment>
        <translation>초안</translation>
    </message>
    <message>
        <source>Approved</source>
        <extracomment>Pull/merge-request status: approved</extracomment>
        <translation>승인됨</translation>
    </message>
    <message>
        <source>Needs Review</source>
        <extracomment>Pull/merge-request status: waiting for YOUR review</extracomment>
        <translation>리뷰 필요</translation>
    </message>
    <message>
        <source>Changes</source>
        <extracomment>Pull-request status: a reviewer requested changes</extracomment>
        <translation>변경 요청</translation>
    </message>
    <message>
        <source>Awaiting</source>
        <extracomment>Pull-request status: your own PR is waiting for someone to review it</extracomment>
        <translation>대기 중</translation>
    </message>
    <message>
        <source>Reviewed</source>
        <extracomment>Pull-request status: you have already reviewed it</extracomment>
        <translation>리뷰함</translation>
    </message>
    <message>
        <source>You Approved</source>
        <extracomment>Merge-request status: you approved it</extracomment>
        <translation>내가 승인함</translation>
    </message>
    <message numerus="yes">
        <source>%n left</source>
        <extracomment>Merge-request status: how many more approvals are still required. %n is the count.</extracomment>
        <translation>
            <numerusform>%n개 남음</numerusform>
        </translation>
    </message>
    <message>
        <source>Approved ✓</source>
        <extracomment>Merge-request status: approved, with a tick. Keep the ✓.</extracomment>
        <translation>승인됨 ✓</translation>
    </message>
</context>
<context>
    <name>CodeReviewCardView</name>
    <message>
        <source>Code Review</source>
        <extracomment>Title of the settings card for GitHub and GitLab</extracomment>
        <translation>코드 리뷰</translation>
    </message>
    <message>
        <source>Connect GitHub</source>
        <extracomment>Title of the GitHub tab&apos;s connect box; GitHub is a product name
----------
Button that checks the GitHub token and connects</extracomment>
        <translation>GitHub 연결</translation>
    </message>
    <message>
        <source>Connect GitLab</source>
        <translation>GitLab 연결</translation>
    </message>
    <message>
        <source>Create a Personal Access Token at %1/settings/tokens with repo scope.</source>
        <extracomment>Where to make a GitHub token. %1 is GitHub&apos;s web host.</extracomment>
        <translation>%1/settings/tokens에서 repo 범위로 Personal Access Token을 만드세요.</translation>
    </message>
    <message>
        <source>Create a Personal Access Token with read_api scope at GitLab → User Settings → Access Tokens.</source>
        <translation>GitLab → User Settings → Access Tokens에서 read_api 범위로 Personal Access Token을 만드세요.</translation>
    </message>
    <message>
        <source>Domain</source>
        <extracomment>Caption of the GitLab site field</extracomment>
        <translation>도메인</translation>
    </message>
    <message>
        <source>%1 (or your self-hosted domain)</source>
        <extracomment>Placeholder of the GitLab site field. %1 is the public GitLab host.</extracomment>
        <translation>%1(또는 자체 호스팅 도메인)</translation>
    </message>
    <message>
        <source>Personal Access Token</source>
        <extracomment>Caption of the code review token field; the services&apos; own term</extracomment>
        <translation>Personal Access Token</translation>
    </message>
    <message>
        <source>Verifying…</source>
        <extracomment>Connect button while the token is being checked</extracomment>
        <translation>확인 중…</translation>
    </message>
    <message>
        <source>Create a token with repo or public_repo scope</source>
        <extracomment>How-to step of the GitHub tab</extracomment>
        <translation>repo 또는 public_repo 범위로 토큰 만들기</translation>
    </message>
    <message>
        <source>See all your open PRs and review requests</source>
        <extracomment>How-to step of the GitHub tab</extracomment>
        <translation>열려 있는 내 PR과 리뷰 요청을 모두 확인</translation>
    </message>
    <message>
        <source>Click any PR to open it in the browser</source>
        <extracomment>How-to step of the GitHub tab</extracomment>
        <translation>PR을 클릭하면 브라우저에서 열립니다</translation>
    </message>
    <message>
        <source>Click + to add a PR as a Quorent task</source>
        <extracomment>How-to step of the GitHub tab; + is the add button of a row</extracomment>
        <translation>+를 클릭해 PR을 Quorent 작업으로 추가</translation>
    </message>
    <message>
        <source>Supports %1 and self-hosted instances</source>
        <extracomment>How-to step of the GitLab tab. %1 is the public GitLab host.</extracomment>
        <translation>%1 및 자체 호스팅 인스턴스 지원</translation>
    </message>
    <message>
        <source>Create a token with read_api scope</source>
        <extracomment>How-to step of the GitLab tab</extracomment>
        <translation>read_api 범위로 토큰 만들기</translation>
    </message>
    <message>
        <source>See your authored MRs and ones needing your review</source>
        <extracomment>How-to step of the GitLab tab</extracomment>
        <translation>내가 만든 MR과 내 리뷰가 필요한 MR 확인</translation>
    </message>
    <message>
        <source>Click any MR to open it, or + to add as a task</source>
        <extracomment>How-to step of the GitLab tab; + is the add button of a row</extracomment>
        <translation>MR을 클릭하면 열리고, +를 누르면 작업으로 추가됩니다</translation>
    </message>
    <message>
        <source>Refresh</source>
        <extracomment>Tooltip of the code review card&apos;s refresh button</extracomment>
        <translation>새로 고침</translation>
    </message>
    <message>
        <source>No open PRs assigned to you or awaiting your review.</source>
        <extracomment>The GitHub tab when there is nothing to show</extracomment>
        <translation>나에게 할당되었거나 내 리뷰를 기다리는 열린 PR이 없습니다.</translation>
    </message>
    <message>
        <source>No open MRs assigned to you or awaiting your review.</source>
        <translation>나에게 할당되었거나 내 리뷰를 기다리는 열린 MR이 없습니다.</translation>
    </message>
    <message>
        <source>Your Pull Requests</source>
        <extracomment>Heading of the user&apos;s own pull or merge requests</extracomment>
        <translation>내 풀 리퀘스트</translation>
    </message>
    <message>
        <source>Your Merge Requests</source>
        <translation>내 머지 리퀘스트</translation>
    </message>
    <message>
        <source>Review Requested</source>
        <extracomment>Heading of the requests awaiting the user&apos;s review</extracomment>
        <translation>리뷰 요청됨</translation>
    </message>
    <message>
        <source>Open in browser</source>
        <extracomment>Tooltip of a code review row&apos;s open button</extracomment>
        <translation>브라우저에서 열기</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of a code review row</extracomment>
        <translation>작업 보드에 추가</translation>
    </message>
</context>
<context>
    <name>ColorSwatch</name>
    <message>
        <source>Colour %1</source>
        <extracomment>Accessible name of a colour choice in the list editor. %1: its position, 1 to 5</extracomment>
        <translation>색상 %1</translation>
    </message>
</context>
<context>
    <name>CompactStepButton</name>
    <message>
        <source>Untitled step</source>
        <extracomment>Placeholder for a checklist sub-step the user left unnamed</extracomment>
        <translation>제목 없는 단계</translation>
    </message>
</context>
<context>
    <name>ConnectorConfig</name>
    <message>
        <source>%1 could not be changed without touching more than the Quorent entry, so it was left as it is.</source>
        <translation>Quorent 항목 외의 부분을 건드리지 않고는 %1을(를) 바꿀 수 없어 그대로 두었습니다.</translation>
    </message>
    <message>
        <source>%1 does not hold a JSON object, so it was left as it is.</source>
        <translation>%1에 JSON 객체가 없어 그대로 두었습니다.</translation>
    </message>
    <message>
        <source>%1 is not UTF-8 text, so it was left as it is.</source>
        <translation>%1은(는) UTF-8 텍스트가 아니어서 그대로 두었습니다.</translation>
    </message>
    <message>
        <source>%1 is not valid TOML (line %2: %3), so it was left as it is.</source>
        <translation>%1은(는) 올바른 TOML이 아니어서(%2번째 줄: %3) 그대로 두었습니다.</translation>
    </message>
    <message>
        <source>%1 holds an &quot;mcpServers&quot; entry that is not an object, so it was left as it is.</source>
        <translation>%1의 “mcpServers” 항목이 객체가 아니어서 그대로 두었습니다.</translation>
    </message>
    <message>
        <source>%1 holds an &quot;mcp_servers&quot; entry that is not a table, so it was left as it is.</source>
        <translation>%1의 “mcp_servers” 항목이 테이블이 아니어서 그대로 두었습니다.</translation>
    </message>
</context>
<context>
    <name>ConnectorRow</name>
    <message>
        <source>Not installed</source>
        <extracomment>AI connector state: the assistant was not found on this computer</extracomment>
        <translation>설치되지 않음</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Button: remove Quorent from an AI assistant</extracomment>
        <translation>연결 해제</translation>
    </message>
    <message>
        <source>Connect</source>
        <extracomment>Button: register Quorent with an AI assistant</extracomment>
        <translation>연결</translation>
    </message>
    <message>
        <source>Disconnecting…</source>
        <extracomment>Button, greyed while Quorent is being removed from an AI assistant</extracomment>
        <translation>연결 해제 중…</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>Button, greyed while Quorent is being registered with an AI assistant</extracomment>
        <translation>연결 중…</translation>
    </message>
</context>
<context>
    <name>CountdownCard</name>
    <message>
        <source>left</source>
        <extracomment>Countdown suffix in the drawer header: the time shown is what is left of the running block.</extracomment>
        <translation>남음</translation>
    </message>
</context>
<context>
    <name>DayListRow</name>
    <message>
        <source>NOW</source>
        <extracomment>Mark on the day list row of the block that is running now</extracomment>
        <translation>지금</translation>
    </message>
    <message>
        <source>Notes</source>
        <extracomment>Tooltip of the notes button on a day list row</extracomment>
        <translation>메모</translation>
    </message>
    <message>
        <source>Mark as not done</source>
        <extracomment>Tooltip of the done toggle of a finished task in the day list</extracomment>
        <translation>미완료로 표시</translation>
    </message>
    <message>
        <source>Mark as done</source>
        <extracomment>Tooltip of the done toggle of an open task in the day list</extracomment>
        <translation>완료로 표시</translation>
    </message>
</context>
<context>
    <name>DayListView</name>
    <message>
        <source>Nothing scheduled</source>
        <extracomment>Day list with no tasks on the selected day</extracomment>
        <translation>예정된 항목 없음</translation>
    </message>
    <message>
        <source>Unscheduled</source>
        <extracomment>Section header of the day list for tasks without a start time</extracomment>
        <translation>시간 미정</translation>
    </message>
    <message numerus="yes">
        <source>%n blocks</source>
        <extracomment>Day summary: how many blocks are scheduled. Placeholder is the count.</extracomment>
        <translation>
            <numerusform>블록 %n개</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n done</source>
        <extracomment>Day summary: how many of the day&apos;s blocks are finished. Placeholder is the count.</extracomment>
        <translation>
            <numerusform>%n개 완료</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DayResetMarker</name>
    <message>
        <source>Day resets · %1</source>
        <extracomment>Marker where the logical day starts; the placeholder is a time of day.</extracomment>
        <translation>하루 시작 · %1</translation>
    </message>
</context>
<context>
    <name>DayTimelineSection</name>
    <message>
        <source>No tasks during focus hours</source>
        <extracomment>Shown in the focus-hours block of the day list when nothing is planned then</extracomment>
        <translation>집중 시간에 예정된 작업 없음</translation>
    </message>
</context>
<context>
    <name>DiscordCardView</name>
    <message>
        <source>Session expired — paste a new token to reconnect.</source>
        <extracomment>Shown while Discord refuses the stored token</extracomment>
        <translation>세션이 만료되었습니다 — 다시 연결하려면 새 토큰을 붙여넣으세요.</translation>
    </message>
    <message>
        <source>Get your Discord token</source>
        <extracomment>Sign-in step of the Discord card</extracomment>
        <translation>Discord 토큰 받기</translation>
    </message>
    <message>
        <source>Open Discord in Chrome or Firefox (discord.com/app)</source>
        <extracomment>Discord sign-in instruction; the address is Discord&apos;s web app</extracomment>
        <translation>Chrome 또는 Firefox에서 Discord를 여세요(discord.com/app)</translation>
    </message>
    <message>
        <source>Run this, then copy the token it prints:</source>
        <extracomment>Discord sign-in instruction</extracomment>
        <translation>이 코드를 실행한 다음, 출력된 토큰을 복사하세요:</translation>
    </message>
    <message>
        <source>No console access? Open the Network tab, reload, click any request to discord.com/api and copy its Authorization header instead.</source>
        <extracomment>Discord sign-in hint; Network and Authorization are the browsers&apos; own words</extracomment>
        <translation>콘솔을 쓸 수 없나요? 대신 Network 탭을 열고 새로 고친 다음, discord.com/api로 가는 요청을 아무거나 클릭해 Authorization 헤더를 복사하세요.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>The Discord paste button while the token is being checked</extracomment>
        <translation>연결 중…</translation>
    </message>
    <message>
        <source>Paste Token</source>
        <extracomment>Button that takes the Discord token from the clipboard and signs in</extracomment>
        <translation>토큰 붙여넣기</translation>
    </message>
    <message>
        <source>Nothing pasted yet</source>
        <extracomment>Status of a token field before anything was pasted</extracomment>
        <translation>아직 붙여넣은 내용 없음</translation>
    </message>
    <message>
        <source>Server</source>
        <extracomment>Heading of the Discord server picker</extracomment>
        <translation>서버</translation>
    </message>
    <message>
        <source>Refresh server list</source>
        <extracomment>Tooltip of the Discord server picker&apos;s reload button</extracomment>
        <translation>서버 목록 새로 고침</translation>
    </message>
    <message>
        <source>No servers found.</source>
        <extracomment>The Discord server picker when the list is empty</extracomment>
        <translation>서버를 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>No text channels found.</source>
        <extracomment>The Discord channel picker when the server has no text channel</extracomment>
        <translation>텍스트 채널을 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>Monitoring all channels in this server.</source>
        <extracomment>Summary of the Discord channel picker when every channel is watched</extracomment>
        <translation>이 서버의 모든 채널을 모니터링하고 있습니다.</translation>
    </message>
    <message>
        <source>Add a note (reply to task message)</source>
        <extracomment>Command group of the Discord card</extracomment>
        <translation>메모 추가(작업 메시지에 답장)</translation>
    </message>
    <message>
        <source>Prefix required: &quot;create task&quot;, &quot;add task&quot;, or &quot;new task&quot;. Duration defaults to the value set below.</source>
        <extracomment>Help of the create commands; the quoted words are the commands and stay in English</extracomment>
        <translation>접두어 필요: “create task”, “add task” 또는 “new task”. 시간은 아래에서 설정한 값이 기본값입니다.</translation>
    </message>
    <message>
        <source>&quot;current&quot; shows the active task + notes. &quot;next&quot; shows the upcoming task.</source>
        <extracomment>Help of the Discord questions; the quoted words are the commands and stay in English</extracomment>
        <translation>“current”는 진행 중인 작업과 메모를 보여 줍니다. “next”는 다음 작업을 보여 줍니다.</translation>
    </message>
    <message>
        <source>Reply to any Quorent-created task message with &quot;note:&quot; to attach a note. You&apos;ll get 👍📝 to confirm.</source>
        <extracomment>Help of Discord&apos;s note replies; &quot;note:&quot; stays in English</extracomment>
        <translation>Quorent가 만든 작업 메시지에 “note:”로 답장하면 메모가 추가됩니다. 확인 표시로 👍📝가 달립니다.</translation>
    </message>
</context>
<context>
    <name>DiscordManager</name>
    <message>
        <source>Could not reach Discord. Check the connection and try again.</source>
        <extracomment>Discord card: a request got no answer. &quot;Discord&quot; is a product name.</extracomment>
        <translation>Discord에 연결할 수 없습니다. 연결을 확인하고 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Discord no longer accepts the sign-in. Sign in again.</source>
        <extracomment>Discord card: the stored sign-in was refused while reading messages</extracomment>
        <translation>Discord에서 더 이상 이 로그인을 받지 않습니다. 다시 로그인하세요.</translation>
    </message>
    <message>
        <source>Discord did not accept the sign-in. Sign in again if this persists.</source>
        <extracomment>Discord card: the stored sign-in was refused while loading a list</extracomment>
        <translation>Discord에서 로그인을 받지 않았습니다. 계속 이러면 다시 로그인하세요.</translation>
    </message>
    <message>
        <source>Discord refused access to a server or channel. Check your permissions there.</source>
        <extracomment>Discord card: the account may not read or write there</extracomment>
        <translation>Discord에서 서버 또는 채널 접근을 거부했습니다. 그곳에서의 권한을 확인하세요.</translation>
    </message>
    <message>
        <source>Discord could not find a server, channel or message. It may have been deleted.</source>
        <extracomment>Discord card: a server, channel or message is gone</extracomment>
        <translation>Discord에서 서버, 채널 또는 메시지를 찾을 수 없습니다. 삭제되었을 수 있습니다.</translation>
    </message>
    <message numerus="yes">
        <source>Discord asks to wait. Trying again in %n second(s).</source>
        <translation>
            <numerusform>Discord에서 잠시 기다려 달라고 합니다. %n초 후에 다시 시도합니다.</numerusform>
        </translation>
    </message>
    <message>
        <source>Discord asks to wait. Trying again shortly.</source>
        <extracomment>Discord card: too many requests, without a wait given</extracomment>
        <translation>Discord에서 잠시 기다려 달라고 합니다. 곧 다시 시도합니다.</translation>
    </message>
    <message>
        <source>Discord sent an answer that could not be read.</source>
        <extracomment>Discord card: an answer that could not be read</extracomment>
        <translation>Discord에서 읽을 수 없는 응답을 보냈습니다.</translation>
    </message>
    <message>
        <source>Discord answered with an error (status %1). Trying again later.</source>
        <extracomment>Discord card: a request failed. %1 is the HTTP status code.</extracomment>
        <translation>Discord에서 오류를 반환했습니다(상태 %1). 나중에 다시 시도합니다.</translation>
    </message>
    <message>
        <source>Invalid token — check that you copied the Authorization header correctly</source>
        <extracomment>Discord sign-in: the pasted token was refused</extracomment>
        <translation>토큰이 잘못되었습니다 — Authorization 헤더를 정확히 복사했는지 확인하세요</translation>
    </message>
    <message>
        <source>Could not reach Discord</source>
        <extracomment>Discord sign-in: no usable answer. &quot;Discord&quot; is a product name.</extracomment>
        <translation>Discord에 연결할 수 없습니다</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>Discord sign-in: the desktop keyring did not take the token. %1 is the keyring&apos;s reason.</extracomment>
        <translation>토큰을 키링에 저장할 수 없습니다: %1</translation>
    </message>
</context>
<context>
    <name>DrawerEditMode</name>
    <message>
        <source>+15m</source>
        <extracomment>Bulk action: push the selected blocks 15 minutes later</extracomment>
        <translation>+15분</translation>
    </message>
    <message>
        <source>+30m</source>
        <extracomment>Bulk action: push the selected blocks 30 minutes later</extracomment>
        <translation>+30분</translation>
    </message>
    <message>
        <source>+1h</source>
        <extracomment>Bulk action: push the selected blocks 1 hour later</extracomment>
        <translation>+1시간</translation>
    </message>
    <message>
        <source>+2h</source>
        <extracomment>Bulk action: push the selected blocks 2 hours later</extracomment>
        <translation>+2시간</translation>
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
        <translation>기한 지남 — 마감일 %1</translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Tooltip of a due-date badge; %1 is the due date, such as &quot;Mon, Mar 3&quot;</extracomment>
        <translation>마감일 %1</translation>
    </message>
    <message>
        <source>Today</source>
        <extracomment>Due-date badge: the block is due today</extracomment>
        <translation>오늘</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <extracomment>Due-date badge: the block is due tomorrow</extracomment>
        <translation>내일</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <extracomment>Due-date badge: the block was due yesterday</extracomment>
        <translation>어제</translation>
    </message>
</context>
<context>
    <name>DueDateSection</name>
    <message>
        <source>Due date</source>
        <extracomment>Switch in the task editor that gives the task a deadline</extracomment>
        <translation>마감일</translation>
    </message>
    <message>
        <source>Overdue — was due %1</source>
        <extracomment>Due line of the task editor once the deadline has passed; %1 is a date such as Mon, Mar 3</extracomment>
        <translation>기한 지남 — 마감일 %1</translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Due line of the task editor; %1 is a date such as Mon, Mar 3</extracomment>
        <translation>마감일 %1</translation>
    </message>
</context>
<context>
    <name>Duration</name>
    <message>
        <source>%1m</source>
        <extracomment>Abbreviated duration, minutes only.</extracomment>
        <translation>%1분</translation>
    </message>
    <message>
        <source>%1h</source>
        <extracomment>Abbreviated duration, whole hours only.</extracomment>
        <translation>%1시간</translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <extracomment>Abbreviated duration, hours and minutes. 1: hours, 2: minutes.</extracomment>
        <translation>%1시간 %2분</translation>
    </message>
</context>
<context>
    <name>EntryRow</name>
    <message>
        <source>(No title)</source>
        <extracomment>Title of a calendar event that has none.</extracomment>
        <translation>(제목 없음)</translation>
    </message>
    <message>
        <source>No date</source>
        <extracomment>Subtitle of a Notion to-do without a due date.</extracomment>
        <translation>날짜 없음</translation>
    </message>
</context>
<context>
    <name>EventGridBlock</name>
    <message>
        <source>(No title)</source>
        <extracomment>Placeholder shown on a calendar event that has no title</extracomment>
        <translation>(제목 없음)</translation>
    </message>
</context>
<context>
    <name>EventRowText</name>
    <message>
        <source>Calendar Event</source>
        <extracomment>Name of a hidden calendar event that has no title</extracomment>
        <translation>캘린더 일정</translation>
    </message>
    <message>
        <source>Calendar</source>
        <extracomment>Source of a hidden calendar event whose calendar has no name</extracomment>
        <translation>캘린더</translation>
    </message>
</context>
<context>
    <name>FloatingTimerView</name>
    <message>
        <source>Drag to move · double-click to open Quorent</source>
        <extracomment>Tooltip of the floating timer card</extracomment>
        <translation>드래그하여 이동 · 이중 클릭하여 Quorent 열기</translation>
    </message>
    <message>
        <source>Open Quorent</source>
        <extracomment>Tooltip of the floating timer&apos;s button that opens the app</extracomment>
        <translation>Quorent 열기</translation>
    </message>
    <message>
        <source>Hide Timer</source>
        <extracomment>Tooltip of the floating timer&apos;s button that hides it for the rest of the block</extracomment>
        <translation>타이머 가리기</translation>
    </message>
</context>
<context>
    <name>FloatingTimerWindow</name>
    <message>
        <source>Quorent timer</source>
        <extracomment>Window title of the floating timer (read by assistive tools and window lists)</extracomment>
        <translation>Quorent 타이머</translation>
    </message>
</context>
<context>
    <name>FocusBoundaryBar</name>
    <message>
        <source>Focus · %1</source>
        <extracomment>Marker where the focus hours begin; the placeholder is a time of day.</extracomment>
        <translation>집중 · %1</translation>
    </message>
    <message>
        <source>Focus ends · %1</source>
        <extracomment>Marker where the focus hours end; the placeholder is a time of day.</extracomment>
        <translation>집중 종료 · %1</translation>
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
        <translation>%1 열기</translation>
    </message>
    <message>
        <source>Tasks</source>
        <extracomment>Bottom bar segment that shows the day&apos;s tasks</extracomment>
        <translation>작업</translation>
    </message>
    <message>
        <source>Schedule</source>
        <extracomment>Bottom bar segment that shows the schedule</extracomment>
        <translation>일정</translation>
    </message>
    <message>
        <source>More views</source>
        <extracomment>Bottom bar menu with the other views</extracomment>
        <translation>다른 보기</translation>
    </message>
    <message>
        <source>Analytics</source>
        <extracomment>&quot;More views&quot; menu item that opens the analytics</extracomment>
        <translation>분석</translation>
    </message>
    <message>
        <source>History</source>
        <extracomment>&quot;More views&quot; menu item that opens the logbook of completed work</extracomment>
        <translation>기록</translation>
    </message>
    <message>
        <source>Todos</source>
        <extracomment>&quot;More views&quot; menu item that opens the to-do lists</extracomment>
        <translation>할 일</translation>
    </message>
    <message>
        <source>List View</source>
        <extracomment>Bottom bar button hint: shows the day as a list again</extracomment>
        <translation>목록 보기</translation>
    </message>
    <message>
        <source>Grid View</source>
        <translation>격자 보기</translation>
    </message>
    <message>
        <source>Done</source>
        <extracomment>Bottom bar button hint: leaves edit mode</extracomment>
        <translation>완료</translation>
    </message>
    <message>
        <source>Select Tasks</source>
        <translation>작업 선택</translation>
    </message>
    <message>
        <source>Detach Window</source>
        <translation>윈도우 분리</translation>
    </message>
    <message>
        <source>New Task</source>
        <extracomment>Bottom bar button hint: opens the editor for a new task</extracomment>
        <translation>새로운 작업</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>Bottom bar button hint: opens the settings</extracomment>
        <translation>설정</translation>
    </message>
    <message>
        <source>Dock to Tray</source>
        <extracomment>Bottom bar button hint: puts the detached window back as the drawer at the screen edge, opened from the tray</extracomment>
        <translation>트레이에 고정</translation>
    </message>
</context>
<context>
    <name>FullscreenAlertWindow</name>
    <message>
        <source>Block ended</source>
        <extracomment>Window title of the full-screen alert shown when a block ends (read by assistive tools and window lists)</extracomment>
        <translation>블록 종료</translation>
    </message>
</context>
<context>
    <name>GitHubManager</name>
    <message>
        <source>Invalid token — check your Personal Access Token</source>
        <extracomment>GitHub connection error: the token was rejected. &quot;Personal Access Token&quot; is GitHub&apos;s own term for it.</extracomment>
        <translation>토큰이 잘못되었습니다 — Personal Access Token을 확인하세요</translation>
    </message>
    <message>
        <source>Could not reach GitHub</source>
        <extracomment>GitHub connection error: no answer came. GitHub is a product name.</extracomment>
        <translation>GitHub에 연결할 수 없습니다</translation>
    </message>
    <message>
        <source>Could not connect to GitHub (status %1)</source>
        <extracomment>GitHub connection error. %1 is the HTTP status code. GitHub is a product name.</extracomment>
        <translation>GitHub에 연결할 수 없습니다(상태 %1)</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>GitHub connection error: the desktop keyring did not take the token</extracomment>
        <translation>토큰을 키링에 저장할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>GitHub sent an answer that could not be read.</source>
        <extracomment>Code review card: GitHub&apos;s answer was no readable list. GitHub is a product name.</extracomment>
        <translation>GitHub에서 읽을 수 없는 응답을 보냈습니다.</translation>
    </message>
</context>
<context>
    <name>GitLabManager</name>
    <message>
        <source>GitLab site not found — check your domain</source>
        <extracomment>GitLab connection error: the site&apos;s domain cannot be reached as typed
----------
GitLab connection error: no GitLab answers at the domain given</extracomment>
        <translation>GitLab 사이트를 찾을 수 없습니다 — 도메인을 확인하세요</translation>
    </message>
    <message>
        <source>Invalid token — check your Personal Access Token</source>
        <extracomment>GitLab connection error: the token was rejected. &quot;Personal Access Token&quot; is GitLab&apos;s own term for it.</extracomment>
        <translation>토큰이 잘못되었습니다 — Personal Access Token을 확인하세요</translation>
    </message>
    <message>
        <source>Access denied — token needs read_api scope</source>
        <extracomment>GitLab connection error. &quot;read_api&quot; is the name of a GitLab token scope; keep it as it is.</extracomment>
        <translation>접근이 거부됨 — 토큰에 read_api 범위가 필요합니다</translation>
    </message>
    <message>
        <source>Could not reach GitLab at %1</source>
        <extracomment>GitLab connection error. %1 is the domain as the user typed it.</extracomment>
        <translation>%1의 GitLab에 연결할 수 없습니다</translation>
    </message>
    <message>
        <source>Could not connect to GitLab at %1 (status %2)</source>
        <extracomment>GitLab connection error. %1 is the domain as the user typed it, %2 the HTTP status code.</extracomment>
        <translation>%1의 GitLab에 연결할 수 없습니다(상태 %2)</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>GitLab connection error: the desktop keyring did not take the token</extracomment>
        <translation>토큰을 키링에 저장할 수 없습니다: %1</translation>
    </message>
</context>
<context>
    <name>GlobalHotKeys</name>
    <message>
        <source>Global shortcuts are unavailable: there is no X11 display connection.</source>
        <extracomment>Reason shown when global keyboard shortcuts cannot be used in this session</extracomment>
        <translation>전역 단축키를 사용할 수 없음: X11 디스플레이에 연결되어 있지 않습니다.</translation>
    </message>
    <message>
        <source>The key is not on this keyboard.</source>
        <extracomment>Reason a global keyboard shortcut could not be set up</extracomment>
        <translation>이 키보드에는 해당 키가 없습니다.</translation>
    </message>
    <message>
        <source>Another application already uses this combination.</source>
        <extracomment>Reason a global keyboard shortcut could not be set up</extracomment>
        <translation>다른 앱에서 이미 이 조합을 사용하고 있습니다.</translation>
    </message>
    <message>
        <source>The X server refused the combination (error %1).</source>
        <extracomment>Reason a global keyboard shortcut could not be set up. Placeholder is the X11 error code.</extracomment>
        <translation>X 서버가 이 조합을 거부했습니다(오류 %1).</translation>
    </message>
    <message>
        <source>Global shortcuts are unavailable: this session does not use X11 (%1).</source>
        <extracomment>Reason shown when global keyboard shortcuts cannot be used. Placeholder is the windowing system&apos;s name, e.g. wayland.</extracomment>
        <translation>전역 단축키를 사용할 수 없음: 이 세션은 X11을 사용하지 않습니다(%1).</translation>
    </message>
</context>
<context>
    <name>GoogleAuthCard</name>
    <message>
        <source>Are you sure you want to disconnect this Google account?
Your calendar data for this account will be removed from Quorent.</source>
        <extracomment>Confirmation before a Google account is removed from the calendar sync page</extracomment>
        <translation>이 Google 계정의 연결을 해제할까요?
이 계정의 캘린더 데이터가 Quorent에서 삭제됩니다.</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Button of the confirmation that removes the Google account</extracomment>
        <translation>연결 해제</translation>
    </message>
    <message>
        <source>No access token found in the keyring for account %1 (%2). Please reconnect this account.</source>
        <extracomment>Shown on the Google accounts sheet; %1 is the e-mail, %2 the account id</extracomment>
        <translation>키링에서 계정 %1(%2)의 액세스 토큰을 찾을 수 없습니다. 이 계정을 다시 연결하세요.</translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>Returns from the Google accounts sheet to the calendar sync page</extracomment>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Google Accounts</source>
        <extracomment>Title of the Google accounts sheet</extracomment>
        <translation>Google 계정</translation>
    </message>
    <message>
        <source>Add Google Account</source>
        <extracomment>Starts the browser sign-in that links another Google account</extracomment>
        <translation>Google 계정 추가</translation>
    </message>
    <message>
        <source>Complete the Google sign-in in your browser...</source>
        <extracomment>Shown while the Google sign-in waits in the browser</extracomment>
        <translation>브라우저에서 Google 로그인을 완료하세요...</translation>
    </message>
    <message>
        <source>Google Account</source>
        <extracomment>Label of the picker of linked Google accounts</extracomment>
        <translation>Google 계정</translation>
    </message>
    <message>
        <source>Disconnect Account</source>
        <extracomment>Removes the selected Google account (after a confirmation)</extracomment>
        <translation>계정 연결 해제</translation>
    </message>
    <message>
        <source>Choose Calendars</source>
        <extracomment>Heading of the Google calendar toggles</extracomment>
        <translation>캘린더 선택</translation>
    </message>
    <message>
        <source>(no name)</source>
        <extracomment>A Google calendar without a name</extracomment>
        <translation>(이름 없음)</translation>
    </message>
    <message>
        <source>Google Calendar Connected!</source>
        <extracomment>Status on the Google accounts sheet while an account is signed in</extracomment>
        <translation>Google Calendar 연결됨!</translation>
    </message>
    <message>
        <source>You can close this window.</source>
        <extracomment>Status on the Google accounts sheet while an account is signed in</extracomment>
        <translation>이 창을 닫아도 됩니다.</translation>
    </message>
    <message>
        <source>To view and sync your upcoming events, connect your Google account.</source>
        <extracomment>Status on the Google accounts sheet before a sign-in</extracomment>
        <translation>다가오는 일정을 보고 동기화하려면 Google 계정을 연결하세요.</translation>
    </message>
</context>
<context>
    <name>GoogleOAuthManager</name>
    <message>
        <source>The Google sign-in did not finish. Try again.</source>
        <translation>Google 로그인이 완료되지 않았습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Google sign-in is not set up: no client id is configured.</source>
        <translation>Google 로그인이 설정되지 않았습니다: 클라이언트 ID가 구성되지 않았습니다.</translation>
    </message>
    <message>
        <source>The address of the Google sign-in is not valid.</source>
        <translation>Google 로그인 주소가 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>Quorent could not wait for the Google sign-in on port %1: %2</source>
        <translation>Quorent가 포트 %1에서 Google 로그인을 기다릴 수 없습니다: %2</translation>
    </message>
    <message>
        <source>The web browser could not be opened for the Google sign-in.</source>
        <translation>Google 로그인을 위한 웹 브라우저를 열 수 없습니다.</translation>
    </message>
    <message>
        <source>Google refused the sign-in. Try again.</source>
        <translation>Google이 로그인을 거부했습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Google did not say which account signed in. Try again.</source>
        <translation>Google에서 어떤 계정으로 로그인했는지 알려 주지 않았습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>The Google sign-in could not be kept in the keyring: %1</source>
        <translation>Google 로그인 정보를 키링에 보관할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>Google needs you to sign in to %1 again to read its calendars.</source>
        <translation>캘린더를 읽으려면 Google에서 %1에 다시 로그인해야 합니다.</translation>
    </message>
</context>
<context>
    <name>GridBackdrop</name>
    <message>
        <source>Focus · %1</source>
        <extracomment>Marker where the focus hours begin; the placeholder is a time of day.</extracomment>
        <translation>집중 · %1</translation>
    </message>
    <message>
        <source>Focus ends · %1</source>
        <extracomment>Marker where the focus hours end; the placeholder is a time of day.</extracomment>
        <translation>집중 종료 · %1</translation>
    </message>
    <message>
        <source>Day resets · %1</source>
        <extracomment>Marker where the logical day starts; the placeholder is a time of day.</extracomment>
        <translation>하루 시작 · %1</translation>
    </message>
</context>
<context>
    <name>GridDraw</name>
    <message>
        <source>New task</source>
        <extracomment>Title of a block drawn on the time grid and confirmed without a name</extracomment>
        <translation>새 작업</translation>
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
        <translation>캘린더 새로 고침</translation>
    </message>
    <message>
        <source>Quick Task</source>
        <extracomment>Drawer header button that opens the quick-task dial</extracomment>
        <translation>빠른 작업</translation>
    </message>
</context>
<context>
    <name>HiddenItemsCardView</name>
    <message>
        <source>Unhide</source>
        <extracomment>Button of a hidden item that shows it on the timeline again</extracomment>
        <translation>숨기기 해제</translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>Tooltip of the back button of a settings card</extracomment>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Hidden Items</source>
        <extracomment>Title of the settings card listing hidden calendar events and Notion to-dos</extracomment>
        <translation>숨긴 항목</translation>
    </message>
    <message>
        <source>Unhide All</source>
        <extracomment>Button that shows every hidden item on the timeline again</extracomment>
        <translation>모두 숨기기 해제</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the close button of a settings card</extracomment>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Nothing hidden</source>
        <extracomment>Empty state of the Hidden Items card</extracomment>
        <translation>숨긴 항목 없음</translation>
    </message>
    <message>
        <source>Hover over a calendar event or Notion item and click Hide to remove it from your timeline.</source>
        <extracomment>Explanation in the empty Hidden Items card</extracomment>
        <translation>캘린더 일정이나 Notion 항목 위에 포인터를 올리고 숨기기를 클릭하면 타임라인에서 사라집니다.</translation>
    </message>
</context>
<context>
    <name>HideButton</name>
    <message>
        <source>Hide</source>
        <extracomment>Label of the button that hides a calendar event or Notion to-do from the timeline</extracomment>
        <translation>숨기기</translation>
    </message>
    <message>
        <source>Hide this item</source>
        <extracomment>Tooltip of the Hide button on a timeline row</extracomment>
        <translation>이 항목 숨기기</translation>
    </message>
</context>
<context>
    <name>HotKeyManager</name>
    <message>
        <source>This key cannot be used for a global shortcut.</source>
        <extracomment>Reason a global keyboard shortcut could not be set up</extracomment>
        <translation>이 키는 전역 단축키로 사용할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>InlineBlockEditor</name>
    <message>
        <source>Block title</source>
        <extracomment>Placeholder of the title field of a template block editor</extracomment>
        <translation>블록 제목</translation>
    </message>
</context>
<context>
    <name>InlineTaskEditPopover</name>
    <message>
        <source>Task name</source>
        <extracomment>Placeholder of the title field in a grid block&apos;s quick-edit popover</extracomment>
        <translation>작업 이름</translation>
    </message>
    <message>
        <source>Notes</source>
        <extracomment>Placeholder of the notes field in a grid block&apos;s quick-edit popover</extracomment>
        <translation>메모</translation>
    </message>
    <message>
        <source>Reschedule</source>
        <extracomment>Help text of the quick-edit popover&apos;s reschedule menu</extracomment>
        <translation>일정 변경</translation>
    </message>
    <message>
        <source>Move to tomorrow</source>
        <extracomment>Reschedule menu item of a grid block&apos;s quick-edit popover</extracomment>
        <translation>내일로 이동</translation>
    </message>
    <message>
        <source>−15 min</source>
        <extracomment>Reschedule menu item: fifteen minutes earlier (the minus sign is U+2212)</extracomment>
        <translation>−15분</translation>
    </message>
    <message>
        <source>+15 min</source>
        <extracomment>Reschedule menu item: fifteen minutes later</extracomment>
        <translation>+15분</translation>
    </message>
    <message>
        <source>+30 min</source>
        <extracomment>Reschedule menu item: thirty minutes later</extracomment>
        <translation>+30분</translation>
    </message>
    <message>
        <source>+1 hour</source>
        <extracomment>Reschedule menu item: one hour later</extracomment>
        <translation>+1시간</translation>
    </message>
    <message>
        <source>Attachments</source>
        <extracomment>Help text of the quick-edit popover&apos;s attachments button</extracomment>
        <translation>첨부 파일</translation>
    </message>
    <message>
        <source>Repeat</source>
        <extracomment>Help text of the quick-edit popover&apos;s repeat menu</extracomment>
        <translation>반복</translation>
    </message>
    <message>
        <source>Does not repeat</source>
        <extracomment>Repeat menu item that removes a block&apos;s repeat rule</extracomment>
        <translation>반복 안 함</translation>
    </message>
    <message>
        <source>Full editor</source>
        <extracomment>Help text of the quick-edit popover&apos;s button that opens the full task editor</extracomment>
        <translation>전체 편집기</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Help text of the quick-edit popover&apos;s delete button</extracomment>
        <translation>삭제</translation>
    </message>
    <message>
        <source>· %1</source>
        <extracomment>Repeat rule after the time range in a grid block&apos;s quick-edit popover. 1: the rule, such as Every week</extracomment>
        <translation>· %1</translation>
    </message>
    <message>
        <source>Hide checklist</source>
        <extracomment>Help text of the quick-edit popover&apos;s checklist button while the checklist shows</extracomment>
        <translation>체크리스트 숨기기</translation>
    </message>
    <message>
        <source>Checklist</source>
        <extracomment>Help text of the quick-edit popover&apos;s checklist button</extracomment>
        <translation>체크리스트</translation>
    </message>
</context>
<context>
    <name>InlineTaskEditor</name>
    <message>
        <source>Task name</source>
        <extracomment>Placeholder of the title field of a block just drawn on the time grid</extracomment>
        <translation>작업 이름</translation>
    </message>
</context>
<context>
    <name>IntegrationAnswer</name>
    <message>
        <source>Could not reach %1. Check the connection and try again.</source>
        <extracomment>Integration card: a list request got no answer. %1 is the service&apos;s product name.</extracomment>
        <translation>%1에 연결할 수 없습니다. 연결을 확인하고 다시 시도하세요.</translation>
    </message>
    <message>
        <source>%1 no longer accepts the token. Sign out and connect again.</source>
        <extracomment>Integration card: the stored token no longer works. %1 is the service&apos;s product name.</extracomment>
        <translation>%1에서 더 이상 이 토큰을 받지 않습니다. 로그아웃한 후 다시 연결하세요.</translation>
    </message>
    <message>
        <source>%1 asks to wait. Try again in a moment.</source>
        <extracomment>Integration card: too many requests, without a wait given. %1 is the service&apos;s product name.</extracomment>
        <translation>%1에서 잠시 기다려 달라고 합니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>%1 sent an answer that could not be read.</source>
        <extracomment>Integration card: an answer that was no list of items. %1 is the service&apos;s product name.</extracomment>
        <translation>%1에서 읽을 수 없는 응답을 보냈습니다.</translation>
    </message>
    <message>
        <source>Could not load from %1 (status %2).</source>
        <extracomment>Integration card: a list request failed. %1 is the service&apos;s product name, %2 the HTTP status code.</extracomment>
        <translation>%1에서 불러올 수 없습니다(상태 %2).</translation>
    </message>
    <message>
        <source>%1 sent us to another address.</source>
        <extracomment>A service answered with a redirect to another host, which is not followed. %1 is the service&apos;s product name.</extracomment>
        <translation>%1에서 다른 주소로 리디렉션했습니다.</translation>
    </message>
    <message>
        <source>%1 sent an answer too large to read.</source>
        <extracomment>A service&apos;s answer was larger than the app reads. %1 is the service&apos;s product name.</extracomment>
        <translation>%1에서 너무 커서 읽을 수 없는 응답을 보냈습니다.</translation>
    </message>
    <message>
        <source>%1 redirected too many times.</source>
        <extracomment>Integration card: the service sent the request from address to address without end. %1 is the service&apos;s product name.</extracomment>
        <translation>%1에서 리디렉션이 너무 많이 발생했습니다.</translation>
    </message>
    <message>
        <source>The connection closed before the answer came. The request may have been received.</source>
        <extracomment>A request that changes something (a message posted, a task sent to an AI) went out, and its connection closed before the answer came.</extracomment>
        <translation>응답을 받기 전에 연결이 닫혔습니다. 요청이 전달되었을 수 있습니다.</translation>
    </message>
    <message>
        <source>The connection to %1 closed before the answer came. %1 may have received the request.</source>
        <extracomment>A request that changes something (a message posted, a task sent to an AI) went out, and its connection closed before the answer came. %1 is the service&apos;s product name.</extracomment>
        <translation>응답을 받기 전에 %1 연결이 닫혔습니다. %1에서 요청을 받았을 수 있습니다.</translation>
    </message>
    <message>
        <source>The proxy refused the connection to %1 (407: it asks for a password).</source>
        <extracomment>The proxy set for this computer (https_proxy) refused to carry a request: it asks for a user name and password. %1 is the service&apos;s product name.</extracomment>
        <translation>프록시가 %1 연결을 거부했습니다(407: 비밀번호가 필요합니다).</translation>
    </message>
    <message>
        <source>The proxy refused the connection to %1 (403: it blocks this address).</source>
        <extracomment>The proxy set for this computer (https_proxy) refused to carry a request: its rules block the service&apos;s address. %1 is the service&apos;s product name.</extracomment>
        <translation>프록시가 %1 연결을 거부했습니다(403: 이 주소를 차단합니다).</translation>
    </message>
    <message>
        <source>The proxy refused the connection to %1 (status %2).</source>
        <extracomment>The proxy set for this computer (https_proxy) refused to carry a request. %1 is the service&apos;s product name, %2 the HTTP status code the proxy answered with.</extracomment>
        <translation>프록시가 %1 연결을 거부했습니다(상태 %2).</translation>
    </message>
    <message>
        <source>The proxy refused the connection to %1.</source>
        <extracomment>The proxy set for this computer (a SOCKS proxy in all_proxy) refused to carry a request. %1 is the service&apos;s product name.</extracomment>
        <translation>프록시가 %1 연결을 거부했습니다.</translation>
    </message>
    <message>
        <source>%1 did not answer in time. %1 may have received the request.</source>
        <extracomment>A request that changes something (a message posted, a task sent to an AI) went out whole, and its answer did not come, or stopped coming, in time. %1 is the service&apos;s product name.</extracomment>
        <translation>%1에서 제시간에 응답하지 않았습니다. %1에서 요청을 받았을 수 있습니다.</translation>
    </message>
</context>
<context>
    <name>IntegrationCard</name>
    <message>
        <source>Connected</source>
        <extracomment>Badge of an integration&apos;s account row</extracomment>
        <translation>연결됨</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <extracomment>Button of an integration card that forgets the account</extracomment>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>How it works</source>
        <extracomment>Heading of the how-to box of an integration card</extracomment>
        <translation>사용 방법</translation>
    </message>
    <message>
        <source>Sign-in refused</source>
        <extracomment>Badge of an integration&apos;s account row: the service refused the stored token or login</extracomment>
        <translation>로그인 거부됨</translation>
    </message>
    <message>
        <source>Request failed</source>
        <extracomment>Badge of an integration&apos;s account row: the last request to the service failed; why shows below</extracomment>
        <translation>요청 실패</translation>
    </message>
</context>
<context>
    <name>IntegrationCardView</name>
    <message>
        <source>Connect</source>
        <extracomment>Button that checks what was entered in an integration card and connects</extracomment>
        <translation>연결</translation>
    </message>
    <message>
        <source>Verifying…</source>
        <extracomment>Connect button of an integration card while what was entered is being checked</extracomment>
        <translation>확인 중…</translation>
    </message>
    <message>
        <source>Connected</source>
        <extracomment>Integration account row: shown when the account name is unknown but the link works</extracomment>
        <translation>연결됨</translation>
    </message>
</context>
<context>
    <name>IntegrationPasteField</name>
    <message>
        <source>Paste</source>
        <extracomment>Button that fills a token field from the clipboard</extracomment>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>Nothing pasted yet</source>
        <extracomment>Status of a token field before anything was pasted</extracomment>
        <translation>아직 붙여넣은 내용 없음</translation>
    </message>
</context>
<context>
    <name>JiraCardView</name>
    <message>
        <source>Connect Jira Cloud</source>
        <extracomment>Title of the Jira card&apos;s connect box; Jira Cloud is a product name</extracomment>
        <translation>Jira Cloud 연결</translation>
    </message>
    <message>
        <source>Generate an API token at %1 → Security → API tokens.</source>
        <extracomment>Where to make an API token. %1 is Atlassian&apos;s account site; the arrows lead through its menus.</extracomment>
        <translation>%1 → Security → API tokens에서 API 토큰을 생성하세요.</translation>
    </message>
    <message>
        <source>Domain</source>
        <extracomment>Caption of the Jira site field</extracomment>
        <translation>도메인</translation>
    </message>
    <message>
        <source>Email</source>
        <extracomment>Caption of the Jira e-mail address field</extracomment>
        <translation>이메일</translation>
    </message>
    <message>
        <source>API Token</source>
        <extracomment>Caption of the Jira API token field</extracomment>
        <translation>API 토큰</translation>
    </message>
    <message>
        <source>Connect your Jira account with an API token</source>
        <extracomment>How-to step of the Jira card</extracomment>
        <translation>API 토큰으로 Jira 계정 연결</translation>
    </message>
    <message>
        <source>Browse your open tickets assigned to you</source>
        <extracomment>How-to step of the Jira card</extracomment>
        <translation>나에게 할당된 열린 티켓 보기</translation>
    </message>
    <message>
        <source>Click + to instantly add any ticket as a Quorent task</source>
        <extracomment>How-to step of the Jira card; + is the add button of an issue row</extracomment>
        <translation>+를 클릭해 티켓을 바로 Quorent 작업으로 추가</translation>
    </message>
    <message>
        <source>Filter by project to focus on what matters today</source>
        <extracomment>How-to step of the Jira card</extracomment>
        <translation>프로젝트별로 필터링해 오늘 중요한 일에 집중</translation>
    </message>
    <message>
        <source>My Open Tickets</source>
        <extracomment>Heading of the Jira card&apos;s issue list</extracomment>
        <translation>내 열린 티켓</translation>
    </message>
    <message>
        <source>Refresh issues</source>
        <extracomment>Tooltip of the Jira card&apos;s refresh button</extracomment>
        <translation>이슈 새로 고침</translation>
    </message>
    <message>
        <source>No open issues assigned to you.</source>
        <extracomment>The Jira card&apos;s issue list when nothing is assigned</extracomment>
        <translation>나에게 할당된 열린 이슈가 없습니다.</translation>
    </message>
    <message>
        <source>Filter by Project</source>
        <extracomment>The Jira card&apos;s project filter button</extracomment>
        <translation>프로젝트별 필터</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <extracomment>Count badge of the Jira project filter</extracomment>
        <translation>
            <numerusform>%n개 선택됨</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Showing %n project(s).</source>
        <translation>
            <numerusform>프로젝트 %n개를 표시하고 있습니다.</numerusform>
        </translation>
    </message>
    <message>
        <source>Showing all projects.</source>
        <translation>모든 프로젝트를 표시하고 있습니다.</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of a Jira issue row</extracomment>
        <translation>작업 보드에 추가</translation>
    </message>
</context>
<context>
    <name>JiraManager</name>
    <message>
        <source>Invalid credentials — check your email and API token</source>
        <extracomment>Jira connection error</extracomment>
        <translation>자격 증명이 잘못되었습니다 — 이메일과 API 토큰을 확인하세요</translation>
    </message>
    <message>
        <source>Access denied — ensure the token has project read permissions</source>
        <extracomment>Jira connection error</extracomment>
        <translation>접근이 거부됨 — 토큰에 프로젝트 읽기 권한이 있는지 확인하세요</translation>
    </message>
    <message>
        <source>Jira site not found — check your domain</source>
        <extracomment>Jira connection error. &quot;Jira&quot; is a product name; leave it untranslated.</extracomment>
        <translation>Jira 사이트를 찾을 수 없습니다 — 도메인을 확인하세요</translation>
    </message>
    <message>
        <source>Could not reach Jira at %1</source>
        <extracomment>Jira connection error. %1 is the site&apos;s name as the user typed it.</extracomment>
        <translation>%1의 Jira에 연결할 수 없습니다</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>Jira connection error: the desktop keyring did not take the token</extracomment>
        <translation>토큰을 키링에 저장할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>Jira no longer accepts the API token. Sign out and connect again.</source>
        <extracomment>Jira card: the stored e-mail address and token no longer work</extracomment>
        <translation>Jira에서 더 이상 이 API 토큰을 받지 않습니다. 로그아웃한 후 다시 연결하세요.</translation>
    </message>
</context>
<context>
    <name>KeyRecorderButton</name>
    <message>
        <source>Type shortcut…</source>
        <extracomment>Shown in a shortcut&apos;s key field while it waits for a key press</extracomment>
        <translation>단축키 입력…</translation>
    </message>
</context>
<context>
    <name>KeychainStore</name>
    <message>
        <source>The keyring can only be used from the main thread.</source>
        <extracomment>Internal error: the app asked the keyring from a background thread.</extracomment>
        <translation>키링은 메인 스레드에서만 사용할 수 있습니다.</translation>
    </message>
    <message>
        <source>The keyring did not answer in time.</source>
        <extracomment>Error shown when the desktop keyring (Secret Service) did not respond.</extracomment>
        <translation>키링이 제시간에 응답하지 않았습니다.</translation>
    </message>
    <message>
        <source>No keyring service is available.</source>
        <extracomment>Error shown when no desktop keyring (Secret Service) can be reached.</extracomment>
        <translation>사용 가능한 키링 서비스가 없습니다.</translation>
    </message>
    <message>
        <source>The stored value is not text.</source>
        <extracomment>Error shown when a stored secret cannot be read as text.</extracomment>
        <translation>저장된 값이 텍스트가 아닙니다.</translation>
    </message>
    <message>
        <source>The keyring holds this item as text; remove it before storing data.</source>
        <extracomment>Error shown when a secret stored as text would be replaced by binary data.</extracomment>
        <translation>키링에 이 항목이 텍스트로 저장되어 있습니다. 데이터를 저장하기 전에 삭제하세요.</translation>
    </message>
    <message>
        <source>Waiting for the keyring…</source>
        <extracomment>Status line of a service card while the desktop keyring has not yet handed over the stored sign-in</extracomment>
        <translation>키링을 기다리는 중…</translation>
    </message>
    <message>
        <source>The keyring could not be read: %1</source>
        <extracomment>Shown on a service card when the stored sign-in could not be read; %1 is the keyring&apos;s reason</extracomment>
        <translation>키링을 읽을 수 없습니다: %1</translation>
    </message>
</context>
<context>
    <name>ListEditor</name>
    <message>
        <source>Emoji</source>
        <extracomment>Accessible name of the emoji field in the list editor</extracomment>
        <translation>이모지</translation>
    </message>
    <message>
        <source>List name</source>
        <extracomment>Placeholder of the name field in the list editor</extracomment>
        <translation>목록 이름</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button that closes the list editor without saving</extracomment>
        <translation>취소</translation>
    </message>
    <message>
        <source>New list</source>
        <extracomment>Title of the list editor when it creates a list</extracomment>
        <translation>새 목록</translation>
    </message>
    <message>
        <source>Create</source>
        <extracomment>Button of the list editor that creates the list</extracomment>
        <translation>만들기</translation>
    </message>
    <message>
        <source>Edit list</source>
        <extracomment>Title of the list editor when it edits a list</extracomment>
        <translation>목록 편집</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Button of the list editor that saves the edited list</extracomment>
        <translation>저장</translation>
    </message>
</context>
<context>
    <name>LocalPeerSync</name>
    <message>
        <source>Local network sync off</source>
        <extracomment>Sync status card: fast sync between machines on the local network is switched off.</extracomment>
        <translation>로컬 네트워크 동기화 꺼짐</translation>
    </message>
    <message>
        <source>Starting…</source>
        <extracomment>Sync status card: local network sync is starting.</extracomment>
        <translation>시작 중…</translation>
    </message>
    <message>
        <source>No other computers found</source>
        <extracomment>Sync status card: local network sync runs but found no other machine of the account.</extracomment>
        <translation>다른 컴퓨터를 찾을 수 없음</translation>
    </message>
    <message numerus="yes">
        <source>%n computers nearby</source>
        <extracomment>Sync status card: how many other machines of the account are connected on the local network.</extracomment>
        <translation>
            <numerusform>근처의 컴퓨터 %n대</numerusform>
        </translation>
    </message>
    <message>
        <source>Choose a sync folder or server to use local network sync</source>
        <extracomment>Sync status card: local network sync needs a sync account first.</extracomment>
        <translation>로컬 네트워크 동기화를 사용하려면 동기화 폴더 또는 서버를 선택하세요</translation>
    </message>
    <message>
        <source>Local network sync unavailable</source>
        <extracomment>Sync status card: local network sync could not start.</extracomment>
        <translation>로컬 네트워크 동기화를 사용할 수 없음</translation>
    </message>
    <message>
        <source>Local network access denied — syncing through your folder or server only</source>
        <extracomment>Sync status card: the local network cannot be used; the sync folder or server still works.</extracomment>
        <translation>로컬 네트워크 접근이 거부됨 — 폴더 또는 서버를 통해서만 동기화합니다</translation>
    </message>
    <message>
        <source>Unnamed computer</source>
        <extracomment>Listed among the nearby computers for one that gave no name</extracomment>
        <translation>이름 없는 컴퓨터</translation>
    </message>
</context>
<context>
    <name>Logbook</name>
    <message>
        <source>Logbook</source>
        <extracomment>Title of the panel that lists completed blocks and to-do items</extracomment>
        <translation>기록장</translation>
    </message>
    <message>
        <source>Show less</source>
        <extracomment>Folds a long logbook text back to its preview</extracomment>
        <translation>간단히 보기</translation>
    </message>
    <message>
        <source>Show more</source>
        <extracomment>Shows the whole of a long logbook text</extracomment>
        <translation>더 보기</translation>
    </message>
    <message>
        <source>Links</source>
        <extracomment>Logbook: heading over the outside items a completed block is linked to</extracomment>
        <translation>링크</translation>
    </message>
    <message>
        <source>Timer</source>
        <extracomment>Logbook chip: only blocks run with a timer</extracomment>
        <translation>타이머</translation>
    </message>
    <message>
        <source>Scheduled</source>
        <extracomment>Logbook chip: only blocks planned at a time of day</extracomment>
        <translation>예약됨</translation>
    </message>
    <message>
        <source>All</source>
        <extracomment>Logbook chip: every completed block</extracomment>
        <translation>전체</translation>
    </message>
    <message>
        <source>Lists</source>
        <extracomment>Logbook switch: ticked-off items of the to-do lists</extracomment>
        <translation>목록</translation>
    </message>
    <message>
        <source>Tasks</source>
        <extracomment>Logbook switch: completed time blocks</extracomment>
        <translation>작업</translation>
    </message>
    <message numerus="yes">
        <source>%n completed items</source>
        <extracomment>Logbook header under the title: how many ticked-off to-do items are listed</extracomment>
        <translation>
            <numerusform>완료한 항목 %n개</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n completed tasks</source>
        <extracomment>Logbook header under the title: how many completed blocks are listed</extracomment>
        <translation>
            <numerusform>완료한 작업 %n개</numerusform>
        </translation>
    </message>
    <message>
        <source>No matches for &quot;%1&quot;</source>
        <extracomment>Logbook, nothing found; %1 is the search text as typed</extracomment>
        <translation>&apos;%1&apos;에 대한 결과 없음</translation>
    </message>
    <message>
        <source>No completed list items yet</source>
        <extracomment>Logbook, Lists source with no ticked-off item</extracomment>
        <translation>아직 완료한 목록 항목이 없습니다</translation>
    </message>
    <message>
        <source>No completed tasks yet</source>
        <extracomment>Logbook, Tasks source with no completed block</extracomment>
        <translation>아직 완료한 작업이 없습니다</translation>
    </message>
    <message>
        <source>Search items, lists…</source>
        <extracomment>Placeholder of the logbook&apos;s search field over to-do items</extracomment>
        <translation>항목, 목록 검색…</translation>
    </message>
    <message>
        <source>Search tasks, notes, logs…</source>
        <extracomment>Placeholder of the logbook&apos;s search field over completed blocks</extracomment>
        <translation>작업, 메모, 로그 검색…</translation>
    </message>
    <message>
        <source>Today</source>
        <extracomment>Logbook row: finished today</extracomment>
        <translation>오늘</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <extracomment>Logbook row: finished yesterday</extracomment>
        <translation>어제</translation>
    </message>
    <message>
        <source>%1d ago</source>
        <extracomment>Logbook row: finished this many days ago (d = days)</extracomment>
        <translation>%1일 전</translation>
    </message>
    <message>
        <source>%1w ago</source>
        <extracomment>Logbook row: finished this many weeks ago (w = weeks)</extracomment>
        <translation>%1주 전</translation>
    </message>
</context>
<context>
    <name>LoginItem</name>
    <message>
        <source>The location of Quorent cannot be used to start it at login.</source>
        <extracomment>Start-at-login failed: the app&apos;s own path cannot be used</extracomment>
        <translation>Quorent의 위치로는 로그인 시 실행할 수 없습니다.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <extracomment>Start-at-login failed. Placeholders: a file path, the system&apos;s reason</extracomment>
        <translation>%1에 쓸 수 없습니다: %2</translation>
    </message>
    <message>
        <source>%1 cannot be removed: %2</source>
        <extracomment>Start-at-login failed. Placeholders: a file path, the system&apos;s reason</extracomment>
        <translation>%1을(를) 제거할 수 없습니다: %2</translation>
    </message>
</context>
<context>
    <name>LoopbackSignIn</name>
    <message>
        <source>You can close this window and return to Quorent.</source>
        <translation>이 창을 닫고 Quorent로 돌아가도 됩니다.</translation>
    </message>
    <message>
        <source>This request is too large.</source>
        <translation>요청이 너무 큽니다.</translation>
    </message>
    <message>
        <source>This request is not understood.</source>
        <translation>이 요청을 이해할 수 없습니다.</translation>
    </message>
    <message>
        <source>Nothing is here.</source>
        <translation>여기에는 아무것도 없습니다.</translation>
    </message>
    <message>
        <source>This sign-in link is no longer valid. Start the sign-in again in Quorent.</source>
        <translation>이 로그인 링크는 더 이상 유효하지 않습니다. Quorent에서 로그인을 다시 시작하세요.</translation>
    </message>
    <message>
        <source>The sign-in did not finish. You can close this window and return to Quorent.</source>
        <translation>로그인이 완료되지 않았습니다. 이 창을 닫고 Quorent로 돌아가도 됩니다.</translation>
    </message>
</context>
<context>
    <name>MCPConnectorManager</name>
    <message>
        <source>The Claude app</source>
        <extracomment>AI connector subtitle for Claude Desktop</extracomment>
        <translation>Claude 앱</translation>
    </message>
    <message>
        <source>Anthropic&apos;s terminal agent</source>
        <extracomment>AI connector subtitle for Claude Code</extracomment>
        <translation>Anthropic의 터미널 에이전트</translation>
    </message>
    <message>
        <source>OpenAI&apos;s terminal agent</source>
        <extracomment>AI connector subtitle for Codex</extracomment>
        <translation>OpenAI의 터미널 에이전트</translation>
    </message>
    <message>
        <source>The Cursor editor</source>
        <extracomment>AI connector subtitle for Cursor</extracomment>
        <translation>Cursor 편집기</translation>
    </message>
    <message>
        <source>The connector script could not be written: %1</source>
        <translation>커넥터 스크립트를 쓸 수 없습니다: %1</translation>
    </message>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>%1 폴더를 만들 수 없습니다.</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1을(를) 읽을 수 없습니다: %2</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 파일을 쓸 수 없습니다: %2</translation>
    </message>
    <message>
        <source>%1 could not be removed: %2</source>
        <translation>%1 파일을 삭제할 수 없습니다: %2</translation>
    </message>
    <message>
        <source>A copy of %1 could not be kept, so it was left as it is: %2</source>
        <translation>%1의 사본을 보관할 수 없어 그대로 두었습니다: %2</translation>
    </message>
    <message>
        <source>%1 is read-only, so it was left as it is.</source>
        <extracomment>An AI client&apos;s configuration file whose owner took away its write permission; %1 is its path.</extracomment>
        <translation>%1은(는) 읽기 전용이라 그대로 두었습니다.</translation>
    </message>
</context>
<context>
    <name>MainDrawerView</name>
    <message>
        <source>Templates</source>
        <extracomment>Stand-in for the templates pane where it is not available</extracomment>
        <translation>템플릿</translation>
    </message>
    <message>
        <source>Tasks</source>
        <extracomment>Stand-in for one task list where it is not available</extracomment>
        <translation>작업</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>About %1</source>
        <extracomment>Application menu item. Placeholder is the product name.</extracomment>
        <translation>%1에 관하여</translation>
    </message>
    <message>
        <source>Settings…</source>
        <extracomment>Application menu item that opens the settings panel</extracomment>
        <translation>설정…</translation>
    </message>
    <message>
        <source>Quit %1</source>
        <extracomment>Application menu item. Placeholder is the product name.</extracomment>
        <translation>%1 종료</translation>
    </message>
    <message>
        <source>Edit</source>
        <extracomment>Title of the Edit menu</extracomment>
        <translation>편집</translation>
    </message>
    <message>
        <source>Undo</source>
        <extracomment>Edit menu item</extracomment>
        <translation>실행 취소</translation>
    </message>
    <message>
        <source>Redo</source>
        <extracomment>Edit menu item</extracomment>
        <translation>다시 실행</translation>
    </message>
    <message>
        <source>Cut</source>
        <extracomment>Edit menu item</extracomment>
        <translation>잘라내기</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>Edit menu item</extracomment>
        <translation>복사</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>Edit menu item</extracomment>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>Select All</source>
        <extracomment>Edit menu item</extracomment>
        <translation>모두 선택</translation>
    </message>
    <message>
        <source>View</source>
        <extracomment>Title of the View menu</extracomment>
        <translation>보기</translation>
    </message>
    <message>
        <source>Detach Window</source>
        <translation>윈도우 분리</translation>
    </message>
    <message>
        <source>Enter Full Screen</source>
        <extracomment>View menu item that shows the window full screen</extracomment>
        <translation>전체 화면 시작</translation>
    </message>
    <message>
        <source>Window</source>
        <extracomment>Title of the Window menu</extracomment>
        <translation>윈도우</translation>
    </message>
    <message>
        <source>Minimize</source>
        <extracomment>Window menu item</extracomment>
        <translation>최소화</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Window menu item</extracomment>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Exit Full Screen</source>
        <translation>전체 화면 종료</translation>
    </message>
    <message>
        <source>Hide</source>
        <extracomment>Application menu item that hides the app&apos;s windows; the app stays in the tray.</extracomment>
        <translation>숨기기</translation>
    </message>
    <message>
        <source>Maximize</source>
        <extracomment>Window menu item that maximizes the window</extracomment>
        <translation>최대화</translation>
    </message>
    <message>
        <source>Dock to Tray</source>
        <extracomment>View menu item that puts the detached window back as the drawer at the screen edge, opened from the tray</extracomment>
        <translation>트레이에 고정</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>복원</translation>
    </message>
</context>
<context>
    <name>MainMenuController</name>
    <message>
        <source>About %1</source>
        <extracomment>Title of the About window. Placeholder is the product name.</extracomment>
        <translation>%1에 관하여</translation>
    </message>
    <message>
        <source>Version %1</source>
        <extracomment>Line of the About window. Placeholder is the app&apos;s version, e.g. 1.4.2.</extracomment>
        <translation>버전 %1</translation>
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
        <translation>이동</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the close button of the move-to card</extracomment>
        <translation>닫기</translation>
    </message>
    <message>
        <source>No available slots</source>
        <extracomment>Shown in the move-to card when the selected day has no free time for the block</extracomment>
        <translation>빈 시간 없음</translation>
    </message>
    <message>
        <source>Today</source>
        <extracomment>Day tab in the &quot;move block to a free slot&quot; picker</extracomment>
        <translation>오늘</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <extracomment>Day tab in the &quot;move block to a free slot&quot; picker</extracomment>
        <translation>내일</translation>
    </message>
</context>
<context>
    <name>NetworkError</name>
    <message>
        <source>The server %1 could not be found.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name, e.g. updates.example.com.</extracomment>
        <translation>서버 %1을(를) 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>The server %1 refused the connection.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>서버 %1이(가) 연결을 거부했습니다.</translation>
    </message>
    <message>
        <source>The server %1 closed the connection.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>서버 %1이(가) 연결을 끊었습니다.</translation>
    </message>
    <message>
        <source>The server %1 did not answer in time.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>서버 %1이(가) 제시간에 응답하지 않았습니다.</translation>
    </message>
    <message>
        <source>No secure connection to %1 could be made.</source>
        <extracomment>Network error shown to the user: the TLS connection failed (for example an untrusted certificate). Placeholder is a server&apos;s name.</extracomment>
        <translation>%1에 안전하게 연결할 수 없습니다.</translation>
    </message>
    <message>
        <source>The network is not available.</source>
        <extracomment>Network error shown to the user when the computer is offline.</extracomment>
        <translation>네트워크를 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>The proxy server did not pass the request on.</source>
        <extracomment>Network error shown to the user when the configured proxy server fails.</extracomment>
        <translation>프록시 서버가 요청을 전달하지 않았습니다.</translation>
    </message>
    <message>
        <source>The server %1 refused access.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>서버 %1이(가) 접근을 거부했습니다.</translation>
    </message>
    <message>
        <source>The server %1 does not have what was asked for.</source>
        <extracomment>Network error shown to the user: the file or page asked for does not exist. Placeholder is a server&apos;s name.</extracomment>
        <translation>서버 %1에 요청한 항목이 없습니다.</translation>
    </message>
    <message>
        <source>The server %1 has a problem. Try again later.</source>
        <extracomment>Network error shown to the user. Placeholder is a server&apos;s name.</extracomment>
        <translation>서버 %1에 문제가 있습니다. 나중에 다시 시도하세요.</translation>
    </message>
    <message>
        <source>The server %1 gave an answer that could not be used.</source>
        <extracomment>Network error shown to the user: the server&apos;s answer made no sense. Placeholder is a server&apos;s name.</extracomment>
        <translation>서버 %1이(가) 사용할 수 없는 응답을 보냈습니다.</translation>
    </message>
    <message>
        <source>A network error occurred.</source>
        <extracomment>Network error shown to the user when nothing more precise is known.</extracomment>
        <translation>네트워크 오류가 발생했습니다.</translation>
    </message>
</context>
<context>
    <name>NotesSection</name>
    <message>
        <source>Notes</source>
        <extracomment>Header of the notes box in the task editor</extracomment>
        <translation>메모</translation>
    </message>
    <message>
        <source>Add notes…</source>
        <extracomment>Placeholder of the notes box in the task editor</extracomment>
        <translation>메모 추가…</translation>
    </message>
</context>
<context>
    <name>NotificationsCardView</name>
    <message>
        <source>Notifications</source>
        <extracomment>Title of the notifications card in the settings</extracomment>
        <translation>알림</translation>
    </message>
    <message>
        <source>Show Popup Window</source>
        <extracomment>Switch on the notifications card: a small window when a block ends</extracomment>
        <translation>팝업 창 표시</translation>
    </message>
    <message>
        <source>Fullscreen Alerts</source>
        <extracomment>Switch on the notifications card: a full-screen alert when a block ends</extracomment>
        <translation>전체 화면 알림</translation>
    </message>
    <message>
        <source>Hard to miss overlay when a block ends</source>
        <extracomment>Subtitle of the full-screen alert switch</extracomment>
        <translation>블록이 끝날 때 놓치기 어려운 오버레이</translation>
    </message>
    <message>
        <source>Countdown</source>
        <extracomment>Timer display: time left</extracomment>
        <translation>카운트다운</translation>
    </message>
    <message>
        <source>Stopwatch</source>
        <extracomment>Timer display: time elapsed</extracomment>
        <translation>스톱워치</translation>
    </message>
    <message>
        <source>Timer Display</source>
        <extracomment>Setting on the notifications card: how running timers count</extracomment>
        <translation>타이머 표시</translation>
    </message>
    <message>
        <source>Countdown shows time left; Stopwatch counts up</source>
        <extracomment>Subtitle of the timer display setting</extracomment>
        <translation>카운트다운은 남은 시간을, 스톱워치는 경과 시간을 표시</translation>
    </message>
    <message>
        <source>Enable Desktop Notifications</source>
        <extracomment>Switch on the notifications card</extracomment>
        <translation>데스크톱 알림 사용</translation>
    </message>
</context>
<context>
    <name>NotionCalendarManager</name>
    <message>
        <source>Notion could not find the database. Share it with the integration or choose another.</source>
        <extracomment>Notion card: the chosen database is gone or no longer shared with the integration</extracomment>
        <translation>Notion에서 데이터베이스를 찾을 수 없습니다. 통합과 공유하거나 다른 데이터베이스를 선택하세요.</translation>
    </message>
    <message>
        <source>Could not connect to Notion. Make sure the token starts with &quot;secret_&quot; or &quot;ntn_&quot;.</source>
        <extracomment>Notion card: the token check failed. &quot;secret_&quot; and &quot;ntn_&quot; are how Notion tokens begin; keep them.</extracomment>
        <translation>Notion에 연결할 수 없습니다. 토큰이 “secret_” 또는 “ntn_”으로 시작하는지 확인하세요.</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring.</source>
        <extracomment>Notion card: the desktop keyring did not take the token</extracomment>
        <translation>토큰을 키링에 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <extracomment>The Notion status line after the integration is unlinked</extracomment>
        <translation>연결 해제됨</translation>
    </message>
    <message>
        <source>Fetching databases…</source>
        <extracomment>Notion card: a search for the databases shared with the integration is under way</extracomment>
        <translation>데이터베이스 가져오는 중…</translation>
    </message>
    <message>
        <source>No databases found — make sure the integration is added to your databases.</source>
        <extracomment>Notion card: the search found no database shared with the integration</extracomment>
        <translation>데이터베이스를 찾을 수 없습니다 — 통합이 데이터베이스에 추가되어 있는지 확인하세요.</translation>
    </message>
    <message numerus="yes">
        <source>Found %n database(s)</source>
        <translation>
            <numerusform>데이터베이스 %n개를 찾았습니다</numerusform>
        </translation>
    </message>
    <message>
        <source>Untitled</source>
        <extracomment>Notion: a database or page without a title</extracomment>
        <translation>제목 없음</translation>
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
        <translation>{{link}}에서 Internal integration을 만드세요</translation>
    </message>
    <message>
        <source>Copy the Internal Integration Secret (it starts with ntn_ or secret_)</source>
        <extracomment>Notion setup step; ntn_ and secret_ are literal token prefixes, not translated</extracomment>
        <translation>Internal Integration Secret을 복사하세요(ntn_ 또는 secret_로 시작합니다)</translation>
    </message>
    <message>
        <source>In each Notion database you want to sync: click ••• → Connections → add your integration</source>
        <extracomment>Notion setup step; &quot;Connections&quot; is a menu of Notion: use Notion&apos;s own word for it, or keep it in English</extracomment>
        <translation>동기화할 각 Notion 데이터베이스에서: ••• → Connections를 클릭하고 → 통합을 추가하세요</translation>
    </message>
    <message>
        <source>Paste the token below:</source>
        <extracomment>Notion setup step, above the paste button</extracomment>
        <translation>아래에 토큰을 붙여넣으세요:</translation>
    </message>
    <message>
        <source>Paste Token</source>
        <extracomment>Caption of the Notion token field</extracomment>
        <translation>토큰 붙여넣기</translation>
    </message>
    <message>
        <source>Token should start with ntn_ or secret_</source>
        <extracomment>Under the Notion token field; ntn_ and secret_ are literal token prefixes, not translated</extracomment>
        <translation>토큰은 ntn_ 또는 secret_로 시작해야 합니다</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>Notion card&apos;s Connect button while the token is being checked</extracomment>
        <translation>연결 중…</translation>
    </message>
    <message>
        <source>Connect</source>
        <extracomment>Button that checks the pasted Notion token and connects</extracomment>
        <translation>연결</translation>
    </message>
    <message>
        <source>Notion Connected</source>
        <extracomment>Account row of the Notion card</extracomment>
        <translation>Notion 연결됨</translation>
    </message>
    <message>
        <source>Internal Integration Token active</source>
        <extracomment>Account row of the Notion card, under &quot;Notion Connected&quot;</extracomment>
        <translation>Internal Integration Token 사용 중</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Button of the Notion card that forgets the token and the chosen database</extracomment>
        <translation>연결 해제</translation>
    </message>
    <message>
        <source>Database</source>
        <extracomment>Heading of the Notion card&apos;s database list</extracomment>
        <translation>데이터베이스</translation>
    </message>
    <message>
        <source>Refresh</source>
        <extracomment>Button that searches the Notion databases again</extracomment>
        <translation>새로 고침</translation>
    </message>
    <message>
        <source>No databases loaded. Make sure your integration is added to at least one database via ••• → Connections.</source>
        <extracomment>Notion card when no database is listed; &quot;Connections&quot; is Notion&apos;s own menu, as in the setup step</extracomment>
        <translation>불러온 데이터베이스가 없습니다. ••• → Connections에서 통합을 하나 이상의 데이터베이스에 추가했는지 확인하세요.</translation>
    </message>
    <message>
        <source>Load Databases</source>
        <extracomment>Button that searches the databases shared with the Notion integration</extracomment>
        <translation>데이터베이스 불러오기</translation>
    </message>
    <message>
        <source>Property Mapping</source>
        <extracomment>Heading of the Notion card&apos;s column choices</extracomment>
        <translation>속성 매핑</translation>
    </message>
    <message>
        <source>Tell Quorent which columns hold the title, date, and done state.</source>
        <extracomment>Under &quot;Property Mapping&quot; in the Notion card</extracomment>
        <translation>제목, 날짜, 완료 상태가 어느 열에 있는지 Quorent에 알려 주세요.</translation>
    </message>
    <message>
        <source>Load</source>
        <extracomment>Button that loads the columns of the chosen Notion database</extracomment>
        <translation>불러오기</translation>
    </message>
    <message>
        <source>Loading properties…</source>
        <extracomment>While the columns of the chosen Notion database are loading</extracomment>
        <translation>속성 불러오는 중…</translation>
    </message>
    <message>
        <source>Title</source>
        <extracomment>Notion column choice: the column read as the page title</extracomment>
        <translation>제목</translation>
    </message>
    <message>
        <source>The title / name column</source>
        <extracomment>Detail of the Notion title column choice</extracomment>
        <translation>제목 / 이름 열</translation>
    </message>
    <message>
        <source>Date / Time</source>
        <extracomment>Notion column choice: the date column</extracomment>
        <translation>날짜 / 시간</translation>
    </message>
    <message>
        <source>Date column for calendar display and scheduling</source>
        <extracomment>Detail of the Notion date column choice</extracomment>
        <translation>캘린더 표시와 일정 계획에 쓸 날짜 열</translation>
    </message>
    <message>
        <source>Completed</source>
        <extracomment>Notion column choice: the column that marks a page done</extracomment>
        <translation>완료됨</translation>
    </message>
    <message>
        <source>Checkbox or Status column marking a page done</source>
        <extracomment>Detail of the Notion done column choice</extracomment>
        <translation>페이지를 완료로 표시하는 체크박스 또는 상태 열</translation>
    </message>
    <message>
        <source>None found</source>
        <extracomment>A Notion column choice when the database has no column of a fitting type</extracomment>
        <translation>찾을 수 없음</translation>
    </message>
    <message>
        <source>Select…</source>
        <extracomment>Notion property mapping menu: nothing chosen yet</extracomment>
        <translation>선택…</translation>
    </message>
    <message>
        <source>— None —</source>
        <extracomment>Notion property mapping menu entry that clears the choice</extracomment>
        <translation>— 없음 —</translation>
    </message>
    <message>
        <source>No pending todos</source>
        <extracomment>Notion card when the chosen database has no open pages</extracomment>
        <translation>남은 할 일 없음</translation>
    </message>
    <message numerus="yes">
        <source>%n pending todos</source>
        <extracomment>Notion card: how many open pages the chosen database has</extracomment>
        <translation>
            <numerusform>남은 할 일 %n개</numerusform>
        </translation>
    </message>
    <message>
        <source>Refresh todos</source>
        <extracomment>Tooltip of the Notion card&apos;s button that reloads the open pages</extracomment>
        <translation>할 일 새로 고침</translation>
    </message>
    <message>
        <source>Write-back</source>
        <extracomment>Heading of the Notion card&apos;s list of what is written back to Notion</extracomment>
        <translation>Notion에 반영</translation>
    </message>
    <message>
        <source>Task completed → page marked done</source>
        <extracomment>What is written back to Notion</extracomment>
        <translation>작업 완료 → 페이지를 완료로 표시</translation>
    </message>
    <message>
        <source>Time reschedule → date property updated</source>
        <extracomment>What is written back to Notion</extracomment>
        <translation>시간 변경 → 날짜 속성 업데이트</translation>
    </message>
    <message>
        <source>Notes saved → appended as paragraph block</source>
        <extracomment>What is written back to Notion</extracomment>
        <translation>메모 저장 → 단락 블록으로 추가</translation>
    </message>
    <message>
        <source>•</source>
        <extracomment>Bullet before each line of the Notion card&apos;s write-back list</extracomment>
        <translation>•</translation>
    </message>
    <message>
        <source>Todos could not be loaded</source>
        <extracomment>Notion card when the open pages could not be loaded; the reason shows in red above</extracomment>
        <translation>할 일을 불러올 수 없습니다</translation>
    </message>
</context>
<context>
    <name>NotionTodoRow</name>
    <message>
        <source>No due date</source>
        <extracomment>Detail line of a Notion to-do on the timeline that has no due date</extracomment>
        <translation>마감일 없음</translation>
    </message>
    <message>
        <source>Notion</source>
        <extracomment>Source badge of a Notion to-do on the timeline; Notion is a product name</extracomment>
        <translation>Notion</translation>
    </message>
    <message>
        <source>Open in Notion</source>
        <extracomment>Tooltip of the button that opens a Notion to-do&apos;s page in the browser</extracomment>
        <translation>Notion에서 열기</translation>
    </message>
    <message>
        <source>Today %1</source>
        <extracomment>Due time of a Notion to-do, e.g. &quot;Today 9:00 AM&quot;</extracomment>
        <translation>오늘 %1</translation>
    </message>
    <message>
        <source>Tomorrow %1</source>
        <extracomment>Due time of a Notion to-do, e.g. &quot;Tomorrow 9:00 AM&quot;</extracomment>
        <translation>내일 %1</translation>
    </message>
</context>
<context>
    <name>OutlookAuthCard</name>
    <message>
        <source>Back</source>
        <extracomment>Returns from the Microsoft accounts sheet to the calendar sync page</extracomment>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Outlook Calendar</source>
        <extracomment>Title of the Microsoft accounts sheet</extracomment>
        <translation>Outlook Calendar</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Closes the Microsoft accounts sheet</extracomment>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Connected Accounts</source>
        <extracomment>Heading of the linked Microsoft accounts</extracomment>
        <translation>연결된 계정</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <extracomment>Hint of the button that removes a Microsoft account</extracomment>
        <translation>연결 해제</translation>
    </message>
    <message>
        <source>Add Microsoft Account</source>
        <extracomment>Starts the browser sign-in that links a Microsoft account</extracomment>
        <translation>Microsoft 계정 추가</translation>
    </message>
    <message>
        <source>Connects to Microsoft 365, Outlook.com, Exchange, and work/school accounts.</source>
        <extracomment>Which Microsoft accounts the sheet signs in to</extracomment>
        <translation>Microsoft 365, Outlook.com, Exchange 및 회사/학교 계정에 연결합니다.</translation>
    </message>
    <message>
        <source>Exchange &amp; Outlook via the local calendar</source>
        <extracomment>Heading of the note on Exchange calendars kept in the local calendar folder</extracomment>
        <translation>로컬 캘린더를 통한 Exchange 및 Outlook</translation>
    </message>
    <message>
        <source>If a sync tool (vdirsyncer, for one) already copies your Microsoft calendars into the calendar folder, they appear under Local Calendar on the Calendar Sync page.</source>
        <extracomment>Note under the Microsoft sign-in: another way to see those calendars</extracomment>
        <translation>동기화 도구(예: vdirsyncer)가 이미 Microsoft 캘린더를 캘린더 폴더로 복사하고 있다면, 해당 캘린더는 캘린더 동기화 페이지의 로컬 캘린더 아래에 표시됩니다.</translation>
    </message>
</context>
<context>
    <name>OutlookOAuthManager</name>
    <message>
        <source>No Microsoft application (client) id is set, so Microsoft 365 cannot be signed in to.</source>
        <translation>Microsoft 애플리케이션(클라이언트) ID가 설정되지 않아 Microsoft 365에 로그인할 수 없습니다.</translation>
    </message>
    <message>
        <source>The sign-in to Microsoft 365 was not completed.</source>
        <translation>Microsoft 365 로그인이 완료되지 않았습니다.</translation>
    </message>
    <message>
        <source>The sign-in could not listen for the browser&apos;s answer: %1</source>
        <translation>로그인 중 브라우저의 응답을 기다릴 수 없습니다: %1</translation>
    </message>
    <message>
        <source>The browser could not be opened for the Microsoft 365 sign-in.</source>
        <translation>Microsoft 365 로그인을 위한 브라우저를 열 수 없습니다.</translation>
    </message>
    <message>
        <source>Microsoft 365 did not accept the sign-in. Try again.</source>
        <translation>Microsoft 365에서 로그인을 받아들이지 않았습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>The sign-in could not be kept in the keyring: %1</source>
        <translation>로그인 정보를 키링에 보관할 수 없습니다: %1</translation>
    </message>
</context>
<context>
    <name>ProgressBlockRow</name>
    <message>
        <source>Done</source>
        <extracomment>State of a block in the progress panel.</extracomment>
        <translation>완료</translation>
    </message>
    <message>
        <source>Active</source>
        <extracomment>State of a block in the progress panel.</extracomment>
        <translation>진행 중</translation>
    </message>
</context>
<context>
    <name>ProgressCardButton</name>
    <message>
        <source>0m</source>
        <extracomment>Header progress: shown when nothing is scheduled yet. Abbreviated zero minutes.</extracomment>
        <translation>0분</translation>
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
        <translation>오늘의 진행 상황</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Closes the progress panel.</extracomment>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Completed</source>
        <extracomment>Counter of the progress panel: time of blocks that are over.</extracomment>
        <translation>완료됨</translation>
    </message>
    <message>
        <source>In Progress</source>
        <extracomment>Counter of the progress panel: time into the running block.</extracomment>
        <translation>진행 중</translation>
    </message>
    <message>
        <source>Remaining</source>
        <extracomment>Counter of the progress panel: planned time still ahead.</extracomment>
        <translation>남은 시간</translation>
    </message>
    <message>
        <source>Total Today</source>
        <extracomment>Counter of the progress panel: all planned time of the day.</extracomment>
        <translation>오늘 합계</translation>
    </message>
    <message>
        <source>TIME BLOCKS</source>
        <extracomment>Heading of the list of the day&apos;s blocks in the progress panel.</extracomment>
        <translation>시간 블록</translation>
    </message>
    <message>
        <source>No tasks scheduled today</source>
        <translation>오늘 예정된 작업 없음</translation>
    </message>
    <message>
        <source>Add tasks to start tracking your progress</source>
        <translation>작업을 추가하여 진행 상황을 추적하세요</translation>
    </message>
    <message numerus="yes">
        <source>%n tasks</source>
        <extracomment>Number of blocks in the progress panel&apos;s list.</extracomment>
        <translation>
            <numerusform>작업 %n개</numerusform>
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
        <translation>완료</translation>
    </message>
</context>
<context>
    <name>QuickEditSession</name>
    <message>
        <source>Unscheduled</source>
        <extracomment>Shown in place of a time range for a block with no start time</extracomment>
        <translation>일정 없음</translation>
    </message>
</context>
<context>
    <name>QuickTaskDial</name>
    <message>
        <source>Quick Task</source>
        <extracomment>Title of the quick-task dial.</extracomment>
        <translation>빠른 작업</translation>
    </message>
    <message>
        <source>Start %1 Now</source>
        <extracomment>Start button of the quick-task dial; the placeholder is a length such as &quot;30m&quot; or &quot;1h 30m&quot;.</extracomment>
        <translation>지금 %1 시작</translation>
    </message>
</context>
<context>
    <name>QuorentLocalServer</name>
    <message>
        <source>The connector script is missing from this build.</source>
        <translation>이 빌드에 커넥터 스크립트가 없습니다.</translation>
    </message>
</context>
<context>
    <name>RecurrenceEditor</name>
    <message>
        <source>Repeat</source>
        <extracomment>Header of the task editor&apos;s repeat card</extracomment>
        <translation>반복</translation>
    </message>
    <message>
        <source>Does not repeat</source>
        <extracomment>Menu item of the task editor&apos;s repeat card that removes the repeat rule</extracomment>
        <translation>반복 안 함</translation>
    </message>
    <message>
        <source>Every</source>
        <extracomment>Before the interval of the task editor&apos;s repeat rule, as in &quot;Every 2 weeks&quot;</extracomment>
        <translation>간격</translation>
    </message>
    <message>
        <source>Fewer</source>
        <extracomment>Stepper button of the repeat interval</extracomment>
        <translation>줄이기</translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Stepper button of the repeat interval</extracomment>
        <translation>늘리기</translation>
    </message>
    <message>
        <source>End date</source>
        <extracomment>Switch of the task editor&apos;s repeat card that ends the series on a date</extracomment>
        <translation>종료일</translation>
    </message>
    <message>
        <source>Never</source>
        <extracomment>Recurrence picker value when the task does not repeat</extracomment>
        <translation>안 함</translation>
    </message>
</context>
<context>
    <name>RecurrenceRule</name>
    <message>
        <source>Daily</source>
        <extracomment>Recurrence frequency</extracomment>
        <translation>매일</translation>
    </message>
    <message>
        <source>Weekly</source>
        <extracomment>Recurrence frequency</extracomment>
        <translation>매주</translation>
    </message>
    <message>
        <source>Monthly</source>
        <extracomment>Recurrence frequency</extracomment>
        <translation>매월</translation>
    </message>
    <message>
        <source>Yearly</source>
        <extracomment>Recurrence frequency</extracomment>
        <translation>매년</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <extracomment>Recurrence interval, e.g. &quot;Every 2 days&quot;. Placeholder is the interval count.</extracomment>
        <translation>
            <numerusform>%n일</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n weeks</source>
        <extracomment>Recurrence interval, e.g. &quot;Every 2 weeks&quot;. Placeholder is the interval count.</extracomment>
        <translation>
            <numerusform>%n주</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n months</source>
        <extracomment>Recurrence interval, e.g. &quot;Every 2 months&quot;. Placeholder is the interval count.</extracomment>
        <translation>
            <numerusform>%n개월</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n years</source>
        <extracomment>Recurrence interval, e.g. &quot;Every 2 years&quot;. Placeholder is the interval count.</extracomment>
        <translation>
            <numerusform>%n년</numerusform>
        </translation>
    </message>
    <message>
        <source>Every %1</source>
        <extracomment>Recurrence summary for an interval greater than one. Placeholder is an already-pluralised span such as &quot;2 weeks&quot;.</extracomment>
        <translation>%1마다</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <extracomment>Recurrence summary with specific weekdays. 1: the frequency phrase (&quot;Every 2 weeks&quot;), 2: a comma-separated weekday list.</extracomment>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>RoutineDayPicker</name>
    <message>
        <source>Repeat on</source>
        <extracomment>Title of the popover that picks a routine&apos;s weekdays</extracomment>
        <translation>반복 요일</translation>
    </message>
    <message>
        <source>Template will auto-apply on selected days</source>
        <extracomment>Hint under the weekday buttons once at least one day is chosen</extracomment>
        <translation>선택한 요일에 템플릿이 자동으로 적용됩니다</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of the routine weekday popover that closes it without saving</extracomment>
        <translation>취소</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Button of the routine weekday popover that stores the chosen weekdays</extracomment>
        <translation>저장</translation>
    </message>
</context>
<context>
    <name>RowPanels</name>
    <message>
        <source>Not available in this version.</source>
        <extracomment>Shown in a task&apos;s popover for a feature this build does not offer yet.</extracomment>
        <translation>이 버전에서는 사용할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>RunningTimerStrip</name>
    <message>
        <source>Add %1 to timer</source>
        <extracomment>Tooltip of a timer chip; the placeholder is the chip&apos;s label, such as &quot;+15m&quot;.</extracomment>
        <translation>타이머에 %1 추가</translation>
    </message>
    <message>
        <source>Finish</source>
        <extracomment>Button on the running timer: stop the timer and complete the block.</extracomment>
        <translation>마치기</translation>
    </message>
    <message>
        <source>Stop timer and mark complete</source>
        <translation>타이머를 멈추고 완료로 표시</translation>
    </message>
</context>
<context>
    <name>ScheduleExport</name>
    <message>
        <source>Exported %1 · Quorent</source>
        <extracomment>Stamp under the title of an exported schedule. %1: date and time of the export.</extracomment>
        <translation>%1에 내보냄 · Quorent</translation>
    </message>
    <message>
        <source>No blocks scheduled</source>
        <extracomment>Under a day of an exported schedule that has no blocks.</extracomment>
        <translation>예정된 블록 없음</translation>
    </message>
    <message>
        <source>✓ done</source>
        <extracomment>Tag at the right of a completed block in an exported schedule.</extracomment>
        <translation>✓ 완료</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>A block in an exported schedule: %1 the emoji, %2 the title.</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Schedule — %1</source>
        <extracomment>Title of an exported one-day schedule PDF. Placeholder is the date.</extracomment>
        <translation>일정 — %1</translation>
    </message>
    <message>
        <source>Schedule — %1 – %2</source>
        <extracomment>Title of an exported week schedule PDF. 1: first day, 2: last day.</extracomment>
        <translation>일정 — %1 – %2</translation>
    </message>
    <message>
        <source>Schedule — %1</source>
        <comment>month</comment>
        <extracomment>Title of an exported month schedule PDF. Placeholder is the month.</extracomment>
        <translation>일정 — %1</translation>
    </message>
    <message>
        <source>The PDF could not be made.</source>
        <translation>PDF를 만들 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>ScheduleExportActions</name>
    <message>
        <source>CSV files (*.csv)</source>
        <extracomment>File type in the save dialog of a schedule export.</extracomment>
        <translation>CSV 파일 (*.csv)</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <extracomment>File type in the save dialog of a schedule export.</extracomment>
        <translation>PDF 파일 (*.pdf)</translation>
    </message>
    <message>
        <source>Export failed</source>
        <extracomment>Title of the message shown when an exported schedule could not be saved.</extracomment>
        <translation>내보내기 실패</translation>
    </message>
    <message>
        <source>Export as PDF…</source>
        <extracomment>Command of the schedule&apos;s export menu.</extracomment>
        <translation>PDF로 내보내기…</translation>
    </message>
    <message>
        <source>Export as CSV…</source>
        <extracomment>Command of the schedule&apos;s export menu.</extracomment>
        <translation>CSV로 내보내기…</translation>
    </message>
    <message>
        <source>The schedule could not be saved: %1</source>
        <extracomment>Shown when an exported schedule could not be saved. %1: the reason.</extracomment>
        <translation>일정을 저장할 수 없습니다: %1</translation>
    </message>
</context>
<context>
    <name>ScheduleHeader</name>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the schedule drawer&apos;s close button</extracomment>
        <translation>닫기</translation>
    </message>
</context>
<context>
    <name>ScheduleViewMode</name>
    <message>
        <source>Day</source>
        <extracomment>Schedule view mode: one day&apos;s time grid</extracomment>
        <translation>일</translation>
    </message>
    <message>
        <source>List</source>
        <extracomment>Schedule view mode: one day as a dense list</extracomment>
        <translation>목록</translation>
    </message>
    <message>
        <source>Week</source>
        <extracomment>Schedule view mode: a whole week</extracomment>
        <translation>주</translation>
    </message>
    <message>
        <source>Month</source>
        <extracomment>Schedule view mode: a whole month</extracomment>
        <translation>월</translation>
    </message>
</context>
<context>
    <name>ScheduleWeekWiring</name>
    <message>
        <source>Export schedule</source>
        <extracomment>Tooltip of the schedule header&apos;s button that opens the export menu.</extracomment>
        <translation>일정 내보내기</translation>
    </message>
</context>
<context>
    <name>SettingsCard</name>
    <message>
        <source>Appearance</source>
        <extracomment>Settings row and card: colours, opacity, language</extracomment>
        <translation>모양</translation>
    </message>
    <message>
        <source>Autostart</source>
        <extracomment>Settings row: start the app at login</extracomment>
        <translation>자동 시작</translation>
    </message>
    <message>
        <source>Button Hints</source>
        <extracomment>Settings row: hint bubbles over buttons</extracomment>
        <translation>버튼 힌트</translation>
    </message>
    <message>
        <source>Storage</source>
        <extracomment>Settings row: sync storage</extracomment>
        <translation>저장 공간</translation>
    </message>
    <message>
        <source>Calendar Sync</source>
        <extracomment>Settings card of the connected calendars</extracomment>
        <translation>캘린더 동기화</translation>
    </message>
    <message>
        <source>Clock &amp; Schedule</source>
        <extracomment>Settings row: clock format, day start, focus hours</extracomment>
        <translation>시계 및 일정</translation>
    </message>
    <message>
        <source>Code Review</source>
        <extracomment>Settings card for GitHub and GitLab</extracomment>
        <translation>코드 리뷰</translation>
    </message>
    <message>
        <source>AI Delegation</source>
        <extracomment>Settings row: handing tasks to an AI assistant</extracomment>
        <translation>AI 위임</translation>
    </message>
    <message>
        <source>Hidden Items</source>
        <extracomment>Settings row: calendar items hidden from the timeline</extracomment>
        <translation>숨긴 항목</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <extracomment>Settings row: global keyboard shortcuts</extracomment>
        <translation>단축키</translation>
    </message>
    <message>
        <source>Integrations</source>
        <extracomment>Settings row: connected services</extracomment>
        <translation>연동</translation>
    </message>
    <message>
        <source>Notifications</source>
        <extracomment>Settings row: block-end alerts</extracomment>
        <translation>알림</translation>
    </message>
    <message>
        <source>Updates</source>
        <extracomment>Settings row: checking for a new version of the app</extracomment>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>These settings are not available in this version.</source>
        <extracomment>Text of a settings card whose part of the app is not built yet</extracomment>
        <translation>이 버전에서는 이 설정을 사용할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>SettingsListPage</name>
    <message>
        <source>Settings</source>
        <extracomment>Title of the settings panel</extracomment>
        <translation>설정</translation>
    </message>
    <message>
        <source>Close Settings</source>
        <extracomment>Tooltip of the button that closes the settings panel</extracomment>
        <translation>설정 닫기</translation>
    </message>
    <message>
        <source>Privacy</source>
        <extracomment>Title of the usage-data switch in the settings</extracomment>
        <translation>개인정보 보호</translation>
    </message>
    <message>
        <source>Share anonymous usage data</source>
        <extracomment>Subtitle of the usage-data switch in the settings</extracomment>
        <translation>익명 사용 데이터 공유</translation>
    </message>
    <message>
        <source>How to use</source>
        <extracomment>Settings row that opens the how-to page of the web site</extracomment>
        <translation>사용 방법</translation>
    </message>
    <message>
        <source>FAQs</source>
        <extracomment>Settings row that opens the frequently asked questions</extracomment>
        <translation>자주 묻는 질문</translation>
    </message>
    <message>
        <source>Provide Feedback</source>
        <extracomment>Settings row that opens the feedback page of the web site</extracomment>
        <translation>피드백 보내기</translation>
    </message>
    <message>
        <source>Quit Quorent</source>
        <extracomment>Settings row that quits the app</extracomment>
        <translation>Quorent 종료</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>Back</source>
        <extracomment>Button that returns from the calendar sync page to the settings</extracomment>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button that closes a side panel of the drawer</extracomment>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Tasks</source>
        <extracomment>Footer segment that shows the day&apos;s tasks</extracomment>
        <translation>작업</translation>
    </message>
    <message>
        <source>Schedule</source>
        <extracomment>Footer segment that shows the schedule</extracomment>
        <translation>일정</translation>
    </message>
    <message>
        <source>Analytics</source>
        <extracomment>Footer menu item that opens the analytics panel</extracomment>
        <translation>분석</translation>
    </message>
    <message>
        <source>History</source>
        <extracomment>Footer menu item that opens the logbook panel</extracomment>
        <translation>기록</translation>
    </message>
    <message>
        <source>Todos</source>
        <extracomment>Footer menu item that opens the to-do panel</extracomment>
        <translation>할 일</translation>
    </message>
    <message>
        <source>Detach Window</source>
        <translation>윈도우 분리</translation>
    </message>
    <message>
        <source>New Task</source>
        <extracomment>Footer button that opens the new-task editor</extracomment>
        <translation>새로운 작업</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>Footer button that opens the settings</extracomment>
        <translation>설정</translation>
    </message>
    <message>
        <source>Dock to Tray</source>
        <extracomment>Footer button that docks the detached window back to the tray</extracomment>
        <translation>트레이에 고정</translation>
    </message>
</context>
<context>
    <name>ShortcutAction</name>
    <message>
        <source>Toggle Panel</source>
        <extracomment>Keyboard shortcut action: show or hide the Quorent panel</extracomment>
        <translation>패널 보기/가리기</translation>
    </message>
    <message>
        <source>Peek (auto-close)</source>
        <extracomment>Keyboard shortcut action: show the panel only while the keys are held</extracomment>
        <translation>잠깐 보기(자동 닫힘)</translation>
    </message>
    <message>
        <source>Add Quick Task</source>
        <extracomment>Keyboard shortcut action: open the quick-add task field</extracomment>
        <translation>빠른 작업 추가</translation>
    </message>
    <message>
        <source>Refresh Calendar</source>
        <extracomment>Keyboard shortcut action: re-fetch calendar events</extracomment>
        <translation>캘린더 새로 고침</translation>
    </message>
    <message>
        <source>Opacity Up</source>
        <extracomment>Keyboard shortcut action: make the panel more opaque</extracomment>
        <translation>불투명도 높이기</translation>
    </message>
    <message>
        <source>Opacity Down</source>
        <extracomment>Keyboard shortcut action: make the panel more transparent</extracomment>
        <translation>불투명도 낮추기</translation>
    </message>
    <message>
        <source>Open Todo Lists</source>
        <extracomment>Keyboard shortcut action: open the todo lists drawer</extracomment>
        <translation>할 일 목록 열기</translation>
    </message>
    <message>
        <source>Open Logbook</source>
        <extracomment>Keyboard shortcut action: open the completed-task history</extracomment>
        <translation>기록장 열기</translation>
    </message>
    <message>
        <source>Open Week View</source>
        <extracomment>Keyboard shortcut action: open the week calendar</extracomment>
        <translation>주 보기 열기</translation>
    </message>
    <message>
        <source>Open Routines</source>
        <extracomment>Keyboard shortcut action: open the routine templates drawer</extracomment>
        <translation>루틴 열기</translation>
    </message>
    <message>
        <source>Open Analytics</source>
        <extracomment>Keyboard shortcut action: open the analytics dashboard</extracomment>
        <translation>분석 열기</translation>
    </message>
</context>
<context>
    <name>ShortcutsCardView</name>
    <message>
        <source>Shortcuts</source>
        <extracomment>Title of the keyboard shortcuts card in the settings</extracomment>
        <translation>단축키</translation>
    </message>
    <message>
        <source>Peek Duration</source>
        <extracomment>Setting: how long a peek shows the panel</extracomment>
        <translation>잠깐 보기 시간</translation>
    </message>
    <message>
        <source>Seconds before panel auto-closes on peek</source>
        <extracomment>Subtitle of the peek duration setting</extracomment>
        <translation>잠깐 보기 시 패널이 자동으로 닫히기까지의 초</translation>
    </message>
    <message>
        <source>Reset all to defaults</source>
        <extracomment>Button that puts every keyboard shortcut back to its default</extracomment>
        <translation>모두 기본값으로 재설정</translation>
    </message>
    <message>
        <source>%1s</source>
        <extracomment>Peek duration in seconds, e.g. &quot;5s&quot;</extracomment>
        <translation>%1초</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Quorent cannot start</source>
        <extracomment>Title of the message shown when the app cannot start.</extracomment>
        <translation>Quorent를 시작할 수 없습니다</translation>
    </message>
    <message>
        <source>Quorent is running already but does not answer. End it, then start Quorent again.</source>
        <extracomment>Shown when the app cannot start because a copy of it that has stopped answering is still running.</extracomment>
        <translation>Quorent가 이미 실행 중이지만 응답하지 않습니다. 종료한 다음 Quorent를 다시 시작하세요.</translation>
    </message>
    <message>
        <source>Quorent holds a lock so that it never runs twice, and none could be taken:
%1
Free some space on the disk or make the folder writable, then start Quorent again.</source>
        <extracomment>Shown when the app cannot start. %1 is each lock (a file&apos;s path or a name) with the system&apos;s reason, one a line.</extracomment>
        <translation>Quorent는 두 번 실행되지 않도록 잠금을 유지하는데, 하나도 얻을 수 없었습니다:
%1
디스크 공간을 확보하거나 폴더에 쓸 수 있게 한 다음 Quorent를 다시 시작하세요.</translation>
    </message>
    <message>
        <source>held by another user (user id %1)</source>
        <extracomment>Why the app cannot use the name it holds so that it never runs twice. %1 is a number.</extracomment>
        <translation>다른 사용자가 사용 중입니다(사용자 ID %1)</translation>
    </message>
    <message>
        <source>held by a program whose user cannot be told</source>
        <extracomment>Why the app cannot use the name it holds so that it never runs twice.</extracomment>
        <translation>사용자를 확인할 수 없는 프로그램이 사용 중입니다</translation>
    </message>
    <message>
        <source>Quorent is running already, and this start cannot reach it:
%1
End the running Quorent, then start it again.</source>
        <extracomment>Shown when the app cannot start because a running copy of it cannot be reached. %1 is each way it was tried (a name or a file&apos;s path) with the reason, one a line.</extracomment>
        <translation>Quorent가 이미 실행 중이지만 이번 실행에서 연결할 수 없습니다:
%1
실행 중인 Quorent를 종료한 다음 다시 시작하세요.</translation>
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
        <translation>1단계 — 세션 토큰 복사</translation>
    </message>
    <message>
        <source>Open Slack in Chrome or Firefox (app.slack.com)</source>
        <extracomment>Slack sign-in instruction</extracomment>
        <translation>Chrome 또는 Firefox에서 Slack을 여세요(app.slack.com)</translation>
    </message>
    <message>
        <source>Run this, copy the text it prints, then click Paste under Token:</source>
        <extracomment>Slack sign-in instruction; Paste and Token are the button and caption below</extracomment>
        <translation>이 코드를 실행하고 출력된 텍스트를 복사한 다음, 토큰 아래의 붙여넣기를 클릭하세요:</translation>
    </message>
    <message>
        <source>Token</source>
        <extracomment>Caption of the Slack session token field</extracomment>
        <translation>토큰</translation>
    </message>
    <message>
        <source>Step 2 — Copy your session cookie</source>
        <extracomment>Second sign-in step of the Slack card</extracomment>
        <translation>2단계 — 세션 쿠키 복사</translation>
    </message>
    <message>
        <source>In the developer tools open Application → Cookies → https://app.slack.com (in Firefox: Storage → Cookies)</source>
        <extracomment>Slack sign-in instruction; the arrows lead through the browsers&apos; developer tools</extracomment>
        <translation>개발자 도구에서 Application → Cookies → https://app.slack.com을 여세요(Firefox에서는 Storage → Cookies)</translation>
    </message>
    <message>
        <source>Find the cookie named &quot;d&quot;, copy its value, then click Paste under Cookie:</source>
        <extracomment>Slack sign-in instruction; d is the cookie&apos;s name, Paste and Cookie the button and caption below</extracomment>
        <translation>이름이 “d”인 쿠키를 찾아 값을 복사한 다음, 쿠키 아래의 붙여넣기를 클릭하세요:</translation>
    </message>
    <message>
        <source>Cookie</source>
        <extracomment>Caption of the Slack session cookie field</extracomment>
        <translation>쿠키</translation>
    </message>
    <message>
        <source>Connect</source>
        <extracomment>Button of the Slack card that checks the pasted session</extracomment>
        <translation>연결</translation>
    </message>
    <message>
        <source>Session expired — paste a new token and cookie to reconnect.</source>
        <extracomment>Shown while Slack refuses the stored session</extracomment>
        <translation>세션이 만료되었습니다 — 다시 연결하려면 새 토큰과 쿠키를 붙여넣으세요.</translation>
    </message>
    <message>
        <source>Refresh Session</source>
        <extracomment>Button of the Slack card that signs in again with the pasted session</extracomment>
        <translation>세션 새로 고침</translation>
    </message>
    <message>
        <source>Verifying…</source>
        <extracomment>A chat sign-in button while the session is being checked</extracomment>
        <translation>확인 중…</translation>
    </message>
    <message>
        <source>No channels found. Make sure your token has channels:read scope.</source>
        <extracomment>The Slack channel picker when the list is empty</extracomment>
        <translation>채널을 찾을 수 없습니다. 토큰에 channels:read 범위가 있는지 확인하세요.</translation>
    </message>
    <message>
        <source>Monitoring all channels you&apos;re a member of.</source>
        <extracomment>Summary of the Slack channel picker when every channel is watched</extracomment>
        <translation>참여 중인 모든 채널을 모니터링하고 있습니다.</translation>
    </message>
    <message>
        <source>Add a note (reply in thread)</source>
        <extracomment>Command group of the Slack card</extracomment>
        <translation>메모 추가(스레드에 답장)</translation>
    </message>
    <message>
        <source>Prefix required: &quot;create task&quot;, &quot;add task&quot;, or &quot;new task&quot;. Date defaults to today. Duration defaults to the value set below.</source>
        <extracomment>Help of the create commands; the quoted words are the commands and stay in English</extracomment>
        <translation>접두어 필요: “create task”, “add task” 또는 “new task”. 날짜는 기본적으로 오늘입니다. 시간은 아래에서 설정한 값이 기본값입니다.</translation>
    </message>
    <message>
        <source>&quot;current&quot; shows the active task + its notes. &quot;next&quot; shows the upcoming task. &quot;notes&quot; shows notes for the current task, or for a specific task by name.</source>
        <extracomment>Help of the Slack questions; the quoted words are the commands and stay in English</extracomment>
        <translation>“current”는 진행 중인 작업과 그 메모를 보여 줍니다. “next”는 다음 작업을 보여 줍니다. “notes”는 현재 작업 또는 이름으로 지정한 작업의 메모를 보여 줍니다.</translation>
    </message>
    <message>
        <source>Reply in the thread of any Quorent-created task with &quot;note:&quot; to attach a note. You&apos;ll get 👍📝 to confirm.</source>
        <extracomment>Help of Slack&apos;s note replies; &quot;note:&quot; stays in English</extracomment>
        <translation>Quorent가 만든 작업의 스레드에 “note:”로 답장하면 메모가 추가됩니다. 확인 표시로 👍📝가 달립니다.</translation>
    </message>
</context>
<context>
    <name>SlackManager</name>
    <message>
        <source>Could not reach Slack</source>
        <extracomment>Slack card: the sign-in got no usable answer. &quot;Slack&quot; is the product name.</extracomment>
        <translation>Slack에 연결할 수 없습니다</translation>
    </message>
    <message>
        <source>The session could not be kept in the keyring: %1</source>
        <extracomment>Slack card: signed in, but the keyring refused to keep the session. %1 is the keyring&apos;s error.</extracomment>
        <translation>세션을 키링에 보관할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>Slack refused the request (%1).</source>
        <translation>Slack에서 요청을 거부했습니다(%1).</translation>
    </message>
    <message>
        <source>Slack ended the session. Sign in again.</source>
        <extracomment>Slack card: Slack no longer accepts the stored session.</extracomment>
        <translation>Slack에서 세션을 종료했습니다. 다시 로그인하세요.</translation>
    </message>
    <message>
        <source>Slack asks to wait. Trying again at %1.</source>
        <extracomment>Slack card: Slack asked the app to wait; %1 is the clock time of the next try.</extracomment>
        <translation>Slack에서 잠시 기다려 달라고 합니다. %1에 다시 시도합니다.</translation>
    </message>
</context>
<context>
    <name>SmartList</name>
    <message>
        <source>Today</source>
        <extracomment>Smart task list: blocks scheduled for today</extracomment>
        <translation>오늘</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <extracomment>Smart task list: blocks scheduled after today</extracomment>
        <translation>예정</translation>
    </message>
    <message>
        <source>Overdue</source>
        <extracomment>Smart task list: blocks past their due date</extracomment>
        <translation>기한 지남</translation>
    </message>
    <message>
        <source>Completed</source>
        <extracomment>Smart task list: finished blocks</extracomment>
        <translation>완료됨</translation>
    </message>
    <message>
        <source>Nothing scheduled for today yet.</source>
        <extracomment>Empty state for the Today smart list</extracomment>
        <translation>아직 오늘 예정된 항목이 없습니다.</translation>
    </message>
    <message>
        <source>No blocks scheduled beyond today.</source>
        <extracomment>Empty state for the Upcoming smart list</extracomment>
        <translation>내일 이후에 예정된 블록이 없습니다.</translation>
    </message>
    <message>
        <source>Nothing past its due date. All clear.</source>
        <extracomment>Empty state for the Overdue smart list</extracomment>
        <translation>기한이 지난 항목이 없습니다. 모두 순조롭습니다.</translation>
    </message>
    <message>
        <source>No completed tasks yet.</source>
        <extracomment>Empty state for the Completed smart list</extracomment>
        <translation>아직 완료된 작업이 없습니다.</translation>
    </message>
</context>
<context>
    <name>Snooze</name>
    <message>
        <source>+15m</source>
        <extracomment>Snooze button on the block-end alert: extend by 15 minutes</extracomment>
        <translation>+15분</translation>
    </message>
    <message>
        <source>+30m</source>
        <extracomment>Snooze button on the block-end alert: extend by 30 minutes</extracomment>
        <translation>+30분</translation>
    </message>
    <message>
        <source>+1h</source>
        <extracomment>Snooze button on the block-end alert: extend by 1 hour</extracomment>
        <translation>+1시간</translation>
    </message>
</context>
<context>
    <name>StatusItem</name>
    <message>
        <source>Quorent: %1, %2 elapsed</source>
        <extracomment>Tray item tooltip and accessible description while a stopwatch task runs. 1: task title, 2: elapsed clock time (mm:ss or hh:mm:ss).</extracomment>
        <translation>Quorent: %1, %2 경과</translation>
    </message>
    <message>
        <source>Quorent: %1, %2 remaining</source>
        <extracomment>Tray item tooltip and accessible description while a time block counts down. 1: task title, 2: remaining clock time (mm:ss or hh:mm:ss).</extracomment>
        <translation>Quorent: %1, %2 남음</translation>
    </message>
    <message>
        <source>Quorent: next up %1 at %2</source>
        <extracomment>Tray item tooltip and accessible description when nothing is running but a later block exists. 1: task title, 2: its start time.</extracomment>
        <translation>Quorent: 다음 일정 %2에 %1</translation>
    </message>
    <message>
        <source>Quorent: nothing scheduled</source>
        <extracomment>Tray item tooltip and accessible description when no block is running and none is upcoming.</extracomment>
        <translation>Quorent: 예정된 일정 없음</translation>
    </message>
    <message>
        <source>%1h</source>
        <extracomment>Tray icon text when the icon is too small for the whole clock: whole hours left or elapsed, e.g. &quot;2h&quot;.</extracomment>
        <translation>%1시간</translation>
    </message>
    <message>
        <source>%1s</source>
        <extracomment>Tray icon text when the icon is too small for the whole clock: seconds in the last minute, e.g. &quot;45s&quot;.</extracomment>
        <translation>%1초</translation>
    </message>
    <message>
        <source>Next: %1 at %2</source>
        <extracomment>Second line of the tray tooltip while a block runs. 1: the next block&apos;s title, 2: its start time.</extracomment>
        <translation>다음: %2에 %1</translation>
    </message>
</context>
<context>
    <name>StorageAlerts</name>
    <message>
        <source>Your data is opened read-only</source>
        <extracomment>Title of the message shown when the settings file cannot be fully read by this version.</extracomment>
        <translation>데이터가 읽기 전용으로 열렸습니다</translation>
    </message>
    <message>
        <source>Quorent cannot save your data</source>
        <extracomment>Title of the message shown when saving the user&apos;s data fails.</extracomment>
        <translation>Quorent에서 데이터를 저장할 수 없습니다</translation>
    </message>
    <message>
        <source>Some tasks could not be read</source>
        <extracomment>Title of the message shown at launch when some stored tasks could not be read.</extracomment>
        <translation>일부 작업을 읽을 수 없습니다</translation>
    </message>
    <message numerus="yes">
        <source>%n stored task(s) could not be read.</source>
        <extracomment>Shown at launch; %n is how many stored tasks could not be read.</extracomment>
        <translation>
            <numerusform>저장된 작업 %n개를 읽을 수 없습니다.</numerusform>
        </translation>
    </message>
    <message>
        <source>The stored task list could not be read.</source>
        <extracomment>Shown at launch when nothing of the stored task list could be read.</extracomment>
        <translation>저장된 작업 목록을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>They are kept unchanged in %1 and written back with every save.</source>
        <extracomment>%1 is the path of the settings file.</extracomment>
        <translation>해당 작업은 %1에 변경 없이 보관되며 저장할 때마다 다시 기록됩니다.</translation>
    </message>
    <message>
        <source>An untouched copy of the stored list is kept in %1 under the key “%2”; adding or changing tasks does not touch it.</source>
        <extracomment>%1 is the path of the settings file, %2 the key of the copy inside it.</extracomment>
        <translation>저장된 목록의 원본 사본이 %1의 “%2” 키에 보관됩니다. 작업을 추가하거나 변경해도 이 사본은 바뀌지 않습니다.</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, is missing.</source>
        <extracomment>Shown at launch; %1 is the path of the file that held the stored task list.</extracomment>
        <translation>작업 목록을 보관하는 파일 %1이(가) 없습니다.</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, is cut short.</source>
        <extracomment>Shown at launch; %1 is the path of the file that holds the stored task list.</extracomment>
        <translation>작업 목록을 보관하는 파일 %1이(가) 잘렸습니다.</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, is empty.</source>
        <extracomment>Shown at launch; %1 is the path of the file that holds the stored task list.</extracomment>
        <translation>작업 목록을 보관하는 파일 %1이(가) 비어 있습니다.</translation>
    </message>
    <message>
        <source>Where the file holding your task list should be, %1, there is a folder.</source>
        <extracomment>Shown at launch; %1 is the path where the file holding the stored task list should be.</extracomment>
        <translation>작업 목록을 보관하는 파일이 있어야 할 위치 %1에 폴더가 있습니다.</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, could not be opened.</source>
        <extracomment>Shown at launch; %1 is the path of the file that holds the stored task list.</extracomment>
        <translation>작업 목록을 보관하는 파일 %1을(를) 열 수 없습니다.</translation>
    </message>
    <message>
        <source>The file holding your task list, %1, is damaged.</source>
        <extracomment>Shown at launch; %1 is the path of the file that holds the stored task list.</extracomment>
        <translation>작업 목록을 보관하는 파일 %1이(가) 손상되었습니다.</translation>
    </message>
    <message numerus="yes">
        <source>About %n stored task(s) could not be read.</source>
        <extracomment>Shown at launch; %n is an estimate of how many stored tasks were lost where the file was cut short.</extracomment>
        <translation>
            <numerusform>저장된 작업 중 약 %n개를 읽을 수 없습니다.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>At least %n stored task(s) could not be read.</source>
        <extracomment>Shown at launch; %n is how many stored tasks could not be read before the stored list breaks off.</extracomment>
        <translation>
            <numerusform>저장된 작업 중 최소 %n개를 읽을 수 없습니다.</numerusform>
        </translation>
    </message>
    <message>
        <source>the disk is full</source>
        <extracomment>Why the user&apos;s data cannot be saved.</extracomment>
        <translation>디스크가 가득 찼습니다</translation>
    </message>
    <message>
        <source>your disk quota is used up</source>
        <extracomment>Why the user&apos;s data cannot be saved.</extracomment>
        <translation>디스크 할당량을 모두 사용했습니다</translation>
    </message>
    <message>
        <source>the disk is mounted read-only</source>
        <extracomment>Why the user&apos;s data cannot be saved.</extracomment>
        <translation>디스크가 읽기 전용으로 마운트되어 있습니다</translation>
    </message>
    <message>
        <source>you have no permission to write there</source>
        <extracomment>Why the user&apos;s data cannot be saved.</extracomment>
        <translation>그곳에 쓸 권한이 없습니다</translation>
    </message>
    <message>
        <source>there is a folder in its place</source>
        <extracomment>Why a file of the user&apos;s data cannot be saved: a folder has the file&apos;s name.</extracomment>
        <translation>그 자리에 폴더가 있습니다</translation>
    </message>
    <message>
        <source>a file stands where one of its folders should be</source>
        <extracomment>Why the user&apos;s data cannot be saved: a file has the name of a folder on the way to it.</extracomment>
        <translation>폴더가 있어야 할 자리에 파일이 있습니다</translation>
    </message>
    <message>
        <source>Your changes are kept while Quorent runs. Saving is tried again until you quit, and once more as Quorent quits; what cannot be saved then is lost.</source>
        <extracomment>Ends the message shown when the user&apos;s data cannot be saved.</extracomment>
        <translation>변경 내용은 Quorent가 실행되는 동안 유지됩니다. 종료할 때까지 저장을 다시 시도하고, Quorent가 종료될 때 한 번 더 시도합니다. 그때도 저장할 수 없는 내용은 사라집니다.</translation>
    </message>
    <message>
        <source>%1 was written by a newer version of Quorent.</source>
        <extracomment>%1 is the path of the file.</extracomment>
        <translation>%1 파일은 최신 버전의 Quorent에서 작성되었습니다.</translation>
    </message>
    <message>
        <source>%1 is in a form this version of Quorent does not know.</source>
        <extracomment>%1 is the path of the file.</extracomment>
        <translation>%1 파일은 이 버전의 Quorent가 알 수 없는 형식입니다.</translation>
    </message>
    <message>
        <source>Quorent cannot read your data</source>
        <extracomment>Title of the message shown when a file of the user&apos;s data cannot be read at all.</extracomment>
        <translation>Quorent에서 데이터를 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>Where %1 should be, there is a folder.</source>
        <extracomment>%1 is the path where the file should be.</extracomment>
        <translation>%1 파일이 있어야 할 위치에 폴더가 있습니다.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <extracomment>%1 is the path of the file, %2 the system&apos;s reason (e.g. permission denied).</extracomment>
        <translation>%1 파일을 읽을 수 없습니다: %2.</translation>
    </message>
    <message>
        <source>It is left as it is: changes you make now are kept until you quit but not saved.</source>
        <extracomment>Follows the sentence that says why a file of the user&apos;s data is left alone.</extracomment>
        <translation>파일은 그대로 유지됩니다. 지금 변경한 내용은 종료할 때까지 유지되지만 저장되지는 않습니다.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2.</source>
        <extracomment>%1 is the path of the file, %2 the system&apos;s reason.</extracomment>
        <translation>%1 파일을 쓸 수 없습니다: %2.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2 (%3).</source>
        <extracomment>%1 is the path of the file, %2 why in the user&apos;s words (e.g. the disk is full), %3 the system&apos;s reason.</extracomment>
        <translation>%1 파일을 쓸 수 없습니다: %2 (%3).</translation>
    </message>
    <message>
        <source>Nothing can be saved in %1: %2.</source>
        <extracomment>%1 is the path of a folder, %2 the system&apos;s reason.</extracomment>
        <translation>%1에 아무것도 저장할 수 없습니다: %2.</translation>
    </message>
    <message>
        <source>Nothing can be saved in %1: %2 (%3).</source>
        <extracomment>%1 is the path of a folder, %2 why in the user&apos;s words (e.g. the disk is full), %3 the system&apos;s reason.</extracomment>
        <translation>%1에 아무것도 저장할 수 없습니다: %2 (%3).</translation>
    </message>
    <message>
        <source>Your task list was read from another file</source>
        <extracomment>Title of the message shown at launch when the task list was read from another file than the settings name.</extracomment>
        <translation>작업 목록을 다른 파일에서 읽었습니다</translation>
    </message>
    <message>
        <source>%1 names %2 as the file holding your task list, but that file is missing. The newest task list beside it, %3 (saved %4), was read instead, and is named from the next save on. No task list file was deleted.</source>
        <extracomment>Shown at launch, e.g. after the settings file was brought back from a backup. %1 is the path of the settings file, %2 of the missing file it names, %3 of the file read instead, %4 when that one was saved.</extracomment>
        <translation>%1은(는) 작업 목록을 보관하는 파일로 %2을(를) 지정하지만 그 파일이 없습니다. 대신 옆에 있는 가장 최근 작업 목록 %3(%4에 저장됨)을(를) 읽었으며, 다음 저장부터 이 파일이 지정됩니다. 작업 목록 파일은 삭제되지 않았습니다.</translation>
    </message>
</context>
<context>
    <name>StorageCardView</name>
    <message>
        <source>Approximate storage used:</source>
        <extracomment>Label of the estimated size of the tasks in the sync storage</extracomment>
        <translation>대략적인 사용 공간:</translation>
    </message>
    <message>
        <source>Sync</source>
        <extracomment>Title of the storage card in the settings</extracomment>
        <translation>동기화</translation>
    </message>
    <message>
        <source>Your tasks live on this computer. With sync on, Quorent mirrors them to your own sync folder or server so your other computers stay in step — Quorent has no server and never sees your data. Turn it off to keep everything on this computer only; nothing is deleted either way.</source>
        <extracomment>Explanation on the storage card</extracomment>
        <translation>작업은 이 컴퓨터에 저장됩니다. 동기화를 켜면 Quorent가 작업을 사용자의 동기화 폴더 또는 서버에 미러링하여 다른 컴퓨터도 같은 상태를 유지합니다 — Quorent에는 서버가 없으며 사용자의 데이터를 보지 않습니다. 끄면 모든 것이 이 컴퓨터에만 저장됩니다. 어느 경우에도 삭제되는 것은 없습니다.</translation>
    </message>
    <message>
        <source>Use Sync</source>
        <extracomment>Switch on the storage card: mirror the tasks to the sync storage</extracomment>
        <translation>동기화 사용</translation>
    </message>
    <message>
        <source>Your Synced Data</source>
        <extracomment>Heading of the storage card&apos;s figures</extracomment>
        <translation>동기화된 데이터</translation>
    </message>
    <message>
        <source>Stored in your own sync folder or on your own server, which counts against that disk&apos;s or account&apos;s space — not against any Quorent quota.</source>
        <extracomment>Note under the storage card&apos;s figures</extracomment>
        <translation>사용자의 동기화 폴더 또는 서버에 저장되며, 해당 디스크나 계정의 공간을 사용합니다 — Quorent 할당량이 아닙니다.</translation>
    </message>
    <message>
        <source>Synced task records:</source>
        <extracomment>Label of the number of tasks kept in the sync storage</extracomment>
        <translation>동기화된 작업 레코드:</translation>
    </message>
</context>
<context>
    <name>SubDrawerView</name>
    <message>
        <source>No slots left today</source>
        <extracomment>Shown in the task editor when no block of the chosen length fits in the rest of the day</extracomment>
        <translation>오늘 남은 빈 시간 없음</translation>
    </message>
    <message>
        <source>Schedule for tomorrow →</source>
        <extracomment>Button in the task editor&apos;s empty slot list: switch to tomorrow&apos;s slots</extracomment>
        <translation>내일로 예약 →</translation>
    </message>
    <message>
        <source>Today</source>
        <extracomment>Day picker in the task editor: schedule for today</extracomment>
        <translation>오늘</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <extracomment>Day picker in the task editor: schedule for tomorrow</extracomment>
        <translation>내일</translation>
    </message>
    <message>
        <source>Last time took %1</source>
        <extracomment>Hint under the task editor&apos;s title: how long a finished timer block with a similar title took; %1 is a duration such as 1h 30m</extracomment>
        <translation>지난번 소요 시간: %1</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>작업 편집</translation>
    </message>
    <message>
        <source>New Task</source>
        <translation>새로운 작업</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Tooltip of the task editor&apos;s close button; nothing is saved</extracomment>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Task...</source>
        <extracomment>Placeholder of the task editor&apos;s title field</extracomment>
        <translation>작업...</translation>
    </message>
    <message>
        <source>focus session</source>
        <extracomment>Under the duration on the task editor&apos;s timer card</extracomment>
        <translation>집중 세션</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Tooltip of the task editor&apos;s delete button</extracomment>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Move to</source>
        <extracomment>Button of the task editor that opens the free-slot picker</extracomment>
        <translation>이동</translation>
    </message>
    <message>
        <source>Schedule</source>
        <extracomment>Mode switch of the task editor: a block in a time slot</extracomment>
        <translation>예약</translation>
    </message>
    <message>
        <source>Timer</source>
        <extracomment>Mode switch of the task editor: a block that starts now and runs a timer</extracomment>
        <translation>타이머</translation>
    </message>
    <message>
        <source>Start Timer</source>
        <extracomment>Main button of the task editor in timer mode</extracomment>
        <translation>타이머 시작</translation>
    </message>
    <message>
        <source>Update Task</source>
        <extracomment>Main button of the task editor for a stored task</extracomment>
        <translation>작업 업데이트</translation>
    </message>
    <message>
        <source>Add Task</source>
        <translation>작업 추가</translation>
    </message>
</context>
<context>
    <name>SyncSettingsDialog</name>
    <message>
        <source>Choose the Sync Folder</source>
        <extracomment>Title of the file dialog that picks the sync folder</extracomment>
        <translation>동기화 폴더 선택</translation>
    </message>
    <message>
        <source>Sync Settings</source>
        <extracomment>Title of the dialog where the sync folder or server is chosen</extracomment>
        <translation>동기화 설정</translation>
    </message>
    <message>
        <source>Shared folder</source>
        <extracomment>Choice in the sync settings: sync through a folder the computers share</extracomment>
        <translation>공유 폴더</translation>
    </message>
    <message>
        <source>Choose Folder…</source>
        <extracomment>Button in the sync settings that opens a file dialog to pick the sync folder</extracomment>
        <translation>폴더 선택…</translation>
    </message>
    <message>
        <source>Server (WebDAV)</source>
        <extracomment>Choice in the sync settings: sync through a WebDAV server</extracomment>
        <translation>서버(WebDAV)</translation>
    </message>
    <message>
        <source>This folder can&apos;t be the sync folder: Quorent keeps its own data there. Choose another folder.</source>
        <extracomment>Shown in the sync settings when the chosen folder is Quorent&apos;s own data folder (or not a full path)</extracomment>
        <translation>이 폴더는 동기화 폴더가 될 수 없습니다. Quorent가 자체 데이터를 보관하는 곳입니다. 다른 폴더를 선택하세요.</translation>
    </message>
    <message>
        <source>No folder chosen</source>
        <extracomment>In the sync settings when no sync folder is chosen yet</extracomment>
        <translation>선택한 폴더 없음</translation>
    </message>
    <message>
        <source>This folder can&apos;t be the sync folder: it is inside Quorent&apos;s cache folder, which may be emptied at any time. Choose another folder.</source>
        <extracomment>Shown in the sync settings when the chosen folder is inside Quorent&apos;s cache folder</extracomment>
        <translation>이 폴더는 동기화 폴더가 될 수 없습니다. Quorent의 캐시 폴더 안에 있어 언제든지 비워질 수 있습니다. 다른 폴더를 선택하세요.</translation>
    </message>
</context>
<context>
    <name>SyncStatusCard</name>
    <message>
        <source>Never</source>
        <extracomment>Last sync time when there has been no sync yet</extracomment>
        <translation>안 함</translation>
    </message>
    <message>
        <source>Sync Now</source>
        <extracomment>Button that fetches and sends sync changes at once</extracomment>
        <translation>지금 동기화</translation>
    </message>
    <message>
        <source>This computer has no sync folder or server yet. Choose the folder your computers share, or a server — Quorent will start syncing automatically.</source>
        <extracomment>Hint on the sync card when no sync folder or server is chosen on this computer</extracomment>
        <translation>이 컴퓨터에는 아직 동기화 폴더나 서버가 없습니다. 컴퓨터들이 공유하는 폴더나 서버를 선택하면 Quorent가 자동으로 동기화를 시작합니다.</translation>
    </message>
    <message>
        <source>Open Sync Settings</source>
        <extracomment>Button on the sync card that opens the sync settings (folder or server)</extracomment>
        <translation>동기화 설정 열기</translation>
    </message>
    <message>
        <source>Choose…</source>
        <extracomment>Button on the sync card that opens the sync settings to choose the sync folder or server</extracomment>
        <translation>선택…</translation>
    </message>
    <message>
        <source>Fast sync on this network</source>
        <extracomment>Switch on the sync card for the fast sync between computers on the same network</extracomment>
        <translation>이 네트워크에서 빠른 동기화</translation>
    </message>
    <message>
        <source>Last synced: %1</source>
        <extracomment>Second line of the sync card; %1 is when the last sync was (&quot;2 minutes ago&quot;, &quot;Never&quot;)</extracomment>
        <translation>마지막 동기화: %1</translation>
    </message>
    <message>
        <source>Sync is unavailable right now</source>
        <extracomment>Tooltip of the Sync Now button while sync is off or no sync folder or server is chosen</extracomment>
        <translation>지금은 동기화를 사용할 수 없습니다</translation>
    </message>
    <message>
        <source>Fetch and send changes now</source>
        <extracomment>Tooltip of the Sync Now button</extracomment>
        <translation>지금 변경 사항 가져오기 및 보내기</translation>
    </message>
    <message>
        <source>No sync folder chosen</source>
        <extracomment>On the sync card when this computer has no sync folder</extracomment>
        <translation>선택한 동기화 폴더 없음</translation>
    </message>
    <message>
        <source>Sync folder: %1</source>
        <extracomment>On the sync card, the folder this computer syncs through; %1 is its path</extracomment>
        <translation>동기화 폴더: %1</translation>
    </message>
    <message>
        <source>When your computers are on the same network, changes land in a second or two instead of waiting for the next sync. They find each other through Avahi, which must be running. Only a “something changed” signal is sent — never your tasks.</source>
        <extracomment>Description of the fast sync switch on the sync card</extracomment>
        <translation>컴퓨터들이 같은 네트워크에 있으면 다음 동기화를 기다리지 않고 변경 사항이 1~2초 안에 도착합니다. 컴퓨터들은 Avahi를 통해 서로를 찾으므로 Avahi가 실행 중이어야 합니다. ‘변경됨’ 신호만 보내며 작업은 절대 보내지 않습니다.</translation>
    </message>
    <message>
        <source>%1 Your data is safe on this computer — Quorent will retry automatically.</source>
        <extracomment>Sentence under a failed sync; %1 is the error message</extracomment>
        <translation>%1 데이터는 이 컴퓨터에 안전하게 보관되어 있습니다. Quorent가 자동으로 다시 시도합니다.</translation>
    </message>
    <message>
        <source>Enter the Password Again…</source>
        <extracomment>Button on the sync card when the sync server refused the password: opens the sync settings</extracomment>
        <translation>암호 다시 입력…</translation>
    </message>
    <message>
        <source>No sync server chosen</source>
        <extracomment>On the sync card when the sync goes through a server that is not set yet</extracomment>
        <translation>선택한 동기화 서버 없음</translation>
    </message>
    <message>
        <source>Sync server: %1</source>
        <extracomment>On the sync card, the WebDAV server this computer syncs through; %1 is its address</extracomment>
        <translation>동기화 서버: %1</translation>
    </message>
    <message>
        <source>Sync server (%1): %2</source>
        <extracomment>On the sync card, the WebDAV server this computer syncs through; %1 is the user name, %2 its address</extracomment>
        <translation>동기화 서버(%1): %2</translation>
    </message>
</context>
<context>
    <name>TaskActionsMenu</name>
    <message>
        <source>Edit Task</source>
        <translation>작업 편집</translation>
    </message>
    <message>
        <source>Mark Complete</source>
        <translation>완료로 표시</translation>
    </message>
    <message>
        <source>Move to Tomorrow</source>
        <translation>내일로 이동</translation>
    </message>
    <message>
        <source>Snooze timer</source>
        <translation>타이머 연장</translation>
    </message>
    <message>
        <source>Move to list</source>
        <translation>목록으로 이동</translation>
    </message>
    <message>
        <source>No lists yet — create one in Lists.</source>
        <extracomment>The dash is an em dash.</extracomment>
        <translation>아직 목록이 없습니다 — 목록에서 새로 만드세요.</translation>
    </message>
    <message>
        <source>Remove from list</source>
        <translation>목록에서 제거</translation>
    </message>
    <message>
        <source>Delete Task</source>
        <translation>작업 삭제</translation>
    </message>
</context>
<context>
    <name>TaskListPaneState</name>
    <message>
        <source>Delete “%1”?</source>
        <extracomment>Title of the confirmation before a task list is deleted. %1: the list&apos;s name</extracomment>
        <translation>“%1” 목록을 삭제할까요?</translation>
    </message>
    <message>
        <source>Delete list?</source>
        <extracomment>Title of the confirmation before a task list is deleted, when the list is already gone</extracomment>
        <translation>목록을 삭제할까요?</translation>
    </message>
</context>
<context>
    <name>TaskListPaneView</name>
    <message>
        <source>Back to Lists</source>
        <extracomment>Help text of the back button of a task list</extracomment>
        <translation>목록으로 돌아가기</translation>
    </message>
    <message>
        <source>Updates itself</source>
        <extracomment>Caption of a smart list&apos;s header: its content follows the tasks by itself</extracomment>
        <translation>자동으로 업데이트됨</translation>
    </message>
    <message>
        <source>Lists</source>
        <extracomment>Header of the overview of the user&apos;s task lists</extracomment>
        <translation>목록</translation>
    </message>
    <message>
        <source>New List</source>
        <extracomment>Button that opens the editor for a new task list</extracomment>
        <translation>새 목록</translation>
    </message>
    <message>
        <source>This list no longer exists</source>
        <extracomment>Header of a task list that was deleted while shown</extracomment>
        <translation>이 목록은 더 이상 없습니다</translation>
    </message>
    <message>
        <source>List actions</source>
        <extracomment>Accessible name of a task list&apos;s menu button</extracomment>
        <translation>목록 작업</translation>
    </message>
    <message>
        <source>Edit list…</source>
        <extracomment>Task list menu: opens the list editor</extracomment>
        <translation>목록 편집…</translation>
    </message>
    <message>
        <source>Move earlier</source>
        <extracomment>Task list menu: moves the list one place up in the user&apos;s order</extracomment>
        <translation>앞으로 이동</translation>
    </message>
    <message>
        <source>Move later</source>
        <extracomment>Task list menu: moves the list one place down in the user&apos;s order</extracomment>
        <translation>뒤로 이동</translation>
    </message>
    <message>
        <source>Delete list</source>
        <extracomment>Task list menu: asks before the list is deleted</extracomment>
        <translation>목록 삭제</translation>
    </message>
    <message>
        <source>Nothing here</source>
        <extracomment>Title of an empty smart list</extracomment>
        <translation>여기에는 아무것도 없습니다</translation>
    </message>
    <message>
        <source>List not found</source>
        <extracomment>Title of the empty state shown when a task list no longer exists</extracomment>
        <translation>목록을 찾을 수 없음</translation>
    </message>
    <message>
        <source>This list is empty</source>
        <extracomment>Title of the empty state of a task list with no tasks</extracomment>
        <translation>이 목록은 비어 있습니다</translation>
    </message>
    <message>
        <source>Open the ⋯ menu on any task and choose “Move to list” to add it here.</source>
        <extracomment>Empty state for a task list with no tasks. “Move to list” is the wording of a menu item elsewhere in the app — keep the two translations identical.</extracomment>
        <translation>작업의 ⋯ 메뉴를 열고 “목록으로 이동”을 선택하면 여기에 추가됩니다.</translation>
    </message>
    <message numerus="yes">
        <source>%n tasks</source>
        <extracomment>Number of tasks in a task list, under its name in the overview</extracomment>
        <translation>
            <numerusform>작업 %n개</numerusform>
        </translation>
    </message>
    <message>
        <source>No lists yet</source>
        <extracomment>Title of the overview of task lists when there is none</extracomment>
        <translation>아직 목록이 없습니다</translation>
    </message>
    <message>
        <source>Lists group tasks that belong together — Work, Errands, a side project. Today, Upcoming, Overdue and Completed stay automatic.</source>
        <extracomment>Explanation in the overview of task lists when there is none</extracomment>
        <translation>목록은 함께 속하는 작업을 묶습니다 — 업무, 심부름, 사이드 프로젝트. 오늘, 예정, 기한 지남, 완료는 자동으로 유지됩니다.</translation>
    </message>
    <message>
        <source>Create your first list</source>
        <extracomment>Button in the overview of task lists when there is none</extracomment>
        <translation>첫 목록 만들기</translation>
    </message>
    <message numerus="yes">
        <source>%n tasks are waiting to be filed.</source>
        <extracomment>Under the empty overview of task lists: tasks that belong to no list</extracomment>
        <translation>
            <numerusform>%n개의 작업이 정리되기를 기다리고 있습니다.</numerusform>
        </translation>
    </message>
    <message>
        <source>The tasks in this list are kept — they just stop belonging to a list.</source>
        <extracomment>Message of the confirmation before a task list is deleted</extracomment>
        <translation>이 목록의 작업은 유지됩니다 — 더 이상 목록에 속하지 않을 뿐입니다.</translation>
    </message>
    <message>
        <source>Delete List</source>
        <extracomment>Confirmation button that deletes a task list</extracomment>
        <translation>목록 삭제</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button that keeps the task list</extracomment>
        <translation>취소</translation>
    </message>
    <message>
        <source>It may have been deleted on another computer. Its tasks are still safe.</source>
        <extracomment>Empty state shown when a task list no longer exists</extracomment>
        <translation>다른 컴퓨터에서 삭제되었을 수 있습니다. 작업은 안전하게 남아 있습니다.</translation>
    </message>
</context>
<context>
    <name>TaskRow</name>
    <message>
        <source>Done</source>
        <extracomment>Badge of a completed block on the timeline.</extracomment>
        <translation>완료</translation>
    </message>
    <message numerus="yes">
        <source>%n mins</source>
        <extracomment>Length of a block on the timeline, in whole minutes.</extracomment>
        <translation>
            <numerusform>%n분</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TaskRowButtons</name>
    <message>
        <source>Edit notes</source>
        <extracomment>Tooltip of a task row&apos;s notes button</extracomment>
        <translation>메모 편집</translation>
    </message>
    <message>
        <source>Add notes</source>
        <translation>메모 추가</translation>
    </message>
    <message>
        <source>Edit Notes</source>
        <extracomment>Hint bubble over a task row&apos;s notes button</extracomment>
        <translation>메모 편집</translation>
    </message>
    <message>
        <source>Add Notes</source>
        <translation>메모 추가</translation>
    </message>
    <message>
        <source>Edit transcript</source>
        <extracomment>Tooltip of a task row&apos;s transcript button</extracomment>
        <translation>전사본 편집</translation>
    </message>
    <message>
        <source>Add transcript</source>
        <translation>전사본 추가</translation>
    </message>
    <message>
        <source>Edit Transcript</source>
        <extracomment>Hint bubble over a task row&apos;s transcript button</extracomment>
        <translation>전사본 편집</translation>
    </message>
    <message>
        <source>Add Transcript</source>
        <translation>전사본 추가</translation>
    </message>
    <message>
        <source>AI Delegate</source>
        <extracomment>Tooltip and hint of a task row&apos;s button that hands the task to an AI agent</extracomment>
        <translation>AI에게 맡기기</translation>
    </message>
    <message>
        <source>More Options</source>
        <extracomment>Tooltip and hint of a task row&apos;s button that opens its actions menu</extracomment>
        <translation>기타 옵션</translation>
    </message>
    <message>
        <source>Transcript</source>
        <extracomment>Heading of the transcript popover of a task.</extracomment>
        <translation>전사본</translation>
    </message>
</context>
<context>
    <name>TaskSyncStore</name>
    <message>
        <source>%1 B</source>
        <extracomment>Estimated storage the synced tasks use. Placeholder is a number; &quot;B&quot; abbreviates &quot;bytes&quot;.</extracomment>
        <translation>%1B</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <extracomment>Estimated storage the synced tasks use. Placeholder is a number; &quot;KB&quot; abbreviates &quot;kilobytes&quot;.</extracomment>
        <translation>%1KB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <extracomment>Estimated storage the synced tasks use. Placeholder is a number; &quot;MB&quot; abbreviates &quot;megabytes&quot;.</extracomment>
        <translation>%1MB</translation>
    </message>
</context>
<context>
    <name>TasksListTypeSwitch</name>
    <message>
        <source>Tasks</source>
        <translation>작업</translation>
    </message>
    <message>
        <source>Lists</source>
        <translation>목록</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>템플릿</translation>
    </message>
</context>
<context>
    <name>TemplateBlockCard</name>
    <message>
        <source>Untitled block</source>
        <extracomment>Title of a template block card whose block has no title</extracomment>
        <translation>제목 없는 블록</translation>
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
        <translation>적용</translation>
    </message>
    <message>
        <source>Apply to Today</source>
        <extracomment>Apply menu entry: puts the template&apos;s blocks on today</extracomment>
        <translation>오늘에 적용</translation>
    </message>
    <message>
        <source>Apply to Tomorrow</source>
        <extracomment>Apply menu entry: puts the template&apos;s blocks on tomorrow</extracomment>
        <translation>내일에 적용</translation>
    </message>
    <message>
        <source>Routine paused</source>
        <extracomment>Tooltip of the pause mark of a paused routine</extracomment>
        <translation>루틴 일시 중지됨</translation>
    </message>
    <message>
        <source>Add template</source>
        <extracomment>Template menu entry that makes a new empty template</extracomment>
        <translation>템플릿 추가</translation>
    </message>
    <message>
        <source>Save today as template</source>
        <extracomment>Template menu entry that makes a template of today&apos;s blocks</extracomment>
        <translation>오늘을 템플릿으로 저장</translation>
    </message>
    <message>
        <source>Rename template</source>
        <extracomment>Template menu entry that opens the rename popover
----------
Title of the rename popover of a template</extracomment>
        <translation>템플릿 이름 변경</translation>
    </message>
    <message>
        <source>Duplicate template</source>
        <extracomment>Template menu entry that copies the shown template</extracomment>
        <translation>템플릿 복제</translation>
    </message>
    <message>
        <source>Create routine</source>
        <extracomment>Template menu entry that opens the weekday picker making the template a routine</extracomment>
        <translation>루틴 만들기</translation>
    </message>
    <message>
        <source>Pause routine</source>
        <extracomment>Template menu entry that stops a routine from applying itself</extracomment>
        <translation>루틴 일시 중지</translation>
    </message>
    <message>
        <source>Resume routine</source>
        <extracomment>Template menu entry that lets a paused routine apply itself again</extracomment>
        <translation>루틴 재개</translation>
    </message>
    <message>
        <source>Delete template</source>
        <extracomment>Template menu entry that deletes the shown template at once</extracomment>
        <translation>템플릿 삭제</translation>
    </message>
    <message>
        <source>No templates</source>
        <extracomment>Routine picker label when the user has not created any templates yet
----------
Empty template drawer: no template exists</extracomment>
        <translation>템플릿 없음</translation>
    </message>
    <message>
        <source>Create your first template</source>
        <extracomment>Button of the empty template drawer that makes a first template</extracomment>
        <translation>첫 템플릿 만들기</translation>
    </message>
    <message>
        <source>No blocks yet</source>
        <extracomment>Empty template: title and hint</extracomment>
        <translation>아직 블록이 없습니다</translation>
    </message>
    <message>
        <source>Template name</source>
        <extracomment>Placeholder of the template name field</extracomment>
        <translation>템플릿 이름</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of the rename popover that closes it without renaming
----------
Answer of the overlap dialog: apply nothing</extracomment>
        <translation>취소</translation>
    </message>
    <message>
        <source>Rename</source>
        <extracomment>Button of the rename popover that stores the new name</extracomment>
        <translation>이름 변경</translation>
    </message>
    <message numerus="yes">
        <source>%n blocks overlap existing tasks</source>
        <extracomment>Confirmation dialog title before applying a routine. Placeholder is how many blocks clash with tasks already scheduled.</extracomment>
        <translation>
            <numerusform>%n개의 블록이 기존 작업과 겹칩니다</numerusform>
        </translation>
    </message>
    <message>
        <source>Skip conflicting blocks</source>
        <extracomment>Answer of the overlap dialog: apply only the blocks that overlap nothing</extracomment>
        <translation>겹치는 블록 건너뛰기</translation>
    </message>
    <message>
        <source>Add anyway</source>
        <extracomment>Answer of the overlap dialog: apply every block</extracomment>
        <translation>그래도 추가</translation>
    </message>
    <message>
        <source>Click + to add time blocks to this template.</source>
        <extracomment>Hint of an empty template; the + is the add row at the bottom</extracomment>
        <translation>+를 클릭해 이 템플릿에 시간 블록을 추가하세요.</translation>
    </message>
</context>
<context>
    <name>TimerStrip</name>
    <message>
        <source>+15m</source>
        <extracomment>Timer button: add 15 minutes to the running block</extracomment>
        <translation>+15분</translation>
    </message>
    <message>
        <source>+30m</source>
        <extracomment>Timer button: add 30 minutes to the running block</extracomment>
        <translation>+30분</translation>
    </message>
</context>
<context>
    <name>TodoDrawerView</name>
    <message>
        <source>%1 min</source>
        <extracomment>A to-do list&apos;s default task length; %1 is a number of minutes</extracomment>
        <translation>%1분</translation>
    </message>
    <message>
        <source>Default duration when dropped on the timeline</source>
        <extracomment>Tooltip of a to-do list&apos;s default-duration menu</extracomment>
        <translation>타임라인에 놓을 때의 기본 시간</translation>
    </message>
    <message>
        <source>No todo lists</source>
        <extracomment>Title of the to-do panel while the user has no to-do list</extracomment>
        <translation>할 일 목록 없음</translation>
    </message>
    <message>
        <source>Create a list, add items, then drag
them onto the timeline to schedule.</source>
        <extracomment>Hint of the empty to-do panel; the line break splits it in two centred lines</extracomment>
        <translation>목록을 만들고 항목을 추가한 다음
타임라인으로 끌어 일정에 넣으세요.</translation>
    </message>
    <message>
        <source>Create a list</source>
        <extracomment>Button of the empty to-do panel opening the new list popover</extracomment>
        <translation>목록 만들기</translation>
    </message>
    <message>
        <source>Add todo…</source>
        <extracomment>Placeholder of the field adding an item to the shown to-do list</extracomment>
        <translation>할 일 추가…</translation>
    </message>
    <message>
        <source>No lists</source>
        <extracomment>Title of the to-do list menu while there is no list</extracomment>
        <translation>목록 없음</translation>
    </message>
    <message>
        <source>No items yet — add one below.</source>
        <extracomment>Shown in a to-do list that has no open items</extracomment>
        <translation>아직 항목이 없습니다. 아래에서 추가하세요.</translation>
    </message>
    <message>
        <source>Scheduled</source>
        <extracomment>Divider above the to-do items already dropped on the timeline</extracomment>
        <translation>예약됨</translation>
    </message>
    <message>
        <source>New list</source>
        <extracomment>Title of the popover creating a to-do list</extracomment>
        <translation>새 목록</translation>
    </message>
    <message>
        <source>List name</source>
        <extracomment>Placeholder of the name field in the new list popover</extracomment>
        <translation>목록 이름</translation>
    </message>
    <message>
        <source>New group</source>
        <extracomment>Title of the popover creating a group of to-do lists</extracomment>
        <translation>새 그룹</translation>
    </message>
    <message>
        <source>Group name</source>
        <extracomment>Placeholder of the name field in the new group popover</extracomment>
        <translation>그룹 이름</translation>
    </message>
</context>
<context>
    <name>TodoItemRow</name>
    <message>
        <source>Mark complete</source>
        <extracomment>Tooltip of the round button that ticks a to-do item off</extracomment>
        <translation>완료로 표시</translation>
    </message>
</context>
<context>
    <name>TodoListMenu</name>
    <message>
        <source>Lists</source>
        <extracomment>Menu section of the to-do lists while no group exists</extracomment>
        <translation>목록</translation>
    </message>
    <message>
        <source>Ungrouped</source>
        <extracomment>Menu section of the to-do lists that are in no group</extracomment>
        <translation>그룹 없음</translation>
    </message>
    <message>
        <source>New list…</source>
        <extracomment>Menu entry that opens the popover creating a to-do list</extracomment>
        <translation>새 목록…</translation>
    </message>
    <message>
        <source>New group…</source>
        <extracomment>Menu entry that opens the popover creating a group of to-do lists</extracomment>
        <translation>새 그룹…</translation>
    </message>
    <message>
        <source>Move &quot;%1&quot; to</source>
        <extracomment>Submenu moving the shown to-do list into a group; %1 is the list&apos;s name</extracomment>
        <translation>‘%1’ 이동</translation>
    </message>
    <message>
        <source>None (ungrouped)</source>
        <extracomment>Entry of the &quot;Move to&quot; submenu that takes the list out of every group</extracomment>
        <translation>없음(그룹 없음)</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot;</source>
        <extracomment>Menu entry deleting the shown to-do list at once; %1 is the list&apos;s name</extracomment>
        <translation>‘%1’ 삭제</translation>
    </message>
    <message>
        <source>Manage groups</source>
        <extracomment>Submenu listing the groups of to-do lists to delete</extracomment>
        <translation>그룹 관리</translation>
    </message>
    <message>
        <source>Delete group &quot;%1&quot;</source>
        <extracomment>Entry deleting a group of to-do lists (its lists stay); %1 is the group&apos;s name</extracomment>
        <translation>‘%1’ 그룹 삭제</translation>
    </message>
</context>
<context>
    <name>TodoNamePopoverContent</name>
    <message>
        <source>Cancel</source>
        <extracomment>Button closing the new list or new group popover without creating anything</extracomment>
        <translation>취소</translation>
    </message>
    <message>
        <source>Create</source>
        <extracomment>Button creating the list or group named in the popover</extracomment>
        <translation>만들기</translation>
    </message>
</context>
<context>
    <name>TodoistCardView</name>
    <message>
        <source>Connect Todoist</source>
        <extracomment>Title of the Todoist card&apos;s connect box; Todoist is a product name</extracomment>
        <translation>Todoist 연결</translation>
    </message>
    <message>
        <source>Find your API token at %1 → Settings → Integrations → Developer.</source>
        <extracomment>Where to find the token. %1 is Todoist&apos;s web address; the arrows lead through Todoist&apos;s own menus.</extracomment>
        <translation>API 토큰은 %1 → Settings → Integrations → Developer에서 찾을 수 있습니다.</translation>
    </message>
    <message>
        <source>API Token</source>
        <extracomment>Caption of the Todoist token field</extracomment>
        <translation>API 토큰</translation>
    </message>
    <message>
        <source>Paste your Todoist API token</source>
        <extracomment>How-to step of the Todoist card</extracomment>
        <translation>Todoist API 토큰을 붙여넣으세요</translation>
    </message>
    <message>
        <source>Browse all your active tasks from Todoist</source>
        <extracomment>How-to step of the Todoist card</extracomment>
        <translation>Todoist의 활성 작업을 모두 보기</translation>
    </message>
    <message>
        <source>Click + to time-block any task in Quorent</source>
        <extracomment>How-to step of the Todoist card; + is the add button of a task row</extracomment>
        <translation>+를 클릭해 원하는 작업을 Quorent에서 시간 블록으로 계획</translation>
    </message>
    <message>
        <source>Filter by project to stay focused</source>
        <extracomment>How-to step of the Todoist card</extracomment>
        <translation>프로젝트별로 필터링해 집중 유지</translation>
    </message>
    <message>
        <source>My Active Tasks</source>
        <extracomment>Heading of the Todoist card&apos;s task list</extracomment>
        <translation>내 활성 작업</translation>
    </message>
    <message>
        <source>Refresh tasks</source>
        <extracomment>Tooltip of the Todoist card&apos;s refresh button</extracomment>
        <translation>작업 새로 고침</translation>
    </message>
    <message>
        <source>No active tasks found.</source>
        <extracomment>The Todoist card&apos;s task list when there is nothing open</extracomment>
        <translation>활성 작업이 없습니다.</translation>
    </message>
    <message>
        <source>Filter by Project</source>
        <extracomment>The Todoist card&apos;s project filter button</extracomment>
        <translation>프로젝트별 필터</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <extracomment>Count badge of the Todoist project filter</extracomment>
        <translation>
            <numerusform>%n개 선택됨</numerusform>
        </translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Due date of a Todoist task. %1 is the date as the app writes dates, such as &quot;Fri, Dec 18&quot;.</extracomment>
        <translation>마감일 %1</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of a Todoist task row</extracomment>
        <translation>작업 보드에 추가</translation>
    </message>
    <message>
        <source>Due %1, %2</source>
        <extracomment>Due date and time of a Todoist task. %1 is the date, such as &quot;Fri, Dec 18&quot;; %2 the time on the user&apos;s clock, such as &quot;9:00 AM&quot; or &quot;09:00&quot;.</extracomment>
        <translation>마감일 %1 %2</translation>
    </message>
    <message>
        <source>Only the first %1 open tasks are listed: Todoist has more.</source>
        <extracomment>Under the Todoist card&apos;s task list head: Todoist has more open tasks than the card reads. %1 is the number read, such as 1,000.</extracomment>
        <translation>처음 %1개의 열린 작업만 표시됩니다. Todoist에 더 있습니다.</translation>
    </message>
    <message>
        <source>Only the first %1 open tasks of each chosen project are listed: a project has more.</source>
        <extracomment>Under the Todoist card&apos;s task list head: a project chosen in the filter has more open tasks than the card reads of each project. %1 is the number read, such as 1,000.</extracomment>
        <translation>선택한 각 프로젝트에서 처음 %1개의 열린 작업만 표시됩니다. 작업이 더 있는 프로젝트가 있습니다.</translation>
    </message>
    <message>
        <source>Only the first %1 projects are listed in the filter.</source>
        <extracomment>Under the Todoist card&apos;s task list head: Todoist has more projects than the filter lists. %1 is the number listed, such as 1,000.</extracomment>
        <translation>필터에는 처음 %1개의 프로젝트만 표시됩니다.</translation>
    </message>
</context>
<context>
    <name>TodoistManager</name>
    <message>
        <source>Invalid API token</source>
        <extracomment>A Todoist connection error: the token was rejected</extracomment>
        <translation>API 토큰이 잘못되었습니다</translation>
    </message>
    <message>
        <source>Todoist User</source>
        <extracomment>The name shown for a Todoist account that sent neither a name nor an address</extracomment>
        <translation>Todoist 사용자</translation>
    </message>
    <message>
        <source>Could not connect to Todoist (status %1)</source>
        <extracomment>A Todoist connection error. %1 is the HTTP status code (0 when the server was not reached). &quot;Todoist&quot; is a product name and stays untranslated.</extracomment>
        <translation>Todoist에 연결할 수 없습니다(상태 %1)</translation>
    </message>
    <message>
        <source>The token could not be saved in the keyring: %1</source>
        <extracomment>Todoist connection error: the desktop keyring did not take the token</extracomment>
        <translation>토큰을 키링에 저장할 수 없습니다: %1</translation>
    </message>
</context>
<context>
    <name>TranscriptFileChooser</name>
    <message>
        <source>Text Files</source>
        <extracomment>Name of the file type filter in the file picker for importing a transcript</extracomment>
        <translation>텍스트 파일</translation>
    </message>
    <message>
        <source>Audio and Video Files</source>
        <extracomment>Name of the file type filter in the file picker for choosing media to transcribe</extracomment>
        <translation>오디오 및 비디오 파일</translation>
    </message>
</context>
<context>
    <name>TranscriptView</name>
    <message>
        <source>Transcript</source>
        <extracomment>Title of the panel that shows and edits a task&apos;s transcript</extracomment>
        <translation>전사본</translation>
    </message>
    <message>
        <source>Save</source>
        <extracomment>Button that stores the edited transcript with the task and closes the panel</extracomment>
        <translation>저장</translation>
    </message>
    <message>
        <source>Done</source>
        <extracomment>Button that closes the transcript panel without saving</extracomment>
        <translation>완료</translation>
    </message>
    <message>
        <source>Transcribing audio…</source>
        <extracomment>Shown while the speech in a chosen audio or video file is being turned into text</extracomment>
        <translation>오디오를 받아쓰는 중…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Stops the running transcription</extracomment>
        <translation>취소</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>Replaces the transcript being edited with the text on the clipboard</extracomment>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>Import File</source>
        <extracomment>Replaces the transcript being edited with the content of a text file</extracomment>
        <translation>파일 가져오기</translation>
    </message>
    <message>
        <source>Transcribe Audio</source>
        <extracomment>Turns the speech in an audio or video file into the transcript</extracomment>
        <translation>오디오 받아쓰기</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>Removes the transcript from the task</extracomment>
        <translation>지우기</translation>
    </message>
    <message>
        <source>Select a text file to import as transcript</source>
        <extracomment>Message above the file picker for importing a transcript</extracomment>
        <translation>전사본으로 가져올 텍스트 파일을 선택하세요</translation>
    </message>
    <message>
        <source>Select an audio or video file to transcribe</source>
        <extracomment>Message above the file picker for choosing media to transcribe</extracomment>
        <translation>받아쓸 오디오 또는 비디오 파일을 선택하세요</translation>
    </message>
</context>
<context>
    <name>TranscriptionManager</name>
    <message>
        <source>The audio in this file could not be decoded.</source>
        <extracomment>Transcription error: the chosen file has no audio that could be read</extracomment>
        <translation>이 파일의 오디오를 디코딩할 수 없습니다.</translation>
    </message>
    <message>
        <source>Speech recognition permission not determined.</source>
        <extracomment>Transcription error: the speech engine has not been asked for permission yet</extracomment>
        <translation>음성 인식 권한이 아직 결정되지 않았습니다.</translation>
    </message>
    <message>
        <source>Unknown speech recognition authorization status.</source>
        <extracomment>Transcription error: the speech engine answered with an authorization status we do not recognise</extracomment>
        <translation>알 수 없는 음성 인식 권한 상태입니다.</translation>
    </message>
    <message>
        <source>Speech recognition is not available on this device.</source>
        <extracomment>Transcription error: this computer has no usable speech recognition</extracomment>
        <translation>이 기기에서는 음성 인식을 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>No speech detected in the audio file.</source>
        <extracomment>Transcription error: the recording contained no recognisable speech</extracomment>
        <translation>오디오 파일에서 음성이 감지되지 않았습니다.</translation>
    </message>
    <message>
        <source>Speech recognition is not allowed for Quorent on this computer.</source>
        <extracomment>Transcription error: the speech engine refused to transcribe for this app.</extracomment>
        <translation>이 컴퓨터에서 Quorent의 음성 인식이 허용되지 않습니다.</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Quit Quorent</source>
        <extracomment>Tray icon menu item that quits the app.</extracomment>
        <translation>Quorent 종료</translation>
    </message>
</context>
<context>
    <name>TrelloCardView</name>
    <message>
        <source>Connect Trello</source>
        <extracomment>Title of the Trello card&apos;s connect box; Trello is a product name</extracomment>
        <translation>Trello 연결</translation>
    </message>
    <message>
        <source>Get your API key at %1, then generate a token with the link given there.</source>
        <extracomment>Where to get the key and token. %1 is the web address of Trello&apos;s Power-Ups admin page.</extracomment>
        <translation>%1에서 API 키를 받은 다음, 그곳의 링크로 토큰을 생성하세요.</translation>
    </message>
    <message>
        <source>API Key</source>
        <extracomment>Caption of the Trello API key field</extracomment>
        <translation>API 키</translation>
    </message>
    <message>
        <source>Token</source>
        <extracomment>Caption of the Trello token field</extracomment>
        <translation>토큰</translation>
    </message>
    <message>
        <source>Get a free API Key from the Trello Power-Ups admin</source>
        <extracomment>How-to step of the Trello card</extracomment>
        <translation>Trello Power-Up 관리 페이지에서 무료 API 키 받기</translation>
    </message>
    <message>
        <source>Generate a permanent Token for Quorent</source>
        <extracomment>How-to step of the Trello card</extracomment>
        <translation>Quorent용 영구 토큰 생성</translation>
    </message>
    <message>
        <source>Browse cards assigned to you across all boards</source>
        <extracomment>How-to step of the Trello card</extracomment>
        <translation>모든 보드에서 나에게 할당된 카드 보기</translation>
    </message>
    <message>
        <source>Click + to add any card to your Quorent board</source>
        <extracomment>How-to step of the Trello card; + is the add button of a card row</extracomment>
        <translation>+를 클릭해 원하는 카드를 Quorent 보드에 추가</translation>
    </message>
    <message>
        <source>My Open Cards</source>
        <extracomment>Heading of the Trello card&apos;s list of cards</extracomment>
        <translation>내 열린 카드</translation>
    </message>
    <message>
        <source>Refresh cards</source>
        <extracomment>Tooltip of the Trello card&apos;s refresh button</extracomment>
        <translation>카드 새로 고침</translation>
    </message>
    <message>
        <source>No open cards assigned to you.</source>
        <extracomment>The Trello card&apos;s list when no open card is assigned</extracomment>
        <translation>나에게 할당된 열린 카드가 없습니다.</translation>
    </message>
    <message>
        <source>Filter by Board</source>
        <extracomment>The Trello card&apos;s board filter button</extracomment>
        <translation>보드별 필터</translation>
    </message>
    <message numerus="yes">
        <source>%n selected</source>
        <extracomment>Count badge of the Trello board filter</extracomment>
        <translation>
            <numerusform>%n개 선택됨</numerusform>
        </translation>
    </message>
    <message>
        <source>Due %1</source>
        <extracomment>Due date of a Trello card: the date part of Trello&apos;s date and time (e.g. 2026-12-16)</extracomment>
        <translation>마감일 %1</translation>
    </message>
    <message>
        <source>Add to task board</source>
        <extracomment>Tooltip of the add button of a Trello card row</extracomment>
        <translation>작업 보드에 추가</translation>
    </message>
</context>
<context>
    <name>TrelloManager</name>
    <message>
        <source>Access denied — check token permissions</source>
        <extracomment>A Trello connection error: the token lacks the required scopes</extracomment>
        <translation>접근이 거부됨 — 토큰 권한을 확인하세요</translation>
    </message>
    <message>
        <source>Invalid API key or token</source>
        <extracomment>A Trello connection error: the credentials were rejected</extracomment>
        <translation>API 키 또는 토큰이 잘못되었습니다</translation>
    </message>
    <message>
        <source>Could not connect to Trello (status %1)</source>
        <extracomment>A Trello connection error. %1 is the HTTP status code (0 when the server was not reached). &quot;Trello&quot; is a product name and stays untranslated.</extracomment>
        <translation>Trello에 연결할 수 없습니다(상태 %1)</translation>
    </message>
    <message>
        <source>The key and token could not be saved in the keyring: %1</source>
        <extracomment>Trello connection error: the desktop keyring did not take the key and token</extracomment>
        <translation>키와 토큰을 키링에 저장할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>Trello no longer accepts the key and token. Sign out and connect again.</source>
        <extracomment>Trello card: the stored key and token no longer work</extracomment>
        <translation>Trello에서 더 이상 이 키와 토큰을 받지 않습니다. 로그아웃한 후 다시 연결하세요.</translation>
    </message>
</context>
<context>
    <name>UpdateChecker</name>
    <message>
        <source>Download failed: %1</source>
        <extracomment>Update download error. Placeholder is the reason, already translated (a network or file error).
----------
Update download error. Placeholder is the reason, already translated.</extracomment>
        <translation>다운로드 실패: %1</translation>
    </message>
    <message>
        <source>Checksum mismatch — the download may be corrupt. Please try again.</source>
        <extracomment>Shown in Settings when the downloaded update fails SHA-256 verification.</extracomment>
        <translation>체크섬이 일치하지 않습니다 — 다운로드한 파일이 손상되었을 수 있습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>The update server&apos;s reply is missing &quot;%1&quot;.</source>
        <extracomment>Update check error. Placeholder is the name of a field of the server&apos;s answer.</extracomment>
        <translation>업데이트 서버의 응답에 &apos;%1&apos; 항목이 없습니다.</translation>
    </message>
    <message>
        <source>The update server&apos;s reply has an invalid &quot;%1&quot;.</source>
        <extracomment>Update check error. Placeholder is the name of a field of the server&apos;s answer.</extracomment>
        <translation>업데이트 서버의 응답에 있는 &apos;%1&apos; 항목이 유효하지 않습니다.</translation>
    </message>
    <message>
        <source>The update server&apos;s reply could not be read.</source>
        <extracomment>Update check error when the server&apos;s answer is not the expected JSON</extracomment>
        <translation>업데이트 서버의 응답을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>The update service address is not a valid HTTPS address.</source>
        <extracomment>Update check error when the configured update service address is unusable</extracomment>
        <translation>업데이트 서비스 주소가 유효한 HTTPS 주소가 아닙니다.</translation>
    </message>
    <message>
        <source>Server returned %1</source>
        <extracomment>Update check error. Placeholder is the HTTP status code.</extracomment>
        <translation>서버 응답: %1</translation>
    </message>
    <message>
        <source>The update information could not be verified.</source>
        <extracomment>Update check error when a release record&apos;s signature does not verify</extracomment>
        <translation>업데이트 정보를 확인할 수 없습니다.</translation>
    </message>
    <message>
        <source>Quorent %1 is available</source>
        <extracomment>Update alert title. Placeholder is the new version number, e.g. 1.4.2.</extracomment>
        <translation>Quorent %1 사용 가능</translation>
    </message>
    <message>
        <source>A new version of Quorent is ready to install.</source>
        <extracomment>Update alert body shown when the release has no notes.</extracomment>
        <translation>Quorent의 새로운 버전을 설치할 수 있습니다.</translation>
    </message>
    <message>
        <source>Install Now</source>
        <extracomment>Update alert confirm button</extracomment>
        <translation>지금 설치</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>Update alert dismiss button</extracomment>
        <translation>나중에</translation>
    </message>
    <message>
        <source>The download address is not secure.</source>
        <extracomment>Update download error when the release&apos;s download address is neither https nor on this machine</extracomment>
        <translation>다운로드 주소가 안전하지 않습니다.</translation>
    </message>
    <message>
        <source>Quorent %1 is ready to install</source>
        <extracomment>Post-download alert title. Placeholder is the new version number.</extracomment>
        <translation>Quorent %1 설치 준비 완료</translation>
    </message>
    <message>
        <source>Quit Quorent</source>
        <extracomment>Post-download alert confirm button</extracomment>
        <translation>Quorent 종료</translation>
    </message>
    <message>
        <source>Install Later</source>
        <extracomment>Post-download alert dismiss button</extracomment>
        <translation>나중에 설치</translation>
    </message>
    <message>
        <source>The new version was saved to %1. Install or run it from there to complete the update, then relaunch.</source>
        <extracomment>Post-download alert body explaining the manual install step. Placeholder is the full path of the saved installer.</extracomment>
        <translation>새로운 버전이 %1에 저장되었습니다. 해당 위치에서 설치하거나 실행하여 업데이트를 완료한 다음 앱을 다시 실행하세요.</translation>
    </message>
    <message>
        <source>The update server offered version %1, which is not newer than this one.</source>
        <extracomment>Update check error. Placeholder is the version the update server offered.</extracomment>
        <translation>업데이트 서버가 제공한 버전 %1은(는) 현재 버전보다 새롭지 않습니다.</translation>
    </message>
</context>
<context>
    <name>UpdatesSection</name>
    <message>
        <source>Checking…</source>
        <extracomment>Update row status while contacting the update server</extracomment>
        <translation>확인 중…</translation>
    </message>
    <message>
        <source>Downloading…</source>
        <extracomment>Update row status while the new build is downloading</extracomment>
        <translation>다운로드 중…</translation>
    </message>
    <message>
        <source>Ready to install</source>
        <extracomment>Update row status once the new build has finished downloading</extracomment>
        <translation>설치 준비 완료</translation>
    </message>
    <message>
        <source>Version %1 available</source>
        <extracomment>Update row status when a newer build exists. Placeholder is the version number, e.g. 1.4.2.</extracomment>
        <translation>버전 %1 사용 가능</translation>
    </message>
    <message>
        <source>Up to date</source>
        <extracomment>Update row status when this is the newest build</extracomment>
        <translation>최신 버전</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>Update button: reveal the downloaded installer</extracomment>
        <translation>열기</translation>
    </message>
    <message>
        <source>Install Now</source>
        <extracomment>Update button: download and install the newer build</extracomment>
        <translation>지금 설치</translation>
    </message>
    <message>
        <source>Check</source>
        <extracomment>Update button: look for a newer build</extracomment>
        <translation>확인</translation>
    </message>
    <message>
        <source>Updates</source>
        <extracomment>Title of the updates section in the settings</extracomment>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>Installer saved to Downloads</source>
        <extracomment>Settings row shown once the new build has been downloaded</extracomment>
        <translation>설치 프로그램이 다운로드 폴더에 저장됨</translation>
    </message>
    <message>
        <source>Open Installer</source>
        <extracomment>Button that opens the downloaded installer</extracomment>
        <translation>설치 프로그램 열기</translation>
    </message>
    <message>
        <source>Downloading… %1%</source>
        <extracomment>Download progress in the settings. Placeholder is the whole percent, e.g. 42.</extracomment>
        <translation>다운로드 중… %1%</translation>
    </message>
    <message>
        <source>What&apos;s new in %1</source>
        <extracomment>Heading above the release notes. Placeholder is the version number, e.g. 1.4.2.</extracomment>
        <translation>%1의 새로운 기능</translation>
    </message>
    <message>
        <source>Check failed</source>
        <extracomment>Update row status when the last check for a newer build failed; the reason is shown below it</extracomment>
        <translation>확인 실패</translation>
    </message>
    <message>
        <source>Not set up</source>
        <extracomment>Update row status when no update service is configured, so nothing is ever checked</extracomment>
        <translation>설정 안 됨</translation>
    </message>
    <message>
        <source>Updates are not set up: no update service is configured.</source>
        <extracomment>Below the updates row when no update service is configured</extracomment>
        <translation>업데이트가 설정되지 않았습니다: 업데이트 서비스가 지정되지 않았습니다.</translation>
    </message>
</context>
<context>
    <name>UpdatesSettingsPanel</name>
    <message>
        <source>Settings</source>
        <extracomment>Title of the settings panel</extracomment>
        <translation>설정</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button that closes the settings panel</extracomment>
        <translation>닫기</translation>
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
        <translation>앱 암호</translation>
    </message>
    <message>
        <source>Test connection</source>
        <extracomment>Button that signs in to the WebDAV server once to check the address, name and password.</extracomment>
        <translation>연결 테스트</translation>
    </message>
    <message>
        <source>Server address</source>
        <extracomment>Label of the WebDAV server address field.</extracomment>
        <translation>서버 주소</translation>
    </message>
    <message>
        <source>User name</source>
        <extracomment>Label of the WebDAV user name field.</extracomment>
        <translation>사용자 이름</translation>
    </message>
    <message>
        <source>Password</source>
        <extracomment>Label of the WebDAV password field.</extracomment>
        <translation>암호</translation>
    </message>
    <message>
        <source>The password cannot be kept in the keyring: %1</source>
        <extracomment>Shown under the WebDAV form when the desktop keyring refused to keep the password.</extracomment>
        <translation>암호를 키링에 보관할 수 없습니다: %1</translation>
    </message>
    <message>
        <source>The server address must start with https:// (http:// only for this computer).</source>
        <extracomment>Shown under the WebDAV form when the server address is not an https address.</extracomment>
        <translation>서버 주소는 https://로 시작해야 합니다(http://는 이 컴퓨터에만).</translation>
    </message>
    <message>
        <source>Testing…</source>
        <extracomment>Shown under the WebDAV form while the connection test runs.</extracomment>
        <translation>테스트 중…</translation>
    </message>
    <message>
        <source>The server offers no place for the app&apos;s data.</source>
        <translation>서버에 앱 데이터를 둘 곳이 없습니다.</translation>
    </message>
    <message>
        <source>Connected. Sync can use this server.</source>
        <extracomment>Shown under the WebDAV form when the connection test succeeded.</extracomment>
        <translation>연결되었습니다. 동기화에 이 서버를 사용할 수 있습니다.</translation>
    </message>
</context>
<context>
    <name>WeekCalendarGridView</name>
    <message>
        <source>Previous week</source>
        <extracomment>Button of the week grid that shows the week before.</extracomment>
        <translation>이전 주</translation>
    </message>
    <message>
        <source>Next week</source>
        <extracomment>Button of the week grid that shows the week after.</extracomment>
        <translation>다음 주</translation>
    </message>
</context>
<context>
    <name>WeekDraftEditor</name>
    <message>
        <source>Add</source>
        <extracomment>Button of the editor of a block drawn on the week grid that adds the block.</extracomment>
        <translation>추가</translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of the editor of a block drawn on the week grid that drops the block.</extracomment>
        <translation>취소</translation>
    </message>
    <message>
        <source>Block title</source>
        <extracomment>Placeholder of the title field of a block just drawn on the week grid.</extracomment>
        <translation>블록 제목</translation>
    </message>
</context>
<context>
    <name>WeekGrid</name>
    <message>
        <source>(%1m)</source>
        <extracomment>Parenthesised block length on the week grid, minutes only.</extracomment>
        <translation>(%1분)</translation>
    </message>
    <message>
        <source>(%1h)</source>
        <extracomment>Parenthesised block length on the week grid, whole hours only.</extracomment>
        <translation>(%1시간)</translation>
    </message>
    <message>
        <source>(%1h %2m)</source>
        <extracomment>Parenthesised block length on the week grid. 1: hours, 2: minutes.</extracomment>
        <translation>(%1시간 %2분)</translation>
    </message>
</context>
<context>
    <name>linkchain</name>
    <message>
        <source>%1 is a link that leads round in a loop</source>
        <extracomment>Why a file cannot be written or read: following the links on its way comes back round; %1 is a link&apos;s path.</extracomment>
        <translation>%1은(는) 순환하는 심볼릭 링크입니다</translation>
    </message>
    <message>
        <source>%1 is a link to %2, which does not exist</source>
        <extracomment>Why a file cannot be written or read: %1 is a link&apos;s path, %2 what the link names (a folder that is gone).</extracomment>
        <translation>%1은(는) 존재하지 않는 %2을(를) 가리키는 심볼릭 링크입니다</translation>
    </message>
</context>
<context>
    <name>serviceurl</name>
    <message>
        <source>No address given.</source>
        <translation>주소가 입력되지 않았습니다.</translation>
    </message>
    <message>
        <source>Not a web address.</source>
        <translation>웹 주소가 아닙니다.</translation>
    </message>
    <message>
        <source>The address must not carry a user name or password.</source>
        <translation>주소에 사용자 이름이나 암호를 포함할 수 없습니다.</translation>
    </message>
    <message>
        <source>The address must not carry a query or fragment.</source>
        <translation>주소에 쿼리나 프래그먼트를 포함할 수 없습니다.</translation>
    </message>
    <message>
        <source>Plain http is allowed only to this computer; use https.</source>
        <translation>암호화되지 않은 http는 이 컴퓨터로만 허용됩니다. https를 사용하세요.</translation>
    </message>
    <message>
        <source>The address must start with https://.</source>
        <translation>주소는 https://로 시작해야 합니다.</translation>
    </message>
</context>
</TS>
