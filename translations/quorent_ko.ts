<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>AppDelegate</name>
    <message>
        <source>Quit Quorent</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Duration</name>
    <message>
        <source>15m</source>
        <extracomment>Task duration bucket, 15 minutes</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30m</source>
        <extracomment>Task duration bucket, 30 minutes</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1h</source>
        <extracomment>Task duration bucket, 1 hour</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1h30m</source>
        <extracomment>Task duration bucket, 1 hour 30 minutes</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2h</source>
        <extracomment>Task duration bucket, 2 hours</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskManager</name>
    <message>
        <source>%1 B</source>
        <extracomment>Estimated iCloud storage used. Placeholder is a number; &quot;B&quot; abbreviates &quot;bytes&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 KB</source>
        <extracomment>Estimated iCloud storage used. Placeholder is a number; &quot;KB&quot; abbreviates &quot;kilobytes&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB</source>
        <extracomment>Estimated iCloud storage used. Placeholder is a number; &quot;MB&quot; abbreviates &quot;megabytes&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
