#include "core/gap.h"
#include "core/geometry.h"
#include "core/settings.h"
#include "fetch.h"

#include <QtTest>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

class TestGap : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void directions();
    void answers();
};

void TestGap::directions()
{
    core::RandomDirections directions(7);
    for (core::Gap previous : core::kGaps) {
        std::array<int, 4> seen{};
        const int draws = 30000;
        for (int i = 0; i < draws; ++i)
            ++seen[core::indexOf(directions.next(previous))];
        QCOMPARE(seen[core::indexOf(previous)], 0);
        // Each of the other three is a binomial count of `draws` at 1/3: within
        // five of its standard deviations (81.6 draws; a fair die strays that far
        // once in about 1.7 million counts).
        const double sd = std::sqrt(draws * (1.0 / 3) * (2.0 / 3));
        for (core::Gap gap : core::kGaps)
            if (gap != previous)
                QVERIFY2(std::abs(seen[core::indexOf(gap)] - draws / 3.0) < 5 * sd,
                         qPrintable(u"%1 draws of %2, not uniform over the other three"_s.arg(seen[core::indexOf(gap)])
                                        .arg(core::quarterTurns(gap))));
    }
}

void TestGap::answers()
{
    using core::Answer;
    using core::Gap;
    // A gap is right only for the ring shown; "？" never is, and nothing is while no ring is shown.
    QVERIFY(Answer(Gap::Left).rightFor(Gap::Left));
    QVERIFY(!Answer(Gap::Left).rightFor(Gap::Right));
    QVERIFY(!Answer(Gap::Up).rightFor(std::nullopt));
    for (Gap shown : core::kGaps)
        QVERIFY(!Answer::dontKnow().rightFor(shown));
    QVERIFY(!Answer::dontKnow().rightFor(std::nullopt));
    QVERIFY(Answer::dontKnow() != Answer(Gap::Up));
    // The places of the four rings, and nothing beyond them.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(core::indexOf(*core::gapAt(i)), std::size_t(i));
    QVERIFY(!core::gapAt(-1));
    QVERIFY(!core::gapAt(4));
}

QTEST_GUILESS_MAIN(TestGap)
#include "tst_gap.moc"
