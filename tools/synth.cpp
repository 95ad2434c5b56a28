#include "synth.h"

#include <stdexcept>

namespace Gen {

int pitch_class(const std::string& name, std::size_t& end) {
    static constexpr int kLetter[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') throw std::runtime_error("bad note " + name);
    int n = kLetter[name[0] - 'A'];
    end = 1;
    for (; end < name.size() && (name[end] == '#' || name[end] == 'b'); ++end) n += name[end] == '#' ? 1 : -1;
    return n;
}

}  // namespace Gen
