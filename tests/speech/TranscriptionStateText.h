#pragma once

#include "speech/TranscriptionManager.h"

#include <QByteArray>

// A transcription state as a failed comparison prints it: "failed(reason)".
inline char* toString(const TranscriptionManager::TranscriptionState& state)
{
    static const char* const names[] = { "idle", "requestingPermission", "transcribing", "done", "failed" };
    const QByteArray text = QByteArray(names[int(state.kind())])
        + (state.text().isEmpty() ? QByteArray() : "(" + state.text().toUtf8() + ")");
    return qstrdup(text.constData());
}
