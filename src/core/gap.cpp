#include "core/gap.h"

#include <chrono>

namespace core {

RandomDirections::RandomDirections(std::uint32_t seed) : m_generator(seed) {}

RandomDirections RandomDirections::seededFromClock()
{
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count()
                       ^ std::chrono::system_clock::now().time_since_epoch().count();
    std::seed_seq seq{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                      std::random_device{}()};
    std::mt19937 generator(seq);
    return RandomDirections(generator());
}

Gap RandomDirections::next(Gap previous)
{
    // One of the three others, by a single draw: no loop, whatever the clock does.
    std::uniform_int_distribution<int> step(1, 3);
    return kGaps[std::size_t((quarterTurns(previous) + step(m_generator)) % 4)];
}

} // namespace core
