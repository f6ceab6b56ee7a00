#pragma once
// The gap direction of the next ring: 0 up, 1 right, 2 down, 3 left.
// Uniform over the three directions that differ from the one shown before.
#include <QtGlobal>
#include <cstdint>
#include <random>

namespace core {

class RandomDirections {
public:
    explicit RandomDirections(std::uint32_t seed);
    static RandomDirections seededFromClock();

    int next(int previous);

private:
    std::mt19937 m_generator;
};

// The gap of the ring a mode screen shows, and the choice of the next one.
class ShownGap {
public:
    int direction() const { return m_direction; }
    // The next ring's gap, another than the one shown: from now on the one shown.
    int next(RandomDirections& directions)
    {
        m_direction = static_cast<qint16>(directions.next(m_direction));
        return m_direction;
    }
    // As if the gap shown had been up, so that the next ring's is not.
    void forget() { m_direction = 0; }

private:
    qint16 m_direction = 0;
};

} // namespace core
