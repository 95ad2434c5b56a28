#pragma once
// The Pusher: the heaviest and largest body of the game. It turns slowly toward the player and
// pushes on without ever dashing; its mass lets the lighter bodies barely change its course.
// It is drawn from four cells of the sheet, a 64 x 64 picture.

#include <numbers>

#include "content.h"
#include "entity.h"
#include "graphics.h"

class Pusher : public Entity {
public:
    static constexpr float kMass = 10.0f;
    static constexpr float kRadius = Content::kPusherRadius;  // pixels
    static constexpr float kThrust = 1000.0f;    // force along the facing, every frame
    static constexpr float kTurnRate = std::numbers::pi_v<float> / 8;  // radians per second
    // The picture's quarters, top-left, top-right, bottom-left, bottom-right, drawn in this order.
    static constexpr auto& kCells = Content::kPusherCells;

    Pusher(vec2 pos, float angle);

    void update(float dt, Entity const& player) override;
    void draw(Graphics& graphics) const override;
    // The 64 x 64 picture with its four quarters meeting at centre; the title gallery shows it too.
    static void draw_picture(const SpriteMap& sprites, Graphics& graphics, Graphics::Point centre);
    Circle shape() const override;
};
