#pragma once
// The gap direction of the next ring: 0 up, 1 right, 2 down, 3 left.
// Uniform over the three directions that differ from the one shown before.
#include <cstdint>
#include <random>

namespace core {

class DirectionDraw {
public:
    explicit DirectionDraw(std::uint32_t seed);
    static DirectionDraw seededFromClock();

    int next(int previous);

private:
    std::mt19937 m_generator;
};

} // namespace core
