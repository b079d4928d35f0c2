// Carries the shared precompiled header that every target reuses.
