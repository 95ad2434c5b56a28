#include "bodies.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "dizzy_jon.h"
#include "hacker.h"
#include "kickler.h"
#include "player.h"

namespace harness {

namespace {

std::unique_ptr<Entity> arrival(std::size_t kind, vec2 pos) {
    std::mt19937 rng(1);
    return arrive_kind(kind, pos, 0.0f, rng);
}

// How each animated kind is brought to a point of its cycle; a still body needs none.
int pose(const Content::BodyKind& kind, Entity& body, float u) {
    if (kind == Content::kKickler) {
        auto& kickler = static_cast<Kickler&>(body);
        kickler.mode = Kickler::Mode::Windup;
        kickler.timer = Kickler::kWindupTime * u;
        return kickler.sprite();
    }
    if (kind == Content::kHacker) {
        auto& hacker = static_cast<Hacker&>(body);
        hacker.glitch_timer = Hacker::kGlitchPeriod * u;
        return hacker.sprite();
    }
    if (kind == Content::kDizzyJon) {
        auto& jon = static_cast<DizzyJon&>(body);
        jon.phase = u;
        return jon.sprite();
    }
    if (kind.frames > 1) ADD_FAILURE() << kind.name << " is animated: give it a pose in tests/bodies.cpp";
    return kind.cell;
}

}  // namespace

const std::type_info& enemy_class(std::size_t kind) {
    // Asked every frame by the soak's picture watch: one body of each kind, made once.
    static const auto kClasses = [] {
        std::array<const std::type_info*, Content::kEnemyKinds.size()> classes{};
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
        const Content::EnemyKind& kind = Content::kEnemyKinds[i];
        cases.push_back({kind, [i](vec2 pos) { return arrival(i, pos); },
                         [&kind](Entity& body, float u) { return pose(kind, body, u); }});
    }
    return cases;
}

}  // namespace harness
