#include "core/direction.h"
#include "core/geometry.h"
#include "core/settings.h"
#include "fetch.h"

#include <QtTest>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

class TestDirection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void directions();
};

void TestDirection::directions()
{
    core::RandomDirections directions(7);
    for (int previous = 0; previous < 4; ++previous) {
        std::array<int, 4> seen{};
        const int draws = 30000;
        for (int i = 0; i < draws; ++i) {
            const int d = directions.next(previous);
            QVERIFY(d >= 0 && d < 4);
            ++seen[std::size_t(d)];
        }
        QCOMPARE(seen[std::size_t(previous)], 0);
        // Each of the other three is a binomial count of `draws` at 1/3: within
        // five of its standard deviations (81.6 draws; a fair die strays that far
        // once in about 1.7 million counts).
        const double sd = std::sqrt(draws * (1.0 / 3) * (2.0 / 3));
        for (int d = 0; d < 4; ++d)
            if (d != previous)
                QVERIFY2(
                    std::abs(seen[std::size_t(d)] - draws / 3.0) < 5 * sd,
                    qPrintable(u"%1 draws of %2, not uniform over the other three"_s.arg(seen[std::size_t(d)]).arg(d)));
    }
}

QTEST_GUILESS_MAIN(TestDirection)
#include "tst_direction.moc"
