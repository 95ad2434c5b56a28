#pragma once
// The bodies the tests meet, read from the kinds table: the class the spawner makes for each
// row, and one table of every body drawn from the sheet (the player and each enemy kind), made
// the way the game makes it, with a way to show each picture of its animation that each animated
// kind's own test file registers.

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

// How an animated kind is put at fraction u in [0, 1] of its animation, returning the cell it
// then shows. Each animated kind registers its own from its test file, at namespace scope,
//     const harness::Pose<Kickler> kPose{[](Kickler& body, float u) { ...; return body.sprite(); }};
// so that a new kind needs no edit here; a still body needs none.
void register_pose(const Content::BodyKind& kind, std::function<int(Entity&, float)> pose);

template <class Body>
struct Pose {
    explicit Pose(std::function<int(Body&, float)> pose) {
        register_pose(Body::kKind, [pose](Entity& body, float u) { return pose(static_cast<Body&>(body), u); });
    }
};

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
