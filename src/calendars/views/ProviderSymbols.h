#pragma once

// The calendar providers' own symbols for their cards and sheets:
// "g.circle.fill" (Google Calendar), "envelope.badge.clock" (Outlook) and
// "calendar.badge.clock" (Calendly). Safe to call more than once.
void registerProviderSymbols();
