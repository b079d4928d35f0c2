#pragma once

// Adds the symbols the alerts draw that the shared set lacks; safe to call often.
void ensureAlertSymbols();
