// How every actor that arrives during a game comes in: a copy of its template, started on its
// path and added to the draw list.
#pragma once
#include "state/gamestate.h"
#include "sprite/bob.h"
#include "sprite/collection.h"

// The caller shapes the copy (its path, its ladder, ...) before it starts on its path.
template <typename Shape>
BOB* spawnActor(const BOB* templateActor, Shape shape) {
  BOB* actor = new BOB(*templateActor);
  shape(*actor);
  actor->StartPath();
  drawList->Add(actor);
  return actor;
}

inline BOB* spawnActor(const BOB* templateActor) {
  return spawnActor(templateActor, [](BOB&) {});
}
