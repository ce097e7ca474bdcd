/*
 * Gives each game state its stored name and opens the store matching the location: a PostgreSQL
 * URL opens PostgreSQL, and any other text is an SQLite file path.
 */
#include "worldtable/store.h"

const char* stateName(GameState state) {
  switch (state) {
    case GameState::queued: return "queued";
    case GameState::running: return "running";
    case GameState::verified: return "verified";
    case GameState::refused: return "refused";
  }
  return "queued";
}

bool isPostgresUrl(const std::string& where) {
  return where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0;
}

std::unique_ptr<Store> openStore(const std::string& where) {
  return isPostgresUrl(where) ? openPostgresStore(where) : openSqliteStore(where);
}
