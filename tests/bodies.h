#pragma once
// The bodies the tests meet, read from the kinds table: the class the spawner makes for each
// row, and one table of every body drawn from the sheet (the player and each enemy kind), made
// the way the game makes it, with a way to show each picture of its animation.

#include <cstddef>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "common.h"
#include "content.h"
#include "entity.h"

namespace harness {

// The class of the enemies that row `kind` of Content::kEnemyKinds makes.
const std::type_info& enemy_class(std::size_t kind);

struct BodyCase {
    const Content::BodyKind& kind;
    // The body at pos, facing right, made as the game makes it.
    std::function<std::unique_ptr<Entity>(vec2 pos)> make;
    // Puts the body at fraction u in [0, 1] of its animation and returns the cell it then shows:
    // for a still body its one cell, for a picture of several cells the top-left one.
    std::function<int(Entity&, float)> pose;
};

// The player, then every enemy kind in the spawner's order.
std::vector<BodyCase> body_cases();

}  // namespace harness
