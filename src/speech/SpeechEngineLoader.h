#pragma once

#include "speech/SpeechRecognition.h"

#include <QString>
#include <QStringList>

// The speech engine is a module of its own (quorent-speech.so), so that its
// libraries load at the first transcription rather than at every start.
// The module exports `quorent_speech_service`, which hands out its engine.
inline constexpr char speechModuleEntry[] = "quorent_speech_service";

struct LoadedSpeechEngine {
    // Null when no module could be loaded; `error` then says why.
    SpeechService* service = nullptr;
    QString error;
};

// The first of `paths` that loads and has the entry.
LoadedSpeechEngine loadSpeechEngine(const QStringList& paths);
// Where the app looks: beside the program, where an install puts it next to
// the program's folder, then, for a program of the build tree, where the
// build put it.
QStringList speechEnginePaths(const QString& programFolder);
// The same for this program.
QStringList speechEnginePaths();

// The engine the app uses: the module's, or one that has no recognizer for
// any language when the module cannot be loaded (logged once).
SpeechService& sharedSpeechEngine();
