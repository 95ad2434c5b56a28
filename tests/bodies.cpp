/*
 * Makes the player and each enemy row as live bodies, so that tests can loop over them without
 * naming classes. Poses registered by test files gather in one map keyed by kind name. The cases
 * look their pose up there only when posed, so the list may be built before a pose is registered.
 */
#include "bodies.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <string_view>
#include <utility>

#include "player.h"

namespace harness {

namespace {

// A fresh generator with a fixed seed gives each call the same random draws.
std::unique_ptr<Entity> arrival(std::size_t kind, vec2 pos) {
    std::mt19937 rng(1);
    return arrive_kind(kind, pos, 0.0f, rng);
}

// Filled before main, as each test file's Pose is made; by name, which no two kinds share.
std::map<std::string_view, std::function<int(Entity&, float)>>& poses() {
    // Built on first call, so registration works whatever order the files' globals are initialised
    // in.
    static std::map<std::string_view, std::function<int(Entity&, float)>> registered;
    return registered;
}

int pose(const Content::BodyKind& kind, Entity& body, float u) {
    const auto found = poses().find(kind.name);
    if (found != poses().end()) return found->second(body, u);
    // The failure is non-fatal: the caller still gets the kind's base cell.
    if (kind.frames > 1) ADD_FAILURE() << kind.name << " is animated: register its harness::Pose in its own test file";
    return kind.cell;
}

}  // namespace

void register_pose(const Content::BodyKind& kind, std::function<int(Entity&, float)> pose) {
    poses()[kind.name] = std::move(pose);
}

const std::type_info& enemy_class(std::size_t kind) {
    // Asked every frame by the soak's picture watch: one body of each kind, made once.
    static const auto kClasses = [] {
        std::array<const std::type_info*, Content::kEnemyKinds.size()> classes{};
        // Each body dies at once, but its type_info lasts until the program ends.
        for (std::size_t i = 0; i < classes.size(); ++i) classes[i] = &typeid(*arrival(i, vec2{}));
        return classes;
    }();
    return *kClasses.at(kind);
}

std::vector<BodyCase> body_cases() {
    std::vector<BodyCase> cases;
    cases.push_back({Content::kPlayer,
                     [](vec2 pos) -> std::unique_ptr<Entity> {
                         auto player = std::make_unique<Player>();
                         player->pos = pos;
                         return player;
                     },
                     [](Entity& body, float u) { return pose(Content::kPlayer, body, u); }});
    for (std::size_t i = 0; i < Content::kEnemyKinds.size(); ++i) {
        // A reference into the table, since the case and its lambda keep it after the loop.
        const Content::EnemyKind& kind = Content::kEnemyKinds[i];
        cases.push_back({kind, [i](vec2 pos) { return arrival(i, pos); },
                         [&kind](Entity& body, float u) { return pose(kind, body, u); }});
    }
    return cases;
}

}  // namespace harness
