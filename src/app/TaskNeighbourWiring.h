#pragma once

class TaskManager;

// Hands the task store the chat clients, the Notion client, the calendar
// providers and the hidden-events store it reports to and reads from.
void installTaskNeighbours(TaskManager& store);
