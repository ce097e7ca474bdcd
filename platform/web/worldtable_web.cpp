// The world table in the page: the page's script (worldtable.js) keeps each game in its outbox
// (IndexedDB) and sends it when the page was served by a world table and the player ticked its
// box; the game only hands over each finished game's recording.
#include <emscripten.h>

#include "platform/worldtable.h"

namespace {

// A program under node has no page, and this does nothing there.
EM_JS(void, pageFinishedGame, (const uint8_t* bytes, int size), {
  if (Module.worldTableGame) Module.worldTableGame(HEAPU8.slice(bytes, bytes + size));
});

}  // namespace

// The page knows its table (the address it was served from) and keeps its own outbox.
void openWorldTable(const std::string&, const std::string&) {}

void sendToWorldTable(const std::vector<uint8_t>& recording) {
  pageFinishedGame(recording.data(), static_cast<int>(recording.size()));
}

void closeWorldTable() {}
