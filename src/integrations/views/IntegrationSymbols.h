#pragma once

// Adds the symbols the integration cards and the integrations overview draw
// (a clipboard, a ticket, a pull request, two bubbles, a number sign) to the
// registry, once; names the registry already holds are left alone.
void registerIntegrationSymbols();
