#include "speech/engine/PocketSphinxSpeech.h"

// The module's one entry (`speechModuleEntry`); the engine lives as long as
// the program.
extern "C" Q_DECL_EXPORT SpeechService* quorent_speech_service()
{
    static PocketSphinxSpeechService engine;
    return &engine;
}
