#include "core/direction.h"
#include "fetch.h"
#include "core/geometry.h"
#include "core/settings.h"

#include <QtTest>
#include <array>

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
        for (int d = 0; d < 4; ++d)
            if (d != previous)
                QVERIFY2(std::abs(seen[std::size_t(d)] - draws / 3) < draws / 30, "not uniform over the other three");
    }
}

QTEST_GUILESS_MAIN(TestDirection)
#include "tst_direction.moc"
