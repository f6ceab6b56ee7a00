#pragma once
// The gap of a Landolt ring, the answers about it, and the choice of the next
// ring's gap: uniform over the three that differ from the one shown before.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>

namespace core {

// Where a ring's gap opens, clockwise from up.
enum class Gap : std::uint8_t { Up, Right, Down, Left };
inline constexpr std::array<Gap, 4> kGaps{Gap::Up, Gap::Right, Gap::Down, Gap::Left};

// Quarter turns clockwise from a gap up.
constexpr int quarterTurns(Gap gap) { return static_cast<int>(gap); }
// The place of a gap's ring among four, in the order of `kGaps`.
constexpr std::size_t indexOf(Gap gap) { return static_cast<std::size_t>(gap); }
// The gap turned clockwise by `quarters`, and the gap across the ring.
constexpr Gap turned(Gap gap, int quarters) { return kGaps[std::size_t(((quarterTurns(gap) + quarters) % 4 + 4) % 4)]; }
constexpr Gap opposite(Gap gap) { return turned(gap, 2); }
// Whether the gap opens up or down.
constexpr bool isVertical(Gap gap) { return gap == Gap::Up || gap == Gap::Down; }
// The gap of that place; none outside 0 to 3.
constexpr std::optional<Gap> gapAt(int index)
{
    if (index < 0 || index >= int(kGaps.size()))
        return std::nullopt;
    return kGaps[std::size_t(index)];
}

// An answer on the measurement screen: the gap the person saw, or "？", that
// they do not know, which is never right.
class Answer {
public:
    constexpr Answer(Gap gap) : m_gap(gap) {} // a gap is an answer: not explicit
    static constexpr Answer dontKnow() { return Answer(); }

    constexpr std::optional<Gap> gap() const { return m_gap; }
    // Whether it names the gap of the ring shown; no answer is right while none is.
    constexpr bool rightFor(std::optional<Gap> shown) const { return m_gap && shown && *m_gap == *shown; }
    constexpr bool operator==(const Answer&) const = default;

private:
    constexpr Answer() = default;
    std::optional<Gap> m_gap;
};

class RandomDirections {
public:
    explicit RandomDirections(std::uint32_t seed);
    static RandomDirections seededFromClock();

    Gap next(Gap previous);

private:
    std::mt19937 m_generator;
};

// The gap of the last ring a session drew, which the next ring's must differ
// from, and the choice of that next one. None since the session began: the
// next ring's is then anything but up.
class LastGap {
public:
    const std::optional<Gap>& gap() const { return m_gap; }
    // The next ring's gap, another than the last: from now on the last.
    Gap next(RandomDirections& directions)
    {
        m_gap = directions.next(m_gap.value_or(Gap::Up));
        return *m_gap;
    }
    void forget() { m_gap.reset(); }

private:
    std::optional<Gap> m_gap;
};

} // namespace core
