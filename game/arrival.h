#pragma once
// How an enemy arrives: the one recipe by which the spawner turns a kind of the table into a
// body, from the facts of its row. Each kind's own source includes this and instantiates
// arrive<Body> for its class; nothing else includes it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <type_traits>

#include "content.h"
#include "entity.h"

template <class Body, class... Bodies>
constexpr std::size_t row_of(BodyList<Bodies...>) {
    constexpr bool same[] = {std::is_same_v<Body, Bodies>...};
    std::size_t row = 0;
    while (row < sizeof...(Bodies) && !same[row]) ++row;
    return row;
}

template <class Body>
std::unique_ptr<Entity> arrive(vec2 pos, float facing, std::mt19937& arena_rng) {
    constexpr std::size_t row = row_of<Body>(EnemyBodies{});
    static_assert(row < EnemyBodies::size, "the class is listed in EnemyBodies");
    static_assert(Content::kEnemyKinds[row] == Body::kKind, "the class sits in its own row of the kinds table");
    // One draw of the arena's engine, in its own statement: the order of draws fixes a seed's game.
    if constexpr (Body::kKind.seeded) {
        const auto seed = static_cast<uint32_t>(arena_rng());
        return std::make_unique<Body>(pos, facing, seed);
    } else {
        return std::make_unique<Body>(pos, facing);
    }
}
