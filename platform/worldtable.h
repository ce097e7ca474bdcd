// The door to a world table, a server that re-plays every game it is sent and lists the scores
// it computed itself. Only games the player chose to send go there (a world table set in the
// settings or on the command line); nothing is sent before openWorldTable. On the desktop each
// game waits in an outbox folder until the table has taken it, and a thread of its own sends it;
// in the browser the page sends the games itself.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/outbox.h"

// Sends every game handed over from now on to the table at url (http:// or https://); the
// desktop sends what waits in outboxFolder from earlier runs first.
void openWorldTable(const std::string& url, const std::string& outboxFolder);
// Hands a finished game's recording (a replay file's bytes) to the table and returns at once.
void sendToWorldTable(const std::vector<uint8_t>& recording);
// Stops sending (a send in progress is given up; its game stays in the outbox).
void closeWorldTable();

// How the desktop reaches the table at url: over HTTP in the game; tests put their own here.
extern GameSender (*worldTableSender)(const std::string& url);
