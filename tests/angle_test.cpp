// The game's angles are the single-precision multiples of pi that fixed each seed's game. A power
// of two times std::numbers::pi_v<float> is exact, so each constant must be that float: a double
// pi, or a multiple that rounds, would move every body's path.

#include <numbers>

#include "dizzy_jon.h"
#include "dodgy_boi.h"
#include "hacker.h"
#include "kickler.h"
#include "pawn.h"
#include "pusher.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
static_assert(kPi == 3.1415927f);
static_assert(kPi / 16 == 0.19634955f);
static_assert(kPi / 8 == 0.3926991f);
static_assert(kPi / 4 == 0.7853982f);
static_assert(kPi / 2 == 1.5707964f);
static_assert(2 * kPi == 6.2831855f);
static_assert(4 * kPi == 12.566371f);

static_assert(Kickler::kAimTolerance == 0.19634955f);
static_assert(Pusher::kTurnRate == 0.3926991f);
static_assert(Pawn::kTurnRate == 0.7853982f && Kickler::kTurnRate == 0.7853982f);
static_assert(DodgyBoi::kAlertAngle == 0.7853982f);
static_assert(Pawn::kHeadingSpread == 1.5707964f && DizzyJon::kTurnRate == 1.5707964f);
static_assert(Hacker::kTurnRate == 1.5707964f);
static_assert(DodgyBoi::kTurnRate == 12.566371f);

}  // namespace
