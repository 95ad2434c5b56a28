/*
 * Records every step in a ring of recent lengths, then pays the owed time either whole or in
 * ticks, depending on their median.
 */
#include "pacer.h"

#include <algorithm>

bool Pacer::sixty_hertz() const {
    if (recorded == 0) return false;
    // A copy, since nth_element reorders and the ring must keep its order.
    std::array<uint32_t, kWindow> sorted = recent;
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(recorded / 2);
    std::nth_element(sorted.begin(), middle, sorted.begin() + static_cast<std::ptrdiff_t>(recorded));
    return *middle >= kSixtyHzLowMs && *middle <= kSixtyHzHighMs;
}

const std::vector<uint32_t>& Pacer::step(uint32_t ms) {
    recent[next] = ms;
    next = (next + 1) % kWindow;
    recorded = std::min(recorded + 1, kWindow);
    updates.clear();
    owed_ms += ms;
    if (sixty_hertz() && owed_ms <= kLateStepMs) {
        updates.push_back(owed_ms);
        owed_ms = 0;
        step_alpha = 1.0f;
        return updates;
    }
    // From tick 0, 40 ms pays 17 and 17, leaving 6 owed: alpha is 6/16.
    while (owed_ms >= tick_ms(ticks)) {
        updates.push_back(tick_ms(ticks));
        owed_ms -= tick_ms(ticks);
        ++ticks;
    }
    step_alpha = static_cast<float>(owed_ms) / static_cast<float>(tick_ms(ticks));
    return updates;
}
