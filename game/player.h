#pragma once
// The body the player steers: pushed by the direction buttons through the integration step,
// charging along its facing on the dash button, and put back at the centre after a fall.

#include "content.h"
#include "entity.h"

class Player : public Entity {
public:
    static constexpr const Content::BodyKind& kKind = Content::kPlayer;  // its row of the bodies' table
    static constexpr float kRadius = kKind.radius;  // pixels
    static constexpr float kMass = 1.0f;
    static constexpr float kChargeSpeed = 500.0f;  // pixels per second added along the facing
    static constexpr int kCell = kKind.cell;

    Player();

    void charge();
    // Back to the centre, at rest, facing right.
    void reset();

    void draw(Graphics& graphics, float alpha) const override;
    Circle shape() const override;
};
