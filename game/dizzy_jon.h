#pragma once
// The enemy that makes the player dizzy: it follows the player steadily while its sprite spins
// through a one-second loop. Touching it is what reverses the player's steering; the arena
// decides that, this body only says it is dizzying.

#include <numbers>

#include "content.h"
#include "entity.h"

class DizzyJon : public Entity {
public:
    static constexpr float kMass = 0.1f;
    static constexpr const Content::EnemyKind& kKind = Content::kDizzyJon;  // its row of the kinds table
    static constexpr float kRadius = kKind.radius;  // pixels
    static constexpr float kThrust = 20.0f;         // force along the facing
    static constexpr float kTurnRate = std::numbers::pi_v<float> / 2;  // radians per second
    static constexpr int kFirstCell = kKind.cell;  // the animation runs through to kLastCell
    static constexpr int kLastCell = kKind.last_cell();

    DizzyJon(vec2 pos, float angle);

    void update(float dt, Entity const& player) override;
    void draw(Graphics& graphics, float alpha) const override;
    Circle shape() const override;
    bool dizzying() const override;

    // The cell of the sprite sheet showing the body now.
    int sprite() const;

    // Position in the one-second animation loop, in [0, 1].
    float phase = 0.0f;
};
